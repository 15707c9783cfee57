/*
 * Checks placement by level, widget clean-up, cargo links and level rebinding on a map with two
 * cell levels. TwoLevels supplies the levels, split at column 40, and RecordingSteps stands in for
 * the placement steps and logs each call as a word, so a test can compare the order of a whole
 * operation with a list. The fixture installs both before each test and takes them back
 * afterwards. RecordingCargo does the same job for cargo abilities, but only the carrier test
 * installs it.
 */
#include "sim/units/placement/unit_level_placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/simulation_events_test_support.h"
#include "model/model_instance_stand_in.h"
#include "object/map_rect.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_carrier_link.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/widgets/widget_footprint.h"
#include "sim/units/widgets/widget_placement.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Cell levels without a terrain: 1 on columns from 40 up, else 0.
class TwoLevels : public PlatformList {
  public:
    bool GetPlatformCellLevel(const std::int32_t col, const std::int32_t /*row*/,
                              std::int32_t& level) const override {
        // Column 39 is the last of level 0 and column 40 the first of level 1; the row plays no
        // part.
        level = col >= 40 ? 1 : 0;
        return true;
    }
};

// The steps a placement or a clean-up runs, as words in order.
class RecordingSteps : public WidgetPlacementSteps {
  public:
    void HideForMove(Unit&, std::int32_t mode, std::int32_t a, std::int32_t b) override {
        // The digits run together without separators: mode 2 with 0 and 1 gives "hide 201".
        Log("hide " + std::to_string(mode) + std::to_string(a) + std::to_string(b));
    }
    void ShowAfterMove(Unit&, std::int32_t a, std::int32_t b, std::int32_t c) override {
        Log("show " + std::to_string(a) + std::to_string(b) + std::to_string(c));
    }
    void SetWorldRegistration(Unit&, bool on) override { Log(on ? "register" : "unregister"); }
    void PositionChanged(Unit&) override { Log("moved"); }
    void UpdateWorldRegistration(Unit&) override { Log("update"); }
    std::int32_t StateQuery(Widget&) override { return stateAnswer; }
    void StateUpdate(Widget&, std::int32_t value, bool flag) override {
        Log("state " + std::to_string(value) + (flag ? " on" : " off"));
    }
    void RemoveRaisedSurface(Widget&, std::int32_t entry) override {
        Log("surface " + std::to_string(entry));
    }
    void Log(std::string word) { words.push_back(std::move(word)); }

    // What StateQuery answers; a test sets it to choose the path that the clean-up takes.
    std::int32_t stateAnswer = 0;
    std::vector<std::string> words;
};

class LevelPlacementTest : public testing::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        InstallPlatformList(std::make_unique<TwoLevels>());
        // The port is given the fixture's own member, so TearDown has to take it back before the
        // fixture is destroyed.
        WidgetPlacementPort::Install(steps);
        InstallStandInModelServices();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last.
        RemoveStandInModelServices();
        WidgetPlacementPort::TakeBack();
        InstallPlatformList(nullptr);
        SearchTest::TearDown();
    }
    RecordingSteps steps;
};

using Words = std::vector<std::string>;

TEST_F(LevelPlacementTest, TheKeepLevelTestAcceptsCellsOfTheContextsLevelOnly) {
    UnitPlacementContext context;
    context.level = 1;
    // The context's type code is still 0 here and has no footprint set up by the test, so the
    // level alone decides the answers.
    EXPECT_TRUE(KeepLevelPlacementTest(40, 3, &context));
    EXPECT_FALSE(KeepLevelPlacementTest(39, 3, &context));
    context.level = 0;
    EXPECT_TRUE(KeepLevelPlacementTest(39, 3, &context));
    // A null context is refused, although cell (39, 3) passed with a context just before.
    EXPECT_FALSE(KeepLevelPlacementTest(39, 3, nullptr));
}

TEST_F(LevelPlacementTest, TheKeepLevelTestRefusesWhatTheBuildingPlacementTestRefuses) {
    const TypeCode code = CodeFromString("hbar");
    GetTypeUIRecord(code)->pathingFootprint =
        platform::objects::RefPtr<UnitFootprint>(new UnitFootprint(2, 2, {2, 2, 2, 2}));
    // This has to run before the mask is set, since filling the masks later would overwrite the
    // 0x8.
    GetUnitDataFieldIndex();  // which fills the masks from the (here empty) data
    GetTypeUIRecord(code)->forbiddenPathMask = 0x8;
    UnitPlacementContext context;
    context.typeCode = code;
    context.level = 1;
    EXPECT_TRUE(KeepLevelPlacementTest(40, 3, &context));
    // The level of cell (40, 3) is still 1, so the refusal that follows can come only from the
    // flag.
    SetCellFlagsAt(40, 3, 0x8, true);
    EXPECT_FALSE(KeepLevelPlacementTest(40, 3, &context)) << "a forbidden flag under the footprint";
    // Four columns on, the 2 by 2 footprint no longer reaches the flagged cell, and the level is
    // still 1.
    EXPECT_TRUE(KeepLevelPlacementTest(44, 3, &context));
}

