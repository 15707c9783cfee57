/*
 * Checks the placed-object layers' editing against the demo map: moves, creation and deletion with
 * undo and redo, undo kinds, cut and paste, start locations, mine spacing, terrain edits and
 * saving. The fixture loads the map into a fresh workspace for each test and hands out its
 * document, layer editors and world-view undo list. Edits that should be recorded run through
 * Edit, which wraps them in one undo group; the tests then read the undo list and the layer to see
 * what came of it. Objects are found again by key or position after an undo, a redo or a reload,
 * because indexes and pointers into a layer need not survive those.
 */
#include "editor/document/placed_layer_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/object_clipboard.h"
#include "editor/document/placed_object_change.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_terrain_adapter.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

// Four-character type codes for the objects the tests place themselves; the two doodad-layer codes
// are kept apart because a destructable also has life and a dead state.
constexpr TypeCode kDestructable = CodeFromString("BTwl");
constexpr TypeCode kDoodad = CodeFromString("DTbm");
constexpr TypeCode kGoldMine = CodeFromString("ngol");

// A key with unit scale; z, facing and whatever else is not set here keep PlacementKey's defaults.
// Placing may settle the key, so tests that look an object up later copy the key from the placed
// object instead of reusing this one.
PlacementKey KeyAt(const TypeCode code, const float x, const float y) {
    PlacementKey key;
    key.code = code;
    key.x = x;
    key.y = y;
    key.scaleX = key.scaleY = key.scaleZ = 1.0f;
    return key;
}

// The demo map open in the editor's workspace, as the running editor holds it.
class PlacedLayerTest : public testing_support::DemoDocumentTest {
  protected:
    // A failed load is a fatal failure, and after a fatal failure in SetUp gtest skips the test
    // body, so the accessors below never dereference a missing document there.
    void SetUp() override {
        DemoDocumentTest::SetUp();
        Reload();
    }
    // The demo map afresh, with empty undo lists.
    void Reload() {
        // The whole workspace is replaced, so references to its document, layers, editors or undo
        // list taken before a Reload are dead afterwards.
        workspace_ = std::make_unique<EditorWorkspace>();
        ASSERT_TRUE(workspace_->LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    }
    // The workspace goes first, while what the base fixture has set up still exists.
    void TearDown() override {
        workspace_.reset();
        DemoDocumentTest::TearDown();
    }
    // These accessors look the object up in the current workspace on each call, so they stay right
    // after a Reload; a reference kept from them does not.
    MapDocument& Document() { return *workspace_->GetDocument(); }
    UnitLayerEditing& Units() { return *workspace_->UnitEditor(); }
    DoodadLayerEditing& Doodads() { return *workspace_->DoodadEditor(); }
    UndoList& Undo() { return *workspace_->GetUndoList(kWorldViewSlot); }
    // Runs the edit as one group on the world view's undo list. No kind is given for the group, so
    // the kinds the tests read come from the records made inside it. A true result does not mean
    // that something was recorded: the move below the tolerance returns true and leaves the list
    // empty.
    bool Edit(const std::function<void(CompoundUndoAction&)>& edit) {
        return workspace_->RunEdit(kWorldViewSlot, kNoUndoKind,
                                   [&](MapDocument&, CompoundUndoAction& g) { edit(g); });
    }
    // Gives the lowest matching index, or -1 when nothing matches; callers assert on it before
    // they index the layer.
    std::int32_t FirstOfKind(PlacedObjectLayer& layer, const std::function<bool(const PlacedObject&)>& test) {
        for (std::int32_t i = 0; i < layer.Count(); ++i) {
            if (test(layer.At(i))) return i;
        }
        return -1;
    }
    // A real unit from the demo map: random placeholders share the layer but are passed over.
    std::int32_t PlacedUnit() {
        return FirstOfKind(Document().Units(), [](const PlacedObject& o) {
            return GetPlacedCodeKind(o.key.code) == kPlacedUnit && !IsRandomPlaceholderCode(o.key.code);
        });
    }

    std::unique_ptr<EditorWorkspace> workspace_;
    // Holds the map written by the save test.
    platform::support::TestTempDir temp_;
};

// Covers both sides of the move tolerance: a tiny offset must leave the key, the modified flag and
// the undo list alone, while a nudge must leave one record that undo can reverse.
TEST_F(PlacedLayerTest, AMoveBelowTheToleranceRecordsNothingAndRefusesTheSelectionsMove) {
    UnitLayer& units = Document().Units();
    const std::int32_t unit = PlacedUnit();
    ASSERT_GE(unit, 0);
    const PlacementKey before = units.At(unit).key;
    // Cleared first, so that a set flag afterwards can only come from the move.
    units.SetModified(false);
    // An offset of 0.004 on both axes is too small to count as a move. The edit still succeeds; it
    // just has nothing to record.
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) { Units().MoveItem(unit, 0.004f, -0.004f, &g); }));
    EXPECT_EQ(Undo().Count(), 0u);
    EXPECT_FALSE(units.IsModified());
    EXPECT_TRUE(units.At(unit).key.Matches(before));

    // The selection-wide move asks each object first; one that would not move refuses it all.
    EXPECT_FALSE(Units().CanPlaceItem(unit, {before.x + 0.004f, before.y, before.z}, kPlaceMove));

    // A real move is one record of the unit layer's move kind.
    workspace_->SetEditMode(kEditModeUnits, true);
    // The nudge command works on the selection, so the unit has to be selected before it runs.
    Units().SelectItem(unit, false, false);
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) { Units().RunCommand(kCommandNudgeFirst, {}, &g); }));
    ASSERT_EQ(Undo().Count(), 1u);
    // The same 20 that GetUndoKind gives for a unit move.
    EXPECT_EQ(Undo().At(0)->Kind(), 20);
    EXPECT_GT(units.At(unit).key.x, before.x);
    Undo().Undo();
    EXPECT_TRUE(units.At(unit).key.Matches(before));
}

