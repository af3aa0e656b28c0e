/*
 * Builds the shared menu bar from tables of entries. The constructor appends the File, Edit,
 * Option and Info menus in that order, each through appendMenu, which makes the title item and
 * then one child item per entry. MainMenuBar() creates the bar on demand, and ReleaseMainMenuBar()
 * drops it. The audio accessors look up items by name in the application object's bar, not in this
 * shared instance directly, so they work only after the application has been given a bar.
 */
#include "mainmenubar.h"

#include "app.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<class MainMenuBar> sharedMenuBar;

// Throws std::out_of_range both when the application has no menu bar and when the bar has no item
// of that name.
fw::MenuItem& lookUp(std::string_view name)
{
    fw::MenuBar* bar = App().menuBar();
    fw::MenuItem* item = bar ? bar->find(name) : nullptr;
    if (!item)
        throw std::out_of_range("no menu item named " + std::string(name));
    return *item;
}

} // namespace

struct MainMenuBar::MenuEntry {
    const char* name;
    const char* caption;
    // These defaults let most entries give only a name and a caption.
    const char* shortcut = "";
    fw::MenuItem::Kind kind = fw::MenuItem::Kind::Ordinary;
};

MainMenuBar::MainMenuBar()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void MainMenuBar::appendMenu(const MenuEntry& title, std::initializer_list<MenuEntry> items)
{
    auto makeItem = [](const MenuEntry& entry) {
        auto item = std::make_unique<fw::MenuItem>(entry.kind);
        item->setName(entry.name);
        item->setAutoEnable(true);
        item->setCaption(entry.caption);
        item->setVisible(true);
        // Separator items get no shortcut, even when their entry carries one.
        if (!item->isSeparator())
            item->setShortcut(entry.shortcut);
        return item;
    };
    append(makeItem(title));
    // The title item is found by name for every item; no reference is held.
    for (const MenuEntry& entry : items)
        child(title.name)->append(makeItem(entry));
}

void MainMenuBar::Untitled0()
{
    // The File title and its Quit item are both given the Quit kind.
    constexpr auto quit = fw::MenuItem::Kind::Quit;
    appendMenu({"FileMenu", "&File", "", quit}, {{"FileQuit", "&Quit", "Cmd+Q", quit}});
}

void MainMenuBar::Untitled1()
{
    appendMenu({"EditMenu", "&Edit"},
               {{"EditUndo", "&Undo", "Cmd+Z"},
                {"EditSeparator1", "-"},
                {"EditCut", "Cu&t", "Cmd+X"},
                {"EditCopy", "&Copy", "Cmd+C"},
                {"EditPaste", "&Paste", "Cmd+V"},
                {"EditClear", "&Delete"},
                {"EditSeparator2", "-"},
                {"EditSelectAll", "Select &All", "Cmd+A"}});
}

void MainMenuBar::Untitled2()
{
    appendMenu({"OptioMenu", "Option"},
               {{"OptionAudioSharp", "Audio PC-1600"},
                {"UntitledSeparator", "-"},
                {"OptionAudioPokEmul", "Audio PokEmul"},
                {"UntitledSeparator0", "-"},
                {"OptionDefBWindow", "DEFB Window"}});
}

void MainMenuBar::Untitled3()
{
    appendMenu({"Info", "Info"}, {{"InfoUeber", "About"}});
}

class MainMenuBar& MainMenuBar()
{
    // Created on the first call; after ReleaseMainMenuBar() the next call builds a fresh bar.
    if (!sharedMenuBar)
        sharedMenuBar = std::make_unique<class MainMenuBar>();
    return *sharedMenuBar;
}

fw::MenuItem& OptionAudioSharp() { return lookUp("OptionAudioSharp"); }
fw::MenuItem& OptionAudioPokEmul() { return lookUp("OptionAudioPokEmul"); }

void ReleaseMainMenuBar() { sharedMenuBar.reset(); }
