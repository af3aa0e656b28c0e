/*
 * Provides fwtest::TestWindow, an fw::Window whose overridden build, open and drag hooks each
 * append a fixed string to events, so tests can assert the order in which the framework calls
 * them. Controls and drop behaviour come in through the createControls and dropHandler callbacks,
 * which run inside the matching hooks. makeItem and makeMenuBar build an fw::MenuBar of three
 * menus from ItemSetup records, whose defaults give an ordinary, auto-enabled item with no
 * shortcut.
 */
#pragma once

// A window and a menu bar for the layer's own tests: the window writes down
// every event it gets, in order.

#include "framework/window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fwtest {

inline std::string describe(const fw::DragItem& item)
{
    // Drag events are logged with the item's file path, or a fixed marker when it holds no file,
    // so tests can tell text drops from file drops.
    return item.holdsFile() ? item.file().path() : std::string("(no file)");
}

class TestWindow : public fw::Window {
public:
    // The bar is not owned; the caller must keep it alive, and with a null bar Layout installs no
    // menu bar.
    explicit TestWindow(fw::MenuBar* bar = nullptr) : bar_(bar) {}

    std::vector<std::string> events;
    // Called from CreateControls with the window itself, so it has to be set before build() for
    // its controls to be added.
    std::function<void(TestWindow&)> createControls;
    std::function<void(fw::DragItem&)> dropHandler;

protected:
    void Layout() override
    {
        events.push_back("Layout");
        if (bar_)
            setMenuBar(bar_);
        // 600 x 451 is the content size that the window and text-fit tests expect.
        setSize(600, 451);
        setResizable(false);
    }
    void CreateControls() override
    {
        events.push_back("CreateControls");
        if (createControls)
            createControls(*this);
    }
    void AddMenuHandlers() override { events.push_back("AddMenuHandlers"); }
    void Event_Open() override { events.push_back("Open"); }
    // Returning false here does not stop the later DragOver and Drop events, as the drop tests
    // show.
    bool Event_DragEnter(fw::DragItem& item, int) override
    {
        events.push_back("DragEnter " + describe(item));
        return false;
    }
    bool Event_DragOver(int, int, fw::DragItem& item, int) override
    {
        events.push_back("DragOver " + describe(item));
        return false;
    }
    void Event_DragExit(fw::DragItem& item, int) override { events.push_back("DragExit " + describe(item)); }
    void Event_DropObject(fw::DragItem& item, int) override
    {
        events.push_back("Drop " + describe(item));
        // The handler runs after the Drop entry is logged, so a handler that throws still leaves
        // that entry.
        if (dropHandler)
            dropHandler(item);
    }

private:
    fw::MenuBar* bar_;
};

// The defaults let most entries give only a name and a caption.
struct ItemSetup {
    const char* name;
    const char* caption;
    const char* shortcut = "";
    fw::MenuItem::Kind kind = fw::MenuItem::Kind::Ordinary;
    bool autoEnable = true;
};

inline std::unique_ptr<fw::MenuItem> makeItem(const ItemSetup& setup)
{
    // The kind is fixed at construction; the other properties are set afterwards.
    auto item = std::make_unique<fw::MenuItem>(setup.kind);
    item->setName(setup.name);
    item->setAutoEnable(setup.autoEnable);
    item->setCaption(setup.caption);
    item->setShortcut(setup.shortcut);
    return item;
}

// File, Edit and Option, like the program's; "OptionDefBWindow" alone has
// auto-enable off.
inline std::unique_ptr<fw::MenuBar> makeMenuBar()
{
    using Kind = fw::MenuItem::Kind;
    auto bar = std::make_unique<fw::MenuBar>();
    // Each menu title is itself a MenuItem that holds its entries; the finished menu is moved into
    // the bar, which then owns it.
    auto addMenu = [&](const ItemSetup& title, std::initializer_list<ItemSetup> items) {
        auto menu = makeItem(title);
        for (const ItemSetup& setup : items)
            menu->append(makeItem(setup));
        bar->append(std::move(menu));
    };
    addMenu({"FileMenu", "&File", "", Kind::Quit}, {{"FileQuit", "&Quit", "Cmd+Q", Kind::Quit}});
    addMenu({"EditMenu", "&Edit"},
            {{"EditUndo", "&Undo", "Cmd+Z"},
             {"EditSeparator1", "-"},
             {"EditCut", "Cu&t", "Cmd+X"},
             {"EditCopy", "&Copy", "Cmd+C"},
             {"EditPaste", "&Paste", "Cmd+V"},
             {"EditClear", "&Delete"},
             {"EditSelectAll", "Select &All", "Cmd+A"}});
    // The window tests look this menu up by the exact name OptioMenu.
    addMenu({"OptioMenu", "Option"},
            {{"OptionAudioSharp", "Audio PC-1600"},
             {"UntitledSeparator", "-"},
             {"OptionAudioPokEmul", "Audio PokEmul"},
             {"OptionDefBWindow", "DEFB Window", "", Kind::Ordinary, false}});
    return bar;
}

} // namespace fwtest
