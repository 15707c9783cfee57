// A rooting building on a small world: its weapons follow the mask of its state, it walks only
// while uprooted, each change takes its time, and orders in the wrong state are refused.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/ability_upgrade_targets.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {
namespace {

constexpr Real kRootTime = 2.0f;
constexpr Real kUprootTime = 1.0f;

struct RootingTest : testing::AbilityWorldTest {
    // A building that can walk (speed 200) and fight with two weapons, rooted by its ability with
    // weapon 1 while rooted and weapon 2 while uprooted.
    AbilityAroo* RootedBuilding(const bool stopMove = false) {
        unit = PlacedUnit({500, 500}, 0);
        move = static_cast<AbilityAmov*>(CreateAgent(AbilityAmov::kTypeCode));
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        SetToLiveAgent(unit->moveAbility, move);
        attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
        attack->SetOwner(unit);
        AddAbility(*unit, *attack);
        SetToLiveAgent(unit->attackAbility, attack);
        auto* const rooting = static_cast<AbilityAroo*>(CreateAgent(AbilityAroo::kTypeCode));
        rooting->InitRooting(*unit, 1, 2, kRootTime, kUprootTime, stopMove);
        AddAbility(*unit, *rooting);
        return rooting;
    }
    // Which weapons are on, as a mask.
    std::uint32_t Weapons() const {
        return (attack->WeaponEnabled(0) ? 1u : 0u) | (attack->WeaponEnabled(1) ? 2u : 0u);
    }
    bool CanWalk() const { return move->AbilityIsUsable() && move->stopCount == 0; }
    void Uproot() { QueueUnitOrder(*unit, CreateOrder(AbilityAroo::kOrderUproot, 0), true, true); }
    void RootAt(const Real x, const Real y) {
        QueueUnitOrder(*unit, CreatePointOrder(AbilityAroo::kOrderRoot, 0, x, y), true, true);
    }

    Unit* unit = nullptr;
    AbilityAmov* move = nullptr;
    AttackAbility* attack = nullptr;
};

TEST_F(RootingTest, UprootingAndRootingAgainSwapTheWeaponsAndTheWalk) {
    AbilityAroo* const rooting = RootedBuilding();
    EXPECT_TRUE(rooting->IsRooted());
    EXPECT_EQ(Weapons(), 1u) << "rooted at the start, without a change";
    EXPECT_FALSE(CanWalk());

    Uproot();
    EXPECT_FALSE(rooting->IsRooted());
    EXPECT_TRUE(rooting->IsChanging());
    EXPECT_EQ(Weapons(), 2u) << "the weapons change as the roots come up";
    EXPECT_FALSE(CanWalk()) << "not before the change is over";
    Seconds(kUprootTime + 0.1f);
    EXPECT_FALSE(rooting->IsChanging());
    EXPECT_TRUE(CanWalk());

    RootAt(800, 500);
    Seconds(3);
    const Vector3 at = unit->position.GetPosition();
    EXPECT_NEAR(at.x, 800, AbilityAroo::kRootSlack);
    EXPECT_NEAR(at.y, 500, AbilityAroo::kRootSlack);
    EXPECT_TRUE(rooting->IsRooted()) << "it roots where it arrived";
    EXPECT_FALSE(CanWalk());
    EXPECT_EQ(Weapons(), 2u) << "the weapons change when the roots are down";
    Seconds(kRootTime + 0.1f);
    EXPECT_FALSE(rooting->IsChanging());
    EXPECT_EQ(Weapons(), 1u);
    EXPECT_FALSE(CanWalk());
}

// Uproot is for a rooted building, root for a walking one, and neither while a change runs.
TEST_F(RootingTest, AnOrderInTheWrongStateIsRefused) {
    enum class State { kRooted, kUprooting, kUprooted, kRooting };
    struct Case {
        State state;
        OrderCheckStatus uproot;
        OrderCheckStatus root;
    };
    const Case cases[] = {
        {State::kRooted, 0, kStatusRefused},
        {State::kUprooting, kStatusRefused, kStatusRefused},
        {State::kUprooted, kStatusRefused, 0},
        {State::kRooting, kStatusRefused, kStatusRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        AbilityAroo* const rooting = RootedBuilding();
        if (c.state != State::kRooted) Uproot();
        if (c.state == State::kUprooted || c.state == State::kRooting) Seconds(kUprootTime + 0.1f);
        if (c.state == State::kRooting) {
            const Vector3 at = unit->position.GetPosition();
            RootAt(at.x, at.y);
            Seconds(0.2f);
            ASSERT_TRUE(rooting->IsChanging());
        }
        EXPECT_EQ(rooting->CanDoOrder(AbilityAroo::kOrderUproot, 0), c.uproot);
        EXPECT_EQ(rooting->CanDoPointOrder(AbilityAroo::kOrderRoot, 0, 900, 900), c.root);
        EXPECT_EQ(rooting->CanDoPointOrder(AbilityAroo::kOrderUproot, 0, 900, 900), kStatusRefused);
        EXPECT_EQ(rooting->CanDoOrder(AbilityAroo::kOrderRoot, 0), kStatusRefused) << "root needs a point";
        ClearUnitOrders(*unit);
        RemoveAllAbilities(*unit);
    }
}

// The upgrades set a mask (they do not add to it), and the weapons follow only the mask of the
// state the building is in.
TEST_F(RootingTest, AnUpgradedMaskChangesTheWeaponsOfItsStateAtOnce) {
    AbilityAroo* const rooting = RootedBuilding();
    UpgradeTargetValues& targets = GetAbilityUpgradeTargets();
    targets.SetUprootedWeaponMask(*rooting, 3);
    EXPECT_EQ(rooting->uprootedWeaponMask, 3u);
    EXPECT_EQ(Weapons(), 1u) << "rooted: the uprooted mask waits";
    targets.SetRootedWeaponMask(*rooting, 2);
    EXPECT_EQ(rooting->rootedWeaponMask, 2u);
    EXPECT_EQ(Weapons(), 2u);
    targets.SetRootedWeaponMask(*rooting, 3);
    EXPECT_EQ(Weapons(), 3u);
    Uproot();
    EXPECT_EQ(Weapons(), 3u);
}

// With its third value set the building's walk is held through the move ability's stop counter,
// which leaves the move ability enabled.
TEST_F(RootingTest, TheStopCounterCanHoldTheWalkInPlaceOfTheDisable) {
    AbilityAroo* const rooting = RootedBuilding(true);
    EXPECT_GT(move->stopCount, 0);
    EXPECT_LE(move->AbilityDisableCount(), 0);
    Uproot();
    Seconds(kUprootTime + 0.1f);
    EXPECT_EQ(move->stopCount, 0);
    EXPECT_TRUE(CanWalk());
    RemoveAbility(*unit, rooting);
    EXPECT_TRUE(CanWalk()) << "a walking building that loses the ability still walks";
}

}  // namespace
}  // namespace tessera
