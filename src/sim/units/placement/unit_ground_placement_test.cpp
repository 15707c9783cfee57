// Where a unit stands: the ground samples around it by its type's pattern (the highest for a
// structure, the average otherwise), the cached height while nothing changes, and its flying
// height over the ground.
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/visuals/unit_view_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "base/real_math.h"
#include "model/model_instance_stand_in.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/visuals/unit_visuals.h"
#include "world/placed/walkable_platforms.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// Ground that rises one unit per unit of x east of 0 (a platform over flat ground).
class Slope final : public PlatformList {
  public:
    bool GetPlatformHeight(float x, float /*y*/, float& height) const override {
        if (x <= 0.0f) return false;
        height = x;
        return true;
    }
};

struct GroundPlacementTest : testing::UnitCreationTest {
    void SetUp() override {
        UnitCreationTest::SetUp();
        InstallPlatformList(std::make_unique<Slope>());
    }
    void TearDown() override {
        InstallPlatformList(nullptr);
        UnitCreationTest::TearDown();
    }
    // A unit of the type that samples the ground (two points, radius 0 meaning 50) at (0, 0)
    // facing east, so that its samples lie at x = 50 and x = -50.
    Unit* Sampling(const char* type) {
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr);
        made.push_back(unit);
        TypeUIRecord* const ui = GetTypeUIRecord(CodeFromString(type));
        ui->elevationPoints = 2;
        unit->statusWord |= kStatusSampleGround;
        return unit;
    }
};

TEST_F(GroundPlacementTest, AStructureStandsOnItsHighestSampleAndOthersOnTheirAverage) {
    Unit* const barracks = Sampling("hbar");
    ASSERT_NE(barracks->unitFlags & Unit::kFlagStructure, 0u);
    EXPECT_EQ(GetUnitHeightAt(*barracks, 0, 0, nullptr, -1, true), 50.0f) << "the sample at x = 50";
    Unit* const wolf = Sampling("nwlf");
    EXPECT_EQ(GetUnitHeightAt(*wolf, 0, 0, nullptr, -1, true), 25.0f) << "(50 + 0) / 2";
    EXPECT_EQ(SampleGroundHeightMax(*wolf, 0, 0), 50.0f);
}

TEST_F(GroundPlacementTest, TheLastHeightServesTheSamePointUntilAskedAfreshOrTheHeightMoves) {
    Unit* const wolf = Sampling("nwlf");
    ASSERT_EQ(GetUnitHeightAt(*wolf, 100, 0, nullptr, -1, false), 100.0f);
    InstallPlatformList(nullptr);  // the ground goes flat
    EXPECT_EQ(GetUnitHeightAt(*wolf, 100, 0, nullptr, -1, false), 100.0f) << "the cached height";
    EXPECT_EQ(GetUnitHeightAt(*wolf, 100, 0, nullptr, -1, true), 0.0f) << "asked afresh";
    InstallPlatformList(std::make_unique<Slope>());
    GetUnitHeightAt(*wolf, 100, 0, nullptr, -1, false);
    EXPECT_EQ(GetUnitHeightAt(*wolf, 100, 0, nullptr, -1, false), 0.0f) << "still the cache";
    wolf->movementType = 2;
    SetUnitFlyHeight(*wolf, 10, 5, true);  // the height is moving
    EXPECT_NE(GetUnitHeightAt(*wolf, 100, 0, nullptr, -1, false), 0.0f) << "sampled again";
}