// One kind of object made, undone and redone, then changed and deleted, undone and redone.
struct LifeCase {
    // Names the case in failure messages through SCOPED_TRACE.
    const char* name;
    // Picks the layer under test and with it the expected undo kinds.
    std::int32_t layerKind;
    // Creates the object inside the given group and returns the layer's own record; the test
    // copies it at once, as the pointer is not good for later steps.
    std::function<PlacedObject*(CompoundUndoAction&)> make;
    // A change without a record that a deletion's undo must bring back.
    std::function<void(PlacedObjectLayer&, std::int32_t)> change;
};

// Runs every case through create, undo, redo, an unrecorded change, delete, undo, redo and undo.
// The object that comes back is compared with a copy taken just before the step that was undone or
// redone.
TEST_F(PlacedLayerTest, CreateUndoAndRedoKeepPlacementSettingsAndExtraData) {
    const std::vector<LifeCase> cases = {
        {"unit with settings", kLayerUnits,
         [this](CompoundUndoAction& g) {
             // Values in several separate settings, including nested lists, so that a record that
             // kept only the key or the simple numbers would fail the comparison.
             PlacedObjectSettings settings;
             settings.owner = 4;
             settings.level = 3;
             settings.hitPoints = 60;
             settings.dropSets = {{{CodeFromString("ratc"), 40}}};
             settings.abilities = {{CodeFromString("Ahea"), 1, 2}};
             PlacementKey key = KeyAt(CodeFromString("hfoo"), 512.0f, -768.0f);
             key.facing = 1.0f;
             // Goes to the layer directly, since the editor's Place takes no settings.
             return Units().Layer().AddObject(key, &g, true, &settings, 0);
         },
         [](PlacedObjectLayer& layer, const std::int32_t i) {
             // Works on a copy and writes it back by key without an undo group, so the list gains
             // no entry for the change.
             PlacedObjectSettings settings = layer.At(i).settings;
             settings.owner = 7;
             settings.inventory = {{2, CodeFromString("ratc")}};
             layer.SetSettingsByKey(layer.At(i).key, settings);
         }},
        {"destructable", kLayerDoodads,
         [this](CompoundUndoAction& g) { return Doodads().Place(KeyAt(kDestructable, -640.0f, 896.0f), &g); },
         [](PlacedObjectLayer& layer, const std::int32_t i) {
             // Sets the life straight on the layer. No undo group is passed, so only the later
             // deletion can carry the value 40.
             static_cast<DoodadLayer&>(layer).SetLife(layer.At(i), 40, false, false);
         }},
        {"dead destructable", kLayerDoodads,
         [this](CompoundUndoAction& g) {
             return Doodads().Place(KeyAt(kDestructable, 640.0f, 896.0f), &g, true);
         },
         [](PlacedObjectLayer& layer, const std::int32_t i) {
             static_cast<DoodadLayer&>(layer).SetLife(layer.At(i), 70, false, false);
         }},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each case, so the undo counts below start from zero.
        Reload();
        PlacedObjectLayer& layer = *Document().GetObjectLayer(c.layerKind);
        PlacedObject made;
        ASSERT_TRUE(Edit([&](CompoundUndoAction& g) {
            PlacedObject* const object = c.make(g);
            ASSERT_NE(object, nullptr);
            // Copied by value inside the edit; the later comparisons need the state as created,
            // after the object itself has been removed.
            made = *object;
        }));
        ASSERT_EQ(Undo().Count(), 1u);
        // Creation is kind 4 in the unit layer and 5 in the doodad layer.
        EXPECT_EQ(Undo().At(0)->Kind(), c.layerKind == kLayerUnits ? 4 : 5);
        // Looks the object up by key because undo and redo may put it at another index, then
        // compares what the key does not show: the settings, the layer's extra data and the id.
        const auto expectLike = [&](const PlacedObject& like) {
            const std::int32_t found = layer.FindByKey(like.key);
            ASSERT_GE(found, 0);
            EXPECT_TRUE(SettingsEqual(layer.At(found).settings, like.settings));
            EXPECT_EQ(LayerExtraOf(layer, layer.At(found)), LayerExtraOf(layer, like));
            EXPECT_EQ(layer.At(found).id, like.id);
        };
        Undo().Undo();
        EXPECT_LT(layer.FindByKey(made.key), 0);
        Undo().Redo();
        expectLike(made);

        // Found anew, since the redo made the object again.
        const std::int32_t index = layer.FindByKey(made.key);
        c.change(layer, index);
        // The state the deletion has to preserve. It differs from made, so an undo that brought
        // back the object as first created would be noticed.
        const PlacedObject changed = layer.At(index);
        ASSERT_TRUE(
            Edit([&](CompoundUndoAction& g) { layer.DeleteObject(changed.key, &g, nullptr, false); }));
        ASSERT_EQ(Undo().Count(), 2u);
        // The second entry is the deletion, 8 for units and 9 for doodads; the unrecorded change
        // added none between them.
        EXPECT_EQ(Undo().At(1)->Kind(), c.layerKind == kLayerUnits ? 8 : 9);
        Undo().Undo();
        expectLike(changed);
        Undo().Redo();
        EXPECT_LT(layer.FindByKey(changed.key), 0);
        // A second undo after the redo shows that the record still holds the full state once it
        // has been used in both directions.
        Undo().Undo();
        expectLike(changed);
    }
}

