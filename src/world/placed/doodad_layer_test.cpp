/*
 * Exercises the doodad layer on small doodad and destructable tables, with fake models, terrains,
 * editor and sounds around it. The fixture writes the tables; a test then places objects by type
 * code and reads back their flags, life, animation state, colour and texture, or the bytes of a
 * saved block. The loader and the sound recorder install themselves through ports while they live,
 * so a test declares them before its layers and they outlive those. A test without a loader runs
 * with objects that have no model, which some cases depend on. Expected indices follow the order
 * of placing.
 */
#include "world/placed/doodad_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "world/placed/placed_test_support.h"
#include "world/world_names.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

namespace names = object_data_names;
using platform::objects::MemoryStream;
using testing_support::EditorModeScope;
using testing_support::Key;

// A sphere model that keeps the sequences it was asked to play and knows a texture colour.
class SequenceModel : public testing_support::SphereModel {
  public:
    // What the model was asked to play, in order. A sequence shown at its end carries the suffix
    // @end, and a call of StartAnimation the prefix default, so the tests can tell the three
    // apart.
    std::vector<std::string> played;
    // Names are matched whole: "stand work" is found, while "stand", "attack" and "missing
    // sequence" are not.
    std::vector<std::string> sequences = {"birth", "death", "stand work"};
    bool loops = true;
    std::int32_t textureId = 0;

    bool HasSequence(const char* name) const override {
        for (const std::string& s : sequences) {
            if (s == name) return true;
        }
        return false;
    }
    bool PlaySequence(const char* name, bool atEnd) override {
        // An unknown sequence is refused before it is recorded, so played does not show requests
        // that failed through this method.
        if (!HasSequence(name)) return false;
        played.push_back(std::string(name) + (atEnd ? "@end" : ""));
        return true;
    }
    void StartAnimation(const char* name, bool) override { played.push_back(std::string("default") + name); }
    bool CurrentSequenceLoops() const override { return loops; }
    bool AverageTextureColour(std::uint32_t& argb) const override {
        // The alpha byte is 0 on purpose for the colour test, which expects 0xFF336699 and so
        // shows that the layer makes the colour opaque itself.
        argb = 0x00336699u;
        return true;
    }
    // Only the id is kept; the texture object is ignored, so a test can tell that a texture was
    // set but not which one.
    void SetReplaceableTexture(std::int32_t id, platform::objects::RefObject*) override { textureId = id; }
};

// Stands in for the model loader from its construction to its destruction. A test that creates
// none runs without a loader.
class SequenceLoader : public PlacedModelLoader {
  public:
    SequenceLoader() { PlacedModelLoaderPort::Set(this); }
    ~SequenceLoader() override { PlacedModelLoaderPort::Set(nullptr); }
    std::vector<std::string> loaded;
    platform::objects::RefPtr<PlacedModel> Load(const char* name, std::uint32_t) override {
        // The name is recorded before the empty one is refused, so loaded counts requests, not
        // successes. Each success is a new model, which keeps the played lists of two objects
        // apart.
        loaded.emplace_back(name);
        if (std::string(name).empty()) return nullptr;
        return platform::objects::RefPtr<PlacedModel>(new SequenceModel);
    }
    void Evict(const char*) override {}
};

// The cast is unchecked. It holds only for a record that has a model, and one made by
// SequenceLoader: an object coloured from the cache may have none yet.
SequenceModel& ModelOf(const PlacedObject& record) {
    return static_cast<SequenceModel&>(*record.model);
}

using testing::Header;
using testing::Row;

