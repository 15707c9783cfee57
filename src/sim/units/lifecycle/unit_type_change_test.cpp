// Change of type: what the unit keeps (handle, armor bonus, a hero's maxima), what follows the new
// type (values, flags, the move and attack abilities), and the counts and supply moved with the
// owner.
#include "sim/units/lifecycle/unit_type_change.h"

#include <gtest/gtest.h>

#include "base/real_math.h"
#include "game/game_random.h"
#include "model/model_instance_stand_in.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/widgets/widget_footprint.h"
#include "sim/units/widgets/widget_placement.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Creates units through the real creation path, by default for player 2 at (50, 60), and lists
// them in the fixture. A failed creation is reported here but still returns null, so tests that go
// on to use the unit assert on it first.
struct UnitTypeChangeTest : testing::UnitCreationTest {
    Unit* Make(const char* type, std::uint32_t options = 0, std::int32_t owner = 2) {
        Real x = 50, y = 60, facing = 0;
        Unit* const unit = CreateUnit(owner, Code(type), x, y, facing, options, 0, 0);
        EXPECT_NE(unit, nullptr) << type;
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
};

// The flags passed would move counts and supply if the change went ahead. The supply of 1 booked
// at creation, the empty finished count and the unchanged number of abilities show that both calls
// returned before any step.
TEST_F(UnitTypeChangeTest, TheSameCodeOrNoUnitTypeChangesNothing) {
    Unit* const unit = Make("hpea", kCreateUseSupply);
    ASSERT_NE(unit, nullptr);
    const std::size_t abilities = units.added.size();
    for (const char* code : {"hpea", "zzzz"}) {
        ChangeUnitType(*unit, Code(code), kCreateUseSupply | kCreateCountFinished, true, true);
        EXPECT_EQ(unit->typeRecord, Code("hpea")) << code;
        EXPECT_EQ(PlayerAt(2).Stat(kStatSupplyUsed), 1) << code;
        EXPECT_EQ(PlayerAt(2).TypeCount1().Get(Code("hpea")), 0) << code;
        EXPECT_EQ(units.added.size(), abilities) << code;
    }
}

TEST_F(UnitTypeChangeTest, TheModelTakesTheOwnersColourAndTheTimeScaleOnlyWhenAsked) {
    UnitInitData record;
    InitUnitInitData(record);
    ASSERT_TRUE(FillUnitInitData(Code("hbar"), 2, record));
    for (const bool modelFlag : {false, true}) {
        SCOPED_TRACE(modelFlag);
        Unit* const unit = Make("hpea", 0, 2);
        auto* const model = new StandInModelInstance(kFullModelInstance);
        unit->model = platform::objects::RefPtr<ModelInstance>(model);
        // The 7s and the colour index 9 are marker values that the change would not produce, so a
        // field that was left alone can be told from one that was written.
        model->timeScale = 7.0f;
        model->scaledSetting = 7.0f;
        unit->colourIndex = 9;
        // The life and mana flags are off; the model flag is the one thing that differs between
        // the two rounds. The time scale follows it, while the player colour is taken in both.
        ChangeUnitType(*unit, Code("hbar"), 0, false, false, 0, modelFlag);
        EXPECT_EQ(unit->colourIndex, GetVisibleModelServices().GetPlayerColourIndex(2));
        EXPECT_EQ(model->timeScale, modelFlag ? record.modelFloat : 7.0f);
        // The model takes the new type's scale; the fixture's data give none, which counts as 1
        // and never 0 (an upgraded hall once vanished from the view).
        EXPECT_EQ(record.optionalModelValue, kUnsetReal);
        EXPECT_EQ(model->scaledSetting, 1.0f);
        EXPECT_EQ(model->colour, 0xFFFFFFFFu) << "no variation to show";
    }
}

// By day the sight goes from 800 to 900, so a ramp of 100 is asked for. By night both types see
// 600 and the difference of 0 starts no ramp at all.
TEST_F(UnitTypeChangeTest, TheSightRampsToTheNewTypesSightOfTheTimeOfDay) {
    struct Case {
        std::uint32_t dayState;
        std::size_t ramps;  // the sights by day are 800 and 900, by night both 600
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.dayState);
        GetGame()->SetDayState(c.dayState);
        // The list is shared by both rounds, so the first round's ramp must be dropped before the
        // second is counted.
        units.sightRamps.clear();
        Unit* const unit = Make("hpea");
        ChangeUnitType(*unit, Code("hbar"), 0, false, false);
        ASSERT_EQ(units.sightRamps.size(), c.ramps);
        if (c.ramps != 0) {
            EXPECT_EQ(units.sightRamps[0].unit, unit);
            EXPECT_EQ(units.sightRamps[0].delta, 100.0f);
        }
    }
}

