// Faded units of the demo data in a game on the demo map with its interface and the fog on: the
// enemy's lurking ghast, and a footman the Commander veils by a click on his command card, are not
// drawn for a player who stands by them without detection, and no ghost of them stays where they
// were once that player walks off; the veiled footman's attack shows him again.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// Frames of 20 ms.
constexpr int kSecond = 50;

class DemoFadedUnitFogCrossTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        GetGame()->Vision().SetFogSwitches(true, false);
        // In a corner of the map, away from what the players have at its middle.
        dx_ = box_.minX + 500.0f - centre_.x;
        dy_ = box_.minY + 500.0f - centre_.y;
        root_->view().camera().JumpTo(centre_.x + dx_, centre_.y + dy_);
    }
    Unit* MakeCornerUnit(const int player, const float x, const float y, const char* type = "kfot") {
        return MakeUnit(player, dx_ + x, dy_ + y, type);
    }
    bool Drawn(const Agent& agent) const {
        const std::vector<ObjectHandle>& drawn = root_->view().worldView()->DrawnAgents();
        return std::find(drawn.begin(), drawn.end(), agent.Handle()) != drawn.end();
    }
    bool LocalPlayerSees(const Unit& unit) const {
        const Vector3 at = unit.position.GetPosition();
        return (GetGame()->Vision().PlayersSeeingPoint(Real(at.x), Real(at.y)) &
                (1u << GetGame()->LocalPlayerIndex())) != 0;
    }
    static std::vector<WidgetGhost*> GhostsOf(const Unit& unit) {
        std::vector<WidgetGhost*> found;
        for (WidgetGhost* const ghost : CollectAgentsOfType<WidgetGhost>(kWidgetGhostCode, false)) {
            if (ResolveHandle(ghost->source.Handle()) == &unit) found.push_back(ghost);
        }
        return found;
    }
    Unit* Selected(Unit* const unit) {
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return nullptr;
        std::vector<Unit*> selection{unit};
        EXPECT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
        return unit;
    }
    void LeftClickOn(const Unit& unit) {
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_TRUE(root_->view().worldView()->ProjectToScreen(unit.position.GetPosition(), x, y));
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
        testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    }

    float dx_ = 0.0f;
    float dy_ = 0.0f;
};

TEST_F(DemoFadedUnitFogCrossTest, AnEnemysLurkingGhastIsNotDrawnBesideTheLocalPlayerAndLeavesNoGhost) {
    // Beyond the reach at which the ghast would go for him: each attack would show it.
    Unit* const scout = MakeCornerUnit(0, -700.0f, 0.0f);
    Unit* const ghast = MakeCornerUnit(1, 0.0f, 0.0f, "hgsf");
    ASSERT_TRUE(scout != nullptr && ghast != nullptr);
    Run(2 * kSecond);
    ASSERT_NE(ghast->unitFlags & Unit::kFlagFaded, 0u) << "it lurks while it waits";
    ASSERT_TRUE(LocalPlayerSees(*ghast)) << "it stands in the scout's sight";
    EXPECT_FALSE(Drawn(*ghast));
    EXPECT_TRUE(GhostsOf(*ghast).empty());

    // The scout goes: the fog covers the ghast's ground and nothing of it stays there.
    RemoveAgent(scout);
    Run(kSecond / 2);
    ASSERT_FALSE(LocalPlayerSees(*ghast));
    EXPECT_TRUE(GhostsOf(*ghast).empty()) << "a faded unit leaves no image for the player it hid from";
    EXPECT_FALSE(Drawn(*ghast));
}

TEST_F(DemoFadedUnitFogCrossTest, AFootmanVeiledFromTheCommandCardIsHiddenFromTheEnemyUntilHeAttacks) {
    Unit* const commander = Selected(MakeCornerUnit(0, -200.0f, 0.0f, "Kcmd"));
    Unit* const footman = MakeCornerUnit(0, 0.0f, 0.0f);
    Unit* const watcher = MakeCornerUnit(1, 200.0f, 0.0f, "kwar");
    ASSERT_TRUE(commander != nullptr && footman != nullptr && watcher != nullptr);
    Run(5);

    ASSERT_TRUE(ClickButtonOf(AbilityAivs::kOrderId));
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    LeftClickOn(*footman);
    Run(3 * kSecond);
    ASSERT_NE(FindAbility(*footman, CodeFromString("Binv")), nullptr) << "error " << root_->lastOrderError();
    ASSERT_NE(footman->unitFlags & Unit::kFlagFaded, 0u) << "the fade is done";
    EXPECT_TRUE(Drawn(*footman)) << "his own side sees him";
    // The Commander walks off, so that only the footman stands by the enemy.
    RemoveAgent(commander);

    // The enemy's machine: the warrior beside him sees the ground but not the footman.
    GetGame()->SetLocalPlayerIndex(1);
    Run(2);
    ASSERT_TRUE(LocalPlayerSees(*footman));
    EXPECT_FALSE(Drawn(*footman));
    EXPECT_TRUE(Drawn(*watcher));

    // The warrior goes: no ghost of the footman stays for the enemy.
    RemoveAgent(watcher);
    Run(kSecond / 2);
    ASSERT_FALSE(LocalPlayerSees(*footman));
    EXPECT_TRUE(GhostsOf(*footman).empty());
    EXPECT_FALSE(Drawn(*footman));

    // Another warrior comes by, and the footman attacks him: the veil breaks and the enemy sees
    // him again.
    Unit* const next = MakeCornerUnit(1, 150.0f, 0.0f, "kwar");
    ASSERT_NE(next, nullptr);
    Run(kSecond / 2);
    ASSERT_TRUE(LocalPlayerSees(*footman));
    EXPECT_FALSE(Drawn(*footman)) << "still veiled";
    GetGame()->SetLocalPlayerIndex(0);
    Selected(footman);
    ASSERT_TRUE(SendTargetOrder(AttackAbility::kOrderAttack, next, 0));
    Run(2 * kSecond);
    EXPECT_EQ(FindAbility(*footman, CodeFromString("Binv")), nullptr);
    EXPECT_EQ(footman->unitFlags & Unit::kFlagFaded, 0u);
    GetGame()->SetLocalPlayerIndex(1);
    Run(2);
    EXPECT_TRUE(Drawn(*footman)) << "shown again to the enemy";
    GetGame()->SetLocalPlayerIndex(0);
}

}  // namespace
}  // namespace tessera
