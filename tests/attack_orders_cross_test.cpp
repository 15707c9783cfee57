// Attack orders on the demo map, given as a player gives them (the selection and the order
// commands): an attack on a unit out of reach walks up to it and fights, an attack-move fights what
// it meets and goes on, a plain move walks past an enemy, an idle unit chases an enemy within its
// acquisition range and walks back afterwards, and an archer's arrows fly before they hit.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <cmath>
#include <vector>

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/destructable_types.h"

namespace tessera {
namespace {

constexpr OrderId kAttackOrder = 0xD000F;
constexpr OrderId kSmartOrder = 0xD0003;
constexpr OrderId kMoveOrder = 0xD0012;
// Frames of 20 ms.
constexpr int kSecond = 50;

class AttackOrdersCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    }
    static Unit* Make(std::int32_t player, const char* type, Real x, Real y) {
        Real facing = 0;
        Unit* const unit = CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    static AttackAbility& AttackOf(Unit& unit) { return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit)); }
    // A target that neither looks for enemies nor answers hits, brought down to the life left.
    static Unit* Dummy(Real x, Real y, Real lifeLeft) {
        Unit* const unit = Make(1, "kfot", x, y);
        AttackOf(*unit).AttackSuspendAcquire();
        DamageInfo wound = InitDamageInfo(unit->GetLife() - lifeLeft, 0, nullptr, 0, 0);
        ApplyDamageToUnit(*unit, wound);
        return unit;
    }
    static bool Order(Unit& unit, OrderId id, Real x, Real y, const Unit* target = nullptr) {
        std::vector<Unit*> selection{&unit};
        if (!SendSelectionChange(selection, selection_mode::kReplace)) return false;
        return target != nullptr ? SendTargetOrder(id, target, command_flags::kWholeSelection)
                                 : SendPointOrder(id, x, y, command_flags::kWholeSelection);
    }
    static Real X(const Unit& unit) { return unit.GetPositionRef()->GetPosition().x; }
};

TEST_F(AttackOrdersCrossTest, AnAttackOnAUnitOutOfReachWalksUpToItAndFightsItToTheEnd) {
    struct Case {
        const char* what;
        OrderId order;
    };
    const Case cases[] = {{"the attack order", kAttackOrder}, {"the order on an enemy", kSmartOrder}};
    Real y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const attacker = Make(0, "kfot", -600, y);
        Unit* const target = Dummy(600, y, 30);
        AttackOf(*attacker).AttackSuspendAcquire();
        ASSERT_TRUE(Order(*attacker, c.order, 0, 0, target));
        Frames(2 * kSecond);
        EXPECT_GT(X(*attacker), -300) << "it walks towards a target 1,200 away";
        EXPECT_EQ(AttackOf(*attacker).CurrentTarget(), target);
        Frames(8 * kSecond);
        EXPECT_TRUE(target->IsDead()) << "two or three hits";
        EXPECT_EQ(AttackOf(*attacker).CurrentTarget(), nullptr);
        y -= 600;
    }
}

TEST_F(AttackOrdersCrossTest, AnAttackMoveFightsWhatItMeetsAndThenWalksOnWhileAPlainMoveWalksPast) {
    struct Case {
        const char* what;
        OrderId order;
        bool fights;
    };
    const Case cases[] = {{"attack-move", kAttackOrder, true}, {"move", kMoveOrder, false}};
    Real y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const walker = Make(0, "kfot", -900, y);
        Unit* const enemy = Dummy(0, y + 60, 30);
        ASSERT_TRUE(Order(*walker, c.order, 900, y));
        Frames(14 * kSecond);
        EXPECT_EQ(enemy->IsDead(), c.fights);
        EXPECT_GT(X(*walker), 700) << "it reaches its point";
        y += 600;
    }
}