TEST_F(UnitTypeChangeTest, TheArmorKeepsItsBonusOverTheOldType) {
    Unit* const peon = Make("hpea");
    ASSERT_NE(peon, nullptr);
    ASSERT_EQ(peon->armor.Value(), 2.0f);
    // The peon's base is 2 and the barracks' is 5, so the change adds 3 and the value of 5 becomes
    // 8 with the bonus of 3 intact.
    peon->armor.SetValue(5.0f);  // a bonus of 3
    const ObjectHandle handle = peon->Handle();
    ChangeUnitType(*peon, Code("hbar"), 0, false, false);
    EXPECT_EQ(peon->armor.Value(), 8.0f);
    EXPECT_EQ(peon->typeRecord, Code("hbar"));
    EXPECT_EQ(peon->Handle(), handle) << "the same unit";
    EXPECT_NE(peon->unitFlags & Unit::kFlagStructure, 0u);
    // The classification bits are replaced as a whole, so nothing of the peon's remains among
    // them.
    EXPECT_EQ(peon->interfaceBits, 0x8u);
}

// Goes from a type with speed and weapons to one with neither and back again. The slots must be
// emptied and the old move ability destroyed on the way out, and the way back must fill them anew.
TEST_F(UnitTypeChangeTest, NoSpeedRemovesTheMoveAbilityAndASpeedMakesANewOne) {
    Unit* const unit = Make("hpea");
    ASSERT_NE(unit, nullptr);
    // The handle is kept instead of the pointer, because it can still be asked about after the
    // ability is gone: it then resolves to null.
    const ObjectHandle firstMove = unit->moveAbility.Handle();
    ASSERT_NE(ResolveHandle(firstMove), nullptr);
    ASSERT_FALSE(unit->attackAbility.IsEmpty());

    ChangeUnitType(*unit, Code("hbar"), 0, false, false);
    EXPECT_TRUE(unit->moveAbility.IsEmpty());
    EXPECT_EQ(ResolveHandle(firstMove), nullptr) << "removed";
    EXPECT_TRUE(unit->attackAbility.IsEmpty()) << "no weapon either";
    EXPECT_TRUE(units.Has(*unit, "ATrn")) << "the new type trains";

    ChangeUnitType(*unit, Code("hpea"), 0, false, false);
    ASSERT_FALSE(unit->moveAbility.IsEmpty());
    // A differing handle shows that the ability was made again and not brought back.
    EXPECT_NE(unit->moveAbility.Handle(), firstMove) << "a new move ability";
    EXPECT_FALSE(unit->attackAbility.IsEmpty());
}

// Both flags are on in both changes, so the difference comes from the old type alone. The paladin
// keeps 650 life and 255 mana as a wolf, and the peon, which was no hero before, takes the same
// two maxima on becoming a paladin.
TEST_F(UnitTypeChangeTest, AHeroKeepsItsMaximaWhateverTheFlagsSay) {
    Unit* const hero = Make("Hpal");
    Unit* const peon = Make("hpea");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(peon, nullptr);
    ChangeUnitType(*hero, Code("nwlf"), 0, true, true);
    EXPECT_EQ(hero->GetLifeMaximum(), 650.0f);
    EXPECT_EQ(hero->mana.GetMaximum(), 255.0f);
    ChangeUnitType(*peon, Code("Hpal"), 0, true, true);
    EXPECT_EQ(peon->GetLifeMaximum(), 650.0f);
    EXPECT_EQ(peon->mana.GetMaximum(), 255.0f);
}

