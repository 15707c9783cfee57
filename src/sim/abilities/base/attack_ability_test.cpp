// The attack ability on units of a running game: the weapons it takes, its damage, rate and mask
// queries, the search and its scores, and a swing from acquisition to the kill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/simulation_events.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/buff_btar.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/records/area_record.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {
namespace {

// One melee weapon: 10 damage a hit (one die of one side plus 9), cooldown 1.5 s, damage point
// 0.5 s, range 100 within an acquisition range of 500.
AttackWeaponBlocks MeleeWeapons() {
    // The empty braces leave whatever is not set below at its zero value, so the second weapon is
    // disabled and has no dice, kind or target flags. Tests that need two working weapons copy
    // blocks[0] over blocks[1] before the ability is attached.
    AttackWeaponBlocks blocks{};
    AttackWeaponBlock& w = blocks[0];
    w.enabled = 1;
    w.targetFlagsA = ParseFlagWords("ground");
    w.acquisitionRange = 500;
    w.weaponRange = 100;
    // The cooldown of 1.5 s covers the damage point and the backswing together (0.5 + 0.5 = 1.0
    // s), so loading these values clamps nothing. Tests that change one of the three have to keep
    // that sum in mind, or they measure the clamped timing instead of the one they wrote.
    w.cooldown = 1.5f;
    w.damagePoint = 0.5f;
    w.backswing = 0.5f;
    // A die with one side can only show 1, so a hit is exactly 1 + 9 = 10 with no spread. Tests
    // rely on this to count hits as steps of 10 in the victim's life: 100 life lasts ten hits.
    w.damageDice = 1;
    w.damageSides = 1;
    w.damageBase = 9;
    w.weaponKind = 1;
    w.attackType = 1;
    blocks[1].acquisitionRange = 500;
    return blocks;
}

// A drain callback for the game's events that copies each event into the caller's vector. The
// context pointer carries no type, so it has to be a std::vector of SimulationEvent, and that
// vector has to outlive the drain's registration.
void Collect(const SimulationEvent& event, void* context) {
    static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
}

// Builds armed units directly, without loading them from unit data: Fighter makes the unit and
// hangs an attack on it, AttackOf finds that attack again, and the tests then read and set its
// fields by hand. Time moves only when a test advances the clock.
struct AttackAbilityTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        // The first acquisition's delay and the damage rolls are random, so a fixed seed makes a
        // run repeat exactly and a failure can be reproduced.
        SeedGameRandom(7);
    }

    // A unit with 100 life and the weapons, of a walker type of the demo data (the weapons'
    // ground targets take it) with an armor kind that takes full damage.
    Unit* Fighter(Vector2 at, std::int32_t owner, const AttackWeaponBlocks& weapons = MeleeWeapons()) {
        Unit* const unit = PlacedUnit(at, owner);
        // The type is written onto the unit after it is placed. Tests that fire missiles overwrite
        // it once more with the archer's type, since a swing takes its missile speed from the type
        // and not from the weapon block.
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        // An EXPECT is used because this function returns a value, and the ASSERT macros of the
        // test library compile only in functions that return void. A failure here is reported and
        // the test goes on with the unit.
        EXPECT_TRUE(unit->life.Create(unit, Real(100), Real(0), Real(0), Real(100)));
        auto* const attack = Make<AttackAbility>(AttackAbility::kTypeCode);
        // The weapons are loaded into the ability before it is added to the unit, and last of all
        // the unit's own reference is pointed at it. Units described as unarmed go through the
        // same steps with empty blocks, so they too have an attack ability, just none that can
        // strike.
        attack->AttackAttach(*unit, weapons);
        AddAbility(*unit, *attack);
        SetToLiveAgent(unit->attackAbility, attack);
        return unit;
    }
    // Dereferences the result of the cast without a check, so it may be called only for units that
    // carry an attack, as those made by Fighter do, the ones with empty weapon blocks included.
    static AttackAbility& AttackOf(Unit& unit) { return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit)); }
    // Ends the fight and stops the swing's timers, so that the next case starts on a quiet clock.
    static void AttackStopEngagingQuietly(AttackAbility& attack) {
        // The engagement is ended first and the timers are cancelled afterwards, so whatever
        // ending the fight does to them, all five are unscheduled on return. The home, move-hold
        // and ignore timers are left as they are; StopTimers further down covers those as well.
        attack.AttackStopEngaging(true);
        for (TimerMember* const timer : {&attack.cooldownTimer, &attack.launchTimer, &attack.backswingTimer,
                                         &attack.acquireTimer, &attack.waitTimer})
            timer->Cancel();
    }
};

// Loads one altered weapon block per row and reads back what the ability made of it. Cooldown,
// damage point and backswing are checked together because they have to fit into each other, and
// the weapon range is checked against the acquisition range of 600 set for every row.
TEST_F(AttackAbilityTest, TheWeaponsLoadWithTheirTimingClampedAndTheirRangeWithinTheAcquisitionRange) {
    struct Case {
        const char* what;
        Real cooldown, damagePoint, backswing, range;
        std::int32_t dice;
        Real wantCooldown, wantDamagePoint, wantBackswing, wantRange;
        std::uint32_t wantMask;
    };
    const std::uint32_t ground = ParseFlagWords("ground");
    // In the first row a damage point of 0.3 s does not fit a cooldown of 0.3 s: the cooldown
    // becomes 0.32 s, and the backswing shrinks from 0.5 to 0.01 s to fit in what is left. The
    // range of 900 is cut to 600. An excess of 0.0005 is tolerated and kept, and without dice
    // neither timing nor range is touched.
    const Case cases[] = {
        {"a swing longer than its cooldown", 0.3f, 0.3f, 0.5f, 900, 1, 0.32f, 0.3f, 0.01f, 600, ground},
        {"a range a hair over the acquisition", 1, 0.3f, 0.3f, 600.0005f, 1, 1, 0.3f, 0.3f, 600.0005f, ground},
        {"no dice: no clamping, no targets", 0.05f, 0, 0, 900, 0, 0.05f, 0, 0, 900, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttackWeaponBlocks blocks = MeleeWeapons();
        blocks[0].acquisitionRange = 600;
        blocks[0].cooldown = c.cooldown;
        blocks[0].damagePoint = c.damagePoint;
        blocks[0].backswing = c.backswing;
        blocks[0].weaponRange = c.range;
        blocks[0].damageDice = c.dice;
        // Fighter gets the blocks by reference, so this copy is what shows that the clamping was
        // done on the ability's own values. A unit type's blocks serve many units, and a change to
        // them would reach all of those.
        const AttackWeaponBlocks before = blocks;
        Unit* const unit = Fighter({512, 512}, 0, blocks);
        const AttackAbility& attack = AttackOf(*unit);
        EXPECT_FLOAT_EQ(attack.weaponCooldown[0].Value(), c.wantCooldown);
        EXPECT_FLOAT_EQ(attack.damagePoint[0].Value(), c.wantDamagePoint);
        EXPECT_NEAR(attack.backswing[0].Value(), c.wantBackswing, 1e-6f);
        EXPECT_FLOAT_EQ(attack.weaponRange[0].Value(), c.wantRange);
        EXPECT_EQ(attack.targetMask[0], c.wantMask);
        EXPECT_EQ(blocks[0].cooldown, before[0].cooldown) << "the unit type's block stays as it was";
        EXPECT_EQ(blocks[0].weaponRange, before[0].weaponRange);
    }
}

TEST_F(AttackAbilityTest, DamageRateAndMasksAnswerFromTheWeapons) {
    AttackAbility& attack = AttackOf(*Fighter({512, 512}, 0));
    attack.diceCount[0] = 2;
    attack.diceSides[0] = 6;
    attack.baseDamage[0] = 10;
    attack.damageBonus[0] = 5;
    // Two dice of six sides with a base of 10 and a bonus of 5 give at least 2 * 1 + 10 + 5 = 17
    // and at most 2 * 6 + 10 + 5 = 27.
    EXPECT_EQ(attack.AttackMinDamage(0), 17);
    EXPECT_EQ(attack.AttackMaxDamage(0), 27);
    EXPECT_FLOAT_EQ(attack.AttackAverageDamage(0), 17.0f);
    // The rolls have to stay between the two bounds just checked. Twenty of them look for a value
    // outside the range; how the values spread within it is not tested.
    for (std::int32_t i = 0; i < 20; ++i) {
        const Real roll = attack.AttackRollDamage();
        EXPECT_GE(roll, 17.0f);
        EXPECT_LE(roll, 27.0f);
    }

    // The rate factor is held between 0.2 and 5, so a rate of 6 answers 5 and one of 0.1 answers
    // 0.2. The argument -1 asks for the factor without naming a weapon.
    attack.attackRate.SetValue(6);
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(-1), 5.0f);
    attack.attackRate.SetValue(0.1f);
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(-1), 0.2f);
    // The rate is still 0.1 from the step before, so the factor of 1 expected next comes from the
    // weapon's mask and not from the rate.
    attack.targetMask[0] = 64;
    EXPECT_FLOAT_EQ(attack.AttackRateFactor(0), 1.0f) << "a special mask keeps factor 1";

    // The enabled bits of the two weapons lie side by side, so a shift by the weapon's index
    // reaches the second one. The combined mask takes both weapons into account here, and without
    // this bit the second weapon would be a disabled one.
    attack.flags |= AttackAbility::kFlagWeaponEnabled << 1;
    attack.targetMask[0] = 1;
    attack.targetMask[1] = 2;
    // A mask of 1 adds no targets to the combination: 1 and 2 combine to 2 and not 3, and 1 with 1
    // gives 0, which refuses every unit asked about here. A mask of 0 on the second weapon is a
    // different matter and turns the whole answer into kMaskNothingAllowed.
    EXPECT_EQ(attack.AttackCombinedMask(), 2u);
    attack.targetMask[1] = 1;
    EXPECT_EQ(attack.AttackCombinedMask(), 0u);
    EXPECT_EQ(attack.AttackCheckTargetMask(*units[0]), AttackAbility::kStatusRefused);
    attack.targetMask[1] = 0;
    EXPECT_EQ(attack.AttackCombinedMask(), AttackAbility::kMaskNothingAllowed);
}

// Division by zero is replaced by a chosen value, picked by the sign of the numerator: zero over
// zero counts as 1, a negative number gives the lowest Real and a positive one the highest. The
// comparison is exact because these are fixed results, not rounded ones.
TEST(AttackSafeDivide, TimesOverAZeroFactorStayFinite) {
    struct Case {
        Real a, b, want;
    };
    const Case cases[] = {{3, 2, 1.5f}, {0, 0, 1}, {-1, 0, kRealLowest}, {1, 0, kRealHighest}};
    for (const Case& c : cases) EXPECT_EQ(SafeDivide(c.a, c.b), c.want) << c.a << " / " << c.b;
}

TEST_F(AttackAbilityTest, AFasterRateShortensWhatIsLeftOfTheSwing) {
    AttackAbility& attack = AttackOf(*Fighter({512, 512}, 0));
    // The launch timer is started by hand with 0.3 s left, as if a swing were under way, though no
    // target is engaged. That is why it is cancelled at the end, before it could fire.
    attack.launchTimer.Start(0.3f, AttackAbility::kEventLaunch, &attack, false, false);
    // The rate goes from 1 to 1.5 and the time left is rescaled by the ratio of old to new rate:
    // 0.3 / 1.5 = 0.2 s.
    attack.AttackAddRateDelta(0.5f);
    EXPECT_NEAR(attack.launchTimer.GetRemaining(), 0.2f, 1e-5f);
    attack.launchTimer.Cancel();
}

TEST_F(AttackAbilityTest,
       ASwingLaunchesAtItsDamagePointEndsAfterItsBackswingAndWaitsOutItsCooldownAllOverTheRate) {
    struct Case {
        Real rate;
        Real launch, swingEnd, cooldown;
    };
    // All three times are divided by the rate. The swing ends at damage point plus backswing, 0.5
    // + 0.3 = 0.8 s at rate 1, and at rate 2 the times are half as long: 0.25, 0.4 and 0.75 s.
    const Case cases[] = {{1, 0.5f, 0.8f, 1.5f}, {2, 0.25f, 0.4f, 0.75f}};
    Real y = 512;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        AttackWeaponBlocks weapons = MeleeWeapons();
        weapons[0].backswing = 0.3f;  // the backswing
        Unit* const attacker = Fighter({512, y}, 0, weapons);
        Unit* const victim = Fighter({592, y}, 1, AttackWeaponBlocks{});
        y += 400;
        AttackAbility& attack = AttackOf(*attacker);
        // With its acquisition timer stopped, the attacker fights just the victim it is given
        // below. The first row's victim stays in the world 400 away, which is within the
        // acquisition range of 500.
        attack.acquireTimer.Cancel();
        attack.attackRate.SetValue(c.rate);
        attack.AttackEngage(*victim);
        EXPECT_NEAR(attack.launchTimer.GetRemaining(), c.launch, 1e-5f);
        // The cooldown starts together with the swing and not at the launch. After the damage
        // point it therefore has 1.5 - 0.5 = 1.0 s left at rate 1 and 0.75 - 0.25 = 0.5 s at rate
        // 2, which is what the last check of the loop reads.
        EXPECT_NEAR(attack.cooldownTimer.GetRemaining(), c.cooldown, 1e-5f);
        AdvanceFirstClock(c.launch);
        EXPECT_EQ(victim->GetLife(), 90.0f) << "the hit lands at the damage point";
        EXPECT_NEAR(attack.backswingTimer.GetRemaining(), c.swingEnd - c.launch, 1e-5f);
        EXPECT_NEAR(attack.cooldownTimer.GetRemaining(), c.cooldown - c.launch, 1e-5f);
        AttackStopEngagingQuietly(attack);
    }
}

