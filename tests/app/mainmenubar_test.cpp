/*
 * Checks the shared menu bar's layout without starting the program: four menus in a fixed order,
 * every title and item by name, caption, shortcut and kind, their default flags, and lookup by
 * name. The bar is fetched twice to show one instance, then released by hand because no fixture
 * tears it down.
 */
#include "appfixture.h"

#include "shell/mainmenubar.h"

namespace apptest {
namespace {

// Kind defaults to Ordinary, so only the Quit entries spell theirs out; separators have the
// caption "-".
struct ExpectedItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    fw::MenuItem::Kind kind = fw::MenuItem::Kind::Ordinary;
};

TEST(MainMenuBarTest, BuildsTheFourMenusOnceInOrder)
{
    using Kind = fw::MenuItem::Kind;
    // Each pair is a menu title and its items, compared by index, so the order here is the order
    // required in the bar.
    const std::vector<std::pair<ExpectedItem, std::vector<ExpectedItem>>> expected = {
        {{"FileMenu", "&File", "", Kind::Quit}, {{"FileQuit", "&Quit", "Cmd+Q", Kind::Quit}}},
        {{"EditMenu", "&Edit", ""},
         {{"EditUndo", "&Undo", "Cmd+Z"},
          {"EditSeparator1", "-", ""},
          {"EditCut", "Cu&t", "Cmd+X"},
          {"EditCopy", "&Copy", "Cmd+C"},
          {"EditPaste", "&Paste", "Cmd+V"},
          {"EditClear", "&Delete", ""},
          {"EditSeparator2", "-", ""},
          {"EditSelectAll", "Select &All", "Cmd+A"}}},
        {{"OptioMenu", "Option", ""},
         {{"OptionAudioSharp", "Audio PC-1600", ""},
          {"UntitledSeparator", "-", ""},
          {"OptionAudioPokEmul", "Audio PokEmul", ""},
          {"UntitledSeparator0", "-", ""},
          {"OptionDefBWindow", "DEFB Window", ""}}},
        {{"Info", "Info", ""}, {{"InfoUeber", "About", ""}}},
    };

    class MainMenuBar& bar = MainMenuBar();
    EXPECT_EQ(&MainMenuBar(), &bar);
    // ASSERT rather than EXPECT, so that a wrong count stops before the indexed loop reads past
    // the children.
    ASSERT_EQ(bar.children().size(), expected.size());

    // Titles and items alike must be auto-enabled, visible and unchecked; without start-up nothing
    // is checked yet.
    auto check = [](const fw::MenuItem& item, const ExpectedItem& want) {
        SCOPED_TRACE(want.name);
        EXPECT_EQ(item.name(), want.name);
        EXPECT_EQ(item.caption(), want.caption);
        EXPECT_EQ(item.shortcut(), want.shortcut);
        EXPECT_EQ(item.kind(), want.kind);
        EXPECT_TRUE(item.autoEnable());
        EXPECT_TRUE(item.visible());
        EXPECT_FALSE(item.checked());
    };
    for (std::size_t m = 0; m < expected.size(); ++m) {
        const fw::MenuItem& title = *bar.children()[m];
        check(title, expected[m].first);
        ASSERT_EQ(title.children().size(), expected[m].second.size());
        for (std::size_t i = 0; i < expected[m].second.size(); ++i)
            check(*title.children()[i], expected[m].second[i]);
    }

    // find reaches items nested under a title, and parent leads back to that title.
    fw::MenuItem* listing = bar.find("OptionDefBWindow");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->parent()->name(), "OptioMenu");
    ReleaseMainMenuBar();
}

} // namespace
} // namespace apptest
