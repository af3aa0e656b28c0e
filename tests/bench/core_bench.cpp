// The slowest drop the converter can meet: a 500000-byte WAVE file of
// two-sample periods, about a quarter of a million period bytes and more than
// fifteen thousand listing lines. Each conversion is compared with reading
// the same file and summing its bytes, measured in the same run, so the
// ratios hold on any machine.

#include "conversion/dropconversion.h"
#include "conversion/wavecheck.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr double kGoalListingOff = 10.0;
constexpr double kGoalListingOn = 30.0;

const char* const kBaseline = "ReadAndSum";
const char* const kListingOff = "ReadAndConvert/ListingOff";
const char* const kListingOn = "ReadAndConvert/ListingOn";

std::filesystem::path wavePath;

void putLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Canonical 44-byte header, 8-bit mono PCM at 8000 Hz, then C0 40 repeated.
std::string worstCaseWave()
{
    std::string bytes(conversion::kMaxWaveFileBytes, '\0');
    bytes.replace(0, 4, "RIFF");
    putLittleEndian(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8), 4);
    bytes.replace(8, 8, "WAVEfmt ");
    putLittleEndian(bytes, 16, 16, 4);
    putLittleEndian(bytes, 20, 1, 2);        // PCM
    putLittleEndian(bytes, 22, 1, 2);        // mono
    putLittleEndian(bytes, 24, 8000, 4);     // samples per second
    putLittleEndian(bytes, 28, 8000, 4);     // bytes per second
    putLittleEndian(bytes, 32, 1, 2);        // block align
    putLittleEndian(bytes, 34, 8, 2);        // bits per sample
    bytes.replace(36, 4, "data");
    putLittleEndian(bytes, 40, static_cast<std::uint32_t>(bytes.size() - 44), 4);
    for (std::size_t i = conversion::kSampleAreaOffset; i < bytes.size(); ++i)
        bytes[i] = (i % 2 == 0) ? '\xC0' : '\x40';
    return bytes;
}

std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0, std::ios::beg);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void readAndSum(benchmark::State& run)
{
    for (auto _ : run) {
        const std::string bytes = readWholeFile(wavePath);
        std::uint64_t sum = 0;
        for (char byte : bytes)
            sum += static_cast<unsigned char>(byte);
        benchmark::DoNotOptimize(sum);
    }
}

void readAndConvert(benchmark::State& run, bool listing)
{
    // The window keeps one state from drop to drop; so does this loop.
    conversion::ConversionState state;
    for (auto _ : run) {
        std::string bytes = readWholeFile(wavePath);
        const std::uint64_t length = bytes.size();
        conversion::startDrop(state);
        const conversion::DropOutcome outcome = conversion::convertDrop(
            state, {std::move(bytes), length, "worst-case.wav"}, conversion::Target::PC1600, listing, "eng");
        benchmark::DoNotOptimize(outcome.listing.data());
        benchmark::DoNotOptimize(state.BinZeile.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 0;

    wavePath = std::filesystem::temp_directory_path() /
               ("klangpresse-core-bench-" + std::to_string(::getpid()) + ".wav");
    {
        const std::string wave = worstCaseWave();
        std::ofstream out(wavePath, std::ios::binary | std::ios::trunc);
        out.write(wave.data(), static_cast<std::streamsize>(wave.size()));
    }

    benchmark::RegisterBenchmark(kBaseline, readAndSum)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kListingOff, readAndConvert, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kListingOn, readAndConvert, true)->Unit(benchmark::kMicrosecond);

    RatioReporter reporter(kBaseline);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    reporter.printRatio("listing off / baseline", kListingOff, kGoalListingOff);
    reporter.printRatio("listing on  / baseline", kListingOn, kGoalListingOn);

    std::error_code ignored;
    std::filesystem::remove(wavePath, ignored);
    // Benchmarks are not tests: the ratios are for reading, not for failing.
    return 0;
}
