/*
 * Checks the damage rules on two units of different players, each with 100 life. The fixture
 * listens in three ways: as an event observer it collects the amounts of damaged events, as a
 * drain on the game's queue it notes alerts and sounds, and through installed hooks it notes help
 * calls. Queued records show up only after a drain, so tests read them through HeardCalls. Test
 * abilities write their own log, which TakeLog hands over, and this shows the order in which
 * handlers and effects ran.
 */
#include "sim/units/combat/damage_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::GiveTestAbility;
using testing::TestAbility;

// Records the damaged events and the hooks' calls.
struct DamageRulesTest : testing::OrderRoadTest, UnitEventObserver {
    // The base fixture must come first, since the units, the constants and the game's queue are
    // used right after it. Calls is static and outlives a test, so it is emptied here.
    void SetUp() override {
        OrderRoadTest::SetUp();
        UseDemoConstants();
        AddUnitEventObserver(this);
        Calls() = {};
        UnitAbilityPort::Install(abilities);
        GetGame()->Events().AddDrain(&HearSound, nullptr);
        unit = NewUnit(1);
        attacker = NewUnit(2);
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(attacker, nullptr);
        // Both units start with 100 life and armor type 1, so the tests can read the damage
        // straight off the remaining life.
        for (Unit* u : {unit, attacker}) {
            ASSERT_TRUE(u->life.Create(u, Real(100), Real(0), Real(0), Real(100)));
            u->armorType = 1;
        }
    }
    // Undoes SetUp's registrations before the base fixture is taken down, so that no drain, hook
    // or observer stays behind for the next test.
    void TearDown() override {
        GetGame()->Events().RemoveDrain(&HearSound, nullptr);
        UnitAbilityPort::TakeBack();
        RemoveUnitEventObserver(this);
        OrderRoadTest::TearDown();
    }
    // Other unit events also arrive here; only the damaged code is kept, with the final amount
    // that ApplyDamageToUnit posted.
    void OnUnitEvent(Unit&, std::uint32_t code, const UnitEventFields& fields) override {
        if (code == kFirstUnitEventCode) damaged.push_back(fields.amount);
    }
    // Static because HearSound and the help recorder write to it without a pointer to the fixture.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    // With attack type 6 the type factor drops out, so a test sees only the rule it sets up. Tests
    // of the type factor put another attack type into the returned record.
    DamageInfo Hit(Real amount, std::uint32_t kind = 0, std::uint32_t flags = 0) const {
        DamageInfo info = InitDamageInfo(amount, kind, attacker, flags, 0);
        info.attackType = 6;  // 1 against every armor type but 0
        return info;
    }

    static constexpr std::uint32_t kFirstUnitEventCode = 0x80234;
    // The alert and the impact sound are records on the game's queue, heard when it is drained.
    static void HearSound(const SimulationEvent& event, void*) {
        if (std::holds_alternative<UnitAttackedAlertDue>(event)) Calls().push_back("alert");
        if (std::holds_alternative<ImpactSoundDue>(event)) Calls().push_back("sound");
    }
    // Drains the queue first; read without this, Calls would hold only the help calls.
    static std::vector<std::string>& HeardCalls() {
        GetGame()->Events().DrainAll();
        return Calls();
    }
    // Noted during the hit itself, while alert and sound are noted at the drain. That is why help
    // stands first in the expected lists.
    struct HelpRecorder final : UnitAbilityHooks {
        void CallForHelp(Unit&, Agent&) const override { Calls().push_back("help"); }
    } abilities;
    Unit* unit = nullptr;
    Unit* attacker = nullptr;
    std::vector<Real> damaged;
};

