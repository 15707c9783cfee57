// Ground marks, model effects, textured effects, world text and the decal and splat facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/editor_mode.h"
#include "gfx/device_facade.h"
#include "gfx/display_mode.h"
#include "gfx/tga_fixture.h"
#include "gfx/view_matrices.h"
#include "model/model_instance_stand_in.h"
#include "model/scene_camera.h"
#include "sound/agent_sounds.h"
#include "world/effects/ground_marks.h"
#include "world/effects/model_effects.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/terrain/terrain_splats.h"
#include "world/terrain/terrain_test_support.h"
#include "world/effects/textured_effects.h"
#include "world/view/visibility_source.h"
#include "world/effects/world_decal_facade.h"
#include "world/effects/world_effect_services.h"
#include "world/effects/world_effect_tables.h"
#include "world/world_facade.h"
#include "world/world_frame_hooks.h"
#include "world/map/world_map_load.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
using platform::objects::RefPtr;

// The loads of effect tables, by file name.
std::vector<std::string>& TableLoads() {
    // Shared by the whole test program, so SetUp clears it; otherwise a count would include loads
    // made by earlier tests.
    static std::vector<std::string> loads;
    return loads;
}

// Notes the name and then hands over to the default source, so the tests read the tables they
// wrote and can still count the requests. A load that fails counts too, as the name is stored
// before the call.
class CountingSource final : public EffectTableSource {
  public:
    RefPtr<DataTableFile> Load(const char* const name) override {
        TableLoads().emplace_back(name);
        return EffectTableSource::Load(name);
    }
};

// A model that keeps what it is told; the test ends its sequence and fires its events.
class FakeEffectModel final : public EffectModel {
  public:
    bool SetSequence(const std::int32_t sequence) override {
        sequences.push_back(sequence);
        return true;
    }
    // Nothing is called from here: the pointers are kept so that a test can end the sequence or
    // fire an event at the moment it chooses.
    void SetCallbacks(const SequenceEndCallback endCallback, const EventCallback eventCallback,
                      void* const callbackContext) override {
        end = endCallback;
        event = eventCallback;
        context = callbackContext;
    }
    void PrepareFrame() override { ++prepared; }
    void Draw(const Matrix4& matrix, const float drawScale, const Vector3&, const Vector3&) override {
        drawnMatrix = matrix;
        scale = drawScale;
    }
    void ApplyMatrix(const Matrix4&) override {}
    bool TestInView(const Matrix4&) override { return inView; }
    void Update() override { ++updates; }

    // Needs an earlier SetCallbacks, as end starts as null. The context is the callback's one
    // argument and must go back exactly as it was given.
    void EndSequence() const { end(context); }

    SequenceEndCallback end = nullptr;
    EventCallback event = nullptr;
    void* context = nullptr;
    std::vector<std::int32_t> sequences;
    Matrix4 drawnMatrix;
    float scale = 0.0f;
    int prepared = 0;
    int updates = 0;
    // Starts true, so the view test passes unless a test clears it.
    bool inView = true;
};

// Takes the place of the services the effects call and records the requests, so a test can check
// them without real emitters, fonts or model files.
class RecordingServices final : public WorldEffectServices {
  public:
    RefPtr<EffectModel> LoadEffectModel(const char* const path) override {
        loadedPaths.emplace_back(path);
        RefPtr<FakeEffectModel> model(new FakeEffectModel());
        // The second reference keeps the model alive after its effect lets go of it, so a test may
        // still look at a model whose record has been freed.
        models.push_back(model);
        return RefPtr<EffectModel>(model.Get());
    }
    void UpdateEmitters(float elapsed, const Vector3& position, const Vector3& direction) override {
        ++emitterUpdates;
        emitterCameras.push_back({elapsed, position, direction});
    }
    void ReleaseEmitters() override { ++emitterReleases; }
    std::int32_t SetEmitterDensityScale(const float scale) override {
        densityScales.push_back(scale);
        return 1;
    }
    std::unique_ptr<WorldTextManager> CreateWorldTextManager(const char* const font, float) override {
        fonts.emplace_back(font);
        auto manager = std::make_unique<Texts>();
        // The caller owns the manager. This raw pointer is good only while the caller keeps it, so
        // a test reads the texts before it releases them.
        texts = manager.get();
        return manager;
    }

