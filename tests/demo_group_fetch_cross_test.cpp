// The archer's rally call and the Commander's march in a game on the demo map with its interface
// and the fog on, cast by clicks on the command card and the world: the fetched footmen leave the
// view as the call takes effect; with the call stopped from the card before it ends, they show
// again where they stood, and without, they come down by the archer. The march takes the Commander
// and the footman beside him to the footman clicked, unless it is stopped.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"
#include "sim/abilities/classes/transports/ability_auds_group_fetch.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_id.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// Frames of 20 ms.
constexpr int kSecond = 50;

class DemoGroupFetchCrossTest : public testing::GameInterfaceTest {
  protected:
    bool Drawn(const Agent& agent) const {
        const std::vector<ObjectHandle>& drawn = root_->view().worldView()->DrawnAgents();
        return std::find(drawn.begin(), drawn.end(), agent.Handle()) != drawn.end();
    }
    static bool Carried(const Unit& unit) { return FindAbility(unit, CodeFromString("Btrv")) != nullptr; }
    static float DistanceTo(const Unit& unit, const Vector3& at) {
        const Vector3 p = unit.position.GetPosition();
        return std::hypot(p.x - at.x, p.y - at.y);
    }
    // The archer calls the two footmen by the point from his card: true once they are on their way.
    bool CallTheFootmen() {
        std::vector<Unit*> selection{archer_};
        EXPECT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
        EXPECT_TRUE(ClickButtonOf(AbilityAUds::kOrderId)) << "the call's button";
        EXPECT_TRUE(root_->IsTargetingModeCurrent()) << "aiming";
        if (!root_->IsTargetingModeCurrent()) return false;
        float x = 0.0f;
        float y = 0.0f;
        const Vector3 point{centre_.x + 500.0f, centre_.y, 0.0f};
        if (!root_->view().worldView()->ProjectToScreen(point, x, y)) return false;
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
        testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
        for (int i = 0; i < 2 * kSecond && !(Carried(*north_) && Carried(*south_)); ++i) Run(1);
        return Carried(*north_) && Carried(*south_);
    }
    void SetUp() override {
        GameInterfaceTest::SetUp();
        // With the fog off the view draws every model, a hidden one too.
        GetGame()->Vision().SetFogSwitches(true, false);
        archer_ = MakeUnit(0, 0.0f, 0.0f, "karc");
        north_ = MakeUnit(0, 500.0f, 60.0f);
        south_ = MakeUnit(0, 500.0f, -60.0f);
        ASSERT_TRUE(archer_ != nullptr && north_ != nullptr && south_ != nullptr);
        Run(5);
        northAt_ = north_->position.GetPosition();
        southAt_ = south_->position.GetPosition();
        ASSERT_TRUE(Drawn(*north_) && Drawn(*south_));
    }

    Unit* archer_ = nullptr;
    Unit* north_ = nullptr;
    Unit* south_ = nullptr;
    Vector3 northAt_;
    Vector3 southAt_;
};

TEST_F(DemoGroupFetchCrossTest, StoppedFromTheCardTheRallyCallShowsTheFootmenAgainWhereTheyStood) {
    ASSERT_TRUE(CallTheFootmen()) << "error " << root_->lastOrderError();
    Run(2);
    EXPECT_FALSE(Drawn(*north_)) << "out of the view while the archer calls";
    EXPECT_FALSE(Drawn(*south_));

    ASSERT_TRUE(ClickButtonOf(order_ids::kStop));
    Run(kSecond);
    for (const auto& [unit, at] : {std::pair{north_, northAt_}, std::pair{south_, southAt_}}) {
        EXPECT_FALSE(Carried(*unit));
        EXPECT_TRUE(Drawn(*unit)) << "shown again";
        EXPECT_LT(DistanceTo(*unit, at), 20.0f) << "where it stood";
    }
}

TEST_F(DemoGroupFetchCrossTest, LeftToEndTheRallyCallBringsTheFootmenToStandByTheArcher) {
    ASSERT_TRUE(CallTheFootmen()) << "error " << root_->lastOrderError();
    Run(2);
    EXPECT_FALSE(Drawn(*north_) || Drawn(*south_)) << "out of the view while they are carried";
    Run(3 * kSecond);
    const Vector3 archerAt = archer_->position.GetPosition();
    for (Unit* const unit : {north_, south_}) {
        EXPECT_FALSE(Carried(*unit));
        EXPECT_TRUE(Drawn(*unit));
        EXPECT_LT(DistanceTo(*unit, archerAt), 150.0f) << "come down by the archer";
    }
}

// The Commander's march, aimed from his card at a footman far off: he and the footman beside him
// stand by it once the cast ends; stopped from the card before that, nobody moves.
TEST_F(DemoGroupFetchCrossTest, TheMarchFromTheCardTakesTheCommanderToTheFootmanClickedUnlessStopped) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "left to end");
        Unit* const commander = MakeUnit(0, -300.0f, 300.0f, "Kcmd");
        Unit* const beside = MakeUnit(0, -300.0f, 420.0f);
        ASSERT_TRUE(commander != nullptr && beside != nullptr);
        std::vector<Unit*> selection{commander};
        ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
        const Vector3 commanderAt = commander->position.GetPosition();
        const Vector3 besideAt = beside->position.GetPosition();
        ASSERT_TRUE(ClickButtonOf(AbilityAHmt::kOrderId));
        ASSERT_TRUE(root_->IsTargetingModeCurrent());
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_TRUE(root_->view().worldView()->ProjectToScreen(south_->position.GetPosition(), x, y));
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
        testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
        Run(kSecond / 2);
        if (stopped) {
            ASSERT_TRUE(ClickButtonOf(order_ids::kStop));
        }
        Run(4 * kSecond);
        const Vector3 target = south_->position.GetPosition();
        if (stopped) {
            EXPECT_LT(DistanceTo(*commander, commanderAt), 20.0f);
            EXPECT_LT(DistanceTo(*beside, besideAt), 20.0f);
        } else {
            EXPECT_LT(DistanceTo(*commander, target), 150.0f) << "by the footman clicked";
            EXPECT_LT(DistanceTo(*beside, target), 250.0f) << "with the one beside him";
        }
        EXPECT_TRUE(Drawn(*commander) && Drawn(*beside));
        RemoveAgent(commander);
        RemoveAgent(beside);
        Run(2);
    }
}

}  // namespace
}  // namespace tessera
