// A structure that trains units keeps a gathering point in a single-player game on the demo map:
// with the structure selected, a right click on the ground sets it through the command stream and
// the world view shows the flag there and the line from the structure; a right click on a unit of
// the player follows that unit until it dies; a unit of another player gives the point it stands
// at. The display goes when the structure is deselected.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cmath>

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "objectdata/object_data_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/types/unit_type_services.h"
#include "ui/game/input/command_events.h"
#include "ui/game/world/world_frame.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

class RallyPointCrossTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        barracks_ = MakeUnit(0, 0.0f, 0.0f, "kbar");
        ASSERT_NE(barracks_, nullptr);
        rally_ = dynamic_cast<AbilityARal*>(FindAbility(*barracks_, AbilityARal::kTypeCode));
        ASSERT_NE(rally_, nullptr) << "the training structure has a gathering point";
        Select(barracks_);
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        DestroyIniRegistry();
        RemoveGameHooks();
        ObjectDataPort::TakeBack();
    }
    void BeforeGameStarts() override {
        // The interface settings name the flag's and the line's models.
        ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile));
        objectData_ = ObjectDataServiceParts{};
        FillUnitTypeServices(objectData_);
        ObjectDataPort::Install(objectData_);
        InstallGameHooks();
    }
    void Select(Unit* unit) {
        Unit* const selected[] = {unit};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(15);
    }
    void RightClickGround(const float x, const float y) {
        const float z = GetGroundHeight(-1, nullptr, x, y, 1);
        float sx = 0.0f;
        float sy = 0.0f;
        ASSERT_TRUE(root_->view().worldView()->ProjectToScreen({x, y, z}, sx, sy));
        testing::SendMouseEvent(kMouseMoveEvent, sx, sy, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, sx, sy, 2);
        testing::SendMouseEvent(kMouseUpEvent, sx, sy, 2);
        Run(12);
    }
    RallyDisplay& Display() { return root_->view().worldView()->rallyDisplay(); }

    ObjectDataServiceParts objectData_;
    Unit* barracks_ = nullptr;
    AbilityARal* rally_ = nullptr;
};

TEST_F(RallyPointCrossTest, ARightClickOnTheGroundSetsThePointAndTheFlagAndLineShowIt) {
    ASSERT_FALSE(rally_->IsGatherSet());
    EXPECT_EQ(Display().flags(), 0);
    const float x = centre_.x + 400.0f;
    const float y = centre_.y + 300.0f;
    RightClickGround(x, y);
    ASSERT_TRUE(rally_->IsGatherSet()) << "the order came through the command stream";
    Vector3 point;
    ASSERT_TRUE(rally_->GetGatheringPoint(point));
    EXPECT_NEAR(point.x, x, 8.0f);
    EXPECT_NEAR(point.y, y, 8.0f);
    EXPECT_EQ(rally_->GatherUnit(), nullptr);

    // The point order is confirmed where it went.
    const OrderConfirmation& confirmation = root_->view().worldView()->orderConfirmation();
    EXPECT_NE(confirmation.model(), nullptr);
    EXPECT_NEAR(confirmation.point().x, x, 8.0f);
    EXPECT_EQ(confirmation.colour(), GetGameConstColor("Interface", "ConfirmationColor"));
    EXPECT_NE(confirmation.colour(), GetGameConstColor("Interface", "ConfirmationAttackColor"));

    ASSERT_EQ(Display().flags(), RallyDisplay::kFlagShown | RallyDisplay::kLineShown);
    ASSERT_NE(Display().flagModel(), nullptr) << "the flag model of the interface settings";
    ASSERT_NE(Display().lineModel(), nullptr);
    EXPECT_NEAR(Display().flagPoint().x, x, 8.0f);
    EXPECT_NEAR(Display().flagPoint().z, GetGroundHeight(-1, nullptr, point.x, point.y, 1), 0.5f)
        << "the flag stands on the ground";
    const Vector3 at = barracks_->GetPositionRef()->GetPosition();
    EXPECT_NEAR(Display().linePoint().x, at.x, 1.0f) << "the line starts at the structure";
    // The line's x axis points at the flag.
    const float dx = point.x - at.x;
    const float dy = point.y - at.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(Display().lineRotation().m[0], dx / length, 0.05f);
    EXPECT_NEAR(Display().lineRotation().m[1], dy / length, 0.05f);

    // Another unit selected: the structure's point is no longer shown, and comes back with it.
    Unit* const footman = MakeUnit(0, -300.0f, 0.0f);
    ASSERT_NE(footman, nullptr);
    Select(footman);
    EXPECT_EQ(Display().flags(), 0);
    Select(barracks_);
    EXPECT_NE(Display().flags(), 0);
}

