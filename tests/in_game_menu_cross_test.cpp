// The in-game menu in a single-player game on the demo map: its key opens it as the interface's
// input mode, the pause it asks for comes back through the turn stream and holds the game, and
// closing it resumes the game the same way.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "net/net_session.h"
#include "ui/frames/frame_keys.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/world/cursor_states.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

class InGameMenuCrossTest : public testing::GameInterfaceTest {
  protected:
    static void Key(const std::uint32_t key) {
        FrameKeyEvent event(kKeyDownEvent, key);
        DispatchFrameEvent(event);
    }
};

TEST_F(InGameMenuCrossTest, TheMenuKeyPausesTheLocalGameThroughTheTurnsAndEscapeResumesIt) {
    InGameMenu* const menu = root_->dialogs().inGameMenu();
    ASSERT_NE(menu, nullptr);
    Run(5);
    EXPECT_FALSE(menu->container()->IsVisible()) << "hidden until opened";
    ASSERT_EQ(NetGetPausingPlayer(0), 0xFF);

    // The cursor the player had (a targeting one) is kept while the menu shows the plain one.
    CursorStates& cursor = root_->view().worldView()->cursorStates();
    cursor.Set(4, nullptr);
    const std::int32_t before = cursor.state();
    const std::size_t saved = cursor.stack().size();

    Key(static_cast<std::uint32_t>(root_->menuKeys()[0]));
    ASSERT_EQ(cursor.stack().size(), saved + 1);
    EXPECT_EQ(cursor.stack().back(), before);
    EXPECT_TRUE(root_->input().IsCurrentInputMode(menu));
    EXPECT_TRUE(menu->container()->IsVisible());
    EXPECT_EQ(menu->currentPage(), InGameMenu::kMainPage);
    EXPECT_TRUE(menu->menuPaused());
    EXPECT_EQ(NetGetPausingPlayer(0), 0xFF) << "the pause waits for its command to come back";
    Run(12);
    EXPECT_EQ(NetGetPausingPlayer(0), 0) << "the local player holds the game paused";

    // Pages: the options page by its two numbers, then one that is no page keeps it.
    menu->ShowPage(InGameMenu::kOptionsPage2);
    EXPECT_EQ(menu->shownPage(), menu->page(InGameMenu::kOptionsPage2));
    EXPECT_TRUE(menu->shownPage()->IsVisible());
    EXPECT_FALSE(menu->page(InGameMenu::kMainPage)->IsVisible());
    menu->ShowPage(6);
    EXPECT_EQ(menu->shownPage(), menu->page(InGameMenu::kOptionsPage1));

    Key(kKeyEscape);
    EXPECT_EQ(cursor.state(), before);
    EXPECT_EQ(cursor.stack().size(), saved);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_FALSE(menu->container()->IsVisible());
    EXPECT_FALSE(menu->menuPaused());
    Run(12);
    EXPECT_EQ(NetGetPausingPlayer(0), 0xFF) << "the resume came back through the turns";

    // Without a quit confirmation page the application may close at once.
    EXPECT_EQ(HandleQuitRequestInGame(nullptr), 1);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
}

}  // namespace
}  // namespace tessera