TEST_F(AttackOrdersCrossTest, AnIdleUnitChasesAnEnemyWithinItsAcquisitionRangeAndWalksBackAfterwards) {
    Unit* const guard = Make(0, "kfot", 0, 0);
    Unit* const enemy = Dummy(400, 0, 30);
    Frames(1 * kSecond);
    EXPECT_EQ(AttackOf(*guard).CurrentTarget(), enemy) << "400 is within 500 but beyond its reach";
    Frames(6 * kSecond);
    EXPECT_TRUE(enemy->IsDead());
    Frames(4 * kSecond);
    EXPECT_LT(X(*guard), 100) << "back where it stood";
}

TEST_F(AttackOrdersCrossTest, AnIdleNeutralWithAShortAcquisitionRangeSeeksAUnitThatCannotComeForIt) {
    struct Case {
        const char* what;
        bool armed;
        bool sought;
    };
    const Case cases[] = {{"an unarmed unit is sought", false, true}, {"an armed one is left to come", true, false}};
    Real y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const wolf = Make(12, "nwlf", 0, y);
        AttackOf(*wolf).AttackSetAcquireRange(200);
        Unit* const prey = Make(0, "kfot", 900, y);
        AttackAbility& preys = AttackOf(*prey);
        preys.AttackSuspendAcquire();
        if (!c.armed) preys.flags &= ~(AttackAbility::kFlagWeaponEnabled | (AttackAbility::kFlagWeaponEnabled << 1));
        Frames(1 * kSecond);
        EXPECT_EQ(X(*wolf) > 100, c.sought) << "it set out after 900";
        y += 2000;
    }
}

TEST_F(AttackOrdersCrossTest, AnArchersArrowLandsAfterItsFlightAndTheTargetStrikesBack) {
    Unit* const archer = Make(0, "karc", 0, 0);
    Unit* const footman = Make(1, "kfot", 450, 0);
    AttackOf(*footman).acquireTimer.Cancel();
    const Real full = footman->GetLife();
    int launchFrame = -1;
    int hitFrame = -1;
    // The arrow leaves as the launch timer runs out. The backswing after it is no sign: the
    // archer's lasts 0.01 s, less than a step, so whether a frame sees it depends on where in
    // its step the swing began.
    bool aiming = false;
    for (int frame = 0; frame < 3 * kSecond && hitFrame < 0; ++frame) {
        Frames(1);
        const bool aimingNow = AttackOf(*archer).launchTimer.IsScheduled();
        if (launchFrame < 0 && aiming && !aimingNow) launchFrame = frame;
        aiming = aimingNow;
        if (footman->GetLife() < full) hitFrame = frame;
    }
    ASSERT_GE(launchFrame, 0);
    ASSERT_GE(hitFrame, 0);
    // About 420 between the bodies at a missile speed of 900.
    EXPECT_NEAR((hitFrame - launchFrame) / static_cast<double>(kSecond), 420.0 / 900.0, 0.1);
    Frames(1);
    EXPECT_EQ(AttackOf(*footman).CurrentTarget(), archer) << "the one hit strikes back";
}

// The first destructable of the demo map that is of the kind (its target class bits).
Destructable* PlacedDestructableOfKind(const std::uint32_t kind) {
    struct Search {
        std::uint32_t kind;
        Destructable* found;
    } search{kind, nullptr};
    ForEachAgentOfType(
        kDestructableCode,
        [](Agent* agent, void* context) -> int {
            auto& s = *static_cast<Search*>(context);
            auto* const d = dynamic_cast<Destructable*>(agent);
            if (s.found == nullptr && d != nullptr && !d->IsDead() && (GetTargetClassBits(*d) & s.kind) != 0)
                s.found = d;
            return 1;
        },
        &search, true);
    return search.found;
}