// Pins the kind numbers where they are derived: from an operation, from a change record and from a
// clipboard list. In all three, -1 means that there is no kind.
TEST_F(PlacedLayerTest, TheUndoKindsFollowTheOperationTheRecordAndTheLayer) {
    struct OperationCase {
        std::int32_t operation;
        std::int32_t doodads;
        std::int32_t units;
    };
    // Units have no kind for scaling, and the operation values 3 and -1 give none for either
    // layer.
    for (const OperationCase& c :
         {OperationCase{kOperationMove, 21, 20}, OperationCase{kOperationRotate, 23, 22},
          OperationCase{kOperationScale, 24, -1}, OperationCase{3, -1, -1}, OperationCase{-1, -1, -1}}) {
        EXPECT_EQ(Doodads().GetUndoKind(c.operation), c.doodads) << c.operation;
        EXPECT_EQ(Units().GetUndoKind(c.operation), c.units) << c.operation;
    }
    struct RecordCase {
        std::int32_t record;
        std::int32_t byLayer[5];  // layer kinds 0 to 4
    };
    // Record 1 gives the creation kinds and record 2 the deletion kinds seen in the test above.
    // Records 0 and 4 lie on either side of the valid range and give -1 for every layer, as do
    // layers 0 and 4 for every record.
    for (const RecordCase& c : {RecordCase{0, {-1, -1, -1, -1, -1}}, RecordCase{1, {-1, 5, 4, 7, -1}},
                                RecordCase{2, {-1, 9, 8, 11, -1}}, RecordCase{3, {-1, 17, 16, 19, -1}},
                                RecordCase{4, {-1, -1, -1, -1, -1}}}) {
        for (std::int32_t layer = 0; layer < 5; ++layer)
            EXPECT_EQ(PlacedObjectChangeKind(c.record, layer), c.byLayer[layer]) << c.record << " " << layer;
    }
    struct ListCase {
        std::int32_t layer;
        std::int32_t cut;
        std::int32_t paste;
    };
    // A cut shares its kind with a deletion, 9 or 8, while a paste has its own, 13 or 12. Camera
    // lists have neither.
    for (const ListCase& c :
         {ListCase{kLayerDoodads, 9, 13}, ListCase{kLayerUnits, 8, 12}, ListCase{kLayerCameras, -1, -1}}) {
        const PlacedObjectClipboard list(c.layer);
        EXPECT_EQ(list.GetKind(false), c.cut);
        EXPECT_EQ(list.GetKind(true), c.paste);
        EXPECT_EQ(ClipboardUndoAction(list, false).Kind(), c.cut);
    }
    // The action's size counts the list's memory as well as the action itself; a record is added
    // so that the list is not empty.
    PlacedObjectClipboard list(kLayerUnits);
    list.AddRecord(KeyAt(kGoldMine, 0.0f, 0.0f), {}, 0, false);
    EXPECT_EQ(ClipboardUndoAction(list, false).MemorySize(),
              list.GetMemorySize() + sizeof(ClipboardUndoAction));
}