TEST_F(GroundPlacementTest, AUnitThatDoesNotSampleTakesTheGroundAtItsPointPlusItsHeight) {
    Real x = 0, y = 0, facing = 0;
    Unit* const flyer = CreateUnit(0, CodeFromString("ulst"), x, y, facing, 0, 0, 0);
    ASSERT_NE(flyer, nullptr);
    made.push_back(flyer);
    flyer->statusWord &= ~kStatusSampleGround;
    ASSERT_NE(flyer->unitFlags & kUnitFlagAir, 0u);
    std::int32_t onPlatform = -1;
    // At its full height a flyer keeps to the surface grid (flat here) under the raised ground.
    EXPECT_EQ(GetUnitHeightAt(*flyer, 30, 0, &onPlatform, -1, false), 300.0f);
    EXPECT_NE(onPlatform, 0) << "over the raised surface";
    SetUnitFlyHeight(*flyer, 150, 0, false);
    EXPECT_EQ(GetUnitHeightAt(*flyer, 30, 0, nullptr, -1, false), 165.0f)
        << "150 + 30 + 150 x (0 - 30) / 300";
    flyer->unitFlags &= ~kUnitFlagAir;
    EXPECT_EQ(GetUnitHeightAt(*flyer, 30, 0, nullptr, -1, false), 180.0f) << "the ground plus its height";
    const Vector3 at = GetUnitWorldPosition(*flyer, true);
    EXPECT_EQ(at.z, GetUnitHeightAt(*flyer, at.x, at.y, nullptr, -1, true));
    // What the world position kept.
    bool cachedOnPlatform = false;
    EXPECT_EQ(GetUnitCachedPosition(*flyer, true, -1, &cachedOnPlatform), at);
    EXPECT_EQ(cachedOnPlatform, (flyer->statusWord & kStatusOnPlatform) != 0);
    EXPECT_EQ(GetUnitCachedPosition(*flyer, false, -1, nullptr), (Vector3{at.x, at.y, 0}));
    EXPECT_EQ(GetUnitCachedPosition(*flyer, true, -2, nullptr).z,
              GetUnitHeightAt(*flyer, at.x, at.y, nullptr, -2, false));
}

TEST_F(GroundPlacementTest, TheOffsetPointStandsAtTheUnitsHeightAndShiftsForAUnitOnTheGroundGrid) {
    Unit* const wolf = Sampling("nwlf");
    wolf->position.SetPosition({30, 8});
    const Real own = wolf->position.GetPosition().z;
    struct Case {
        const char* what;
        bool withHeight;
        bool onGroundGrid;
        Vector3 expected;
    };
    const Case cases[] = {
        {"the position point's own height", false, false, {30, 8, own}},
        {"the height the unit stands at", true, false, {30, 8, 40}},
        {"a unit on the ground grid shifts, its height taken where it stands", true, true, {14, -8, 40}},
    };
    for (const Case& c : cases) {
        wolf->SetFlags(c.onGroundGrid ? wolf->Flags() | kAgentFlagOnGroundCell
                                      : wolf->Flags() & ~kAgentFlagOnGroundCell);
        const Vector3 at = GetUnitOffsetPoint(*wolf, c.withHeight, -1, 1);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
        EXPECT_EQ(at.z, c.expected.z) << c.what << " ((80 + 0) / 2 with the samples at 30 +- 50)";
    }
}

TEST_F(GroundPlacementTest, TheModelOffsetTurnsWithTheUnitMirroredAcrossItsLength) {
    Unit* const wolf = Sampling("nwlf");
    wolf->position.SetPosition({30, 8});
    wolf->baseVector = {10, 4, 5};
    struct Case {
        const char* what;
        Real facing;
        Vector3 expected;
    };
    const Case cases[] = {
        // The samples turn with the unit: facing east they lie at x = 80 and x = -20 (heights 80
        // and 0, average 40), facing north both at x = 30; the offset's 5 rises above that.
        {"facing east the offset's x points back", 0, {20, 12, 45}},
        {"facing north it turns a quarter", kRealPi / 2, {26, -2, 35}},
    };
    for (const Case& c : cases) {
        wolf->facing = c.facing;
        const Vector3 at = GetUnitModelOffsetPoint(*wolf);
        EXPECT_NEAR(at.x, c.expected.x, 0.001f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 0.001f) << c.what;
        EXPECT_NEAR(at.z, c.expected.z, 0.001f) << c.what;
    }
}

