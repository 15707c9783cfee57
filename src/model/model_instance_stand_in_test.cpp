#include "model/model_instance_stand_in.h"

#include <gtest/gtest.h>

#include "base/option_store.h"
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
    EXPECT_EQ(model->flags, VisibleAgent::kModelFlags | 0x40000u);
    agent.PlayAnimation(0x77, 2, false);
    EXPECT_EQ(model->animationTokens, std::vector<std::uint32_t>{0x77});
    EXPECT_EQ(model->animationFlags, 2u);
    RemoveStandInModelServices();
    DestroyOptionStore();
}

}  // namespace
}  // namespace tessera