// Each case creates a peon with one set of options, changes it with another, and checks the
// owner's supply, the finished counts of both types and the marks left on the unit. The first case
// runs 1 + 5 - 1 = 5.
TEST_F(UnitTypeChangeTest, CountsAndSupplyMoveWithTheType) {
    struct Case {
        const char* name;
        std::uint32_t createOptions;
        std::uint32_t changeOptions;
        std::int32_t used;
        int oldCount1, newCount1;
        std::uint32_t countFlags;
    };
    // The options 0x1101 join the keep-supply flag with the use-supply and finished flags. Keeping
    // wins over using, so the supply stays at the peon's 1 while the type is still counted. In the
    // last case the new type goes into the unfinished count, which is why both finished counts
    // read 0.
    const Case cases[] = {
        // hpea uses 1, Hpal 5.
        {"the new amount in, the old out", kCreateUseSupply, kCreateUseSupply, 5, 0, 0, kCountSupplyUsed},
        {"the old amount out only", kCreateUseSupply, 0, 0, 0, 0, 0},
        {"supply left alone, the type counted", kCreateUseSupply, 0x1101, 1, 0, 1,
         kCountSupplyUsed | kCountFinished},
        {"the old count taken back", kCreateCountFinished, kCreateCountUnfinished, 0, 0, 0, kCountUnfinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case keeps one case's counts and supply out of the next one's
        // totals.
        StartGame();
        Unit* const unit = Make("hpea", c.createOptions);
        ASSERT_NE(unit, nullptr);
        ChangeUnitType(*unit, Code("Hpal"), c.changeOptions, false, false);
        Player& owner = PlayerAt(2);
        EXPECT_EQ(owner.Stat(kStatSupplyUsed), c.used);
        EXPECT_EQ(owner.TypeCount1().Get(Code("hpea")), c.oldCount1);
        EXPECT_EQ(owner.TypeCount1().Get(Code("Hpal")), c.newCount1);
        EXPECT_EQ(unit->countFlags, c.countFlags);
    }
}

// The flying type's height and bounds must all come down to the walking type's 0. The minimum is
// checked beside the value because a leftover lower bound would hold the unit up, and the air flag
// has to go with them.
TEST_F(UnitTypeChangeTest, TheFlyingHeightTakesTheNewBoundsAndTheUnitIsTold) {
    Unit* const unit = Make("ulst");
    ASSERT_NE(unit, nullptr);
    ChangeUnitType(*unit, Code("hpea"), 0, false, false);
    EXPECT_EQ(unit->flyHeightMember.Maximum(), 0.0f);
    EXPECT_EQ(unit->flyHeightMember.Minimum(), 0.0f);
    EXPECT_EQ(unit->flyHeightMember.Value(), 0.0f);
    EXPECT_EQ(unit->unitFlags & kUnitFlagAir, 0u) << "hpea walks";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(UnitTypeChangeTest, TheMaximumLifeMovesByTheNewTypesLessTheBaseSoBonusesStay) {
    Unit* const unit = Make("hpea");
    ASSERT_NE(unit, nullptr);
    // Sets up a bonus by hand: the peon's own maximum is 220, so 270 stands for 50 on top of it.
    unit->SetLifeMaximum(270.0f);  // 220 of its type and a bonus of 50
    unit->SetLife(270.0f);
    // The maximum moves by 650 - 220 = 430, from 270 to 700. In mode 2 the current life moves by
    // the same 430 and the unit stays at full life.
    ChangeUnitType(*unit, Code("Hpal"), 0, true, false, 2);
    EXPECT_EQ(unit->GetLifeMaximum(), 700.0f) << "650 of the new type and the bonus of 50";
    EXPECT_EQ(unit->GetLife(), 700.0f) << "mode 2 moves life with the maximum";

    // The way back without the life flag leaves 700 standing, though the peon's own maximum is far
    // lower.
    ChangeUnitType(*unit, Code("hpea"), 0, false, false);
    EXPECT_EQ(unit->GetLifeMaximum(), 700.0f) << "no life flag, no adjustment";
}

// Changes to a type whose row sets the three widget values and back to one that leaves them unset.
// The way back matters as much: unset values must return to 0 and not keep the barracks'.
TEST_F(UnitTypeChangeTest, TheWidgetValuesFollowTheNewType) {
    Unit* const peon = Make("hpea");
    ASSERT_NE(peon, nullptr);
    EXPECT_EQ(peon->widgetAngle, 0.0f) << "unset in the peon's row";
    ChangeUnitType(*peon, Code("hbar"), 0, false, false);
    EXPECT_FLOAT_EQ(peon->widgetAngle, kRealPi / 2.0f);
    // The row's value of 300 does not fit the byte, so 300 - 256 = 44 is stored.
    EXPECT_EQ(peon->widgetByte, 300 & 0xFF) << "the low byte";
    EXPECT_EQ(peon->widgetInt, 7);
    ChangeUnitType(*peon, Code("hpea"), 0, false, false);
    EXPECT_EQ(peon->widgetAngle, 0.0f);
    EXPECT_EQ(peon->widgetByte, 0);
    EXPECT_EQ(peon->widgetInt, 0);
}

// Creation tracks a unit by the type it is made as, a change by what the unit was before it. So
// the peon that becomes a barracks is not tracked by the change, while the barracks is still in
// the list after becoming a peon.
TEST_F(UnitTypeChangeTest, TheGameTracksStructuresThatAreMadeOrChangeType) {
    Unit* const peon = Make("hpea");
    Unit* const barracks = Make("hbar");
    ASSERT_NE(peon, nullptr);
    ASSERT_NE(barracks, nullptr);
    const TrackedHandles& structures = GetGame()->Structures();
    EXPECT_EQ(structures.Handles(), std::vector<ObjectHandle>{barracks->Handle()})
        << "only the building is made a structure";

    ChangeUnitType(*peon, Code("hbar"), 0, false, false);
    EXPECT_FALSE(structures.Contains(peon->Handle())) << "the peon was no structure when it changed";
    // The unit was a structure when the change began, and that is the state handed to the
    // tracking.
    ChangeUnitType(*barracks, Code("hpea"), 0, false, false);
    EXPECT_TRUE(structures.Contains(barracks->Handle())) << "told as a structure taking another type";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The splat of the barracks' type: laid when one is made, laid anew when a peon becomes one.
struct SplatMarks final : GroundMarkServices {
    // Answers with the index of the new name, so slot numbers run 0, 1 and so on in the order of
    // laying, and a test can tell from a unit's slot which splat is its own.
    std::int32_t CreateSplat(const Vector3& /*position*/, const char* name,
                             std::int32_t /*endless*/) override {
        splats.emplace_back(name);
        return static_cast<std::int32_t>(splats.size()) - 1;
    }
    void DestroySplat(std::int32_t /*slot*/) override {}
    void FadeOutSplat(std::int32_t /*slot*/) override {}
    std::vector<std::string> splats;
};

TEST_F(UnitTypeChangeTest, ANewUnitAndAChangedOneLayTheirTypesSplat) {
    ASSERT_NE(Make("hbar"), nullptr);  // the type's records are read with the first one
    // The record is edited after the first barracks exists and before the recorder is installed,
    // so that unit's creation adds nothing to the list and the next barracks gets slot 0.
    GetTypeUIRecord(Code("hbar"))->splat = "smallSplat";
    SplatMarks marks;
    GroundMarkPort::Set(&marks);
    Unit* const barracks = Make("hbar");
    Unit* const peon = Make("hpea");
    ASSERT_NE(barracks, nullptr);
    ASSERT_NE(peon, nullptr);
    EXPECT_EQ(barracks->typeSplat, 0);
    EXPECT_EQ(peon->typeSplat, -1) << "its type names no splat";
    ChangeUnitType(*peon, Code("hbar"), 0, false, false);
    // Slot 1 shows that the change laid a second splat for the peon and did not reuse the one of
    // the barracks.
    EXPECT_EQ(peon->typeSplat, 1);
    EXPECT_EQ(marks.splats, (std::vector<std::string>{"smallSplat", "smallSplat"}));
    // The recorder is a local of this test, so the port must be cleared before it goes out of
    // scope.
    GroundMarkPort::Set(nullptr);
}

// A barracks standing at (0, 0) with its 2 x 2 footprint stamped, changed into a type of a 3 x 3
// footprint (snapped onto the cell centre at (16, 16)) or into one without a footprint.
struct FootprintTypeChangeTest : testing::SearchTest {
    static constexpr std::uint8_t kUnwalkable = 0x02;

    // Both footprints are filled completely, so each cell they cover gets one stamp. The third
    // type used below gets no footprint here, which makes it the case where the cells are only
    // cleared.
    void SetUp() override {
        SearchTest::SetUp();
        const std::uint8_t v = kUnwalkable;
        GetTypeUIRecord(Code("hbar"))->pathingFootprint = platform::objects::RefPtr<UnitFootprint>(
            new UnitFootprint(2, 2, std::vector<std::uint8_t>(4, v)));
        GetTypeUIRecord(Code("hpea"))->pathingFootprint = platform::objects::RefPtr<UnitFootprint>(
            new UnitFootprint(3, 3, std::vector<std::uint8_t>(9, v)));
    }
    // The unwalkable stamps of the columns and rows 30 to 34 (world -64 to 96), row by row.
    static std::vector<std::uint32_t> Stamps() {
        // Cells are 32 wide and column 32 starts at world 0. The 2 x 2 footprint at (0, 0) thus
        // covers cells 31 and 32, world -32 to 32, and the window leaves at least one free cell
        // around the larger footprint.
        std::vector<std::uint32_t> stamps;
        for (int row = 30; row <= 34; ++row) {
            for (int col = 30; col <= 34; ++col) stamps.push_back(GetPathGrid()->StampCount(col, row, 1));
        }
        return stamps;
    }
    // What Stamps answers for one stamp in each cell of the columns and rows first to last.
    static std::vector<std::uint32_t> Square(const int first, const int last) {
        // A range whose last is below its first matches no cell, so Square(0, -1) describes a
        // window without stamps.
        std::vector<std::uint32_t> stamps;
        for (int row = 30; row <= 34; ++row) {
            for (int col = 30; col <= 34; ++col)
                stamps.push_back(row >= first && row <= last && col >= first && col <= last ? 1 : 0);
        }
        return stamps;
    }
};

// Checks both halves of laying a footprint again: the stamps left in the grid, and which units are
// ordered off. The second is read from the random stream, since each unit ordered off draws from
// it twice.
TEST_F(FootprintTypeChangeTest, TheOldCellsAreClearedAndTheNewTypesStampedWithItsUnitsOrderedOff) {
    struct Case {
        const char* type;
        std::vector<std::uint32_t> stamps;
        int draws;  // two jitters for each unit ordered off
    };
    // The 3 x 3 footprint centred on (16, 16) covers world -32 to 64, that is cells 31 to 33. The
    // type without a footprint leaves nothing stamped and sends nobody away.
    for (const Case& c : {Case{"hpea", Square(31, 33), 2}, Case{"nwlf", Square(0, -1), 0}}) {
        SCOPED_TRACE(c.type);
        Restart();
        Unit* const barracks = Spawn("barracks", "hbar", 0, 0, 0, 16);
        ASSERT_NE(barracks, nullptr);
        barracks->unitFlags |= Unit::kFlagStructure;
        // Spawned units have no footprint laid, so it is stamped here; the change lays a new one
        // only when the unit already holds a blocker.
        PlaceWidgetFootprint(*barracks, true);
        ASSERT_NE(barracks->footprintBlocker, nullptr);
        ASSERT_EQ(Stamps(), Square(31, 32));
        // At (48, 48) this unit stands in cell 33, outside the old square of 31 and 32 but inside
        // the new one. The unit at (300, 300) is clear of both and must not cause any draw.
        Spawn("beside the old cells", "hpea", 0, 48, 48, 8);
        Spawn("far", "hpea", 0, 300, 300, 8);
        // A copy of the stream as it stands before the change. Advancing it by the expected number
        // of draws must bring it level with the game's own stream, so that the next number of both
        // is equal; one draw too many or too few would set them apart.
        RandomStream expected = GetGameRandom()->Stream(kPlacementStream);
        ChangeUnitType(*barracks, Code(c.type), 0, false, false);
        EXPECT_EQ(Stamps(), c.stamps);
        for (int i = 0; i < c.draws; ++i) expected.Next();
        EXPECT_EQ(GetGameRandom()->Stream(kPlacementStream).Next(), expected.Next())
            << "only the unit on the new cells was ordered off";
    }
}

}  // namespace
}  // namespace tessera