// Five doodads (a plain tree with an ambient sound, a tree of group C with a fixed facing of 0,
// a tinted rock, an obelisk that casts a shadow, a lantern that stands on platforms and shows and
// animates in fog) and two destructables (a crate with states and a death sound, a gate with a
// replaceable texture).
class DoodadLayerTest : public testing::ObjectDataTest {
  protected:
    // The tables are written here so that they exist before a test builds its first layer.
    void SetUp() override {
        ObjectDataTest::SetUp();
        const auto doodad = Header(names::kDoodadKeyColumn, names::kDoodadColumns);
        // A fixedFacing of -1 leaves the facing free, while 0 is a real fixed facing. The snapping
        // test depends on that difference between DTre and DCol.
        WriteTable(names::kDoodadFile, {doodad,
                                        Row(doodad, "DTre",
                                            {{"category", "T"},
                                             {"modelDir", "doodads"},
                                             {"modelFile", "tree"},
                                             {"displayName", "Tree"},
                                             {"variations", "2"},
                                             {"ambientSound", "BirdLoop"},
                                             {"fixedFacing", "-1"},
                                             {"minScale", "0.5"},
                                             {"maxScale", "2"}}),
                                        Row(doodad, "DCol",
                                            {{"category", "C"},
                                             {"modelDir", "doodads"},
                                             {"modelFile", "column"},
                                             {"displayName", "Column"},
                                             {"variations", "1"},
                                             {"ambientSound", "none"},
                                             {"fixedFacing", "0"}}),
                                        Row(doodad, "DRck",
                                            {{"category", "R"},
                                             {"modelDir", "doodads"},
                                             {"modelFile", "rock"},
                                             {"displayName", "Rock"},
                                             {"variations", "1"},
                                             {"hasTint", "1"},
                                             {"tintRed", "10"},
                                             {"tintGreen", "20"},
                                             {"tintBlue", "30"},
                                             {"fixedFacing", "-1"}}),
                                        Row(doodad, "DObl",
                                            {{"category", "R"},
                                             {"modelDir", "doodads"},
                                             {"modelFile", "obelisk"},
                                             {"displayName", "Obelisk"},
                                             {"variations", "1"},
                                             {"castsShadow", "1"},
                                             {"fixedFacing", "-1"}}),
                                        Row(doodad, "DFog",
                                            {{"category", "R"},
                                             {"modelDir", "doodads"},
                                             {"modelFile", "lantern"},
                                             {"displayName", "Lantern"},
                                             {"variations", "1"},
                                             {"onPlatforms", "1"},
                                             {"showInFog", "1"},
                                             {"animInFog", "1"},
                                             {"fixedFacing", "-1"}})});
        // Only the crate has hasStates and a death sound, and only the gate has a texture id and
        // file, so each feature can be tested without the other.
        const auto destructable = Header(names::kDestructableKeyColumn, names::kDestructableColumns);
        WriteTable(names::kDestructableFile, {destructable,
                                              Row(destructable, "BCrt",
                                                  {{"category", "B"},
                                                   {"modelDir", "destructables"},
                                                   {"modelFile", "crate"},
                                                   {"hasStates", "1"},
                                                   {"displayName", "Crate"},
                                                   {"variations", "1"},
                                                   {"deathSound", "CrateBreak"},
                                                   {"maxPitch", "-1"},
                                                   {"minScale", "0.5"},
                                                   {"maxScale", "2"}}),
                                              Row(destructable, "BGat",
                                                  {{"category", "G"},
                                                   {"modelDir", "destructables"},
                                                   {"modelFile", "gate"},
                                                   {"displayName", "Gate"},
                                                   {"variations", "1"},
                                                   {"textureId", "35"},
                                                   {"textureFile", "textures\\gate"},
                                                   {"maxPitch", "-1"}})});
        AddText("[DoodadGroups]\nT=Trees\nC=Columns\nR=Rocks\n");
    }
    void TearDown() override {
        // The editor switch is global, so it is cleared here to keep one test's mode from reaching
        // the next.
        SetEditorModeFlag(0);
        ObjectDataTest::TearDown();
    }

    // Places an object with facing 0 and without undo. The tests use the returned reference only
    // until the next placement in the same layer and read earlier objects through At.
    PlacedObject& Place(DoodadLayer& layer, const char* code, float x = 100, float y = 100,
                        bool dead = false) {
        PlacedObject* const record = layer.PlaceObject(Key(code, x, y, 0.0f), nullptr, dead);
        EXPECT_NE(record, nullptr) << code;
        return *record;
    }
};

