/*
 * Tests a camera layer from both sides: the camera records it stores, and the placed object and
 * script variable that go with a camera. The tests change a camera through the layer or through an
 * editor built on it, then read the record, the object's transform and the recorded variables to
 * see that they still agree. The stream tests write the layer to memory and read it back, and the
 * undo tests compare whole records before and after. A test starts with a fresh fixture, so no
 * cameras carry over from one to the next.
 */
#include "editor/document/parts/camera_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/document/camera_layer_editor.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "platform/objects/memory_stream.h"
#include "world/placed/placed_terrain_adapter.h"
#include "world/placed/placed_test_support.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing_support::FileBytes;
using testing_support::ReadingStream;
using testing_support::StreamBytes;

class CameraLayerTest : public testing_support::DocumentTest {
  protected:
    // Static because the initializer of document_ calls it while the fixture is still being built.
    static MapCreationRecord SmallMap() {
        MapCreationRecord record;
        record.width = 32;
        record.height = 32;
        return record;
    }
    // The layer's stream as bytes, so that two layers, or one layer at two moments, can be
    // compared as a whole. Floating cameras are not in it.
    std::string Written(const CameraLayer& layer) {
        MemoryStream stream;
        layer.WriteCameraStream(stream);
        return StreamBytes(stream);
    }

    // The order of these members matters: the ground adapter takes the document's terrain and the
    // layer takes the addresses of the adapter and the variables. They are built from the top down
    // and destroyed from the bottom up, so the layer goes before what it points to.
    MapDocument document_{SmallMap()};
    PlacedTerrainAdapter ground_{document_.GetTerrain()};
    testing_support::RecordedVariables variables_;
    CameraLayer layer_{&ground_, &variables_};
};

// The object carries the camera's id both as its id and as its type code, and its facing is the
// rotation in radians: 90 degrees gives 1.5707963. The variable's name is the camera's name behind
// a prefix, with the space turned into an underscore.
TEST_F(CameraLayerTest, ANewCameraLooksAtTheOriginWithTheDefaultViewThroughItsOwnObject) {
    const std::int32_t index = layer_.AddCamera(true);
    const MapCameraRecord& camera = layer_.GetRecord(index);
    const std::vector<float> expected = {0, 0, 0, 90, 304, 1650, 0, 70, 5000, 100};
    EXPECT_EQ(std::vector<float>(camera.values.begin(), camera.values.end()), expected);
    EXPECT_EQ(camera.name, "Camera 001");
    PlacedObject* const object = layer_.FindObject(index);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->id, camera.id);
    EXPECT_EQ(object->key.code, static_cast<TypeCode>(camera.id));
    EXPECT_NEAR(object->key.facing, 1.5707963f, 1e-5f);
    EXPECT_EQ(variables_.types.at("gg_cam_Camera_001"), "camera");
    EXPECT_EQ(layer_.GetLayerKind(), kLayerKindThird);
}

// One axis of a transform whose axes are stored as rows of four floats: row 0 is forward, 1 side,
// 2 up. The position stands in elements 12 to 14.
Vector3 Row(const Matrix4& m, const int row) {
    return {m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]};
}

