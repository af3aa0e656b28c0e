/*
 * Tests the menu tree: a fixture builds File > Quit and Option > Audio > Deep under a MenuBar. The
 * tests check that find searches every level while child looks only one level down. They check
 * that a bar subscriber hears changes from any depth in order until it unsubscribes. A single-dash
 * caption marks a separator.
 */
#include "framework/menuitem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns an owned item; append takes that ownership by move.
std::unique_ptr<fw::MenuItem> item(const char* name, const char* caption = "")
{
    auto made = std::make_unique<fw::MenuItem>();
    made->setName(name);
    made->setCaption(caption);
    return made;
}

// File > Quit and Option > Audio > Deep: two and three levels below the bar.
class MenuTree : public ::testing::Test {
protected:
    MenuTree()
    {
        // Children are appended before the parent is moved into the bar, since the local pointer
        // is empty after the move.
        auto file = item("FileMenu", "&File");
        file->append(item("FileQuit", "&Quit"));
        bar.append(std::move(file));
        auto option = item("OptioMenu", "Option");
        auto audio = item("OptionAudio", "Audio");
        audio->append(item("Deep", "Deep"));
        option->append(std::move(audio));
        bar.append(std::move(option));
    }

    fw::MenuBar bar;
};

TEST_F(MenuTree, FindSearchesTheWholeTreeChildOnlyTheDirectChildren)
{
    fw::MenuItem* quit = bar.find("FileQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->caption(), "&Quit");
    EXPECT_EQ(quit->parent(), bar.child("FileMenu"));
    ASSERT_NE(bar.find("Deep"), nullptr);
    EXPECT_EQ(bar.find("Deep")->parent()->name(), "OptionAudio");

    EXPECT_EQ(bar.child("FileQuit"), nullptr);
    EXPECT_EQ(bar.find("Missing"), nullptr);
    // For a top-level name both lookups agree, so find also matches direct children.
    EXPECT_EQ(bar.find("OptioMenu"), bar.child("OptioMenu"));
}

TEST_F(MenuTree, ObserverOfTheBarSeesChangesDeepInTheTreeUntilUnsubscribed)
{
    std::vector<const fw::MenuItem*> seen;
    // The returned id is the handle unsubscribe needs.
    const int id = bar.subscribe([&](fw::MenuItem& changed) { seen.push_back(&changed); });

    bar.find("Deep")->setChecked(true);
    bar.find("FileQuit")->setEnabled(false);
    bar.child("FileMenu")->append(item("FileOther"));
    // Appending a child reports the parent that gained it, and notifications arrive in the order
    // of the changes.
    EXPECT_EQ(seen, (std::vector<const fw::MenuItem*>{bar.find("Deep"), bar.find("FileQuit"),
                                                       bar.child("FileMenu")}));

    bar.unsubscribe(id);
    bar.find("Deep")->setChecked(false);
    // Still three entries, since no notification arrives after unsubscribe.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(MenuItem, SeparatorIsACaptionOfOneDash)
{
    fw::MenuItem separator;
    separator.setCaption("-");
    EXPECT_TRUE(separator.isSeparator());
    // Only a caption that is exactly one dash counts.
    separator.setCaption("--");
    EXPECT_FALSE(separator.isSeparator());
}

} // namespace