// A cut is all or nothing: one refused object keeps the other two as well, and nothing is
// recorded.
TEST_F(PlacedLayerTest, ACutThatOneObjectRefusesRemovesNothing) {
    DoodadLayer& doodads = Document().Doodads();
    std::vector<PlacementKey> keys;
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) {
        // Stores the keys as placed, not as asked for, because the lookups below must match what
        // the layer holds.
        for (const float x : {-1024.0f, -768.0f, -512.0f})
            keys.push_back(Doodads().Place(KeyAt(kDestructable, x, -1536.0f), &g)->key);
    }));
    // Drops the entry for the three creations, so that later counts concern the cut alone.
    Undo().Clear();
    // Gives the middle object a life of its own, so the undo of the cut can be seen to restore
    // state and not merely placement.
    doodads.SetLife(doodads.At(doodads.FindByKey(keys[1])), 30, false, false);
    workspace_->SetEditMode(kEditModeDoodads, true);
    // The first flag is true here so that each object joins the selection; the copy below relies
    // on all three being in it.
    for (const PlacementKey& key : keys) Doodads().SelectItem(doodads.FindByKey(key), true, false);
    char refused[64] = {};
    ASSERT_TRUE(doodads.GetScriptName(doodads.FindByKey(keys[1]), refused, sizeof refused));
    const std::string refusedName = refused;
    // Answers true when the object may go. The std::string comparison is by content, so the name
    // may arrive in any buffer.
    Doodads().SetRemovalConfirmation([&](const char* name) { return refusedName != name; });

    const std::unique_ptr<PlacedObjectClipboard> cut = Doodads().CopySelection();
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->Records().size(), 3u);
    // Starts as true, so the false expected below must come from CutRecords.
    bool removed = true;
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) { removed = CutRecords(*workspace_, *cut, &g); }));
    EXPECT_FALSE(removed);
    // The first object was not refused itself, yet it has to be there still.
    for (const PlacementKey& key : keys) EXPECT_GE(doodads.FindByKey(key), 0);
    EXPECT_EQ(Undo().Count(), 0u);

    // Without the refusal the three go as one cut, and come back with their life.
    Doodads().SetRemovalConfirmation(nullptr);
    // The same list serves for the second attempt; the refused one left the objects it names in
    // place.
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) { removed = CutRecords(*workspace_, *cut, &g); }));
    EXPECT_TRUE(removed);
    for (const PlacementKey& key : keys) EXPECT_LT(doodads.FindByKey(key), 0);
    ASSERT_EQ(Undo().Count(), 1u);
    // Three objects, but one entry of the doodad deletion kind.
    EXPECT_EQ(Undo().At(0)->Kind(), 9);
    Undo().Undo();
    for (const PlacementKey& key : keys) ASSERT_GE(doodads.FindByKey(key), 0);
    EXPECT_EQ(doodads.At(doodads.FindByKey(keys[1])).life, 30);
    Undo().Redo();
    for (const PlacementKey& key : keys) EXPECT_LT(doodads.FindByKey(key), 0);
}

