/*
 * Exercises fw::Window through fwtest::TestWindow: the once-only order of build and open, content
 * size and resizing, title and position, the control registry, the menu model and its Qt actions,
 * the standard edit commands, drag and drop, and how exceptions from handlers are reported.
 * WindowWithMenus builds and opens a window with the menu bar from makeMenuBar and clears the
 * build events, so each test sees only its own; Drops does the same for a window that accepts file
 * drops. Drag tests either use the fw::testing helpers or send Qt drag events by hand and then
 * call finishDrop.
 */
#include "framework/window.h"

#include "framework/application.h"
#include "framework/errorreport.h"
#include "framework/label.h"
#include "framework/testing.h"
#include "framework/textarea.h"
#include "framework/textfield.h"
#include "testwindow.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using fwtest::TestWindow;
using Events = std::vector<std::string>;

class WindowWithMenus : public ::testing::Test {
protected:
    // bar is declared before window, so it is built first and destroyed last; the window holds
    // only a raw pointer to it.
    WindowWithMenus() : bar(fwtest::makeMenuBar()), window(bar.get())
    {
        window.build();
        window.open();
        // Removes the build and open entries, so tests compare only the events they cause
        // themselves.
        window.events.clear();
    }

    // Finds the Qt action that shows the named menu item.
    QAction* action(std::string_view name) const { return fw::testing::menuAction(window, name); }

    std::unique_ptr<fw::MenuBar> bar;
    TestWindow window;
};

TEST(Window, BuildStepsRunOnceAndTheOpenEventFollowsTheFirstOpen)
{
    TestWindow window;
    window.build();
    window.build();
    EXPECT_FALSE(window.visible());
    window.open();
    window.open();
    EXPECT_TRUE(window.visible());
    // Each build step is logged once despite two build() calls, and Open once despite two open()
    // calls; build alone leaves the window hidden.
    EXPECT_EQ(window.events, (Events{"Layout", "CreateControls", "AddMenuHandlers", "Open"}));
}

// A desktop can give every program a style sheet (Qt's -stylesheet option
// does), which changes the font while the window's first layout is made.
TEST(Window, IsMadeUnderADesktopStyleSheet)
{
    struct StyleSheet {
        // Gives every widget a 20 px font while the window makes its first layout; the destructor
        // puts the previous sheet back when the test ends.
        StyleSheet() : saved(qApp->styleSheet()) { qApp->setStyleSheet(QStringLiteral("* { font-size: 20px; }")); }
        ~StyleSheet() { qApp->setStyleSheet(saved); }
        QString saved;
    } const styleSheet;
    TestWindow window;
    window.build();
    window.open();
    // Checks only that building and showing succeed under the sheet.
    EXPECT_TRUE(window.visible());
}

TEST_F(WindowWithMenus, ContentAreaHasTheGivenSizeBelowTheMenuBarAndCannotBeResized)
{
    auto* frame = static_cast<QMainWindow*>(window.widget());
    EXPECT_EQ(window.width(), 600);
    EXPECT_EQ(window.height(), 451);
    // width() and height() report the content area, not the frame, and that area starts at or
    // below the menu bar's bottom edge.
    EXPECT_EQ(window.contentWidget()->size(), QSize(600, 451));
    EXPECT_GE(window.contentWidget()->geometry().top(), frame->menuBar()->geometry().bottom());

    // Resizing the frame from code leaves the content at 600 x 451, because Layout made the window
    // not resizable.
    frame->resize(800, 700);
    QApplication::processEvents();
    EXPECT_EQ(window.contentWidget()->size(), QSize(600, 451));
}

TEST(Window, ResizableWindowStartsAtItsSizeAndFollowsTheUser)
{
    TestWindow window;
    window.build();
    // Set after build, these override the fixed 600 x 451 and the non-resizable setting from
    // Layout before the window opens.
    window.setResizable(true);
    window.setSize(300, 200);
    window.open();
    QApplication::processEvents();
    EXPECT_EQ(window.contentWidget()->size(), QSize(300, 200));

    // Growing the frame by 50 x 40 grows the reported size from 300 x 200 to 350 x 240.
    window.widget()->resize(window.widget()->width() + 50, window.widget()->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 350);
    EXPECT_EQ(window.height(), 240);
}

TEST(Window, PositionAndTitleReadBackAsSet)
{
    TestWindow window;
    window.build();
    window.open();
    window.setLeft(120);
    // A negative top reads back unchanged.
    window.setTop(-25);
    EXPECT_EQ(window.left(), 120);
    EXPECT_EQ(window.top(), -25);

    // "[*]" would otherwise vanish from the shown title: file names reach it.
    window.setTitle("a[*]b.wav / 544 Bytes");
    EXPECT_EQ(window.title(), "a[*]b.wav / 544 Bytes");
    EXPECT_EQ(window.widget()->windowHandle()->title(), QStringLiteral("a[*]b.wav / 544 Bytes"));

    // An empty title stays empty on screen instead of showing the program's name.
    window.setTitle("");
    EXPECT_EQ(window.title(), "");
    // On screen the empty title is a single space, while title() still returns the empty string.
    EXPECT_EQ(window.widget()->windowHandle()->title(), QStringLiteral(" "));
}

