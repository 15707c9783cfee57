// The demo data's area spell in a single-player game on the demo map: the Warden's flare button
// starts aiming with the ring its data row names following the cursor and the aiming hint shown;
// a click on the ground casts it there, a right click cancels, and either way the ring and the
// hint go.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"
#include "regeneration_off.h"

#include "object/command_message.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/command/command_button.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

constexpr OrderId kFlareOrder = 0xD005C;
constexpr std::uint8_t kPointOrderAction = 17;

class DemoAreaSpellCrossTest : public testing::GameInterfaceTest {
  protected:
    // The game's panels and strings, as the program loads them.
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void SetUp() override {
        GameInterfaceTest::SetUp();
        RegisterCommandListener(kPointOrderAction, 0, &recorder_, kGameRecord);
        panel_ = testing::FindCommandCardPanel(*root_);
        ASSERT_NE(panel_, nullptr);
        warden_ = MakeUnit(0, 0.0f, 0.0f, "Kpal");
        ASSERT_NE(warden_, nullptr);
        testing::StopRegeneration(*warden_);
        std::vector<Unit*> selection{warden_};
        ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
    }
    void TearDown() override {
        UnregisterCommandListener(kPointOrderAction, &recorder_, kGameRecord);
        GameInterfaceTest::TearDown();
    }
    // A point on the screen a little beside the Warden, well within the flare's reach.
    Vector3 BesideWarden() const {
        const Vector3 feet = GetUnitViewPosition(*warden_).point;
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_TRUE(root_->view().worldView()->ProjectToScreen(feet, x, y));
        return {x + 0.06f, y, 0.0f};
    }
    void Press(const Vector3& at, const std::uint32_t mouse) {
        testing::SendMouseEvent(kMouseMoveEvent, at.x, at.y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, at.x, at.y, mouse);
        testing::SendMouseEvent(kMouseUpEvent, at.x, at.y, mouse);
    }
    // Hovers the ground beside the Warden, then clicks the flare's button.
    void Aim() {
        const CommandButton* const button = testing::ShownCommandButton(*panel_, kFlareOrder);
        ASSERT_NE(button, nullptr) << "the Warden's type lists the flare";
        EXPECT_EQ(button, panel_->ButtonAt(1, 2)) << "beside the Warden's vow";
        EXPECT_EQ(CheckOrderWithAbilities(*warden_, kFlareOrder, 0), order_status::kAccepted)
            << "without a target the flare answers whether it could be cast now";
        const Vector3 ground = BesideWarden();
        testing::SendMouseEvent(kMouseMoveEvent, ground.x, ground.y, 0);
        Run(1);
        UIRect rect;
        ASSERT_TRUE(button->GetRect(rect));
        Press({0.5f * (rect.left + rect.right), 0.5f * (rect.bottom + rect.top), 0.0f}, kLeftMouseButton);
        Run(2);
        ASSERT_TRUE(root_->IsTargetingModeCurrent());
        EXPECT_EQ(root_->input().targetingMode().order(), kFlareOrder);
    }
    void ExpectAimingShown() const {
        const WorldFrame& view = *root_->view().worldView();
        EXPECT_NE(view.cursorDecal(), -1) << "the ring follows the cursor";
        EXPECT_EQ(view.cursorModel(), nullptr);
        EXPECT_FLOAT_EQ(view.cursorRadius(), 600.0f) << "twice the flare's area of 300";
        EXPECT_EQ(view.highlightColor(), 0xFF50C8FFu) << "the row's indicator colour";
        EXPECT_EQ(root_->hintText(), "Choose a target, or right-click to cancel.");
    }
    void ExpectAimingGone() const {
        EXPECT_TRUE(root_->IsStandardModeCurrent());
        EXPECT_EQ(root_->view().worldView()->cursorDecal(), -1);
        EXPECT_EQ(root_->hintText(), "");
    }

    testing::OrderPayloadRecorder recorder_;
    CommandCardPanel* panel_ = nullptr;
    Unit* warden_ = nullptr;
};

TEST_F(DemoAreaSpellCrossTest, TheFlareAimsWithItsRingAndHintAndACastAtTheGroundSpendsItsMana) {
    ASSERT_NO_FATAL_FAILURE(Aim());
    ExpectAimingShown();
    const Real manaBefore = warden_->mana.GetValue();

    Press(BesideWarden(), kLeftMouseButton);
    Run(12);
    ExpectAimingGone();
    ASSERT_EQ(recorder_.orders.size(), 1u);
    EXPECT_EQ(recorder_.orders[0].orderId, kFlareOrder);
    Run(50 * 3);
    EXPECT_NEAR(manaBefore - warden_->mana.GetValue(), 40.0f, 0.5f) << "the cast took its mana";
}

TEST_F(DemoAreaSpellCrossTest, ARightClickCancelsTheAimWithoutSendingAndTakesTheRingAndHintAway) {
    ASSERT_NO_FATAL_FAILURE(Aim());
    ExpectAimingShown();
    Press(BesideWarden(), kRightMouseButton);
    Run(12);
    ExpectAimingGone();
    EXPECT_TRUE(recorder_.orders.empty());
}

}  // namespace
}  // namespace tessera
