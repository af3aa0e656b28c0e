// Message boxes and the save dialog belong to the window that raised them,
// and hand the keyboard back to it when they close: a drop from another
// program leaves no window of ours active, and an unowned box would give the
// keyboard back to the program the file came from.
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