TEST_F(AttackAbilityTest, TheSearchTakesTheNearerOfEqualTargetsAndSkipsAllies) {
    Unit* const hunter = Fighter({512, 512}, 0);
    // The farther enemy, 300 away, is made before the nearer one, 200 away. A search that simply
    // kept the first candidate it met would pick the wrong one.
    Unit* const far = Fighter({812, 512}, 1);
    Unit* const near = Fighter({712, 512}, 1);
    Fighter({530, 512}, 0);  // an ally nearer than both
    AttackAbility& attack = AttackOf(*hunter);
    EXPECT_EQ(attack.AttackCheckTarget(far, true), 0);
    EXPECT_TRUE(attack.AttackCanAcquire(*far, true));
    // Distance is no part of the score: both enemies score the same and the search uses the
    // distance afterwards, to break the tie. If the score came to depend on distance, this line
    // would fail before the search's own check does.
    EXPECT_EQ(attack.EvaluateAttackTarget(*far), attack.EvaluateAttackTarget(*near));
    EXPECT_EQ(attack.AttackFindTarget(false), near);
    EXPECT_EQ(attack.AttackFindTarget(true) != nullptr, true);
}

// Whatever order the candidates' scores are worked out in, the choice is the one of taking them
// as they are met: the highest score, of equal scores the nearer, of equally near the first met.
TEST_F(AttackAbilityTest, TheSearchTakesTheHighestScoreThenTheNearerThenTheFirstMet) {
    Unit* const hunter = Fighter({512, 512}, 0);
    // The enemies stand 200, 200 and 300 from the hunter and belong to three different players.
    // With equal scores the third drops out by distance, and only the order in which they are met
    // separates the first two.
    Unit* const first = Fighter({712, 512}, 1);
    Fighter({312, 512}, 2);
    Fighter({512, 812}, 3);
    AttackAbility& attack = AttackOf(*hunter);
    EXPECT_EQ(attack.AttackFindTarget(false), first) << "of two equally near, the one met first";
    // The avenger stands 400 away, twice as far as the first enemy yet inside the hunter's
    // acquisition range of 500. Only its target reference is set and no fight is started, which is
    // enough to raise its score above the nearer ones.
    Unit* const avenger = Fighter({512, 912}, 1);
    // Out of its reach, it has the hunter as its target.
    SetToLiveAgent(AttackOf(*avenger).attackTarget, hunter);
    EXPECT_GT(attack.EvaluateAttackTarget(*avenger), attack.EvaluateAttackTarget(*first));
    EXPECT_EQ(attack.AttackFindTarget(false), avenger) << "the farthest, which attacks the hunter";
}

// Whether a candidate can strike back is its own player's answer: a search asks it once per player
// and mask, and an enemy whose player sees the hunter outranks a nearer one whose player does not.
TEST_F(AttackAbilityTest, TheSearchAsksEachCandidatesOwnPlayerWhetherItCanStrikeBack) {
    Unit* const hunter = Fighter({512, 512}, 0);
    // The enemy whose player sees nothing is placed 140 from the hunter and the other one 150, so
    // distance alone would favour the blind one. The expected choice can come only from the score.
    Unit* const blind = Fighter({652, 512}, 2);
    Unit* const seeing = Fighter({362, 512}, 1);
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    // The vision grid is sized before the fog is switched on, and the sight sources are then given
    // between the beginning and the end of one sight pass. The targets' visibility is asked only
    // after the pass has ended.
    game->Vision().SizeToMap(64, 64, 16, 16);
    game->Vision().SetFogSwitches(true, true);
    game->BeginSightPass();
    // The hunter's player sees both; of theirs only player 1 sees the hunter.
    game->Vision().SetSightSource({900, 1}, 0x1, 512, 512, 10);
    // The masks carry one bit per player: 0x2 is player 1, whose sight is centred on its own unit
    // and reaches the hunter 150 away.
    game->Vision().SetSightSource({901, 1}, 0x2, 362, 512, 10);
    // Player 2's sight lies far off at (1400, 1400) with a small radius, so that player does not
    // see the hunter although its unit stands next to it.
    game->Vision().SetSightSource({902, 1}, 0x4, 1400, 1400, 2);
    game->Vision().EndSightPass();
    AttackAbility& attack = AttackOf(*hunter);
    // These two are assertions because the rest of the test means nothing without them: the seeing
    // enemy must be able to attack the hunter and the blind one must not. An answer of 0 means
    // that the target may be attacked.
    ASSERT_EQ(AttackOf(*seeing).AttackCheckTarget(hunter, false), 0);
    ASSERT_NE(AttackOf(*blind).AttackCheckTarget(hunter, false), 0);
    EXPECT_GT(attack.EvaluateAttackTarget(*seeing), attack.EvaluateAttackTarget(*blind));
    EXPECT_EQ(attack.AttackFindTarget(false), seeing);
}

// A neutral unit that chased away from its guard position takes no target farther than 1,500 from
// that position; the units of players are held by no leash.
TEST_F(AttackAbilityTest, ANeutralUnitAcquiresNothingBeyondItsLeashFromWhereItGuards) {
    struct Case {
        const char* what;
        std::int32_t owner;
        Real fromHome;
        bool acquires;
    };
    const Case cases[] = {{"a neutral, within the leash", 12, 1400, true},
                          {"a neutral, beyond the leash", 12, 1600, false},
                          {"a player's unit, as far", 0, 1600, true}};
    Real row = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 home{100, row};
        row += 300;
        // The guard is created at its home, so that is the place it guards, and it is moved only
        // afterwards. Creating it where it ends up would make the distance from home 80 in every
        // row and no leash would be tested.
        Unit* const guard = Fighter(home, c.owner);
        Unit* const target = Fighter({home.x + c.fromHome, home.y}, 1);
        target->unitFlags |= Unit::kFlagInPlay;
        // It has chased out there: the target is well within its reach.
        guard->GetPositionRef()->SetPosition(Vector2{home.x + c.fromHome - 80, home.y});
        // The leash is tested by the target's exact distance from home, 1,400 or 1,600 around the
        // limit of 1,500. If the target did not stand where it was put, the row would test another
        // distance than it claims.
        ASSERT_FLOAT_EQ(target->GetPositionRef()->GetPosition().x, home.x + c.fromHome);
        EXPECT_EQ(AttackOf(*guard).AttackCanAcquire(*target, false), c.acquires);
    }
}

// A visitor for ForEachAgentOfType that appends each agent it is shown to the caller's vector of
// Agent pointers. The vector owns nothing and is not cleared here, so a caller that collects twice
// clears it in between, and a pointer must not be used after its agent is gone.
int CollectAgent(Agent* agent, void* context) {
    static_cast<std::vector<Agent*>*>(context)->push_back(agent);
    return 1;
}

// Each missile weapon launches its own kind of missile at the damage point; a line missile
// carries its weapon's shape values.
TEST_F(AttackAbilityTest, EachMissileWeaponLaunchesItsOwnKindOfMissile) {
    struct Case {
        std::int32_t weaponType;
        TypeCode missile;
        bool hurts;
    };
    // The fighters' type gives the splash no area to hurt.
    const Case cases[] = {{2, kBasicMissileCode, true},
                          {5, kSplashMissileCode, false},
                          {6, kBounceMissileCode, true},
                          {7, kLineMissileCode, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weaponType);
        AttackWeaponBlocks weapons = MeleeWeapons();
        weapons[0].weaponKind = c.weaponType;
        weapons[0].spillDistance = 12;  // first line value
        weapons[0].spillRadius = 34;    // second line value
        Unit* const attacker = Fighter({512, 512}, 0, weapons);
        // The missile's speed is its type's: the demo archer's.
        attacker->typeRecord = CodeFromString("karc");
        Unit* const victim = Fighter({592, 512}, 1, AttackWeaponBlocks{});
        AttackAbility& attack = AttackOf(*attacker);
        attack.acquireTimer.Cancel();
        attack.AttackEngage(*victim);
        // The missile leaves at the damage point of 0.5 s and needs 80 / 900 = 0.09 s for the 80
        // between the two, so 0.05 s after the launch it is still in the air to be looked at.
        Seconds(0.55f);
        std::vector<Agent*> flying;
        // Asked for the missiles' base code, the walk also yields the kinds derived from it, which
        // is why the type code of the one it finds can be compared with the row's own kind.
        ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(flying[0]->GetTypeCode(), c.missile);
        if (const auto* const line = dynamic_cast<const LineMissile*>(flying[0])) {
            EXPECT_EQ(line->spillDistance.Value(), 12.0f);
            EXPECT_EQ(line->spillRadius.Value(), 34.0f);
        }
        // By now 1.55 s have passed: the missile has landed, the second swing has begun but its
        // damage point at 2.0 s is not reached, so the loss seen comes from one missile.
        Seconds(1.0f);
        EXPECT_EQ(victim->GetLife() < 100.0f, c.hurts) << "it lands its hit";
        AttackStopEngagingQuietly(attack);
        // The units stay in the world after their row. Moving them to (1800, 1800) takes them out
        // of the acquisition range of the next pair, which is placed at the same two points.
        for (Unit* const unit : {attacker, victim}) unit->position.SetPosition({1800, 1800});
        flying.clear();
        ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
        // The missiles are gathered first and removed once the walk is over, so the walk does not
        // run over a set that is changing. What is left of this row would otherwise be counted
        // among the next row's missiles.
        for (Agent* const missile : flying) RemoveAgent(missile);
    }
}

// A ranged weapon launches one missile a swing: each swing's hit lands once, after the flight.
TEST_F(AttackAbilityTest, ARangedUnitLaunchesOneMissileASwing) {
    AttackWeaponBlocks weapons = MeleeWeapons();
    weapons[0].weaponKind = 2;
    // The acquisition range has to grow along with the weapon range, because loading caps the
    // second by the first. With the melee value of 500 the range of 800 would be cut and the
    // victim at 720 would be out of reach.
    weapons[0].acquisitionRange = 900;
    weapons[0].weaponRange = 800;
    Unit* const archer = Fighter({512, 512}, 0, weapons);
    // The demo archer's missiles fly 900 a second: 0.8 s over the 720 between the two.
    archer->typeRecord = CodeFromString("karc");
    // The table of moments below is worked out from this speed, so a different value in the demo
    // data stops the test here and not with a puzzling loss of life later on.
    ASSERT_EQ(GetUnitTypeMissileSpeed(archer->typeRecord, 0), 900.0f);
    Unit* const victim = Fighter({1232, 512}, 1, AttackWeaponBlocks{});
    AttackAbility& attack = AttackOf(*archer);
    attack.acquireTimer.Cancel();
    attack.AttackEngage(*victim);
    struct Moment {
        Real after;
        Real lost;
    };
    // Launches at 0.5, 2.0 and 3.5 s, each landing 0.8 s later.
    const Moment moments[] = {{1.2f, 0}, {1.4f, 10}, {2.7f, 10}, {2.9f, 20}, {4.4f, 30}};
    Real now = 0;
    for (const Moment& m : moments) {
        // The moments count from the start of the first swing while Seconds takes a span, so only
        // the difference is advanced. They lie 0.1 s to either side of the first two landings at
        // 1.3 and 2.8 s and 0.1 s after the third at 4.3 s.
        Seconds(m.after - now);
        now = m.after;
        EXPECT_FLOAT_EQ(100.0f - victim->GetLife(), m.lost) << "at " << m.after << " s";
        std::vector<Agent*> flying;
        ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
        // A landed missile stays in the world for half a second. The first lands at 1.3 s and is
        // gone by 1.8 s, before the second launch at 2.0 s, so even counting landed ones there is
        // no moment with two.
        EXPECT_LE(flying.size(), 1u) << "at " << m.after << " s";
    }
    AttackStopEngagingQuietly(attack);
}