TEST_F(AttackOrdersCrossTest, AFootmanOrderedToAttackACrateOfTheMapHitsItUntilItBreaks) {
    constexpr std::uint32_t kDebris = 0x100;
    Destructable* const crate = PlacedDestructableOfKind(kDebris);
    ASSERT_NE(crate, nullptr) << "the demo map places crates";
    const Vector3 at = crate->GetPosition().GetPosition();
    // An archer's arrows are for walkers and structures: it is not told to break the crate.
    Unit* const archer = Make(0, "karc", at.x - 300, at.y);
    AttackOf(*archer).AttackSuspendAcquire();
    EXPECT_EQ(AttackOf(*archer).CheckTargetOrderForm(kSmartOrder, crate), AttackAbility::kStatusRefused);
    EXPECT_EQ(AttackOf(*archer).CheckTargetOrderForm(kAttackOrder, crate), 132) << "the status names debris";

    // The demo footman's weapon names walkers and structures; given debris too, it breaks crates.
    Unit* const footman = Make(0, "kfot", at.x - 300, at.y + 60);
    AttackAbility& attack = AttackOf(*footman);
    attack.AttackSuspendAcquire();
    EXPECT_EQ(attack.CheckTargetOrderForm(kSmartOrder, crate), AttackAbility::kStatusRefused);
    attack.targetMask[0] |= kDebris;
    EXPECT_EQ(attack.CheckTargetOrderForm(kSmartOrder, crate), 0) << "its blade breaks debris";
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendTargetOrder(kAttackOrder, crate, command_flags::kWholeSelection));
    const Real full = crate->GetLife();
    Frames(3 * kSecond);
    EXPECT_EQ(attack.CurrentTargetWidget(), crate) << "it walked up and fights the crate";
    EXPECT_LT(crate->GetLife(), full) << "its blows land";
    // 60 life against 12 to 16 a blow, one blow each 1.5 s.
    Frames(10 * kSecond);
    EXPECT_TRUE(crate->IsDead());
    EXPECT_EQ(attack.CurrentTargetWidget(), nullptr) << "a broken crate ends the fight";
}

