#include "window.h"

#include "application.h"
#include "control.h"
#include "errorreport.h"
#include "qtbridge.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace fw {

namespace {

// The window whose event is being handled, and the windows in the order in
// which they were first opened: message boxes and dialogs belong to one.
Window* eventWindow = nullptr;
std::vector<Window*> openedWindows;

// The local file a URL names, as the system's bytes. toLocalFile() decodes
// it into a QString, which cannot hold a name that is not UTF-8: a file
// manager sends `caf\xE9.wav` as caf%E9.wav, and the QString names
// "caf\uFFFD.wav", another file or none. A host stays in front of the path,
// as toLocalFile() puts it.
std::string localPath(const QUrl& url)
{
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!url.host().isEmpty())
        path.prepend("//" + url.host().toUtf8() + (path.startsWith('/') ? "" : "/"));
    return path.toStdString();
}

// What a drag carries as the program sees it: its first item, when that is
// a local file; further items are not looked at. A folder is no file to
// read, so a drag of one holds no file.
DragItem dragItemOf(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return DragItem();
    const QUrl first = mime->urls().constFirst();
    if (!first.isLocalFile())
        return DragItem();
    const std::string path = localPath(first);
    std::error_code notThere;
    if (std::filesystem::is_directory(path, notThere))
        return DragItem();
    return DragItem(FileRef(path));
}

// "Cmd+Q" is Ctrl+Q here; Qt shows it the platform's way.
QKeySequence keySequenceOf(const std::string& shortcut)
{
    QString text = bridge::toQString(shortcut);
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

// The title as the window manager shows it. Qt drops a single "[*]" (it
// marks where the modified flag goes), so it is doubled; and Qt shows the
// program's name in place of an empty title, so an empty one is a blank.
QString literalTitle(std::string_view title)
{
    if (title.empty())
        return QStringLiteral(" ");
    QString text = bridge::toQString(title);
    text.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return text;
}

template <class Edit>
void editText(Edit& edit, std::string_view command)
{
    if (command == "EditUndo")
        edit.undo();
    else if (command == "EditCut")
        edit.cut();
    else if (command == "EditCopy")
        edit.copy();
    else if (command == "EditPaste")
        edit.paste();
    else if (command == "EditSelectAll")
        edit.selectAll();
}

bool isStandardEditCommand(std::string_view name)
{
    static constexpr std::array<std::string_view, 6> commands{
        "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
    return std::find(commands.begin(), commands.end(), name) != commands.end();
}

// Delete removes the selection only, never the character beside the cursor.
void deleteSelection(QLineEdit& line)
{
    if (!line.isReadOnly() && line.hasSelectedText())
        line.del();
}

template <class Edit>
void deleteSelection(Edit& edit)
{
    if (edit.isReadOnly())
        return;
    QTextCursor cursor = edit.textCursor();
    cursor.removeSelectedText();
    edit.setTextCursor(cursor);
}

template <class Edit>
void runEditCommand(Edit& edit, std::string_view command)
{
    if (command == "EditClear")
        deleteSelection(edit);
    else
        editText(edit, command);
}

// The standard edit commands act on the focused text control, whichever it is.
bool editFocusedText(std::string_view command)
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        runEditCommand(*line, command);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        runEditCommand(*plain, command);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        runEditCommand(*rich, command);
        return true;
    }
    return false;
}

} // namespace

// The Qt side of a window: the frame with its menu bar, the content widget
// that holds the controls, and the menu actions that show the shared model.
struct Window::Native {
    class Content;

    explicit Native(Window& window);
    ~Native() { frame.reset(); }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    void applySize(bool fitFrame);

    void showMenuBar(MenuBar* model);
    void rebuildMenus();
    void addMenuItems(QWidget* container, MenuItem& parent);
    void menuChanged(MenuItem& changed);
    bool showItem(const MenuItem& item);
    void autoEnableItemsOf(MenuItem& menu);
    void choose(MenuItem& item);

    void desktopChanged();

    void dragEnter(QDragEnterEvent& event);
    void dragMove(QDragMoveEvent& event);
    void dragLeave(QDragLeaveEvent& event);
    void drop(QDropEvent& event);

