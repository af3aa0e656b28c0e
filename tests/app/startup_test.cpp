/*
 * Checks what the program shows right after start-up: texts in each build language, the PC-1600
 * target, the hidden address prompt, window size and centring, desktop identity and icon, control
 * places, the shared menu bar, the file type and the start picture. Each fixture test starts the
 * program and TearDown shuts it down; tests that loop over both languages call ShutDown between
 * starts.
 */
#include "appfixture.h"

#include "framework/screen.h"
#include "shell/filetypes1.h"
#include "shell/mainmenubar.h"
#include "shell/start1.h"

#include <QGuiApplication>
#include <QIcon>

namespace apptest {
namespace {

using StartupTest = AppTest;

// One row per build language; every text is compared exactly.
struct StartTexts {
    const char* language;
    const char* dropPrompt;
    const char* formatHint;
    const char* title;
};

class StartTextsTest : public AppTest, public ::testing::WithParamInterface<StartTexts> {};

TEST_P(StartTextsTest, ShowsTheBuildsLanguageAndThePC1600Target)
{
    const StartTexts& expected = GetParam();
    start(expected.language);
    class Window1& w = window();

    EXPECT_EQ(App().Language, expected.language);
    EXPECT_EQ(w.LabelDragAndDrop().text(), expected.dropPrompt);
    EXPECT_EQ(w.Label3().text(), expected.formatHint);
    EXPECT_EQ(w.title(), expected.title);

    // The free accessors reach the same items as the window's own, as the shared-menu-bar test
    // shows.
    EXPECT_TRUE(OptionAudioSharp().checked());
    EXPECT_FALSE(OptionAudioPokEmul().checked());
    EXPECT_FALSE(w.OptionDefBWindow().checked());
    EXPECT_TRUE(w.RadioButtonPC1600().value());
    EXPECT_FALSE(w.RadioButtonPokEmul().value());

    // promptShown also expects Label1, Label2 and Label4 to share the field's visibility.
    EXPECT_FALSE(promptShown());
    EXPECT_TRUE(w.Canvas1().visible());
    EXPECT_EQ(w.TextAreaCodeAusgabe().text(), "");
    EXPECT_EQ(w.Label2().text(), "(Enter)");
}

// The name generator turns the language code into the instance name, so results read eng and ger
// rather than 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, StartTextsTest,
    ::testing::Values(
        StartTexts{"eng", "Drag .wav file into the window",
                   "Use sample format 6000 Hz - 11025 Hz / 8 bit depth / PCM / mono",
                   "Wave to PC-1600 sound converter"},
        StartTexts{"ger", "Ziehe ein .wav File in das Fenster",
                   "Benutze das Sampleformat 6000 Hz - 11025 Hz / 8 bit Encodierung / PCM / Mono",
                   "Wavefile nach PC-1600 Sound Konvertierung"}),
    [](const auto& testInfo) { return std::string(testInfo.param.language); });

TEST_F(StartupTest, WindowIsOneFixedSizeWindowCentredOnTheScreen)
{
    start("eng");
    class Window1& w = window();
    EXPECT_EQ(&Window1(), &w);
    EXPECT_EQ(w.width(), 600);
    EXPECT_EQ(w.height(), 451);

    const fw::ScreenArea screen = fw::availableScreenArea(w);
    // The window is 600 by 451, so its halves are 300 and 225.5; on a 900-high area the top is 450
    // - 225.5 = 224.5, truncated to 224.
    EXPECT_EQ(w.left(), screen.left + static_cast<int>(screen.width / 2.0 - 300.0));
    EXPECT_EQ(w.top(), screen.top + static_cast<int>(screen.height / 2.0 - 225.5));
}

// For the 400-high area, 200 - 225.5 = -25.5 truncates toward zero to -25, not down to -26; the
// area below adds that to its top, 1080 - 25 = 1055. On the second screen the left is 1920 + 640 -
// 300 = 2260, and 512 - 225.5 = 286.5 gives 286. With a top panel, 32 + 270 = 302.
TEST(CentredOn, HalvesInDoublesTruncatedTowardZeroFromTheAreasOwnEdges)
{
    const struct {
        const char* what;
        fw::ScreenArea area;
        int left, top;
    } cases[] = {
        {"main screen", {0, 0, 1440, 900}, 420, 224},
        {"screen lower than the window", {0, 0, 1440, 400}, 420, -25},
        {"second screen to the right", {1920, 0, 1280, 1024}, 2260, 286},
        {"screen to the left of the first", {-1280, 0, 1280, 1024}, -940, 286},
        {"screen below, lower than the window", {0, 1080, 1440, 400}, 420, 1055},
        {"area without a panel at the top", {1920, 32, 1280, 992}, 2260, 302},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const WindowPosition position = CentredOn(testCase.area, 600, 451);
        EXPECT_EQ(position.left, testCase.left);
        EXPECT_EQ(position.top, testCase.top);
    }
}

TEST_F(StartupTest, EachProgramNamesItsDesktopEntryAndShowsItsIcon)
{
    // Both languages run inside one test, so each start is paired with its own ShutDown before the
    // next.
    for (const char* language : {"eng", "ger"}) {
        SCOPED_TRACE(language);
        start(language);
        const QString name = QStringLiteral("klangpresse-") + QLatin1String(language);
        // The window class on X11 and the app id on Wayland.
        EXPECT_EQ(QCoreApplication::applicationName(), name);
        EXPECT_EQ(QGuiApplication::desktopFileName(), name);
        const QIcon icon = window().widget()->windowIcon();
        // The three sizes must appear exactly, in this order.
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
        ShutDown();
    }
}

TEST_F(StartupTest, ControlsSitAtTheirPlaces)
{
    start("eng");
    class Window1& w = window();
    struct Place {
        fw::Control* control;
        int left, top, width, height;
    };
    // Each row gives left, top, width and height; the canvas is as wide as the start picture.
    const Place places[] = {
        {&w.LabelDragAndDrop(), 20, 48, 560, 29},
        {&w.TextAreaCodeAusgabe(), 20, 153, 560, 246},
        {&w.Canvas1(), 222, 204, 156, 156},
        {&w.TextFieldAudioAdresse(), 373, 88, 110, 22},
        {&w.Label2(), 486, 89, 54, 20},
        {&w.Label1(), 49, 88, 312, 20},
        {&w.Label3(), 59, 20, 521, 20},
        {&w.RadioButtonPC1600(), 59, 411, 163, 20},
        {&w.RadioButtonPokEmul(), 329, 411, 211, 20},
        {&w.Label4(), 49, 104, 312, 52},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.control->name());
        EXPECT_EQ(place.control->left(), place.left);
        EXPECT_EQ(place.control->top(), place.top);
        // Radio buttons widen where the desktop's font needs more room.
        if (dynamic_cast<fw::RadioButton*>(place.control))
            EXPECT_GE(place.control->width(), place.width);
        else
            EXPECT_EQ(place.control->width(), place.width);
        EXPECT_EQ(place.control->height(), place.height);
    }
}

