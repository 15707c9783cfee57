#include "model/model_instance_stand_in.h"

#include <gtest/gtest.h>

#include "base/option_store.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_view.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "object/classes/game_agent.h"

namespace tessera {
namespace {

TEST(StandInModel, AVisibleAgentsModelKeepsWhatItIsTold) {
    InstallStandInModelServices();
    VisibleAgent agent;
    agent.SetModelByPath("Doodads\\Tree.mdx", 3);
    auto* const model = static_cast<StandInModelInstance*>(agent.GetModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->kind, kFullModelInstance);
    EXPECT_EQ(model->path, "Doodads\\Tree.mdx");
    EXPECT_EQ(model->loadFlags, kModelLoadLowDetail);
    EXPECT_EQ(model->playerColour, 3u);
    EXPECT_EQ(model->highFlags, VisibleAgent::kModelShownHighFlags);
    // The extra bit is the one SetSharedAdvance(true) sets in the same word.
    EXPECT_EQ(model->flags, VisibleAgent::kModelFlags | 0x40000u);
    agent.PlayAnimation(0x77, 2, false);
    EXPECT_EQ(model->animationTokens, std::vector<std::uint32_t>{0x77});
    EXPECT_EQ(model->animationFlags, 2u);
    RemoveStandInModelServices();
    DestroyOptionStore();
}

TEST(StandInModel, AVisibleAgentsModelComesFromTheModelCache) {
    // Starts from an empty cache, since a model left by another test would lower the read count.
    ClearModelCache();
    int reads = 0;
    testing::InstallModelFileFunction([&reads](const char* name, ModelLoader& loader, ModelLoadLog&) {
        // Counts failed reads too. The counter is a local captured by reference, so the reader is
        // taken back before the test returns.
        ++reads;
        loader = testing::QuadLoader(name);
        return std::string(name) == "units\\kindred\\kfot.model";
    });
    InstallStandInModelServices();
    VisibleAgent first, second, missing;
    first.SetModelByPath("units\\kindred\\kfot.model", 0);
    // The same file in other letter case must find the entry the first agent made.
    second.SetModelByPath("UNITS\\kindred\\KFOT.model", 1);
    missing.SetModelByPath("units\\none.model", 0);
    const auto* const a = static_cast<StandInModelInstance*>(first.GetModel());
    const auto* const b = static_cast<StandInModelInstance*>(second.GetModel());
    ASSERT_TRUE(a->model && b->model);
    EXPECT_NE(a->model.Get(), b->model.Get()) << "each agent has its own copy";
    // The copies differ, but the mesh behind them is one shared object.
    EXPECT_EQ(a->model->geosets[0].mesh.Get(), b->model->geosets[0].mesh.Get());
    EXPECT_FALSE(static_cast<StandInModelInstance*>(missing.GetModel())->model);
    // One read serves both agents with the same file; the other is the attempt on the missing
    // file.
    EXPECT_EQ(reads, 2) << "one read per file";
    RemoveStandInModelServices();
    ModelFileReaderPort::TakeBack();
    ClearModelCache();
    DestroyOptionStore();
}

}  // namespace
}  // namespace tessera
