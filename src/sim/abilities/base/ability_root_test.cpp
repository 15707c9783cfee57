// The root's counters and hooks, its attach and data load, the cost-checked order forms and the
// order-id family with autocast.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// An ability of the order family that counts its hooks; made on the stack, so it has no owner.
class HookedAbility : public AgentClass<HookedAbility, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Thok");
    static constexpr const char* kClassName = "HookedAbility";
    static constexpr std::uint32_t kPrimary = 0xD0100;
    static constexpr std::uint32_t kSecond = 0xD0101;

    // Lets one class stand both for abilities that keep disable counts and for those that ignore
    // them.
    bool TakesPartInDisableCounting() const override { return takesPart; }
    void OnDisabled() override { hooks.push_back("disabled"); }
    void OnEnabled() override { hooks.push_back("enabled"); }
    void OnPaused() override { hooks.push_back("paused"); }
    void OnResumed() override { hooks.push_back("resumed"); }
    void Activate() override { hooks.push_back("activate"); }
    void Deactivate() override { hooks.push_back("deactivate"); }
    // Logs the question as well as answering it, so a test can tell a check that accepted from one
    // that was never asked.
    bool AbilityCostCheck(bool* /*showAnyway*/) override {
        hooks.push_back("cost");
        return costAccepts;
    }
    std::uint32_t GetOrderId() const override { return kPrimary; }
    // Answering kNoOrderId is how an ability says that it has no second order, which also leaves
    // its autocast flag without effect on the order checks.
    std::uint32_t GetSecondOrderId() const override { return withSecond ? kSecond : kNoOrderId; }

    bool takesPart = true;
    bool costAccepts = true;
    bool withSecond = false;
    std::vector<std::string> hooks;
};

using Hooks = std::vector<std::string>;

struct AbilityRootTest : testing::ClassRegistryTest {
    Unit* NewUnit() { return Make<Unit>(kUnitCode); }
    // Each test gets a new fixture and so an empty call log; the counts of abilityCalls below run
    // from the start of their test.
    testing::FakeAbilityServices services;
};

TEST_F(AbilityRootTest, DisableCountsCrossIntoAndOutOfDisabledOnce) {
    HookedAbility a;
    // Set by hand, since without an owner nothing has activated the ability; the first disable
    // then has something to deactivate.
    a.flags = kAbilityFlagActive;
    a.AbilityAddDisable(false, 2);
    a.AbilityRemoveDisable(false, 1);
    EXPECT_EQ(a.disableCount, 1);
    EXPECT_EQ(a.flags & kAbilityFlagActive, 0u);
    EXPECT_EQ(a.hooks, (Hooks{"disabled", "deactivate"})) << "only the first raise runs the hook";

    a.hooks.clear();
    // The count goes from 1 to -1 and so passes out of disabled, which runs the enabled hook once.
    // The true argument moves the hide count too, from 0 to -2; the calls with false left it
    // alone.
    a.AbilityRemoveDisable(true, 2);
    EXPECT_EQ(a.disableCount, -1);
    EXPECT_EQ(a.hideCount, -2);
    EXPECT_EQ(a.hooks, (Hooks{"enabled"})) << "no owner: its abilities are not active";
    a.hooks.clear();
    // Disabled begins at a count of 1, so an extra removal made earlier absorbs this disable: -1
    // plus 1 is 0.
    a.AbilityAddDisable(false, 1);
    EXPECT_EQ(a.disableCount, 0);
    EXPECT_TRUE(a.hooks.empty()) << "from -1 to 0 stays enabled";
    EXPECT_EQ(services.abilityCalls.size(), 4u) << "every change refreshes the command card";
}

TEST_F(AbilityRootTest, AnAbilityOutsideDisableCountingStillStops) {
    HookedAbility a;
    // With takesPart false, adding 3 and removing 1 leave both counts at 0 and run no hook.
    a.takesPart = false;
    a.flags = kAbilityFlagActive;
    a.AbilityAddDisable(true, 3);
    a.AbilityRemoveDisable(false, 1);
    EXPECT_EQ(a.disableCount, 0);
    EXPECT_EQ(a.hideCount, 0);
    EXPECT_TRUE(a.hooks.empty());

    // Stopping does not depend on the count: the hooks run and the active flag gives way to the
    // stopped flag while the count stays 0.
    a.AbilityDisableAndStop();
    EXPECT_EQ(a.disableCount, 0);
    EXPECT_EQ(a.hooks, (Hooks{"disabled", "deactivate"}));
    EXPECT_EQ(a.flags & (kAbilityFlagActive | kAbilityFlagStopped), kAbilityFlagStopped);

    // A plain ability from the registry takes part in the counting, so the same call raises its
    // count to 1; it also has a scheduled timer to cancel.
    auto* const timed = Make<Ability>(kAbilityCode);
    timed->StartAbilityTimer();
    EXPECT_TRUE(timed->abilityTimer.IsScheduled());
    timed->AbilityDisableAndStop();
    EXPECT_FALSE(timed->abilityTimer.IsScheduled()) << "stopping cancels the root timer";
    EXPECT_EQ(timed->disableCount, 1);
    RemoveAgent(timed);
}

