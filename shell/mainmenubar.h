#pragma once

#include "framework/menuitem.h"

// The program's four menus: File, Edit, Option and Info. One instance is
// shared by the application object and the main window; code finds its items
// by name.
class MainMenuBar : public fw::MenuBar {
public:
    MainMenuBar();

private:
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Option
    void Untitled3();  // Info

    struct MenuEntry;
    void appendMenu(const MenuEntry& title, std::initializer_list<MenuEntry> items);
};

// The shared menu bar, built on the first call.
// The accessor carries the class's name on purpose; the type is then
// written "class MainMenuBar".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class MainMenuBar& MainMenuBar();
#pragma GCC diagnostic pop

// The audio items, looked up in the application object's menu bar.
fw::MenuItem& OptionAudioSharp();
fw::MenuItem& OptionAudioPokEmul();

// Releases the shared menu bar at the end of the program.
void ReleaseMainMenuBar();
