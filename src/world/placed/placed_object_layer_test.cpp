/*
 * Exercises PlacedObjectLayer and its records through a TestLayer whose types, snap step and fit
 * check a test can set, with a RecordingEditor standing as client to capture notifications and
 * undo records. Most tests add records at chosen positions, call one operation, then read back the
 * record, the object grid and the editor's log. Records are addressed by index, and deleting one
 * moves the last record into its place, so expected indices follow from the order of the Add
 * calls. SetModified(false) is called before some steps so that a later IsModified reflects those
 * steps alone.
 */
#include "world/placed/placed_object_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/c_random.h"
#include "world/placed/placed_test_support.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using testing_support::FakeTerrain;
using testing_support::Key;
using testing_support::RecordingEditor;
using testing_support::TestLayer;
namespace names = world_names;

constexpr float kPeriod = 2.0f * names::kFacingHalfPeriod;

// Adds without an undo action and without asking for the placement check. The reference points
// into the layer's own storage, where records may move when another is added, so tests use it
// before the next Add.
PlacedObject& Add(TestLayer& layer, const PlacementKey& key) {
    PlacedObject* record = layer.AddObject(key, nullptr, false, nullptr, 0);
    EXPECT_NE(record, nullptr);
    return *record;
}

TEST(PlacedObjectTest, KeysMatchWithinTheToleranceAndCopiesAreDeep) {
    PlacementKey a = Key("Dtre", 100, 200);
    PlacementKey b = a;
    b.x += names::kPlacementTolerance * 0.5f;
    EXPECT_TRUE(a.Matches(b));
    // Twice the tolerance is a mismatch where half of it matched; the variation below has no
    // tolerance at all.
    b.x = a.x + names::kPlacementTolerance * 2;
    EXPECT_FALSE(a.Matches(b));
    b = a;
    b.variation = 1;
    EXPECT_FALSE(a.Matches(b));

    PlacedObject record;
    // Three sets holding one, two and no entries, so the copy has to reproduce an empty set as
    // well.
    record.settings.dropSets = {{{1, 2}}, {{3, 4}, {5, 6}}, {}};
    record.model = platform::objects::RefPtr<PlacedModel>(new testing_support::SphereModel);
    PlacedObject copy = record;
    // The model is shared, one reference held by each record, while the drop sets are duplicated:
    // clearing the copy's second set leaves two entries in the original's.
    EXPECT_EQ(record.model->RefCount(), 2);
    copy.settings.dropSets[1].clear();
    EXPECT_EQ(record.settings.dropSets[1].size(), 2u);
    // Self-assignment leaves it unchanged (through a reference, as a caller would reach it).
    const PlacedObject& same = copy;
    copy = same;
    EXPECT_EQ(copy.settings.dropSets.size(), 3u);
    // Drops the copy's reference only, which takes the count from 2 back to 1.
    copy.ReleaseModels();
    EXPECT_EQ(record.model->RefCount(), 1);
}

TEST(PlacedObjectLayerTest, VariationsAreDrawnWhenMissingOrOutOfRange) {
    // Restarts the random sequence so that the draws don't depend on which tests ran before.
    ResetCRandomGenerator();
    TestLayer layer;
    layer.types[0] = {};
    for (int i = 0; i < 20; ++i) {
        // Both requests lie outside 0 to 2: even rounds ask for 5, odd rounds for -1. Twenty
        // rounds give a wrong range a good chance to show.
        const PlacedObject& record = Add(layer, Key("Dtre", 10.0f * i, 0, 0.5f, i % 2 == 0 ? 5 : -1));
        EXPECT_GE(record.key.variation, 0);
        EXPECT_LT(record.key.variation, 3);
    }
    // 2 is the highest valid variation for this type, so it's kept and not drawn again.
    EXPECT_EQ(Add(layer, Key("Dtre", 0, 0, 0.5f, 2)).key.variation, 2);
    EXPECT_EQ(Add(layer, Key("", 0, 0, 0.5f, -1)).key.variation, 0);
    layer.types.erase(CodeFromString("Drck"));
    EXPECT_EQ(Add(layer, Key("Drck", 0, 0, 0.5f, 7)).key.variation, 7);  // unknown types keep theirs
}