TEST_F(AbilityRootTest, PausesAndBlocksRunTheirHooksAtTheEdges) {
    HookedAbility a;
    // The pause count goes 2, 1, 0, -1. The hooks run only on leaving 0 upwards and on coming back
    // to 0, so the last resume is silent although it lowers the count further.
    a.AbilityPause(2);
    a.AbilityResume(1);
    a.AbilityResume(1);
    a.AbilityResume(1);
    EXPECT_EQ(a.pauseCount, -1);
    EXPECT_EQ(a.hooks, (Hooks{"paused", "resumed"}));

    a.AbilityAddBlock();
    a.AbilityAddBlock();
    EXPECT_FALSE(a.AbilityIsUsable());
    a.AbilityRemoveBlock();
    // The log still being at 1 also shows that the pauses and resumes above refreshed nothing.
    EXPECT_EQ(services.abilityCalls.size(), 1u) << "only the first raise refreshes";
    a.AbilityRemoveBlock();
    EXPECT_EQ(services.abilityCalls.size(), 2u) << "and the last lowering";
    EXPECT_TRUE(a.AbilityIsUsable());
}

TEST_F(AbilityRootTest, AttachActivatesOnlyOnAUnitWhoseAbilitiesAreActive) {
    Unit* const unit = NewUnit();
    ASSERT_NE(unit, nullptr);
    auto* const idle = Make<Ability>(CodeFromString("AAin"));
    // Attaching sets the owner, the code and the requirements flag but does not put the ability in
    // the unit's list; AddAbility is a separate step after it.
    idle->AttachAbilityToOwner(*unit);
    EXPECT_EQ(idle->flags & kAbilityFlagActive, 0u);
    EXPECT_NE(idle->flags & kAbilityFlagRequirements, 0u);
    EXPECT_EQ(idle->code, CodeFromString("AAin"));
    EXPECT_EQ(OwnerUnit(*idle), unit);
    AddAbility(*unit, *idle);
    EXPECT_EQ(idle->flags & kAbilityFlagActive, 0u) << "stays inactive until the unit activates";

    // Switching the unit's abilities on reaches this ability through the list it was added to
    // above.
    SetAbilitiesActive(*unit, true);
    EXPECT_NE(idle->flags & kAbilityFlagActive, 0u);

    unit->unitFlags |= Unit::kFlagComputerControlled;
    // This one is never added to the list, so its active flag can only come from the attach
    // itself, the unit's abilities being active already.
    auto* const active = Make<Ability>(CodeFromString("AAin"));
    active->AttachAbilityToOwner(*unit);
    EXPECT_NE(active->flags & kAbilityFlagActive, 0u);
    active->AbilityAddDisable(false, 1);
    EXPECT_EQ(active->flags & kAbilityFlagActive, 0u);
    active->AbilityRemoveDisable(false, 1);
    EXPECT_NE(active->flags & kAbilityFlagActive, 0u) << "enabled again on an active unit";
    // Being outside the list, it has to be removed by itself; clearing the unit's list takes care
    // of the other one.
    RemoveAgent(active);
    RemoveAllAbilities(*unit);
}

