// The autocast base on a small world: one readiness notice per change, the scan's timing, and
// the target choice by the preference distance.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "object/agent_link.h"
#include "object/object_creation.h"
#include "object/shape_list.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"
#include "sim/abilities/classes/buffs/buff_binf_damage_bonus.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

struct AutocastTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // A unit of a walker type of the demo data (ground weapons take it).
    Unit* Walker(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        return unit;
    }
    AbilityAinf& Spell(Unit& owner) {
        auto* const spell = static_cast<AbilityAinf*>(CreateAgent(AbilityAinf::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(500.0f);
        spell->targetFlags = ParseFlagWords("ground,friendly,self");
        spell->AttachAbilityToOwner(owner);
        AddAbility(owner, *spell);
        return *spell;
    }
    // A unit of the player with the life, weapon 0 a melee weapon of `average` damage (one die of
    // one side plus average - 1), fighting the foe when one is given.
    Unit* Fighter(const Vector2 at, const std::int32_t owner, const Real life, const std::int32_t average,
                  Unit* foe = nullptr) {
        Unit* const unit = Walker(at, owner);
        EXPECT_TRUE(unit->life.Create(unit, life, 0, 0, 100));
        AttackWeaponBlocks weapons{};
        weapons[0].enabled = 1;
        weapons[0].targetFlagsA = ParseFlagWords("ground");
        weapons[0].acquisitionRange = 500;
        weapons[0].weaponRange = 200;
        weapons[0].damageDice = 1;
        weapons[0].damageSides = 1;
        weapons[0].damageBase = average - 1;
        weapons[0].weaponKind = 1;
        auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
        attack->AttackAttach(*unit, weapons);
        AddAbility(*unit, *attack);
        SetToLiveAgent(unit->attackAbility, attack);
        if (foe != nullptr) attack->attackTarget.Set(GetAgentLink(foe), 0);
        return unit;
    }
    static AttackAbility& AttackOf(Unit& unit) {
        return *dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
    }
};

// Each change between ready and not ready sends its notice once (the timer follows it), and an
// evaluation with nothing changed sends none.
TEST_F(AutocastTest, EachChangeOfReadinessIsReportedOnceAndTheScanTimerFollowsIt) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    AbilityAinf& spell = Spell(*owner);
    spell.flags &= ~kAbilityFlagActive;
    spell.UpdateReadyState();
    ASSERT_FALSE(spell.ReadyReported());
    struct Step {
        const char* what;
        void (*change)(AbilityAinf&);
        bool ready;
    };
    const Step steps[] = {
        {"autocast on", [](AbilityAinf& s) { s.AbtAutocastOn(); }, true},
        {"cooling down", [](AbilityAinf& s) { s.AbilityStartCooldown(5.0f); }, false},
        {"the cooldown ends", [](AbilityAinf& s) { s.AbilityEndCooldown(); }, true},
        {"disabled", [](AbilityAinf& s) { s.AbilityAddDisable(false, 1); }, false},
        {"disabled twice", [](AbilityAinf& s) { s.AbilityAddDisable(false, 1); }, false},
        {"enabled once of two", [](AbilityAinf& s) { s.AbilityRemoveDisable(false, 1); }, false},
        {"enabled", [](AbilityAinf& s) { s.AbilityRemoveDisable(false, 1); }, true},
        {"autocast off", [](AbilityAinf& s) { s.AbtAutocastOff(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(spell);
        EXPECT_EQ(spell.ReadyReported(), step.ready);
        EXPECT_EQ(spell.autocastTimer.IsScheduled(), step.ready);
        EXPECT_EQ(spell.UpdateReadyState(), 0) << "a second evaluation reports nothing";
    }
}

// The primary order turns autocast on and the second turns it off, each refused in the state it
// would make; run beside the unit's orders they change nothing else.
TEST_F(AutocastTest, TheSwitchingOrdersTurnAutocastOnAndOff) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    AbilityAinf& spell = Spell(*owner);
    const struct {
        OrderId order;
        bool on;
    } steps[] = {{AbilityAinf::kAutocastOnOrderId, true},
                 {AbilityAinf::kAutocastOnOrderId, true},
                 {AbilityAinf::kAutocastOffOrderId, false},
                 {AbilityAinf::kAutocastOffOrderId, false}};
    for (const auto& step : steps) {
        const bool before = spell.AutocastOn();
        const OrderCheckStatus status = spell.CanDoOrder(step.order, 0);
        EXPECT_EQ(status == 0, before != step.on) << std::hex << step.order;
        if (status == 0) ExecuteOrderInstantly(*owner, CreateOrder(step.order, 0));
        EXPECT_EQ(spell.AutocastOn(), step.on) << std::hex << step.order;
    }
}

// The first scan comes a second after the spell turned ready; with nothing to cast on the next
// waits 3 seconds. A suspended scan stops the timer, and resuming while not ready starts none.
TEST_F(AutocastTest, AReadySpellWithNothingInRangeRescansEveryThreeSeconds) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    AbilityAinf& spell = Spell(*owner);
    spell.AbtAutocastOn();
    ASSERT_TRUE(spell.autocastTimer.IsScheduled());
    EXPECT_NEAR(spell.autocastTimer.GetRemaining(), 1.0f, 0.001f);
    Seconds(1.0f);
    EXPECT_NEAR(spell.autocastTimer.GetRemaining(), 3.0f, 0.06f);
    Seconds(3.0f);
    EXPECT_NEAR(spell.autocastTimer.GetRemaining(), 3.0f, 0.06f);

    spell.AutocastSuspend();
    EXPECT_FALSE(spell.autocastTimer.IsScheduled());
    spell.AbtAutocastOff();
    spell.flags &= ~kAbilityFlagActive;
    spell.UpdateReadyState();
    spell.AutocastResume();
    EXPECT_FALSE(spell.ScanSuspended());
    EXPECT_FALSE(spell.autocastTimer.IsScheduled()) << "resuming while not ready starts nothing";
}

// The owner's own task events stop and restart the scan: the step after its facing (a cast of
// its own under way) suspends it, and its settling resumes it a scan interval on.
TEST_F(AutocastTest, TheOwnersTaskEventsSuspendAndResumeTheScan) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    AbilityAinf& spell = Spell(*owner);
    spell.AbtAutocastOn();
    ASSERT_TRUE(spell.autocastTimer.IsScheduled());
    const auto tell = [&](const std::uint32_t code) {
        platform::objects::Event event{};
        event.code = code;
        EXPECT_TRUE(owner->NotifyListeners(code, event)) << "the spell listens for " << code;
    };
    tell(AbilityAAat::kEventSuspendScan);
    EXPECT_TRUE(spell.ScanSuspended());
    EXPECT_FALSE(spell.autocastTimer.IsScheduled());
    Seconds(4.0f);
    EXPECT_FALSE(spell.autocastTimer.IsScheduled()) << "no scan while suspended";
    tell(AbilityAAat::kEventResumeScan);
    EXPECT_FALSE(spell.ScanSuspended());
    ASSERT_TRUE(spell.autocastTimer.IsScheduled());
    EXPECT_NEAR(spell.autocastTimer.GetRemaining(), 1.0f, 0.001f);
}