    struct Texts final : WorldTextManager {
        void Create(float a, float b, float c, float d, float e, float f, float g, float h) override {
            created.push_back({a, b, c, d, e, f, g, h});
        }
        void Update(float) override {}
        void Draw() override {}
        std::vector<std::vector<float>> created;
    };

    std::vector<std::string> loadedPaths;
    std::vector<RefPtr<FakeEffectModel>> models;
    std::vector<float> densityScales;
    std::vector<std::string> fonts;
    Texts* texts = nullptr;
    int emitterUpdates = 0;
    int emitterReleases = 0;
    struct Camera {
        float elapsed;
        Vector3 position;
        Vector3 direction;
    };
    std::vector<Camera> emitterCameras;
};

class WorldEffectsTest : public testing::TerrainTest {
  protected:
    // Both ports are set before GetWorld and before a test makes its first request, so table loads
    // go through tableSource_ and effects reach services_. The tables must also be on disk by
    // then, since a failed read would be remembered.
    void SetUp() override {
        TerrainTest::SetUp();
        TableLoads().clear();
        EffectTableSourcePort::Install(tableSource_);
        WorldEffectPort::Set(&services_);
        ClearSoundRequests();
        SetGroundMarkScale(1.0f);
        WriteFile("marks/atlas.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu)));
        WriteFile("splats/blood.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu)));
        std::vector<std::string> header(std::begin(names::kGroundMarkColumns),
                                        std::end(names::kGroundMarkColumns));
        // The header comes from kGroundMarkColumns, so the cells below must follow the order of
        // that array. Foot names Wake as its water variant and FOOT as its sound; Wake and Dry
        // have no variant and the sound "NULL". Foot, Wake and Dry use batches 1, 2 and 0, so the
        // batch that grows tells a test which kind was placed.
        WriteTable(
            names::kGroundMarkTableFile,
            {header,
             {names::kGroundMarkSharedRow, "", "marks", "atlas", "2", "2"},
             // Batch 1, size 8, 1 s then 2 s, cells 0-1 and 2-3, colours opaque to clear.
             {"Foot", "",    "",    "",    "",    "",    "1",   "8",   "1",    "2",
              "0",    "1",   "1",   "2",   "3",   "1",   "255", "255", "255",  "255",
              "255",  "255", "255", "128", "255", "255", "255", "0",   "Wake", "FOOT"},
             {"Wake", "",  "",  "",    "",    "",  "2", "16",  "1",   "1", "0", "0",   "1", "0", "0",
              "1",    "0", "0", "255", "255", "0", "0", "255", "255", "0", "0", "255", "0", "",  "NULL"},
             {"Dry", "",  "",  "",  "",  "",  "0", "4", "1", "1", "0", "0", "1", "0", "0",
              "1",   "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "",  "NULL"}});
        // Empty has a row but no model, which CreateModelEffect has to treat like a name without a
        // row.
        WriteTable(names::kModelEffectTableFile, {{"Name", "Model"}, {"Boom", "fx\\boom"}, {"Empty", ""}});
        // The texture file cell of Beam is the number 1 and not a name; the textured effect test
        // relies on that.
        WriteTable(names::kTexturedEffectTableFile,
                   {{"Name", "Comment", "TextureDir", "TextureFile", "ValueA", "ValueB", "Alpha", "Red",
                     "Green", "Blue", "ValueC", "ValueD", "ValueE"},
                    {"Beam", "", "", "1", "1.5", "2", "255", "10", "20", "30", "3", "4", "5"}});
        WriteTable(names::kSplatTableFile,
                   {{"Name", "Comment", "TextureDir", "TextureFile", "Radius", "FadeIn", "Hold", "FadeOut"},
                    {"Blood", "", "splats", "blood", "32", "1", "2", "3"}});
        world_ = GetWorld();
        SetUpFlat(*world_, 32, 32);
    }
    // The world is released while both ports still answer. The ports then let go of services_ and
    // tableSource_, which are members and end with the fixture, and the scale is put back because
    // it is not part of the fixture.
    void TearDown() override {
        ReleaseWorldFacade();
        WorldEffectPort::Set(nullptr);
        EffectTableSourcePort::TakeBack();
        SetGroundMarkScale(1.0f);
        TerrainTest::TearDown();
    }
    // Counts exact matches of the file name since SetUp, so an unload within a test does not start
    // the count again.
    static long Loads(const char* const file) {
        return std::count(TableLoads().begin(), TableLoads().end(), std::string(file));
    }

    RecordingServices services_;
    CountingSource tableSource_;
    Terrain* world_ = nullptr;
};

TEST_F(WorldEffectsTest, AMarkOfSizeEightLiesFlatTwoUnitsAboveTheGround) {
    ASSERT_EQ(PlaceGroundMark("Foot", {100.0f, 50.0f, 10.0f}, nullptr, 0), 1);
    GroundMarkBatch* const batch = GetGroundMarkBatch(1);
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->Marks().size(), 1u);
    const auto& c = batch->Marks()[0].corners;
    // The size is the distance from the centre to each side: 100 plus or minus 8, 50 plus or minus
    // 8, and 10 + 2 for the height. The corners run from high x, high y to low x, high y, then the
    // same pair at low y.
    const Vector3 expected[4] = {{108, 58, 12}, {92, 58, 12}, {108, 42, 12}, {92, 42, 12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c[static_cast<std::size_t>(i)].x, expected[i].x) << i;
        EXPECT_EQ(c[static_cast<std::size_t>(i)].y, expected[i].y) << i;
        EXPECT_EQ(c[static_cast<std::size_t>(i)].z, expected[i].z) << i;
    }
    // The mark's sound label plays at the point; "NULL" plays none.
    ASSERT_EQ(GetSoundRequests().size(), 1u);
    EXPECT_EQ(GetSoundRequests()[0].name, "FOOT");
    // Dry goes into batch 0, so the turned Foot mark placed below is the second mark of batch 1.
    // The unchanged request count shows that "NULL" asked for no sound.
    ASSERT_EQ(PlaceGroundMark("Dry", {0.0f, 0.0f, 0.0f}, nullptr, 0), 1);
    EXPECT_EQ(GetSoundRequests().size(), 1u);
    // The source's orientation turns the quad: a quarter turn about z.
    StandInModelInstance turned(kPlainModelInstance);
    // These four cells send an offset (x, y) to (-y, x). Corner 0 lies at (8, 8) from the centre,
    // which becomes (-8, 8), so it ends at 100 - 8 = 92 and 50 + 8 = 58.
    turned.rotation.m[0] = 0.0f;
    turned.rotation.m[1] = 1.0f;
    turned.rotation.m[4] = -1.0f;
    turned.rotation.m[5] = 0.0f;
    ASSERT_EQ(PlaceGroundMark("Foot", {100.0f, 50.0f, 10.0f}, &turned, 0), 1);
    const auto& t = batch->Marks()[1].corners;
    EXPECT_EQ(t[0].x, 92.0f);
    EXPECT_EQ(t[0].y, 58.0f);
}

TEST_F(WorldEffectsTest, TheScaleTakesZeroToOneAndResizesTheBatchesOnTheNextUpdate) {
    // A value outside 0 to 1 returns 0 and leaves the old scale in force; it is refused and not
    // clamped.
    EXPECT_EQ(SetGroundMarkScale(1.5f), 0);
    EXPECT_EQ(GetGroundMarkScale(), 1.0f);
    EXPECT_EQ(SetGroundMarkScale(-0.1f), 0);
    GroundMarkBatch* const batch = GetGroundMarkBatch(0);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->Capacity(), static_cast<std::int32_t>(names::kGroundMarkBaseCapacity));
    EXPECT_EQ(SetGroundMarkScale(0.0f), 1);
    // The emitters hear of the new scale at once, whereas the batches wait for an update that sees
    // the marks shown.
    EXPECT_EQ(services_.densityScales.back(), 0.0f);
    // Hidden marks neither age nor resize; the emitters still run.
    world_->SetOption(kOptionGroundMarks, false);
    // Taken as a starting value, so the check covers just the one update that follows and not what
    // ran before it.
    const int emitters = services_.emitterUpdates;
    UpdateGroundMarks({}, {}, 0.1f);
    EXPECT_EQ(services_.emitterUpdates, emitters + 1);
    EXPECT_EQ(batch->Capacity(), static_cast<std::int32_t>(names::kGroundMarkBaseCapacity));
    world_->SetOption(kOptionGroundMarks, true);
    UpdateGroundMarks({}, {}, 0.1f);
    // The capacity is the base capacity times the scale, here 0, so the batch has no room for
    // marks.
    EXPECT_EQ(batch->Capacity(), 0);
}

TEST_F(WorldEffectsTest, MarksAgeThroughBothPhasesAndAFullBatchRecyclesItsOldest) {
    GroundMarkBatch* const batch = GetGroundMarkBatch(1);
    ASSERT_NE(batch, nullptr);
    // Room for two marks makes the third placement push one out.
    batch->SetCapacity(2);
    for (const float x : {100.0f, 200.0f, 300.0f}) PlaceGroundMark("Foot", {x, 0.0f, 0.0f}, nullptr, 0);
    ASSERT_EQ(batch->Marks().size(), 2u);
    // The mark at 100 was the oldest and is gone, and the one at 200 has moved to the front: 200 +
    // 8 = 208. The list stays in order of age, so a recycled mark does not simply take over the
    // first slot.
    EXPECT_EQ(batch->Marks()[0].corners[0].x, 208.0f);
    // Foot lives 1 s in its first phase and 2 s in its second. At 2.5 s both marks are still there
    // and drawn; another 0.5 s brings them to exactly 3 s, which already removes them. Both steps
    // are exact in a float, so the limit is hit without rounding.
    UpdateGroundMarks({}, {}, 2.5f);
    EXPECT_EQ(batch->Marks().size(), 2u) << "phase B ends at 3 s";
    batch->Draw();
    EXPECT_EQ(batch->LastDrawCount(), 2);
    UpdateGroundMarks({}, {}, 0.5f);
    EXPECT_TRUE(batch->Marks().empty());
}

TEST_F(WorldEffectsTest, OnWaterAMarkTakesItsWaterVariantUnlessTheWaterIsLevelWithIt) {
    WriteWaterTable();
    // The world made before holds the tables of before.
    WorldUnloadMap();
    world_ = GetWorld();
    SetUpFlat(*world_, 32, 32, 2, 1);
    const TerrainCell& cell = *world_->Grid().GetCellAt(8, 8);
    // Ten units in from the cell's corner, so the point lies inside the cell and not on an edge
    // shared with a neighbour.
    const Vector3 point{cell.WorldX() + 10.0f, cell.WorldY() + 10.0f, 0.0f};
    float water = 0.0f;
    ASSERT_EQ(WorldGetWaterHeight(point, water), 1);
    ASSERT_EQ(PlaceGroundMark("Foot", {point.x, point.y, water}, nullptr, 0), 1);
    EXPECT_EQ(GetGroundMarkBatch(1)->Marks().size(), 1u) << "level with the water: on the ground";
    // One unit under the surface is enough to choose the variant: Foot gives way to Wake, whose
    // marks go into batch 2.
    ASSERT_EQ(PlaceGroundMark("Foot", {point.x, point.y, water - 1.0f}, nullptr, 0), 1);
    ASSERT_EQ(GetGroundMarkBatch(2)->Marks().size(), 1u);
    // The height comes from the water and not from the point given, which lies a unit lower; the
    // usual lift is added on top.
    EXPECT_EQ(GetGroundMarkBatch(2)->Marks()[0].corners[0].z, water + names::kGroundMarkLift);
    // A kind without a water variant places nothing on water.
    EXPECT_EQ(PlaceGroundMark("Dry", {point.x, point.y, water - 1.0f}, nullptr, 0), 0);
}

TEST_F(WorldEffectsTest, FogHidesMarksByTheSwitchesOfTheSource) {
    // Cells (0, 0) explored and (1, 0) unexplored by player bit 0; nobody sees either.
    std::vector<std::uint16_t> explored(32 * 32, 0);
    std::vector<std::uint16_t> visible(32 * 32, 0);
    // Bit 0 matches the playerMask of 1 below. The visible array stays all zero, so the two marks
    // differ by exploration alone.
    explored[0] = 1;
    VisibilitySource source;
    source.explored = explored.data();
    source.visible = visible.data();
    source.playerMask = 1;
    source.width = 32;
    source.height = 32;
    // Has to agree with the width, as 1 << 5 = 32.
    source.rowShift = 5;
    const WorldRect& b = world_->Grid().Bounds();
    // The offsets of 64 and 192 units put the marks in columns 0 and 1 of row 0, the explored and
    // the unexplored cell.
    PlaceGroundMark("Foot", {b.minX + 64.0f, b.minY + 64.0f, 0.0f}, nullptr, 0);
    PlaceGroundMark("Foot", {b.minX + 192.0f, b.minY + 64.0f, 0.0f}, nullptr, 0);
    auto& marks = GetGroundMarkBatch(1)->Marks();
    ASSERT_EQ(marks.size(), 2u);
    // The column is in the low byte and the row in the next, with bit 24 set as well: column 1,
    // row 0 gives 0x01000001.
    EXPECT_EQ(marks[1].fogCell, 1u | 0u << 8 | 1u << 24);
    struct Case {
        std::int32_t mask;
        std::int32_t fog;
        std::int32_t showAll;
        bool exploredShown;
        bool unexploredShown;
    };
    // With no switch on, both marks show. The mask alone hides the mark in the explored cell and
    // leaves the other; fog hides both, with or without the mask; showAll brings both back even
    // when the two are on.
    for (const Case c : {Case{0, 0, 0, true, true}, Case{1, 0, 0, false, true}, Case{1, 1, 1, true, true},
                         Case{0, 1, 0, false, false}, Case{1, 1, 0, false, false}}) {
        source.maskEnabled = c.mask;
        source.fogEnabled = c.fog;
        source.showAll = c.showAll;
        SetGroundMarkVisibility(source);
        EXPECT_EQ((marks[0].flags & kMarkInView) != 0, c.exploredShown) << c.mask << c.fog << c.showAll;
        EXPECT_EQ((marks[1].flags & kMarkInView) != 0, c.unexploredShown) << c.mask << c.fog << c.showAll;
    }
    // The last case above left both marks hidden, so a full batch still draws none.
    GetGroundMarkBatch(1)->Draw();
    EXPECT_EQ(GetGroundMarkBatch(1)->LastDrawCount(), 0);
    // The world's source tells the marks too.
    source.maskEnabled = 1;
    // showAll is still 0 from the last case, so this is the mask alone, which shows the mark in
    // the unexplored cell. That mark was hidden until now, so its flag can be set only if the
    // world passed the source on.
    source.fogEnabled = 0;
    WorldSetVisibilitySource(&source);
    EXPECT_NE(marks[1].flags & kMarkInView, 0u);
    // The source is a local variable, so the world must drop its pointer before the test returns.
    WorldSetVisibilitySource(nullptr);
}

TEST_F(WorldEffectsTest, AnUnknownNameReadsEachEffectTableOnce) {
    struct Case {
        const char* file;
        bool (*unknown)();
    };
    // The kinds report failure differently: marks and model effects return 0, textured effects and
    // splats return -1. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    const Case cases[] = {
        {names::kGroundMarkTableFile, [] { return PlaceGroundMark("Nope", {}, nullptr, 0) == 0; }},
        {names::kModelEffectTableFile, [] { return CreateModelEffect("Nope", {}, nullptr) == 0; }},
        {names::kTexturedEffectTableFile, [] { return CreateTexturedEffect({}, {}, "Nope") == -1; }},
        {names::kSplatTableFile, [] { return WorldCreateSplat({}, "Nope", 0) == -1; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.unknown()) << c.file;
        // The second request is the point of the test: the name is cached as invalid by then, so
        // the load count has to stay at 1.
        EXPECT_TRUE(c.unknown()) << c.file;
        EXPECT_EQ(Loads(c.file), 1) << c.file;
    }
    // The unload drops tables and definitions: the next request reads the table again.
    WorldUnloadMap();
    SetUpFlat(*GetWorld(), 32, 32);
    EXPECT_EQ(CreateModelEffect("Nope", {}, nullptr), 0);
    // The count runs on across the unload: one load before it and one after.
    EXPECT_EQ(Loads(names::kModelEffectTableFile), 2);
    // A model effect of no model is as unknown as a missing name.
    EXPECT_EQ(CreateModelEffect("Empty", {}, nullptr), 0);
    // No path was asked for in the whole test, so neither the missing name nor the empty model
    // cell got as far as loading a model.
    EXPECT_TRUE(services_.loadedPaths.empty());
}

TEST_F(WorldEffectsTest, AModelEffectGoesTheFrameAfterItEndsAndItsRecordIsReused) {
    ASSERT_EQ(CreateModelEffect("Boom", {1.0f, 2.0f, 3.0f}, nullptr), 1);
    ASSERT_EQ(services_.models.size(), 1u);
    FakeEffectModel& first = *services_.models[0];
    // Creation starts sequence 0 once, before the first update.
    EXPECT_EQ(first.sequences, std::vector<std::int32_t>{0});
    UpdateModelEffects({}, {}, 0.1f);
    // Cells 12 to 14 of the matrix hold the position; x and z are checked against the 1 and 3
    // passed in.
    EXPECT_EQ(first.drawnMatrix.m[12], 1.0f);
    EXPECT_EQ(first.drawnMatrix.m[14], 3.0f);
    EXPECT_EQ(first.scale, 1.0f);
    EXPECT_EQ(DrawModelEffects(), 1);
    EXPECT_EQ(first.updates, 1);
    // Ending the sequence only marks the effect. The record keeps its model until the next update,
    // so the effect created meanwhile cannot take its place and the list grows to two.
    first.EndSequence();
    // Still listed in the frame that it ended in.
    ModelEffectList* const list = FindModelEffects();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->Records()[0].model, nullptr);
    ASSERT_EQ(CreateModelEffect("Boom", {}, nullptr), 1);
    EXPECT_EQ(list->Records().size(), 2u);
    UpdateModelEffects({}, {}, 0.1f);
    // This update frees the first record but leaves it in the list, ready for the next effect.
    EXPECT_EQ(list->Records()[0].model, nullptr);
    // A source whose animation runs at another speed draws its effect larger.
    StandInModelInstance fast(kPlainModelInstance);
    fast.timeScale = 2.0f;
    ASSERT_EQ(CreateModelEffect("Boom", {}, &fast), 1);
    EXPECT_EQ(list->Records().size(), 2u) << "the freed record is reused";
    UpdateModelEffects({}, {}, 0.1f);
    // The third model loaded belongs to the effect with the fast source: a time scale of 2 in
    // place of the plain one selects the large scale.
    EXPECT_EQ(services_.models[2]->scale, names::kModelEffectLargeScale);
}

TEST_F(WorldEffectsTest, OnlySoundEventsOfAModelEffectPlayTheirLabel) {
    ASSERT_EQ(CreateModelEffect("Boom", {}, nullptr), 1);
    const FakeEffectModel& model = *services_.models[0];
    // The label is what follows the first four characters, so "SNDxBANG" asks for "BANG".
    // "FOOTSTEP" does not begin with SND and asks for nothing.
    model.event(model.context, "SNDxBANG", {5.0f, 6.0f, 0.0f});
    model.event(model.context, "FOOTSTEP", {5.0f, 6.0f, 0.0f});
    ASSERT_EQ(GetSoundRequests().size(), 1u);
    EXPECT_EQ(GetSoundRequests()[0].name, "BANG");
}

TEST_F(WorldEffectsTest, TexturedEffectsAndWorldTextReachTheirManagers) {
    const std::int32_t id = CreateTexturedEffect({0, 0, 0}, {10, 0, 0}, "Beam");
    EXPECT_GE(id, 0) << "a row whose texture file is not text still makes effects";
    EXPECT_EQ(CreateTexturedEffect({}, {}, "Nope"), -1);
    Vector3 seen;
    // The callback gets both end points by reference during the update. Its context is the address
    // of seen, which must therefore outlive the update below.
    SetTexturedEffectCallback(
        id, [](void* context, Vector3&, Vector3& to) { *static_cast<Vector3*>(context) = to; }, &seen);
    UpdateTexturedEffects(0.1f);
    EXPECT_EQ(seen.x, 10.0f);

    WorldAddFloatingText(1, 2, 3, 4, 5, 6, 7, 8);
    ASSERT_NE(services_.texts, nullptr);
    // The first three values arrive in reverse order, so 1, 2, 3 becomes 3, 2, 1; the other five
    // keep their places.
    EXPECT_EQ(services_.texts->created, (std::vector<std::vector<float>>{{3, 2, 1, 4, 5, 6, 7, 8}}));
    ReleaseWorldText();
    EXPECT_EQ(GetWorldRecord().worldText, nullptr);
}

TEST_F(WorldEffectsTest, SplatOperationsIgnoreNoneAndNamedSplatsComeFromTheTable) {
    // Here -1 stands for no splat, the value a failed creation returns, so a caller may pass that
    // result on unchecked. The empty slot list shows that none of these calls made a splat.
    EXPECT_EQ(WorldCopySplat(-1), -1);
    EXPECT_EQ(WorldDestroySplat(-1), 0);
    WorldRestartSplatPhase(-1);
    WorldFadeOutSplat(-1);
    WorldSetSplatShown(-1, 1);
    EXPECT_TRUE(world_->GetTimedSplats().Slots().empty());

    const std::int32_t slot = WorldCreateSplat({0.0f, 0.0f, 0.0f}, "Blood", 1);
    ASSERT_GE(slot, 0);
    const TimedSplat& splat = *world_->GetTimedSplats().Slots()[static_cast<std::size_t>(slot)];
    // The last argument of 1 makes the splat hold without end, although its row gives a hold time
    // of 2.
    EXPECT_TRUE(splat.endlessHold);
    EXPECT_EQ(WorldDestroySplat(slot), 1);
}

class DecalFacadeTest : public WorldEffectsTest {
  protected:
    void SetUp() override {
        WorldEffectsTest::SetUp();
        WriteFile("sel/small.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu)));
        WriteFile("sel/large.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu)));
        WriteFile("sel/largealt.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu)));
        // The terrain constants are written again together with the new section. The sizes used
        // below, 96 and 40, lie on either side of the first threshold, 80, so the resize crosses
        // from one size class to the other.
        WriteConstants(std::string(kTerrainConstants) +
                       "[SelectionTextures]\nSizeClassCount=2\nSizeThreshold0=80\nSizeThreshold1=1000\n"
                       "Texture0=sel\\small\nTexture1=sel\\large\nTextureAlt0=sel\\small\n"
                       "TextureAlt1=sel\\largealt\n");
    }
};

TEST_F(DecalFacadeTest, ASelectionDecalIsCentredAndKeepsItsAlternativeWhenResized) {
    const std::int32_t index = WorldAddSelectionDecal(96.0f, 64.0f, {0.0f, 0.0f, 0.0f}, 1);
    ASSERT_GE(index, 0);
    const GroundDecal& decal = world_->Decals().Decals()[static_cast<std::size_t>(index)];
    // The offset is half the size, which centres the decal: 96 / 2 = 48 and 64 / 2 = 32. After the
    // resize to 40 it is 20.
    EXPECT_EQ(decal.offsetX, 48.0f);
    EXPECT_EQ(decal.offsetY, 32.0f);
    EXPECT_EQ(decal.kind, 1);
    EXPECT_TRUE(decal.Has(kDecalAltTextures));
    WorldSetDecalSize(index, 40.0f, 20.0f);
    EXPECT_EQ(decal.offsetX, 20.0f);
    // The smaller class names the same picture for both variants, so the choice is asked for
    // directly; the texture could not tell them apart.
    EXPECT_EQ(world_->Decals().GetDecalAltTextures(index), 1);
}

TEST_F(DecalFacadeTest, TheFrameStartClearsTheShownBitsOutsideTheEditor) {
    const std::int32_t index = WorldAddSelectionDecal(96.0f, 64.0f, {0.0f, 0.0f, 0.0f}, 0);
    ASSERT_GE(index, 0);
    const GroundDecal& decal = world_->Decals().Decals()[static_cast<std::size_t>(index)];
    WorldSetDecalDrawnInGame(index, 1);
    // In the editor the frame start leaves the bit alone. The flag goes back to 0 for the second
    // half, which also leaves it off for later tests.
    SetEditorModeFlag(1);
    WorldFrameStart();
    EXPECT_TRUE(decal.Has(kDecalDrawnThisFrame));
    SetEditorModeFlag(0);
    WorldFrameStart();
    EXPECT_FALSE(decal.Has(kDecalDrawnThisFrame));
}

TEST_F(WorldEffectsTest, LayersOutsideZeroToFifteenDrawNothing) {
    ASSERT_EQ(CreateModelEffect("Boom", {}, nullptr), 1);
    // Readies the effect for drawing, so a count of 0 after the two refused layers is due to the
    // layer numbers.
    UpdateModelEffects({}, {}, 0.1f);
    EXPECT_EQ(WorldDrawLayer(16), 0);
    EXPECT_EQ(WorldDrawLayer(-1), 0);
    EXPECT_EQ(services_.models[0]->updates, 0);
    // Model effects belong to layer 11: drawing it raises the model's update count from 0 to 1.
    EXPECT_EQ(WorldDrawLayer(11), 1);
    EXPECT_EQ(services_.models[0]->updates, 1);
    // A layer with nothing of its own to draw also returns 1; 0 is kept for numbers out of range.
    for (std::int32_t layer = 0; layer < 16; ++layer) EXPECT_EQ(WorldDrawLayer(layer), 1) << layer;
}

TEST_F(WorldEffectsTest, TheFrameUpdateAdvancesEveryEffect) {
    PlaceGroundMark("Foot", {0.0f, 0.0f, 0.0f}, nullptr, 0);
    ASSERT_EQ(CreateModelEffect("Boom", {}, nullptr), 1);
    world_->SetOption(kOptionGroundMarks, false);
    // Five seconds is longer than the 3 s a Foot mark lives, so the mark survives this call only
    // because hidden marks do not age. The same step with the marks shown removes it.
    WorldUpdate({}, {}, 5.0f);
    EXPECT_EQ(GetGroundMarkBatch(1)->Marks().size(), 1u) << "hidden marks do not age";
    EXPECT_EQ(services_.emitterUpdates, 1);
    EXPECT_EQ(services_.models[0]->prepared, 1);
    world_->SetOption(kOptionGroundMarks, true);
    WorldUpdate({}, {}, 5.0f);
    EXPECT_TRUE(GetGroundMarkBatch(1)->Marks().empty());
}

TEST_F(WorldEffectsTest, ThePreviewSceneUpdatesItsEffectsFromItsOwnCamera) {
    ASSERT_EQ(CreateModelEffect("Boom", {}, nullptr), 1);
    // Adopt takes over the reference that creation returned, without adding another.
    const auto camera = platform::objects::RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
    camera->SetVector3PropertyMasked(kCameraEye, {1, 2, 3});
    camera->SetVector3PropertyMasked(kCameraTarget, {0, 0, -1});
    ResetDeviceFacade();
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    UpdatePreviewScene(*camera, UIRect{0.1f, 0.2f, 0.5f, 0.6f}, 0.5f);

    Matrix4 view;
    LookAtMatrix({1, 2, 3}, {0, 0, -1}, {0, 0, 1}, view);
    // Read while the device still exists, before the reset below.
    EXPECT_TRUE(Matrix4::Equals(GetViewMatrix(), view)) << "the scene's camera is applied";
    ResetDeviceFacade();
    ASSERT_EQ(services_.emitterCameras.size(), 1u);
    const RecordingServices::Camera& emitterCamera = services_.emitterCameras[0];
    EXPECT_EQ(emitterCamera.elapsed, 0.5f);
    EXPECT_EQ(emitterCamera.position, (Vector3{1, 2, 3})) << "the eye places the camera";
    // The target is passed on as stored, without subtracting the eye: the difference would be (-1,
    // -2, -4).
    EXPECT_EQ(emitterCamera.direction, (Vector3{0, 0, -1})) << "the target points it";
    EXPECT_EQ(services_.models[0]->prepared, 1) << "the effects are updated too";
}

}  // namespace
}  // namespace tessera