TEST_F(AbilityRootTest, CostCheckedFormsAnswer164OnlyAfterTheFormAccepts) {
    HookedAbility a;
    // The form check comes first and the cost check second: the primary order passes the form, so
    // the refusal carries the cost's own status.
    a.costAccepts = false;
    EXPECT_EQ(a.CanDoOrder(HookedAbility::kPrimary, 0), AbilityPowr::kStatusCostRefused);
    EXPECT_EQ(a.CanDoPointOrder(HookedAbility::kPrimary, 0, 1, 2), AbilityPowr::kStatusCostRefused);
    EXPECT_EQ(a.hooks, (Hooks{"cost", "cost"}));
    a.hooks.clear();
    // 0xD0222 is none of the ability's orders, so the form refuses with kStatusRefused and the
    // cost check is not reached.
    EXPECT_EQ(a.CanDoTargetOrder(0xD0222, 0, nullptr), kStatusRefused);
    EXPECT_EQ(a.CanDoTwoTargetOrder(0xD0222, 0, nullptr, nullptr), kStatusRefused);
    EXPECT_TRUE(a.hooks.empty()) << "a refused form never asks the cost";
    a.costAccepts = true;
    EXPECT_EQ(a.CanDoOrder(HookedAbility::kPrimary, 0), 0);
}

TEST_F(AbilityRootTest, TheOrderFamilyAnswersByAutocast) {
    struct Case {
        bool withSecond;
        bool autocast;
        std::int32_t primary;
        std::int32_t second;
    };
    // With a second order, autocast swaps which of the two ids is accepted, so just one is open at
    // a time. Without a second order the autocast flag changes nothing and the primary id stays
    // accepted.
    const Case cases[] = {
        {false, false, 0, kStatusRefused},
        {false, true, 0, kStatusRefused},
        {true, false, 0, kStatusRefused},
        {true, true, kStatusRefused, 0},
    };
    for (const Case& c : cases) {
        HookedAbility a;
        a.withSecond = c.withSecond;
        if (c.autocast) a.flags |= kAbilityFlagAutocast;
        EXPECT_EQ(a.AbtCheckOrder(HookedAbility::kPrimary), c.primary) << c.withSecond << c.autocast;
        EXPECT_EQ(a.AbtCheckOrder(HookedAbility::kSecond), c.second) << c.withSecond << c.autocast;
        // Without a second order GetSecondOrderId itself answers kNoOrderId; the check must still
        // not take that id for a match.
        EXPECT_EQ(a.AbtCheckOrder(kNoOrderId), kStatusRefused);
    }
}

TEST_F(AbilityRootTest, AutocastLockedByTheOwnerChangesNothing) {
    Unit* const unit = NewUnit();
    auto* const a = Make<AbilityAAbt>(AbilityAAbt::kTypeCode);
    a->AttachAbilityToOwner(*unit);
    // While the owner carries this lock bit, turning autocast on neither sets the flag nor
    // refreshes anything, as the empty log shows.
    unit->unitFlags |= AbilityAAbt::kOwnerAutocastLockB;
    a->AbtAutocastOn();
    EXPECT_FALSE(a->AutocastOn());
    EXPECT_TRUE(services.abilityCalls.empty());
    unit->unitFlags &= ~AbilityAAbt::kOwnerAutocastLockB;
    a->AbtAutocastOn();
    a->AbtAutocastOn();
    EXPECT_TRUE(a->AutocastOn());
    EXPECT_EQ(services.abilityCalls.size(), 1u) << "a second turn-on is no change";
    a->AbtAutocastOff();
    EXPECT_FALSE(a->AutocastOn());
    RemoveAgent(a);
}

TEST_F(AbilityRootTest, OrderListenersGoOnTheOwnerOncePerId) {
    Unit* const unit = NewUnit();
    auto* const a = Make<AbilityAAbt>(AbilityAAbt::kTypeCode);
    a->AttachAbilityToOwner(*unit);
    // The class names no orders of its own, so its ids fall together on kNoOrderId. A single call
    // with false must therefore leave no listener behind on the unit.
    a->AbtListenForOrders(true);
    EXPECT_TRUE(unit->HasListeners(kNoOrderId)) << "the root's primary id is the no-order id";
    a->AbtListenForOrders(false);
    EXPECT_FALSE(unit->HasListeners(kNoOrderId));
    RemoveAgent(a);
}

TEST_F(AbilityRootTest, CountingLeavesTheCooldownBoundsAsTheyAre) {
    auto* const a = Make<Ability>(kAbilityCode);
    // The bounds are handed over by address, so they need named variables.
    const Real lo = 2.0f;
    const Real hi = 10.0f;
    a->cooldown[1].InitBounds(&lo, &hi);
    a->cooldown[1].SetValue(3.0f);
    // Counting walks the same fields as saving and loading but must not write to them; 3 within
    // the bounds 2 to 10 has to survive the pass.
    EXPECT_EQ(a->CountFields(0), Ability::kBaseFieldCount);
    EXPECT_EQ(a->cooldown[1].Minimum(), 2.0f);
    EXPECT_EQ(a->cooldown[1].Value(), 3.0f);
    // This level was given no bounds by the test, so the cut from -4 to 0 comes from the ability's
    // own construction.
    a->cooldown[0].SetValue(-4.0f);
    EXPECT_EQ(a->cooldown[0].Value(), 0.0f) << "bounded below by zero from the start";
}