// A fighting ally gets the buff by itself and the scan after the order waits a second; the cast's
// cooldown makes the spell unready, which stops the scans until it ends.
TEST_F(AutocastTest, AnAutocastOrderBuffsAFightingAllyAndTheNextScanWaitsAtLeastASecond) {
    Unit* const caster = Walker({512, 512}, 0);
    ASSERT_TRUE(caster->mana.Create(caster, 100.0f, 0.0f, 0.0f, 200.0f));
    AbilityAinf& spell = Spell(*caster);
    for (std::int32_t i = 0; i < 3; ++i) {
        spell.duration[i].SetValue(30.0f);
        spell.dataA[i].SetValue(0.5f);
    }
    Unit* const foe = Walker({712, 512}, 1);
    Unit* const ally = Fighter({612, 512}, 0, 100, 10, foe);
    spell.AbtAutocastOn();
    Seconds(1.0f);
    EXPECT_NEAR(spell.autocastTimer.GetRemaining(), 1.0f, 0.06f);
    Seconds(2.0f);
    EXPECT_NE(FindAbility(*ally, BuffBinf::kTypeCode), nullptr);
    EXPECT_EQ(AttackOf(*ally).damageBonus[0], 5);

    spell.AbilityStartCooldown(2.0f);
    EXPECT_FALSE(spell.autocastTimer.IsScheduled());
    Seconds(2.1f);
    EXPECT_NEAR(spell.autocastTimer.GetRemaining(), 0.9f, 0.1f) << "a second after the cooldown ended";
}