// Each type bit comes from the column that names it, so data and layer agree on what a slot means.
TEST_F(DoodadLayerTest, TypeBitsFollowTheNamedColumns) {
    SequenceLoader loader;
    DoodadLayer layer;
    // Only these bits are compared. Without the mask the crate's destructable bit and the tree's
    // sound bit would count as differences, though neither comes from the four columns under test.
    constexpr std::uint32_t kTypeBits = kPlacedOnRaisedSurface | kPlacedTypeSlot12 | kPlacedAlwaysColoured |
                                        kPlacedAnimatedHidden;
    const struct {
        const char* code;
        std::uint32_t bits;
    } cases[] = {
        {"DTre", 0},
        {"DObl", kPlacedTypeSlot12},
        {"DFog", kPlacedOnRaisedSurface | kPlacedAlwaysColoured | kPlacedAnimatedHidden},
        // Destructables are always coloured in fog.
        {"BCrt", kPlacedAlwaysColoured},
    };
    for (const auto& c : cases) {
        // All four objects go to the same point: PlaceObject adds them without asking whether the
        // place is free, which is the job of CanPlaceAt.
        const PlacedObject& record = Place(layer, c.code);
        EXPECT_EQ(record.flags & kTypeBits, c.bits) << c.code;
    }
}

// Shadow baking asks the layer for its doodads whose type casts a shadow (never a destructable),
// each with its model's ray test.
TEST_F(DoodadLayerTest, DoodadsOfAShadowCastingTypeAreTheTerrainsShadowCasters) {
    SequenceLoader loader;
    DoodadLayer layer;
    Place(layer, "DTre", 100, 100);
    Place(layer, "DObl", 300, 500);
    Place(layer, "BCrt", 700, 700);
    // Objects are numbered in the order of placing, so the obelisk is index 1, between the tree
    // and the crate.
    const PlacedObject& obelisk = layer.At(1);
    std::vector<ShadowCaster> casters;
    layer.CollectShadowCasters(casters);
    // The tree is left out because its type does not set castsShadow, the crate because it is a
    // destructable. The assertion stops the test before casters[0] would be read from an empty
    // list.
    ASSERT_EQ(casters.size(), 1u);
    EXPECT_EQ(casters[0].position.x, 300.0f);
    EXPECT_EQ(casters[0].position.y, 500.0f);
    ASSERT_NE(casters[0].test, nullptr);
    const Vector3 centre{obelisk.key.x, obelisk.key.y, obelisk.key.z};
    float distance = 0.0f;
    // The ray starts 50 units to the side of the centre and runs towards it. It meets the sphere's
    // surface before the centre, so the distance must lie between 0 and 50. The same start with
    // the direction reversed must miss.
    EXPECT_TRUE(casters[0].test(casters[0].object, {centre.x - 50.0f, centre.y, centre.z}, {1.0f, 0.0f, 0.0f},
                                distance));
    EXPECT_GT(distance, 0.0f);
    EXPECT_LT(distance, 50.0f);
    EXPECT_FALSE(casters[0].test(casters[0].object, {centre.x - 50.0f, centre.y, centre.z}, {-1.0f, 0.0f, 0.0f},
                                 distance))
        << "away from the doodad";
}

TEST_F(DoodadLayerTest, LifeIsKeptWithinDeadAndFullAndPicksTheAnimationState) {
    SequenceLoader loader;
    DoodadLayer layer;
    struct Case {
        std::int32_t life;
        bool animate;
        bool force;
        std::int32_t storedLife;
        std::int32_t state;
    } const cases[] = {
        {150, false, false, 100, kAnimBirth},  // the stored value: nothing at all happens
        {100, false, true, 100, kAnimStand},   // forced: the stand state again
        {100, true, true, 100, kAnimStand},    // forced and animated: birth, stepped on to stand
        {-5, false, false, 0, kAnimDead},      // dead pose, stepped on to dead
        {0, true, true, 0, kAnimDeadPose},     // dying, stepped on to the dead pose
        {40, false, false, 40, kAnimStand},    // back to life
    };
    // One crate goes through all the rows, so each row starts from the life and state that the row
    // before it left. The order of the rows is part of the test.
    PlacedObject& crate = Place(layer, "BCrt");
    // The state is set by hand to one that a finished SetLife does not leave behind. The first row
    // clamps 150 to 100, which is already stored, and the untouched birth state proves that it
    // returned early.
    crate.animationState = kAnimBirth;
    for (const Case& c : cases) {
        layer.SetLife(crate, c.life, c.animate, c.force);
        EXPECT_EQ(crate.life, c.storedLife) << c.life;
        EXPECT_EQ(crate.animationState, c.state) << c.life;
    }
    EXPECT_EQ(layer.GetLife(crate.index), 40);

    PlacedObject& tree = Place(layer, "DTre");
    // Even a forced call must not reach a doodad, so the life stays at 100.
    layer.SetLife(tree, 0, false, true);
    EXPECT_EQ(tree.life, 100) << "doodads do not die";
}

