/*
 * Checks the drag feedback in both languages. Whatever file crosses the window and leaves, the
 * hint text stays and both labels return to black. A drop keeps the hint and leaves the drag label
 * red.
 */
#include "appfixture.h"

#include "framework/color.h"

namespace apptest {
namespace {

using DragFeedbackTest = AppTest;

constexpr const char* kDragHint = "Wavefile Format OK!                       ";

TEST_F(DragFeedbackTest, AnyDraggedFileTurnsThePromptRedUntilTheDragLeaves)
{
    for (const char* language : {"eng", "ger"}) {
        SCOPED_TRACE(language);
        start(language);
        class Window1& w = window();
        const std::string text = writeFile("notes.txt", "no wave at all");

        fw::testing::dragAcrossAndLeave(w, {text});
        EXPECT_EQ(w.Label3().text(), kDragHint);
        EXPECT_EQ(w.LabelDragAndDrop().textColor(), fw::kBlack);
        EXPECT_EQ(w.Label3().textColor(), fw::kBlack);
        // Only a drag happened, so no refusal or size message may appear. ShutDown then closes
        // this language's window before the next start opens one.
        EXPECT_TRUE(dialogs.messages.empty());
        ShutDown();
    }
}

TEST_F(DragFeedbackTest, DropKeepsTheDragHint)
{
    start("eng");
    dropWave("short.wav", makeWave(kThreePeriods, {.sampleRate = 8001}));
    EXPECT_EQ(window().Label3().text(), kDragHint);
    EXPECT_EQ(window().LabelDragAndDrop().textColor(), fw::kRed);
}

} // namespace
} // namespace apptest