TEST_F(GroundPlacementTest, TheModelPointIsWhereTheViewDrawsTheUnitShiftedOnTheGroundGrid) {
    Unit* const wolf = Sampling("nwlf");
    wolf->position.SetPosition({30, 8});
    const UnitViewPoint drawn = GetUnitViewPosition(*wolf);
    bool onPlatform = true;
    const Vector3 plain = GetUnitModelPoint(*wolf, &onPlatform);
    EXPECT_EQ(plain.x, drawn.point.x);
    EXPECT_EQ(plain.y, drawn.point.y);
    EXPECT_EQ(plain.z, drawn.point.z);
    EXPECT_EQ(onPlatform, drawn.onPlatform);
    wolf->SetFlags(wolf->Flags() | kAgentFlagOnGroundCell);
    const Vector3 shifted = GetUnitModelPoint(*wolf, nullptr);
    EXPECT_EQ(shifted.x, drawn.point.x - 16);
    EXPECT_EQ(shifted.y, drawn.point.y - 16);
    EXPECT_EQ(shifted.z, drawn.point.z);
}

TEST_F(GroundPlacementTest, AUnitLeansWithTheGroundWithinItsTypesLimit) {
    Unit* const wolf = Sampling("nwlf");
    TypeUIRecord* const ui = GetTypeUIRecord(CodeFromString("nwlf"));
    ui->maxPitch = 0;  // no lean allowed: a turn about the vertical only
    const UnitOrientation flat = ComputeUnitOrientation(*wolf, 200, 0, kRealPi / 2.0f, -2);
    EXPECT_NEAR(flat[0], 0.0f, 1e-6f);
    EXPECT_NEAR(flat[1], 1.0f, 1e-6f);
    EXPECT_EQ(flat[2], 0.0f);
    EXPECT_EQ(flat[8], 1.0f) << "up is up";

    // The ground rises by one per unit eastward: facing east the unit leans 45 degrees forward.
    ui->maxPitch = 60;
    const UnitOrientation leaning = ComputeUnitOrientation(*wolf, 200, 0, 0, -2);
    EXPECT_NEAR(leaning[0], 0.70710678f, 1e-4f);
    EXPECT_NEAR(leaning[2], 0.70710678f, 1e-4f);
    EXPECT_NEAR(leaning[5], 0.0f, 1e-4f) << "no roll across the slope";
    ui->maxPitch = 10;
    const UnitOrientation held = ComputeUnitOrientation(*wolf, 200, 0, 0, -2);
    EXPECT_NEAR(held[2], 0.17364818f, 1e-4f) << "held at 10 degrees";
}

// What the model was bound to.
struct RecordingBinder final : UnitView {
    void BindPosition(Unit& /*unit*/, PositionGetter getter) override { position = getter; }
    void BindOrientation(Unit& /*unit*/, OrientationGetter getter) override { orientation = getter; }
    void BindAnimationChoice(Unit& /*unit*/, AnimationChoice choice) override { animation = choice; }
    void BindTimeScale(Unit& /*unit*/, TimeScale scale) override { timeScale = scale; }
    PositionGetter position = nullptr;
    OrientationGetter orientation = nullptr;
    AnimationChoice animation = nullptr;
    TimeScale timeScale = nullptr;
};

