/*
 * Checks a unit's sight from its value to the fog grid: the capped radius, the ramps over time,
 * the pass that stamps units and fills their seen masks, and the per-step answers kept in the
 * units themselves. The tests on UnitSightTest place units by hand on a grid of 128-wide cells, so
 * an expected mask follows from counting cells. Moving, sharing or removing a unit shows in the
 * grid only after the next stamping, which is why those tests run a second pass before they look.
 * The tests on UnitSightCreationTest create units from a type instead, to check the sights of day
 * and night.
 */
#include "sim/units/sight/unit_sight.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game.h"
#include "game/vision_grid_hot.h"
#include "object/agent_link.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_routines.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_sight_fixture.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

struct UnitSightTest : testing::SightTest {
    // Bit p of the answer stands for player p, so 0x1 | 0x8 reads as players 0 and 3.
    static std::uint16_t Seeing(int column, int row) { return GetPlayersSeeingPoint(At(column), At(row)); }
};

TEST_F(UnitSightTest, TheSightIsCappedAndADeadUnitSeesLittle) {
    // The dead cases take their radius from the game constants, so these are set up before any
    // sight is asked.
    UseDemoConstants();
    struct Case {
        Real value;
        bool dead;
        Real sight;
    };
    // The cap takes in values closer to it than 0.001: 1799.9995 is about 0.0005 short and becomes
    // 1800, while 1799.998 is 0.002 short and stays. Death only lowers a sight: 1000 drops to 250,
    // but 100 is already less and is kept.
    const Case cases[] = {
        {2000, false, kSightCap},
        {1799.9995f, false, kSightCap},
        {1799.998f, false, 1799.998f},
        {1000, false, 1000},
        {1000, true, 250},
        {100, true, 100},
    };
    for (const Case& c : cases) {
        Unit* const unit = Place(0, 1, 1, c.value);
        ASSERT_NE(unit, nullptr);
        if (c.dead) unit->unitFlags |= Unit::kFlagDead;
        EXPECT_EQ(GetUnitEffectiveSight(*unit), c.sight) << c.value << (c.dead ? " dead" : "");
        UpdateUnitSightWord(*unit);
        EXPECT_EQ(unit->sightWord, EncodeSightRadius(c.sight));
    }
}

TEST_F(UnitSightTest, ARampReachesItsEndInThreeSecondsAndASecondRampAddsToTheFirst) {
    Unit* const unit = Place(0, 1, 1, 1000);
    ASSERT_NE(unit, nullptr);
    // From 1000 to 1300 in three seconds is 100 per second, so about 1100 is reached after the
    // first second.
    StartUnitSightRamp(*unit, 300);
    ASSERT_TRUE(unit->sightRampRef);
    AdvanceFirstClock(1.0f);
    EXPECT_GE(unit->sightValue.GetValue(), 1100.0f);
    EXPECT_LT(unit->sightValue.GetValue(), 1300.0f);
    // Half-way through, another +200: it ends at 1500, not at 200 above where the first stood.
    AdvanceFirstClock(0.5f);
    // The sight stands near 1150 here. The new end is the first ramp's bound plus the delta, 1300
    // + 200 = 1500, and the rate becomes about 350 / 3 = 117 per second, which leaves it near 1383
    // two seconds later.
    StartUnitSightRamp(*unit, 200);
    AdvanceFirstClock(2.0f);
    EXPECT_LT(unit->sightValue.GetValue(), 1500.0f);
    AdvanceFirstClock(1.5f);
    EXPECT_EQ(unit->sightValue.GetValue(), 1500.0f);
    AdvanceFirstClock(10.0f);
    EXPECT_EQ(unit->sightValue.GetValue(), 1500.0f) << "it stops at its end";
    // The finished ramp rests on its upper bound, so the new end is 1500 - 700 = 800 whether it is
    // worked out from that bound or from the value.
    StartUnitSightRamp(*unit, -700);
    AdvanceFirstClock(3.0f);
    EXPECT_EQ(unit->sightValue.GetValue(), 800.0f);
}