// A cast the autocast ordered carries its mark until the cast lets go of its target: it never
// repeats, it goes no further once the spell is not ready, and an order of the owner that ends
// while the targeted cast runs takes the mark away. A cast by hand keeps its follow-up.
TEST_F(AutocastTest, AnAutocastCastNeverRepeatsAndLosesItsMarkWithTheCast) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    AbilityAinf& spell = Spell(*owner);
    spell.AbtAutocastOn();
    ASSERT_TRUE(spell.ReadyReported());
    constexpr std::uint32_t kMark = AbilityAAat::kFlagAutocastOrder;
    constexpr std::uint32_t kAgain = AbilityAAat::kFlagCastAgain;
    constexpr std::uint32_t kTargeted = AbilityAAat::kFlagTargetedCast;

    // The follow-up decision: refused (and the mark dropped) for the autocast's cast of a spell no
    // longer ready; the targeted spell's own rule otherwise (Ainf does not repeat).
    spell.flags |= kMark;
    spell.AbilityStartCooldown(5.0f);
    EXPECT_FALSE(spell.AbilityCastAgain());
    EXPECT_EQ(spell.flags & kMark, 0u);
    spell.AbilityEndCooldown();

    // The end of the targeted cast: the autocast's follow-up goes with its mark.
    spell.flags |= kMark | kAgain;
    spell.AbilityEndTargetedCast();
    EXPECT_EQ(spell.flags & (kMark | kAgain), 0u);

    // The owner's tasks aborted (no task comes with the event) while the targeted cast runs.
    for (const bool targeted : {true, false}) {
        SCOPED_TRACE(targeted ? "while a targeted cast runs" : "without one");
        spell.flags = (spell.flags & ~kTargeted) | kMark | (targeted ? kTargeted : 0u);
        platform::objects::Event ended;
        ended.code = AbilityAAat::kEventCastTaskEnd;
        spell.DeliverEvent(ended);
        EXPECT_EQ((spell.flags & kMark) != 0, !targeted);
    }
}

