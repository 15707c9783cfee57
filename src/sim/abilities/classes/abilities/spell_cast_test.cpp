// The spell base's cast on a unit of a running game: the cast-now answers, the cast tasks and
// phases, the cost and the cooldown; the targeted base's target checks; the passive markers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "object/agent_link.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_aasp_plain_spell.h"
#include "sim/abilities/classes/abilities/ability_afla_reveal_point.h"
#include "sim/abilities/classes/effects/marker_passives.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

// Runs real spells on units of a stepped game world and compares their status answers, task
// stacks, mana, life and animation tags with expected values. The fixture gives each caster a mana
// pool and attaches a spell with chosen times; a test then either queues an order for it or starts
// a targeted cast directly, and steps the clock with Seconds. Service and animation calls are
// observed by small recording objects installed in global ports, which have to be in place before
// the spell makes the calls. Waits are chosen to fall just before and just after a deadline, so
// changing a time in a setup means changing the waits too.
constexpr std::uint32_t kCastOrder = 0xD0000 + 700;
// The caster starts with 100 mana, so two casts at 30 leave 40, and a third would still be
// affordable.
constexpr std::int32_t kCost = 30;

struct SpellCastTest : testing::AbilityWorldTest {
    // A unit with a body at the point and 100 of 200 mana.
    Unit* Caster(Vector2 at = {512, 512}, std::int32_t owner = 0) {
        Unit* const unit = PlacedUnit(at, owner);
        // Without this pool the cost checks would have nothing to measure: the amounts in the
        // tests, such as 70 after one cast, all start from the 100 set here.
        EXPECT_TRUE(unit->mana.Create(unit, 100.0f, 0.0f, 0.0f, 200.0f));
        return unit;
    }
    // A plain spell of the cast order with the cost, the cooldown and the phase times.
    PlainSpell& Spell(Unit& unit, Real cooldown = 0, Real castTime = 0, Real castPoint = 0) {
        auto* const spell = Make<PlainSpell>(PlainSpell::kTypeCode);
        spell->orderId = kCastOrder;
        // All three entries get the same value, so the results do not depend on which of them the
        // spell reads.
        for (std::int32_t i = 0; i < 3; ++i) {
            spell->cost[i] = kCost;
            spell->cooldown[i].SetValue(cooldown);
        }
        spell->castTimeMember.SetValue(castTime);
        spell->castPoint.SetValue(castPoint);
        // The owner is attached first and the ability joins the unit's list afterwards; cost,
        // cooldown and times are already filled in by then, so whatever attaching reads is final.
        spell->AttachAbilityToOwner(unit);
        AddAbility(unit, *spell);
        return *spell;
    }
    static void Cast(Unit& unit) {
        // Goes through the order queue as a player's order would, so a spell that is not ready
        // refuses here and the unit simply keeps its mana. With no cast time the whole cast is
        // over when this returns.
        QueueUnitOrder(unit, CreateOrder(kCastOrder, 0), true, true);
    }
};

