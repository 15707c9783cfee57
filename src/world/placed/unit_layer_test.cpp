/*
 * Exercises the unit layer against a fake placed-object terrain and a recording editor that
 * supplies the selection and the undo records, with no real ground under it. The first fixture
 * adds the layer's texts and builds a layer over the standard data tables; tests then create
 * records, change them and check the flags, settings, texts and undo entries that result. The
 * second fixture writes extra type columns, reinstalls the tables and swaps in a layer whose
 * protected hooks are open. The order matters throughout: texts and tables come before the layer
 * that uses them, and the layer goes before they do.
 */
#include "world/placed/unit_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/object_data_tables.h"
#include "base/standard_colors.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/object_data_names.h"
#include "world/editor_tool_names.h"
#include "world/placed/placed_test_support.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using testing_support::FakeTerrain;
using testing_support::RecordingEditor;

// Fixture for the tests that need just the public side of the layer. Each test starts with an
// empty layer, so the first record created has index 0 and the later ones follow in order of
// creation, which the tests rely on when they call At().
class UnitLayerTest : public testing::StandardDataTest {
  protected:
    void SetUp() override {
        StandardDataTest::SetUp();
        // The tests depend on these values. The item text carries a stray "%s%n" after its "%d",
        // SELECTION_SCALE doubles the selection circles of types, and there is no text for a
        // random building level, so that name falls back to its key.
        AddText(
            "[UnitLayer]\nRANDOM_UNIT_LEVEL=Random unit of level %d\nRANDOM_ITEM_LEVEL=Random item of level "
            "%d "
            "%s%n\nSTART_LOCATION_NAME=Start location\nSELECTION_SCALE=2.0\n");
        // The layer takes the terrain as the place where marks are made and the editor as its
        // client, so both must outlive it.
        layer = std::make_unique<UnitLayer>(nullptr, &terrain);
        layer->SetClient(&editor);
    }
    void TearDown() override {
        // The layer holds pointers to the unit and item tables, so it goes before the base fixture
        // takes down its data.
        layer.reset();
        StandardDataTest::TearDown();
    }
    std::string Name(const char* code) {
        // Starting from "junk" makes a name function that writes nothing show up as a wrong name
        // instead of passing as an empty one.
        char buffer[128] = "junk";
        GetPlacedCodeName(CodeFromString(code), buffer, sizeof buffer);
        return buffer;
    }
    // Counts by the record flag, not by the code, so it also shows that creation marked the
    // records as start locations.
    std::int32_t StartLocations() const {
        std::int32_t count = 0;
        for (std::int32_t i = 0; i < layer->Count(); ++i)
            count += (layer->At(i).flags & kPlacedStartLocation) != 0;
        return count;
    }

    // Members are destroyed in reverse order, so with the layer declared last it still goes before
    // the editor and terrain it points to, even without TearDown.
    FakeTerrain terrain;
    RecordingEditor editor;
    std::unique_ptr<UnitLayer> layer;
};

// The type's selection scale (its slot of that name) scales the base circle, then the layer's
// text scale; a start location has the base circle.
TEST_F(UnitLayerTest, ASelectionCircleIsSizedByTheTypesSelectionScale) {
    PlacedObject* const unit = layer->AddUnit(CodeFromString("kfot"), 1, {50.0f, 50.0f, 0.0f}, 0, 0.0f, nullptr);
    ASSERT_NE(unit, nullptr);
    layer->ApplySelectionCircle(*unit, true);
    ASSERT_NE(unit->selectionMark, kNoMark);
    // 1.5 is the selection scale of this type and 2.0 the SELECTION_SCALE text from SetUp, so the
    // mark is three times the base size wide.
    EXPECT_FLOAT_EQ(terrain.lastMarkWidth, 1.5f * world_names::kBaseSelectionSize * 2.0f);
    PlacedObject* const start = layer->AddStartLocation(2, {500.0f, 300.0f, 0.0f}, nullptr);
    ASSERT_NE(start, nullptr);
    layer->ApplySelectionCircle(*start, true);
    // Not even the text scale of 2.0 applies here: the width is the plain base size.
    EXPECT_FLOAT_EQ(terrain.lastMarkWidth, world_names::kBaseSelectionSize);
}