// A friend's call for help sends the cast at once, on the attacked friend, while the spell is
// ready; an attack naming the owner, one between allies, a suspended or unready spell send none.
TEST_F(AutocastTest, AnAttackOnAFriendIsAnsweredAtOnceOnlyByAReadySpell) {
    enum class Attack { OnTheAlly, OnTheOwner, ByTheOwner, BetweenAllies };
    struct Case {
        const char* what;
        Attack attack;
        bool autocast;
        bool suspended;
        bool reacts;
    };
    const Case cases[] = {
        {"a foe attacks the ally", Attack::OnTheAlly, true, false, true},
        {"autocast off", Attack::OnTheAlly, false, false, false},
        {"scanning suspended", Attack::OnTheAlly, true, true, false},
        {"the owner is attacked", Attack::OnTheOwner, true, false, false},
        {"the owner attacks", Attack::ByTheOwner, true, false, false},
        {"an ally attacks the ally", Attack::BetweenAllies, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = Walker({512, 512}, 0);
        ASSERT_TRUE(caster->mana.Create(caster, 100.0f, 0.0f, 0.0f, 200.0f));
        AbilityAinf& spell = Spell(*caster);
        spell.flags &= ~kAbilityFlagActive;
        spell.UpdateReadyState();
        for (std::int32_t i = 0; i < 3; ++i) spell.duration[i].SetValue(30.0f);
        Unit* const foe = Walker({712, 512}, 1);
        Unit* const ally = Fighter({612, 512}, 0, 100, 10, foe);
        Unit* const friendOfAlly = Walker({612, 612}, 0);
        if (c.autocast) spell.AbtAutocastOn();
        if (c.suspended) spell.AutocastSuspend();
        switch (c.attack) {
            case Attack::OnTheAlly:
                spell.NoticeAttacker(foe, *ally);
                break;
            case Attack::OnTheOwner:
                spell.NoticeAttacker(foe, *caster);
                break;
            case Attack::ByTheOwner:
                spell.NoticeAttacker(caster, *ally);
                break;
            case Attack::BetweenAllies:
                spell.NoticeAttacker(friendOfAlly, *ally);
                break;
        }
        // Well before the first scan could have found the ally.
        Seconds(0.9f);
        EXPECT_EQ(FindAbility(*ally, BuffBinf::kTypeCode) != nullptr, c.reacts);
        RemoveAllAbilities(*caster);
        RemoveAllAbilities(*ally);
    }
}

// A beneficial spell takes, of two units inside the preference distance, the farther, and of two
// beyond it the nearer; one inside beats one beyond. A harmful one takes the nearer always.
TEST_F(AutocastTest, TheChoiceFollowsThePreferenceDistance) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    AbilityAinf& beneficial = Spell(*owner);
    auto* const harmful = static_cast<AbilityAAat*>(CreateAgent(AbilityAAat::kTypeCode));
    Unit* const a = PlacedUnit({600, 512}, 0);
    Unit* const b = PlacedUnit({700, 512}, 0);
    constexpr Real kPreference = 100;
    struct Case {
        const char* what;
        const AbilityAAat* spell;
        Real da, db;
        bool picksA;
    };
    const Case cases[] = {
        {"both inside: the farther", &beneficial, 90, 40, true},
        {"both inside, a nearer", &beneficial, 40, 90, false},
        {"both beyond: the nearer", &beneficial, 150, 300, true},
        {"both beyond, a farther", &beneficial, 300, 150, false},
        {"on the preference distance counts as inside", &beneficial, 100, 300, true},
        {"inside beats beyond", &beneficial, 99, 101, true},
        {"beyond loses to inside", &beneficial, 101, 20, false},
        {"harmful: the nearer inside", harmful, 40, 90, true},
        {"harmful: the nearer beyond", harmful, 300, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const chosen = c.spell->ChooseAutocastTarget(*a, c.da, *b, c.db, kPreference);
        EXPECT_EQ(chosen, c.picksA ? a : b);
    }
    RemoveAgent(harmful);
}

// A tenth is the least life a unit is chosen at; below 30 % only while the caster's mana is full.
TEST_F(AutocastTest, TheFightingBonusIsCastByItselfOnlyOnHealthyFighters) {
    struct Case {
        const char* what;
        Real life;
        Real casterMana;
        bool fighting;
        bool chosen;
    };
    const Case cases[] = {
        {"healthy and fighting", 60, 100, true, true},   {"not fighting", 60, 100, false, false},
        {"exactly a tenth", 10, 200, true, false},       {"a fifth with mana missing", 20, 100, true, false},
        {"a fifth with full mana", 20, 200, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = PlacedUnit({512, 512}, 0);
        ASSERT_TRUE(caster->mana.Create(caster, c.casterMana, 0.0f, 0.0f, 200.0f));
        AbilityAinf& spell = Spell(*caster);
        Unit* const foe = Walker({712, 512}, 1);
        Unit* const ally = Fighter({612, 512}, 0, c.life, 10, c.fighting ? foe : nullptr);
        EXPECT_EQ(spell.IsAutocastTargetAcceptable(*ally), c.chosen);
        RemoveAllAbilities(*caster);
        RemoveAllAbilities(*ally);
    }
}

// A fighter whose foe stands beyond its weapon's reach (200) is passed over, unless it stands inside
// the foe's shape (a large foe it strikes at from within).
TEST_F(AutocastTest, TheFightingBonusTakesAFighterInsideItsFoesShapeAsWithinReach) {
    for (const bool shaped : {false, true}) {
        SCOPED_TRACE(shaped ? "inside the foe's shape" : "out of reach");
        Unit* const caster = PlacedUnit({512, 512}, 0);
        ASSERT_TRUE(caster->mana.Create(caster, 200, 0.0f, 0.0f, 200.0f));
        AbilityAinf& spell = Spell(*caster);
        Unit* const foe = Walker({1012, 512}, 1);
        if (shaped) {
            auto shapes = std::make_unique<ShapeList>();
            const std::uint32_t layers[] = {2};
            shapes->Build(foe, {0, 0}, 1, layers, false);
            // A shape over the whole of the small field.
            shapes->SetRect({0, 0, 1100, 1100});
            foe->SetShapeList(std::move(shapes));
        }
        Unit* const ally = Fighter({612, 512}, 0, 60, 10, foe);
        EXPECT_EQ(UnitInsideWidgetShape(*ally, *foe), shaped);
        EXPECT_EQ(spell.IsAutocastTargetAcceptable(*ally), shaped);
        RemoveAllAbilities(*caster);
        RemoveAllAbilities(*ally);
    }
}

// The bonus is the fraction of the weapon's average damage, at least 1; a locked carrier keeps its
// damage and armor while the buff still records the bonuses, and takes nothing back.
TEST_F(AutocastTest, TheFightingBonusRaisesDamageByItsFractionAndLeavesALockedCarrierAlone) {
    struct Case {
        const char* what;
        std::int32_t average;
        Real fraction;
        std::uint32_t unitFlags;
        std::int32_t recorded;
        std::int32_t added;
        Real armor;
    };
    const Case cases[] = {
        {"1 x 0.2 still gives 1", 1, 0.2f, 0, 1, 1, 2},
        {"10 x 0.25 rounds to 3", 10, 0.25f, 0, 3, 3, 2},
        {"a locked carrier", 10, 0.5f, 0x40000000u, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Fighter({612, 512}, 0, 100, c.average);
        unit->unitFlags |= c.unitFlags;
        auto* const buff = static_cast<BuffBinf*>(CreateAgent(BuffBinf::kTypeCode));
        buff->BinfAttach(*unit, 30.0f, c.fraction, 2.0f);
        AddAbility(*unit, *buff);
        EXPECT_EQ(buff->weaponBonus[0], c.recorded);
        EXPECT_EQ(AttackOf(*unit).damageBonus[0], c.added);
        EXPECT_EQ(unit->armor.Value(), c.armor);
        RemoveAbility(*unit, buff);
        EXPECT_EQ(AttackOf(*unit).damageBonus[0], 0);
        EXPECT_EQ(unit->armor.Value(), 0);
        RemoveAllAbilities(*unit);
    }
}

// A change of the carrier's type takes the bonuses back at once and adds them again, from the
// weapons the unit has then, a tenth of a second later.
TEST_F(AutocastTest, AChangeOfTypeTakesTheFightingBonusBackAndAddsItAnewAMomentLater) {
    Unit* const unit = Fighter({612, 512}, 0, 100, 10);
    auto* const buff = static_cast<BuffBinf*>(CreateAgent(BuffBinf::kTypeCode));
    buff->BinfAttach(*unit, 30.0f, 0.25f, 2.0f);
    AddAbility(*unit, *buff);
    ASSERT_EQ(AttackOf(*unit).damageBonus[0], 3);
    AttackOf(*unit).baseDamage[0] = 19;  // the new type's weapon: average 20
    platform::objects::Event changed{};
    changed.code = AbilityABon::kOwnerTypeChangedEvent;
    buff->DeliverEvent(changed);
    EXPECT_EQ(AttackOf(*unit).damageBonus[0], 0);
    EXPECT_EQ(unit->armor.Value(), 0);
    EXPECT_TRUE(buff->reapplyTimer.IsScheduled());
    Seconds(0.15f);
    EXPECT_FALSE(buff->reapplyTimer.IsScheduled());
    EXPECT_EQ(AttackOf(*unit).damageBonus[0], 5) << "a quarter of the new average";
    EXPECT_EQ(unit->armor.Value(), 2);
    RemoveAbility(*unit, buff);
    EXPECT_EQ(AttackOf(*unit).damageBonus[0], 0);
    EXPECT_EQ(unit->armor.Value(), 0);
    RemoveAllAbilities(*unit);
}

}  // namespace
}  // namespace tessera