// Uses no fixture, so no constants are loaded.
TEST(ArmorRules, ArmorFactorsFollowTheFormulaAboveZeroAndTheTableBelow) {
    // No constants: positive armor reduces nothing.
    EXPECT_EQ(ArmorDamageFactor(Real(10)), Real(1));
    struct Case {
        Real armor;
        Real factor;
    };
    // Armor -25 lies past the last entry and -3e9 below the smallest 32-bit integer; both must end
    // at entry 20.
    const Case cases[] = {
        {Real(-0.0005f), Real(1)},  // nearly 0 takes the formula
        {Real(-1), Real(1) - Real(-6000) / Real(100000)},
        {Real(-3), Real(1) - Real(-16941) / Real(100000)},
        {Real(-20), Real(1) - Real(-70989) / Real(100000)},
        {Real(-25), Real(1) - Real(-70989) / Real(100000)},
        {Real(-3e9f), Real(1) - Real(-70989) / Real(100000)},
    };
    // The expected factors are built with the same Real operations as the code, so they can be
    // compared for exact equality. The float checks below give the same results in plain decimals.
    for (const Case& c : cases) EXPECT_EQ(ArmorDamageFactor(c.armor), c.factor) << c.armor;
    EXPECT_FLOAT_EQ(ArmorDamageFactor(Real(-3)), 1.16941f);
    EXPECT_FLOAT_EQ(ArmorDamageFactor(Real(-25)), 1.70989f);
}

TEST_F(DamageRulesTest, PositiveArmorTakesItsShareWithTheFactorConstant) {
    // The demo constant is 0.06, so armor 10 gives 0.6 / 1.6 = 0.375 off and a factor of 0.625.
    EXPECT_EQ(ArmorDamageFactor(Real(10)), Real(1) - Real(0.6f) / Real(1.6f));
    EXPECT_FLOAT_EQ(ArmorDamageFactor(Real(10)), 0.625f);
    EXPECT_NEAR(ArmorDamageFactor(Real(0.0005f)), 1.0f, 1e-4f);
    // Even so small an armor must take a little off, about 0.00003, so the result may not simply
    // be rounded to 1.
    EXPECT_LT(ArmorDamageFactor(Real(0.0005f)), Real(1));
}

// Armor strictly within 0.001 of 0 takes the formula; armor exactly 0.001 below 0 is not within it
// and takes the table's entry 0, which leaves the hit whole.
TEST_F(DamageRulesTest, ArmorNearZeroTakesTheFormulaOnlyStrictlyWithinTheTolerance) {
    // The cases stand on both sides of the tolerance. For -0.0009 the formula gives about
    // 1.000054, which tells it apart from the table's exact 1, and -1.5 shows that the fraction is
    // dropped: it takes entry 1.
    struct Case {
        Real armor;
        Real factor;
    };
    const Real k = Real(0.06f);
    const auto formula = [k](const Real a) { return Real(1) - (a * k) / (Real(1) + a * k); };
    const Case cases[] = {
        {Real(-0.001f), Real(1)},
        {Real(-0.0009f), formula(Real(-0.0009f))},
        {Real(0), Real(1)},
        {Real(0.001f), formula(Real(0.001f))},
        {Real(-1.5f), Real(1) - Real(-6000) / Real(100000)},
    };
    for (const Case& c : cases) EXPECT_EQ(ArmorDamageFactor(c.armor), c.factor) << c.armor;
    EXPECT_GT(ArmorDamageFactor(Real(-0.0009f)), Real(1)) << "a hair below 0 still raises the hit";
}