float Length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Checks the transform against angles worked out here from the record's values, not against the
// layer's own helpers, so a swapped axis or a wrong sign shows up.
TEST_F(CameraLayerTest, TheObjectPointsTheWayTheCameraLooksAndGrowsWithItsDistance) {
    // The first seven fields stand in the order of the record's value indexes, which the loop
    // below relies on; scale and radius are the results expected for the distance.
    struct Case {
        float x, y, zOffset, rotation, angleOfAttack, distance, roll;
        float scale, radius;
    };
    constexpr float kDegrees = 0.0174532925f;
    // Scale is distance / 1000 but at least 0.5, and radius is distance * 0.04 held between 32 and
    // 256. So 1650 gives 1.65 and 66, 200 would give 0.2 and 8 and is raised to 0.5 and 32, and
    // 9000 gives 9 while its 360 is cut to 256.
    const Case cases[] = {
        {0, 0, 0, 90, 304, 1650, 0, 1.65f, 66.0f},
        {600, -300, 120, 20, 330, 3000, 15, 3.0f, 120.0f},
        // A camera close to its target keeps the smallest model and circle; a far one the largest circle.
        {-900, 1000, 0, 200, 280, 200, 0, 0.5f, 32.0f},
        {100, 100, 0, 0, 300, 9000, 0, 9.0f, 256.0f},
    };
    // The cameras pile up in the one layer, so the later cases also show that a camera finds its
    // own object among several.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", rotation " << c.rotation);
        const std::int32_t index = layer_.AddCamera(false);
        const float values[] = {c.x, c.y, c.zOffset, c.rotation, c.angleOfAttack, c.distance, c.roll};
        // Sets the values one at a time by index, so the transform read below has to be right
        // after a chain of single changes. The values from index 7 on keep their defaults.
        for (int value = 0; value < 7; ++value) layer_.SetValue(index, value, values[value], true);
        const PlacedObject& object = *layer_.FindObject(index);
        const Matrix4& m = object.transform;
        // The model's tip is the target, raised by the camera's height offset.
        const float ground = ground_.GetCellHeight(c.x, c.y, 7);
        // The position is not multiplied by the scale, so it is compared as it stands, unlike the
        // axes.
        EXPECT_NEAR(m.m[12], c.x, 1e-3f);
        EXPECT_NEAR(m.m[13], c.y, 1e-3f);
        EXPECT_NEAR(m.m[14], ground + c.zOffset, 1e-3f);
        // Its forward axis is the way from the eye to the target, every axis as long as its scale.
        const float a = c.angleOfAttack * kDegrees;
        const float r = c.rotation * kDegrees;
        const Vector3 forward = Row(m, 0);
        // Dividing by the scale leaves a unit vector. At an angle of attack of 304 degrees the
        // sine is about -0.83, so the camera looks down at its target.
        EXPECT_NEAR(forward.x / c.scale, std::cos(a) * std::cos(r), 1e-4f);
        EXPECT_NEAR(forward.y / c.scale, std::cos(a) * std::sin(r), 1e-4f);
        EXPECT_NEAR(forward.z / c.scale, std::sin(a), 1e-4f);
        // The side and up axes must be as long as the scale and at right angles to forward;
        // otherwise the model would be drawn skewed or stretched.
        for (int row = 1; row < 3; ++row) {
            EXPECT_NEAR(Length(Row(m, row)), c.scale, 1e-4f);
            const Vector3 axis = Row(m, row);
            EXPECT_NEAR(axis.x * forward.x + axis.y * forward.y + axis.z * forward.z, 0.0f, 1e-3f);
        }
        // Rolled by its roll about the forward axis: the side axis leaves the ground's plane.
        EXPECT_NEAR(Row(m, 1).z / c.scale, std::sin(c.roll * kDegrees) * std::cos(-a), 1e-4f);
        Vector3 low;
        Vector3 high;
        // The bounds reach one distance each way from the object's place, so they are 3300 wide
        // for a distance of 1650. Their middle is at ground height: the height offset raises the
        // model but not the box.
        layer_.GetObjectBounds(object, low, high);
        EXPECT_NEAR(high.x - low.x, 2.0f * c.distance, 1e-2f);
        EXPECT_NEAR(0.5f * (high.z + low.z), ground, 1e-2f);
        EXPECT_NEAR(layer_.GetObjectRadius(object), c.radius, 1e-3f);
        // The view finds the object in the cell of its target.
        const auto [column, row] = EditorLayer::GridCellOf(c.x, c.y);
        // Setting the target has to move the object to another grid cell as well; left in its old
        // cell it would not be listed where it stands.
        const std::vector<std::int32_t>* const cell = layer_.GridCellList(column, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_NE(std::find(cell->begin(), cell->end(), object.index), cell->end());
    }
}

