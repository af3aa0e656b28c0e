// The worst drop the window meets: a 500000-byte file of two-sample periods
// with the listing on, from the drop event to the end of the handler, next to
// the listing area alone taking the same listing text, in the same run.

#include "conversion/dropconversion.h"
#include "conversion/sizedecision.h"
#include "framework/testing.h"
#include "shell/startup.h"
#include "shell/window1.h"

#include "ratioreporter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string worstCaseWave()
{
    // The length 44 is given, so the string keeps the zero bytes inside the literal and does not
    // stop at the first of them.
    const std::string header = std::string("RIFF\x24\xa1\x07\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                                           "\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00"
                                           "data\x00\xa1\x07\x00", 44);
    std::string file = header;
    // The header length is even, so the first sample byte at 44 is C0 and the last, at 499999, is
    // 40.
    while (file.size() < 500000)
        file += (file.size() % 2 == 0) ? '\xC0' : '\x40';
    return file;
}

struct Fixture {
    QTemporaryDir folder;
    std::string path;
    std::string listing;
    fw::testing::DialogRecorder dialogs;

    Fixture()
    {
        path = folder.filePath("worst.wav").toStdString();
        const std::string bytes = worstCaseWave();
        // The file on disk holds the same bytes the fixture converts, so the dropped file and the
        // reference listing match.
        std::ofstream(path, std::ios::binary) << bytes;
        conversion::ConversionState state;
        // One conversion with the listing on gives the text the drop puts into the listing area,
        // so BM_TextAreaAlone sets exactly that text.
        listing = conversion::convertDrop(state, {bytes, bytes.size(), "worst.wav"},
                                          conversion::Target::PC1600, true, "eng")
                      .listing;
    }
};

// Points at main's Fixture only while the benchmarks run; both benchmarks dereference it.
Fixture* fixture = nullptr;

void BM_TextAreaAlone(benchmark::State& state)
{
    fw::TextArea& area = Window1().TextAreaCodeAusgabe();
    for (auto _ : state) {
        area.setText(fixture->listing);
        // The clearing is not timed, so each timed setText starts from an empty area.
        state.PauseTiming();
        area.setText({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextAreaAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WorstDropListingOn(benchmark::State& state)
{
    for (auto _ : state)
        fw::testing::dropFiles(Window1(), {fixture->path});
    // RatioReporter leaves out runs with an error, so a drop that was not refused shows its ratio
    // as not measured, not as a figure.
    if (Window1().Datengroesse <= conversion::kLargestResult)
        state.SkipWithError("the worst case was not refused");
}
BENCHMARK(BM_WorstDropListingOn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the benchmark runs without a
    // display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // If the start-up fails, nothing is measured and the program ends with 1.
    if (!StartKlangpresse("eng"))
        return 1;
    Window1().OptionDefBWindow().setChecked(true);
    {
        // The fixture and its temporary folder are gone before ShutDown, and the pointer is
        // cleared when they go.
        Fixture worst;
        fixture = &worst;
        RatioReporter reporter("BM_TextAreaAlone");
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\n");
        // The whole drop may take at most one and a half times as long as the listing area alone.
        reporter.printRatio("drop with listing / listing area alone", "BM_WorstDropListingOn", 1.5);
        fixture = nullptr;
    }
    ShutDown();
    benchmark::Shutdown();
    return 0;
}