TEST(PlacedObjectLayerTest, FacingsWrapIntoOnePeriod) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float facing;
        float low, high;
    };
    // Equal bounds demand an exact result: 1.0 is already in range and stays as it is, and
    // infinities and NaN become 0. A NaN left in place would fail too, since every ordered
    // comparison with it is false.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, 1.0f},
        {2.5f * kPeriod, 0.0f, kPeriod},
        {-0.25f * kPeriod, 0.0f, kPeriod},
        {-7.0f * kPeriod - 1.0f, 0.0f, kPeriod},
        {1.0e30f, 0.0f, kPeriod},
        {inf, 0.0f, 0.0f},
        {-inf, 0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
        {names::kRandomFacingMarker, 0.0f, names::kRandomFacingRange},
    };
    TestLayer layer;
    for (const Case& c : cases) {
        const float facing = Add(layer, Key("Dtre", 0, 0, c.facing)).key.facing;
        EXPECT_GE(facing, c.low) << c.facing;
        EXPECT_LE(facing, c.high) << c.facing;
    }
    EXPECT_NEAR(WrapFacing(kPeriod + 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(WrapFacing(-1.0f), kPeriod - 1.0f, 1e-5f);
}

// The facing is saved: it must be the bits that taking off (or adding) the period one 32-bit step
// at a time gives, which a remainder does not (359.5 ends 2 ulp away).
TEST(PlacedObjectLayerTest, FacingsWrapByRepeatedStepsOfThePeriod) {
    const auto stepped = [](float facing) {
        // volatile makes each step store a 32-bit float, so the loop can't carry extra precision
        // from one step to the next.
        volatile float value = facing;
        while (value > kPeriod) value = value - kPeriod;
        while (value < 0.0f) value = value + kPeriod;
        return value + 0.0f;
    };
    // Covers both signs and growing sizes. 1.2e8 lies just under 2^27, where neighbouring floats
    // are 8 apart, so each step is rounded noticeably and the order of the steps decides the bits.
    for (const float facing : {359.5f, 7.0f, 12.56637f, 100.25f, -359.5f, -6.2831855f, 1.0e6f, -2.5e6f, 3.3e7f,
                               1.2e8f}) {
        EXPECT_EQ(WrapFacing(facing), stepped(facing)) << facing;
    }
    EXPECT_NE(WrapFacing(359.5f), std::fmod(359.5f, kPeriod));
    // From 2^27 up a step changes nothing: the steps would never end, so the remainder stands in.
    for (const float facing : {1.0e9f, -1.0e9f}) {
        // No stepped value exists to compare with here, so only the range is checked.
        const float wrapped = WrapFacing(facing);
        EXPECT_GE(wrapped, 0.0f) << facing;
        EXPECT_LE(wrapped, kPeriod) << facing;
    }
}

TEST(PlacedObjectLayerTest, ScalesAreRandomisedCopiedAndClampedToTheTypesLimits) {
    TestLayer layer;
    PlacementKey key = Key("Dtre", 0, 0);
    // X is drawn within the type's limits of 0.5 to 2.5, Y then takes the value X ended with, and
    // Z's 9.0 is clamped to 2.5.
    key.scaleX = names::kRandomScaleMarker;
    key.scaleY = names::kSameScaleMarker;
    key.scaleZ = 9.0f;
    const PlacementKey& made = Add(layer, key).key;
    EXPECT_GE(made.scaleX, 0.5f);
    EXPECT_LE(made.scaleX, 2.5f);
    EXPECT_EQ(made.scaleY, made.scaleX);
    EXPECT_EQ(made.scaleZ, 2.5f);

    // Without per-axis scaling X decides for all three: 0.1 is raised to 0.5, and Y and Z become
    // 0.5 although their own 2.0 was within the limits.
    layer.types[CodeFromString("Drck")].perAxis = false;
    key = Key("Drck", 0, 0);
    key.scaleX = 0.1f;
    key.scaleY = 2.0f;
    key.scaleZ = 2.0f;
    const PlacementKey& uniform = Add(layer, key).key;
    EXPECT_EQ(uniform.scaleX, 0.5f);
    EXPECT_EQ(uniform.scaleY, 0.5f);
    EXPECT_EQ(uniform.scaleZ, 0.5f);

    key = Key("none", 0, 0);
    key.scaleX = 2.0f;
    EXPECT_EQ(Add(layer, key).key.scaleX, 1.0f);  // unknown types: both limits 1
}

TEST(PlacedObjectLayerTest, DeletingIndexTwoOfFiveMovesTheLastRecordThere) {
    TestLayer layer;
    RecordingEditor editor;
    layer.SetClient(&editor);
    for (int i = 0; i < 5; ++i) Add(layer, Key("Drck", 1000.0f * i, 0));
    // Copied by value, because the deletion moves this record and leaves nothing at index 4.
    const PlacementKey lastKey = layer.At(4).key;
    CompoundUndoAction undo;
    EXPECT_EQ(layer.DeleteObject(layer.At(2).key, &undo, nullptr, true), 1);
    ASSERT_EQ(layer.Count(), 4);
    EXPECT_TRUE(layer.At(2).key.Matches(lastKey));
    // The moved record takes the index of its new place but keeps its id 4: ids stay with an
    // object, indices don't.
    EXPECT_EQ(layer.At(2).index, 2);
    EXPECT_EQ(layer.At(2).id, 4);
    // The client hears of the move as old index, new index, so that it can correct indices it
    // holds.
    EXPECT_EQ(editor.moves.back(), std::make_pair(4, 2));
    // The grid stores indices too: the cell at x 4000 must now list 2, since 4 is past the end.
    EXPECT_EQ(layer.GridCell(EditorLayer::GridCellOf(4000, 0).first, 0), std::vector<std::int32_t>{2});
    EXPECT_TRUE(layer.GridCell(EditorLayer::GridCellOf(2000, 0).first, 0).empty());
    ASSERT_EQ(undo.Count(), 1u);
    EXPECT_EQ(static_cast<RecordingEditor::Record*>(undo.At(0))->what, "delete");
    EXPECT_EQ(layer.DeleteObject(Key("Drck", 5, 5), nullptr, nullptr, true), 1);  // not found
    // Ids 0, 1, 3 and 4 remain in use, which leaves 2 as the lowest gap.
    EXPECT_EQ(layer.LowestFreeObjectId(), 2);
}

TEST(PlacedObjectLayerTest, FindByKeyInRangeAndInRect) {
    TestLayer layer;
    Add(layer, Key("Drck", 100, 0));
    Add(layer, Key("Dtre", 30, 0, 0.5f, 1));
    Add(layer, Key("Drck", 10, 0));
    Add(layer, Key("Drck", 10, 0));  // the same distance as the one before
    // Records 2 and 3 both match within the tolerance, and the lower index is returned.
    EXPECT_EQ(layer.FindByKey(Key("Drck", 10.001f, 0)), 2);
    EXPECT_EQ(layer.FindByKey(Key("Dtre", 30, 0)), -1);  // another variation

    std::vector<std::int32_t> found;
    layer.FindInRange(0, 0, 50, found, kAnyPlacedCode, true);
    // Sorted by distance: 10, 10, then 30. Records at equal distance keep their index order, and
    // the one at 100 is outside the radius of 50.
    EXPECT_EQ(found, (std::vector<std::int32_t>{2, 3, 1}));
    layer.FindInRange(0, 0, 100, found, CodeFromString("Drck"), false);
    EXPECT_EQ(found, (std::vector<std::int32_t>{2, 3}));  // 100 is not below the radius
    // The rectangle lists its y bounds first: y -5 to 5 and x 20 to 200. That takes in x 100 and x
    // 30 and leaves out both records at x 10.
    layer.FindInRect({-5, 20, 5, 200}, found, kAnyPlacedCode);
    EXPECT_EQ(found, (std::vector<std::int32_t>{0, 1}));
}

TEST(PlacedObjectLayerTest, ChangesNotifyTheEditorAndRebuildTheRecord) {
    FakeTerrain terrain;
    TestLayer layer(0, &terrain);
    RecordingEditor editor;
    layer.SetClient(&editor);
    PlacementKey key = Key("Dtre", 100, 100, 0.5f, 1);
    Add(layer, key);
    layer.SetModified(false);
    PlacementKey moved = key;
    moved.x = 300;
    moved.facing = 1.0f;
    moved.variation = 2;
    layer.ChangeKey(key, moved);
    // One notification for each kind of change, in the order position, facing, variation.
    EXPECT_EQ(editor.changes,
              (std::vector<std::pair<int, int>>{
                  {0, kNotifyPositionChanged}, {0, kNotifyFacingChanged}, {0, kNotifyVariationChanged}}));
    EXPECT_TRUE(layer.IsModified());
    EXPECT_FLOAT_EQ(layer.At(0).transform.m[12], 300.0f);
    // Positions 100 and 300 share a cell, and the move must not leave the index listed there
    // twice.
    EXPECT_EQ(layer.GridCell(0, 0), std::vector<std::int32_t>{0});

    editor.changes.clear();
    layer.ChangeKey(moved, moved);
    EXPECT_TRUE(editor.changes.empty());
    editor.selected.push_back(0);
    layer.SetType(0, CodeFromString("Drck"));
    EXPECT_EQ(layer.At(0).key.variation, 0);  // clamped to the new type's one variation
    layer.ReplaceType(CodeFromString("Drck"), CodeFromString("gone"), false);
    EXPECT_EQ(layer.At(0).key.code, CodeFromString("Drck"));
}

TEST(PlacedObjectLayerTest, TemporaryRecordsFollowTheBrushAndCommit) {
    TestLayer layer(kLayerKindDoodads);
    layer.snap = 64.0f;
    Add(layer, Key("Drck", 5000, 5000));
    layer.SetModified(false);
    layer.AddTemporary(Key("Dtre", 100, 100), nullptr, 0);
    layer.AddTemporary(Key("Dtre", 200, 100), nullptr, 0);
    EXPECT_FALSE(layer.IsModified());
    EXPECT_TRUE(layer.HasTemporary());
    EXPECT_FLOAT_EQ(layer.SnapStep(), 64.0f);
    // Centre (150, 100) snaps to (128, 128).
    EXPECT_FLOAT_EQ(layer.At(1).brushOffset.x, -28.0f);
    // Offsets run from the snapped centre: record 1 has (-28, -28), record 2 has (72, -28).
    EXPECT_FLOAT_EQ(layer.At(2).brushOffset.y, -28.0f);

    layer.fits = [](const PlacedObject& record) { return record.key.x < 500; };
    layer.MoveTemporary(1000, 1000);  // snaps to (1024, 1024)
    // 1024 - 28 gives 996 and 1024 + 72 gives 1096. Both fail the limit of 500, so both records
    // are marked and the whole commit is refused, leaving the temporaries in place.
    EXPECT_FLOAT_EQ(layer.At(1).key.x, 996.0f);
    EXPECT_EQ(layer.At(1).flags & kPlacedMarked, kPlacedMarked);
    EXPECT_EQ(layer.At(2).flags & kPlacedMarked, kPlacedMarked);
    CompoundUndoAction refused;
    EXPECT_EQ(layer.CommitTemporary(&refused), 0);
    EXPECT_TRUE(layer.HasTemporary());

    // Snaps to (384, 384), which puts the records at x 356 and 456, both under 500.
    layer.MoveTemporary(400, 400);
    CompoundUndoAction undo;
    EXPECT_EQ(layer.CommitTemporary(&undo), 1);
    EXPECT_FALSE(layer.HasTemporary());
    EXPECT_EQ(undo.Kind(), 13);
    EXPECT_TRUE(layer.IsModified());

    layer.SetModified(false);
    layer.AddTemporary(Key("Dtre", 100, 100), nullptr, 0);
    layer.DeleteTemporary();
    // The first record and the two committed ones remain. Adding and dropping a temporary doesn't
    // count as a modification.
    EXPECT_EQ(layer.Count(), 3);
    EXPECT_FALSE(layer.IsModified());
}

TEST(PlacedObjectLayerTest, DeletionsByMarkTypeAndQueue) {
    TestLayer layer;
    Add(layer, Key("Drck", 0, 0));
    Add(layer, Key("Dtre", 50, 0)).flags |= kPlacedMarked;
    Add(layer, Key("Drck", 100, 0));
    Add(layer, Key("xxxx", 150, 0));
    EXPECT_EQ(layer.DeleteMarked(nullptr, true), 1);
    EXPECT_EQ(layer.Count(), 3);
    layer.DeleteUnknownTypes();
    EXPECT_EQ(layer.Count(), 2);
    // The queue takes a key, not an index, as the deletions before have already moved records.
    layer.QueueDelete(Key("Drck", 100, 0));
    layer.DeleteQueued();
    ASSERT_EQ(layer.Count(), 1);
    EXPECT_FLOAT_EQ(layer.At(0).key.x, 0.0f);
}

TEST(PlacedObjectLayerTest, CreationRecordsUndoAndThePlacementCheckCanRefuse) {
    TestLayer layer;
    RecordingEditor editor;
    layer.SetClient(&editor);
    layer.fits = [](const PlacedObject& record) { return record.key.x > 0; };
    CompoundUndoAction undo;
    // The true argument asks for the placement check. A refusal returns null and records no undo
    // step: the count below is 1 after two calls.
    EXPECT_EQ(layer.AddObject(Key("Drck", -5, 0), &undo, true, nullptr, 0), nullptr);
    ASSERT_NE(layer.AddObject(Key("Drck", 5, 0), &undo, true, nullptr, 0), nullptr);
    ASSERT_EQ(undo.Count(), 1u);
    EXPECT_EQ(layer.LastUndo(), undo.At(0));
    EXPECT_EQ(layer.AddObjectSimple(Key("Drck", -1, 0), nullptr), 0);
    EXPECT_EQ(layer.AddObjectSimple(Key("Drck", 1, 0), nullptr), 1);
    EXPECT_EQ(layer.Count(), 1);
}

}  // namespace
}  // namespace tessera
