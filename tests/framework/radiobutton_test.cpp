/*
 * Checks that two fw::RadioButton controls in one window act as an exclusive group. A click,
 * whether a real mouse click or the layer's own, selects one button, clears the other and raises
 * that button's action. A change made through setValue also clears the other button but raises
 * nothing. The fixture builds and opens the window, adds both buttons with the first one selected,
 * and records the name of each button whose action is raised, in order.
 */
#include "framework/radiobutton.h"

#include "framework/testing.h"
#include "testwindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class RadioGroup : public ::testing::Test {
protected:
    RadioGroup()
    {
        // Runs inside build(), so both pointers are set and the handlers are wired before open();
        // until build() they stay null.
        window.createControls = [this](fwtest::TestWindow& self) {
            pc1600 = &self.addControl<fw::RadioButton>("RadioButtonPC1600");
            pc1600->setBounds(59, 411, 163, 20);
            pc1600->setCaption("PC-1600 Soundfiles");
            pc1600->setValue(true);
            pokEmul = &self.addControl<fw::RadioButton>("RadioButtonPokEmul");
            pokEmul->setBounds(329, 411, 211, 20);
            pokEmul->setCaption("PokEmul Emulator Soundfiles");
            // The handlers are attached after the first button's setValue(true), so that initial
            // selection leaves actions empty.
            for (fw::RadioButton* button : {pc1600, pokEmul})
                button->onAction([this](fw::RadioButton& raised) { actions.push_back(raised.name()); });
        };
        window.build();
        window.open();
    }

    fwtest::TestWindow window;
    fw::RadioButton* pc1600 = nullptr;
    fw::RadioButton* pokEmul = nullptr;
    std::vector<std::string> actions;
};

TEST_F(RadioGroup, ClickSelectsTheButtonDeselectsTheOtherAndRaisesItsAction)
{
    // A real Qt mouse click on the widget; the second half of the test uses the layer's click, so
    // both paths are checked to raise the action exactly once.
    QTest::mouseClick(pokEmul->widget(), Qt::LeftButton);
    EXPECT_TRUE(pokEmul->value());
    EXPECT_FALSE(pc1600->value());
    EXPECT_EQ(actions, (std::vector<std::string>{"RadioButtonPokEmul"}));

    fw::testing::click(*pc1600);  // the layer's own click, for the program's tests
    EXPECT_TRUE(pc1600->value());
    EXPECT_FALSE(pokEmul->value());
    EXPECT_EQ(actions, (std::vector<std::string>{"RadioButtonPokEmul", "RadioButtonPC1600"}));
}

TEST_F(RadioGroup, ChangeFromCodeDeselectsTheOtherAndRaisesNothing)
{
    // Each setValue below moves the selection without any click.
    pokEmul->setValue(true);
    EXPECT_FALSE(pc1600->value());
    pc1600->setValue(true);
    EXPECT_FALSE(pokEmul->value());

    // Deselecting the selected button leaves the group without a selection.
    pc1600->setValue(false);
    EXPECT_FALSE(pc1600->value());
    EXPECT_FALSE(pokEmul->value());
    // None of the setValue calls above added an entry.
    EXPECT_TRUE(actions.empty());

    // The group stays exclusive afterwards.
    fw::testing::click(*pc1600);
    fw::testing::click(*pokEmul);
    EXPECT_FALSE(pc1600->value());
    // Each click raised one action, and the second click cleared the first button even though the
    // group had passed through having no selection.
    EXPECT_EQ(actions.size(), 2u);
}

} // namespace
