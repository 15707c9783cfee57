// The model's forwards to its animation object: the second selection, the model hook, the world
// state and the nodes' world positions.
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/model_files_fixture.h"
#include "model/model_test_support.h"
#include "platform/support/errors.h"

namespace tessera {
namespace {

// The base SetUp runs first, then the draw state is reset, so that matrices or settings left by an
// earlier test cannot reach these checks.
class ModelWorldState : public testing::ModelFiles {
  protected:
    void SetUp() override {
        ModelFiles::SetUp();
        ResetModelDrawState();
    }
};

TEST_F(ModelWorldState, ForwardsReachTheAnimationObjectOrGiveTheirDefaults) {
    ModelLoader l = testing::FullLoader();
    l.modelEmitters.clear();
    // Node 1 rests at (10, 0, 5), so the translation of 100 along x below must put it at (110, 0,
    // 5).
    l.nodePositions = {{0, 0, 0}, {10, 0, 5}};
    files["full"] = l;
    ModelRef m = Load("full");
    ASSERT_TRUE(m && m->animation && m->IsComposite());
    EXPECT_TRUE(m->SelectSecondary(4));
    EXPECT_EQ(m->animation->SecondarySelection(), 4);
    m->ApplyModelHook(0x1234);
    EXPECT_EQ(m->animation->HookRecord(), 0x1234u);

    Matrix4 at = Matrix4::Identity();
    at.m[12] = 100;
    m->UpdateWorldState(at);
    EXPECT_EQ(m->worldState.m[12], 100.0f);
    m->UpdateNodes(at);
    const Vector3 node = m->animation->NodeWorldPosition(1);
    EXPECT_EQ(node, (Vector3{110, 0, 5}));
    // A scale of 2 turns (10, 0, 5) into (20, 0, 10), and the move then adds 50 along y. Moving
    // first would give y = 100.
    m->UpdateNodesAt(Vector3{0, 50, 0}, 0, Vector3{0, 0, 1}, 2);
    EXPECT_EQ(m->animation->NodeWorldPosition(1), (Vector3{20, 50, 10})) << "scaled, then moved";
    EXPECT_EQ(m->animation->NodeWorldPosition(9), (Vector3{})) << "a node it lacks";

    ModelLoader still = testing::QuadLoader("still");
    // Without bones, nodes and sequences the loaded model has no animation object, which the
    // assertion below confirms before the defaults are tested.
    still.bones.clear();
    still.nodeTable.clear();
    still.nodePositions.clear();
    still.sequences.clear();
    files["still"] = still;
    ModelRef s = Load("still");
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->animation);
    // Cleared first, so the code 3 read below can only come from the failed SelectSecondary.
    platform::support::SetLastErrorCode(0);
    EXPECT_FALSE(s->SelectSecondary(1));
    EXPECT_EQ(platform::support::GetLastErrorCode(), 3u);
    s->UpdateWorldState(at);
    EXPECT_EQ(s->worldState.m[12], 0.0f) << "a simple model keeps no world state";
}

}  // namespace
}  // namespace tessera