// Placeholders have the kind of the object they will become, while a start location is a kind of
// its own and no placeholder, although its code is likewise a fixed constant.
TEST_F(UnitLayerTest, CodesHaveTheirKinds) {
    const struct {
        const char* code;
        int kind;
        bool placeholder;
    } cases[] = {{"uDNR", kPlacedUnit, true},      {"bDNR", kPlacedBuilding, true},
                 {"iDNR", kPlacedItemKind, true},  {"sloc", kPlacedStartLocationKind, false},
                 {"ihpt", kPlacedItemKind, false}, {"nmkt", kPlacedBuilding, false},
                 {"kfot", kPlacedUnit, false},     {"Kpal", kPlacedUnit, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPlacedCodeKind(CodeFromString(c.code)), c.kind) << c.code;
        EXPECT_EQ(IsRandomPlaceholderCode(CodeFromString(c.code)), c.placeholder) << c.code;
    }
    EXPECT_TRUE(layer->KnowsType(CodeFromString("sloc")));
    EXPECT_TRUE(layer->KnowsType(CodeFromString("iamu")));
    // A code that is neither in the tables nor one of the special codes is refused.
    EXPECT_FALSE(layer->KnowsType(CodeFromString("zzzz")));
}

// The level is the last character's distance from "0". ":" follows "9" in ASCII, so "YYI:" is
// level 10, and ";" would be 11 and is refused. A wrong prefix or kind letter is refused too.
TEST_F(UnitLayerTest, RandomLevelCodesNameTheirKindAndLevel) {
    const struct {
        const char* code;
        bool valid;
        int kind, level;
    } cases[] = {{"YYU3", true, kPlacedUnit, 3},
                 {"YYI:", true, kPlacedItemKind, 10},
                 {"YYB0", true, kPlacedBuilding, 0},
                 {"YYX3", false, 0, 0},
                 {"YYU;", false, 0, 0},
                 {"XYU3", false, 0, 0}};
    for (const auto& c : cases) {
        int kind = -1;
        int level = -1;
        EXPECT_EQ(ParseRandomLevelCode(CodeFromString(c.code), kind, level), c.valid) << c.code;
        EXPECT_EQ(IsRandomLevelCode(CodeFromString(c.code)), c.valid) << c.code;
        // For a refused code just the false result is checked; callers should not count on what
        // kind and level hold then.
        if (!c.valid) continue;
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(level, c.level) << c.code;
    }
    EXPECT_EQ(Name("YYU3"), "Random unit of level 3");
    // The game text is data: only its "%d" is filled, nothing else in it is read as a format.
    EXPECT_EQ(Name("YYI:"), "Random item of level 10 %s%n");
    // A missing text gives its key.
    EXPECT_EQ(Name("YYB2"), world_names::kRandomBuildingLevelKey);
    EXPECT_EQ(Name("kfot"), "Footman");
    EXPECT_EQ(Name("sloc"), "Start location");
}

// One key and one settings object are passed to all four calls, so BuildUnitKey has to overwrite
// what the call before left in them.
TEST_F(UnitLayerTest, KeysCarryTheSettingsOfTheirKind) {
    PlacementKey key;
    PlacedObjectSettings settings;
    layer->BuildUnitKey(CodeFromString("kfot"), 3, {10.0f, 20.0f, 0.0f}, 1.5f, 0, key, settings);
    EXPECT_EQ(settings.owner, 3);
    EXPECT_FLOAT_EQ(key.facing, 1.5f);
    EXPECT_EQ(settings.hitPoints, -1);
    EXPECT_EQ(settings.mana, -1);
    EXPECT_EQ(settings.level, 1);
    EXPECT_FLOAT_EQ(settings.range, world_names::kDefaultUnitRange);
    layer->BuildUnitKey(CodeFromString("ihpt"), 3, {}, 1.5f, 0, key, settings);
    // The player and facing passed in are dropped for an item: owner 3 becomes 15 and facing 1.5
    // becomes 0.
    EXPECT_EQ(settings.owner, 15);
    EXPECT_FLOAT_EQ(key.facing, 0.0f);
    // Option bit 0 frees a building that can root from its footprint.
    layer->BuildUnitKey(CodeFromString("hgrh"), 1, {}, 0.0f, 1, key, settings);
    EXPECT_EQ(settings.settingsFlags & 1u, 1u);
    layer->BuildUnitKey(CodeFromString("nmkt"), 1, {}, 0.0f, 1, key, settings);
    // The call before left this bit set in the same settings, so it must be cleared, not merely
    // left alone, for a building that cannot root.
    EXPECT_EQ(settings.settingsFlags & 1u, 0u);
}