// A paste first adds temporary objects that follow the pointer. They count in the layer but are
// not yet placed, so there is nothing to undo.
TEST_F(PlacedLayerTest, APasteShowsTheCopiesAsFloatingObjectsAroundThePoint) {
    UnitLayer& units = Document().Units();
    workspace_->SetEditMode(kEditModeUnits, true);
    const std::int32_t unit = PlacedUnit();
    ASSERT_GE(unit, 0);
    Units().SelectItem(unit, false, false);
    const std::unique_ptr<PlacedObjectClipboard> copy = Units().CopySelection();
    ASSERT_NE(copy, nullptr);
    const std::int32_t before = units.Count();
    // The single floating copy is appended, so its index equals the count before the paste.
    ASSERT_TRUE(copy->BeginPaste(*workspace_, {256.0f, -256.0f, 0.0f}));
    ASSERT_EQ(units.Count(), before + 1);
    // Refers into the layer and is not used after the second paste, which removes this copy.
    const PlacedObject& pasted = units.At(before);
    EXPECT_TRUE(pasted.IsTemporary());
    EXPECT_EQ(pasted.key.code, units.At(unit).key.code);
    EXPECT_NEAR(pasted.key.x, 256.0f, 1.0f);
    EXPECT_NEAR(pasted.key.y, -256.0f, 1.0f);
    // A second paste replaces the first; neither is in the saved part.
    ASSERT_TRUE(copy->BeginPaste(*workspace_, {512.0f, 512.0f, 0.0f}));
    // Still one more than before, not two: the earlier floating copy has gone.
    EXPECT_EQ(units.Count(), before + 1);
    // Nothing has been put down yet, so the paste has no record to make.
    EXPECT_FALSE(copy->NeedsUndoRecord(true));
}

// A player has one start location at a time. The removal of the old one must share a group with
// the creation of the new one, or a single undo would leave the player with none.
TEST_F(PlacedLayerTest, ASecondStartLocationOfAPlayerReplacesTheFirstInTheSameUndo) {
    UnitLayer& units = Document().Units();
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) {
        units.AddStartLocation(3, {-1536.0f, 1536.0f, 0.0f}, &g);
    }));
    const std::int32_t first = units.FindStartLocation(3);
    ASSERT_GE(first, 0);
    // Copied, because the object it belongs to is about to be replaced.
    const PlacementKey firstKey = units.At(first).key;
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) {
        units.AddStartLocation(3, {1536.0f, -1536.0f, 0.0f}, &g);
    }));
    const std::int32_t second = units.FindStartLocation(3);
    ASSERT_GE(second, 0);
    EXPECT_FALSE(units.At(second).key.Matches(firstKey));
    EXPECT_LT(units.FindByKey(firstKey), 0) << "the first one went";
    // One entry per edit; the replacement did not add a third.
    ASSERT_EQ(Undo().Count(), 2u);
    const PlacementKey secondKey = units.At(second).key;

    // One step both removes the new location and brings the old one back.
    Undo().Undo();
    EXPECT_LT(units.FindByKey(secondKey), 0);
    ASSERT_GE(units.FindStartLocation(3), 0);
    EXPECT_TRUE(units.At(units.FindStartLocation(3)).key.Matches(firstKey));
    Undo().Redo();
    ASSERT_GE(units.FindStartLocation(3), 0);
    EXPECT_TRUE(units.At(units.FindStartLocation(3)).key.Matches(secondKey));
    EXPECT_LT(units.FindByKey(firstKey), 0);
}