TEST_F(DoodadLayerTest, DestructableAnimationStepsThroughBirthDeathAndTheDeadPose) {
    SequenceLoader loader;
    DoodadLayer layer;
    PlacedObject& crate = Place(layer, "BCrt");
    // Drops whatever placing the crate has played, so that the list holds only what SetLife
    // starts.
    ModelOf(crate).played.clear();
    layer.SetLife(crate, 0, true, false);
    EXPECT_EQ(ModelOf(crate).played, std::vector<std::string>({"death"}));
    // Stands for the model's notice at the end of a sequence, which the layer passes on to
    // StepAnimation. The state was already the dead pose, so this step shows the last frame of the
    // death sequence and moves on to dead.
    layer.StepAnimation(crate);  // the death sequence ended
    EXPECT_EQ(ModelOf(crate).played.back(), "death@end");
    EXPECT_EQ(crate.animationState, kAnimDead);
    layer.SetLife(crate, 100, true, false);
    // The state names the step that comes next, not the one being shown: birth is playing while
    // the state is already stand.
    EXPECT_EQ(ModelOf(crate).played.back(), "birth");
    EXPECT_EQ(crate.animationState, kAnimStand);
}

TEST_F(DoodadLayerTest, SnappingTurnsToQuarterTurnsAndSwapsTheOddAxis) {
    // Snapping is tested in editor mode. Nothing is placed, so no model loader is needed.
    EditorModeScope editor;
    DoodadLayer layer;
    // Despite its name this is a factor: a number of degrees times it gives radians, the unit of
    // facing.
    const float degrees = world_names::kDegreesToRadians;
    // A 2 x 4 footprint at 100 degrees faces 90: the width's step count (1, odd) now decides x.
    float facing = 100.0f * degrees;
    float x = 300.0f;
    float y = 300.0f;
    // 100 degrees is nearest to one quarter turn, so width and height change places. The width of
    // 2 cells is one step of 256 units and now rules x: 300 lies between 256 and 512, whose centre
    // is 384. The height of 4 cells is two steps, so y goes to the nearest multiple of 256.
    layer.SnapPlacement(2, 4, false, CodeFromString("DTre"), false, facing, x, y);
    EXPECT_NEAR(facing, 90.0f * degrees, 1e-5f);
    EXPECT_FLOAT_EQ(x, 384.0f) << "odd axis: the centre of its 256-unit step";
    EXPECT_FLOAT_EQ(y, 256.0f) << "even axis: the nearest grid line";
    // Unturned, the roles swap back.
    facing = 0.1f;
    x = y = 300.0f;
    // 0.1 radians is about 6 degrees and snaps to 0, so the height now rules y.
    layer.SnapPlacement(2, 4, false, CodeFromString("DTre"), false, facing, x, y);
    EXPECT_FLOAT_EQ(facing, 0.0f);
    EXPECT_FLOAT_EQ(x, 256.0f);
    EXPECT_FLOAT_EQ(y, 384.0f);
    // With shift the one odd axis moves back a step.
    facing = 0.1f;
    x = y = 300.0f;
    // Without shift y would be 384, as just above; one step of 256 back gives 128.
    layer.SnapPlacement(2, 4, false, CodeFromString("DTre"), true, facing, x, y);
    EXPECT_FLOAT_EQ(y, 128.0f);
    // A square footprint keeps its facing but still snaps its position.
    facing = 1.0f;
    x = y = 300.0f;
    // 1.0 radian is about 57 degrees and would have turned to 90 if the footprint were not square.
    // Both sides are two steps, so x takes the nearest grid line.
    layer.SnapPlacement(4, 4, true, CodeFromString("DTre"), false, facing, x, y);
    EXPECT_FLOAT_EQ(facing, 1.0f);
    EXPECT_FLOAT_EQ(x, 256.0f);
    // Group C steps 4 cells, and its fixed facing of 0 wins.
    facing = 2.0f;
    x = y = 300.0f;
    // 2.0 radians is about 115 degrees and would snap to 90, so the result of 0 can only come from
    // the type's fixed facing. One step covers 0 to 512 here, hence the centre 256.
    layer.SnapPlacement(4, 4, false, CodeFromString("DCol"), false, facing, x, y);
    EXPECT_FLOAT_EQ(facing, 0.0f);
    EXPECT_FLOAT_EQ(x, 256.0f) << "one 512-unit step: odd, so the step's centre";
}