TEST_F(LevelPlacementTest, AStructureIsPlacedOnItsLevelAndTakesItsFootprintAlong) {
    const std::uint8_t v = 0x02;
    GetTypeUIRecord(CodeFromString("hbar"))->pathingFootprint =
        platform::objects::RefPtr<UnitFootprint>(new UnitFootprint(1, 1, {v}));
    Unit* const building = Spawn("building", "hbar", 0, 16, 16, 8);
    building->unitFlags |= kUnitFlagStructure;
    building->movementType = 1;
    PlaceWidgetFootprint(*building, true);
    // Column 40 starts at x = 256 and cells are 32 wide, so column 32 starts at 0 and the point
    // (16, 16) lies in cell (32, 32).
    ASSERT_EQ(GetPathGrid()->StampCount(32, 32, 1), 1u);

    // Asked for a cell of level 1 from a level 0 cell at the level's edge (column 40 starts at
    // x = 256): the first cell of level 0 in the nearest ring is taken (rings walk rows from the
    // lowest).
    Real x = 272;
    Real y = 16;
    // Level 0 is given outright; with -1 the level would be read under x = 272, which is column 40
    // and so level 1.
    PlaceUnitAtPoint(*building, x, y, 0, false, 0);
    EXPECT_EQ(x, 240) << "column 39, the last of level 0";
    // Row 32 starts at y = 0, so -16 is the middle of row 31, the lowest row of the ring around
    // the cell asked for.
    EXPECT_EQ(y, -16);
    EXPECT_EQ(GetPathGrid()->StampCount(32, 32, 1), 0u) << "the old cell is free";
    EXPECT_EQ(GetPathGrid()->StampCount(39, 31, 1), 1u) << "the footprint stands where the building does";
    const Vector3 at = building->GetPositionRef()->GetPosition();
    EXPECT_EQ(at.x, 240);
}

TEST_F(LevelPlacementTest, AStructureLeavesTheWorldWhileItMovesAndAWalkerOnlyTellsItMoved) {
    Unit* const building = Spawn("building", "hbar", 0, 16, 16, 8);
    building->unitFlags |= kUnitFlagStructure;
    Real x = 16;
    Real y = 16;
    PlaceUnitAtPoint(*building, x, y, 2, false, -1);
    // "moved" stands twice because the placement tells of the change before and after it refreshes
    // the position.
    EXPECT_EQ(steps.words,
              (Words{"hide 201", "unregister", "moved", "moved", "update", "show 111", "register"}));

    steps.words.clear();
    Unit* const walker = Spawn("walker", "hpea", 0, 16, 16, 8);
    PlaceUnitAtPoint(*walker, x, y, 2, false, -1);
    // The walker is no structure, so the hide, show and registration steps are absent and only the
    // shared ones remain.
    EXPECT_EQ(steps.words, (Words{"moved", "moved", "update"}));
}

TEST_F(LevelPlacementTest, APlacedStructureWithAModelIsShownWhereItStands) {
    Unit* const building = Spawn("building", "hbar", 0, 16, 16, 8);
    building->unitFlags |= kUnitFlagStructure;
    building->SetModelByPath("", 0);
    ASSERT_NE(building->GetModel(), nullptr);
    Real x = 80;
    Real y = 16;
    // Empties the events that spawning and the model left behind, so that the next take holds only
    // those of the placement.
    testing::TakeGameEvents();
    PlaceUnitAtPoint(*building, x, y, 0, false, -1);
    EXPECT_EQ(testing::TakeUnitInterfaceParts(building->Handle()),
              (std::vector<UnitShownPart>{UnitShownPart::kWorldView}));
    const auto* const model = dynamic_cast<const StandInModelInstance*>(building->GetModel());
    ASSERT_NE(model, nullptr);
    // "hbar" has no move ability here, which is the condition for the placement to set the model's
    // position itself.
    EXPECT_EQ(model->position.x, x) << "a structure that cannot walk has its model put where it landed";
    EXPECT_EQ(model->rotation.m[12], 0.0f) << "the orientation carries no translation";
}

TEST_F(LevelPlacementTest, CleanUpUpdatesTheStateAndTakesTheRaisedSurfaceAway) {
    Unit* const building = Spawn("building", "hbar", 0, 16, 16, 8);
    building->raisedSurfaceEntry = 7;
    building->SetModelByPath("", 0);
    // A state answer of 0 makes the clean-up pass true as the flag, logged as "on"; the answer 3
    // further down gives "off".
    steps.stateAnswer = 0;
    WidgetCleanup(*building);
    EXPECT_EQ(steps.words, (Words{"state 0 on", "surface 7"}));
    // The entry falls back to -1 once its surface is removed, which is why the second clean-up
    // logs no surface.
    EXPECT_EQ(building->raisedSurfaceEntry, -1);
    EXPECT_EQ(building->GetModel(), nullptr);

    steps.words.clear();
    steps.stateAnswer = 3;
    WidgetCleanup(*building);
    EXPECT_EQ(steps.words, (Words{"state 0 off"})) << "no surface left to remove";
}