TEST_F(DamageRulesTest, TheTypeTableTakesTheConstantsOfEachGameAndAnswersOneOutOfRange) {
    EXPECT_EQ(DamageTypeFactor(1, 1), Real(1));
    // Attack type 0 has a start value of 0 in each column.
    EXPECT_EQ(DamageTypeFactor(0, 3), Real(0));
    EXPECT_FLOAT_EQ(DamageTypeFactor(2, 1), 0.03f);  // a constant of the demo data
    EXPECT_EQ(DamageTypeFactor(2, 4), DamageTypeFactor(5, 4));
    // Each pair has one index just outside its range, on either end, with the other index valid.
    // Without the range check, attack 1 against armor 8 would read the first cell of row 2.
    for (const auto& [attack, armor] : {std::pair{-1, 0}, {7, 0}, {1, -1}, {1, 8}})
        EXPECT_EQ(DamageTypeFactor(attack, armor), Real(1)) << attack << " " << armor;
    // A game without constants reads its cells again: they are 0 now.
    ReleaseGameConstants();
    // The constants are gone, but the start serial has not changed, so the table is not read
    // again.
    EXPECT_FLOAT_EQ(DamageTypeFactor(2, 1), 0.03f) << "kept within one game";
    StartGame();
    // This cell comes from a constant, and a missing constant reads as 0. The next one has no
    // constant and keeps its start value.
    EXPECT_EQ(DamageTypeFactor(2, 1), Real(0));
    EXPECT_EQ(DamageTypeFactor(1, 1), Real(1)) << "start-up cells stay";
}

// The first case is raised from 0.3 to 1 and the second from 0.2 back to its own 0.5. The last, at
// 20, lies above the floor and is left as it is.
TEST_F(DamageRulesTest, TheFloorKeepsAHitAtTheSmallerOfItsAmountAndOne) {
    struct Case {
        Real amount;
        std::int32_t attackType;  // against armor type 1
        Real dealt;
    };
    const Case cases[] = {
        {Real(10), 2, Real(1)},       // 10 x 0.03 = 0.3
        {Real(0.5f), 3, Real(0.5f)},  // 0.5 x 0.4 = 0.2
        {Real(10), 1, Real(10)},      // factor 1
        {Real(50), 3, Real(50) * Real(0.4f)},
    };
    unit->armorType = 1;
    for (const Case& c : cases) {
        // Life is filled up again for each case, so the loss can be compared with 100.
        unit->SetLife(Real(100));
        DamageInfo info = Hit(c.amount);
        info.attackType = c.attackType;
        EXPECT_EQ(ApplyDamageToUnit(*unit, info), c.dealt) << c.amount << " " << c.attackType;
        EXPECT_EQ(unit->GetLife(), Real(100) - c.dealt);
    }
}

// Armor 10 has the factor 0.625, so an armored hit of 16 becomes 10, while one that skips armor
// stays 16.
TEST_F(DamageRulesTest, ArmorAppliesOnlyToArmoredHitsAndNotToAStructureIgnoringIt) {
    unit->armor.SetValue(Real(10));
    DamageInfo plain = Hit(Real(16));
    EXPECT_EQ(ApplyDamageToUnit(*unit, plain), Real(16));
    DamageInfo armored = Hit(Real(16), kDamageKindArmored);
    EXPECT_EQ(ApplyDamageToUnit(*unit, armored), Real(10));
    EXPECT_EQ(armored.amount, Real(10)) << "the record is scaled in place";
    unit->unitFlags |= kUnitFlagStructure | kUnitFlagIgnoresArmor;
    // Attack type 6 has a factor of 0 against armor type 0, so the 16 below can only come from the
    // other column.
    unit->armorType = 0;  // ignored: column 5 is used
    DamageInfo ignored = Hit(Real(16), kDamageKindArmored);
    EXPECT_EQ(ApplyDamageToUnit(*unit, ignored), Real(16));

    // The strict structure test: flag 0x80 without 0x8000000 makes no structure of it.
    const struct {
        std::uint32_t flags;
        Real dealt;
    } strictCases[] = {
        {kUnitFlagStrictExempt, Real(10)},
        {kUnitFlagStrictExempt | kUnitFlagStrictKeep, Real(16)},
    };
    // The first case is no structure by the strict test, so armor applies and 10 is dealt. The
    // second is one again and takes the full 16.
    for (const auto& c : strictCases) {
        // Assigned, not added, which also clears the lethal mark that the round before may have
        // left.
        unit->unitFlags = kUnitFlagStructure | kUnitFlagIgnoresArmor | c.flags;
        unit->armorType = 1;
        unit->SetLife(Real(100));
        DamageInfo hit = Hit(Real(16), kDamageKindArmored);
        EXPECT_EQ(ApplyDamageToUnit(*unit, hit), c.dealt) << std::hex << unit->unitFlags;
        // A lethal hit marks any unit but a structure by the strict test.
        unit->SetLife(Real(1));
        DamageInfo lethal = Hit(Real(50), 0, kDamageFlagMarkLethal);
        ApplyDamageToUnit(*unit, lethal);
        // A dealt amount other than 16 means that the unit was no structure in this case, and just
        // then the mark is expected.
        EXPECT_EQ((unit->unitFlags & kUnitFlagLethalMark) != 0, c.dealt != Real(16)) << std::hex << c.flags;
    }
}