// Several refusals can hold at once and just one is answered, so the rows overlap on purpose to
// fix the order of the checks.
TEST_F(SpellCastTest, TheCastNowAnswerTakesTheFirstRefusal) {
    struct Case {
        const char* what;
        std::int32_t disable;
        std::int32_t block;
        bool cooling;
        Real mana;
        std::int32_t expected;
    };
    // The rows show that a disable wins over a cooldown, a pool that is too small wins over both
    // cooldown and block, and a cooldown wins over a block. At 29 mana the cost of 30 is refused,
    // while exactly 30 is enough, so the pool is compared with "less than".
    const Case cases[] = {
        {"ready", 0, 0, false, 100, 0},
        {"disabled while cooling", 1, 0, true, 100, kStatusRefused},
        {"blocked", 0, 1, false, 100, AbilityAAsp::kStatusBlocked},
        {"pool below the cost", 0, 1, true, kCost - 1, AbilityAAsp::kStatusNoPool},
        {"cooling down", 0, 1, true, 100, AbilityAAsp::kStatusCoolingDown},
        {"exactly the cost", 0, 0, false, kCost, 0},
    };
    Unit* const unit = Caster();
    PlainSpell& spell = Spell(*unit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spell.disableCount = c.disable;
        spell.blockCount = c.block;
        // Only the cooling bit is changed and no timer is started, so the answer here follows the
        // flag alone. The other flags stay as attaching left them.
        spell.flags = c.cooling ? spell.flags | AbilityAAsp::kFlagCoolingDown
                                : spell.flags & ~AbilityAAsp::kFlagCoolingDown;
        unit->mana.SetValue(c.mana);
        EXPECT_EQ(spell.AbilityCanCastNow(), c.expected);
        EXPECT_EQ(spell.CheckOrderForm(kCastOrder), c.expected);
    }
    // With both counts at zero, the cooling bit clear and the mana at the cost, the spell is
    // ready, so the two refusals below come from the form and the order id alone.
    spell.disableCount = 0;
    spell.blockCount = 0;
    EXPECT_EQ(spell.CheckPointOrderForm(kCastOrder, 0, 0), kStatusRefused) << "a spell without a target";
    EXPECT_EQ(spell.CheckOrderForm(kCastOrder + 1), kStatusRefused) << "another order";
}

// Without a target, a spell aimed at a point (or a unit) answers whether it could be cast now, so
// its button is offered and aiming starts; the point form still checks the point.
TEST_F(SpellCastTest, ATargetedSpellsOwnOrderWithoutATargetAnswersTheCastNowStatus) {
    Unit* const unit = Caster();
    auto* const flare = Make<AbilityAfla>(AbilityAfla::kTypeCode);
    for (std::int32_t i = 0; i < 3; ++i) flare->cost[i] = kCost;
    flare->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *flare);
    const std::uint32_t order = flare->GetOrderId();
    struct Case {
        const char* what;
        bool cooling;
        Real mana;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"ready", false, 100, 0},
        {"cooling down", true, 100, AbilityAAsp::kStatusCoolingDown},
        {"pool below the cost", false, kCost - 1, AbilityAAsp::kStatusNoPool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flare->flags = c.cooling ? flare->flags | AbilityAAsp::kFlagCoolingDown
                                 : flare->flags & ~AbilityAAsp::kFlagCoolingDown;
        unit->mana.SetValue(c.mana);
        EXPECT_EQ(flare->CheckOrderForm(order), c.expected);
        // The point is where the caster stands, so distance cannot add a refusal of its own and
        // both forms must agree.
        EXPECT_EQ(flare->CheckPointOrderForm(order, 512, 512), c.expected);
    }
    // The last row left the mana at 29, yet the answer is the plain refusal and not the pool
    // status: a foreign order id is turned away before the cost is looked at.
    EXPECT_EQ(flare->CheckOrderForm(order + 1), kStatusRefused) << "another order";
}

// Counts the caster effects the spell asks for, by set.
struct CasterEffects final : AbilityServices {
    // The object serves the port for as long as it lives; the destructor clears the port so that
    // no pointer to a finished test's local stays behind.
    CasterEffects() { AbilityServicesPort::Set(this); }
    ~CasterEffects() override { AbilityServicesPort::Set(nullptr); }
    void AttachAbilityEffectToUnit(Ability& /*ability*/, Unit& /*unit*/) override { ++first; }
    // Keeps the unit and not just a count, so a test can tell who was given the effect as well as
    // how often.
    void AttachSecondEffectToUnit(Ability& /*ability*/, Unit& unit) override { on.push_back(&unit); }
    int first = 0;
    std::vector<Unit*> on;
};