TEST_F(GroundPlacementTest, AMovingUnitsModelFollowsItWithTheCallbacksOfItsAnimationSpeeds) {
    struct Case {
        const char* type;
        bool bound;
        bool twoSpeeds;
    };
    for (const Case c : {Case{"hpea", true, false}, Case{"Hpal", true, true}, Case{"hbar", false, false}}) {
        SCOPED_TRACE(c.type);
        RecordingBinder binder;
        UnitViewPort::Install(binder);
        Real x = 10, y = 20, facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString(c.type), x, y, facing, 0, 0, 0);
        UnitViewPort::TakeBack();
        ASSERT_NE(unit, nullptr);
        made.push_back(unit);
        EXPECT_EQ(unit->animSpeedA != unit->animSpeedB, c.twoSpeeds);
        if (!c.bound) {
            EXPECT_EQ(binder.position, nullptr);
            EXPECT_EQ(binder.timeScale, nullptr);
            continue;
        }
        EXPECT_EQ(binder.position, &UnitModelPositionGetter);
        EXPECT_EQ(binder.orientation, &UnitModelOrientationGetter);
        EXPECT_EQ(binder.animation, c.twoSpeeds ? &UnitWalkAnimationTwoSpeeds : &UnitWalkAnimationOneSpeed);
        EXPECT_EQ(binder.timeScale,
                  c.twoSpeeds ? &UnitAnimationTimeScaleTwoSpeeds : &UnitAnimationTimeScaleOneSpeed);
    }
}

TEST_F(GroundPlacementTest, ALoadedWalkersModelIsBoundToItAgainAndAStructuresIsPlacedOnly) {
    // The bindings are the view's and not saved: the load's finish makes them again.
    for (const auto& [type, bound] : {std::pair{"hpea", true}, std::pair{"hbar", false}}) {
        SCOPED_TRACE(type);
        Real x = 10, y = 20, facing = 0;
        Unit* const unit = CreateUnit(0, CodeFromString(type), x, y, facing, 0, 0, 0);
        ASSERT_NE(unit, nullptr);
        made.push_back(unit);
        unit->model = platform::objects::RefPtr<ModelInstance>(new StandInModelInstance(kFullModelInstance));
        RecordingBinder binder;
        UnitViewPort::Install(binder);
        unit->AfterLoad();
        UnitViewPort::TakeBack();
        EXPECT_EQ(binder.position, bound ? &UnitModelPositionGetter : nullptr);
        EXPECT_EQ(binder.animation, bound ? &UnitWalkAnimationOneSpeed : nullptr);
    }
}

TEST_F(GroundPlacementTest, AStandingUnitsModelTakesItsPointOnceAndRunsAtScaleOne) {
    Real x = 10, y = 20, facing = 0;
    Unit* const barracks = CreateUnit(0, CodeFromString("hbar"), x, y, facing, 0, 0, 0);
    ASSERT_NE(barracks, nullptr);
    made.push_back(barracks);
    auto* const model = new StandInModelInstance(kFullModelInstance);
    barracks->model = platform::objects::RefPtr<ModelInstance>(model);
    model->timeScale = 3.0f;
    model->position = Vector3{7, 7, 7};
    barracks->orientation[0] = {0, 0, 0};  // stale until the point is taken again
    BindUnitModel(*barracks, kRealZero);
    EXPECT_EQ(model->position.x, barracks->groundPoint[0]);
    EXPECT_EQ(model->position.y, barracks->groundPoint[1]);
    EXPECT_EQ(model->position.z, barracks->groundPoint[2]);
    EXPECT_EQ(barracks->orientation[0][0], 1.0f) << "the orientation is worked out anew";
    const Matrix4 expected = UnitModelMatrix(*barracks);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(model->rotation.m[i], expected.m[i]) << i;
    BindUnitAnimationTimeScale(*barracks);
    EXPECT_EQ(model->timeScale, 1.0f) << "no move ability";
}

// The view's side of the two-speed walk: the tag it was told to play the walk with, and the kinds
// played.
struct WalkTagView final : UnitDeathModel {
    std::uint32_t tag = 0;
    std::vector<std::int32_t> played;
    bool SetViewWalkTag(Unit& /*unit*/, const std::uint32_t next) override {
        const bool changed = next != tag;
        tag = next;
        return changed;
    }
    Real PlayAnimation(Unit& /*unit*/, const std::int32_t kind, std::int32_t /*a*/,
                       std::int32_t /*b*/) override {
        played.push_back(kind);
        return 0;
    }
};