TEST_F(UnitSightTest, APassStampsEveryUnitInTheWorldForItsOwnerAndTheSharedPlayers) {
    Unit* const a = Place(0, 5, 5, 256);
    Unit* const b = Place(1, 20, 20, 128);
    Unit* const hidden = Place(2, 10, 10, 512);
    ASSERT_TRUE(a != nullptr && b != nullptr && hidden != nullptr);
    // This flag takes the unit out of the world: the pass still renews its sight word but stamps
    // no source for it, so only a and b are counted below.
    hidden->SetFlags(hidden->Flags() | 0x1);
    RunSightPass();
    EXPECT_EQ(Seeing(5, 5), 0x1);
    EXPECT_EQ(Seeing(7, 5), 0x1) << "two cells of 128 away";
    EXPECT_EQ(Seeing(8, 5), 0x0);
    EXPECT_EQ(Seeing(20, 21), 0x2);
    EXPECT_EQ(Seeing(10, 10), 0x0) << "out of the world";
    EXPECT_EQ(a->seenMask, 0x1);
    EXPECT_EQ(GetGame()->Vision().SourceCount(), 2u);

    // Sharing a with player 3 gives 3 its sight; a moves and its old cells go dark.
    AddUnitShare(*a, 3);
    // From (20, 22) with a sight of 256, a reaches (20, 21) and, exactly at its edge, b's own cell
    // (20, 20). Both therefore read as player 0 and the shared player 3 from a, plus player 1 from
    // b.
    a->position.SetPosition({At(20), At(22)});
    RunSightPass();
    EXPECT_EQ(Seeing(5, 5), 0x0);
    EXPECT_EQ(Seeing(20, 21), 0x1 | 0x2 | 0x8);
    EXPECT_EQ(b->seenMask, 0x1 | 0x2 | 0x8);

    // A removed unit's sight goes with the next pass.
    RemoveAgent(a);
    RunSightPass();
    EXPECT_EQ(Seeing(20, 21), 0x2);
    EXPECT_EQ(GetGame()->Vision().SourceCount(), 1u);
}

TEST_F(UnitSightTest, TheStampingLeavesEachUnitsCellForItsOwnStepOnly) {
    Unit* const a = Place(0, 5, 5, 256);
    Unit* const away = Place(1, 6, 6, 256);
    ASSERT_TRUE(a != nullptr && away != nullptr);
    away->SetFlags(away->Flags() | 0x1);
    UnitFogAnswers answers;
    // Before the first Begin an instance has step 0 and keeps no cell at all.
    answers.Begin();
    StampSightSources(&answers);
    const VisionGrid& grid = GetGame()->Vision();
    const auto cellOf = [&grid](const Unit& unit) {
        const Vector3 at = unit.position.GetPosition();
        return VisionGridHotPath::CellOf(grid, at.x, at.y);
    };
    std::uint32_t cell = 0;
    ASSERT_TRUE(answers.FindCell(*a, cell));
    EXPECT_EQ(cell, cellOf(*a));
    EXPECT_EQ(VisionGridHotPath::PlayersSeeingCell(grid, cell), Seeing(5, 5))
        << "the cell reads the point's sight";
    std::uint16_t players = 0;
    EXPECT_FALSE(answers.Find(*a, players)) << "a cell is no fog answer";
    EXPECT_FALSE(answers.FindCell(*away, cell)) << "out of the world, it stamps nothing";

    // The next step does not take the last step's cell, even where the unit has not moved.
    answers.Begin();
    EXPECT_FALSE(answers.FindCell(*a, cell));
    a->position.SetPosition({At(9), At(9)});
    StampSightSources(&answers);
    // Finding a cell again proves the stamping renewed it after Begin, and the move shows that it
    // is the new cell and not the old one.
    ASSERT_TRUE(answers.FindCell(*a, cell));
    EXPECT_EQ(cell, cellOf(*a));
    EXPECT_NE(cell, VisionGridHotPath::CellOf(grid, At(5), At(5)));
}

