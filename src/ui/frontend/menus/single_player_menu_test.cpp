// The single-player menu built from the demo data's definitions, its panels and editor coming and
// going with the backdrop's side-frame animations.
#include "ui/frontend/menus/single_player_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/support/test_settings.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

using testing::DemoFrames;

// Every Step passes an elapsed time of 0, so the transitions only move on when real time passes
// between steps.
void Wait(const int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Opens the menu over a fake backdrop whose sequence lengths are chosen here, then drives it by
// sending handler values and calling PreDraw by hand.
class SinglePlayerMenuTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and skips the test body, so no profile is made when
        // there is no test folder for the settings.
        ASSERT_FALSE(settings_.path().empty());
        // The store outlives a single test, and the tests that start without a profile depend on
        // it being empty here.
        frontend::ResetCampaignProgressStore();
        // The editor's rise is short, the panels' long: the two overlap.
        testing::BackdropSequences() = {{"Stand", 1000, false},
                                        {"Panel Birth", 20, true},
                                        {"Panel Stand", 1000, false},
                                        {"Panel Death", 20, true},
                                        {"Profile Birth", 400, true},
                                        {"Profile Stand", 1000, false},
                                        {"Profile Death", 20, true},
                                        {"Single Birth", 20, true},
                                        {"Single Stand", 1000, false},
                                        {"Single Death", 20, true},
                                        {"Single Birth Alternate", 20, true},
                                        {"Single Death Alternate", 20, true}};
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        LoadFrameDefinitionFiles(&sink);
        // Drops whatever was reported while the definition files loaded, so that only later
        // reports count.
        sink.reports.clear();
        RegisterScreenCreators();
        // The main menu is added in its smallest form because leaving the single-player menu
        // switches to that screen.
        Load((DemoFrames("single_player.frames") +
              R"(Define "Panel" "MainMenu" { Define "Button" "QuitButton" { Width 0.1, Height 0.03, } })")
                 .c_str());
    }
    // The second reset keeps a profile made by this test from reaching the next one.
    void TearDown() override {
        FrontEndFixture::TearDown();
        frontend::ResetCampaignProgressStore();
    }
    // Makes the menu the current screen with its entry transitions already running. The result is
    // null if another kind of screen came up, so callers assert it before use. A test may call
    // this again after the menu has been left.
    SinglePlayerMenu* Open() {
        ScreenManager& manager = *GetScreenManager();
        // The side frames, where the editor and the panels play.
        GiveBackdropModel(manager, 1);
        // Side frame 2 plays the panels' animations; its model is kept so that
        // StepNotingPanelSequences can read them. Both models are in place before the switch,
        // because entering the screen starts animations at once.
        panelSide_ = GiveBackdropModel(manager, 2);
        manager.SwitchTo(kSinglePlayerRow, 1);
        return dynamic_cast<SinglePlayerMenu*>(GetScreenManager()->currentScreen());
    }
    // Gives null when the name is unknown or belongs to something other than a control. The tests
    // use the result directly, so each name passed must exist in the loaded definitions.
    static ControlFrame* Control(const char* const name) {
        return dynamic_cast<ControlFrame*>(GetFrameByName(name, 0));
    }
    // A frame that does not exist counts as not shown, so a false result alone does not prove that
    // the frame is there and hidden.
    static bool Shown(const char* const name) {
        const auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName(name, 0));
        return frame != nullptr && frame->IsVisible();
    }
    // The screen's update, as a frame of the program runs it.
    static void Step(SinglePlayerMenu& menu) { menu.PreDraw(0.0f, 0.0f, UIRect{}); }
    // Steps until the screen is idle or the time is up.
    static bool StepUntilIdle(SinglePlayerMenu& menu, const int ms = 2000) {
        // Counts only the 5 ms sleeps: the default 2000 allows 400 steps, which can take longer
        // than two seconds. It steps before it looks, so even an idle menu gets one update. Use it
        // only while the menu stays open, since busy() is read after the step without checking
        // that the screen still exists.
        for (int waited = 0; waited < ms; waited += 5) {
            Step(menu);
            if (!menu.busy()) return true;
            Wait(5);
        }
        return false;
    }

    // Steps until idle (or until the screen is gone), noting every sequence the panels' side
    // frame played meanwhile.
    std::set<std::string> StepNotingPanelSequences(SinglePlayerMenu& menu) {
        std::set<std::string> played;
        // Each round looks before it steps, so an animation requested just before this call is
        // noted too, as is the one playing in the round that ends the loop.
        for (int waited = 0; waited < 2000; waited += 5) {
            // A request picks its sequence when the instance next moves.
            panelSide_->Advance(0.0f);
            const std::int16_t sequence = panelSide_->GetCurrentSequence();
            // The index is checked at both ends because the instance may have no current sequence,
            // which shows as a negative number.
            if (sequence >= 0 && static_cast<std::size_t>(sequence) < testing::BackdropSequences().size())
                played.insert(testing::BackdropSequences()[static_cast<std::size_t>(sequence)].name);
            // The current screen is compared first: once the menu has been left, the short circuit
            // keeps busy() from being called on a destroyed object.
            if (GetScreenManager()->currentScreen() != &menu || !menu.busy()) break;
            Step(menu);
            Wait(5);
        }
        return played;
    }

    // Being a member, the folder exists before SetUp and goes after TearDown, so it covers both
    // resets of the store.
    platform::support::TestSettingsFolder settings_;
    // Not owned. Null until Open, and replaced by each further Open.
    SceneModelInstance* panelSide_ = nullptr;
};