// A bouncing missile's shot with one jump of up to 200 among walkers, and a hit of 20.
AttackShot OneBounceAt(Unit& target) {
    AttackShot shot;
    shot.target = &target;
    shot.weaponType = 6;
    // The speed is part of the shot here. These shots are handed to LaunchAttackMissile directly,
    // with no swing and no look at the shooter's type, so the fighters can keep their walker type.
    shot.speed = 600;
    shot.area.targets = ParseFlagWords("ground");
    // The number counts the jumps after the first hit, so 1 lets the missile hurt two units and 3
    // lets it hurt four.
    shot.bounces = 1;
    shot.bounceRadius = 200;
    return shot;
}
DamageInfo HitOf20(Unit& source) {
    // A hit of 20 whose attack type meets the fighters' armor kind lands in full, so the tests can
    // read a loss of 20 or a plain share of it straight from a unit's life.
    DamageInfo hit = InitDamageInfo(20, 0, &source, 0, 0);
    hit.attackType = 1;
    return hit;
}

// A bouncing missile jumps on to the nearest other unit with what the weapon's damage loss leaves
// of its hit.
TEST_F(AttackAbilityTest, ABouncingMissileLosesTheWeaponsDamageLossAtEachJump) {
    const AttackWeaponBlocks unarmed{};
    // The source stands beyond the jump's reach of the first.
    Unit* const source = Fighter({300, 512}, 0, unarmed);
    // The source is 292 from the first unit, outside the jump radius of 200, while the second is
    // 58 away. That leaves the jump one unit to go to.
    Unit* const first = Fighter({592, 512}, 1, unarmed);
    Unit* const second = Fighter({650, 512}, 1, unarmed);
    AttackShot shot = OneBounceAt(*first);
    shot.damageLoss = 0.25f;
    LaunchAttackMissile(*source, shot, HitOf20(*source));
    // The flight takes 292 / 600 = 0.49 s and the jump 58 / 600 = 0.1 s, so both hits have landed
    // well within the second. The jump carries 20 * (1 - 0.25) = 15.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(100.0f - first->GetLife(), 20.0f);
    EXPECT_FLOAT_EQ(100.0f - second->GetLife(), 15.0f) << "a quarter is lost at the jump";
    EXPECT_FLOAT_EQ(source->GetLife(), 100.0f);
}

// A bouncing missile whose mask names no relation jumps on to an enemy of its shooter, though
// the shooter or one of its own stands nearer.
TEST_F(AttackAbilityTest, ABouncingMissileJumpsOnToAnEnemyNotBackToItsOwnSide) {
    struct Case {
        const char* what;
        bool sourceNear;
        bool allyNear;
    };
    const Case cases[] = {{"the shooter nearer", true, false},
                          {"an ally of the shooter nearer", false, true}};
    const AttackWeaponBlocks unarmed{};
    Real y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shooter stands 62 from the first unit in one row and 392 in the other, the ally 48
        // or 608. With a jump radius of 200 each row thus has exactly one unit of the shooter's
        // side within reach, and nearer than the enemy at 120.
        Unit* const source = Fighter({c.sourceNear ? 530.0f : 200.0f, y}, 0, unarmed);
        Unit* const first = Fighter({592, y}, 1, unarmed);
        Unit* const ally = Fighter({c.allyNear ? 640.0f : 1200.0f, y}, 0, unarmed);
        Unit* const enemy = Fighter({592, y + 120}, 1, unarmed);
        LaunchAttackMissile(*source, OneBounceAt(*first), HitOf20(*source));
        // The longer flight is 392 / 600 = 0.65 s and the jump to the enemy takes another 120 /
        // 600 = 0.2 s, so a second is enough in both rows.
        Seconds(1.0f);
        EXPECT_LT(first->GetLife(), 100.0f);
        EXPECT_LT(enemy->GetLife(), 100.0f) << "the jump reaches the enemy";
        EXPECT_FLOAT_EQ(source->GetLife(), 100.0f);
        EXPECT_FLOAT_EQ(ally->GetLife(), 100.0f);
        // The next row's units stand 600 further along y, beyond the jump radius of 200 from those
        // that this row leaves behind.
        y += 600;
    }
}

// A bouncing missile hits each unit of its chain once: a unit it hit two jumps before is not
// taken again though it stands nearest, and the marks that keep it off go with the missile.
TEST_F(AttackAbilityTest, ABouncingMissileHitsNoUnitTwiceAndItsMarksLeaveWithIt) {
    const AttackWeaponBlocks unarmed{};
    Unit* const source = Fighter({200, 500}, 0, unarmed);
    // From a the nearest is b at 60, then c at 85, while d is 202 away and out of reach. From b
    // the nearest is again a, which has been hit, so the missile goes to c. From c both a and b
    // are nearer than d at 120, yet d is the one left.
    Unit* const a = Fighter({600, 500}, 1, unarmed);
    Unit* const b = Fighter({660, 500}, 1, unarmed);
    Unit* const c = Fighter({630, 580}, 1, unarmed);
    // Beyond the reach of a and b, within that of c, and farther from c than a is.
    Unit* const d = Fighter({630, 700}, 1, unarmed);
    AttackShot shot = OneBounceAt(*a);
    shot.bounces = 3;
    LaunchAttackMissile(*source, shot, HitOf20(*source));
    std::vector<Agent*> flying;
    ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
    ASSERT_EQ(flying.size(), 1u);
    // A handle is kept because the missile leaves the world during the test. Resolving the handle
    // then answers null, whereas the plain pointer could not be asked whether its object still
    // exists.
    const ObjectHandle missile = flying[0]->Handle();
    // The first 400 take 0.67 s and the 60 from a to b another 0.1 s, so at 0.75 s the missile is
    // between the two: a has been hit and marked, b has not been reached.
    Seconds(0.75f);
    ASSERT_EQ(ResolveHandle(missile), flying[0]) << "it flies on from the first unit it hit";
    EXPECT_FLOAT_EQ(100.0f - a->GetLife(), 20.0f);
    EXPECT_FALSE(UnitMayBeTargetedBy(*a, flying[0]));
    EXPECT_TRUE(UnitMayBeTargetedBy(*a, source)) << "the mark keeps off this missile only";
    // The last hit lands about 1.1 s after the launch and the landed missile stays for half a
    // second. At 2.25 s it has gone, and so must have the marks it put on the units.
    Seconds(1.5f);
    for (Unit* const unit : {a, b, c, d}) EXPECT_FLOAT_EQ(100.0f - unit->GetLife(), 20.0f);
    EXPECT_EQ(ResolveHandle(missile), nullptr);
    std::vector<Agent*> restrictions;
    // The marks are agents of the type BuffBTAR. The walk covers the whole world and not just the
    // four units, so a mark that had come loose from its unit would be found too.
    ForEachAgentOfType(BuffBTAR::kTypeCode, &CollectAgent, &restrictions, true);
    EXPECT_TRUE(restrictions.empty()) << "its removal takes its marks off the units";
}

// A type's missile art names one model for both weapons, or one per weapon.
TEST_F(AttackAbilityTest, EachWeaponFliesItsEntryOfTheTypesMissileArt) {
    struct Case {
        const char* type;
        const char* art;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{"xma1", "missiles\\arrow", "missiles\\arrow", "missiles\\arrow"},
                          {"xma2", "missiles\\arrow,missiles\\bolt", "missiles\\arrow", "missiles\\bolt"},
                          {"xma3", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Unit* const unit = PlacedUnit({512, 512}, 0);
        unit->typeRecord = CodeFromString(c.type);
        // The art is stored for the type and not for the unit, so each row uses a type code of its
        // own and does not see what the row before it has set.
        TypeUIRecord::SetMissileArt(CodeFromString(c.type), c.art);
        // A comma separates the entries, and the weapon's index picks one. A list with a single
        // entry serves the second weapon as well: with missiles\arrow alone, weapons 0 and 1 both
        // get it.
        EXPECT_EQ(WeaponMissileArt(*unit, 0), c.first);
        EXPECT_EQ(WeaponMissileArt(*unit, 1), c.second);
    }
}

TEST_F(AttackAbilityTest, AnIgnoredTargetIsSkippedAndTheNinthTakesTheSoonestSlot) {
    Unit* const hunter = Fighter({512, 512}, 0);
    AttackAbility& attack = AttackOf(*hunter);
    std::vector<Unit*> foes;
    for (std::int32_t i = 0; i < 9; ++i) foes.push_back(Fighter({600.0f + 10.0f * static_cast<Real>(i), 700}, 1));
    for (std::int32_t i = 0; i < 8; ++i) {
        // AttackIgnoreTarget takes the unit to ignore from the current target, so the reference is
        // set by hand before each call. No fight is needed for it.
        SetToLiveAgent(attack.attackTarget, foes[static_cast<std::size_t>(i)]);
        attack.AttackIgnoreTarget();
        // The pause gives every slot a different time left. After the eighth foe the first slot
        // has run for 0.8 s and the last for 0.1 s, so it is settled which one the ninth foe
        // replaces.
        Seconds(0.1f);
    }
    // AttackIsIgnored answers with the index of the slot, so 0 means ignored in the first slot and
    // -1 means not ignored. Treating the answer as a truth value would turn both around.
    EXPECT_EQ(attack.AttackIsIgnored(*foes[0]), 0);
    EXPECT_FALSE(attack.AttackCanAcquire(*foes[0], true));
    SetToLiveAgent(attack.attackTarget, foes[8]);
    attack.AttackIgnoreTarget();
    EXPECT_EQ(attack.AttackIsIgnored(*foes[8]), 0) << "the first slot had the least time left";
    EXPECT_EQ(attack.AttackIsIgnored(*foes[0]), -1);
    attack.attackTarget.Clear();
    // The ninth entry was made last and runs for ten seconds, so 10.5 s empties its slot and all
    // the older ones.
    Seconds(10.5f);
    EXPECT_EQ(attack.AttackIsIgnored(*foes[1]), -1) << "ten seconds later the slots are empty";
}

TEST_F(AttackAbilityTest, TenHitsOfTenLandAtTheDamagePointAndThenEachCooldown) {
    Unit* const attacker = Fighter({512, 512}, 0);
    AttackWeaponBlocks unarmed{};
    Unit* const victim = Fighter({592, 512}, 1, unarmed);
    AttackAbility& attack = AttackOf(*attacker);
    attack.acquireTimer.Cancel();
    attack.AttackEngage(*victim);
    std::vector<Real> hits;
    Real life = victim->GetLife();
    Real clock = 0;
    // The fight needs 14 s, which is 280 steps of 0.05 s. The limit of 400 steps only makes a test
    // whose hits do not land come to an end.
    for (std::int32_t step = 0; step < 400 && victim->GetLife() > 0; ++step) {
        AdvanceFirstClock(0.05f);
        clock += 0.05f;
        // Hits are 1.5 s apart and a step is 0.05 s long, so one step sees at most one hit. The
        // time noted for it is the end of the step in which it landed, up to one step late.
        if (victim->GetLife() < life) {
            EXPECT_FLOAT_EQ(life - victim->GetLife(), 10.0f);
            hits.push_back(clock);
            life = victim->GetLife();
        }
    }
    ASSERT_EQ(hits.size(), 10u) << "ceil(100 / 10) hits";
    EXPECT_NEAR(hits.front(), 0.5f, 0.051f) << "the first at the damage point";
    // The tolerance is one step of the clock plus a little for rounding, because each time is
    // known only to the step. The last hit is expected at 0.5 + 9 * 1.5 = 14.0 s.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.5f, 0.051f);
    EXPECT_NEAR(hits.back(), 14.0f, 0.051f);
}

TEST_F(AttackAbilityTest, AcquisitionScoringAndTheHitsDrawOnlyFromTheCombatStream) {
    // This refers to the game's own generator and is no copy, so the streams hashed after the
    // fight are the ones that the fight has used.
    const GameRandom& random = *GetGameRandom();
    std::vector<std::uint32_t> before;
    // The hashes are taken before a single unit exists, since attaching an attack already draws a
    // random delay. A draw from another stream would shift the numbers that the stream's other
    // users get.
    for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n)
        before.push_back(HashStreamState(random.Stream(n)));
    // Attach (the first acquisition's random delay), searches with their scores, and three
    // seconds of a fight: swings and the damage rolls.
    Unit* const attacker = Fighter({512, 512}, 0);
    Fighter({592, 512}, 1);
    Fighter({512, 600}, 1);
    // The result does not matter. The searches are repeated so that a draw made while scoring or
    // choosing would show up in the hashes below.
    for (std::int32_t i = 0; i < 5; ++i) AttackOf(*attacker).AttackFindTarget(false);
    Seconds(3.0f);
    ASSERT_NE(AttackOf(*attacker).CurrentTarget(), nullptr) << "the fight is on";
    for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n) {
        const std::uint32_t now = HashStreamState(random.Stream(n));
        if (n == 2) {
            EXPECT_NE(now, before[n]) << "the combat stream was drawn from";
        } else {
            EXPECT_EQ(now, before[n]) << "stream " << n;
        }
    }
}

