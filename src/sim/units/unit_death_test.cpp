/*
 * Checks the death sequence by comparing the unit's task stack, read from the top down, after
 * corpse tasks are pushed or a kill has run. The fixture gives each of its tests a new unit and
 * observes unit events itself, collecting their codes in events. The reward arithmetic needs no
 * unit, so its tests do without the fixture.
 */
#include "sim/units/unit_death.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/handle_table.h"
#include "sim/units/damage_rules.h"
#include "sim/units/order_road_fixture.h"
#include "sim/units/task.h"
#include "sim/units/task_stack.h"
#include "sim/units/unit_events.h"

namespace tessera {
namespace {

struct UnitDeathTest : testing::OrderRoadTest, UnitEventObserver {
    void SetUp() override {
        OrderRoadTest::SetUp();
        AddUnitEventObserver(this);
        unit = NewUnit(1);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->life.Create(unit, Real(50), Real(0), Real(0), Real(100)));
    }
    void TearDown() override {
        // The observer is this fixture object, so it has to be taken off the list before it is
        // destroyed.
        RemoveUnitEventObserver(this);
        OrderRoadTest::TearDown();
    }
    void OnUnitEvent(Unit&, std::uint32_t code, const UnitEventFields&) override { events.push_back(code); }
    // The task codes from the top of the stack down.
    std::vector<std::uint32_t> Tasks() const {
        std::vector<std::uint32_t> codes;
        // The limit of 32 ends the walk even if the links formed a ring, so the test would fail
        // instead of hanging.
        for (Task* task = ResolveTask(unit->taskTop); task != nullptr && codes.size() < 32;
             task = ResolveTask(task->nextInOwnerList))
            codes.push_back(task->eventCode);
        return codes;
    }
    Unit* unit = nullptr;
    std::vector<std::uint32_t> events;
};

TEST_F(UnitDeathTest, TheCorpseTasksFollowTheUnitsFlags) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        std::uint32_t type;
        std::vector<std::uint32_t> tasks;
    };
    const std::uint32_t footman = CodeFromString("hfoo");
    const Case cases[] = {
        {"corpse without decay", 0, footman, {kTaskWaitCorpse, kTaskEndDying, kTaskRemoveCorpse}},
        {"decaying corpse",
         kUnitFlagCorpseDecays,
         footman,
         {kTaskWaitCorpse, kTaskEndDying, kTaskDecayStage1, kTaskDecayStage2, kTaskRemoveCorpse}},
        {"skips stage 1",
         kUnitFlagCorpseDecays | kUnitFlagSkipsDecayStage1,
         footman,
         {kTaskWaitCorpse, kTaskEndDying, kTaskDecayStage2, kTaskRemoveCorpse}},
        {"no corpse", kUnitFlagNoCorpse, footman, {kTaskWaitNone, kTaskEndDying, kTaskRemoveCorpse}},
        {"lethal mark",
         kUnitFlagLethalMark | kUnitFlagCorpseDecays,
         footman,
         {kTaskWaitNone, kTaskEndDying, kTaskDeathEffect, kTaskRemoveCorpse}},
        {"a hero keeps its corpse",
         kUnitFlagLethalMark,
         CodeFromString("Hpal"),
         {kTaskWaitCorpse, kTaskEndDying, kTaskRemoveCorpse}},
        {"decay reached", kUnitFlagDecayStage1 | kUnitFlagCorpseDecays, footman, {}},
    };
    for (const Case& c : cases) {
        // Assigning the flags would not remove the tasks that the previous case left on the stack,
        // so each case starts with a new unit.
        RemoveAgent(unit);
        unit = NewUnit(1);
        unit->unitFlags = c.flags;
        unit->typeRecord = c.type;
        // With keep true the tasks are pushed but not run, which leaves the whole stack to
        // compare.
        PushUnitDecayTasks(*unit, true, true);
        EXPECT_EQ(Tasks(), c.tasks) << c.what;
    }
}

TEST_F(UnitDeathTest, DecayWaitsAreSixteenTimesShorterUnderFastDecay) {
    EXPECT_EQ(DecayWait(Real(32)), Real(32));
    // DecayWait reads the setting on each call, so the same wait of 32 gives 32 before this line
    // and 2 after it.
    SetGameSetting(kSettingFastDecay, true);
    EXPECT_EQ(DecayWait(Real(32)), Real(2));
    EXPECT_EQ(DecayWait(Real(5)), Real(5) / Real(16));
}

TEST_F(UnitDeathTest, AKilledUnitAnnouncesItsDeathOnceAndASecondKillDoesNothing) {
    KillUnit(*unit);
    ASSERT_EQ(ResolveHandle(unit->Handle()), unit) << "the corpse waits";
    // The animation, the standing tasks and the reward have already finished; the corpse wait is
    // on top and holds back the rest.
    EXPECT_EQ(Tasks(), (std::vector<std::uint32_t>{kTaskWaitCorpse, kTaskEndDying, kTaskRemoveCorpse}));
    EXPECT_NE(unit->unitFlags & kUnitFlagTakesNoDamage, 0u);
    EXPECT_EQ(unit->GetLife(), Real(0));
    const auto deaths = [&] { return std::count(events.begin(), events.end(), 0x80235u); };
    EXPECT_EQ(deaths(), 1) << "a killer-less death is still announced";
    const std::vector<std::uint32_t> before = Tasks();
    KillUnit(*unit);
    EXPECT_EQ(Tasks(), before);
    // events is not cleared between the two kills, so a count that is still 1 shows that the
    // second kill posted no death.
    EXPECT_EQ(deaths(), 1);
}

TEST(KillRewards, HeroesShareTheExperienceByIntegerDivision) {
    struct Case {
        std::int32_t experience, heroes, share;
    };
    // 2 among 3 rounds down to 0, for which AwardKill pays nobody, and 0 heroes must not lead to a
    // division by zero.
    for (const Case c : {Case{100, 3, 33}, Case{2, 3, 0}, Case{100, 1, 100}, Case{100, 0, 0}})
        EXPECT_EQ(KillExperienceShare(c.experience, c.heroes), c.share) << c.experience << " / " << c.heroes;
}

TEST(KillRewards, TheBountyTextIsCutToItsBuffer) {
    // Six bytes hold five characters and the end mark, so "+25" fits whole and the longest amount
    // does not.
    char text[6];
    EXPECT_EQ(FormatBountyText(25, text, sizeof text), 3u);
    EXPECT_STREQ(text, "+25");
    EXPECT_EQ(FormatBountyText(2147483647, text, sizeof text), 5u);
    EXPECT_STREQ(text, "+2147");
    EXPECT_EQ(FormatBountyText(7, nullptr, 0), 0u);
}

}  // namespace
}  // namespace tessera