TEST(Window, ControlRegistryFindsControlsByNameAndKind)
{
    TestWindow window;
    window.createControls = [](TestWindow& self) {
        self.addControl<fw::Label>("Label3").setText("hint");
        self.addControl<fw::TextField>("Address");
    };
    window.build();

    EXPECT_EQ(window.control<fw::Label>("Label3").text(), "hint");
    EXPECT_EQ(window.control<fw::Control>("Address").name(), "Address");
    // Controls added in createControls become children of the content widget.
    EXPECT_EQ(window.control<fw::Label>("Label3").widget()->parentWidget(), window.contentWidget());

    try {
        // Asking for a control as the wrong type throws logic_error with this message; below, an
        // unknown name throws out_of_range and adding a name twice throws logic_error.
        window.control<fw::TextArea>("Label3");
        FAIL() << "a label was taken for a text area";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "control 'Label3' is of another kind");
    }
    EXPECT_THROW(window.control<fw::Label>("Label9"), std::out_of_range);
    EXPECT_THROW(window.addControl<fw::Label>("Label3"), std::logic_error);
}

TEST_F(WindowWithMenus, MenuItemIsFoundTwoLevelsBelowTheBar)
{
    // menuItem searches through the menus below the bar and returns the same object as the bar's
    // find.
    EXPECT_EQ(&window.menuItem("OptionDefBWindow"), bar->find("OptionDefBWindow"));
    EXPECT_EQ(window.menuItem("OptionDefBWindow").parent()->name(), "OptioMenu");
    EXPECT_THROW(window.menuItem("OptionMissing"), std::out_of_range);
}

