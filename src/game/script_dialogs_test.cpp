// The script dialogs' operations: what is shown to whom, and the clicks the game state accepts.
#include "game/script_dialogs.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// The second dialog is shown before the first, so the test can tell the order of making from the
// order of showing.
TEST(ScriptDialogs, APlayerSeesTheFirstDialogShownToHimUntilHeAnswersIt) {
    ScriptDialogs dialogs;
    const std::uint32_t first = dialogs.Create();
    const std::uint32_t second = dialogs.Create();
    ASSERT_EQ(dialogs.AddButton(second, "Fight", 'F'), 0);
    ASSERT_EQ(dialogs.AddButton(second, "Flee", 0), 1);
    EXPECT_EQ(dialogs.ShownTo(2), nullptr) << "shown to nobody at first";
    ASSERT_TRUE(dialogs.Display(second, 2, true));
    // Player 5 gets a dialog of his own, to prove later that a click by player 2 leaves other
    // players alone.
    ASSERT_TRUE(dialogs.Display(first, 5, true));
    EXPECT_EQ(dialogs.ShownTo(2)->id, second);
    ASSERT_TRUE(dialogs.Display(first, 2, true));
    EXPECT_EQ(dialogs.ShownTo(2)->id, first) << "the first made comes first";
    // Hiding the first dialog makes the second the one player 2 sees again, ready for the click.
    ASSERT_TRUE(dialogs.Display(first, 2, false));

    // Copied as a number before the click, because Find points at the live record, whose revision
    // the click changes.
    const std::uint32_t revision = dialogs.Find(second)->revision;
    ASSERT_TRUE(dialogs.Click(second, 2, 1));
    EXPECT_EQ(dialogs.LastAnswer(2), (ScriptDialogAnswer{second, 1}));
    EXPECT_EQ(dialogs.ShownTo(2), nullptr) << "the click hides it for the player";
    EXPECT_NE(dialogs.Find(second)->revision, revision);
    EXPECT_EQ(dialogs.ShownTo(5)->id, first) << "another player's dialog stays";
}

TEST(ScriptDialogs, AClickIsRefusedUnlessTheDialogIsShownToThePlayerAndHasTheButton) {
    ScriptDialogs dialogs;
    const std::uint32_t dialog = dialogs.Create();
    dialogs.AddButton(dialog, "Yes", 0);
    dialogs.Display(dialog, 4, true);
    struct Case {
        const char* what;
        std::uint32_t dialog;
        int player;
        std::uint32_t button;
    };
    // Each case differs from a valid click (this dialog, player 4, button 0) in one value, so one
    // condition alone causes each refusal.
    const Case cases[] = {
        {"a dialog never made", dialog + 1, 4, 0},   {"a player it is not shown to", dialog, 3, 0},
        {"a player past the last", dialog, 16, 0},   {"a negative player", dialog, -1, 0},
        {"a button past its buttons", dialog, 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(dialogs.Click(c.dialog, c.player, c.button)) << c.what;
        // A refused click must leave no trace: the dialog stays up for player 4 and he still has
        // no answer.
        EXPECT_EQ(dialogs.ShownTo(4)->id, dialog) << c.what;
        EXPECT_EQ(dialogs.LastAnswer(4), ScriptDialogAnswer{}) << c.what;
    }
    ASSERT_TRUE(dialogs.Destroy(dialog));
    EXPECT_FALSE(dialogs.Click(dialog, 4, 0)) << "a gone dialog";
    EXPECT_FALSE(dialogs.Display(dialog, 4, true));
    EXPECT_EQ(dialogs.AddButton(dialog, "No", 0), -1);
}

TEST(ScriptDialogs, ClearedButtonsAndTheLimitsLeaveNoButtonToClick) {
    ScriptDialogs dialogs;
    const std::uint32_t dialog = dialogs.Create();
    for (std::uint32_t i = 0; i < ScriptDialogs::kMaxButtons; ++i)
        ASSERT_EQ(dialogs.AddButton(dialog, "b", 0), static_cast<int>(i));
    EXPECT_EQ(dialogs.AddButton(dialog, "b", 0), -1);
    ASSERT_TRUE(dialogs.ClearButtons(dialog));
    // The dialog is shown first, so the refusal below can only come from the missing button.
    dialogs.Display(dialog, 0, true);
    EXPECT_FALSE(dialogs.Click(dialog, 0, 0));
    // Counting starts at 1 because one dialog exists already; 255 more reach the limit of 256.
    for (std::uint32_t i = 1; i < ScriptDialogs::kMaxDialogs; ++i) ASSERT_NE(dialogs.Create(), 0u);
    EXPECT_EQ(dialogs.Create(), 0u);
}

}  // namespace
}  // namespace tessera