// An order on a remembered widget's record is checked by what the record says of it: its owner,
// its kind, whether it was dead, and the order.
TEST_F(AttackOrdersCrossTest, AnOrderOnARecordIsCheckedByWhatTheRecordRemembers) {
    constexpr std::uint32_t kDebris = 0x100;
    Destructable* const crate = PlacedDestructableOfKind(kDebris);
    ASSERT_NE(crate, nullptr);
    Unit* const footman = Make(0, "kfot", 0, 0);
    Unit* const friendly = Make(0, "kfot", 300, 0);
    Unit* const enemy = Make(1, "kfot", 600, 0);
    AttackAbility& attack = AttackOf(*footman);
    attack.AttackSuspendAcquire();
    OrderTarget dead = OrderTarget::FromWidget(*enemy);
    dead.bits = (dead.bits & ~target_bits::kAlive) | target_bits::kDead;
    struct Case {
        const char* what;
        OrderId order;
        OrderTarget record;
        std::int32_t status;
    };
    const Case cases[] = {
        {"an enemy", kSmartOrder, OrderTarget::FromWidget(*enemy), 0},
        {"an enemy attacked", kAttackOrder, OrderTarget::FromWidget(*enemy), 0},
        {"a unit of its own side", kSmartOrder, OrderTarget::FromWidget(*friendly),
         AttackAbility::kStatusRefused},
        {"a crate the blade is not made for", kSmartOrder, OrderTarget::FromWidget(*crate),
         AttackAbility::kStatusRefused},
        {"a dead enemy", kAttackOrder, dead, AttackAbility::kStatusRefused},
        {"no record", kAttackOrder, OrderTarget{}, AttackAbility::kStatusRefused},
        {"the ground attack", AttackAbility::kOrderAttackPoint, OrderTarget::FromWidget(*enemy),
         AttackAbility::kStatusRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(attack.CanDoRecordOrder(c.order, 0, c.record), c.status) << c.what;
    attack.targetMask[0] |= kDebris;
    EXPECT_EQ(attack.CanDoRecordOrder(kSmartOrder, 0, OrderTarget::FromWidget(*crate)), 0) << "given debris";
}

// Sent on a record, the attack walks until its player sees the record's point and fights the widget
// it finds there; a point where nothing fit stands any more is walked to, and nothing is fought.
TEST_F(AttackOrdersCrossTest, AnAttackOnARecordWalksToItsPointAndFightsWhatStandsThere) {
    constexpr std::uint32_t kDebris = 0x100;
    Destructable* const crate = PlacedDestructableOfKind(kDebris);
    ASSERT_NE(crate, nullptr);
    const Vector3 at = crate->GetPosition().GetPosition();
    Unit* const footman = Make(0, "kfot", at.x - 600, at.y + 60);
    AttackAbility& attack = AttackOf(*footman);
    attack.AttackSuspendAcquire();
    attack.targetMask[0] |= kDebris;
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendRecordOrderAtRecord(kAttackOrder, OrderTarget::FromWidget(*crate),
                                        command_flags::kWholeSelection));
    const Real full = crate->GetLife();
    Frames(6 * kSecond);
    EXPECT_EQ(attack.CurrentTargetWidget(), crate) << "it found the crate at the point";
    EXPECT_LT(crate->GetLife(), full);

    // The enemy it remembers has gone from the point: it walks there and stands.
    Unit* const enemy = Make(1, "kfot", at.x - 600, at.y + 400);
    AttackOf(*enemy).AttackSuspendAcquire();
    const OrderTarget gone = OrderTarget::FromWidget(*enemy);
    enemy->position.SetPosition({at.x - 2400, at.y + 400});
    ASSERT_TRUE(SendRecordOrderAtRecord(kAttackOrder, gone, command_flags::kWholeSelection));
    Frames(6 * kSecond);
    EXPECT_EQ(attack.CurrentTargetWidget(), nullptr);
    const Vector3 now = footman->GetPositionRef()->GetPosition();
    EXPECT_LT(std::hypot(now.x - gone.x.Value(), now.y - gone.y.Value()), 200.0f)
        << "it went to the point, from " << now.x << ", " << now.y << " to " << gone.x.Value() << ", "
        << gone.y.Value();
    EXPECT_EQ(enemy->GetLife(), enemy->GetLifeMaximum());
}

// An item lying about is a target for a weapon made for items: the footman walks up to it and
// hits it until it breaks and leaves the world; the weapon of the demo footman is not.
TEST_F(AttackOrdersCrossTest, AFootmanWhoseBladeIsForItemsBreaksAnItemLyingAbout) {
    constexpr std::uint32_t kItemKind = 0x20;
    Item* const item = CreateItemAtPoint(CodeFromString("ihpt"), 300, 0);
    ASSERT_NE(item, nullptr);
    item->SetLifeMaximum(40);
    item->SetLife(40);
    const ObjectHandle handle = item->Handle();
    Unit* const footman = Make(0, "kfot", -300, 0);
    AttackAbility& attack = AttackOf(*footman);
    attack.AttackSuspendAcquire();
    EXPECT_NE(attack.CheckTargetOrderForm(kAttackOrder, item), 0) << "the demo blade is for walkers";
    attack.targetMask[0] |= kItemKind;
    ASSERT_EQ(attack.CheckTargetOrderForm(kAttackOrder, item), 0);
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendTargetOrder(kAttackOrder, item, command_flags::kWholeSelection));
    Frames(3 * kSecond);
    EXPECT_EQ(attack.CurrentTargetWidget(), item) << "it walked up to the item";
    EXPECT_LT(item->GetLife(), 40.0f) << "its blows land";
    // 40 life against 12 to 16 a blow.
    Frames(6 * kSecond);
    const Agent* const left = ResolveHandle(handle);
    EXPECT_TRUE(left == nullptr || static_cast<const Item*>(left)->GetLife() == 0.0f) << "the item broke";
    EXPECT_EQ(attack.CurrentTargetWidget(), nullptr) << "a broken item ends the fight";
}

}  // namespace
}  // namespace tessera