// Cargo abilities kept per unit, in the order they were added, as the ability framework's port
// would.
std::vector<std::pair<const Unit*, ObjectHandle>>& CargoAdded() {
    // One list serves every caller and outlives the test, so a test must clear it before it counts
    // entries.
    static std::vector<std::pair<const Unit*, ObjectHandle>> added;
    return added;
}
class RecordingCargo final : public UnitAbilityHooks {
  public:
    void AddCargoAbility(Unit& unit, ObjectHandle carrier) const override {
        // Nothing checks for an entry that is already there, so a unit attached twice is listed
        // twice.
        CargoAdded().push_back({&unit, carrier});
    }
    void RemoveCargoAbility(Unit& unit) const override {
        auto& added = CargoAdded();
        for (auto it = added.begin(); it != added.end(); ++it) {
            // Only the oldest entry of the unit goes. The return right after the erase matters
            // too, because the erase invalidates the iterator.
            if (it->first == &unit) {
                added.erase(it);
                return;
            }
        }
    }
    ObjectHandle CargoCarrier(const Unit& unit) const override {
        // The first entry of the unit wins, so a later attachment does not change the carrier
        // named while the earlier one remains.
        for (const auto& [holder, carrier] : CargoAdded()) {
            if (holder == &unit) return carrier;
        }
        return kNoHandle;
    }
};
// At namespace scope, so it outlives the time it is installed; its methods are const and keep
// their state in CargoAdded.
const RecordingCargo kRecordingCargo;

TEST_F(LevelPlacementTest, ACarriedUnitIsFlaggedAndNamesItsCarrierThroughItsCargoAbility) {
    Unit* const carrier = Spawn("carrier", "hpea", 0, 16, 16, 8);
    Unit* const cargo = Spawn("cargo", "hpea", 0, 16, 16, 8);
    // The recording hooks are not installed yet, so the flag is set but no entry records the
    // carrier.
    AttachUnitToCarrier(*cargo, carrier);
    EXPECT_NE(cargo->unitFlags & kUnitFlagCarried, 0u);
    EXPECT_EQ(GetUnitCarrier(*cargo), nullptr) << "without the cargo ability nothing names the carrier";
    DetachUnitFromCarrier(*cargo);

    CargoAdded().clear();
    UnitAbilityPort::Install(kRecordingCargo);
    AttachUnitToCarrier(*cargo, carrier);
    EXPECT_EQ(GetUnitCarrier(*cargo), carrier);
    // A null carrier still adds an entry, one that holds no handle.
    AttachUnitToCarrier(*cargo, nullptr);
    EXPECT_EQ(CargoAdded().size(), 2u) << "attaching twice adds two cargo abilities";
    EXPECT_TRUE(CargoAdded()[1].second.IsNone());
    DetachUnitFromCarrier(*cargo);
    EXPECT_EQ(cargo->unitFlags & kUnitFlagCarried, 0u);
    // Of the two entries the detach removed the first, which named the carrier; the one without a
    // handle is left, though the carried flag is already clear.
    EXPECT_EQ(CargoAdded().size(), 1u);
    EXPECT_EQ(GetUnitCarrier(*Spawn("walker", "hpea", 0, 0, 0)), nullptr) << "a unit without cargo ability";
    // Later tests must not find these hooks installed.
    UnitAbilityPort::TakeBack();
}

TEST_F(LevelPlacementTest, RebindingKeepsWalkersToTheirLevelAndFreesStructures) {
    Unit* const walker = Spawn("walker", "hpea", 0, 16, 16, 8);
    RebindUnitToLevel(*walker);
    const PathBody* const body = walker->GetPositionRef()->ResolveBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->HasCellFilter());
    // The filter is called with the data word stored beside it. The walker stands in column 32,
    // level 0, so column 39 passes and column 40 does not.
    EXPECT_TRUE(body->cellFilter(39, 0, body->cellFilterData));
    EXPECT_FALSE(body->cellFilter(40, 0, body->cellFilterData));

    // The same unit is turned into a structure, so the rebinding has an existing filter to remove
    // from the same body.
    walker->unitFlags |= kUnitFlagStructure;
    RebindUnitToLevel(*walker);
    EXPECT_FALSE(body->HasCellFilter());
}

TEST_F(LevelPlacementTest, AUnitWithoutAMoveAbilityCannotMove) {
    Unit* const unit = Spawn("building", "hbar", 0, 16, 16, 8);
    // Makes sure that the false answer comes from the missing ability and not from an ability that
    // refuses.
    ASSERT_EQ(UnitMoveAbility(*unit), nullptr);
    EXPECT_FALSE(UnitCanMove(*unit, false, false));
}

}  // namespace
}  // namespace tessera
