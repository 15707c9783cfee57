// The world view's sun reaches the scene's light choice only while the ground's or the objects'
// light set is on, and the two sets share it.
#include "ui/game/world/world_scene_light.h"

#include <gtest/gtest.h>

#include "gfx/lights.h"

namespace tessera {
namespace {

class WorldSceneLightTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetLights(); }
    void TearDown() override { ResetLights(); }
    // The lights the cell at the origin is lit by.
    static std::size_t ChosenLights() {
        SelectLights(8, 0.0f, 0.0f, 0.0f);
        Light* chosen[8] = {};
        return GetCellLights(0.0f, 0.0f, chosen, 8);
    }
};

TEST_F(WorldSceneLightTest, TheSceneSetsSwitchTheSunAndTheOthersLeaveIt) {
    WorldSceneLight light;
    EXPECT_EQ(ChosenLights(), 0u) << "created switched off";
    const struct {
        std::int32_t set;
        bool on;
        bool lit;
    } steps[] = {{0, true, false},
                 {3, true, false},
                 {1, true, true},
                 // The drawing moves from the ground's set to the objects' set: off, then on.
                 {1, false, false},
                 {2, true, true},
                 {3, false, true},
                 {2, false, false}};
    for (const auto& step : steps) {
        light.SetLightSet(step.set, step.on);
        EXPECT_EQ(light.on(), step.lit) << "set " << step.set << " " << step.on;
        EXPECT_EQ(ChosenLights(), step.lit ? 1u : 0u) << "set " << step.set << " " << step.on;
    }
}

TEST_F(WorldSceneLightTest, TheSunLeavesTheListWithTheView) {
    {
        WorldSceneLight light;
        EXPECT_EQ(GetLightListSize(), 1u);
    }
    EXPECT_EQ(GetLightListSize(), 0u);
}

}  // namespace
}  // namespace tessera