// Two transitions overlap on entry, the editor's and the Back panel's. Busy is a count, so the end
// of the first must not give back the controls or the keys while the second still runs.
TEST_F(SinglePlayerMenuTest, WithoutAProfileTheControlsComeBackOnlyWhenBothEntryTransitionsHaveEnded) {
    SinglePlayerMenu* const menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->busy());
    EXPECT_FALSE(Control("SinglePlayerBackButton")->IsEnabled()) << "disabled while the panels come in";
    EXPECT_FALSE(Control("ProfileCreateButton")->IsEnabled());
    EXPECT_EQ(GetInputEnable() & kInputKeys, 0u) << "keys are off";
    // 100 ms lies between the editor's 20 ms "Panel Birth" and the Back panel's 400 ms "Profile
    // Birth", so the next step finds the first ended and the second still playing.
    Wait(100);
    Step(*menu);
    EXPECT_TRUE(Shown("ProfileEditorPanel")) << "the editor's short rise has ended";
    EXPECT_FALSE(Shown("SinglePlayerBackPanel")) << "the Back panel's long one has not";
    EXPECT_TRUE(menu->busy()) << "one transition still runs";
    EXPECT_FALSE(Control("SinglePlayerBackButton")->IsEnabled());
    ASSERT_TRUE(StepUntilIdle(*menu));
    EXPECT_TRUE(Shown("SinglePlayerBackPanel"));
    EXPECT_FALSE(Shown("SinglePlayerMenuPanel"));
    EXPECT_NE(GetInputEnable() & kInputKeys, 0u);
    // Back and Create come back; what needs a profile stays off.
    EXPECT_TRUE(Control("SinglePlayerBackButton")->IsEnabled());
    EXPECT_TRUE(Control("ProfileCreateButton")->IsEnabled());
    for (const char* const name : {"ProfileDoneButton", "ProfileDeleteButton", "SinglePlayerProfileButton",
                                   "SinglePlayerLocalGameButton"})
        EXPECT_FALSE(Control(name)->IsEnabled()) << name;
}

TEST_F(SinglePlayerMenuTest, TheFirstProfileBringsTheMenuInAndDeletingItTakesItOutAgain) {
    SinglePlayerMenu* const menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntilIdle(*menu));
    // The name must be in the box before the Enter handler runs, because the profile is made from
    // the box's text.
    menu->nameBox()->SetText("Tester", true);
    // Enter makes the profile and closes the editor.
    menu->OnEvent(SinglePlayerMenu::kNameEnterHandler, nullptr);
    EXPECT_TRUE(menu->busy());
    EXPECT_FALSE(Control("SinglePlayerLocalGameButton")->IsEnabled()) << "off until the menu is in";
    ASSERT_TRUE(StepUntilIdle(*menu));
    EXPECT_TRUE(menu->menuShown());
    EXPECT_TRUE(Shown("SinglePlayerMenuPanel"));
    EXPECT_FALSE(menu->editorOpen());
    EXPECT_FALSE(Shown("ProfileEditorPanel"));
    EXPECT_TRUE(Control("SinglePlayerLocalGameButton")->IsEnabled());

    menu->OnEvent(SinglePlayerMenu::kProfileHandler, nullptr);
    ASSERT_TRUE(StepUntilIdle(*menu));
    ASSERT_TRUE(Shown("ProfileEditorPanel"));
    // Deletion works on the list's selection; index 0 is the only profile here.
    menu->profileList()->SetSelectedIndex(0, false);
    // Stands in for the answer to the delete question: the event carries 1 for yes, so no popup
    // has to be clicked.
    platform::objects::Event yes(SinglePlayerMenu::kDeleteAnswerHandler, 1);
    menu->OnEvent(SinglePlayerMenu::kDeleteAnswerHandler, &yes);
    EXPECT_TRUE(menu->busy());
    ASSERT_TRUE(StepUntilIdle(*menu));
    EXPECT_FALSE(Shown("SinglePlayerMenuPanel")) << "no profile left: the menu goes";
    EXPECT_TRUE(Shown("SinglePlayerBackPanel"));
    EXPECT_TRUE(Shown("ProfileEditorPanel")) << "the editor stays open";
    EXPECT_FALSE(Control("ProfileDoneButton")->IsEnabled());
}