TEST_F(WindowWithMenus, MenuBarShowsTheModel)
{
    // The Qt menu bar has one action per top-level menu, with captions, & marks and separators
    // kept as the model gives them.
    const QList<QAction*> titles = static_cast<QMainWindow*>(window.widget())->menuBar()->actions();
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(titles[2]->text(), QStringLiteral("Option"));
    ASSERT_NE(titles[1]->menu(), nullptr);
    const QList<QAction*> edit = titles[1]->menu()->actions();
    ASSERT_EQ(edit.size(), 7);
    EXPECT_EQ(edit[2]->text(), QStringLiteral("Cu&t"));
    EXPECT_TRUE(edit[1]->isSeparator());
    // Cmd+Q in the model is expected as Qt's CTRL modifier with Q, and an item with no shortcut
    // has an empty key sequence.
    EXPECT_EQ(action("FileQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(action("EditClear")->shortcut().isEmpty());
    EXPECT_FALSE(action("OptionAudioSharp")->isChecked());
}

TEST_F(WindowWithMenus, HandlerIsCalledByNameAndByTheRealAction)
{
    int calls = 0;
    window.addMenuHandler("OptionDefBWindow", [&] {
        ++calls;
        return true;
    });
    // chooseMenuItem calls the handler by name and chooseMenuCommand goes through the Qt action;
    // both return the handler's result.
    EXPECT_TRUE(window.chooseMenuItem("OptionDefBWindow"));
    EXPECT_TRUE(fw::testing::chooseMenuCommand(window, "OptionDefBWindow"));
    EXPECT_EQ(calls, 2);

    // Returns false, without throwing, when no handler is registered or the name is unknown.
    EXPECT_FALSE(window.chooseMenuItem("OptionAudioSharp"));  // no handler
    EXPECT_FALSE(window.chooseMenuItem("NoSuchItem"));
}

TEST_F(WindowWithMenus, ModelSharedWithTheApplicationShowsEveryChangeAtOnce)
{
    fw::Application application;
    // The application takes the same bar the window shows, so each change made through it reaches
    // the window's QAction at once, with no event processing in between.
    application.setMenuBar(bar.get());
    fw::MenuItem& sharp = *application.menuBar()->find("OptionAudioSharp");

    sharp.setChecked(true);
    EXPECT_TRUE(action("OptionAudioSharp")->isChecked());
    EXPECT_TRUE(window.menuItem("OptionAudioSharp").checked());
    sharp.setEnabled(false);
    EXPECT_FALSE(action("OptionAudioSharp")->isEnabled());
    sharp.setVisible(false);
    EXPECT_FALSE(action("OptionAudioSharp")->isVisible());
    sharp.setChecked(false);
    EXPECT_FALSE(action("OptionAudioSharp")->isChecked());
}

TEST_F(WindowWithMenus, CheckMarkFollowsTheModelNotTheToolkit)
{
    fw::MenuItem& listing = window.menuItem("OptionDefBWindow");
    listing.setChecked(true);
    window.addMenuHandler("OptionDefBWindow", [] { return true; });  // leaves the mark alone
    action("OptionDefBWindow")->trigger();
    EXPECT_TRUE(listing.checked());
    // After the trigger the action still shows the model's mark, since this handler left the model
    // unchanged.
    EXPECT_TRUE(action("OptionDefBWindow")->isChecked());

    window.addMenuHandler("OptionDefBWindow", [&] {
        listing.setChecked(!listing.checked());
        return true;
    });
    // This handler flips the model on each trigger, and the action's mark follows it: false, then
    // true.
    action("OptionDefBWindow")->trigger();
    EXPECT_FALSE(listing.checked());
    EXPECT_FALSE(action("OptionDefBWindow")->isChecked());
    action("OptionDefBWindow")->trigger();
    EXPECT_TRUE(action("OptionDefBWindow")->isChecked());
}

TEST_F(WindowWithMenus, OpeningAMenuEnablesItsAutoEnabledItems)
{
    for (const char* name : {"OptionAudioSharp", "OptionAudioPokEmul", "OptionDefBWindow", "EditCut"})
        window.menuItem(name).setEnabled(false);
    // A disabled item cannot be chosen through its action.
    EXPECT_FALSE(fw::testing::chooseMenuCommand(window, "OptionAudioPokEmul"));

    // Opening a menu applies auto-enable to that menu's items only.
    fw::testing::openMenu(window, "OptioMenu");
    EXPECT_TRUE(window.menuItem("OptionAudioSharp").enabled());
    EXPECT_TRUE(action("OptionAudioPokEmul")->isEnabled());
    EXPECT_FALSE(window.menuItem("OptionDefBWindow").enabled());  // auto-enable off
    EXPECT_FALSE(window.menuItem("EditCut").enabled());           // another menu
}

TEST_F(WindowWithMenus, QuitItemEndsTheEventLoop)
{
    // Posted with a zero timer so the quit runs after exec() has started the loop; exit code 0
    // shows the quit item ended it.
    QTimer::singleShot(0, [this] { window.chooseMenuItem("FileQuit"); });
    QTimer safety;  // ends the loop only if the quit failed
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    // After five seconds exec() returns 2, so the test fails instead of hanging.
    safety.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(WindowWithMenus, StandardEditCommandsActOnTheFocusedTextField)
{
    fw::TextField& field = window.addControl<fw::TextField>("Field");
    field.setText("80C5");
    field.setFocus();
    // Lets the focus change take effect before it is checked.
    QApplication::processEvents();
    ASSERT_TRUE(field.hasFocus());

    EXPECT_TRUE(window.chooseMenuItem("EditSelectAll"));
    // Cut after Select All empties the field and puts its text on the system clipboard.
    EXPECT_TRUE(window.chooseMenuItem("EditCut"));
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("80C5"));
    EXPECT_TRUE(window.chooseMenuItem("EditPaste"));
    EXPECT_TRUE(window.chooseMenuItem("EditPaste"));
    EXPECT_EQ(field.text(), "80C580C5");
    // Two pastes gave the text twice; one undo takes back only the last paste.
    EXPECT_TRUE(window.chooseMenuItem("EditUndo"));
    EXPECT_EQ(field.text(), "80C5");
    EXPECT_TRUE(window.chooseMenuItem("EditSelectAll"));
    EXPECT_TRUE(window.chooseMenuItem("EditClear"));
    EXPECT_EQ(field.text(), "");

    window.contentWidget()->setFocus();
    // With no text field focused, the edit command has no target and reports not handled.
    EXPECT_FALSE(window.chooseMenuItem("EditPaste"));
}

TEST_F(WindowWithMenus, WindowOutlivingItsMenuBarStaysSafe)
{
    // A second window shares the bar without owning it.
    TestWindow other(bar.get());
    other.build();
    // Releases the bar while other still points to it, so the title change below runs after the
    // bar is gone.
    bar.reset();
    other.setTitle("after the bar");
    // Destroying the window must not touch the released bar.
}

class Drops : public ::testing::Test {
protected:
    Drops()
    {
        window.build();
        window.open();
        // Drag events reach the window only after this call, as
        // NoDragReachesAWindowThatAcceptsNoDrops shows.
        window.acceptFileDrop("????");
        window.events.clear();
    }

    TestWindow window;
};

TEST_F(Drops, OneFileIsHeldThroughEnterOverAndDrop)
{
    // A path with a space arrives unchanged through enter, over and drop.
    fw::testing::dropFiles(window, {"/tmp/sound one.wav"});
    EXPECT_EQ(window.events, (Events{"DragEnter /tmp/sound one.wav", "DragOver /tmp/sound one.wav",
                                     "Drop /tmp/sound one.wav"}));
}

TEST_F(Drops, OfSeveralFilesTheFirstCounts)
{
    fw::testing::dropFiles(window, {"/tmp/first.wav", "/tmp/second.wav"});
    // Only the last entry is checked; it names the first path.
    EXPECT_EQ(window.events.back(), "Drop /tmp/first.wav");
}

TEST_F(Drops, TextOrARemoteAddressHoldsNoFile)
{
    fw::testing::dropText(window, "/tmp/looks-like-a-path.wav");
    // Plain text holds no file, even when it reads like a path.
    EXPECT_EQ(window.events, (Events{"DragEnter (no file)", "DragOver (no file)", "Drop (no file)"}));

    window.events.clear();
    QMimeData remote;
    // A local file behind a remote first item is not looked at either.
    remote.setUrls({QUrl(QStringLiteral("https://example.org/sound.wav")),
                    QUrl::fromLocalFile(QStringLiteral("/tmp/second.wav"))});
    // Hand-made events let the URL list begin with an entry that is not a local file.
    const QPoint middle = window.contentWidget()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.contentWidget(), &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.contentWidget(), &move);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.contentWidget(), &drop);
    fw::testing::finishDrop();
    EXPECT_EQ(window.events.back(), "Drop (no file)");
}

