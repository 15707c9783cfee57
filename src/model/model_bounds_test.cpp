// Bounds, visibility and the segment tests of posed models, and the animation object's playback.
#include <gtest/gtest.h>

#include <utility>

#include "gfx/geometry.h"
#include "model/model.h"
#include "model/model_cache.h"
#include "model/model_draw_state.h"
#include "model/model_hit_test.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace tessera {
namespace {

// Builds small models in memory from a one-quad loader and checks what they answer about
// visibility, segment hits, boxes and playback. A test changes the loader's records first, then
// Build runs the model builder with the given load flags and drops the log. Tests that look at
// hits or at the pose call Draw before they ask, and read the pose back through the ring matrix of
// the first geoset. The draw state lives outside the models, so tests that depend on it reset it.
// PassOwner stands in for the holder of a model and records the pass ends that AdvanceAnimation
// reports to it.
ModelRef Build(const ModelLoader& loader, std::uint32_t flags = 0) {
    ModelLoadLog log;
    ModelLoadOptions options{flags};
    return BuildModelFromLoader(loader, &options, log);
}

// The reset on both sides keeps the frustum planes and poses of one test out of the next, and out
// of the tests without this fixture.
class ModelBounds : public ::testing::Test {
  protected:
    void SetUp() override { ResetModelDrawState(); }
    void TearDown() override { ResetModelDrawState(); }
};

// The quad spans (0..1, 0..1) at z 0; its sphere has radius 1 around (0.5, 0.5, 0).
TEST_F(ModelBounds, ASphereTouchingAPlaneFromInsideIsVisible) {
    ModelRef model = Build(testing::QuadLoader());
    ASSERT_TRUE(model);
    // Outside where x > -0.5, which the sphere around x 0.5 just touches.
    Vector4 planes[6] = {};
    // With a zero normal the plane distance is -1e30 for any centre, far inside, so these planes
    // cull nothing and planes[0] alone decides.
    for (Vector4& p : planes) p = {0, 0, 0, -1e30f};
    planes[0] = {1, 0, 0, 0.5f};
    SetFrustumPlanes(planes);
    EXPECT_TRUE(model->IsVisible(Matrix4::Identity(), false)) << "distance equal to the radius";
    Matrix4 moved = Matrix4::Identity();
    // The centre moves to x 0.51, so its distance is 0.51 + 0.5 = 1.01, just over the radius of 1.
    // At scale 2 the radius is 2 and the same distance is inside again.
    moved.m[12] = 0.01f;
    EXPECT_FALSE(model->IsVisible(moved, false));
    EXPECT_TRUE(model->IsVisibleScaled(moved, 2.0f, false)) << "the radius grows with the scale";
}

TEST_F(ModelBounds, SegmentsHitTheQuadsTrianglesAtTheirDistance) {
    ModelRef model = Build(testing::QuadLoader());
    ASSERT_TRUE(model);
    Matrix4 world = Matrix4::Identity();
    // The quad now spans x 10 to 11 at z 0. A segment going down from z 5 at x 10.5 meets it after
    // 5 units, while the same segment at x 0.5 misses.
    world.m[12] = 10;
    model->Draw(world, 1.0f, {}, {});
    float distance = 0;
    EXPECT_TRUE(model->HitTestSegment({10.5f, 0.5f, 5}, 1.0f, {10.5f, 0.5f, -5}, &distance, false));
    EXPECT_NEAR(distance, 5.0f, 1e-4f);
    EXPECT_FALSE(model->HitTestSegment({0.5f, 0.5f, 5}, 1.0f, {0.5f, 0.5f, -5}, &distance, false))
        << "the world matrix moved the quad away";
    // The miss overwrites the 5 left by the hit before it, so a stale distance is not mistaken for
    // a new one.
    EXPECT_EQ(distance, kNoHitDistance);
    EXPECT_FALSE(model->RayHitsTriangles({10.5f, 0.5f, -1}, {10.5f, 0.5f, -5}, &distance, false))
        << "nothing behind the start counts";
    // A geoset that skips ray tests is never hit.
    model->geosets[0].mesh->flags |= kGeosetSkipsRayTests;
    // The flag takes effect without another Draw: the same segment would otherwise hit the quad in
    // the pose already made.
    EXPECT_FALSE(model->RayHitsTriangles({10.5f, 0.5f, 5}, {10.5f, 0.5f, -5}, &distance, false));
}

TEST_F(ModelBounds, MissedShapesWithoutFlag0x20NeverReachTheTriangles) {
    ModelLoader l = testing::QuadLoader();
    // A small sphere shape far from the quad.
    l.collisionShapes.push_back({{"shape", 1, 0, 0, {}, {}, {}}, 2, {0, 0, 100, 1, 0, 0}});
    l.nodePositions.push_back({0, 0, 0});
    ModelRef model = Build(l, kLoadCollisionShapes);
    ASSERT_TRUE(model);
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    float triangle = -1, shape = -1, centre = -1;
    const std::uint32_t result = model->HitTest({0.5f, 0.5f, 5}, 1.0f, {0.5f, 0.5f, -5},
                                                kHitReportSphere | kHitTestShapes | kHitTestTriangles, &triangle,
                                                &shape, &centre, false);
    EXPECT_EQ(result, 2u) << "a sphere hit, no shape, and the triangles never tested";
    EXPECT_NEAR(triangle, 5.0f, 1e-4f) << "the sphere distance in the triangle output";
    const std::uint32_t onward =
        model->HitTest({0.5f, 0.5f, 5}, 1.0f, {0.5f, 0.5f, -5},
                       kHitTestShapes | kHitTestTriangles | kHitTrianglesAfterShapeMiss, &triangle, &shape, &centre,
                       false);
    // In these calls bit 8 comes with a triangle distance and bit 4 with a shape distance. Here
    // the shape is missed, but the extra flag lets the test go on to the quad.
    EXPECT_EQ(onward, 1u | 8u);
    EXPECT_EQ(shape, kNoHitDistance);
    EXPECT_NEAR(triangle, 5.0f, 1e-4f);
    // Through the shape, outside the model's sphere: a shape hit at its closest point, and its
    // distance kept for the caller although the triangles were not asked for.
    const std::uint32_t through = model->HitTest({0, 0, 110}, 1.0f, {0, 0, 90}, kHitTestShapes, &triangle, &shape,
                                                 &centre, false);
    EXPECT_EQ(through, 1u | 4u);
    // The segment runs down the axis from z 110 through the centre at z 100. The closest point to
    // the centre is 10 away, whereas the sphere's surface would already be met at 9.
    EXPECT_NEAR(shape, 10.0f, 1e-3f);
    EXPECT_EQ(triangle, kNoHitDistance);
}

TEST_F(ModelBounds, PerSequenceExtentsNeedACurrentSequence) {
    ModelLoader l = testing::QuadLoader();
    // The radius of 3 matters as much as the box: with a radius near zero the builder would
    // discard this extent and use the model's.
    l.sequences[0].boxMax = {4, 4, 4};
    l.sequences[0].radius = 3;
    ModelRef model = Build(l);
    ASSERT_TRUE(model && model->animation);
    Float3 max{}, min{};
    model->GetCurrentBoundingBox(max, min);
    EXPECT_EQ(max, (Float3{4, 4, 4}));
    EXPECT_FALSE(model->GetSequenceBoundingBox(1, max, min)) << "an index equal to the extent count";
    // The sequence extents are built for this model too, but without an animation object no
    // sequence is current, so the box must come from the model.
    ModelRef still = Build(l, kLoadNoAnimation);
    still->GetCurrentBoundingBox(max, min);
    EXPECT_EQ(max, (Float3{1, 1, 0})) << "without an animation object: the model's own box";
    EXPECT_EQ(still->GetBoundingSphere()[3], 1.0f);
}

TEST_F(ModelBounds, DrawAtScaledSetsTheScaledFlagOnlyForAScaleOtherThanOne) {
    ModelRef model = Build(testing::QuadLoader());
    model->DrawAtScaled({0, 0, 0}, 0, {0, 0, 1}, {1, 1, 1}, {}, {});
    EXPECT_EQ(model->flags & kModelScaled, 0u);
    // Only the third factor differs from 1, which shows that one axis is enough to set the flag.
    model->DrawAtScaled({0, 0, 0}, 0, {0, 0, 1}, {1, 1, 2}, {}, {});
    EXPECT_NE(model->flags & kModelScaled, 0u);
}

// The sequence plays from tick 0 to 1000 and the node moves up 100 over it.
ModelLoader MovingLoader(std::int32_t sequenceFlags) {
    ModelLoader l = testing::QuadLoader();
    l.sequences[0].flags = sequenceFlags;
    l.bones[0].node.translation = {3, {0, 1000}, {0, 0, 0, 0, 0, 100}};
    return l;
}

TEST(ModelAnimationPlayback, TheTickFactorIsTheInverseOfTheDurationFactor) {
    EXPECT_FLOAT_EQ(kAnimationTicksPerSecond * kSequenceSecondsPerTick, 1.0f);
    ModelRef model = Build(MovingLoader(0));
    SequenceInfo info;
    ASSERT_TRUE(model->GetSequenceInfo(0, info));
    EXPECT_FLOAT_EQ(static_cast<float>(info.duration) * kSequenceSecondsPerTick, 1.0f) << "1000 ticks, one second";
}

TEST(ModelAnimationPlayback, ATransitionBlendsTheOldPoseIntoTheNewSequenceOverItsTime) {
    ModelLoader l = MovingLoader(0);
    // The second sequence has no keys of its own: the node rests at 0.
    l.sequences.push_back({"Walk", 2000, 3000, 0, 0, 0, {0, 0, 0}, {1, 1, 0}, 1});
    // Poses the model afresh and returns the z translation of its first geoset's matrix, so each
    // call sees the animation time of that moment.
    const auto height = [](Model& model) {
        ResetModelDrawState();
        model.Draw(Matrix4::Identity(), 1.0f, {}, {});
        return GetRingMatrix(model.geosets[0].matrixBlock)->m[14];
    };
    struct Case {
        bool on;
        std::int32_t ticks;
        float atChange, halfWay, after;
    };
    // The old pose stands at height 50 and the new one at 0. Over 100 ticks the blend gives 50 at
    // the change, 25 after 50 ticks and 0 after 150. Switched off, or with a time of 0, the pose
    // jumps to 0 at once.
    for (const Case c : {Case{true, 100, 50, 25, 0}, Case{false, 100, 0, 0, 0}, Case{true, 0, 0, 0, 0}}) {
        ModelRef model = Build(l);
        ASSERT_TRUE(model && model->animation);
        model->AdvanceAnimation(500);
        model->SetTransitionTime(c.ticks);
        model->SetTransitionEnabled(c.on);
        ASSERT_TRUE(model->SetSequence(1, 0));
        EXPECT_NEAR(height(*model), c.atChange, 1e-3f) << c.on << " " << c.ticks;
        model->AdvanceAnimation(50);
        EXPECT_NEAR(height(*model), c.halfWay, 1e-3f) << c.on << " " << c.ticks;
        model->AdvanceAnimation(100);
        EXPECT_NEAR(height(*model), c.after, 1e-3f) << c.on << " " << c.ticks;
    }
}

// Counts the passes its model reports, answers what the test sets, and may start the first
// sequence again at each pass.
struct PassOwner final : ModelOwner {
    // Handing itself to the OwnedModel is what makes this object the owner that the model's passes
    // are reported to.
    explicit PassOwner(ModelRef held = ModelRef()) : model(*this, std::move(held)) {}
    int OnSequencePassEnd(std::int32_t sequence) override {
        ++ends;
        last = sequence;
        // This calls back into the model while its AdvanceAnimation is still running, so the
        // advance must cope with a sequence that changes under it.
        if (restart) model->SetSequence(0, 1);
        return answer;
    }
    OwnedModel model;
    int ends = 0;
    std::int32_t last = -1;
    int answer = 1;
    bool restart = false;
};

TEST(ModelAnimationPlayback, ANonLoopingSequenceStopsAtItsEndAndTellsItsOwnerOnce) {
    ModelRef model = Build(MovingLoader(kSequenceNoLoop));
    ASSERT_TRUE(model && model->animation);
    PassOwner owner(model);
    EXPECT_EQ(model->AdvanceAnimation(600), 1);
    EXPECT_EQ(owner.ends, 0);
    // An answer of 0 differs from the 1 that an advance returns when nobody is asked, so the
    // return values below show whether the owner was called.
    owner.answer = 0;
    EXPECT_EQ(model->AdvanceAnimation(600), 0) << "the owner's answer is the advance's";
    // 600 + 600 is 1200, held at the sequence's end of 1000.
    EXPECT_EQ(model->animation->Time(), 1000);
    EXPECT_EQ(owner.ends, 1);
    EXPECT_EQ(owner.last, 0);
    EXPECT_EQ(model->AdvanceAnimation(600), 1) << "no pass ended: the owner is not asked";
    EXPECT_EQ(model->animation->Time(), 1000) << "held at its last frame";
    EXPECT_EQ(owner.ends, 1);
    ResetModelDrawState();
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    const Matrix4* posed = GetRingMatrix(model->geosets[0].matrixBlock);
    ASSERT_NE(posed, nullptr);
    EXPECT_NEAR(posed->m[14], 100.0f, 1e-3f) << "the node's last key";
}

TEST(ModelAnimationPlayback, ALoopingSequenceWrapsAndTellsItsOwnerEachPass) {
    ModelRef model = Build(MovingLoader(0));
    PassOwner owner(model);
    model->AdvanceAnimation(1250);
    // 1250 runs 250 past the end of the 1000-tick pass, and the time goes on from there.
    EXPECT_EQ(model->animation->Time(), 250);
    EXPECT_EQ(owner.ends, 1);
    ResetModelDrawState();
    model->Draw(Matrix4::Identity(), 1.0f, {}, {});
    EXPECT_NEAR(GetRingMatrix(model->geosets[0].matrixBlock)->m[14], 25.0f, 1e-3f) << "a quarter of the way up";
    model->SetTimeScale(false, 2.0f);
    model->AdvanceAnimation(100);
    // 250 + 100 * 2 = 450.
    EXPECT_EQ(model->animation->Time(), 450) << "the speed scales the step";
    EXPECT_TRUE(Model::Copy(model.Get())->animation) << "a copy gets its own animation object";
    // An owner that starts the sequence again at the end of a pass: the new start stands.
    model->SetTimeScale(false, 1.0f);
    owner.restart = true;
    // 450 + 600 passes the end by 50. The owner restarts the sequence inside the callback, and
    // writing the wrapped 50 afterwards would undo that.
    model->AdvanceAnimation(600);
    EXPECT_EQ(model->animation->Time(), 0) << "the restart's time, not the wrapped time of the pass";
    ModelRef still = Build(MovingLoader(0), kLoadNoAnimation);
    EXPECT_FALSE(still->SetSequence(0, 0)) << "no animation object: refused";
    EXPECT_EQ(still->AdvanceAnimation(10), 1);
    EXPECT_EQ(still->GetSequenceCount(), 0);
}

TEST(ModelAnimationPlayback, OnlyTheModelsCurrentHolderHearsItsPasses) {
    ModelRef first = Build(MovingLoader(0));
    ModelRef second = Build(MovingLoader(0));
    PassOwner a(first);
    // The sequence is 1000 ticks long, so each advance by 1000 in this test ends exactly one pass.
    first->AdvanceAnimation(1000);
    EXPECT_EQ(a.ends, 1);
    Model::Copy(first.Get())->AdvanceAnimation(1000);
    EXPECT_EQ(a.ends, 1) << "a copy starts without an owner";
    a.model = second;
    first->AdvanceAnimation(1000);
    EXPECT_EQ(a.ends, 1) << "the model let go tells nobody";
    second->AdvanceAnimation(1000);
    EXPECT_EQ(a.ends, 2);
    {
        PassOwner b(second);
        second->AdvanceAnimation(1000);
        EXPECT_EQ(b.ends, 1) << "the later holder hears it";
        EXPECT_EQ(a.ends, 2);
        // By now b is the owner of this model. Letting go may clear the owner only if it is still
        // the one letting go, or b would fall silent.
        a.model = ModelRef();
        second->AdvanceAnimation(1000);
        EXPECT_EQ(b.ends, 2) << "the earlier holder letting go leaves the later one its model";
    }
    // The holder is gone: telling it now would reach a dead object.
    EXPECT_EQ(second->AdvanceAnimation(1000), 1);
    EXPECT_EQ(a.ends, 2);
}

TEST(ModelAnimationPlayback, AnAimedNodeTurnsItsXAxisTowardsThePointUntilReleased) {
    ModelRef model = Build(testing::QuadLoader());
    ASSERT_TRUE(model && model->animation);
    EXPECT_EQ(model->AimNode(5, {0, 0, 0}), 0) << "a node the model lacks";
    Matrix4 world = Matrix4::Identity();
    world.m[12] = 100;
    // The point is given in world space before any world matrix is known. Draw then puts the node
    // at (100, 0, 0), from where (100, 50, 0) lies along +y, so the tip of the x axis lands on
    // (100, 1, 0).
    ASSERT_EQ(model->AimNode(0, {100, 50, 0}), 1);
    ResetModelDrawState();
    model->Draw(world, 1.0f, {}, {});
    const Matrix4* posed = GetRingMatrix(model->geosets[0].matrixBlock);
    ASSERT_NE(posed, nullptr);
    const Vector3 tip = TransformPoint({1, 0, 0}, *posed);
    EXPECT_NEAR(tip.x, 100.0f, 1e-4f);
    EXPECT_NEAR(tip.y, 1.0f, 1e-4f) << "x now points along +y, at the world point";
    EXPECT_EQ(model->ReleaseNodeAim(0), 1);
    model->Draw(world, 1.0f, {}, {});
    // Released, the x axis points along +x again and its tip is at 100 + 1.
    EXPECT_NEAR(TransformPoint({1, 0, 0}, *GetRingMatrix(model->geosets[0].matrixBlock)).x, 101.0f, 1e-4f);
    EXPECT_EQ(Build(testing::QuadLoader(), kLoadNoAnimation)->AimNode(0, {0, 0, 0}), 0);
    ResetModelDrawState();
}

}  // namespace
}  // namespace tessera