// A unit's cell and its fog answer are kept together: recording the answer keeps the cell, a unit
// is counted once however it is answered, and no other unit nor another answers' step reads them.
TEST_F(UnitSightTest, AStampedUnitsCellAndAnswerAreKeptTogetherForItsOwnStepOnly) {
    Unit* const a = Place(0, 5, 5, 256);
    Unit* const unstamped = Place(1, 6, 6, 256);
    ASSERT_TRUE(a != nullptr && unstamped != nullptr);
    unstamped->SetFlags(unstamped->Flags() | 0x1);
    UnitFogAnswers answers;
    answers.Begin();
    StampSightSources(&answers);
    // This has to follow Begin, which clears the setting. From here Record writes the unit's
    // seenMask as well as the answer.
    answers.SetSeenMasksOnRecord();

    std::uint32_t stamped = 0;
    ASSERT_TRUE(answers.FindCell(*a, stamped));
    const Vector3 at = a->position.GetPosition();
    EXPECT_EQ(stamped, VisionGridHotPath::CellOf(GetGame()->Vision(), at.x, at.y));
    EXPECT_FALSE(answers.FindCell(*unstamped, stamped)) << "it stamped nothing";
    {
        // Another instance begun later names a step of its own.
        UnitFogAnswers other;
        // Begin raises a counter all instances share, so the step kept in a no longer matches this
        // instance. It still matches the first one, because nothing has been recorded for a since.
        other.Begin();
        EXPECT_FALSE(other.FindCell(*a, stamped));
    }
    ASSERT_TRUE(answers.FindCell(*a, stamped)) << "looking writes nothing";

    // The second answer replaces the first but adds nothing to the count, since the unit is
    // already marked as answered in this step. With the other unit that makes two.
    answers.Record(*a, 0x5);
    answers.Record(*a, 0x3);
    // Record does not ask whether the unit is in the world. It stores players only, so a later
    // FindCell for this unit still fails.
    answers.Record(*unstamped, 0x2);
    EXPECT_EQ(answers.RecordedUnits(), 2u);
    std::uint16_t players = 0;
    ASSERT_TRUE(answers.Find(*a, players));
    EXPECT_EQ(players, 0x3);
    EXPECT_EQ(a->seenMask, 0x3);
    EXPECT_EQ(unstamped->seenMask, 0x2);
    std::uint32_t cell = 0;
    EXPECT_TRUE(answers.FindCell(*a, cell)) << "the answer leaves the cell";
    EXPECT_FALSE(answers.FindCell(*unstamped, cell)) << "an answer is no cell";

    answers.Begin();
    EXPECT_FALSE(answers.FindCell(*a, cell));
    EXPECT_FALSE(answers.Find(*a, players));
    EXPECT_EQ(answers.RecordedUnits(), 0u);
}

TEST_F(UnitSightTest, TheSameStepsGiveTheSameGrid) {
    const auto run = [this] {
        std::vector<Unit*> units;
        // Owners 0 to 3 and sights from 128 to 640 are mixed. These starting points are never
        // stamped, as the first step moves every unit before its pass.
        for (int i = 0; i < 12; ++i) units.push_back(Place(i % 4, i, 2 * i % 32, 128.0f * (1 + i % 5)));
        for (int step = 0; step < 20; ++step) {
            for (std::size_t i = 0; i < units.size(); ++i) {
                units[i]->position.SetPosition(
                    {At((step + static_cast<int>(i)) % 32), At(static_cast<int>(i))});
            }
            // Unit 3 goes from 512 to 1212 in twelve steps of 0.25 seconds, so the ramp has ended
            // before the last pass, whose grid is the one hashed.
            if (step == 5) StartUnitSightRamp(*units[3], 700);
            AdvanceFirstClock(0.25f);
            RunSightPass();
        }
        const std::uint32_t hash = GetGame()->Vision().Hash();
        for (Unit* const unit : units) RemoveAgent(unit);
        return hash;
    };
    const std::uint32_t first = run();
    EndGame();
    StartGame();
    // The new game has a new fog grid, which must be sized as SetUp did before the second run can
    // be compared with the first.
    GetGame()->Vision().SizeToMap(0, 0, 32, 32);
    EXPECT_EQ(run(), first);
}

struct UnitSightCreationTest : testing::UnitCreationTest {
    Unit* MakeWorker() {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString("hpea"), x, y, facing, 0, 0, 0);
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
};

TEST_F(UnitSightCreationTest, ANewUnitSeesItsTypesSightOfTheTimeOfDay) {
    for (const std::uint32_t day : {1u, 0u}) {
        // The day state is set before the unit is made, because the starting sight is chosen from
        // it at creation.
        GetGame()->SetDayState(day);
        Unit* const unit = MakeWorker();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->sightValue.GetValue(), day != 0 ? 800.0f : 600.0f);
        EXPECT_EQ(unit->sightWord, EncodeSightRadius(day != 0 ? 800.0f : 600.0f));
        EXPECT_NE(unit->Flags() & kAgentFlagSharedState, 0u);
    }
}

TEST_F(UnitSightCreationTest, NightfallAndDaybreakRampTheSightBetweenTheTypesTwoSights) {
    GetGame()->SetDayState(1);
    Unit* const unit = MakeWorker();
    ASSERT_NE(unit, nullptr);
    platform::objects::Event event(0);
    // The routines are run directly while the day state stays 1, so they alone move the sight: 800
    // - 200 = 600 after three seconds, then 200 back up.
    RunUnitRoutine(*unit, UnitRoutine::kNightSightRamp, event);
    AdvanceFirstClock(kSightRampSeconds);
    EXPECT_EQ(unit->sightValue.GetValue(), 600.0f);
    RunUnitRoutine(*unit, UnitRoutine::kDaySightRamp, event);
    AdvanceFirstClock(kSightRampSeconds);
    EXPECT_EQ(unit->sightValue.GetValue(), 800.0f);
}

}  // namespace
}  // namespace tessera