// A new ability goes to the head of the list, so the walk runs first, tier3, lateTier3, tier4. The
// first pass doubles 5 to 10, and the second runs tier 3 in list order and then tier 4.
TEST_F(DamageRulesTest, HandlersRunInTheirPassesAndAZeroInTheSecondStopsTheHit) {
    // Without this flag the unit's abilities would not be told of the attacker, and the notice
    // lines would be absent from the log.
    unit->unitFlags |= Unit::kFlagComputerControlled;
    TestAbility* const tier4 = GiveTestAbility(*unit, "tier4");
    TestAbility* const lateTier3 = GiveTestAbility(*unit, "lateTier3");
    TestAbility* const tier3 = GiveTestAbility(*unit, "tier3");
    TestAbility* const first = GiveTestAbility(*unit, "first");
    tier4->damageTier = 4;
    lateTier3->damageTier = 3;
    tier3->damageTier = 3;
    first->damageTier = 1;
    first->onDamage = [](DamageInfo& info) { info.amount = info.amount * Real(2); };

    DamageInfo info = Hit(Real(5));
    EXPECT_EQ(ApplyDamageToUnit(*unit, info), Real(10));
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"notice first", "notice tier3", "notice lateTier3", "notice tier4",
                                        "damage first", "damage tier3", "damage lateTier3", "damage tier4"}));

    tier3->onDamage = [](DamageInfo& info) { info.amount = Real(0); };
    DamageInfo zeroed = Hit(Real(5));
    EXPECT_EQ(ApplyDamageToUnit(*unit, zeroed), Real(0));
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(log.back(), "damage tier3") << "the later tier-3 and the tier-4 handlers never run";
    // 90 is what the first hit left; the stopped one took nothing more.
    EXPECT_EQ(unit->GetLife(), Real(90));
    EXPECT_EQ(damaged.size(), 1u) << "no damaged event for the stopped hit";
}

// The first pass does not end the hit at 0, so all three signals go out before the amount is
// tested. The damaged event comes later and must not appear.
TEST_F(DamageRulesTest, AZeroOfTheFirstPassStopsAfterTheHelpCallTheSoundAndTheAlert) {
    TestAbility* const first = GiveTestAbility(*unit, "first");
    first->damageTier = 1;
    first->onDamage = [](DamageInfo& info) { info.amount = Real(0); };
    DamageInfo info = Hit(Real(5));
    EXPECT_EQ(ApplyDamageToUnit(*unit, info), Real(0));
    EXPECT_EQ(HeardCalls(), (std::vector<std::string>{"help", "alert", "sound"}));
    EXPECT_TRUE(damaged.empty());
}