// Escape is tried twice, once during the entry transitions, where it must have no effect, and once
// when the screen is idle, where it starts the exit.
TEST_F(SinglePlayerMenuTest, EscapeWithTheEditorOpenTakesEverythingOutThenLeavesForTheMainMenu) {
    SinglePlayerMenu* const menu = Open();
    ASSERT_NE(menu, nullptr);
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    menu->OnKeyDown(escape);
    EXPECT_FALSE(menu->leaving()) << "keys wait until the screen is idle";
    ASSERT_TRUE(StepUntilIdle(*menu));
    menu->OnKeyDown(escape);
    ASSERT_TRUE(menu->leaving());
    for (int waited = 0; waited < 2000 && GetScreenManager()->currentScreen() == menu; waited += 5) {
        Step(*menu);
        // The step itself can switch screens and destroy the menu, so this is checked again before
        // busy() is read.
        if (GetScreenManager()->currentScreen() != menu) break;
        EXPECT_TRUE(menu->busy()) << "nothing can be clicked while the screen goes";
        Wait(5);
    }
    // Only the pointer's value is compared, as the menu may no longer exist. The row is checked as
    // well, which does not depend on addresses.
    EXPECT_NE(GetScreenManager()->currentScreen(), menu);
    EXPECT_NE(GetScreenManager()->currentRow(), kSinglePlayerRow);
}

// The panels' three close animations: the menu panel going alone, the Back panel going alone
// and both going together.
TEST_F(SinglePlayerMenuTest, EachWayOfTakingThePanelsOutPlaysItsOwnCloseAnimation) {
    SinglePlayerMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntilIdle(*menu));
    menu->nameBox()->SetText("Tester", true);
    menu->OnEvent(SinglePlayerMenu::kNameEnterHandler, nullptr);
    ASSERT_TRUE(StepUntilIdle(*menu));
    ASSERT_TRUE(menu->menuShown());
    menu->OnEvent(SinglePlayerMenu::kProfileHandler, nullptr);
    ASSERT_TRUE(StepUntilIdle(*menu));
    menu->profileList()->SetSelectedIndex(0, false);
    platform::objects::Event yes(SinglePlayerMenu::kDeleteAnswerHandler, 1);
    menu->OnEvent(SinglePlayerMenu::kDeleteAnswerHandler, &yes);
    // The Back panel stays for the editor, so only the menu panel's own close animation may play.
    EXPECT_EQ(StepNotingPanelSequences(*menu).count("Single Death Alternate"), 1u) << "the menu panel alone";
    ASSERT_FALSE(menu->busy());

    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    menu->OnKeyDown(escape);
    ASSERT_TRUE(menu->leaving());
    // The menu panel already went with the deleted profile, which leaves the Back panel as the
    // only one to take out.
    EXPECT_EQ(StepNotingPanelSequences(*menu).count("Profile Death"), 1u) << "the Back panel alone";
    EXPECT_NE(GetScreenManager()->currentScreen(), menu);

    // With a profile both panels come in, and both go on leaving.
    frontend::GetCampaignProgressStore().Create("Tester");
    // The profile is made and selected straight in the store, before Open, so that the menu finds
    // it on entry and brings in both panels without the editor's help.
    frontend::GetCampaignProgressStore().Select("Tester");
    menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntilIdle(*menu));
    ASSERT_TRUE(menu->menuShown());
    menu->OnKeyDown(escape);
    ASSERT_TRUE(menu->leaving());
    const std::set<std::string> played = StepNotingPanelSequences(*menu);
    EXPECT_EQ(played.count("Single Death"), 1u) << "both panels";
    // Taking both panels out is one animation of its own, not the two single ones played together.
    EXPECT_EQ(played.count("Profile Death"), 0u);
    EXPECT_NE(GetScreenManager()->currentScreen(), menu);
}

}  // namespace
}  // namespace tessera
