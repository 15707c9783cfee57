// The running game's dialogs on the demo data, through the interface's own services: every name
// they bind resolves, and the alliance dialog's OK reaches the game state through the session.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "game/alliance_commands.h"
#include "game/game.h"
#include "game/player.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/alliance_dialog.h"
#include "ui/game/dialogs/waiting_players_dialog.h"
#include "ui/game/panels/menu_button_bar.h"

namespace tessera {
namespace {

class GameDialogsTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        ReleaseUIDefinitions();
    }
    // The menu bar's button as a click on it reaches the root.
    void PressMenuBar(const std::uint32_t action) {
        FrameEvent event(action);
        event.frame = root_->menuBar();
        root_->OnChildEvent(event);
    }
};

TEST_F(GameDialogsTest, EveryNameTheDialogsBindResolvesInTheDemoData) {
    for (const char* const name : {alliance_names::kDefinition, alliance_names::kRowDefinition,
                                   waiting_dialog_names::kDefinition, waiting_dialog_names::kRowDefinition})
        EXPECT_NE(FindDefinition(name), nullptr) << name;
    char text[64];
    for (const char* const name : {alliance_names::kDefaultName, waiting_dialog_names::kDefaultNameFormat})
        EXPECT_EQ(GetDefinitionString(name, text, sizeof text), 1) << name;
    for (const char* const key : {alliance_names::kSmallStepKey, alliance_names::kBigStepKey})
        EXPECT_GT(GetGameConstInt(alliance_names::kSection, key), 0) << key;
    for (const char* const key :
         {alliance_names::kRowGapKey, alliance_names::kRowTopKey, waiting_dialog_names::kRowSpacingKey,
          waiting_dialog_names::kRowTopMarginKey})
        EXPECT_GT(GetGameConstFloat(alliance_names::kSection, key), 0.0f) << key;
    ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
    for (const char* const key : {alliance_names::kGoldIconKey, alliance_names::kLumberIconKey,
                                  alliance_names::kGoldIconOffKey, alliance_names::kLumberIconOffKey})
        EXPECT_NE(GetIniRegistry().Lookup(key), nullptr) << key;
    DestroyIniRegistry();
}

TEST_F(GameDialogsTest, TheAlliesButtonsDialogSendsOnlyWhatChangedAndTheGameStateAppliesIt) {
    Game& game = *GetGame();
    Player& local = *game.GetPlayer(game.LocalPlayerIndex());
    const int other = local.Index() == 1 ? 2 : 1;
    game.GetPlayer(other)->SetPlayingState(PlayingState::kPlaying);
    local.SetStat(kStatGold, 250 * 10);
    const std::int32_t otherGold = game.GetPlayer(other)->Stat(kStatGold);
    const std::uint16_t visionBefore = local.AllianceMask(Alliance::kSharedVision);

    PressMenuBar(kMenuBarAllies);
    AllianceDialogMode* const mode = root_->allianceDialogMode();
    ASSERT_TRUE(root_->IsCurrentInputMode(mode));
    AllianceDialog* const dialog = mode->dialog();
    ASSERT_NE(dialog, nullptr);
    AllianceRow* row = nullptr;
    for (int i = 0; i < kAllianceRows && row == nullptr; ++i) {
        if (dialog->row(i)->IsVisible() && dialog->row(i)->player() == other) row = dialog->row(i);
    }
    ASSERT_NE(row, nullptr) << "the other player has a row";

    // The big step never promises more than the player owns; lowering stops at 0.
    for (int i = 0; i < 4; ++i) row->ChangeAmount(true, true, true);
    EXPECT_EQ(row->goldAmount(), 250);
    EXPECT_EQ(dialog->totals().gold, 250);
    row->ChangeAmount(false, false, false);
    EXPECT_EQ(row->lumberAmount(), 0);

    // The control box needs both the allied and the vision box.
    CheckBoxFrame* const allied = row->box(0);
    CheckBoxFrame* const vision = row->box(1);
    CheckBoxFrame* const control = row->box(2);
    if (!allied->IsChecked()) allied->OnClick(FrameMouseEvent(kMouseDownEvent));
    if (!vision->IsChecked()) vision->OnClick(FrameMouseEvent(kMouseDownEvent));
    EXPECT_TRUE(control->IsEnabled());
    control->OnClick(FrameMouseEvent(kMouseDownEvent));
    ASSERT_TRUE(control->IsChecked());
    vision->OnClick(FrameMouseEvent(kMouseDownEvent));
    EXPECT_FALSE(control->IsChecked()) << "unchecking the vision box unchecks the control box";
    EXPECT_FALSE(control->IsEnabled());

    ASSERT_NE(dialog->acceptButton(), nullptr);
    dialog->Accept();
    EXPECT_FALSE(root_->IsCurrentInputMode(mode)) << "OK closes the dialog";
    EXPECT_EQ(local.Stat(kStatGold), 2500) << "nothing changes before the commands come back";
    Run(20);
    EXPECT_TRUE(local.Grants(Alliance::kFriendly, other));
    EXPECT_FALSE(local.Grants(Alliance::kSharedControl, other));
    EXPECT_EQ(local.AllianceMask(Alliance::kSharedVision) & ~(1u << other), visionBefore & ~(1u << other));
    EXPECT_EQ(local.Stat(kStatGold), 0);
    EXPECT_EQ(game.GetPlayer(other)->Stat(kStatGold), otherGold + 2500);
    EXPECT_EQ(DroppedAllianceCommands(), 0u);

    // Opened again with nothing changed, OK sends nothing.
    PressMenuBar(kMenuBarAllies);
    ASSERT_TRUE(root_->IsCurrentInputMode(mode));
    EXPECT_EQ(dialog->AcceptChanges(), 0);
}

}  // namespace
}  // namespace tessera