TEST_F(UnitLayerTest, ASecondStartLocationReplacesThePlayersFirst) {
    CompoundUndoAction undo;
    ASSERT_NE(layer->AddStartLocation(2, {100.0f, 100.0f, 0.0f}, &undo), nullptr);
    ASSERT_NE(layer->AddStartLocation(3, {900.0f, 900.0f, 0.0f}, &undo), nullptr);
    // This unit also belongs to player 2 but must survive: the record to replace is found by being
    // a start location and by its owner, not by owner alone.
    ASSERT_NE(layer->AddUnit(CodeFromString("kfot"), 2, {50.0f, 50.0f, 0.0f}, 0, 0.0f, &undo), nullptr);
    PlacedObject* const second = layer->AddStartLocation(2, {500.0f, 300.0f, 0.0f}, &undo);
    ASSERT_NE(second, nullptr);
    // The pointer names the new record at the place it has after the deletion.
    EXPECT_FLOAT_EQ(second->key.x, 500.0f);
    EXPECT_EQ(second->settings.owner, 2);
    // Three start locations were created and one was deleted, which leaves one each for players 2
    // and 3.
    EXPECT_EQ(StartLocations(), 2);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_TRUE(layer->GetStartLocationPosition(2, x, y));
    EXPECT_FLOAT_EQ(x, 500.0f);
    EXPECT_FLOAT_EQ(y, 300.0f);
    ASSERT_TRUE(layer->GetStartLocationPosition(3, x, y));
    EXPECT_FLOAT_EQ(x, 900.0f);
    // A player without a start location gives false, so the caller must test the result before
    // using x and y.
    EXPECT_FALSE(layer->GetStartLocationPosition(4, x, y));
    // Four creations and the one deletion, all in the group.
    ASSERT_EQ(undo.Count(), 5u);
    // The deletion is the last entry: the new start location is created first and the old one
    // removed after it, so undoing in reverse brings the old one back before the new one goes.
    EXPECT_EQ(static_cast<RecordingEditor::Record*>(undo.At(4))->what, "delete");
}