TEST_F(GroundPlacementTest, TheWalkIsScaledOnlyWhileTheModelWalksAtSpeed) {
    Real x = 10, y = 20, facing = 0;
    Unit* const hero = CreateUnit(0, CodeFromString("Hpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    made.push_back(hero);
    // At rest: nothing to scale, and a unit that stands keeps its stand.
    EXPECT_EQ(UnitAnimationTimeScaleOneSpeed(*hero, 5, 2.0f), 1.0f);
    EXPECT_EQ(UnitAnimationTimeScaleTwoSpeeds(*hero, 4, 2.0f), 1.0f);
    WalkTagView view;
    UnitDeathModelPort::Install(view);
    view.tag = 17;
    UnitWalkAnimationTwoSpeeds(*hero, 5);
    EXPECT_EQ(view.tag, 0u) << "a stopped walk takes the fast tag off";
    EXPECT_EQ(view.played, (std::vector<std::int32_t>{4}));
    UnitWalkAnimationTwoSpeeds(*hero, 4);
    EXPECT_EQ(view.played, (std::vector<std::int32_t>{4})) << "a standing model stands on";
    UnitDeathModelPort::TakeBack();
}

// Sets the unit's body moving at `speed` world units a second and turning at `turn`, for as long
// as the engine's clock stands still.
void SetMotion(Unit& unit, const Real speed, const Real turn) {
    MovingPointRef& point = unit.position;
    if (point.ResolveBody() == nullptr) {
        point.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(&unit), true));
    }
    PathBody* const body = point.ResolveBody();
    ASSERT_NE(body, nullptr);
    body->velocity = Vector2{speed > 0 ? 1.0f / 1024 : 0.0f, 0};
    body->referenceTicks = GetTypeRegistry()->Engine()->MotionTicks();
    body->travelTime = 1000;
    body->currentSpeed = speed / 32;  // grid units
    body->turnSpeed = turn;
}