// The queue is drained after the step: the alert keeps the unit's owner and state at the hit,
// though the unit changes hands later in the step (its place at the hit: the minimap's road test).
TEST_F(DamageRulesTest, TheAttackAlertKeepsWhoseTheUnitWasAtTheHit) {
    std::vector<UnitAttackedAlertDue> alerts;
    // Has no capture, so it can be passed as a plain function; the vector reaches it through the
    // context pointer.
    const auto hear = [](const SimulationEvent& event, void* context) {
        if (const auto* const alert = std::get_if<UnitAttackedAlertDue>(&event))
            static_cast<std::vector<UnitAttackedAlertDue>*>(context)->push_back(*alert);
    };
    GetGame()->Events().AddDrain(hear, &alerts);
    DamageInfo info = Hit(Real(5));
    ApplyDamageToUnit(*unit, info);
    const std::int32_t owner = unit->OwnerPlayerIndex();
    const bool inPlay = unit->IsInPlayStrict();
    // The owner changes between the hit and the drain. An alert that looked the unit up only when
    // it was read would report 3.
    unit->ownerIndex = 3;
    GetGame()->Events().DrainAll();
    // The drain holds a pointer to the local vector and must be gone before the test returns.
    GetGame()->Events().RemoveDrain(hear, &alerts);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].unit, unit->Handle());
    EXPECT_EQ(alerts[0].owner, owner);
    EXPECT_NE(alerts[0].owner, 3);
    EXPECT_EQ(alerts[0].inPlay, inPlay);
}

// Each case sets a single flag, or the one pair for an immune unit that is reached, and compares
// both the signals and the life taken. The signals show how far the hit got: notice only ends
// before the help call, provocation right after it, and immunity only after the sound.
TEST_F(DamageRulesTest, FlagsStopTheHitAtTheirSteps) {
    struct Case {
        const char* what;
        std::uint32_t unitFlags;
        std::uint32_t agentFlags;
        std::uint32_t hitFlags;
        std::vector<std::string> calls;
        Real dealt;
    };
    const Case cases[] = {
        {"takes no damage", kUnitFlagTakesNoDamage, 0, 0, {}, Real(0)},
        {"notice only", 0, 0, kDamageFlagNoticeOnly, {}, Real(0)},
        {"provocation", 0, 0, kDamageFlagProvocationOnly, {"help"}, Real(0)},
        {"no alert", 0, 0, kDamageFlagNoAlert, {"sound"}, Real(5)},
        {"area", 0, 0, kDamageFlagArea, {"alert", "sound"}, Real(5)},
        {"immune", 0, kAgentFlagDamageImmune, 0, {"help", "alert", "sound"}, Real(0)},
        {"immune but reached",
         0,
         kAgentFlagDamageImmune,
         kDamageFlagHitsImmune,
         {"help", "alert", "sound"},
         Real(5)},
        {"called for help already", kUnitFlagCalledForHelp, 0, 0, {"alert", "sound"}, Real(5)},
        {"no help call", 0, kAgentFlagNoHelpCall, 0, {"alert", "sound"}, Real(5)},
    };
    for (const Case& c : cases) {
        Calls().clear();
        // Both flag words are overwritten and life is refilled, so no case inherits anything from
        // the one before.
        unit->unitFlags = c.unitFlags;
        unit->SetFlags(c.agentFlags);
        unit->SetLife(Real(100));
        DamageInfo info = Hit(Real(5), 0, c.hitFlags);
        EXPECT_EQ(ApplyDamageToUnit(*unit, info), c.dealt) << c.what;
        EXPECT_EQ(HeardCalls(), c.calls) << c.what;
    }
}

// The floor of a hit of 5 is 1, and this is what the event carries. The record itself holds 5 x 0
// = 0, which stops the hit before life is touched.
TEST_F(DamageRulesTest, AZeroTypeFactorStillReportsTheFloorButTakesNoLife) {
    unit->armorType = 3;
    DamageInfo info = Hit(Real(5));
    info.attackType = 0;
    EXPECT_EQ(ApplyDamageToUnit(*unit, info), Real(0));
    EXPECT_EQ(damaged, std::vector<Real>{Real(1)});
    EXPECT_EQ(unit->GetLife(), Real(100));
}