// No game time passes in this test, so all that it checks has to happen inside the queueing call
// itself.
TEST_F(SpellCastTest, WithoutCastTimesTheEffectComesInTheCastStepAndAZeroCooldownStartsNone) {
    CasterEffects effects;
    Unit* const unit = Caster();
    PlainSpell& spell = Spell(*unit);
    Cast(*unit);
    EXPECT_EQ(unit->mana.GetValue(), 100.0f - kCost);
    EXPECT_EQ(effects.on, std::vector<Unit*>{unit}) << "the caster shows the second effect set";
    EXPECT_EQ(effects.first, 0);
    EXPECT_EQ(spell.flags & AbilityAAsp::kFlagCoolingDown, 0u);
    EXPECT_FALSE(spell.IsCasting());
    EXPECT_EQ(TopUnitTask(*unit), nullptr) << "the cast's tasks all ran";
    // A cooldown of zero must leave the cooling bit clear; if it were set even for a moment, this
    // second order would be refused and the mana would stay at 70 instead of falling to 40.
    Cast(*unit);
    EXPECT_EQ(unit->mana.GetValue(), 100.0f - 2 * kCost) << "cast again at once";
}

TEST_F(SpellCastTest, ARecastIsRefusedWhileTheCooldownRuns) {
    Unit* const unit = Caster();
    PlainSpell& spell = Spell(*unit, 5.0f);
    Cast(*unit);
    EXPECT_EQ(unit->mana.GetValue(), 100.0f - kCost);
    EXPECT_NE(spell.flags & AbilityAAsp::kFlagCoolingDown, 0u);
    EXPECT_EQ(spell.CheckOrderForm(kCastOrder), AbilityAAsp::kStatusCoolingDown);
    Cast(*unit);
    EXPECT_EQ(unit->mana.GetValue(), 100.0f - kCost) << "the refused recast costs nothing";
    // The looks at 4.8 s and 5.2 s lie on either side of the 5 s cooldown, with enough room that
    // the length of a game step does not matter.
    Seconds(4.8f);
    EXPECT_EQ(spell.CheckOrderForm(kCastOrder), AbilityAAsp::kStatusCoolingDown);
    Seconds(0.4f);
    EXPECT_EQ(spell.CheckOrderForm(kCastOrder), 0);
}

// A spell without a target is cast at once: no cast tasks hold its caster, its cast time still
// delays the effect, and its cast point (the caster's swing) is skipped.
TEST_F(SpellCastTest, AnUntargetedSpellWaitsItsCastTimeWithoutHoldingTheCaster) {
    Unit* const unit = Caster();
    // The cast time is 1 s and the cast point 0.5 s. The effect is expected by 1.1 s; were the
    // cast point added, it would come at 1.5 s and the check on the mana would fail.
    PlainSpell& spell = Spell(*unit, 0, 1.0f, 0.5f);
    Cast(*unit);
    EXPECT_TRUE(spell.IsCasting());
    EXPECT_EQ(TopUnitTask(*unit), nullptr);
    Seconds(0.9f);
    EXPECT_EQ(unit->mana.GetValue(), 100.0f) << "no cost before the effect";
    Seconds(0.2f);
    EXPECT_EQ(unit->mana.GetValue(), 100.0f - kCost);
    EXPECT_FALSE(spell.IsCasting());
}