    Window& owner;
    std::unique_ptr<QMainWindow> frame;
    QWidget* content = nullptr;  // owned by frame

    std::string title;
    QSize size{600, 400};
    QSize minimumSize{0, 0};
    QSize maximumSize{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    bool resizable = true;
    // Off while the window is made: a desktop's style sheet changes the
    // font while the first layout polishes the content, before the window
    // holds its controls.
    bool followsDesktop = false;

    // The drag in progress: the leave event carries no data of its own.
    DragItem currentDrag;
    int currentAction = 0;

    MenuBar* menuModel = nullptr;
    std::weak_ptr<const void> menuModelLifetime;
    int menuSubscription = 0;
    std::map<const MenuItem*, QAction*> menuActions;
    // How many children each item had when its menu was built: an item that
    // gained one needs its menu built again.
    std::map<const MenuItem*, std::size_t> builtChildCounts;
    // The menus and actions put straight into the QMenuBar, deleted by each
    // rebuild: QMenuBar::clear() only takes them out.
    std::vector<QObject*> menuBarEntries;
};

// Holds the controls at their content coordinates and takes the drags.
class Window::Native::Content : public QWidget {
public:
    explicit Content(Native& native) : native_(native) {}

    QSize sizeHint() const override { return native_.size; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { native_.dragEnter(*event); }
    void dragMoveEvent(QDragMoveEvent* event) override { native_.dragMove(*event); }
    void dragLeaveEvent(QDragLeaveEvent* event) override { native_.dragLeave(*event); }
    void dropEvent(QDropEvent* event) override { native_.drop(*event); }
    // The controls follow the desktop's font and palette when they change.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
            native_.desktopChanged();
        QWidget::changeEvent(event);
    }

private:
    Native& native_;
};

Window::Native::Native(Window& window) : owner(window), frame(std::make_unique<QMainWindow>())
{
    content = new Content(*this);
    frame->setCentralWidget(content);
    applySize(true);
}

// The frame follows the content area, with the menu bar above it: the
// content area is what the program's coordinates and sizes are about.
void Window::Native::applySize(bool fitFrame)
{
    if (resizable) {
        content->setMinimumSize(minimumSize);
        content->setMaximumSize(maximumSize);
        frame->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        frame->setMinimumSize(0, 0);
        frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (fitFrame) {
            content->resize(size);
            content->updateGeometry();
            frame->layout()->invalidate();
            // The content's size hint is the size asked for, so the frame's
            // is that plus the menu bar.
            frame->resize(frame->sizeHint());
        }
    } else {
        content->setFixedSize(size);
        frame->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void Window::Native::showMenuBar(MenuBar* model)
{
    if (menuModel && !menuModelLifetime.expired())
        menuModel->unsubscribe(menuSubscription);
    menuModel = model;
    menuModelLifetime = model ? model->lifetime() : std::weak_ptr<const void>();
    menuSubscription = 0;
    if (model)
        menuSubscription = model->subscribe([this](MenuItem& changed) { menuChanged(changed); });
    rebuildMenus();
}

void Window::Native::rebuildMenus()
{
    for (QObject* entry : menuBarEntries)
        delete entry;
    menuBarEntries.clear();
    menuActions.clear();
    builtChildCounts.clear();
    QMenuBar* bar = frame->menuBar();
    bar->clear();
    if (!menuModel || menuModelLifetime.expired())
        return;
    builtChildCounts[menuModel] = menuModel->children().size();
    addMenuItems(bar, *menuModel);
}

void Window::Native::addMenuItems(QWidget* container, MenuItem& parent)
{
    const bool isBar = &parent == menuModel;
    for (const auto& child : parent.children()) {
        MenuItem* item = child.get();
        QAction* action = nullptr;
        // The bar's children are menu titles, with or without items.
        if (isBar || !item->children().empty()) {
            auto* menu = new QMenu(container);
            menu->setObjectName(bridge::toQString(item->name()));
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, item] { autoEnableItemsOf(*item); });
            action = menu->menuAction();
            addMenuItems(menu, *item);
            if (isBar)
                menuBarEntries.push_back(menu);
        } else {
            action = new QAction(container);
            if (isBar)
                menuBarEntries.push_back(action);
            if (item->isSeparator())
                action->setSeparator(true);
            else
                QObject::connect(action, &QAction::triggered, action, [this, item] { choose(*item); });
        }
        action->setObjectName(bridge::toQString(item->name()));
        container->addAction(action);
        menuActions[item] = action;
        builtChildCounts[item] = item->children().size();
        showItem(*item);
    }
}

void Window::Native::menuChanged(MenuItem& changed)
{
    const auto built = builtChildCounts.find(&changed);
    if (built == builtChildCounts.end() || built->second != changed.children().size() || !showItem(changed))
        rebuildMenus();
}

// Shows the model's state in the item's action; false when the item has
// changed in a way that needs the menus built again.
bool Window::Native::showItem(const MenuItem& item)
{
    const auto found = menuActions.find(&item);
    if (found == menuActions.end())
        return &item == menuModel;
    QAction& action = *found->second;
    if (action.isSeparator() != item.isSeparator())
        return false;
    action.setVisible(item.visible());
    action.setEnabled(item.enabled());
    if (item.isSeparator())
        return true;
    action.setText(bridge::toQString(item.caption()));
    if (!action.menu()) {
        action.setShortcut(keySequenceOf(item.shortcut()));
        // Checkable only while checked, so that unchecked items show no empty
        // check box; the model, not Qt, decides the check mark.
        action.setCheckable(item.checked());
        action.setChecked(item.checked());
    }
    return true;
}

void Window::Native::autoEnableItemsOf(MenuItem& menu)
{
    if (menuModelLifetime.expired())
        return;
    for (const auto& item : menu.children()) {
        if (item->autoEnable() && !item->enabled())
            item->setEnabled(true);
    }
}

void Window::Native::choose(MenuItem& item)
{
    if (menuModelLifetime.expired())
        return;
    owner.chooseMenuItem(item.name());
    // Qt flips a checkable action's mark on its own when it is triggered; the
    // handler has set the model as it should be, and that is what shows.
    if (!menuModelLifetime.expired())
        showItem(item);
}

void Window::Native::desktopChanged()
{
    if (!followsDesktop)
        return;
    for (const auto& [name, control] : owner.controls_)
        control->desktopChanged();
    owner.fitTexts();
}

void Window::Native::dragEnter(QDragEnterEvent& event)
{
    if (!content->acceptDrops()) {
        event.ignore();
        return;
    }
    currentDrag = dragItemOf(event.mimeData());
    currentAction = static_cast<int>(event.proposedAction());
    if (owner.raiseDragEnter(currentDrag, currentAction))
        event.ignore();
    else
        event.acceptProposedAction();
}

void Window::Native::dragMove(QDragMoveEvent& event)
{
    if (!content->acceptDrops()) {
        event.ignore();
        return;
    }
    currentAction = static_cast<int>(event.proposedAction());
    const QPoint position = event.position().toPoint();
    if (owner.raiseDragOver(position.x(), position.y(), currentDrag, currentAction))
        event.ignore();
    else
        event.acceptProposedAction();
}

void Window::Native::dragLeave(QDragLeaveEvent& event)
{
    event.accept();
    DragItem left = std::move(currentDrag);
    currentDrag = DragItem();
    owner.raiseDragExit(left, currentAction);
}

void Window::Native::drop(QDropEvent& event)
{
    if (!content->acceptDrops()) {
        event.ignore();
        return;
    }
    event.acceptProposedAction();
    currentDrag = DragItem();
    // The handler runs once the drop has ended: it may hold modal message
    // boxes and dialogs for a long while, and the program the file came from
    // (a file manager) must not wait in its drag until they are closed.
    QMetaObject::invokeMethod(
        content,
        [this, dropped = dragItemOf(event.mimeData()), action = static_cast<int>(event.proposedAction())]() mutable {
            owner.raiseDropObject(dropped, action);
        },
        Qt::QueuedConnection);
}

Window::Window() : native_(std::make_unique<Native>(*this)) { native_->followsDesktop = true; }

Window::~Window()
{
    std::erase(openedWindows, this);
    if (native_->menuModel && !native_->menuModelLifetime.expired())
        native_->menuModel->unsubscribe(native_->menuSubscription);
    // The controls' widgets go before the frame that holds them.
    controls_.clear();
}

void Window::build()
{
    if (built_)
        return;
    built_ = true;
    // Not guarded here: a window that cannot be built is a failure of
    // whoever builds it, start-up above all, which then ends.
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void Window::open()
{
    build();
    native_->frame->show();
    native_->frame->activateWindow();
    if (!opened_) {
        opened_ = true;
        openedWindows.push_back(this);
        const EventScope scope(*this);
        Event_Open();
    }
}

std::string Window::title() const { return native_->title; }

void Window::setTitle(std::string_view title)
{
    native_->title = title;
    native_->frame->setWindowTitle(literalTitle(title));
}

int Window::left() const { return native_->frame->x(); }
int Window::top() const { return native_->frame->y(); }
void Window::setLeft(int left) { native_->frame->move(left, native_->frame->y()); }
void Window::setTop(int top) { native_->frame->move(native_->frame->x(), top); }

int Window::width() const { return native_->content->width(); }
int Window::height() const { return native_->content->height(); }

void Window::setSize(int width, int height)
{
    native_->size = QSize(width, height);
    native_->applySize(true);
    fitTexts();
}

void Window::setMinimumSize(int width, int height)
{
    native_->minimumSize = QSize(width, height);
    native_->applySize(false);
}

void Window::setMaximumSize(int width, int height)
{
    native_->maximumSize = QSize(width, height);
    native_->applySize(false);
}

void Window::setResizable(bool resizable)
{
    native_->resizable = resizable;
    native_->applySize(true);
}

bool Window::visible() const { return native_->frame->isVisible(); }

void Window::activate()
{
    QWidget* frame = native_->frame.get();
    if (!frame->isVisible())
        return;
    frame->raise();
    frame->activateWindow();
}

void Window::setVisible(bool visible)
{
    // Before open() the window stays hidden: open() shows it and raises the
    // open event, which must follow the build.
    if (opened_)
        native_->frame->setVisible(visible);
}

void Window::acceptFileDrop(std::string_view)
{
    // Every type is taken here, "????" or not: the program's drop handler
    // decides which files it refuses.
    native_->content->setAcceptDrops(true);
}

void Window::invalidate() { native_->content->update(); }

void Window::setMenuBar(MenuBar* menuBar)
{
    menuBar_ = menuBar;
    native_->showMenuBar(menuBar);
}

MenuItem& Window::menuItem(std::string_view name) const
{
    MenuItem* item = menuBar_ ? menuBar_->find(name) : nullptr;
    if (!item)
        throw std::out_of_range("no menu item named '" + std::string(name) + "'");
    return *item;
}

void Window::addMenuHandler(std::string itemName, std::function<bool()> handler)
{
    menuHandlers_[std::move(itemName)] = std::move(handler);
}

bool Window::chooseMenuItem(std::string_view name)
{
    const EventScope scope(*this);
    if (const auto found = menuHandlers_.find(name); found != menuHandlers_.end()) {
        // A copy: the handler may register another one under its name.
        const std::function<bool()> handler = found->second;
        bool handled = false;
        guarded([&] { handled = handler(); });
        if (handled)
            return true;
    }
    if (MenuItem* item = menuBar_ ? menuBar_->find(name) : nullptr; item && item->kind() == MenuItem::Kind::Quit) {
        quit();
        return true;
    }
    if (isStandardEditCommand(name))
        return editFocusedText(name);
    return false;
}

QWidget* Window::widget() const { return native_->frame.get(); }
QWidget* Window::contentWidget() const { return native_->content; }

Window* Window::raisingWindow()
{
    if (eventWindow)
        return eventWindow;
    return openedWindows.empty() ? nullptr : openedWindows.back();
}

Window::EventScope::EventScope(Window& window) : previous_(eventWindow) { eventWindow = &window; }
Window::EventScope::~EventScope() { eventWindow = previous_; }

namespace {

// The gap a grown text keeps to the window's edge and to its neighbours.
constexpr int kEdgeMargin = 8;
constexpr int kNeighbourGap = 2;

bool overlapsAcross(const Rect& a, const Rect& b) { return a.left < b.right() && b.left < a.right(); }
bool overlapsDown(const Rect& a, int top, int bottom) { return a.top < bottom && top < a.bottom(); }

} // namespace

void Window::fitTexts()
{
    if (fitting_)
        return;
    fitting_ = true;
    std::vector<Control*> order;
    for (const auto& [name, control] : controls_)
        order.push_back(control.get());
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->top() != b->top() ? a->top() < b->top() : a->left() < b->left();
    });