// Mines and start locations affect each other only in the test mode, and then in both directions.
TEST_F(PlacedLayerTest, AGoldMineKeepsItsDistanceFromStartLocationsOnlyWhileTheyAreTested) {
    UnitLayer& units = Document().Units();
    ASSERT_TRUE(Edit([&](CompoundUndoAction& g) { units.AddStartLocation(5, {0.0f, 0.0f, 0.0f}, &g); }));
    // Read back from the layer, as a start location snaps to the build grid and the distances are
    // measured from where it really stands.
    const PlacementKey start = units.At(units.FindStartLocation(5)).key;
    // Never joins the layer; the spacing rule needs just its code and the position passed in.
    PlacedObject mine;
    mine.key = KeyAt(kGoldMine, 0.0f, 0.0f);
    struct Case {
        bool testMode;
        float distance;
        bool allowed;
    };
    // 639 is refused and 641 allowed, which brackets the limit closely. The first row shows that
    // 64, far inside it, is fine while the mode is off.
    for (const Case& c : {Case{false, 64.0f, true}, Case{true, 64.0f, false}, Case{true, 639.0f, false},
                          Case{true, 641.0f, true}}) {
        Units().SetStartLocationTestMode(c.testMode);
        EXPECT_EQ(Units().SpacingAllows(mine, {start.x + c.distance, start.y, 0.0f}, 0), c.allowed)
            << c.testMode << " " << c.distance;
    }
    // And the other way round: a start location under test keeps away from the mines.
    const std::int32_t placedMine =
        FirstOfKind(units, [](const PlacedObject& o) { return IsGoldMineCode(o.key.code); });
    ASSERT_GE(placedMine, 0);
    const PlacedObject& startLocation = units.At(units.FindStartLocation(5));
    const PlacementKey& mineKey = units.At(placedMine).key;
    Units().SetStartLocationTestMode(true);
    // The object asked about is now the start location, 100 from a mine of the map and so well
    // within the limit; with the mode off the same position passes.
    EXPECT_FALSE(Units().SpacingAllows(startLocation, {mineKey.x + 100.0f, mineKey.y, 0.0f}, 0));
    Units().SetStartLocationTestMode(false);
    EXPECT_TRUE(Units().SpacingAllows(startLocation, {mineKey.x + 100.0f, mineKey.y, 0.0f}, 0));
    // The editor's placement of a mine keeps the rule too.
    Units().SetStartLocationTestMode(true);
    // Place returns null when the rule refuses the position, so no mine is created.
    EXPECT_EQ(Units().Place(kGoldMine, 15, {start.x + 100.0f, start.y, 0.0f}, 0.0f, nullptr), nullptr);
    Units().SetStartLocationTestMode(false);
}

// What a terrain edit does to the objects standing on it, and what a save tells the game.
TEST_F(PlacedLayerTest, ObjectsFollowTheGroundWhenTheTerrainRefreshesAnArea) {
    DoodadLayer& doodads = Document().Doodads();
    Terrain& terrain = Document().GetTerrain();
    const Vector3 centre = terrain.Grid().GetCentre();
    // No undo group is needed; the test looks at the object alone.
    PlacedObject* const placed = Doodads().Place(KeyAt(kDoodad, centre.x, centre.y), nullptr);
    ASSERT_NE(placed, nullptr);
    // Copied before the terrain changes, to serve as the old height and as the position to search
    // for.
    const PlacementKey key = placed->key;
    // Takes the brush's records. It is local and never reaches the workspace's undo list.
    CompoundUndoAction stroke;
    terrain.ApplyHeightBrush(0, 3, false, false, {centre.x, centre.y, 0.0f}, false, &stroke);
    terrain.ApplyHeightBrush(0, 3, false, false, {centre.x, centre.y, 0.0f}, false, &stroke);
    const TerrainGrid& grid = terrain.Grid();
    // The rectangle covers the whole grid, with the height given before the width. The object's
    // height is checked after this refresh.
    terrain.RefreshCellsInRect({0, 0, grid.Height(), grid.Width()});
    const PlacedObject* object = nullptr;
    // Searches by code and by x and y within 0.01, leaving z out, since z is the part that should
    // have changed.
    for (std::int32_t i = 0; i < doodads.Count(); ++i) {
        if (doodads.At(i).key.code == key.code && std::fabs(doodads.At(i).key.x - key.x) < 0.01f &&
            std::fabs(doodads.At(i).key.y - key.y) < 0.01f)
            object = &doodads.At(i);
    }
    ASSERT_NE(object, nullptr);
    EXPECT_GT(object->key.z, key.z + 1.0f) << "the doodad stands on the raised ground";
    EXPECT_NEAR(object->key.z, doodads.GroundHeight(*object), 0.01f);
}