TEST_F(DamageRulesTest, TheFirstKillerIsKeptWhileItLives) {
    Unit* const second = NewUnit(3);
    unit->SetLife(Real(3));
    DamageInfo lethal = Hit(Real(5), 0, kDamageFlagMarkLethal);
    // The hit is 5, but only the 3 that the unit had left are answered.
    EXPECT_EQ(ApplyDamageToUnit(*unit, lethal), Real(3));
    EXPECT_EQ(GetUnitKiller(*unit), attacker);
    EXPECT_NE(unit->unitFlags & kUnitFlagLethalMark, 0u);

    DamageInfo again = InitDamageInfo(Real(5), 0, second, 0, 0);
    again.attackType = 6;
    // The unit is at 0 life, so this hit counts as lethal too and reaches the killer step again.
    // Only the link that still resolves keeps the second unit out.
    ApplyDamageToUnit(*unit, again);
    EXPECT_EQ(GetUnitKiller(*unit), attacker) << "a killer that still resolves is kept";

    // With the agent removed the handle no longer resolves, so the next lethal hit may enter its
    // own source.
    RemoveAgent(attacker);
    attacker = nullptr;
    ApplyDamageToUnit(*unit, again);
    EXPECT_EQ(GetUnitKiller(*unit), second);
}

// Player 2, who owns the attacker, becomes a computer player, while player 1 keeps controller
// value 0.
TEST_F(DamageRulesTest, OneSidedDamageFavoursTheUserSide) {
    SetGameSetting(kSettingOneSidedDamage, true);
    GetGame()->GetPlayer(2)->SetController(Controller::kComputer);
    DamageInfo computerHits = Hit(Real(5));
    EXPECT_EQ(ApplyDamageToUnit(*unit, computerHits), Real(0));
    // The stopped hit is still reported, with the amount 0.
    EXPECT_EQ(damaged, std::vector<Real>{Real(0)});

    // The other way round, the 0.5 that entered is multiplied by 100.
    DamageInfo userHits = InitDamageInfo(Real(0.5f), 0, unit, 0, 0);
    userHits.attackType = 6;
    EXPECT_EQ(ApplyDamageToUnit(*attacker, userHits), Real(50));
}

// First the tier 11 effect applies, so tier 12 is not even asked, while tier 16 lies outside the
// exclusive range and runs. When tier 11 then refuses, tier 12 gets its turn.
TEST_F(DamageRulesTest, OfTheExclusiveTiersOnlyTheFirstEffectThatAppliesCounts) {
    TestAbility* const always = GiveTestAbility(*unit, "always");
    TestAbility* const second = GiveTestAbility(*unit, "second");
    TestAbility* const exclusive = GiveTestAbility(*unit, "exclusive");
    always->effectTier = 16;
    second->effectTier = 12;
    exclusive->effectTier = 11;
    exclusive->effectApplies = true;
    DamageInfo info = Hit(Real(1));
    ApplyAttackEffects(*unit, attacker, info);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"effect exclusive", "effect always"}));
    exclusive->effectApplies = false;
    ApplyAttackEffects(*unit, attacker, info);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"effect exclusive", "effect second", "effect always"}));
}

// The tier 19 ability is asked and refuses, the tier 20 one accepts, and the tier 21 one is never
// asked though it would accept too.
TEST_F(DamageRulesTest, TheFirstAbilityOfTheEarliestLaunchTierTakesTheLaunchOver) {
    TestAbility* const late = GiveTestAbility(*unit, "late");
    TestAbility* const early = GiveTestAbility(*unit, "early");
    TestAbility* const refuses = GiveTestAbility(*unit, "refuses");
    late->launchTier = 21;
    early->launchTier = 20;
    refuses->launchTier = 19;
    early->takesLaunch = late->takesLaunch = true;
    EXPECT_TRUE(AbilityTakesOverLaunch(*unit, 3, attacker, nullptr));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"launch refuses 3", "launch early 3"}));
    early->takesLaunch = late->takesLaunch = false;
    // When all three refuse, the answer is false.
    EXPECT_FALSE(AbilityTakesOverLaunch(*unit, kAttackLaunchDirect, attacker, nullptr));
}

}  // namespace
}  // namespace tessera
