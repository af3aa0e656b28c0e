/*
 * Checks the choice between the PC-1600 and PokEmul targets. Whether made by radio button or menu
 * option, the choice keeps both in step and sets a title that depends on language and source.
 * Direct calls to the handlers return true and leave the title alone when nothing changes.
 */
#include "appfixture.h"

#include <QRadioButton>

namespace apptest {
namespace {

using TargetTest = AppTest;

void click(fw::RadioButton& button)
{
    // ASSERT_NE in a void helper returns only from the helper; the calling test goes on.
    auto* radio = qobject_cast<QRadioButton*>(button.widget());
    ASSERT_NE(radio, nullptr);
    // Clicking the middle of the button goes through the real mouse path, so its handler runs as
    // it does for a user.
    QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
}

// Exactly one target, the same in the menu and the radio buttons.
void expectTarget(class Window1& w, bool pc1600)
{
    // Both the menu checks and the radio values are compared, so a change made through one must
    // show in the other.
    EXPECT_EQ(w.OptionAudioSharp().checked(), pc1600);
    EXPECT_EQ(w.OptionAudioPokEmul().checked(), !pc1600);
    EXPECT_EQ(w.RadioButtonPC1600().value(), pc1600);
    EXPECT_EQ(w.RadioButtonPokEmul().value(), !pc1600);
}

struct TitleCase {
    const char* language;
    const char* byRadioPokEmul;
    const char* byRadioPC1600;
    const char* byMenuPokEmul;
    const char* byMenuPC1600;
};

class TargetTitleTest : public AppTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TargetTitleTest, RadioButtonsAndMenuSwitchTheTargetWithTheirOwnTitles)
{
    const TitleCase& expected = GetParam();
    start(expected.language);
    class Window1& w = window();

    click(w.RadioButtonPokEmul());
    expectTarget(w, false);
    // In English the expected titles differ by whether a radio button or the menu made the choice.
    EXPECT_EQ(w.title(), expected.byRadioPokEmul);

    click(w.RadioButtonPC1600());
    expectTarget(w, true);
    EXPECT_EQ(w.title(), expected.byRadioPC1600);

    choose("OptionAudioPokEmul");
    expectTarget(w, false);
    EXPECT_EQ(w.title(), expected.byMenuPokEmul);

    choose("OptionAudioSharp");
    expectTarget(w, true);
    EXPECT_EQ(w.title(), expected.byMenuPC1600);
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, TargetTitleTest,
    ::testing::Values(
        TitleCase{"eng", "Wave to PokEmul sound converter", "Wave to PC-1600 sound converter",
                  "Wave to PokEmul Sound konverter", "Wave to PC-1600 Sound konverter"},
        TitleCase{"ger", "Wavefile nach PokEmul Sound Konvertierung",
                  "Wavefile nach PC-1600 Sound Konvertierung",
                  "Wavefile nach PokEmul Sound Konvertierung",
                  "Wavefile nach PC-1600 Sound Konvertierung"}),
    [](const auto& testInfo) { return std::string(testInfo.param.language); });

TEST_F(TargetTest, ChoosingTheCurrentTargetChangesNothingAndIsHandled)
{
    start("eng");
    class Window1& w = window();
    // A set title shows whether the handler rewrites it; choosing the current PC-1600 target must
    // not.
    w.setTitle("A.wav / 544 Bytes / 11.025 kHz");
    EXPECT_TRUE(w._OptionAudioSharp_Action());
    expectTarget(w, true);
    EXPECT_EQ(w.title(), "A.wav / 544 Bytes / 11.025 kHz");

    choose("OptionAudioPokEmul");
    w.setTitle("kept");
    EXPECT_TRUE(w._OptionAudioPokEmul_Action());
    expectTarget(w, false);
    EXPECT_EQ(w.title(), "kept");
}

TEST_F(TargetTest, RadioHandlerOfTheUnselectedButtonOnlyGivesUpItsOwnTarget)
{
    start("eng");
    class Window1& w = window();
    w.setTitle("kept");
    // The PC-1600 button is selected; the PokEmul handler runs as if its
    // button had just lost the selection.
    w.RadioButtonPokEmul_Action(w.RadioButtonPokEmul());
    expectTarget(w, true);
    EXPECT_EQ(w.title(), "kept");
}

TEST_F(TargetTest, ListingOptionTogglesOnlyItsCheckMark)
{
    start("eng");
    class Window1& w = window();
    choose("OptionDefBWindow");
    EXPECT_TRUE(w.OptionDefBWindow().checked());
    // Checking the option does not hide the picture before a file is dropped.
    EXPECT_TRUE(w.Canvas1().visible());
    // Calling the handler directly returns true and toggles the check mark back off.
    EXPECT_TRUE(w._OptionDefBWindow_Action());
    EXPECT_FALSE(w.OptionDefBWindow().checked());
}

} // namespace
} // namespace apptest
