/*
 * Runs ModelInstanceList against a fake scene that answers visibility, tree and ray questions from
 * containers the test fills. The fixture installs the scene before a test and takes it away after;
 * the test builds instances, passes them to Collect and reads back entries, picks or colours.
 * Reset ends a frame: it drops the entries, lets go of their instances and may shrink the storage.
 * Scene and list belong to the fixture, so each test starts with both empty.
 */
#include "model/model_instance_list.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "model/model_instance_stand_in.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Instances with attached children, a visibility each, and ray hits by instance.
class FakeScene final : public ModelInstanceScene {
  public:
    void UpdateFrustumPlanes() override { ++frustumUpdates; }
    bool Render(ModelInstance& instance, SceneCamera*, float, int) override {
        // Latches on a render with no earlier frustum update. A Collect without the update flag
        // can set it too, so it means something only in a test that asks for the update.
        if (frustumUpdates == 0) renderedBeforeFrustum = true;
        return !hidden.contains(&instance);
    }
    void VisitTree(ModelInstance& root, void (*visit)(ModelInstance&, void*), void* context) override {
        visit(root, context);
        // Indexing adds an empty entry for a childless instance. The recursion may add more while
        // this loop runs, which is fine because std::map keeps references to its values valid on
        // insert.
        for (ModelInstance* child : children[&root]) VisitTree(*child, visit, context);
    }
    bool HitTestSegment(ModelInstance& instance, const Vector3&, const Vector3&, std::uint32_t, float*) override {
        ++segmentTests;
        return hits.contains(&instance);
    }
    std::uint32_t HitTest(ModelInstance& instance, const Vector3&, const Vector3&, std::uint32_t,
                          float distances[3]) override {
        const auto found = kinds.find(&instance);
        if (found == kinds.end()) return 0;
        // One distance fills all three slots; an unlisted instance returns above and leaves them
        // unwritten.
        distances[0] = distances[1] = distances[2] = found->second.second;
        return found->second.first;
    }
    std::set<const ModelInstance*> hidden;
    std::set<const ModelInstance*> hits;
    std::map<const ModelInstance*, std::pair<std::uint32_t, float>> kinds;
    std::map<const ModelInstance*, std::vector<ModelInstance*>> children;
    int segmentTests = 0;
    int frustumUpdates = 0;
    bool renderedBeforeFrustum = false;
};

class ModelInstanceListTest : public ::testing::Test {
  protected:
    void SetUp() override { SetModelInstanceScene(&scene_); }
    // Runs before the fixture's members are destroyed, so the installed pointer is cleared while
    // scene_ still exists.
    void TearDown() override { SetModelInstanceScene(nullptr); }
    static RefPtr<StandInModelInstance> Make() {
        // Adopt takes over the reference added here, so a new instance has a count of 1, held by
        // the handle.
        return RefPtr<StandInModelInstance>::Adopt(
            [] { auto* i = new StandInModelInstance(kFullModelInstance); i->AddRef(); return i; }());
    }
    FakeScene scene_;
    ModelInstanceList list_;
};

TEST_F(ModelInstanceListTest, AnInvisibleRootStillGivesItsVisibleAttachments) {
    const auto root = Make();
    const auto attached = Make();
    scene_.children[root.Get()] = {attached.Get()};
    scene_.hidden.insert(root.Get());
    // The result is 0 although one entry is added: it tells of the root and does not count
    // entries.
    EXPECT_EQ(list_.Collect(*root, 0.1f, nullptr, 7, true), 0);
    // The planes follow the view before any instance is tested against them, once per tree.
    EXPECT_EQ(scene_.frustumUpdates, 1);
    EXPECT_FALSE(scene_.renderedBeforeFrustum);
    ASSERT_EQ(list_.GetUsedCount(), 1u);
    EXPECT_EQ(list_.GetEntries()[0].instance.Get(), attached.Get());
    EXPECT_EQ(list_.GetEntries()[0].value, 0);
    list_.Reset();
    scene_.hidden.clear();
    EXPECT_EQ(list_.Collect(*root, 0.1f, nullptr, 7), 1);
    EXPECT_EQ(list_.GetEntries()[0].value, 7) << "the root carries the caller's value";
    list_.Reset();
    EXPECT_EQ(root->RefCount(), 1) << "a reset lets the instances go";
    // A caller that set the planes for many trees asks for no update per tree.
    EXPECT_EQ(scene_.frustumUpdates, 1);
    list_.Reset();
}