TEST_F(GroundPlacementTest, AMovingUnitsWalkRunsAtItsSpeedOverTheModelsAndTheNearerAnimationSpeed) {
    Real x = 10, y = 20, facing = 0;
    Unit* const peon = CreateUnit(0, CodeFromString("hpea"), x, y, facing, 0, 0, 0);
    Unit* const hero = CreateUnit(0, CodeFromString("Hpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(peon, nullptr);
    ASSERT_NE(hero, nullptr);
    made.push_back(peon);
    made.push_back(hero);
    ASSERT_EQ(peon->animSpeedA, 190.0f);
    ASSERT_EQ(peon->animSpeedB, 190.0f);
    ASSERT_EQ(hero->animSpeedA, 200.0f);
    ASSERT_EQ(hero->animSpeedB, 300.0f);
    struct Case {
        const char* what;
        Unit* unit;
        bool twoSpeeds;
        Real speed, turn;
        std::int32_t kind;
        float modelSpeed, scale;
    };
    for (const Case c : {
             Case{"one speed", peon, false, 380, 0, 5, 0.5f, 4.0f},
             Case{"not the walk", peon, false, 380, 0, 4, 0.5f, 1.0f},
             Case{"turning on the spot", peon, false, 0, 1, 5, 0.5f, 1.0f},
             Case{"nearer the second speed", hero, true, 450, 0, 5, 2.0f, 0.75f},
             Case{"nearer the first speed", hero, true, 220, 0, 5, 2.0f, 0.55f},
             Case{"the first speed with one callback", hero, false, 450, 0, 5, 2.0f, 1.125f},
         }) {
        SCOPED_TRACE(c.what);
        SetMotion(*c.unit, c.speed, c.turn);
        const float scale = c.twoSpeeds ? UnitAnimationTimeScaleTwoSpeeds(*c.unit, c.kind, c.modelSpeed)
                                        : UnitAnimationTimeScaleOneSpeed(*c.unit, c.kind, c.modelSpeed);
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
    peon->animSpeedA = kUnsetReal;
    SetMotion(*peon, 380, 0);
    EXPECT_EQ(UnitAnimationTimeScaleOneSpeed(*peon, 5, 0.5f), 1.0f) << "no reference speed";
}

TEST_F(GroundPlacementTest, AMovingTwoSpeedUnitWearsTheFastTagOnlyNearerItsSecondSpeed) {
    Real x = 10, y = 20, facing = 0;
    Unit* const hero = CreateUnit(0, CodeFromString("Hpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    made.push_back(hero);
    struct Step {
        Real speed, turn;
        std::int32_t kind;
        bool fastTag;
        bool walksAnew;
    };
    WalkTagView view;
    UnitDeathModelPort::Install(view);
    const std::int32_t tagCount = hero->animTagCount;
    const auto tags = hero->animTags;
    for (const Step step : {
             Step{290, 0, 4, true, true},   // starts to walk, nearer 300
             Step{290, 0, 5, true, false},  // walks on
             Step{210, 0, 5, false, true},  // slows down nearer 200: a new walk
             Step{450, 0, 5, true, true},   //
             Step{0, 1, 5, false, true},    // turns on the spot: nearer the first speed
         }) {
        SCOPED_TRACE(step.speed);
        SetMotion(*hero, step.speed, step.turn);
        view.played.clear();
        UnitWalkAnimationTwoSpeeds(*hero, step.kind);
        EXPECT_EQ(view.tag, step.fastTag ? 17u : 0u);
        EXPECT_EQ(view.played, step.walksAnew ? std::vector<std::int32_t>{5} : std::vector<std::int32_t>{});
        EXPECT_FALSE(HasUnitAnimTag(*hero, 17)) << "the view's tag, not the unit's";
        EXPECT_EQ(hero->animTagCount, tagCount);
        EXPECT_EQ(hero->animTags, tags);
    }
    UnitDeathModelPort::TakeBack();
}

TEST_F(GroundPlacementTest, AWalkingUnitsModelTakesItsPointAndAxesWhereverItGoes) {
    Real x = -100, y = 20, facing = 0;
    Unit* const peon = CreateUnit(0, CodeFromString("hpea"), x, y, facing, 0, 0, 0);
    ASSERT_NE(peon, nullptr);
    made.push_back(peon);
    peon->statusWord &= ~kStatusSampleGround;
    GetTypeUIRecord(CodeFromString("hpea"))->maxPitch = 0;  // it turns about the vertical only
    SetMotion(*peon, 100, 0);
    peon->PlacePosition(Vector2{40, 20}, 1);
    peon->facing = kRealPi / 2.0f;
    const Vector3 at = UnitModelPositionGetter(*peon);
    EXPECT_EQ(at.x, 40.0f);
    EXPECT_EQ(at.y, 20.0f);
    EXPECT_EQ(at.z, 40.0f) << "on the raised ground it walked onto";
    EXPECT_EQ(peon->groundPoint[0], -100.0f) << "drawing keeps nothing: the game's point stays";
    const UnitOrientation axes = UnitModelOrientationGetter(*peon);
    EXPECT_NEAR(axes[0], 0.0f, 1e-6f) << "turned a quarter";
    EXPECT_NEAR(axes[1], 1.0f, 1e-6f);
    EXPECT_EQ(axes[8], 1.0f);
}

// Two participants play the same game; only what they see differs. The unit's saved bytes must
// not tell them apart.
struct LocalViewTest : GroundPlacementTest {
    void TearDown() override {
        ReleaseWorldFacade();
        GroundPlacementTest::TearDown();
    }
    // The next participant's game, from nothing, so that its units take the same handles.
    void NextGame() {
        TearDown();
        made.clear();
        SetUp();
    }
    static float Raise(const DeformationSample& /*sample*/) { return kDeformationLift; }
    // A flat world of grid points centred on the origin, its ground far under the raised slope.
    static void MakeFlatWorld() {
        Terrain* const world = GetWorld();
        ASSERT_NE(world, nullptr);
        Terrain::GridParams params;
        params.width = 16;
        params.height = 16;
        params.tileset = 'A';
        world->SetUpGrid(params);
        ASSERT_LT(world->GetSurfaceHeight({100, 0, 0}, -2), 0.0f);
    }
    // A deformation in the local player's sight lifts the ground above the slope at (x, y).
    static void DeformAround(const float x, const float y) {
        TerrainDeformations& deformations = GetWorld()->GetDeformations();
        deformations.RegisterKind(kRaiseKind, Raise);
        DeformationRequest request;
        request.kind = kRaiseKind;
        request.duration = -1000;
        ASSERT_GE(deformations.AddCircle(x, y, 300.0f, request), 0);
        deformations.Update(0.01f);
        ASSERT_GT(GetGroundHeight(-1, nullptr, x, y, 0), 2.0f * x) << "the local view sees it";
    }
    static std::vector<std::uint8_t> SavedBytes(Unit& unit) {
        platform::objects::MemoryStream out;
        unit.SaveState(out);
        return testing::StreamBytes(out);
    }
    static constexpr TypeCode kRaiseKind = CodeFromString("Trse");
    static constexpr float kDeformationLift = 1000.0f;
};

// One participant draws frames (the model asks where the unit is) between the game's own
// queries, the other draws none: the game's cached point, height and on-platform bit stay its
// own, even when the ground changes under a unit that has not moved since the last frame.
TEST_F(LocalViewTest, DrawingFramesChangesNothingTheGameSaves) {
    const auto play = [&](const bool draws) {
        Unit* const wolf = Sampling("nwlf");
        GetUnitWorldPosition(*wolf, true);
        wolf->position.SetPosition({100, 0});
        if (draws) {
            const std::vector<std::uint8_t> before = SavedBytes(*wolf);
            UnitModelPositionGetter(*wolf);
            UnitModelOrientationGetter(*wolf);
            EXPECT_EQ(SavedBytes(*wolf), before) << "a frame writes nothing the game saves";
        }
        InstallPlatformList(nullptr);  // the raised ground goes
        GetUnitWorldPosition(*wolf, false);
        if (draws) UnitModelPositionGetter(*wolf);
        return SavedBytes(*wolf);
    };
    const std::vector<std::uint8_t> undrawn = play(false);
    NextGame();
    EXPECT_EQ(play(true), undrawn);
}

// The model draws the unit on the ground its player sees; the game places it on the ground every
// participant shares, so a deformation in one participant's sight changes nothing it saves.
TEST_F(LocalViewTest, ADeformationInSightMovesTheModelButNotTheGame) {
    const auto play = [&](const bool deformed, Vector3& drawn) {
        MakeFlatWorld();
        if (deformed) DeformAround(100, 0);
        Real x = 100, y = 0, facing = 0;
        Unit* const peon = CreateUnit(0, CodeFromString("hpea"), x, y, facing, 0, 0, 0);
        EXPECT_NE(peon, nullptr);
        made.push_back(peon);
        EXPECT_EQ(peon->groundPoint[2], 100.0f) << "it is made on the shared ground";
        peon->statusWord &= ~kStatusSampleGround;
        const std::vector<std::uint8_t> before = SavedBytes(*peon);
        drawn = UnitModelPositionGetter(*peon);
        EXPECT_EQ(SavedBytes(*peon), before) << "the model's query writes nothing";
        const Vector3 at = GetUnitWorldPosition(*peon, true);
        EXPECT_EQ(at.z, 100.0f) << "on the slope, deformed or not";
        EXPECT_NE(peon->statusWord & kStatusOnPlatform, 0u);
        return SavedBytes(*peon);
    };
    Vector3 plain, raised;
    const std::vector<std::uint8_t> unseen = play(false, plain);
    NextGame();
    EXPECT_EQ(play(true, raised), unseen);
    EXPECT_EQ(plain.z, 100.0f);
    EXPECT_GT(raised.z, 200.0f) << "the view draws the deformed ground";
}

}  // namespace
}  // namespace tessera