TEST_F(Drops, DragThatLeavesRaisesTheExitEventWithItsItem)
{
    fw::testing::dragAcrossAndLeave(window, {"/tmp/a.txt"});
    // A drag that leaves without dropping logs DragExit with the same file, and no Drop.
    EXPECT_EQ(window.events, (Events{"DragEnter /tmp/a.txt", "DragOver /tmp/a.txt", "DragExit /tmp/a.txt"}));
}

TEST_F(Drops, DropOverAControlReachesTheWindow)
{
    fw::TextArea& area = window.addControl<fw::TextArea>("TextAreaCodeAusgabe");
    area.setBounds(20, 153, 560, 246);
    area.setReadOnly(true);
    fw::TextField& field = window.addControl<fw::TextField>("TextFieldAudioAdresse");
    field.setBounds(373, 88, 110, 22);

    // File managers send the path as text as well, which a text control takes.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav"))});
    mime.setText(QStringLiteral("/tmp/a.wav"));
    // Events go to the text area's viewport, the part of a scroll area that receives drags.
    const auto viewport = static_cast<QAbstractScrollArea*>(area.widget())->viewport();
    for (QWidget* under : {viewport, field.widget()}) {
        window.events.clear();
        const QPoint middle = under->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &enter);
        QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &move);
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &drop);
        fw::testing::finishDrop();
        // Over either control the window's own drag events fire with the file, as over the bare
        // content area.
        EXPECT_EQ(window.events, (Events{"DragEnter /tmp/a.wav", "DragOver /tmp/a.wav", "Drop /tmp/a.wav"}));
    }
    // Neither control took the dropped path as text.
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(area.text(), "");
}

TEST(Window, NoDragReachesAWindowThatAcceptsNoDrops)
{
    TestWindow window;
    window.build();
    window.open();
    window.events.clear();
    // Without acceptFileDrop, not even DragEnter is logged.
    fw::testing::dropFiles(window, {"/tmp/a.wav"});
    EXPECT_TRUE(window.events.empty());
}

TEST_F(Drops, FailingHandlerIsReportedAndTheWindowGoesOn)
{
    fw::testing::DialogRecorder recorder;
    int drops = 0;
    // Throws only on the first drop, so the second drop shows the window still takes drops after a
    // failure.
    window.dropHandler = [&](fw::DragItem& item) {
        if (++drops == 1)
            throw fw::PlatformError("cannot open \"" + item.file().path() + "\": No such file or directory");
    };
    fw::testing::dropFiles(window, {"/tmp/gone.wav"});
    fw::testing::dropFiles(window, {"/tmp/there.wav"});

    EXPECT_EQ(drops, 2);
    EXPECT_EQ(window.events.back(), "Drop /tmp/there.wav");
    // The exception's message is reported exactly once.
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"cannot open \"/tmp/gone.wav\": No such file or directory"}));
}

TEST_F(WindowWithMenus, FailingMenuHandlerIsReportedAndCountsAsNotHandled)
{
    fw::testing::DialogRecorder recorder;
    window.addMenuHandler("OptionAudioSharp", []() -> bool { throw std::runtime_error("no target"); });
    // The exception makes chooseMenuItem return false, and its message is reported once.
    EXPECT_FALSE(window.chooseMenuItem("OptionAudioSharp"));
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"no target"}));
}

} // namespace