TEST_F(DoodadLayerTest, ColourIsComputedOncePerModelAndReplaceableTexture) {
    SequenceLoader loader;
    DoodadLayer layer;
    Place(layer, "DTre", 100, 100);
    // Taken after the first tree, whose placing had to load a model for the average colour.
    // Equality after the second tree then proves that the cache answered.
    const std::size_t loads = loader.loaded.size();
    Place(layer, "DTre", 900, 900);
    EXPECT_EQ(layer.At(0).tint, 0xFF336699u);
    EXPECT_EQ(layer.At(1).tint, layer.At(0).tint);
    EXPECT_EQ(loader.loaded.size(), loads)
        << "an object of a model already averaged loads no model for its colour";
    // The second tree got its colour without a model of its own, so the model pointer is still
    // null.
    EXPECT_EQ(layer.At(1).model, nullptr);
    const std::uint32_t entries = layer.ColourCacheSize();

    Place(layer, "DRck", 200, 200);
    // The tint columns 10, 20 and 30 become the bytes 0A, 14 and 1E below an opaque alpha. No
    // model is averaged, which is why the cache does not grow.
    EXPECT_EQ(layer.At(2).tint, 0xFF0A141Eu) << "a fixed tint is used as it is";
    EXPECT_EQ(layer.ColourCacheSize(), entries);

    Place(layer, "BGat", 300, 300);
    EXPECT_EQ(layer.ColourCacheSize(), entries + 1) << "the gate's texture file makes its own key";
    // The new cache key made the layer load the gate's model, so ModelOf may be used on it.
    EXPECT_EQ(ModelOf(layer.At(3)).textureId, 35);
    // Variant 1 is the texture off the blight; the blight test expects 2 on it and 0 without a
    // model.
    EXPECT_EQ(layer.At(3).textureVariant, 1);
}

TEST_F(DoodadLayerTest, AColourOfAModelThatCannotLoadIsCachedToo) {
    DoodadLayer layer;  // no model loader: nothing loads
    Place(layer, "DTre");
    EXPECT_EQ(layer.At(0).tint, world_names::kFailedModelColour);
    // The failure colour takes a cache entry like a real average, so another object of the same
    // model finds an answer there.
    EXPECT_EQ(layer.ColourCacheSize(), 1u);
}

struct SoundCall {
    std::string name;
    int on;
};
// The list lives outside the recorder because PlacedObjectSound is const and the one recorder is a
// constant. It is shared by the tests, so RecordedSounds empties it at its start.
std::vector<SoundCall>& SoundCalls() {
    static std::vector<SoundCall> calls;
    return calls;
}
struct SoundRecording final : WorldSounds {
    void PlacedObjectSound(const char* name, std::int32_t on, float, float) const override {
        SoundCalls().push_back({name, on});
    }
};
// The world's sounds go to the record while it lives.
struct RecordedSounds {
    RecordedSounds() {
        SoundCalls().clear();
        WorldSoundPort::Install(kRecording);
    }
    ~RecordedSounds() { WorldSoundPort::TakeBack(); }
    // Static, so that the object handed to the port exists for as long as the program runs,
    // whatever the port keeps of it.
    static inline const SoundRecording kRecording;
};