TEST_F(RallyPointCrossTest, AUnitOfThePlayerIsFollowedUntilItDiesAndAnEnemyGivesItsPoint) {
    Unit* const footman = MakeUnit(0, 250.0f, -250.0f);
    Unit* const enemy = MakeUnit(1, -250.0f, 250.0f);
    ASSERT_TRUE(footman != nullptr && enemy != nullptr);
    // The enemy footman stands where it is put: it would go for the player's structures.
    dynamic_cast<AttackAbility&>(*UnitAttackAbility(*enemy)).AttackSuspendAcquire();
    ASSERT_TRUE(SendTargetOrder(interface_orders::kSmart, footman, command_flags::kWholeSelection));
    Run(12);
    ASSERT_EQ(rally_->GatherUnit(), footman);
    EXPECT_FALSE(Display().target().IsNone()) << "the flag is on the unit";
    const Vector3 footmanAt = footman->GetPositionRef()->GetPosition();
    EXPECT_NEAR(Display().flagPoint().x, footmanAt.x, 1.0f);
    EXPECT_GT(Display().flagPoint().z, GetGroundHeight(-1, nullptr, footmanAt.x, footmanAt.y, 1))
        << "above the unit";
    // The demo's unit models have no attachment points: the flag is placed above the unit.
    EXPECT_FALSE(Display().flagOnModel());

    SetGameSetting(kSettingFastDecay, true);
    DamageInfo hit = InitDamageInfo(Real(100000), 0, nullptr, 0, 0);
    ApplyDamageToUnit(*footman, hit);
    Run(5);
    Vector3 point;
    EXPECT_FALSE(rally_->GetGatheringPoint(point)) << "a dead unit is no point to go to";
    EXPECT_EQ(Display().flags(), 0) << "the display ends with the unit it followed";

    ASSERT_TRUE(SendTargetOrder(interface_orders::kSmart, enemy, command_flags::kWholeSelection));
    Run(12);
    EXPECT_EQ(rally_->GatherUnit(), nullptr) << "another player's unit is not followed";
    ASSERT_TRUE(rally_->GetGatheringPoint(point));
    const Vector3 enemyAt = enemy->GetPositionRef()->GetPosition();
    EXPECT_NEAR(point.x, enemyAt.x, 1.0f);
    EXPECT_NEAR(point.y, enemyAt.y, 1.0f);
    EXPECT_TRUE(Display().target().IsNone());
    EXPECT_NE(Display().flags(), 0);
}

TEST_F(RallyPointCrossTest, AUnitSentFromTheStructureWalksToThePoint) {
    const float x = centre_.x + 500.0f;
    const float y = centre_.y - 200.0f;
    RightClickGround(x, y);
    ASSERT_TRUE(rally_->IsGatherSet());
    Unit* const footman = MakeUnit(0, 120.0f, 0.0f);
    ASSERT_NE(footman, nullptr);
    rally_->SendToGatheringPoint(*footman);
    for (int i = 0; i < 60 && !footman->GetPositionRef()->IsWithinRangeOfPoint(48.0f, x, y); ++i) Run(10);
    EXPECT_TRUE(footman->GetPositionRef()->IsWithinRangeOfPoint(48.0f, x, y));
}

}  // namespace
}  // namespace tessera