// Every triple alone: what a save writes, a load reads and a second save writes again, and the
// dump names each of its items.
TEST_F(AbilityRootTest, EachTripleComesBackByteForByteAndIsDumped) {
    const char* const names[] = {"castTime", "dataA", "dataB",        "dataC", "dataD",     "duration",
                                 "heroDuration", "area", "castRange", "cost",  "cooldown"};
    // The slot number picks both the name and the member: the level triples come first, then cost
    // at 9 and cooldown at 10, so the order of names has to match.
    for (std::int32_t slot = 0; slot < 11; ++slot) {
        SCOPED_TRACE(names[slot]);
        auto* const a = Make<Ability>(kAbilityCode);
        // Runs through 0, 1 and 2, so the saved level is not always the default.
        a->level = slot % 3;
        for (int level = 0; level < 3; ++level) {
            // Gives each slot and level its own value: slot 4 at level 2 is 1.5 + 40 + 2 = 43.5.
            // Halves are exact in a float, so no rounding gets in the way.
            const Real value = 1.5f + slot * 10.0f + level;
            if (slot < Ability::kLevelValueSlots) a->LevelTriple(slot)[level].SetValue(value);
            if (slot == 9) a->cost[level] = 100 + level;
            if (slot == 10) a->cooldown[level].SetValue(value);
        }
        platform::objects::MemoryStream saved;
        a->SaveFields(saved);
        auto* const back = Make<Ability>(kAbilityCode);
        // Reads straight from the bytes of the first save. Nothing remaining afterwards means that
        // the load took exactly what the save wrote.
        platform::objects::MemoryStream in(saved.Data(), saved.Length());
        back->LoadFields(in);
        ASSERT_FALSE(in.Failed());
        EXPECT_EQ(in.Remaining(), 0u);
        platform::objects::MemoryStream again;
        // Saving the loaded ability again and comparing the bytes checks all the saved fields at
        // once, without naming them.
        back->SaveFields(again);
        EXPECT_EQ(testing::StreamBytes(again), testing::StreamBytes(saved));
        DumpSink sink;
        back->DumpFields(sink);
        // The dump must name as many items as the counting pass counts, so a field added to one
        // has to be added to the other.
        EXPECT_EQ(sink.ItemCount(), Ability::kBaseFieldCount);
        for (int level = 0; level < 3; ++level) {
            // The dump labels an entry by its name and a level counted from 0, for example
            // dataB[1] for the second level.
            const std::string label = std::string(names[slot]) + "[" + std::to_string(level) + "]";
            EXPECT_NE(sink.Text().find(label), std::string::npos) << label;
        }
        RemoveAgent(a);
        RemoveAgent(back);
    }
}