TEST_F(DoodadLayerTest, CustomAnimationsSwitchTheLoopingSoundAndEndOneShots) {
    SequenceLoader loader;
    // It needs a name to live until the end of the test; a temporary would take the port back at
    // the semicolon.
    const RecordedSounds sounds;
    DoodadLayer layer;
    PlacedObject& tree = Place(layer, "DTre");
    ASSERT_EQ(SoundCalls().size(), 1u) << "an added doodad starts its ambient sound";
    EXPECT_EQ(SoundCalls()[0].name, "BirdLoop");

    // The off keyword is not a sequence name: it stops the sound and leaves the object without an
    // animation entry.
    layer.SetCustomAnimation(tree.index, world_names::kSoundOffKeyword, false, false);
    EXPECT_EQ(SoundCalls().back().on, 0);
    EXPECT_EQ(tree.animationEntry, -1) << "the keyword only switches the sound";
    // Two effects in one call: the one-shot ends at once because the model lacks the sequence, and
    // a name that is not the off keyword turns the sound on again.
    layer.SetCustomAnimation(tree.index, "missing sequence", false, true);
    EXPECT_EQ(tree.animationState, kAnimCustomEnded) << "a one-shot without its sequence still ends";
    EXPECT_EQ(SoundCalls().back().on, 1);
    // The new name overwrites the entry that "missing sequence" took, so the entry index stays 0
    // and the table stays at one element.
    layer.SetCustomAnimation(tree.index, "death of the tree", false, false);
    EXPECT_EQ(SoundCalls().back().on, 0) << "a name starting as the death sequence silences it";
    EXPECT_EQ(tree.animationEntry, 0) << "the object keeps its entry";
    EXPECT_EQ(layer.AnimationTable().size(), 1u);
}

TEST_F(DoodadLayerTest, SavedStateRoundTripsAndRefusesWhatItCannotRead) {
    SequenceLoader loader;
    const RecordedSounds sounds;
    DoodadLayer layer;
    Place(layer, "DTre", 100, 100);
    Place(layer, "BCrt", 200, 200);
    MemoryStream empty;
    ASSERT_EQ(layer.SaveState(empty), 1);
    const std::vector<std::uint8_t> plain(empty.Data(), empty.Data() + empty.Length());
    EXPECT_EQ(plain, std::vector<std::uint8_t>({1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 255, 0}))
        << "version 1, no records, two objects: the tree's sound on, the crate silent";

    // The model has this sequence, so the one-shot plays at once and is saved as ended. The record
    // takes 23 bytes: index 4, random 4, name with terminator 11 and ended 4. The whole block is
    // 37 bytes, with 8 before the record and 4 + 2 after it.
    layer.SetCustomAnimation(0, "stand work", false, true);
    MemoryStream saved;
    layer.SaveState(saved);

    // Records name objects by index, so the second layer must hold the same objects in the same
    // order for the block to fit.
    DoodadLayer other;
    Place(other, "DTre", 100, 100);
    Place(other, "BCrt", 200, 200);
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_EQ(other.LoadState(in), 1);
    EXPECT_EQ(other.At(0).animationState, kAnimCustomEnded);
    MemoryStream again;
    // Saving the loaded layer again compares every byte, which also covers the name, the random
    // flag and the sound bytes that are not checked one by one.
    other.SaveState(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(saved.Data(), saved.Data() + saved.Length()));

    // Version 0 has no sound bytes: the block ends after the records.
    const std::vector<std::uint8_t> version0 = {0, 0, 0, 0, 0, 0, 0, 0};
    MemoryStream old(version0.data(), static_cast<std::uint32_t>(version0.size()));
    EXPECT_EQ(other.LoadState(old), 1);
    EXPECT_TRUE(old.AtEnd());
    EXPECT_NE(other.At(0).flags & kPlacedSoundPlaying, 0u) << "no byte switched the sound off";

    // A later version, a cut block and a count beyond the bytes are refused and change nothing.
    const std::vector<std::vector<std::uint8_t>> refused = {
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 's'},
        {1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0},
    };
    // The second block announces one record and stops after the letter s, before the name's
    // terminator. The third announces nine object bytes and has one. That byte is 0 and would
    // silence the tree if it were applied before the length was known, so the sound bit shows that
    // checking comes first.
    for (const auto& bytes : refused) {
        MemoryStream bad(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(other.LoadState(bad), 0);
        EXPECT_NE(other.At(0).flags & kPlacedSoundPlaying, 0u);
    }
}

