// Model emitters, geoset merging and the emitters of a loaded model run through its pose.
#include <gtest/gtest.h>

#include "model/emitter_manager.h"
#include "model/model.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_files_fixture.h"
#include "model/model_test_support.h"

namespace tessera {
namespace {

// Extends the model file fixture with a new emitter manager, a reseeded emitter stream and a reset
// drawing state, so random choices and counts do not depend on which tests ran before.
class ModelEffects : public testing::ModelFiles {
  protected:
    void SetUp() override {
        ModelFiles::SetUp();
        DestroyEmitterManager();
        ResetModelEmitterRandom();
        ResetModelDrawState();
    }
    void TearDown() override {
        // Queue entries point at the objects they draw, so they go before those objects do. The
        // manager is destroyed last, because a model that is released can still hand it an emitter
        // with live particles.
        ClearModelDrawQueues();
        ModelFiles::TearDown();
        DestroyEmitterManager();
    }
};

// Two sequences: the first has weight 0 and is a candidate in every choice, the second has weight
// 0.75 and is one only when the unit random reaches 0.75.
ModelLoader WeightedLoader(const char* name) {
    ModelLoader l = testing::QuadLoader(name);
    l.sequences = {{"Birth", 0, 500, 0, 0, 0, {}, {}, 0}, {"Rare", 500, 1000, 0, 0, 0.75f, {}, {}, 0}};
    return l;
}

TEST_F(ModelEffects, AWeightOfThreeQuartersTakesPartInAQuarterOfTheChoices) {
    files["weighted"] = WeightedLoader("weighted");
    ModelRef m = Load("weighted");
    ASSERT_TRUE(m);
    RandomStream stream(RandomStreamKind::View);
    stream.Seed(5);
    int rare = 0;
    const int draws = 8000;
    // Counts how often index 1, the sequence with weight 0.75, is chosen. The seed is fixed, so
    // the count is the same on each run.
    for (int i = 0; i < draws; ++i) rare += ChooseParticleSequence(*m, stream) == 1 ? 1 : 0;
    // A candidate in a quarter of the draws, then one of two.
    EXPECT_NEAR(rare, draws / 8, draws / 50);

    ModelLoader none = testing::QuadLoader("none");
    none.sequences.clear();
    files["none"] = none;
    // Without sequences the answer is 0, before anything is drawn from the stream.
    EXPECT_EQ(ChooseParticleSequence(*Load("none"), stream), 0);
}

TEST_F(ModelEffects, AModelEmitterFliesItsParticlesOnAfterItStopsAndARateOfZeroMakesNone) {
    files["weighted"] = WeightedLoader("weighted");
    ModelRef particle = Load("weighted");
    ModelEmitterRef e = GetEmitterManager().CreateModelEmitter();
    e->SetParticleModel(particle.Get());
    // Rate 20 and lifetime 1 ask for 1 * 20 * 1.5 = 30 particle slots.
    e->SetEmissionRate(20);
    e->SetLifetime(1);
    e->SetSpeed(10);
    e->SetGravity(0);
    e->SetVisible(true);
    PushMatrixStack();
    LoadIdentityMatrixStack();
    // Stands in for the emitter's node: Update takes the spawn point and direction from the top of
    // the stack, so this has to be in place before the calls.
    TranslateMatrixStack(Vector3{5, 0, 0});
    for (int i = 0; i < 5; ++i) e->Update(0.1f, {}, {});
    PopMatrixStack();
    ASSERT_GT(e->LiveCount(), 0u);
    const ModelParticle& p = e->LiveParticle(0);
    // Straight up (no spread) from the node's origin, moved by its age offset and its frames.
    EXPECT_NEAR(p.position[0], 5.0f, 1e-4f);
    // With gravity at 0 and no spread, the height is speed times age whatever the random age
    // offset was.
    EXPECT_NEAR(p.position[2], 10.0f * p.age, 1e-3f);
    ASSERT_TRUE(p.model);
    EXPECT_NE(p.model.Get(), e->GetParticleModel()) << "each particle has its own copy";

    const std::size_t live = e->LiveCount();
    e->SetVisible(false);
    // A hidden emitter still moves and ages what it has. The oldest particle was born in the first
    // of five steps, so after this sixth step it is at most 0.7 old, within its lifetime of 1.
    e->Update(0.1f, {}, {});
    EXPECT_EQ(e->LiveCount(), live) << "nothing new, nothing old died yet";
    // Another 1.2 seconds outlast even the youngest particle.
    for (int i = 0; i < 12; ++i) e->Update(0.1f, {}, {});
    EXPECT_EQ(e->LiveCount(), 0u);

    e->SetVisible(true);
    e->SetEmissionRate(0);
    // Its rate is never set and starts at 0, so being visible still allocates no slots.
    ModelEmitterRef none = GetEmitterManager().CreateModelEmitter();
    none->SetVisible(true);
    none->Update(0.5f, {}, {});
    EXPECT_EQ(none->Capacity(), 0u);
    GetEmitterManager().ReleaseModelEmitter(none);
    GetEmitterManager().ReleaseModelEmitter(e);
    // The count is read after an update, the step in which released emitters with no particles
    // left are dropped.
    GetEmitterManager().UpdateAll(0.1f, {}, {});
    EXPECT_EQ(GetEmitterManager().ModelEmitterCount(), 0u) << "released emitters without particles go";
}

// A and B share material 0 and the same node group, with B's vertices moved by (2, 4, 6) so they
// can be told apart after merging. C is alone on material 1.
ModelLoader ThreeGeosets() {
    ModelLoader l = testing::QuadLoader("three");
    // The second material is an equal copy of the first, so C staying apart shows that merging
    // goes by material index and not by contents.
    l.materials.push_back(l.materials[0]);
    GeosetRecord a = l.geosets[0];
    a.groupSizes = {2};
    a.groupNodes = {0, 0};
    GeosetRecord b = a;
    for (Float3& p : b.positions) p = {p[0] + 2, p[1] + 4, p[2] + 6};
    GeosetRecord c = l.geosets[0];
    c.material = 1;
    l.geosets = {a, b, c};
    return l;
}

TEST_F(ModelEffects, GeosetsOfOneMaterialMergeIntoOneAppendedGeosetAndARerunStartsOver) {
    files["three"] = ThreeGeosets();
    ModelRef m = Load("three");
    ASSERT_TRUE(m);
    m->MergeGeosetsByMaterial();
    // The sources are hidden and not removed, so their indices stay valid and the merged geoset is
    // appended as number 3, with a colour entry of its own.
    ASSERT_EQ(m->geosets.size(), 4u);
    EXPECT_EQ(m->geosets[0].hidden, 1);
    EXPECT_EQ(m->geosets[1].hidden, 1);
    EXPECT_EQ(m->geosets[2].hidden, 0) << "a material of one geoset makes nothing new";
    const GeosetMesh& ab = *m->geosets[3].mesh;
    ASSERT_EQ(ab.positions.size(), 8u);
    EXPECT_EQ(ab.positions[4], (Float3{2, 4, 6})) << "B's vertices follow A's";
    ASSERT_EQ(ab.indices.size(), 12u);
    EXPECT_EQ(ab.indices[6], 4) << "B's indices raised by A's vertex count";
    EXPECT_EQ(ab.groupSizes, (std::vector<std::int32_t>{2})) << "both list the same nodes: one merged group";
    EXPECT_EQ(ab.groupNodes, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(ab.colourIndex, 3);
    EXPECT_EQ(m->colours.size(), 4u);
    EXPECT_EQ(m->geosets[0].mesh->positions.size(), 4u) << "the shared meshes are unchanged";

    // A rerun drops the merged geoset first; the hidden ones stay hidden and unmerged.
    m->MergeGeosetsByMaterial();
    EXPECT_EQ(m->geosets.size(), 3u);
    EXPECT_EQ(m->colours.size(), 3u);
    // Shown again by hand, A and B become candidates once more and the fourth geoset comes back.
    m->geosets[0].hidden = m->geosets[1].hidden = 0;
    m->MergeGeosetsByMaterial();
    EXPECT_EQ(m->geosets.size(), 4u);
}

TEST_F(ModelEffects, TheMergedCentreIsTheMeanAndAGroupPastSixteenBitIndicesStaysApart) {
    files["three"] = ThreeGeosets();
    ModelRef m = Load("three");
    ASSERT_TRUE(m);
    m->geosets[0].mesh->centre = {0, 0, 0};
    m->geosets[1].mesh->centre = {2, 4, 6};
    m->MergeGeosetsByMaterial();
    ASSERT_EQ(m->geosets.size(), 4u);
    // (0 + 2) / 2 = 1, (0 + 4) / 2 = 2 and (0 + 6) / 2 = 3.
    EXPECT_EQ(m->geosets[3].mesh->centre, (Float3{1, 2, 3}));

    ModelLoader big = ThreeGeosets();
    big.name = "big";
    for (GeosetRecord* g : {&big.geosets[0], &big.geosets[1]}) {
        // All four arrays are per vertex, so they grow together. Each geoset's 40,000 vertices fit
        // 16-bit indices on their own; only the sum goes past 65,536.
        g->positions.assign(40000, {0, 0, 0});
        g->normals.assign(40000, {0, 0, 1});
        g->coordinateSets = {std::vector<std::array<float, 2>>(40000, {0, 0})};
        g->vertexGroups.assign(40000, 0);
    }
    files["big"] = big;
    ModelRef large = Load("big");
    ASSERT_TRUE(large);
    large->MergeGeosetsByMaterial();
    EXPECT_EQ(large->geosets.size(), 3u) << "80,000 vertices cannot be indexed by 16 bits";
    // Sources that were not merged have to stay visible, or their triangles would be drawn by
    // nothing.
    EXPECT_EQ(large->geosets[0].hidden, 0);
}

TEST_F(ModelEffects, ALoadedModelsEmittersRunWhenItIsPosedAndQueueTheirDraws) {
    ModelLoader l = testing::FullLoader();
    // Leaves one particle emitter and one ribbon, which the counts below rely on.
    l.modelEmitters.clear();
    l.particleEmitters[0].lifetime = 2;
    l.particleEmitters[0].speed = 3;
    l.ribbonEmitters[0].rate = 10;
    l.ribbonEmitters[0].lifetime = 1;
    files["fx"] = l;
    ModelRef m = Load("fx");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->particles.size(), 1u);
    ASSERT_EQ(m->ribbons.size(), 1u);
    EXPECT_EQ(GetEmitterManager().WaitingCount(), 2u) << "the cached model's emitter and the copy's";
    for (int i = 0; i < 5; ++i) {
        m->AdvanceAnimation(100);
        m->Draw(Matrix4::Identity(), 1, {}, {});
    }
    EXPECT_GT(m->particles[0]->LiveCount(), 0u);
    // Posing moves the copy's emitter from waiting to running; the cached model is not posed, so
    // its emitter keeps waiting.
    EXPECT_EQ(GetEmitterManager().RunningCount(), 1u);
    m->Update();
    int kinds[6] = {};
    // Counted by kind, because other entries of the model may be in the same queue.
    for (const SortedQueueEntry& e : GetSortedQueue()) ++kinds[e.kind];
    EXPECT_EQ(kinds[kSortedParticleEmitter], 1);
    EXPECT_EQ(kinds[kSortedRibbon], 1);
    ClearModelDrawQueues();

    // The copy goes; its particles drain in the manager.
    const ParticleEmitterRef watch = m->particles[0];
    m.Reset();
    EXPECT_EQ(GetEmitterManager().DyingCount(), 1u);
    GetEmitterManager().QueueDyingEmitterDraws();
    ASSERT_EQ(GetSortedQueue().size(), 1u) << "its live particles are still drawn";
    EXPECT_EQ(GetSortedQueue()[0].object, watch.Get());
    ClearModelDrawQueues();
    // Four seconds in all, twice the lifetime of 2, so even the newest particle runs out and the
    // manager lets the emitter go.
    for (int i = 0; i < 40; ++i) GetEmitterManager().UpdateAll(0.1f, {}, {});
    EXPECT_EQ(watch->LiveCount(), 0u);
    EXPECT_EQ(GetEmitterManager().DyingCount(), 0u);
}

}  // namespace
}  // namespace tessera