TEST_F(ModelInstanceListTest, ASkipMaskCoveringEveryInstanceRunsNoRayTest) {
    const auto a = Make();
    a->flags = 1;
    scene_.hits.insert(a.Get());
    list_.Collect(*a, 0, nullptr, 0);
    // Mask 1 shares a bit with flags 1, so the instance is skipped; mask 2 below shares none (1 &
    // 2 is 0), so the ray test runs.
    EXPECT_FALSE(list_.Pick({}, {0, 0, 1}, 1, 0));
    EXPECT_EQ(scene_.segmentTests, 0);
    EXPECT_TRUE(list_.Pick({}, {0, 0, 1}, 2, 0));
}

TEST_F(ModelInstanceListTest, TheStorageHalvesStepByStepButNeverBelowTheLastCount) {
    std::vector<RefPtr<StandInModelInstance>> many;
    for (int i = 0; i < 64; ++i) many.push_back(Make());
    for (const auto& instance : many) list_.Collect(*instance, 0, nullptr, 0);
    list_.Reset();
    // The size after a reset is the storage kept, not the used count.
    const std::size_t full = list_.GetEntries().size();
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = 0; i < 3; ++i) list_.Collect(*many[static_cast<std::size_t>(i)], 0, nullptr, 0);
        const std::size_t before = list_.GetEntries().size();
        list_.Reset();
        EXPECT_GE(list_.GetEntries().size(), 3u);
        // Storage of 64 may drop to 32 in one Reset but no lower; 400 frames give the steps time
        // to add up.
        EXPECT_GE(list_.GetEntries().size(), before / 2);
    }
    EXPECT_LT(list_.GetEntries().size(), full);
}

TEST_F(ModelInstanceListTest, PickAllRanksHitsAndColoursOnlyWithAllThreeColours) {
    const auto near4 = Make();
    const auto far8 = Make();
    const auto miss = Make();
    scene_.kinds[near4.Get()] = {kPickHitKind4, 1.0f};
    scene_.kinds[far8.Get()] = {kPickHitKind8, 9.0f};
    // The scene answers 0 for miss, which has no entry in kinds, so it gets neither a heap place
    // nor a colour.
    for (const auto* instance : {&near4, &far8, &miss}) list_.Collect(**instance, 0, nullptr, 0);
    const std::uint32_t c2 = 0xFF000002u;
    const std::uint32_t c4 = 0xFF000004u;
    const std::uint32_t c8 = 0xFF000008u;
    ModelPickHeap heap;
    EXPECT_TRUE(list_.PickAll({}, {0, 0, 1}, heap, 0, 0, 0, 0, &c2, &c4, nullptr));
    EXPECT_EQ(near4->colour, 0xFFFFFFFFu) << "a missing colour leaves every colour alone";
    EXPECT_EQ(heap.Size(), 2u);
    EXPECT_EQ(heap.Best().instance.Get(), far8.Get()) << "kind 8 ranks before kind 4 whatever the distance";
    ModelPickHeap second;
    list_.PickAll({}, {0, 0, 1}, second, 0, 0, 0, 0, &c2, &c4, &c8);
    EXPECT_EQ(near4->colour, c4);
    EXPECT_EQ(far8->colour, c8);
    EXPECT_EQ(miss->colour, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tessera