TEST_F(DoodadLayerTest, AOneShotThatHasNotPlayedYetIsSavedToPlayOnce) {
    DoodadLayer layer;  // no models: the one-shot waits for its model
    Place(layer, "DTre");
    layer.SetCustomAnimation(0, "attack", false, true);
    // Without a model the state stays at waiting to play, in contrast to the round-trip test,
    // where it had already become ended.
    ASSERT_EQ(layer.At(0).animationState, kAnimCustomOnce);
    MemoryStream saved;
    layer.SaveState(saved);
    DoodadLayer other;
    Place(other, "DTre");
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_EQ(other.LoadState(in), 1);
    // The second layer has no models either, so the loaded one-shot waits again instead of ending.
    EXPECT_EQ(other.At(0).animationState, kAnimCustomOnce);
    EXPECT_STREQ(other.AnimationTable()[0].name, "attack");
}

// A terrain whose pathing grid answers the flags the test stores, by selector.
class PathingTerrain : public testing_support::FakeTerrain {
  public:
    // The map is keyed by selector, column and row. A cell that is not stored answers 0, so an
    // untouched terrain blocks nothing.
    std::uint8_t GetPathingFlags(std::int32_t x, std::int32_t y, int selector) const override {
        const auto found = pathing.find({selector, x, y});
        return found != pathing.end() ? found->second : 0;
    }
};

TEST_F(DoodadLayerTest, APlacementPermissionThatIsOffRefusesCellsThePathingGridBlocks) {
    PathingTerrain terrain;
    DoodadLayer layer(&terrain);
    PlacedObject& tree = Place(layer, "DTre", 400, 400);  // both permissions off: slots 27 and 28 empty
    // The footprint is written into the record by hand: two by two cells, all of them occupied.
    tree.footprintWidth = 2;
    tree.footprintHeight = 2;
    tree.footprint.assign(4, 1);
    std::vector<std::uint8_t> conflicts;
    // Before a cell is blocked the same place must be accepted; otherwise the refusal below could
    // have another cause.
    EXPECT_EQ(layer.CanPlaceAt(tree, 640, 640, 0, &conflicts), 1);
    terrain.pathing[{2, 20, 20}] = 0x02;  // cell (20, 20) lies under the footprint at (640, 640)
    EXPECT_EQ(layer.CanPlaceAt(tree, 640, 640, 0, &conflicts), 0);
    // One byte per footprint cell: the blocked cell is the second in the second row, index 1 * 2 +
    // 1 = 3, and the three free cells stay 0.
    EXPECT_EQ(conflicts, std::vector<std::uint8_t>({0, 0, 0, 255}));
    // The blocked cell is not under the footprint here. The null also shows that the list of
    // conflicts is optional.
    EXPECT_EQ(layer.CanPlaceAt(tree, 900, 900, 0, nullptr), 1);
    EXPECT_EQ(layer.CanPlaceAt(tree, -5, 900, 0, nullptr), 0) << "outside the map";
}

// Blight lies east of x = 1000.
class BlightTerrain : public testing_support::FakeTerrain {
  public:
    // The border itself is free of blight: x = 1000 answers false.
    bool IsBlighted(float x, float) const override { return x > 1000.0f; }
};