// Uses a terrain that records its ground marks, so the circle can be counted and measured. The
// layer has no variables here and must work without them.
TEST_F(CameraLayerTest, ASelectedCamerasCircleFollowsItsDistance) {
    testing_support::FakeTerrain ground;
    CameraLayer layer(&ground, nullptr);
    CameraLayerEditing editor(layer);
    const std::int32_t index = layer.AddCamera(false);
    EXPECT_TRUE(ground.groundMarks.empty());
    editor.SetCameraSelected(index, true);
    ASSERT_EQ(ground.groundMarks.size(), 1u);
    EXPECT_FLOAT_EQ(ground.lastMarkWidth, 66.0f);
    // The new distance has to replace the circle, not add a second one: still one mark, now 3000 *
    // 0.04 = 120 wide instead of 1650 * 0.04 = 66.
    layer.SetValue(index, kCameraDistance, 3000.0f, true);
    EXPECT_EQ(ground.groundMarks.size(), 1u);
    EXPECT_FLOAT_EQ(ground.lastMarkWidth, 120.0f);
    editor.SetCameraSelected(index, false);
    EXPECT_TRUE(ground.groundMarks.empty());
}

// The editor works on the placed object, but the change must end up in the camera's record, since
// that is what gets saved.
TEST_F(CameraLayerTest, ATurnOrAMoveInTheViewTurnsOrMovesTheCameraItself) {
    testing_support::FakeTerrain ground;
    CameraLayer layer(&ground, nullptr);
    CameraLayerEditing editor(layer);
    const std::int32_t index = layer.AddCamera(false);
    // Two kinds of index are in play: the editor calls and At take the object's index, GetValue
    // and SetValue the camera's.
    const std::int32_t object = layer.FindObject(index)->index;
    editor.RotateItem(object, 0.5f, nullptr);
    // The turn is given in radians and the record holds degrees: 90 + 0.5 * 57.2957795 is about
    // 118.65.
    EXPECT_NEAR(layer.GetValue(index, kCameraRotation), 90.0f + 0.5f * 57.2957795f, 1e-3f);
    const Vector3 forward = Row(layer.At(object).transform, 0);
    // The cosine of the default 304 degrees is positive, so the level part of the forward axis
    // points along the facing and atan2 gives the facing back.
    EXPECT_NEAR(std::atan2(forward.y, forward.x), 1.5707963f + 0.5f, 1e-4f);
    editor.MoveItem(object, 300.0f, 200.0f, nullptr);
    EXPECT_FLOAT_EQ(layer.GetValue(index, kCameraTargetX), 300.0f);
    EXPECT_FLOAT_EQ(layer.GetValue(index, kCameraTargetY), 200.0f);
    EXPECT_FLOAT_EQ(layer.At(object).transform.m[12], 300.0f);
    // Turned the whole way round, the rotation comes back into 0 to 360.
    editor.RotateItem(object, 6.0f, nullptr);
    // 6 radians are about 343.77 degrees, so 118.65 becomes 462.42, which wraps to about 102.42.
    const float rotation = layer.GetValue(index, kCameraRotation);
    EXPECT_GE(rotation, 0.0f);
    EXPECT_LT(rotation, 360.0f);
}

// A rotation wraps, 370 becoming 10, while a field of view that is too large is cut down. The
// object must follow the value that was kept, not the one passed in.
TEST_F(CameraLayerTest, ValuesAreHeldToTheCameraLimits) {
    const std::int32_t index = layer_.AddCamera(false);
    layer_.SetValue(index, kCameraRotation, 370.0f, true);
    EXPECT_FLOAT_EQ(layer_.GetValue(index, kCameraRotation), 10.0f);
    EXPECT_NEAR(layer_.FindObject(index)->key.facing, 10.0f / 57.2957795f, 1e-5f);
    layer_.SetValue(index, kCameraFieldOfView, 1.0e6f, true);
    EXPECT_LT(layer_.GetValue(index, kCameraFieldOfView), 1.0e6f);
    layer_.SetValue(index, kCameraTargetX, 640.0f, true);
    EXPECT_FLOAT_EQ(layer_.FindObject(index)->key.x, 640.0f);
}

