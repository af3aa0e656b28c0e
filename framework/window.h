#pragma once

#include "dragitem.h"
#include "menuitem.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace fw {

class Control;

// A top-level window. A subclass builds itself in Layout() and
// CreateControls() and handles the window's events by overriding the
// Event_ methods. Every event handler runs under the unhandled-error report.
class Window {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Runs the build steps once: Layout(), CreateControls(), then
    // AddMenuHandlers(). Call right after construction.
    void build();
    // Shows the window; the first time, Event_Open() follows.
    void open();

    std::string title() const;
    void setTitle(std::string_view title);

    // The content area, below the menu bar where the platform puts the menu
    // bar inside the window.
    int left() const;
    int top() const;
    void setLeft(int left);
    void setTop(int top);
    int width() const;
    int height() const;
    void setSize(int width, int height);
    void setMinimumSize(int width, int height);
    void setMaximumSize(int width, int height);
    void setResizable(bool resizable);
    bool visible() const;
    void setVisible(bool visible);
    // Raises the window above the others and asks the desktop for the
    // keyboard, so that the next keys typed reach it, whichever program had
    // them before (a drag from another program leaves the keyboard there).
    void activate();

    // Dropped files of this type are accepted; "????" accepts every type.
    void acceptFileDrop(std::string_view fileType);
    // Asks the window to redraw itself.
    void invalidate();

    // The shared menu bar that this window shows; not owned.
    void setMenuBar(MenuBar* menuBar);
    MenuBar* menuBar() const { return menuBar_; }
    // The item of that name anywhere in the menu bar; throws std::out_of_range
    // when there is none.
    MenuItem& menuItem(std::string_view name) const;

    // Binds a menu item, by its name, to a handler; true means handled.
    void addMenuHandler(std::string itemName, std::function<bool()> handler);
    template <class Owner>
    void addMenuHandler(std::string itemName, Owner* owner, bool (Owner::*method)())
    {
        addMenuHandler(std::move(itemName), [owner, method] { return (owner->*method)(); });
    }
    // What choosing the item does: its handler, else the quit of a quit item,
    // else the standard edit command of the focused text control for the
    // items named EditUndo, EditCut, EditCopy, EditPaste, EditClear and
    // EditSelectAll. Returns whether the command was handled.
    bool chooseMenuItem(std::string_view name);

    // The control registry.
    template <class T>
    T& addControl(std::string name)
    {
        auto control = std::make_unique<T>(*this, name);
        T& created = *control;
        registerControl(std::move(name), std::move(control));
        return created;
    }
    template <class T>
    T& control(std::string_view name) const
    {
        auto* typed = dynamic_cast<T*>(&findControl(name));
        if (!typed)
            throw std::logic_error("control '" + std::string(name) + "' is of another kind");
        return *typed;
    }

    // The native widgets, for the layer itself and for tests.
    QWidget* widget() const;
    QWidget* contentWidget() const;

    // The window that message boxes and dialogs belong to: the one whose
    // event is being handled, else the one opened last that still exists;
    // nullptr when there is none.
    static Window* raisingWindow();

    // For the layer: while one lives, `window` is the raising window.
    class EventScope {
    public:
        explicit EventScope(Window& window);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        Window* previous_;
    };

    // For the layer: the event entries, each run under the error report.
    bool raiseDragEnter(DragItem& item, int action);
    bool raiseDragOver(int x, int y, DragItem& item, int action);
    void raiseDragExit(DragItem& item, int action);
    void raiseDropObject(DragItem& item, int action);

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}
    virtual void Event_Open() {}
    virtual bool Event_DragEnter(DragItem& item, int action);
    virtual bool Event_DragOver(int x, int y, DragItem& item, int action);
    virtual void Event_DragExit(DragItem& item, int action);
    virtual void Event_DropObject(DragItem& item, int action);

private:
    void registerControl(std::string name, std::unique_ptr<Control> control);
    Control& findControl(std::string_view name) const;

    struct Native;
    std::unique_ptr<Native> native_;
    MenuBar* menuBar_ = nullptr;
    std::map<std::string, std::unique_ptr<Control>, std::less<>> controls_;
    std::map<std::string, std::function<bool()>, std::less<>> menuHandlers_;
    bool built_ = false;
    bool opened_ = false;
};

} // namespace fw
