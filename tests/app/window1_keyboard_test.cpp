// A drop usually comes from another program, which keeps the keyboard while
// the drag ends. Once the address prompt shows, and again after a refused
// address leaves it shown, the next keys typed must land in the address
// field, whichever program had them.
#include "appfixture.h"

#include <QApplication>
#include <QWidget>

namespace apptest {
namespace {

class KeyboardTest : public AppTest {
protected:
    // The program the file is dragged from takes the keyboard.
    void activateDragSource()
    {
        dragSource.setWindowTitle(QStringLiteral("drag source"));
        dragSource.show();
        dragSource.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dragSource));
    }

    // Keys typed where the keyboard is, not sent to a widget by name.
    static void typeAtKeyboard(const char* keys)
    {
        QTest::keyClicks(nullptr, QString::fromLatin1(keys));
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    }

    QWidget dragSource;
};

TEST_F(KeyboardTest, AfterADropFromAnotherProgramTheKeysGoToTheAddressField)
{
    start("eng");
    activateDragSource();
    dropWave("tone.wav", makeWave(kThreePeriods));

    ASSERT_TRUE(QTest::qWaitForWindowActive(window().widget()));
    EXPECT_EQ(QApplication::focusWidget(), addressField());
    typeAtKeyboard("C0C5");
    EXPECT_EQ(dialogs.savePrompts, std::vector<std::string>{"Save PC-1600 Sound File"});
}

TEST_F(KeyboardTest, RefusedAddressTakesTheKeyboardBackForTheNextTry)
{
    start("eng");
    dropWave("tone.wav", makeWave(kThreePeriods));
    // Where the refusal's message box closes, the desktop may hand the
    // keyboard to another program.
    activateDragSource();
    typeAddress("12");
    ASSERT_EQ(dialogs.messages.size(), 2u);

    ASSERT_TRUE(QTest::qWaitForWindowActive(window().widget()));
    EXPECT_EQ(QApplication::focusWidget(), addressField());
    typeAtKeyboard("C0C5");
    EXPECT_EQ(dialogs.savePrompts.size(), 1u);
}

} // namespace
} // namespace apptest
