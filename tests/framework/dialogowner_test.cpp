// Message boxes and the save dialog belong to the window that raised them,
// and hand the keyboard back to it when they close: a drop from another
// program leaves no window of ours active, and an unowned box would give the
// keyboard back to the program the file came from.
#include "framework/errorreport.h"
#include "framework/messagebox.h"
#include "framework/savedialog.h"
#include "framework/testing.h"
#include "framework/textfield.h"
#include "testwindow.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using fwtest::TestWindow;

// Closes the next modal box or dialog once it shows, noting its owner.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal)
                return;
            owner = modal->parentWidget();
            ++closed;
            modal->done(QDialog::Rejected);
        });
        timer_.start(10);
    }

    QWidget* owner = nullptr;
    int closed = 0;

private:
    QTimer timer_;
};

class DialogOwner : public ::testing::Test {
protected:
    DialogOwner()
    {
        window.build();
        window.open();
        // Another program's window has the keyboard, as during a drag.
        other.setWindowTitle(QStringLiteral("drag source"));
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    }

    TestWindow window;
    QWidget other;
};

TEST_F(DialogOwner, MessageBoxOfADropBelongsToTheWindowAndGivesItTheKeyboard)
{
    fw::TextField& field = window.addControl<fw::TextField>("Field");
    window.acceptFileDrop("????");
    ModalCloser closer;
    window.dropHandler = [&](fw::DragItem&) {
        fw::messageBox("8000 Bytes");
        field.setFocus();
    };
    fw::testing::dropFiles(window, {"/tmp/tone.wav"});

    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(closer.owner, window.widget());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    EXPECT_TRUE(field.hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C0C5"));
    EXPECT_EQ(field.text(), "C0C5");
}

// A failure that no handler expects, such as a save that cannot write its
// file, is reported from within the address field's key handler, which then
// ends: nothing of the program's gives the field the keyboard again, so the
// report's box must hand it back when it closes.
TEST_F(DialogOwner, ReportOfAFailedKeyHandlerGivesTheKeyboardBackToTheField)
{
    fw::TextField& field = window.addControl<fw::TextField>("Field");
    field.onKeyDown([](fw::TextField&, const std::string& key) {
        if (key == "\r")
            throw fw::PlatformError("cannot create \"/locked/SOUND.bin\": Permission denied");
        return false;
    });
    // The prompt after a drop from the other program takes the keyboard.
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    QTest::keyClicks(field.widget(), QStringLiteral("C0C5"));

    ModalCloser closer;
    QTest::keyClick(field.widget(), Qt::Key_Return);

    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(closer.owner, window.widget());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    ASSERT_EQ(QApplication::focusWidget(), field.widget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    EXPECT_EQ(field.text(), "C0C50");
}

TEST_F(DialogOwner, SaveDialogBelongsToTheWindowOfTheMenuCommand)
{
    ModalCloser closer;
    std::optional<fw::FileRef> chosen = fw::FileRef("/unchanged");
    window.addMenuHandler("Save", [&] {
        fw::SaveDialog dialog;
        dialog.suggestedName = "SOUND";
        dialog.initialFolder = fw::documentsFolder();
        chosen = dialog.showModal();
        return true;
    });
    EXPECT_TRUE(window.chooseMenuItem("Save"));

    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(closer.owner, window.widget());
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.widget()));
}

TEST_F(DialogOwner, OutsideAnyEventTheWindowOpenedLastOwnsTheBox)
{
    EXPECT_EQ(fw::Window::raisingWindow(), &window);
    ModalCloser closer;
    fw::messageBox("About");
    EXPECT_EQ(closer.owner, window.widget());
}

} // namespace