TEST_F(AttackAbilityTest, ATargetThatGetsBeyondTheRangeAndAllowanceBeforeTheDamagePointIsMissed) {
    AttackWeaponBlocks weapons = MeleeWeapons();
    weapons[0].weaponSharedValue = 50;  // the allowance
    AttackWeaponBlocks unarmed{};
    struct Case {
        const char* what;
        Real movedTo;
        bool hit;
    };
    // A blow still lands up to the weapon range plus the allowance, 100 + 50 = 150. The first row
    // moves the victim to exactly that distance and expects a hit, the second to 200 and expects a
    // miss.
    const Case cases[] = {{"within the allowance", 512 + 150, true}, {"beyond it", 512 + 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pair each time: nothing of the last engagement is left on the attacker.
        Unit* const attacker = Fighter({512, 512}, 0, weapons);
        Unit* const victim = Fighter({592, 512}, 1, unarmed);
        AttackAbility& attack = AttackOf(*attacker);
        attack.acquireTimer.Cancel();
        std::vector<SimulationEvent> notices;
        GetGame()->Events().AddDrain(Collect, &notices);
        attack.AttackEngage(*victim);
        // The victim moves 0.2 s into the swing and 0.4 s more take the clock past the damage
        // point at 0.5 s. The swing has therefore begun on a victim in range, and the distance is
        // judged again when the blow falls.
        Seconds(0.2f);
        victim->position.SetPosition({c.movedTo, 512});
        Seconds(0.4f);
        GetGame()->Events().DrainAll();
        // The drain is taken off with the same function and context it was added with. The vector
        // ends with this pass of the loop, and a drain left behind would write into it in the next
        // one.
        GetGame()->Events().RemoveDrain(Collect, &notices);
        EXPECT_EQ(victim->GetLife() < 100.0f, c.hit);
        // The blow that falls short tells the view side to show the miss over the attacker.
        const auto missed = [&](const SimulationEvent& e) {
            const auto* const miss = std::get_if<MissTextShown>(&e);
            return miss != nullptr && miss->unit == attacker->Handle();
        };
        EXPECT_EQ(std::count_if(notices.begin(), notices.end(), missed), c.hit ? 0 : 1);
        AttackStopEngagingQuietly(attack);
        for (Unit* const unit : {attacker, victim}) unit->position.SetPosition({1800, 1800});
    }
}

TEST_F(AttackAbilityTest, EverySwingTellsTheAttackersAbilitiesOfItsTargetAndNoneOfTheVictims) {
    Unit* const attacker = Fighter({512, 512}, 0);
    AttackWeaponBlocks unarmed{};
    Unit* const victim = Fighter({592, 512}, 1, unarmed);
    testing::TestAbility* const heard = testing::GiveTestAbility(*attacker, "attacker's");
    testing::TestAbility* const other = testing::GiveTestAbility(*victim, "victim's");
    ASSERT_NE(heard, nullptr);
    ASSERT_NE(other, nullptr);
    AttackAbility& attack = AttackOf(*attacker);
    attack.acquireTimer.Cancel();
    attack.AttackEngage(*victim);
    // Swings start at 0, 1.5 and 3.0 s.
    Seconds(3.2f);
    // The fourth swing would start at 4.5 s, so 3.2 s hold exactly three. Each of them names the
    // victim, and the notice comes at the start: the third swing is counted although its damage
    // point at 3.5 s has not been reached.
    EXPECT_EQ(heard->notifications, (std::vector<Agent*>{victim, victim, victim}));
    EXPECT_TRUE(other->notifications.empty());
    AttackStopEngagingQuietly(attack);
}

// A blow goes to the target unless an ability of the attacker takes it over, and the attacker's
// abilities hear what it dealt (nothing when taken over); an attack's missile shows its source's
// hit effect, so they hear its hit too when it lands; a missile weapon whose launch is taken over
// launches nothing.
TEST_F(AttackAbilityTest, AnAbilityMayTakeTheLaunchOverAndTheAttackersAbilitiesHearWhatTheBlowDealt) {
    struct Case {
        const char* what;
        std::int32_t weaponType;
        bool takenOver;
        std::int32_t launch;   // the launch kind the taking ability is asked for
        Real lifeLost;         // by the victim, 1.5 s after the swing starts
        std::size_t missiles;  // in flight at the damage point
        std::vector<Real> dealt;
    };
    const Case cases[] = {
        {"a blow lands and is heard", 1, false, 1, Real(10), 0, {Real(10)}},
        {"a blow taken over deals nothing", 1, true, 1, Real(0), 0, {Real(0)}},
        {"an impact blow is a direct launch too", 4, true, 1, Real(0), 0, {Real(0)}},
        {"a missile flies and lands, and its hit is heard", 2, false, 2, Real(10), 1, {Real(10)}},
        {"a missile taken over never flies", 2, true, 2, Real(0), 0, {}},
        {"a bouncing missile is the fourth launch", 6, true, 4, Real(0), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttackWeaponBlocks weapons = MeleeWeapons();
        weapons[0].weaponKind = c.weaponType;
        Unit* const attacker = Fighter({512, 512}, 0, weapons);
        // A missile's speed is its type's: the demo archer's.
        attacker->typeRecord = CodeFromString("karc");
        Unit* const victim = Fighter({592, 512}, 1, AttackWeaponBlocks{});
        testing::TestAbility* const taker = testing::GiveTestAbility(*attacker, "taker");
        ASSERT_NE(taker, nullptr);
        // The tier and the takesLaunch switch are set in every row. A row that does not take the
        // launch over therefore still sees the ability being asked, and the log shows which launch
        // kind it was asked for.
        taker->launchTier = 19;
        taker->takesLaunch = c.takenOver;
        // All test abilities write to one shared log. It is emptied here so that the comparison
        // below sees this row's entry and nothing written while the units were being made.
        testing::AbilityLog().clear();
        AttackAbility& attack = AttackOf(*attacker);
        attack.acquireTimer.Cancel();
        const Real life = victim->GetLife();
        attack.AttackEngage(*victim);
        // Just after the damage point a missile that was launched is still flying, since it needs
        // 0.09 s for the distance. This is the moment at which a launch and a prevented launch
        // differ in the count of missiles.
        Seconds(0.55f);
        std::vector<Agent*> flying;
        ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
        EXPECT_EQ(flying.size(), c.missiles);
        EXPECT_EQ(testing::AbilityLog(),
                  (std::vector<std::string>{"launch taker " + std::to_string(c.launch)}));
        // This brings the time to 1.5 s. The first hit has landed and the next damage point is at
        // 2.0 s, so the loss and the amounts heard belong to one swing.
        Seconds(0.95f);
        EXPECT_FLOAT_EQ(life - victim->GetLife(), c.lifeLost);
        std::vector<Real> heard;
        for (const auto& [target, amount] : taker->dealt) {
            EXPECT_EQ(target, victim);
            heard.push_back(amount);
        }
        // The two kinds of weapon differ when their launch is taken over: a direct blow is still
        // reported, with an amount of 0, while a missile that was not launched reports nothing and
        // the list stays empty.
        EXPECT_EQ(heard, c.dealt);
        AttackStopEngagingQuietly(attack);
        for (Unit* const unit : {attacker, victim}) unit->position.SetPosition({1800, 1800});
        flying.clear();
        ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
        for (Agent* const missile : flying) RemoveAgent(missile);
    }
}

TEST_F(AttackAbilityTest, TwoEnemiesInRangeFightUntilOneDiesTenHitsLater) {
    // Neither unit is told to attack. They stand 80 apart, within the weapon range of 100, and
    // their acquisition timers are left running, so the fight has to start by itself.
    Unit* const a = Fighter({512, 512}, 0);
    Unit* const b = Fighter({592, 512}, 1);
    Seconds(1.0f);
    EXPECT_EQ(AttackOf(*a).CurrentTarget(), b);
    EXPECT_EQ(AttackOf(*b).CurrentTarget(), a) << "the one attacked strikes back";
    // The death itself is the unit code's (a running game's cross test sees it): here the fight
    // is watched until the first one reaches life 0; the one that struck first stands.
    for (std::int32_t step = 0; step < 400 && a->GetLife() > 0 && b->GetLife() > 0; ++step) AdvanceFirstClock(0.05f);
    // The loop ends as soon as one of them is down or after 20 s. If neither fell, b is taken as
    // the loser here and the check of its life reports the failure.
    Unit* const loser = a->GetLife() <= 0 ? a : b;
    Unit* const survivor = loser == a ? b : a;
    EXPECT_EQ(loser->GetLife(), 0.0f);
    EXPECT_GT(survivor->GetLife(), 0.0f);
    EXPECT_EQ(static_cast<std::int32_t>(survivor->GetLife()) % 10, 0) << "exactly 10 a hit";
}

TEST_F(AttackAbilityTest, TheOrderChecksOfAUnitThatCannotMoveAnswerByTargetRangeAndMask) {
    AttackWeaponBlocks weapons = MeleeWeapons();
    // Both weapons are given the same mask so that the rows differ by order, target and distance
    // and not by what the weapons may strike. The first weapon keeps its melee reach of 100, the
    // second shoots 400 far.
    weapons[0].targetFlagsA = 2;
    weapons[1] = MeleeWeapons()[0];
    weapons[1].weaponKind = 3;  // artillery
    weapons[1].weaponRange = 400;
    weapons[1].targetFlagsA = 2;
    Unit* const attacker = Fighter({512, 512}, 0, weapons);
    Unit* const ally = Fighter({560, 512}, 0);
    Unit* const near = Fighter({592, 512}, 1);
    Unit* const far = Fighter({900, 512}, 1);
    AttackAbility& attack = AttackOf(*attacker);
    // The minimum range is set after loading, so its flag has to be raised by hand too. Loading
    // raises it by itself when the first block names a minimum range above zero.
    attack.minimumRange.SetValue(200);
    attack.flags |= AttackAbility::kFlagMinimumRange;
    struct Case {
        const char* what;
        std::int32_t status;
        std::int32_t want;
    };
    // The answers are worked out while this table is built, so all of them refer to the map before
    // its cells are closed below. The ground rows lie 88, 888 and 300 from the attacker, against a
    // minimum of 200 and an artillery range of 400.
    const Case cases[] = {
        {"the attack alone", attack.CheckOrderForm(AttackAbility::kOrderAttack), 0},
        {"a move is not the attack's", attack.CheckOrderForm(0xD0012), AttackAbility::kStatusRefused},
        {"an ally with the target form", attack.CheckTargetOrderForm(AttackAbility::kOrderTargetForm, ally),
         AttackAbility::kStatusRefused},
        {"an enemy beyond its reach", attack.CheckTargetOrderForm(AttackAbility::kOrderAttack, far),
         AttackAbility::kStatusOutOfRange},
        {"an enemy within it", attack.CheckTargetOrderForm(AttackAbility::kOrderAttack, near), 0},
        {"an attack-move of an immobile unit whose mask is 2",
         attack.CheckPointOrderForm(AttackAbility::kOrderAttack, 900, 900), 85},
        {"the ground inside the minimum range",
         attack.CheckPointOrderForm(AttackAbility::kOrderAttackPoint, 600, 512), AttackAbility::kStatusTooClose},
        {"the ground beyond the artillery's range",
         attack.CheckPointOrderForm(AttackAbility::kOrderAttackPoint, 1400, 512), AttackAbility::kStatusOutOfRange},
        {"the ground within it", attack.CheckPointOrderForm(AttackAbility::kOrderAttackPoint, 812, 512), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, c.want) << c.what;

    // Ground that some kind of unit can still cross may be attacked; ground closed to walkers,
    // floaters and fliers alike may not.
    SetCellFlagsAtPoint(812, 512, 2 | 8, true);
    EXPECT_EQ(attack.CheckPointOrderForm(AttackAbility::kOrderAttackPoint, 812, 512), 0) << "fliers pass";
    // The flag 4 comes on top of the 2 and 8 that the cell already has. Only with all three set
    // can no kind of unit pass, and only then is the same point refused.
    SetCellFlagsAtPoint(812, 512, 4, true);
    EXPECT_EQ(attack.CheckPointOrderForm(AttackAbility::kOrderAttackPoint, 812, 512),
              AttackAbility::kStatusUnpathable);
    // This point is 364 from the attacker, again between the minimum range of 200 and the range of
    // 400. Nothing but the cell differs, so the refusal above was due to the flags and not to the
    // distance.
    EXPECT_EQ(attack.CheckPointOrderForm(AttackAbility::kOrderAttackPoint, 876, 512), 0)
        << "the next cell is open";
}

TEST_F(AttackAbilityTest, ATargetFoundWhileASwingFinishesWaitsAsThePendingTarget) {
    Unit* const attacker = Fighter({512, 512}, 0);
    Unit* const victim = Fighter({592, 512}, 1);
    AttackAbility& attack = AttackOf(*attacker);
    attack.acquireTimer.Cancel();
    // The flag is raised by hand in place of playing a swing to its end. While it is set,
    // AttackEngage leaves the current target empty and keeps the new one as pending.
    attack.flags |= AttackAbility::kFlagSwingFinishing;
    attack.AttackEngage(*victim);
    EXPECT_EQ(attack.CurrentTarget(), nullptr);
    EXPECT_EQ(ResolveHandle(attack.pendingTarget.Handle()), victim);
    attack.flags &= ~AttackAbility::kFlagSwingFinishing;
    // The same call without the flag engages the victim at once and empties the pending reference,
    // so the target is not kept in both places.
    attack.AttackEngage(*victim);
    EXPECT_EQ(attack.CurrentTarget(), victim) << "engaged once the swing is over";
    EXPECT_TRUE(attack.pendingTarget.IsEmpty());
}

// --- The weapons' queries and changes. ---

TEST_F(AttackAbilityTest, TheWeaponFlagsAnswerTheKindsAskedForAndOnlyEnabledWeaponsWhenAsked) {
    AttackAbility& attack = AttackOf(*Fighter({512, 512}, 0));
    struct Case {
        const char* what;
        std::int32_t type0, type1;
        std::uint32_t mask0, mask1;
        bool enabled1;
        bool melee, ranged, special, enabledOnly;
        std::uint32_t want;
    };
    const std::uint32_t ground = ParseFlagWords("ground");
    // The answer has one bit per weapon, 1 for the first and 2 for the second. Types 2, 3 and 8
    // count as ranged, 1 as melee and 0 as neither. A mask of 64 makes a weapon special whatever
    // its type, so a melee weapon with it answers only to the special question.
    const Case cases[] = {
        {"a melee and a ranged weapon, melee asked", 1, 2, ground, ground, true, true, false, false, false,
         1},
        {"the same, ranged asked", 1, 2, ground, ground, true, false, true, false, false, 2},
        {"both kinds of the value effects", 1, 2, ground, ground, true, true, true, false, false, 3},
        {"a disabled ranged weapon still counts", 1, 2, ground, ground, false, true, true, false, false, 3},
        {"but not with enabled only", 1, 2, ground, ground, false, true, true, false, true, 1},
        {"a tree mask is special, not melee", 1, 8, 64, ground, true, true, false, false, false, 0},
        {"special asked", 1, 8, 64, ground, true, false, false, true, false, 1},
        {"artillery and line artillery are ranged", 3, 8, ground, ground, true, false, true, false, false, 3},
        {"no weapon type is neither", 0, 0, ground, ground, true, true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attack.weaponType[0] = c.type0;
        attack.weaponType[1] = c.type1;
        attack.targetMask[0] = c.mask0;
        attack.targetMask[1] = c.mask1;
        // The first argument is a mask of weapons and not an index: 1 names the first weapon and 2
        // the second. Each row sets types, masks and both switches anew, so no row depends on the
        // one before it.
        attack.AttackSetWeaponsEnabled(1, true);
        attack.AttackSetWeaponsEnabled(2, c.enabled1);
        EXPECT_EQ(attack.AttackWeaponFlags(c.melee, c.ranged, c.special, c.enabledOnly), c.want);
    }
}

TEST_F(AttackAbilityTest, TheArtilleryTestCountsLineArtilleryOnlyWhenAsked) {
    AttackAbility& attack = AttackOf(*Fighter({512, 512}, 0));
    struct Case {
        const char* what;
        std::int32_t type0, type1;
        bool enabled0;
        bool withoutType8, withType8;
        std::int32_t first;
    };
    // The index answers 0 for artillery on the first weapon and also when there is none, as the
    // last row shows. A caller has to ask AttackHasArtillery before relying on it. That question
    // skips disabled weapons, while the index does not care whether the weapon is enabled.
    const Case cases[] = {
        {"plain artillery", 3, 1, true, true, true, 0},
        {"line artillery", 8, 1, true, false, true, 0},
        {"artillery on the second weapon", 1, 3, true, true, true, 1},
        {"a disabled one shoots nothing, but stays the first", 3, 1, false, false, false, 0},
        {"none", 1, 2, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attack.weaponType[0] = c.type0;
        attack.weaponType[1] = c.type1;
        attack.AttackSetWeaponsEnabled(1, c.enabled0);
        attack.AttackSetWeaponsEnabled(2, true);
        EXPECT_EQ(attack.AttackHasArtillery(false), c.withoutType8);
        EXPECT_EQ(attack.AttackHasArtillery(true), c.withType8);
        EXPECT_EQ(attack.AttackFirstArtilleryWeapon(), c.first);
    }
}

TEST_F(AttackAbilityTest, LoadingTakesTheMinimumRangeFromTheDataAndTheGuardDistanceFromItsConstant) {
    struct Case {
        Real minimumRange;
        bool flagged;
    };
    // Loading raises the minimum range flag exactly when the value is above zero. The rows use 200
    // and 0, while the second block holds 999 in both, which would show up in the value if it were
    // read.
    for (const Case& c : {Case{200, true}, Case{0, false}}) {
        SCOPED_TRACE(c.minimumRange);
        AttackWeaponBlocks weapons = MeleeWeapons();
        weapons[0].minimumRange = c.minimumRange;
        weapons[1].minimumRange = 999;  // the second block's is not read
        const AttackAbility& attack = AttackOf(*Fighter({512, 512}, 0, weapons));
        EXPECT_EQ(attack.minimumRange.Value(), c.minimumRange);
        EXPECT_EQ((attack.flags & AttackAbility::kFlagMinimumRange) != 0, c.flagged);
        EXPECT_EQ(attack.guardDistance.Value(),
                  GetGameConstReal(ability_names::kCombatSection, ability_names::kGuardDistanceKey));
        // The check before this one compares two readings of the same constant and would also hold
        // if both were wrong. The plain number ties it to the demo data.
        EXPECT_EQ(attack.guardDistance.Value(), 1500.0f) << "the demo data's";
    }
}

// Every change reaches the weapons of its mask and only them, by the amount given.
TEST_F(AttackAbilityTest, EachWeaponChangeChangesWhatItNamesOnTheWeaponsOfItsMask) {
    AttackWeaponBlocks weapons = MeleeWeapons();
    // The second weapon becomes a full copy of the first, so both start from the same values and a
    // change that hits the wrong weapon can be seen.
    weapons[1] = weapons[0];
    AttackAbility& attack = AttackOf(*Fighter({512, 512}, 0, weapons));
    struct Case {
        const char* what;
        // Each row pairs a change with the way to read back what it changed, so one loop can test
        // them all. Both get the ability passed in, and the weapon is named by a mask in the
        // change and by an index in the reading.
        std::function<void(AttackAbility&, std::uint32_t)> change;
        std::function<Real(const AttackAbility&, std::int32_t)> read;
        Real by;
    };
    const Case cases[] = {
        {"dice", [](AttackAbility& a, std::uint32_t m) { a.AttackAddDiceDelta(2, m); },
         [](const AttackAbility& a, std::int32_t w) { return Real(a.diceCount[w]); }, 2},
        {"base damage", [](AttackAbility& a, std::uint32_t m) { a.AttackAddBaseDamageDelta(-3, m); },
         [](const AttackAbility& a, std::int32_t w) { return Real(a.baseDamage[w]); }, -3},
        {"damage bonus", [](AttackAbility& a, std::uint32_t m) { a.AttackAddDamageBonusDelta(4, m); },
         [](const AttackAbility& a, std::int32_t w) { return Real(a.damageBonus[w]); }, 4},
        {"missile value (the bounces)",
         [](AttackAbility& a, std::uint32_t m) { a.AttackAddMissileValueDelta(1, m); },
         [](const AttackAbility& a, std::int32_t w) { return Real(a.missileValue[w]); }, 1},
        {"range", [](AttackAbility& a, std::uint32_t m) { a.AttackAddRangeDelta(50, m); },
         [](const AttackAbility& a, std::int32_t w) { return a.weaponRange[w].Value(); }, 50},
        {"missile factor (the damage loss)",
         [](AttackAbility& a, std::uint32_t m) { a.AttackAddMissileFactorDelta(0.25f, m); },
         [](const AttackAbility& a, std::int32_t w) { return a.missileFactor[w].Value(); }, 0.25f},
        {"line value A", [](AttackAbility& a, std::uint32_t m) { a.AttackAddLineValueADelta(30, m); },
         [](const AttackAbility& a, std::int32_t w) { return a.spillDistance[w].Value(); }, 30},
        {"line value B", [](AttackAbility& a, std::uint32_t m) { a.AttackAddLineValueBDelta(40, m); },
         [](const AttackAbility& a, std::int32_t w) { return a.spillRadius[w].Value(); }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One ability goes through all the rows and keeps every change, so the starting values are
        // read again for each row and not once for the test.
        const Real before[] = {c.read(attack, 0), c.read(attack, 1)};
        // Mask 2 reaches only the weapon of index 1, which the messages call the second one. The
        // call for both weapons then follows, so index 1 has gained the amount twice and index 0
        // once.
        c.change(attack, 2);
        EXPECT_EQ(c.read(attack, 0), before[0]) << "weapon 1 is not in the mask";
        EXPECT_EQ(c.read(attack, 1), before[1] + c.by);
        c.change(attack, kBothWeapons);
        EXPECT_EQ(c.read(attack, 0), before[0] + c.by);
        EXPECT_EQ(c.read(attack, 1), before[1] + c.by + c.by);
    }
    // Weapon 1 took each change once: three dice of one side, 6 and a bonus of 4.
    EXPECT_EQ(attack.AttackMaxDamage(0), 3 * 1 + 6 + 4) << "the damage follows";
}

TEST_F(AttackAbilityTest, WeaponsSwitchByMaskAndAFightEndsWithTheWeaponItNeeds) {
    Unit* const attacker = Fighter({512, 512}, 0);
    Unit* const victim = Fighter({592, 512}, 1, AttackWeaponBlocks{});
    AttackAbility& attack = AttackOf(*attacker);
    attack.acquireTimer.Cancel();
    attack.AttackEngage(*victim);
    ASSERT_EQ(attack.CurrentTarget(), victim);
    // Switching off a weapon breaks off the fight only if that weapon is the one in use. The
    // victim was engaged with the first weapon, so mask 2 must leave the target alone and mask 1
    // must clear it.
    attack.AttackSetWeaponsEnabled(2, false);
    EXPECT_EQ(attack.CurrentTarget(), victim) << "the second weapon is not the one fighting";
    attack.AttackSetWeaponsEnabled(1, false);
    EXPECT_FALSE(attack.WeaponEnabled(0));
    EXPECT_EQ(attack.CurrentTarget(), nullptr) << "the fight ends with its weapon";
    // With both weapons switched off the attack has nothing to strike with and reports itself
    // unusable.
    EXPECT_FALSE(attack.AttackIsUsable());
    attack.AttackSetWeaponsEnabled(kBothWeapons, true);
    EXPECT_TRUE(attack.WeaponEnabled(0) && attack.WeaponEnabled(1));

    // The marks are bits of their own: they neither enable nor disable.
    attack.AttackSetWeaponMark(2, true);
    EXPECT_FALSE(attack.WeaponMarked(0));
    EXPECT_TRUE(attack.WeaponMarked(1));
    // The mark bits lie side by side as the enabled bits do, and the shift by 1 picks the second
    // weapon's. The whole masked value is compared, so the test fixes where the bit is stored as
    // well as what the query answers.
    EXPECT_EQ(attack.flags & (AttackAbility::kFlagWeaponMark << 1), AttackAbility::kFlagWeaponMark << 1);
    attack.AttackSetWeaponMark(kBothWeapons, false);
    EXPECT_FALSE(attack.WeaponMarked(1));
    EXPECT_TRUE(attack.WeaponEnabled(1));
    AttackStopEngagingQuietly(attack);
}

// A weapon whose data names the targets of an area gets its descriptor when the weapons load: its
// code and its five values; new weapons replace it, and it goes with the attack.
TEST_F(AttackAbilityTest, AnAreaWeaponGetsItsAreaDescriptorWhenTheWeaponsLoad) {
    AttackWeaponBlocks weapons = MeleeWeapons();
    weapons[0].targetFlagsB = ParseFlagWords("ground,structure");
    weapons[0].areaFullRadius = 40;
    weapons[0].areaMediumRadius = 90;
    weapons[0].areaSmallRadius = 150;
    weapons[0].areaMediumFactor = 0.5f;
    weapons[0].areaSmallFactor = 0.25f;
    Unit* const engine = Fighter({512, 512}, 0, weapons);
    AttackAbility& attack = AttackOf(*engine);
    // This pointer is good only as long as these weapons stay loaded, because a change of weapons
    // removes the record. After the change the test goes by the handle it has kept.
    const AreaRecord* const splash = attack.WeaponSplash(0);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->areaWord, ParseFlagWords("ground,structure"));
    std::vector<Real> values;
    for (const RealMember& value : splash->areaReals) values.push_back(value.Value());
    // The order of the five values is part of the check: the full, medium and small radius, then
    // the factors of the medium and the small band.
    EXPECT_EQ(values, (std::vector<Real>{40, 90, 150, 0.5f, 0.25f}));
    EXPECT_EQ(attack.WeaponSplash(1), nullptr) << "no area, no descriptor";
    const AttackArea area = AttackAreaOf(splash, 0);
    EXPECT_EQ(area.targets, splash->areaWord);
    EXPECT_EQ(area.full, 40.0f);
    EXPECT_EQ(area.factorSmall, 0.25f);

    const ObjectHandle first = attack.splash[0];
    // The dump shows each weapon's descriptor between the suspend count and the acquisition range,
    // where the saved state keeps it, without changing the count of the field block.
    DumpSink sink;
    attack.DumpFields(sink);
    char line[160];
    // The expected lines are joined into one string, so the search succeeds only if they follow
    // each other directly and in this order. The second weapon has no descriptor and is shown with
    // the handle -1 -1.
    std::snprintf(line, sizeof line,
                  "acquireSuspendCount: 0\nsplash[0]: handle %d %d\nsplash[1]: handle -1 -1\n"
                  "acquireRange:",
                  static_cast<int>(first.index), static_cast<int>(first.serial));
    EXPECT_NE(sink.Text().find(line), std::string::npos) << sink.Text();
    EXPECT_EQ(sink.ItemCount(), attack.CountFields(0));
    // The melee weapons name no area targets, so this change must both remove the old record and
    // make no new one.
    ChangeAttackWeapons(attack, MeleeWeapons());
    EXPECT_EQ(ResolveHandle(first), nullptr) << "the old weapons' descriptor went with them";
    EXPECT_EQ(attack.WeaponSplash(0), nullptr);
    // The area weapons are loaded once more so that there is a descriptor to lose when the ability
    // itself is removed from the unit.
    ChangeAttackWeapons(attack, weapons);
    const ObjectHandle second = attack.splash[0];
    ASSERT_NE(ResolveHandle(second), nullptr);
    RemoveAbility(*engine, &attack);
    EXPECT_EQ(ResolveHandle(second), nullptr) << "it goes with the attack";
}

// The checks of one target that the search and the orders share.
TEST_F(AttackAbilityTest, TheTargetCheckRefusesWhatTheAttackMayNotTakeAndSparesFliersTheMinimumRange) {
    AttackWeaponBlocks weapons = MeleeWeapons();
    weapons[0].targetFlagsA = ParseFlagWords("ground,air");
    weapons[0].weaponRange = 400;
    // Unlike in the order checks, the minimum range comes through the weapon block, so loading
    // sets both the value and its flag. Targets at 300 lie between 200 and 400, those at 88 are
    // too near.
    weapons[0].minimumRange = 200;
    Unit* const attacker = Fighter({512, 512}, 0, weapons);
    AttackAbility& attack = AttackOf(*attacker);
    struct Case {
        const char* what;
        Vector2 at;
        std::function<void(Unit&)> make;
        std::int32_t acquiring, ordered;
    };
    const Case cases[] = {
        {"a unit in reach", {812, 512}, [](Unit&) {}, 0, 0},
        {"one too near",
         {600, 512},
         [](Unit&) {},
         AttackAbility::kStatusTooClose,
         AttackAbility::kStatusTooClose},
        {"a flier too near", {600, 512}, [](Unit& u) { u.unitFlags |= kUnitFlagAir; }, 0, 0},
        {"a flier held to the ground",
         {600, 512},
         [](Unit& u) {
             u.unitFlags |= kUnitFlagAir;
             // The unit is still marked as an air unit, but a height lock holds it down. The
             // minimum range is waived only for units really in the air, so this one is too close,
             // as a walker would be.
             u.heightLockCount = 1;
         },
         AttackAbility::kStatusTooClose,
         AttackAbility::kStatusTooClose},
        {"an invulnerable unit",
         {812, 512},
         [](Unit& u) { u.SetFlags(u.Flags() | kAgentFlagInvulnerable); },
         135,
         135},
        {"an invulnerable unit of second flag 0x400",
         {812, 512},
         [](Unit& u) {
             u.SetFlags(u.Flags() | kAgentFlagInvulnerable);
             u.extraFlags |= 0x400;
         },
         AttackAbility::kStatusRefused,
         AttackAbility::kStatusRefused},
        {"a unit out of the world",
         {812, 512},
         [](Unit& u) { u.SetFlags(u.Flags() | kAgentFlagOutOfWorld); },
         AttackAbility::kStatusRefused,
         AttackAbility::kStatusRefused},
    };
    Real y = 512;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const target = Fighter({c.at.x, y}, 1, AttackWeaponBlocks{});
        // The attacker moves along with each row, so the distance to the target is decided by x
        // alone and stays 300 or 88 as the table intends.
        attacker->position.SetPosition({512, y});
        c.make(*target);
        EXPECT_EQ(attack.AttackCheckTarget(target, true), c.acquiring);
        EXPECT_EQ(attack.AttackCheckTarget(target, false), c.ordered);
        // The target stays in the world after its row, so the two flags are taken off again before
        // it is moved out of the way.
        target->SetFlags(target->Flags() & ~(kAgentFlagInvulnerable | kAgentFlagOutOfWorld));
        target->position.SetPosition({1900, 1900});
        y += 100;
    }
}

// With the fog on, the owner's player attacks only what it sees.
TEST_F(AttackAbilityTest, TheTargetCheckRefusesAUnitTheOwnersPlayerDoesNotSee) {
    Unit* const attacker = Fighter({512, 512}, 0);
    Unit* const target = Fighter({592, 512}, 1, AttackWeaponBlocks{});
    AttackAbility& attack = AttackOf(*attacker);
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(attack.AttackCheckTarget(target, true), 0) << "without the fog every place is seen";
    // A grid over the map that nobody has seen yet, under the fog.
    game->Vision().SizeToMap(64, 64, 16, 16);
    // The fog is on and no sight pass has been made, so the owner's player sees no place at all. A
    // target 80 away is then refused both to the search and to an order.
    game->Vision().SetFogSwitches(true, true);
    EXPECT_EQ(attack.AttackCheckTarget(target, true), AttackAbility::kStatusRefused);
    EXPECT_EQ(attack.AttackCheckTarget(target, false), AttackAbility::kStatusRefused);
    game->Vision().SetFogSwitches(false, false);
    EXPECT_EQ(attack.AttackCheckTarget(target, true), 0) << "without the fog it is seen again";
}

TEST_F(AttackAbilityTest, TheWakeOrderIsTheAttacksAndOnlyAPlayersUnitEndsItsReturnHomeWithTheHomeCheck) {
    Unit* const mine = Fighter({512, 512}, 0);
    Unit* const neutral = Fighter({512, 900}, 12);
    EXPECT_EQ(AttackOf(*mine).CheckOrderForm(AttackAbility::kOrderWake), 0);
    struct Case {
        Unit* unit;
        bool stillReturning;
    };
    for (const Case& c : {Case{mine, false}, Case{neutral, true}}) {
        SCOPED_TRACE(c.unit->OwnerPlayerIndex());
        AttackAbility& attack = AttackOf(*c.unit);
        // The state of a unit on its way home is set up by hand, with the flag raised and the
        // repeated check scheduled. No movement is needed to test what stopping the check leaves
        // behind.
        attack.flags |= AttackAbility::kFlagReturningHome;
        attack.homeTimer.Start(2, AttackAbility::kEventGuardCheck, &attack, true, false);
        attack.AttackStopHomeCheck();
        // The timer has to stop for both units. The flag is where they differ: player 0's unit
        // drops it and counts as no longer returning, the neutral unit of owner 12 keeps it.
        EXPECT_FALSE(attack.homeTimer.IsScheduled());
        EXPECT_EQ((attack.flags & AttackAbility::kFlagReturningHome) != 0, c.stillReturning);
    }
}

// --- What every missile does, the attack's and the spells' alike. ---

TEST_F(AttackAbilityTest, AMissilesHitSparesADamageImmuneUnitAllButTheArmoredPartAndAddsNoZeroBonus) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    Unit* const target = Fighter({600, 512}, 1, AttackWeaponBlocks{});
    auto* const missile = Make<BasicMissile>(kBasicMissileCode);
    struct Case {
        const char* what;
        bool immune;
        std::uint32_t kind, bonusKind;
        Real damage, bonus;
        Real amount, extra;
    };
    // The amount includes the bonus, and the extra amount names the bonus alone: 10 and 5 give 15
    // and 5. For an immune unit damage and bonus are judged separately by their kinds, so an
    // armored hit of 10 with a bonus of another kind leaves 10 and 0.
    const Case cases[] = {
        {"a plain hit with a bonus", false, 4, 4, 10, 5, 15, 5},
        {"no bonus adds none", false, 4, 4, 10, 0, 10, 0},
        {"an immune unit: nothing of a kind armor does not apply to", true, 4, 4, 10, 5, 0, 0},
        {"an immune unit: the armored parts stay", true, 16, 16, 10, 5, 15, 5},
        {"an immune unit: an armored hit, a bonus of another kind", true, 16, 4, 10, 5, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissileLaunchRecord record;
        record.source = source;
        record.damageKind = c.kind;
        record.bonusKind = c.bonusKind;
        record.damage = c.damage;
        record.bonusDamage = c.bonus;
        // One missile serves all the rows. Each initialisation writes the new record's values over
        // the last ones, and the missile is not launched, so no timer runs in between.
        MissileInit(*missile, record);
        // The flag is set or cleared in every row and not just added, so an immune row does not
        // leave it on the target for a row that comes later.
        target->SetFlags(c.immune ? target->Flags() | kAgentFlagDamageImmune
                                  : target->Flags() & ~kAgentFlagDamageImmune);
        const DamageInfo info = MissileImpactRecord(*missile, target, Real(1));
        EXPECT_EQ(info.amount, c.amount);
        EXPECT_EQ(info.extraAmount, c.extra);
        EXPECT_EQ(info.source, source);
        EXPECT_EQ(MissileImpactRecord(*missile, target, Real(2)).amount, c.amount * 2)
            << "times the multiplier";
    }
    target->SetFlags(target->Flags() & ~kAgentFlagDamageImmune);
    RemoveAgent(missile);
}

// The launch record's hit-effect flag becomes the missile's bit 0x2: only such a missile's hit is
// heard by its source's abilities, and only when it has a source.
TEST_F(AttackAbilityTest, OnlyAMissileThatShowsTheHitEffectLetsItsSourcesAbilitiesHearItsHit) {
    struct Case {
        const char* what;
        std::uint32_t hitEffect;
        bool withSource;
        std::size_t heard;
    };
    const Case cases[] = {
        {"an attack's missile", 1, true, 1},
        {"a spell's missile", 0, true, 0},
        {"a missile without a source", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
        Unit* const target = Fighter({600, 512}, 1, AttackWeaponBlocks{});
        testing::TestAbility* const listener = testing::GiveTestAbility(*source, "listener");
        ASSERT_NE(listener, nullptr);
        auto* const missile = Make<BasicMissile>(kBasicMissileCode);
        MissileLaunchRecord record;
        // Without a source the listener's unit still exists, but the missile does not know of it.
        // The hit has to land all the same, without anyone to report it to.
        record.source = c.withSource ? source : nullptr;
        record.damageKind = 4;
        record.damage = 10;
        record.hitEffect = c.hitEffect;
        MissileInit(*missile, record);
        EXPECT_EQ((missile->Flags() & kMissileFlagShowsHitEffect) != 0, c.hitEffect != 0);
        const Real before = target->GetLife();
        // The impact is called directly, without a launch, so the test depends on no flight time.
        // The listener has its result as soon as the call returns.
        EXPECT_EQ(MissileImpact(*missile, *target, Real(1)), 1);
        EXPECT_FLOAT_EQ(before - target->GetLife(), 10.0f) << "the hit lands either way";
        ASSERT_EQ(listener->dealt.size(), c.heard);
        if (c.heard != 0) {
            EXPECT_EQ(listener->dealt[0].first, target);
            EXPECT_FLOAT_EQ(listener->dealt[0].second, 10.0f);
        }
        for (Unit* const unit : {source, target}) unit->position.SetPosition({1900, 1900});
        RemoveAgent(missile);
    }
}

TEST_F(AttackAbilityTest, AMissileHitsOnlyAUnitStillThereAndInTheWorldWhoseAbilitiesTakeTheHit) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    auto* const missile = Make<BasicMissile>(kBasicMissileCode);
    MissileLaunchRecord record;
    record.source = source;
    record.damage = 10;
    MissileInit(*missile, record);
    constexpr std::uint32_t kOrder = AttackAbility::kOrderAttack;
    struct Case {
        const char* what;
        std::function<void(Unit&)> make;
        bool hit;
    };
    // A unit's ability that answers the offer of one order.
    const auto answering = [](const std::uint32_t code, const std::int32_t answer) {
        // The inner function runs long after answering has returned, when the table's rows are
        // played. It therefore copies the code and the answer, as references to the parameters
        // would no longer be valid by then.
        return [code, answer](Unit& u) {
            testing::TestAbility* const ability = testing::GiveTestAbility(u, "shield");
            ability->offerCode = code;
            ability->offerAnswer = answer;
        };
    };
    const Case cases[] = {
        {"a unit in the world", [](Unit&) {}, true},
        {"a unit out of the world", [](Unit& u) { u.SetFlags(u.Flags() | kAgentFlagOutOfWorld); }, false},
        {"a dead unit", [](Unit& u) { u.unitFlags |= Unit::kFlagRefusesOrders; }, false},
        {"an ability refuses the missile's order", answering(kOrder, 1), false},
        {"an ability takes the offer with any answer but 0", answering(kOrder, -3), false},
        {"an ability refuses another order only", answering(AttackAbility::kOrderAttackOnce, 1), true},
        {"an ability that answers 0 lets the hit in", answering(kOrder, 0), true},
        {"a unit whose pool regeneration is held",
         [](Unit& u) { u.SetFlags(u.Flags() | kAgentFlagPoolRegenSuspended); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const target = Fighter({600, 512}, 1, AttackWeaponBlocks{});
        c.make(*target);
        const Real before = target->GetLife();
        // The order given here is the one offered to the target's abilities before the hit. An
        // ability that answers that order with anything but 0 keeps the hit out, while its answer
        // to another order has no effect.
        EXPECT_EQ(MissileHitUnit(*missile, *target, kOrder), c.hit);
        EXPECT_EQ(before - target->GetLife(), c.hit ? 10.0f : 0.0f);
        target->SetFlags(target->Flags() & ~kAgentFlagOutOfWorld);
        target->position.SetPosition({1900, 1900});
    }
    // A missile whose target is gone asks with a null pointer, and the answer is a plain no.
    EXPECT_FALSE(MissileTargetHit(*missile, nullptr)) << "nothing to hit";
    RemoveAgent(missile);
}

// A launch from 300 to 380 at the speed, carrying a hit of 10 (no target set).
MissileLaunchRecord RecordFrom300To380(Unit& source, const Real speed) {
    // The target point lies 80 east of the source on the same line, so a flight takes 80 / speed
    // seconds. Callers change the target point, the target or the speed to get the case they need.
    MissileLaunchRecord record;
    record.source = &source;
    record.x = 300;
    record.y = 512;
    record.targetX = 380;
    record.targetY = 512;
    record.damage = 10;
    record.speed = speed;
    return record;
}

TEST_F(AttackAbilityTest, AFlightLastsItsDistanceOverItsSpeedAndOneWithoutSpeedLandsAtOnce) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    struct Case {
        Real speed;
        Real time;
    };
    // A speed of 100 gives 80 / 100 = 0.8 s. Speeds of zero and below give no flight time that
    // could be worked out, so such a missile arrives at once; it must not hang in the air without
    // a timer.
    for (const Case& c : {Case{100, 0.8f}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.speed);
        auto* const missile = Make<BasicMissile>(kBasicMissileCode);
        const MissileLaunchRecord record = RecordFrom300To380(*source, c.speed);
        // A launch takes two steps with the same record: the first fills in the missile's values,
        // the second sets its aim and starts the timer for its arrival.
        MissileInit(*missile, record);
        MissileLaunch(*missile, record);
        ASSERT_TRUE(missile->timer.IsScheduled()) << "every flight arrives";
        // The timers' shortest delay stands for no time at all.
        EXPECT_NEAR(missile->timer.GetRemaining(), c.time, 2e-4f);
        // A missile without a target comes down where it aimed, on the ground there.
        const Vector3 down = MissileGroundPoint(*missile);
        EXPECT_EQ(down.x, 380.0f);
        EXPECT_EQ(down.y, 512.0f);
        EXPECT_EQ(down.z, GetMissileServices().MissileGroundHeight(-1, 380, 512));
        // The missile is removed before it arrives, so its timer is stopped first and does not
        // fire for a missile that no longer exists.
        missile->timer.Cancel();
        RemoveAgent(missile);
    }
}

// A flight to a point beyond the map's edge ends on the map (within its last cell), and lasts the
// distance to there.
TEST_F(AttackAbilityTest, AFlightToAPointBeyondTheMapsEdgeEndsOnTheMap) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    struct Case {
        const char* what;
        Vector2 to;
        Vector2 end;
    };
    // Each coordinate is brought back onto the map by itself, so (-500, 512) becomes (0, 512) and
    // a point beyond the corner becomes the corner of the last cell at (2016, 2016).
    const Case cases[] = {
        {"on the map", {380, 512}, {380, 512}},
        {"beyond the west edge", {-500, 512}, {0, 512}},
        {"beyond the north-east corner", {2300, 2600}, {2016, 2016}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* const missile = Make<BasicMissile>(kBasicMissileCode);
        MissileLaunchRecord record = RecordFrom300To380(*source, 100);
        record.targetX = c.to.x;
        record.targetY = c.to.y;
        MissileInit(*missile, record);
        MissileLaunch(*missile, record);
        EXPECT_EQ(missile->aimPoint.x, c.end.x);
        EXPECT_EQ(missile->aimPoint.y, c.end.y);
        const Real dx = c.end.x - 300;
        const Real dy = c.end.y - 512;
        // The time follows from the shortened way: 300 / 100 = 3.0 s to the west edge and about
        // 2282 / 100 = 22.8 s to the corner. A time worked out from the point asked for would be
        // 8.0 and 28.9 s.
        EXPECT_NEAR(missile->timer.GetRemaining(), std::sqrt(dx * dx + dy * dy) / 100, 2e-3f);
        missile->timer.Cancel();
        RemoveAgent(missile);
    }
}

// A homing launch keeps the record's speed, flies to its target or, without one, to the record's
// point on the ground there, and never rolls the attack's miss.
TEST_F(AttackAbilityTest, AHomingLaunchKeepsItsSpeedAndFliesToItsTargetOrToTheGroundAtItsPoint) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    Unit* const target = Fighter({380, 512}, 1, AttackWeaponBlocks{});
    struct Case {
        bool atUnit;
        Real speed;
        Real time;
    };
    for (const Case& c : {Case{true, 100, 0.8f}, Case{false, 40, 2.0f}}) {
        SCOPED_TRACE(c.atUnit);
        auto* const missile = Make<BasicMissile>(kBasicMissileCode);
        MissileLaunchRecord record = RecordFrom300To380(*source, c.speed);
        // The height of 999 and the roll are there to be ignored. A launch that used the record's
        // height would aim far above the ground, which the check of the aim point would show.
        record.targetZ = 999;
        record.roll = 1;
        // This one call both fills in the missile and starts its flight, so no MissileLaunch
        // follows. Without a unit the missile keeps no target, which shows as a negative index in
        // its handle.
        MissileHomingInit(*missile, record, c.atUnit ? target : nullptr);
        EXPECT_EQ(missile->speed.Value(), c.speed);
        EXPECT_EQ(missile->damage.Value(), 10.0f);
        EXPECT_NEAR(missile->timer.GetRemaining(), c.time, 2e-4f);
        EXPECT_EQ(missile->targetRef.Handle().index >= 0, c.atUnit);
        if (!c.atUnit) {
            EXPECT_EQ(missile->aimPoint.z,
                      GetMissileServices().MissileGroundHeight(-1, 380, 512) + kMissileImpactHeight)
                << "the point on the ground, not the record's height";
        }
        const Real before = target->GetLife();
        // The target stands at the very point that the second row aims at. It still loses nothing
        // there, because a missile sent to a point does not look for a unit to hit.
        Seconds(c.time + 0.05f);
        EXPECT_FLOAT_EQ(before - target->GetLife(), c.atUnit ? 10.0f : 0.0f);
        // A landed missile would stay for its death animation. The event takes it away at once, so
        // that it is not still around when the next row begins.
        MissileOnEvent(*missile, kMissileRemoveNowEvent);
    }
}

// Launches the missile from 300 to 380 at 100 a second, at the unit there.
BasicMissile* LaunchedAt(BasicMissile* const missile, Unit& source, Unit& target) {
    // The flight takes 0.8 s. Since the caller keeps the returned missile beyond its landing, it
    // should take a handle before time passes if it wants to know later whether the missile still
    // exists.
    MissileLaunchRecord record = RecordFrom300To380(source, 100);
    record.target = &target;
    MissileInit(*missile, record);
    MissileLaunch(*missile, record);
    return missile;
}

// A landed missile lands its hit once, stays for its death animation the combat constant's delay
// (0.5 s in the demo data), drawn where its flight ended, and then leaves the world.
TEST_F(AttackAbilityTest, ALandedMissileStaysForItsDeathWhereItsFlightEndedAndThenGoes) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    Unit* const target = Fighter({380, 512}, 1, AttackWeaponBlocks{});
    BasicMissile* const missile = LaunchedAt(Make<BasicMissile>(kBasicMissileCode), *source, *target);
    const ObjectHandle handle = missile->Handle();
    // At 0.9 s the missile has been down for 0.1 s, so 0.4 of its 0.5 s are left. The timer that
    // brought it to its target now counts the time until it is removed.
    Seconds(0.9f);
    ASSERT_EQ(ResolveHandle(handle), missile) << "it stays for its death";
    EXPECT_TRUE(MissileHasLanded(*missile));
    EXPECT_FLOAT_EQ(100.0f - target->GetLife(), 10.0f);
    EXPECT_NEAR(missile->timer.GetRemaining(), 0.4f, 2e-3f);
    const Vector3 end = MissileFlightPoint(*missile);
    EXPECT_NEAR(end.x, 380.0f, 0.5f) << "drawn where it came down, not on a new flight";
    Seconds(0.3f);
    // At 1.2 s the missile is still there, as it goes at 1.3 s, so it may still be read. The next
    // step takes the clock to 1.4 s and from then on only the handle is used.
    EXPECT_EQ(MissileFlightPoint(*missile).x, end.x);
    Seconds(0.2f);
    EXPECT_EQ(ResolveHandle(handle), nullptr);
    EXPECT_FLOAT_EQ(100.0f - target->GetLife(), 10.0f) << "its hit landed once";
}

// The missile's events: the two arrivals land it, the two removals take it out of the world at
// once, the rest of the range does nothing, and only the range's events are the missile's.
TEST_F(AttackAbilityTest, TheMissileRangesEventsArriveRemoveOrDoNothingAndOthersAreNotTheMissiles) {
    Unit* const source = Fighter({300, 512}, 0, AttackWeaponBlocks{});
    Unit* const target = Fighter({380, 512}, 1, AttackWeaponBlocks{});
    // The four outcomes carry the expected return value as well: an event that is not the
    // missile's answers 0, and the other three answer 1 even when nothing happens.
    enum class Outcome { kNotOurs, kNothing, kLands, kGoes };
    struct Case {
        std::uint32_t event;
        Outcome outcome;
    };
    const Case cases[] = {
        {0xD0195, Outcome::kNotOurs}, {0xD0196, Outcome::kLands},   {0xD0197, Outcome::kNothing},
        {0xD0198, Outcome::kGoes},    {0xD0199, Outcome::kNothing}, {0xD019B, Outcome::kNothing},
        {0xD019C, Outcome::kLands},   {0xD019E, Outcome::kNothing}, {0xD019F, Outcome::kGoes},
        {0xD01A0, Outcome::kNotOurs}, {0xD01C1, Outcome::kLands},   {0xD01C0, Outcome::kNotOurs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.event);
        BasicMissile* const missile = LaunchedAt(Make<BasicMissile>(kBasicMissileCode), *source, *target);
        const ObjectHandle handle = missile->Handle();
        // One target serves all the rows and keeps its losses from the rows that land, so each row
        // compares with the life it has found.
        const Real life = target->GetLife();
        EXPECT_EQ(MissileOnEvent(*missile, c.event), c.outcome == Outcome::kNotOurs ? 0 : 1);
        if (c.outcome == Outcome::kGoes) {
            EXPECT_EQ(ResolveHandle(handle), nullptr);
            // The missile is gone after a removing event and its pointer must not be used again,
            // so the checks below are skipped for these rows.
            continue;
        }
        ASSERT_EQ(ResolveHandle(handle), missile);
        EXPECT_EQ(MissileHasLanded(*missile), c.outcome == Outcome::kLands);
        EXPECT_FLOAT_EQ(life - target->GetLife(), c.outcome == Outcome::kLands ? 10.0f : 0.0f);
        // In the rows that do not land the missile is still on its way with its timer running.
        // Removing it here keeps it from arriving in the next row, and shows that the removal
        // works for flying and landed missiles alike.
        MissileOnEvent(*missile, kMissileRemoveNowEvent);
        EXPECT_EQ(ResolveHandle(handle), nullptr);
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

using platform::objects::MemoryStream;

std::uint32_t SavedLength(const TimerMember& timer) {
    // The timer is written to a stream of its own just to see how long it gets, so the offsets in
    // the tests below need no fixed size for a saved timer.
    MemoryStream stream;
    timer.Save(stream);
    return stream.Length();
}

std::vector<std::uint8_t> SavedBytes(AttackAbility& attack) {
    MemoryStream stream;
    attack.SaveState(stream);
    // The two pointers are taken as a range and the bytes are copied into the vector, so the
    // result stays valid after the stream has gone.
    return {stream.Data(), stream.Data() + stream.Length()};
}

std::int32_t WordAt(const std::vector<std::uint8_t>& bytes, const std::uint32_t at) {
    // The lowest byte comes first: 08 00 00 00 reads as 8, and four bytes of FF read as -1, the
    // index of an empty reference. Four bytes must be left from the position on, as this is not
    // checked.
    std::uint32_t word = 0;
    for (std::uint32_t i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<std::int32_t>(word);
}

void StopTimers(AttackAbility& attack) {
    // Loading a saved attack also brings its running timers back to life, on a copy that was not
    // added to any unit. They are all stopped here, the eight ignore timers included, before any
    // of them can fire.
    for (TimerMember* const timer :
         {&attack.waitTimer, &attack.cooldownTimer, &attack.launchTimer, &attack.backswingTimer,
          &attack.homeTimer, &attack.acquireTimer, &attack.moveHoldTimer})
        timer->Cancel();
    for (TimerMember& timer : attack.ignoreTimers) timer.Cancel();
}

// An attacker mid-swing (its damage point 0.2 s away) with one ignored unit and one subscription
// on an order id of its own.
struct AttackSavedFormTest : AttackAbilityTest {
    void SetUp() override {
        AttackAbilityTest::SetUp();
        attacker = Fighter({512, 512}, 0);
        victim = Fighter({592, 512}, 1, AttackWeaponBlocks{});
        bystander = Fighter({512, 700}, 1, AttackWeaponBlocks{});
        AttackAbility& attack = AttackOf(*attacker);
        attack.acquireTimer.Cancel();
        // The bystander becomes the target for a moment, because ignoring works on the current
        // target. The reference is cleared again so that engaging the victim starts from an empty
        // one.
        SetToLiveAgent(attack.attackTarget, bystander);
        attack.AttackIgnoreTarget();
        attack.attackTarget.Clear();
        // The subscription gives the saved state an order-id block. Without it the part before the
        // attack's own values would be saved with nothing to bring back for that order.
        attack.AddListener(AttackAbility::kOrderAttack, 0, victim);
        attack.AttackEngage(*victim);
        // The damage point is at 0.5 s, so after 0.3 s the launch timer has 0.2 s left. The swing
        // is caught before its hit, which the victim's full life confirms.
        Seconds(0.3f);
        ASSERT_TRUE(attack.launchTimer.IsScheduled()) << "mid-swing";
        ASSERT_EQ(victim->GetLife(), 100.0f);
        copy = Make<AttackAbility>(AttackAbility::kTypeCode);
    }
    void TearDown() override {
        // The copy's timers and both sets of listeners are dropped before the world is torn down,
        // while the units that they refer to still exist.
        StopTimers(*copy);
        copy->ClearListeners();
        AttackOf(*attacker).ClearListeners();
        AttackAbilityTest::TearDown();
    }
    // The byte offset just past the agent's own state and its order-id blocks.
    std::uint32_t OwnPartStart() {
        MemoryStream base;
        // Naming the base class calls its version of the function and not the attack's. The base
        // writes its part first, so the length of that part is the offset at which the attack's
        // own values begin.
        AttackOf(*attacker).AbilityPowr::SaveState(base);
        return base.Length();
    }
    std::uint32_t IgnoreTimersBytes() {
        std::uint32_t bytes = 0;
        for (const TimerMember& timer : AttackOf(*attacker).ignoreTimers) bytes += SavedLength(timer);
        return bytes;
    }
    bool Load(const std::vector<std::uint8_t>& bytes) {
        MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // The same copy is loaded over and over, good data or bad. Errors are not reported by the
        // load itself but show on the stream, so the stream is asked afterwards.
        copy->LoadState(stream);
        return !stream.Failed();
    }

    Unit* attacker = nullptr;
    Unit* victim = nullptr;
    Unit* bystander = nullptr;
    AttackAbility* copy = nullptr;
};

TEST_F(AttackSavedFormTest, AnAttackSavedMidSwingLoadsWithItsTargetTimersIgnoreListAndOrderBlocks) {
    AttackAbility& attack = AttackOf(*attacker);
    const std::vector<std::uint8_t> bytes = SavedBytes(attack);
    ASSERT_TRUE(Load(bytes));
    // Saving the copy again and comparing every byte also covers the fields that no check below
    // names. It would miss a field that is left out of both saving and loading, which is why
    // important values are checked one by one as well.
    EXPECT_EQ(SavedBytes(*copy), bytes) << "saved again, the same bytes";
    EXPECT_EQ(copy->attackTarget, attack.attackTarget);
    EXPECT_NEAR(copy->launchTimer.GetRemaining(), 0.2f, 0.026f);
    EXPECT_FLOAT_EQ(copy->launchTimer.GetRemaining(), attack.launchTimer.GetRemaining());
    EXPECT_EQ(copy->AttackIsIgnored(*bystander), 0);
    EXPECT_FLOAT_EQ(copy->ignoreTimers[0].GetRemaining(), attack.ignoreTimers[0].GetRemaining());
    EXPECT_TRUE(copy->HasListeners(AttackAbility::kOrderAttack)) << "the order id's block came along";
    EXPECT_FLOAT_EQ(copy->damagePoint[0].Value(), 0.5f);
    EXPECT_FLOAT_EQ(copy->damagePoint[0].Minimum(), 0.0f) << "the bounds travel with the value";

    // The attack's own part follows the order-id blocks: the target first, the pending target,
    // then the dice count of both weapons; it ends with the eight ignored targets and their timers.
    const std::uint32_t own = OwnPartStart();
    // A saved reference takes 12 bytes. The target is therefore at the start of the attack's own
    // part, the pending target at 12 and the count of the dice array at 24, followed by the first
    // weapon's dice at 28.
    EXPECT_EQ(WordAt(bytes, own), attack.attackTarget.index);
    EXPECT_EQ(WordAt(bytes, own + 12), -1) << "no pending target";
    EXPECT_EQ(WordAt(bytes, own + 24), 2);
    EXPECT_EQ(WordAt(bytes, own + 28), 1) << "one die";
    // The end of the state is measured backwards: the ignore timers come last, with the word for
    // their count in front of them. Before that word lie the eight ignored references of 12 bytes
    // each, again with a count ahead of them.
    const auto timersAt = static_cast<std::uint32_t>(bytes.size()) - IgnoreTimersBytes() - 4;
    EXPECT_EQ(WordAt(bytes, timersAt), 8);
    EXPECT_EQ(WordAt(bytes, timersAt - 8 * 12 - 4), 8);
    EXPECT_EQ(WordAt(bytes, timersAt - 8 * 12), bystander->Handle().index);
}

TEST_F(AttackSavedFormTest, ACountAboveItsArraysCapacityOrACutStreamFailsTheLoadWithoutACrash) {
    const std::vector<std::uint8_t> bytes = SavedBytes(AttackOf(*attacker));
    const std::uint32_t own = OwnPartStart();
    const auto timersAt = static_cast<std::uint32_t>(bytes.size()) - IgnoreTimersBytes() - 4;
    struct Case {
        const char* what;
        std::uint32_t at;
        std::uint8_t count;
    };
    const Case cases[] = {
        {"three weapons' dice", own + 24, 3},
        {"nine ignored targets", timersAt - 8 * 12 - 4, 9},
        {"nine ignore timers", timersAt, 9},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = bytes;
        // The count is stored lowest byte first and is small, so changing one byte turns the 2
        // into a 3 or the 8 into a 9. Everything else in the stream stays valid, and the refusal
        // can be due to the count alone.
        bad[c.at] = c.count;
        EXPECT_FALSE(Load(bad)) << c.what;
        // A load that fails may already have started some of the copy's timers, so they are
        // stopped before the next attempt.
        StopTimers(*copy);
    }
    // The cuts fall inside the pending reference, which reaches from 12 to 24, further on among
    // the attack's own values, and in the middle of the word that counts the ignore timers.
    for (const std::uint32_t cut : {own + 20, own + 200, timersAt + 2}) {
        const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + cut);
        EXPECT_FALSE(Load(shorter)) << "cut at " << cut;
        StopTimers(*copy);
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A shell of 20 at `target` (or at the point when there is none): the whole hit within 40, half
// within 90, a quarter out to 150, against the units of the mask.
// An air unit of the demo's flying sheep, flying at the height.
void MakeFlier(Unit& unit, const Real height) {
    unit.typeRecord = CodeFromString("nshf");
    unit.unitFlags |= 0x20000000u;
    unit.movementType = 2;
    // A failed assertion leaves only this helper and not the test that called it. The caller
    // therefore checks the flying height itself before it goes on.
    ASSERT_TRUE(unit.flyHeightRamp.Create(&unit, height, 0, 0, 1000));
}

AttackShot ShellAt(Unit* target, const Vector2 point, const char* targets) {
    AttackShot shot;
    shot.target = target;
    // The point is filled in even when there is a target. With a null target it is all that the
    // shot has to aim at.
    shot.x = point.x;
    shot.y = point.y;
    shot.weaponType = 3;
    shot.speed = 600;
    shot.area = {ParseFlagWords(targets), 40, 90, 150, 0, 0};
    return shot;
}

Agent* OnlyMissile() {
    std::vector<Agent*> flying;
    ForEachAgentOfType(kMissileBaseCode, &CollectAgent, &flying, true);
    // Null stands for no missile as well as for more than one, so tests that fire several shells
    // remove each before they look for the next.
    return flying.size() == 1 ? flying[0] : nullptr;
}

}  // namespace

// A shell at a unit hands its target off: the blast passes the target over and it takes the whole
// hit once, the others their bands' share; a shell at the ground hands nothing off and its blast
// alone hurts, alike.
TEST_F(AttackAbilityTest, AShellAtAUnitStrikesItsTargetWhollyOnceAndTheOthersByTheirBands) {
    const AttackWeaponBlocks unarmed{};
    struct Case {
        const char* what;
        bool atTheUnit;
        const char* targets;
        Real targetLoss;
        Real besideLoss;
    };
    const Case cases[] = {
        {"at a walker", true, "ground", 20, 10},
        {"at the ground under the walker", false, "ground", 20, 10},
    };
    Real y = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const source = Fighter({100, y}, 0, unarmed);
        Unit* const target = Fighter({600, y}, 1, unarmed);
        // The second unit is 70 from the point of impact, outside the full radius of 40 and inside
        // the next one of 90, so it takes half of the 20.
        Unit* const beside = Fighter({600, y + 70}, 1, unarmed);
        LaunchAttackMissile(*source, ShellAt(c.atTheUnit ? target : nullptr, {600, y}, c.targets),
                            HitOf20(*source));
        auto* const shell = dynamic_cast<ArcMissile*>(OnlyMissile());
        ASSERT_NE(shell, nullptr);
        // The flag is already decided at the launch, while the shell is in the air. If the blast
        // struck the target of a shell aimed at a unit in addition to its own hit, the target
        // would lose 40 and not 20.
        EXPECT_EQ((shell->Flags() & ArcMissile::kFlagTargetHandedOff) != 0, c.atTheUnit);
        // The way of 500 takes 500 / 600 = 0.83 s and the landed shell stays for half a second, so
        // after 1.5 s it has hit and left the world.
        Seconds(1.5f);
        EXPECT_EQ(OnlyMissile(), nullptr) << "it has landed";
        EXPECT_FLOAT_EQ(100.0f - target->GetLife(), c.targetLoss);
        EXPECT_FLOAT_EQ(100.0f - beside->GetLife(), c.besideLoss);
        y += 400;
    }
}

// A shell at a flier comes down at the height the flier flies at above the ground.
TEST_F(AttackAbilityTest, AShellAtAFlierComesDownAtItsFlyingHeight) {
    const AttackWeaponBlocks unarmed{};
    Unit* const source = Fighter({100, 300}, 0, unarmed);
    Unit* const walker = Fighter({600, 300}, 1, unarmed);
    Unit* const flier = Fighter({600, 900}, 1, unarmed);
    MakeFlier(*flier, 250);
    ASSERT_FLOAT_EQ(GetUnitFlyHeight(*flier), 250.0f);
    Real aims[2] = {};
    Unit* const targets[] = {walker, flier};
    for (int i = 0; i < 2; ++i) {
        LaunchAttackMissile(*source, ShellAt(targets[i], {600, 300}, "air,ground,enemy"), HitOf20(*source));
        auto* const shell = dynamic_cast<ArcMissile*>(OnlyMissile());
        ASSERT_NE(shell, nullptr);
        aims[i] = shell->aimPoint.z;
        // The shell is taken away before it flies, since just its aim is of interest, and
        // OnlyMissile would answer null with two shells in the air.
        RemoveAgent(shell);
    }
    // Taking the difference of the two aims cancels whatever height both have in common, so what
    // remains is the height at which the flier flies.
    EXPECT_NEAR(aims[1] - aims[0], 250.0f, 0.01f);
}

}  // namespace tessera