TEST_F(DoodadLayerTest, AReplaceableTextureFollowsTheBlightUnderTheDestructable) {
    SequenceLoader loader;
    BlightTerrain terrain;
    DoodadLayer layer(&terrain);
    // At x = 1200 the gate stands on blight, so placing it must already pick variant 2.
    PlacedObject& gate = Place(layer, "BGat", 1200, 300);
    EXPECT_EQ(gate.textureVariant, 2);
    EXPECT_EQ(ModelOf(gate).textureId, 35);
    PlacementKey moved = gate.key;
    moved.x = 400;
    // Only the key is changed; the new texture has to come from the layer's own reaction to the
    // move.
    layer.ChangeKey(gate.key, moved);
    EXPECT_EQ(layer.At(0).textureVariant, 1) << "moved off the blight";
    // Releasing the model resets the variant through the BeforeModelRelease hook, as the texture
    // belonged to the model that is gone.
    layer.ReleaseModel(layer.At(0));
    EXPECT_EQ(layer.At(0).textureVariant, 0) << "a released model shows no texture";
}

// Counts what the layer tells the editor's document.
class NoticeEditor : public testing_support::RecordingEditor {
  public:
    int pathingNotices = 0;
    std::vector<std::string> previews;
    // Counts the notices without looking at the layer, so the test can require exactly one for one
    // placed object.
    void PlacedPathingChanged(EditorLayer&) override { ++pathingNotices; }
    void PreviewSound(const char* name) override { previews.emplace_back(name); }
};

TEST_F(DoodadLayerTest, TheDocumentHearsOfNewObjectsAndAnAnimatedDeathPlaysItsSound) {
    EditorModeScope editorMode;
    NoticeEditor editor;
    DoodadLayer layer;
    // The client is set before the first object is placed, or the notice of that placement would
    // be missed.
    layer.SetClient(&editor);
    PlacedObject& crate = Place(layer, "BCrt");
    EXPECT_EQ(editor.pathingNotices, 1);
    layer.SetLife(crate, 0, false, false);
    EXPECT_TRUE(editor.previews.empty()) << "only an animated death sounds";
    // Life goes back to 100 first because the next call is not forced: a second 0 after a 0 would
    // be no change and would play nothing.
    layer.SetLife(crate, 100, false, false);
    layer.SetLife(crate, 0, true, false);
    EXPECT_EQ(editor.previews, std::vector<std::string>{"CrateBreak"});
    // The layer lets go of the editor while both still exist, so nothing it does when it is
    // destroyed reaches the client.
    layer.SetClient(nullptr);
}

TEST_F(DoodadLayerTest, LifeTravelsInTheFileAndEditorTextsNameDestructables) {
    EditorModeScope editor;
    DoodadLayer layer;
    Place(layer, "BCrt", 200, 200);
    // 40 is neither dead nor full, so the value read back can only come from the file and not from
    // a default. No loader is installed, as neither the file nor the texts need models.
    layer.SetLife(layer.At(0), 40, false, false);
    Place(layer, "DTre", 300, 300);
    MemoryStream file;
    ASSERT_EQ(layer.WriteStream(file), 1);
    DoodadLayer read;
    MemoryStream in(file.Data(), file.Length());
    ASSERT_EQ(read.ReadStream(in), 1);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetLife(0), 40);
    // The tree was saved next to a damaged crate and must still read back with the full life of a
    // doodad.
    EXPECT_EQ(read.GetLife(1), 100);

    char text[260];
    ASSERT_TRUE(read.GetScriptName(0, text, sizeof text));
    EXPECT_STREQ(text, "gg_dest_BCrt_0000");
    // The name just built leads back to the same index, so building and searching agree on the
    // format.
    EXPECT_EQ(read.FindByScriptName("gg_dest_BCrt_0000"), 0);
    EXPECT_FALSE(read.GetScriptName(1, text, sizeof text)) << "doodads have no script name";
    ASSERT_TRUE(read.GetDisplayLabel(0, text, sizeof text));
    EXPECT_STREQ(text, "gg_dest_Crate_0000");
    // The 7 is a marker: CountSavedObjects must leave the first element alone and write only the
    // other two, one crate and one tree.
    std::int32_t counts[3] = {7, 0, 0};
    read.CountSavedObjects(counts);
    EXPECT_EQ(counts[0], 7);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
}

}  // namespace
}  // namespace tessera