TEST_F(StartupTest, MenuBarIsSharedByApplicationAndWindow)
{
    start("eng");
    EXPECT_EQ(App().menuBar(), &MainMenuBar());
    EXPECT_EQ(window().menuBar(), &MainMenuBar());
    // Checking the item through the free accessor shows on the window's item, so both name one
    // shared object.
    OptionAudioPokEmul().setChecked(true);
    EXPECT_TRUE(window().OptionAudioPokEmul().checked());
    EXPECT_EQ(App().version().major, 1);
    EXPECT_EQ(App().version().minor, 0);
}

// The audio items are visible but disabled until their menu opens; opening the menu enables them.
TEST_F(StartupTest, AudioItemsAreShownAndEnabledAgainWhenTheirMenuOpens)
{
    start("eng");
    class Window1& w = window();
    EXPECT_TRUE(w.OptionAudioSharp().visible());
    EXPECT_FALSE(w.OptionAudioSharp().enabled());
    EXPECT_FALSE(w.OptionAudioPokEmul().enabled());

    fw::testing::openMenu(w, "OptioMenu");
    EXPECT_TRUE(w.OptionAudioSharp().enabled());
    EXPECT_TRUE(w.OptionAudioPokEmul().enabled());
}

TEST_F(StartupTest, BinaryFileTypeAndStartPicture)
{
    start("eng");
    const fw::FileType* binary = FileTypes1::Binary();
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->displayName, "Untitled");
    EXPECT_EQ(binary->extensions, ".bin");
    EXPECT_EQ(binary->macType, "BIN");
    EXPECT_EQ(binary->macCreator, "");
    EXPECT_TRUE(binary->identifier.ends_with(".klangpresse-Untitled"));

    // A second call returns the same picture, and the canvas uses it as its backdrop.
    const auto picture = Start1();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, Start1());
    EXPECT_EQ(picture->width(), 156);
    EXPECT_EQ(window().Canvas1().backdrop(), picture);
}

} // namespace
} // namespace apptest