// The life cost is refused while the caster's life is not above it, and what the caster lost
// during the cast time bounds it in the effect step: the spell never kills its caster.
TEST_F(SpellCastTest, ALifeCostIsTakenWithTheManaButNeverKillsTheCaster) {
    struct Case {
        const char* what;
        Real lifeAtCast;
        Real lifeDuringCast;
        std::int32_t status;
        Real lifeAfter;
    };
    // With a life cost of 50, 200 life falls to 150. In the second row the caster is down to 30
    // when the effect comes, so the full cost would take it to -20 and the floor applies instead.
    // In the third, 50 is not above 50, so the cast is refused and neither life nor mana changes.
    const Case cases[] = {
        {"taken in the effect step", 200, 200, 0, 150},
        {"only as much as leaves one", 200, 30, 0, PlainSpell::kLeastLifeLeft},
        {"life no higher than the cost", 50, 50, AbilityPowr::kStatusCostRefused, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has a new caster and spell, so life, mana and a running cast do not carry over
        // from the row before.
        Unit* const unit = Caster();
        unit->life.Create(unit, c.lifeAtCast, 0.0f, 0.0f, 500.0f);
        PlainSpell& spell = Spell(*unit, 0, 1.0f);
        spell.lifeCost = {50, 50, 50};
        EXPECT_EQ(spell.AbilityCanCastNow(), c.status);
        Cast(*unit);
        Seconds(0.5f);
        // Set halfway through the 1 s cast time: the check at the order has passed with the old
        // life, and the effect step, at 1.1 s in all, has to work with the new one.
        unit->SetLife(c.lifeDuringCast);
        EXPECT_EQ(unit->GetLife(), c.lifeDuringCast) << "nothing taken before the effect";
        Seconds(0.6f);
        EXPECT_EQ(unit->GetLife(), c.lifeAfter);
        EXPECT_EQ(unit->mana.GetValue(), c.status == 0 ? 100.0f - kCost : 100.0f);
    }
}

TEST_F(SpellCastTest, AStopDuringTheCastTakesNoCost) {
    Unit* const unit = Caster();
    PlainSpell& spell = Spell(*unit, 0, 1.0f);
    Cast(*unit);
    ASSERT_TRUE(spell.IsCasting());
    IssueStopOrder(*unit, true);
    // Waits well past the 1 s cast time, so that a cast timer surviving the stop would show up as
    // mana taken.
    Seconds(2.0f);
    EXPECT_FALSE(spell.IsCasting());
    EXPECT_EQ(unit->mana.GetValue(), 100.0f);
}

TEST_F(SpellCastTest, TargetChecksRefuseUntargetableBeforeTheRangeAndImmobileOwnersOutOfRange) {
    Unit* const caster = Caster({512, 512});
    auto* const spell = Make<AbilityAAsm>(AbilityAAsm::kTypeCode);
    for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(500.0f);
    spell->AttachAbilityToOwner(*caster);
    AddAbility(*caster, *spell);
    // The caster has no move ability: it cannot walk into range.
    Unit* const far = Caster({512 + 600, 512}, 1);
    EXPECT_EQ(spell->AbilityCheckTarget(far), AbilityAAsm::kStatusOutOfRange);
    far->flags |= 0x1;
    EXPECT_EQ(spell->AbilityCheckTarget(far), AbilityAAsm::kStatusUntargetable);
    // The points lie 490 and 520 away, on either side of the range of 500.
    EXPECT_EQ(spell->AbilityCheckPointTarget(512 + 490, 512), 0);
    EXPECT_EQ(spell->AbilityCheckPointTarget(512 + 520, 512), AbilityAAsm::kStatusOutOfRange);
}

// Counts the command-card refreshes the spell asks for.
struct CardRefreshes final : AbilityServices {
    CardRefreshes() { AbilityServicesPort::Set(this); }
    ~CardRefreshes() override { AbilityServicesPort::Set(nullptr); }
    std::int32_t RefreshOwnerCommandCard(Ability& /*ability*/) override {
        ++count;
        return 0;
    }
    int count = 0;
};

TEST_F(SpellCastTest, TheCommandCardIsRefreshedAsTheManaRisesToTheCostAndFallsBelowIt) {
    Unit* const unit = Caster();
    unit->mana.SetValue(10.0f);
    // Installed before the spell is added, so a refresh asked for while adding it would be counted
    // as well.
    CardRefreshes card;
    PlainSpell& spell = Spell(*unit);
    ASSERT_TRUE(spell.poolWatch);
    Seconds(0.2f);
    EXPECT_EQ(card.count, 0) << "nothing while the mana stays below the cost";
    // The cost is 30, so the mana path 10, 60, 40, 5 crosses it twice: up at 60 and down at 5. The
    // step to 40 changes the mana without changing whether the spell is affordable.
    unit->mana.SetValue(60.0f);
    Seconds(0.2f);
    EXPECT_EQ(card.count, 1);
    unit->mana.SetValue(40.0f);
    Seconds(0.2f);
    EXPECT_EQ(card.count, 1) << "still above the cost";
    unit->mana.SetValue(5.0f);
    Seconds(0.2f);
    EXPECT_EQ(card.count, 2);
    spell.AbilityAddDisable(false, 1);
    EXPECT_FALSE(spell.poolWatch) << "a disabled spell watches nothing";
}

TEST_F(SpellCastTest, ACooldownEndsSoonOnlyWhenMoreThanTheShortWaitIsLeft) {
    Unit* const unit = Caster();
    PlainSpell& spell = Spell(*unit, 3.0f);
    Cast(*unit);
    spell.ShortenCooldown();
    Seconds(0.05f);
    EXPECT_EQ(spell.flags & AbilityAAsp::kFlagCoolingDown, 0u) << "3 s left end 0.01 s from now";

    // Less is left than the 0.01 s wait, so restarting the timer would lengthen the cooldown. No
    // time passes before the look, so the remaining time should still be the 0.005 s just set.
    spell.AbilityStartCooldown(0.005f);
    spell.ShortenCooldown();
    EXPECT_NEAR(spell.cooldownTimer.GetRemaining(), 0.005f, 0.0005f) << "0.005 s left are left as they are";
}

// The tasks from the top (the next to run) down.
std::vector<std::uint32_t> Stack(const Unit& unit) {
    std::vector<std::uint32_t> codes;
    // The links between tasks are resolved one by one, and the walk ends at the first that gives
    // no task; an empty stack yields an empty list.
    for (const Task* task = TopUnitTask(unit); task != nullptr; task = ResolveTask(task->nextInOwnerList))
        codes.push_back(task->eventCode);
    return codes;
}

TEST_F(SpellCastTest, ATargetedCastWalksIntoRangeOnlyWhenItMustAndNotForItsOwnOwner) {
    using Codes = std::vector<std::uint32_t>;
    Unit* const caster = Caster({512, 512});
    auto* const spell = Make<AbilityAAsm>(AbilityAAsm::kTypeCode);
    for (std::int32_t i = 0; i < 3; ++i) spell->castRange[i].SetValue(300.0f);
    spell->AttachAbilityToOwner(*caster);
    AddAbility(*caster, *spell);
    Unit* const far = Caster({512 + 600, 512}, 1);
    Unit* const near = Caster({512 + 100, 512}, 1);
    // These five codes lie above the place of the walk task, which therefore has index 5 in the
    // stack.
    const Codes head = {AbilityAAsp::kEventCastTaskEnd, AbilityAAsp::kTaskAfterFaceB, AbilityAAsp::kTaskAfterFaceA,
                        AbilityAAsm::kTaskTurn, AbilityAAsp::kEventMarkOrderActive};
    const Codes tail = {AbilityAAsp::kEventBeginCast, AbilityAAsp::kTaskStand, AbilityAAsp::kTaskSettle};
    struct Case {
        const char* what;
        Unit* target;
        bool walks;
    };
    const Case cases[] = {{"out of range", far, true}, {"in range", near, false}, {"its own owner", caster, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting the cast queues tasks and does not run them, so the stack can be read whole.
        // The caster has no move ability, yet the walk task is still queued for the far target:
        // this step goes by distance alone.
        spell->AbilityStartTargetedCast(c.target, 0, 0);
        Codes expected = head;
        if (c.walks) expected.push_back(AbilityAAsm::kTaskWalkToTarget);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(Stack(*caster), expected);
        EXPECT_EQ(spell->CastTarget(), c.target);
        EXPECT_NE(spell->flags & AbilityAAsm::kFlagTargetedCast, 0u);
        AbortUnitTasks(*caster);
        EXPECT_EQ(spell->CastTarget(), nullptr) << "an aborted cast lets its target go";
        EXPECT_EQ(spell->flags & AbilityAAsm::kFlagTargetedCast, 0u);
    }
    spell->AbilityStartTargetedCast(nullptr, 512 + 600, 512);
    EXPECT_EQ(Stack(*caster)[5], AbilityAAsm::kTaskWalkToPoint) << "a point out of range";
    AbortUnitTasks(*caster);
}

// A cast that holds its caster poses it with the spell tag through the cast time, and a cast
// that ends or is stopped takes the tag off again.
TEST_F(SpellCastTest, AHeldCasterWearsTheSpellTagThroughTheCastTimeOnly) {
    struct Case {
        const char* what;
        bool stopped;
    };
    // The unit's animation operation, which plays the kinds on the model.
    struct Played final : UnitDeathModel {
        // Whether the unit has the tag is noted at the moment of the call, because the tag may be
        // gone by the time the test looks.
        Real PlayAnimation(Unit& unit, const std::int32_t kind, const std::int32_t a, std::int32_t) override {
            plays.push_back({kind, a, HasUnitAnimTag(unit, AbilityAAsp::kCasterAnimTag)});
            return 0;
        }
        struct Play {
            std::int32_t kind, flags;
            bool tagged;
            bool operator==(const Play&) const = default;
        };
        std::vector<Play> plays;
    } played;
    UnitDeathModelPort::Install(played);
    for (const Case c : {Case{"the cast time ends", false}, Case{"the caster is stopped", true}}) {
        SCOPED_TRACE(c.what);
        played.plays.clear();
        Unit* const caster = Caster();
        auto* const spell = Make<AbilityAAsm>(AbilityAAsm::kTypeCode);
        spell->castTimeMember.SetValue(1.0f);
        spell->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *spell);
        // The caster is its own target, so no walk comes before the cast and running the tasks
        // brings it straight to the cast time.
        spell->AbilityStartTargetedCast(caster, 0, 0);
        RunUnitTasks(*caster);
        ASSERT_TRUE(spell->IsCasting());
        EXPECT_TRUE(HasUnitAnimTag(*caster, AbilityAAsp::kCasterAnimTag));
        const std::int32_t kind = static_cast<std::int32_t>(AbilityAAsp::kCasterAnimation);
        ASSERT_FALSE(played.plays.empty());
        EXPECT_EQ(played.plays.front(), (Played::Play{kind, 0, true})) << "played with the spell tag";
        if (c.stopped) IssueStopOrder(*caster, true);
        Seconds(1.2f);
        EXPECT_FALSE(spell->IsCasting());
        EXPECT_FALSE(HasUnitAnimTag(*caster, AbilityAAsp::kCasterAnimTag));
        // Looks for the same pose with 1 in place of 0 and the tag already off, so the tag has to
        // be removed before the pose is asked for again.
        const bool queued = std::find(played.plays.begin(), played.plays.end(),
                                      Played::Play{kind, 1, false}) != played.plays.end();
        EXPECT_EQ(queued, c.stopped) << "a stopped cast queues the pose again without the tag";
    }
    UnitDeathModelPort::TakeBack();
}

TEST_F(SpellCastTest, MarkersAnswerTheirOrderIdsAndAreFoundByCode) {
    struct Case {
        TypeCode code;
        std::uint32_t orderId;
    };
    // The ids are written out as numbers, so a marker whose order id changes fails here.
    const Case cases[] = {
        {MarkerAgyb::kTypeCode, 852061},
        {MarkerAsth::kTypeCode, 852078},
        {MarkerAimp::kTypeCode, 852152},
        {MarkerAmgl::kTypeCode, 852154},
    };
    Unit* const unit = Caster();
    for (const Case& c : cases) {
        auto* const marker = Make<Ability>(c.code);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetTypeCode(), c.code);
        EXPECT_EQ(marker->GetOrderId(), c.orderId);
        marker->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *marker);
        // The markers of earlier rows are still on the unit, so by the last row the lookup has to
        // pick the right one out of four.
        EXPECT_EQ(FindAbility(*unit, c.code), marker);
    }
}

}  // namespace
}  // namespace tessera