    // What each control takes once fitted: its text's rectangle; before, its bounds.
    std::map<const Control*, Rect> taken;
    const auto takenBy = [&taken](const Control& control) {
        const auto found = taken.find(&control);
        return found != taken.end() ? found->second : control.bounds();
    };

    for (Control* control : order) {
        const Rect bounds = control->bounds();
        Control::TextRoom room{kEdgeMargin, native_->size.width() - kEdgeMargin, bounds.top, bounds.bottom()};
        for (const Control* other : order) {
            if (other == control)
                continue;
            const Rect occupied = takenBy(*other);
            if (control->textMovesDown() && taken.contains(other) && occupied.top < bounds.top
                && occupied.bottom() > room.textTop && overlapsAcross(occupied, bounds))
                room.textTop = occupied.bottom();
        }
        for (const Control* other : order) {
            if (other == control)
                continue;
            const Rect occupied = takenBy(*other);
            // A label below moves its own text down; anything else ends the room.
            if (!other->textMovesDown() && occupied.top > room.textTop && occupied.top < room.bottomLimit
                && overlapsAcross(occupied, bounds))
                room.bottomLimit = occupied.top;
        }
        for (const Control* other : order) {
            if (other == control)
                continue;
            const Rect occupied = takenBy(*other);
            if (!overlapsDown(occupied, room.textTop, std::max(room.bottomLimit, room.textTop + 1)))
                continue;
            if (occupied.left >= bounds.right())
                room.rightLimit = std::min(room.rightLimit, occupied.left - kNeighbourGap);
            else if (occupied.right() <= bounds.left)
                room.leftLimit = std::max(room.leftLimit, occupied.right() + kNeighbourGap);
        }
        room.leftLimit = std::min(room.leftLimit, bounds.left);
        room.rightLimit = std::max(room.rightLimit, bounds.right());
        room.bottomLimit = std::max(room.bottomLimit, room.textTop);
        if (const std::optional<Rect> text = control->fitText(room))
            taken[control] = *text;
    }
    fitting_ = false;
}