TEST_F(UnitLayerTest, OwnersChangeWithUndoExceptForItemsAndTheSameOwner) {
    ASSERT_NE(layer->AddUnit(CodeFromString("kfot"), 1, {50.0f, 50.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddUnit(CodeFromString("ihpt"), 1, {80.0f, 50.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    EXPECT_NE(layer->At(1).flags & kPlacedItem, 0u);
    CompoundUndoAction undo;
    // The item was created for player 1 but belongs to 15, and a request for player 4 leaves it
    // there.
    layer->SetOwner(1, 4, &undo);
    EXPECT_EQ(layer->At(1).settings.owner, 15);
    layer->SetOwner(0, 1, &undo);
    // Checked once for both calls above: neither the refused item nor the unchanged owner may
    // leave an entry, or undo would have steps that do nothing.
    EXPECT_TRUE(undo.IsEmpty());
    layer->SetOwner(0, 5, &undo);
    EXPECT_EQ(layer->At(0).settings.owner, 5);
    ASSERT_EQ(undo.Count(), 1u);
    EXPECT_EQ(static_cast<RecordingEditor::Record*>(undo.At(0))->what, "change");
}

TEST_F(UnitLayerTest, BuildGridSnapsEvenHalfSizesToLinesAndOddOnesBetween) {
    Terrain ground;  // no grid: the bounds start at 0
    // The grid step is 64 and the size counts pathing cells. Size 4 has half size 2, which is
    // even, so positions go to multiples of 64: 100 becomes 128 and 90 becomes 64. Size 2 has half
    // size 1, which is odd, so they go to odd multiples of 32: both 100 and 90 become 96. Likewise
    // 10 goes to 32 for size 6 and to 0 for size 8.
    const struct {
        std::int32_t size;
        float value, expected;
    } cases[] = {{4, 100.0f, 128.0f}, {4, 90.0f, 64.0f}, {2, 100.0f, 96.0f},
                 {2, 90.0f, 96.0f},   {6, 10.0f, 32.0f}, {8, 10.0f, 0.0f}};
    for (const auto& c : cases) {
        float facing = 0.0f;
        float x = c.value;
        float y = c.value;
        SnapToBuildGrid(ground, c.size, c.size, facing, x, y);
        EXPECT_FLOAT_EQ(x, c.expected) << c.size << " " << c.value;
        EXPECT_FLOAT_EQ(y, c.expected) << c.size << " " << c.value;
        // The facing is an output as well: the 0 passed in is replaced by the fixed building
        // facing.
        EXPECT_FLOAT_EQ(facing, world_names::kBuildingFacing);
    }
}

TEST_F(UnitLayerTest, LevelsOfHeroesAndItems) {
    ASSERT_NE(layer->AddUnit(CodeFromString("Kpal"), 0, {0.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddUnit(CodeFromString("iamu"), 0, {300.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddStartLocation(0, {600.0f, 0.0f, 0.0f}, nullptr), nullptr);
    // Creation gives a level of 1, so 4 proves that a hero's level is read from the record's own
    // settings, whereas the item's level 2 below comes from its table.
    layer->At(0).settings.level = 4;
    EXPECT_EQ(layer->LevelOf(0), 4);
    EXPECT_EQ(layer->LevelOf(1), 2);
    EXPECT_EQ(layer->LevelOf(2), -1);
    // Just three records exist; an index past the end answers -1 like a record without a level.
    EXPECT_EQ(layer->LevelOf(7), -1);
}

TEST_F(UnitLayerTest, SelectionStatusSaysWhatTheSelectedShare) {
    ASSERT_NE(layer->AddUnit(CodeFromString("kfot"), 1, {0.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddUnit(CodeFromString("kfot"), 1, {300.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddUnit(CodeFromString("kfot"), 4, {600.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    char text[256] = "junk";
    layer->SelectionStatus(text, sizeof text);
    // With nothing selected the buffer is still written, so the old "junk" gives way to an empty
    // string.
    EXPECT_STREQ(text, "");
    editor.selected = {0, 1};
    layer->SelectionStatus(text, sizeof text);
    // Players are counted from 0 in the records but from 1 in the text, so owner 1 reads as
    // "Player 2".
    EXPECT_NE(std::string(text).find("Player 2"), std::string::npos) << text;
    EXPECT_EQ(std::string(text).find("VARIES"), std::string::npos) << text;
    editor.selected = {0, 1, 2};
    layer->SelectionStatus(text, sizeof text);
    // The third record belongs to player 4, so the owner is no longer shared and the text says so
    // in place of a player's name.
    EXPECT_NE(std::string(text).find("VARIES"), std::string::npos) << text;
    EXPECT_EQ(std::string(text).find("Player"), std::string::npos) << text;
    // One selected record is named first.
    editor.selected = {2};
    layer->SelectionStatus(text, sizeof text);
    // rfind with start position 0 can match at the beginning alone, so this is a test for the
    // prefix.
    EXPECT_EQ(std::string(text).rfind("Footman (", 0), 0u) << text;
}

TEST_F(UnitLayerTest, FiltersLeaveOutStartLocationsAndNeutralBuildingsOfNoPlayableRace) {
    ASSERT_NE(layer->AddUnit(CodeFromString("kfot"), 1, {0.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddStartLocation(1, {300.0f, 0.0f, 0.0f}, nullptr), nullptr);
    ASSERT_NE(layer->AddUnit(CodeFromString("nmkt"), 15, {600.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    ASSERT_NE(layer->AddUnit(CodeFromString("nspd"), 15, {900.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    // 0x50 is 0x40 with 0x10: it drops the start location and the neutral market building but
    // keeps the last record, which has the same owner 15, so the owner alone does not decide. With
    // 0x100 the shown switch decides, and it is on at the start.
    const struct {
        std::uint32_t flags;
        bool shown[4];
    } cases[] = {{0x00, {false, false, false, false}},
                 {0x10, {true, true, true, true}},
                 {0x100, {true, true, true, true}},
                 {0x50, {true, false, false, true}}};
    for (const auto& c : cases) {
        for (std::int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(layer->ShowFilter(layer->At(i), c.flags), c.shown[i]) << c.flags << " " << i;
    }
    layer->SetShown(false);
    // 0x110 sets both bits. The shown switch, now off, wins over 0x10, which would have shown the
    // record.
    EXPECT_FALSE(layer->ShowFilter(layer->At(0), 0x110));
    // Units with a movement text count as hero-like; buildings and start locations never.
    EXPECT_TRUE(layer->IsHeroLike(layer->At(0)));
    EXPECT_FALSE(layer->IsHeroLike(layer->At(1)));
    EXPECT_FALSE(layer->IsHeroLike(layer->At(2)));
}

TEST_F(UnitLayerTest, PlaceholdersShowAFadedPlayerColour) {
    ASSERT_NE(layer->AddUnit(kRandomUnitCode, 2, {0.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr), nullptr);
    const PlacedObject& record = layer->At(0);
    // 0 means that no object has been chosen yet to show the placeholder, which is why its colour
    // below is the faded one.
    EXPECT_EQ(layer->ResolvedCode(record), 0u);
    EXPECT_EQ(layer->RecordColour(record), UnitLayer::PlaceholderColour(2));
    // Each channel is the brightness less half of what the player colour lacks.
    const std::uint32_t player = GetPlayerColor(2, kOpaqueAlphaLevel);
    const std::uint32_t faded = UnitLayer::PlaceholderColour(2);
    // The shifts cover the three colour channels and leave out the top byte, which holds the
    // alpha.
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t c = (player >> shift) & 0xFFu;
        // The cast cuts off the fraction. A channel of 0 becomes 127 (from 127.5), 100 becomes 177
        // (from 177.5), and 255 stays 255.
        EXPECT_EQ((faded >> shift) & 0xFFu, static_cast<std::uint32_t>(255.0f - (255.0f - c) * 0.5f))
            << shift;
    }
}

// The layer's answers to the placed-object operations, open to the test.
class OpenUnitLayer : public UnitLayer {
  public:
    using UnitLayer::AnimationName;
    using UnitLayer::HeightSampleRadius;
    using UnitLayer::MayDraw;
    using UnitLayer::NeedsClickTarget;
    using UnitLayer::SequenceEnded;
    using UnitLayer::TiltLimits;
    using UnitLayer::UnitLayer;
};

// Fixture for tests of values read from type columns. It replaces the base fixture's layer with an
// OpenUnitLayer, so "layer" is null here and tests must work through "open"; StartLocations(),
// which uses "layer", may not be called.
class UnitLayerTypeDataTest : public UnitLayerTest {
  protected:
    void SetUp() override {
        UnitLayerTest::SetUp();
        // Columns read by name may stand in any unit file.
        WriteTable(object_data_names::kUnitFiles[4],
                   {{"unitId", "maxPitch", "maxRoll", "elevationRadius", "clickHelper", "trains"},
                    {"kfot", "30", "10", "20", "1", ""},
                    {"nmkt", "0", "0", "50", "0", "kfot,nwlf,,nspd"},
                    {"hgrh", "0", "0", "0", "0", "none,kfot"}});
        // The first layer was built on the tables about to be released, so it has to go first.
        // Installing them again makes the rows written above take effect, and the new layer is
        // built after that because it keeps pointers to them.
        layer.reset();
        ReleaseObjectDataTables();
        InstallObjectDataTables();
        AddText("[UnitLayer]\nPLACEHOLDER_SAMPLE_RADIUS=12\n");
        open = std::make_unique<OpenUnitLayer>(nullptr, &terrain);
        open->SetClient(&editor);
    }
    void TearDown() override {
        // This layer too must be gone before its tables are released. The base TearDown then
        // resets a pointer that is already null, which does nothing.
        open.reset();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        UnitLayerTest::TearDown();
    }
    // Creates a record for player 1 and returns it as the last in the list. Start locations take
    // their own route; as the owner is fixed, a second one in the same test would replace the
    // first and shift the indices. The check is an EXPECT because an ASSERT cannot stand in a
    // function that returns a value.
    const PlacedObject& Add(const char* code, const float x) {
        PlacedObject* const record =
            CodeFromString(code) == kStartLocationCode
                ? open->AddStartLocation(1, {x, 0.0f, 0.0f}, nullptr)
                : open->AddUnit(CodeFromString(code), 1, {x, 0.0f, 0.0f}, 0, 0.0f, nullptr);
        EXPECT_NE(record, nullptr) << code;
        return open->At(open->Count() - 1);
    }

    std::unique_ptr<OpenUnitLayer> open;
};

// The first two rows take their values from the table written in SetUp. The item has a radius of
// its own, the placeholder's 12 is the PLACEHOLDER_SAMPLE_RADIUS text, and a type without a row
// gets zeros.
TEST_F(UnitLayerTypeDataTest, TiltSampleRadiusAndClickHelperFollowTheKind) {
    const struct {
        const char* code;
        float pitchDegrees, rollDegrees, radius;
        bool click;
    } cases[] = {{"kfot", 30.0f, 10.0f, 20.0f, true}, {"nmkt", 0.0f, 0.0f, 50.0f, false},
                 {"ihpt", 0.0f, 0.0f, 16.0f, false},  {"sloc", 0.0f, 0.0f, 0.0f, false},
                 {"uDNR", 0.0f, 0.0f, 12.0f, false},  {"nwlf", 0.0f, 0.0f, 0.0f, false}};
    float x = 0.0f;
    for (const auto& c : cases) {
        const PlacedObject& record = Add(c.code, x += 300.0f);
        // The -1 values are outside the expected results, so an output that TiltLimits leaves
        // unwritten is noticed.
        float pitch = -1.0f;
        float roll = -1.0f;
        float distance = -1.0f;
        open->TiltLimits(record, pitch, roll, distance);
        // The table holds degrees and the layer answers in radians; the factor is pi / 180, so 30
        // degrees is about 0.5236.
        EXPECT_NEAR(pitch, c.pitchDegrees * 0.017453292f, 1e-5f) << c.code;
        EXPECT_NEAR(roll, c.rollDegrees * 0.017453292f, 1e-5f) << c.code;
        EXPECT_FLOAT_EQ(distance, 0.0f) << c.code;
        EXPECT_FLOAT_EQ(open->HeightSampleRadius(record), c.radius) << c.code;
        EXPECT_EQ(open->NeedsClickTarget(record), c.click) << c.code;
    }
    // A placeholder that shows a type leans as that type does.
    PlacedObject& placeholder = open->At(4);
    // Word 1 of a placeholder holds the code of the object chosen to show it. Index 4 is the
    // random unit, the fifth case above.
    placeholder.layerWords[1] = static_cast<std::int32_t>(CodeFromString("kfot"));
    float pitch = 0.0f;
    float roll = 0.0f;
    float distance = 0.0f;
    open->TiltLimits(placeholder, pitch, roll, distance);
    EXPECT_NEAR(pitch, 30.0f * 0.017453292f, 1e-5f);
    EXPECT_NEAR(roll, 10.0f * 0.017453292f, 1e-5f);
}

TEST_F(UnitLayerTypeDataTest, BuildingsListTheirEntriesUpToTheFirstEmptyOne) {
    // The market's list "kfot,nwlf,,nspd" ends at its empty third entry, so the last name is left
    // out. A leading "none" ends a list as well, which is why "none,kfot" gives nothing. The
    // separator precedes each entry, the first included.
    const struct {
        const char* code;
        const char* listed;
    } cases[] = {{"nmkt", "\nkfot\nnwlf"}, {"hgrh", ""}, {"kfot", ""}, {"sloc", ""}, {"bDNR", ""}};
    float x = 0.0f;
    for (const auto& c : cases) {
        const PlacedObject& record = Add(c.code, x += 300.0f);
        char text[64] = "junk";
        open->ListedTexts(record, text, sizeof text);
        EXPECT_STREQ(text, c.listed) << c.code;
    }
    // A small buffer keeps what fits, ended.
    char small[6] = "junk";
    open->ListedTexts(open->At(0), small, sizeof small);
    // The newline, four letters and the closing zero fill the six bytes exactly.
    EXPECT_STREQ(small, "\nkfot");
}

TEST_F(UnitLayerTypeDataTest, StartLocationsAreDrawnOnTheBrushOrWhileShown) {
    Add("sloc", 100.0f);
    EXPECT_TRUE(open->MayDraw(Add("kfot", 400.0f)));
    EXPECT_FALSE(open->MayDraw(open->At(0)));
    // A copy is flagged, so the layer's own record stays a normal one and is still hidden until
    // the switch below is turned on.
    PlacedObject brush = open->At(0);
    brush.flags |= kPlacedTemporary;
    EXPECT_TRUE(open->MayDraw(brush));
    open->SetStartLocationsShown(true);
    EXPECT_TRUE(open->MayDraw(open->At(0)));
}

TEST_F(UnitLayerTypeDataTest, ModelsTakeTheDisplayPlayerAndPlaceholdersCycleTheirAnimations) {
    testing_support::SphereLoader loader;
    PlacedObject* const added = open->AddUnit(kRandomUnitCode, 3, {0.0f, 0.0f, 0.0f}, 0, 0.0f, nullptr);
    ASSERT_NE(added, nullptr);
    Add("ihpt", 300.0f);
    // Fetched by index after the second creation instead of through the earlier pointer, since
    // records may have moved.
    PlacedObject& placeholder = open->At(0);
    open->LoadModel(placeholder, true);
    open->LoadModel(open->At(1), true);
    const auto model = [](const PlacedObject& r) {
        // The cast holds because the models loaded here come from the SphereLoader above.
        return static_cast<testing_support::SphereModel*>(r.model.Get());
    };
    ASSERT_NE(model(placeholder), nullptr);
    EXPECT_EQ(model(placeholder)->player, 3);
    // Items keep the model's own colours; a new owner recolours the model.
    EXPECT_EQ(model(open->At(1))->player, -1);
    // Without an undo group the owner still changes, and the loaded model is recoloured at once,
    // with no reload.
    open->SetOwner(0, 5, nullptr);
    EXPECT_EQ(model(placeholder)->player, 5);

    // The cycle steps 1, 2, 3, 0, flagged while away from its first animation.
    const char* const expected[] = {"stand second", "stand third", "stand fourth", "stand", "stand second"};
    // Five steps go once round the four states and one further, so the wrap from the fourth
    // animation to the first is covered and the cycle is left at "stand second".
    for (const char* const name : expected) {
        open->SequenceEnded(placeholder);
        EXPECT_EQ(model(placeholder)->animation, name);
        EXPECT_EQ((placeholder.flags & world_names::kPlaceholderCycleFlag) != 0, std::string(name) != "stand")
            << name;
    }
    // The alternate is asked for once, then the once-word's animation plays once, then the cycle goes on.
    placeholder.flags |= world_names::kPlaceholderAlternateFlag;
    // Word 3 is the once-word. With the flag set as well, both are waiting, and the alternate goes
    // first.
    placeholder.layerWords[3] = 1;
    char name[32] = "";
    ASSERT_TRUE(open->AnimationName(placeholder, name, sizeof name));
    EXPECT_STREQ(name, "morph");
    open->SequenceEnded(placeholder);
    EXPECT_EQ(model(placeholder)->animation, "birth");
    open->SequenceEnded(placeholder);
    // The cycle resumes at "stand second", where it stood before: neither the alternate nor the
    // once-played animation uses up a step.
    EXPECT_EQ(model(placeholder)->animation, "stand second");
    open->SequenceEnded(placeholder);
    EXPECT_EQ(model(placeholder)->animation, "stand third");
    // Other records play their model's default.
    EXPECT_FALSE(open->AnimationName(open->At(1), name, sizeof name));
}

}  // namespace
}  // namespace tessera