TEST_F(CameraLayerTest, SaveLoadSaveGivesTheSameBytesAndLeavesFloatingCamerasOut) {
    const std::int32_t a = layer_.AddCamera(true);
    layer_.SetValue(a, kCameraTargetX, 256.0f, true);
    layer_.SetValue(a, kCameraDistance, 2000.0f, true);
    layer_.RenameCamera(a, "Over the ford", true);
    const std::int32_t b = layer_.AddCamera(true);
    // Pasting appends a floating copy at index 2. The layer then holds three cameras, of which two
    // are written.
    layer_.PasteRecord(layer_.GetRecord(b));
    ASSERT_EQ(layer_.CameraCount(), 3);
    EXPECT_TRUE(layer_.IsFloating(2));

    const std::string first = Written(layer_);
    // The count follows the four bytes of the version, hence the offset.
    MemoryStream count(first.data() + 4, 4);
    EXPECT_EQ(count.ReadInt32(), 2);

    testing_support::RecordedVariables loadedVariables;
    CameraLayer loaded(&ground_, &loadedVariables);
    // Read cameras are appended to those already there.
    loaded.AddCamera(true);
    auto stream = ReadingStream(first);
    ASSERT_TRUE(loaded.ReadCameraStream(stream));
    // One camera of its own and two read ones. The read ones start at index 1, in the order they
    // were written.
    ASSERT_EQ(loaded.CameraCount(), 3);
    EXPECT_EQ(loaded.GetRecord(1).values, layer_.GetRecord(a).values);
    EXPECT_EQ(loaded.GetRecord(1).name, "Over the ford");
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loadedVariables.types.count("gg_cam_Over_the_ford"), 1u);

    // Starts empty, so writing it again must give exactly the bytes that were read.
    CameraLayer again(&ground_, nullptr);
    auto secondStream = ReadingStream(first);
    ASSERT_TRUE(again.ReadCameraStream(secondStream));
    EXPECT_EQ(Written(again), first);
}

TEST_F(CameraLayerTest, UndoingADeletionBringsBackTheRecordTheObjectAndTheVariable) {
    layer_.AddCamera(true);
    const std::int32_t index = layer_.AddCamera(true);
    layer_.SetValue(index, kCameraZOffset, 64.0f, true);
    layer_.RenameCamera(index, "Gate", true);
    // A copy, not a reference, because the record leaves the layer below and is compared after it
    // has come back.
    const MapCameraRecord before = layer_.GetRecord(index);
    const std::int32_t objects = layer_.Count();

    CompoundUndoAction undo;
    ASSERT_TRUE(layer_.DeleteCamera(index, &undo, nullptr, true));
    EXPECT_EQ(undo.Kind(), kCameraDeletedUndoKind);
    EXPECT_EQ(layer_.FindById(before.id), -1);
    EXPECT_EQ(layer_.Count(), objects - 1);
    EXPECT_EQ(variables_.types.count("gg_cam_Gate"), 0u);

    undo.Undo();
    // Looked up by id, which the undo must keep, and not by the index it had before the deletion.
    const std::int32_t back = layer_.FindById(before.id);
    ASSERT_GE(back, 0);
    EXPECT_EQ(layer_.GetRecord(back), before);
    ASSERT_NE(layer_.FindObject(back), nullptr);
    EXPECT_EQ(layer_.FindObject(back)->id, before.id);
    EXPECT_EQ(layer_.Count(), objects);
    EXPECT_EQ(variables_.types.count("gg_cam_Gate"), 1u);

    // Redo has to find the camera that undo put back and delete it together with its variable.
    undo.Redo();
    EXPECT_EQ(layer_.FindById(before.id), -1);
    EXPECT_EQ(variables_.types.count("gg_cam_Gate"), 0u);
}