TEST_F(AbilityRootTest, DataLoadTakesTheRowsValuesAndCode) {
    // The scope provides the tables that the row reads from, so it is opened before the row is
    // made and outlives it.
    testing::DemoDataScope demo;
    ASSERT_TRUE(demo.Opened());
    Unit* const unit = NewUnit();
    auto* const a = Make<Ability>(CodeFromString("AAin"));
    // The row's code differs on purpose from the class's own, so the check on code below shows
    // that the load replaces it.
    const AbilityDataRow row(CodeFromString("Ahea"));
    a->AbilityLoadData(*unit, row);
    EXPECT_EQ(a->code, CodeFromString("Ahea"));
    EXPECT_EQ(a->cost[0], 65);
    EXPECT_EQ(a->area[0].Value(), 250.0f);
    EXPECT_EQ(a->castTime[0].Value(), 0.0f) << "a column the table lacks reads zero";
    EXPECT_EQ(a->flags & kAbilityFlagRequirements, 0u) << "the row waives the requirements";
    // No attach was called here, so the owner comes from the data load as well.
    EXPECT_EQ(OwnerUnit(*a), unit);
    RemoveAgent(a);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

using BuffTimingTest = AbilityRootTest;

// Compares addresses only and never looks into agent, so it can be asked about a buff that has
// already expired and gone.
bool UnitHolds(const Unit& unit, const Agent* agent) {
    bool held = false;
    ForEachAbility(unit, [&](UnitOwnedAgent& member, AbilityOperations&) {
        // The callback answers true for each member, so a match found earlier has to be kept while
        // later members are visited.
        held = held || &member == agent;
        return true;
    });
    return held;
}

TEST_F(BuffTimingTest, APausedBuffExpiresAsMuchLaterAsItWasPaused) {
    Unit* const unit = NewUnit();
    auto* const buff = Make<Buff>(Buff::kTypeCode);
    // The attach sets the owner and starts the expiry timer; only AddAbility puts the buff in the
    // list that UnitHolds searches.
    buff->BuffAttach(*unit, 10.0f, false);
    AddAbility(*unit, *buff);
    EXPECT_NE(buff->flags & Buff::kFlagTimed, 0u);
    AdvanceFirstClock(4.0f);
    // Pausing after 4 of 10 seconds moves the 6 left from the timer into remaining and stops the
    // timer.
    buff->AbilityPause(1);
    EXPECT_NEAR(buff->remaining.Value(), 6.0f, 0.01f);
    EXPECT_FALSE(buff->expiryTimer.IsScheduled());
    // Far more than the 6 seconds left go by; with no timer scheduled, none of it counts against
    // the buff.
    AdvanceFirstClock(20.0f);
    // Resuming hands the 6 seconds back to the timer and clears remaining, so the time is held in
    // one place only.
    buff->AbilityResume(1);
    EXPECT_EQ(buff->remaining.Value(), 0.0f);
    // 5.9 seconds stay just short of the 6 left, and the 0.2 after them make 6.1; the margins
    // allow for the step of the clock.
    AdvanceFirstClock(5.9f);
    EXPECT_TRUE(UnitHolds(*unit, buff));
    AdvanceFirstClock(0.2f);
    EXPECT_FALSE(UnitHolds(*unit, buff)) << "expired 6 seconds after the resume";
}

TEST_F(BuffTimingTest, ARemovedBuffStopsListeningAndTiming) {
    Unit* const unit = NewUnit();
    auto* const buff = Make<Buff>(Buff::kTypeCode);
    // The attach alone brings both the listener on the owner and the timer, so removal has to undo
    // the two even for a buff that was never listed.
    buff->BuffAttach(*unit, 5.0f, false);
    EXPECT_TRUE(unit->HasListeners(AbilityABon::kOwnerTypeChangedEvent));
    buff->BuffRemove();
    EXPECT_FALSE(unit->HasListeners(AbilityABon::kOwnerTypeChangedEvent));
    EXPECT_FALSE(buff->expiryTimer.IsScheduled());
    EXPECT_NE(buff->flags & kAbilityFlagStopped, 0u);
    EXPECT_EQ(std::count(services.abilityCalls.begin(), services.abilityCalls.end(), "refreshAfterBuff"), 1)
        << "the owner's interface hears of it once";
    // BuffRemove stops the buff but leaves the object in place, which is why its flags could still
    // be read and why it is removed here.
    RemoveAgent(buff);
}

TEST_F(BuffTimingTest, AnUntimedBuffStaysAndALongerTimeIsKept) {
    Unit* const unit = NewUnit();
    auto* const untimed = Make<Buff>(Buff::kTypeCode);
    untimed->BuffAttachUntimed(*unit, false);
    EXPECT_FALSE(untimed->expiryTimer.IsScheduled());
    EXPECT_EQ(untimed->flags & Buff::kFlagTimed, 0u);

    auto* const timed = Make<Buff>(Buff::kTypeCode);
    timed->BuffAttach(*unit, 8.0f, false);
    // An extension replaces the time left only when it is longer: 3 against 8 changes nothing, 12
    // against 8 sets the timer to 12, not to 20.
    timed->BuffExtendTo(3.0f);
    EXPECT_NEAR(timed->expiryTimer.GetRemaining(), 8.0f, 0.01f);
    timed->BuffExtendTo(12.0f);
    EXPECT_NEAR(timed->expiryTimer.GetRemaining(), 12.0f, 0.01f);
    // The expiry of a buff its owner no longer lists is handled all the same.
    platform::objects::Event expiry(Buff::kExpiryEvent);
    // The event goes straight to the buff, which is neither timed nor in the unit's list; the
    // object must still exist afterwards, as the next line removes it.
    untimed->DeliverEvent(expiry);
    RemoveAgent(untimed);
    RemoveAgent(timed);
}

}  // namespace
}  // namespace tessera