// Saves three destructables, then reads the map twice: as the game does, where just those outside
// the camera bounds stay in the layer, and as the editor does, where none may be lost.
TEST_F(PlacedLayerTest, ADestructableInTheOuterRingKeepsItsPlaceInTheGame) {
    // The demo map's camera bounds lie four cells inside its edge.
    struct Spot {
        float x;
        float y;
        bool outside;
    };
    const std::vector<Spot> spots = {
        {3968.0f, 0.0f, true}, {0.0f, -3968.0f, true}, {1280.0f, 1280.0f, false}};
    for (const Spot& spot : spots)
        ASSERT_NE(Doodads().Place(KeyAt(kDestructable, spot.x, spot.y), nullptr), nullptr);
    // The folder has to exist before the map is saved into it.
    const fs::path folder = fs::path(temp_.path()) / "saved";
    fs::create_directories(folder);
    ASSERT_TRUE(workspace_->SaveMapAs((folder / "map.tmap").c_str()));

    // The game reads the saved part: a destructable it is told lies outside stays a placed object;
    // any other goes to the game (and is not in the layer).
    SetEditorModeFlag(0);
    // The terrain and the layer load their parts by base name, so the saved map must be opened as
    // an archive first.
    platform::support::ArchiveHandle archive = 0;
    ASSERT_TRUE(platform::support::OpenArchive((folder / "map.tmap").c_str(),
                                               world_names::kMapArchivePriority, 0, &archive));
    {
        // The adapter refers to the terrain and the layer to the adapter, so they are declared in
        // that order and destroyed in reverse. The block ends their lives before the archive is
        // closed.
        Terrain terrain;
        ASSERT_NE(terrain.Load(world_names::kMapPartBaseName), 0);
        PlacedTerrainAdapter ground(terrain);
        DoodadLayer game(&ground);
        ASSERT_NE(game.Load(world_names::kMapPartBaseName), 0);
        for (const Spot& spot : spots) {
            bool found = false;
            for (std::int32_t i = 0; i < game.Count(); ++i) {
                const PlacementKey& key = game.At(i).key;
                if (key.code == kDestructable && std::fabs(key.x - spot.x) < 1.0f &&
                    std::fabs(key.y - spot.y) < 1.0f)
                    found = true;
            }
            // Presence must equal the outside flag: the two outer spots are found and the one at
            // 1280, 1280 is not.
            EXPECT_EQ(found, spot.outside) << spot.x << " " << spot.y;
        }
    }
    platform::support::CloseArchive(archive);
    // Editor mode has to be back before the next load, or the inner destructable would be left out
    // again.
    SetEditorModeFlag(1);
    // The editor reads all of them back.
    EditorWorkspace again;
    ASSERT_TRUE(again.LoadMap((folder / "map.tmap").c_str()));
    std::int32_t count = 0;
    // Compares totals with the document still open in the fixture, which holds the three new
    // destructables beside those of the demo map.
    for (std::int32_t i = 0; i < again.GetDocument()->Doodads().Count(); ++i)
        count += again.GetDocument()->Doodads().At(i).key.code == kDestructable ? 1 : 0;
    std::int32_t before = 0;
    for (std::int32_t i = 0; i < Document().Doodads().Count(); ++i)
        before += Document().Doodads().At(i).key.code == kDestructable ? 1 : 0;
    EXPECT_EQ(count, before);
}

}  // namespace
}  // namespace tessera