TEST_F(CameraLayerTest, ARefusedDeletionChangesNothing) {
    const std::int32_t index = layer_.AddCamera(true);
    // Marks the camera's variable as in use, which makes the layer refuse the deletion. The
    // refusal must come before anything is changed or an undo step is added.
    variables_.used[layer_.GetVariableName(index)] = true;
    CompoundUndoAction undo;
    EXPECT_FALSE(layer_.DeleteCamera(index, &undo, nullptr, true));
    EXPECT_EQ(layer_.CameraCount(), 1);
    EXPECT_NE(layer_.FindObject(index), nullptr);
    EXPECT_EQ(variables_.types.size(), 1u);
    EXPECT_EQ(undo.Count(), 0u);
}

TEST_F(CameraLayerTest, UndoingAChangeRestoresEveryValueAndTheName) {
    const std::int32_t index = layer_.AddCamera(true);
    // Copied before the changes; the action below is given this copy as the old state and the live
    // record as the new one.
    const MapCameraRecord before = layer_.GetRecord(index);
    layer_.SetValue(index, kCameraRoll, 15.0f, true);
    layer_.SetValue(index, kCameraDistance, 900.0f, true);
    layer_.SetValue(index, kCameraTargetY, -128.0f, true);
    layer_.RenameCamera(index, "Moved", true);
    CameraChange change(layer_, &before, &layer_.GetRecord(index));
    EXPECT_EQ(change.Kind(), kCameraChangedUndoKind);
    change.Undo();
    EXPECT_EQ(layer_.GetRecord(index), before);
    // The record alone is not enough: the object must go back from -128 to 0, and the variable
    // must again match the old name.
    EXPECT_EQ(layer_.FindObject(index)->key.y, 0.0f);
    EXPECT_EQ(variables_.types.count(layer_.GetVariableName(index)), 1u);
}

// A floating camera has no variable yet, so the count stays at 1 after the paste. The commit gives
// it a name different from the original's, adds the second variable and records a single undo
// step.
TEST_F(CameraLayerTest, CommittingAPastedCameraNamesItAndGivesItAVariable) {
    const std::int32_t index = layer_.AddCamera(true);
    layer_.PasteRecord(layer_.GetRecord(index));
    EXPECT_EQ(variables_.types.size(), 1u);
    CompoundUndoAction undo;
    layer_.CommitTemporary(&undo);
    ASSERT_EQ(layer_.CameraCount(), 2);
    EXPECT_FALSE(layer_.IsFloating(1));
    EXPECT_NE(layer_.GetRecord(1).name, layer_.GetRecord(0).name);
    EXPECT_EQ(variables_.types.size(), 2u);
    ASSERT_EQ(undo.Count(), 1u);
    EXPECT_EQ(undo.At(0)->Kind(), kCameraCreatedUndoKind);
}

TEST_F(CameraLayerTest, ADamagedFileIsRefusedAndTheLayerStaysAsItWas) {
    FileBytes whole;
    // A well-formed file with one camera: version, count, the values, then the name with its
    // terminating zero. The cases below are cut from it.
    whole.U32(0).I32(1);
    for (int i = 0; i < kCameraValueCount; ++i) whole.F32(1.0f);
    whole.Text("Cut");
    const std::string one = whole.Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The third case claims two cameras but holds one: substr(8) skips the version and count of
    // the whole file and keeps its single record. The last drops only the zero that ends the name.
    const std::vector<Case> cases = {
        {"no count", FileBytes().U32(0).Bytes()},
        {"negative count", FileBytes().U32(0).I32(-4).Bytes()},
        {"count beyond the file", FileBytes().U32(0).I32(2).Bytes() + one.substr(8)},
        {"name without its end", one.substr(0, one.size() - 1)},
    };
    layer_.AddCamera(true);
    // The layer holds a camera beforehand, so a read that appends some records before it fails
    // would show in the bytes, the object count or the variables.
    const std::string before = Written(layer_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = ReadingStream(c.bytes);
        EXPECT_FALSE(layer_.ReadCameraStream(stream));
        EXPECT_EQ(Written(layer_), before);
        EXPECT_EQ(layer_.Count(), 1);
        EXPECT_EQ(variables_.types.size(), 1u);
    }
}

}  // namespace
}  // namespace tessera