bool Window::raiseDragEnter(DragItem& item, int action)
{
    bool refused = false;
    const EventScope scope(*this);
    guarded([&] { refused = Event_DragEnter(item, action); });
    return refused;
}

bool Window::raiseDragOver(int x, int y, DragItem& item, int action)
{
    bool refused = false;
    const EventScope scope(*this);
    guarded([&] { refused = Event_DragOver(x, y, item, action); });
    return refused;
}

void Window::raiseDragExit(DragItem& item, int action)
{
    const EventScope scope(*this);
    guarded([&] { Event_DragExit(item, action); });
}

void Window::raiseDropObject(DragItem& item, int action)
{
    const EventScope scope(*this);
    guarded([&] { Event_DropObject(item, action); });
}

bool Window::Event_DragEnter(DragItem&, int) { return false; }
bool Window::Event_DragOver(int, int, DragItem&, int) { return false; }
void Window::Event_DragExit(DragItem&, int) {}
void Window::Event_DropObject(DragItem&, int) {}

void Window::registerControl(std::string name, std::unique_ptr<Control> control)
{
    if (controls_.contains(name))
        throw std::logic_error("a control named '" + name + "' exists already");
    controls_.emplace(std::move(name), std::move(control));
}

Control& Window::findControl(std::string_view name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end())
        throw std::out_of_range("no control named '" + std::string(name) + "'");
    return *found->second;
}

} // namespace fw
