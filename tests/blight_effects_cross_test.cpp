// Blight in a game started as the program starts one, with the layers' services and the models
// started: blighted ground in view gives off the game constants' effect model now and then, and
// each effect goes when its lifetime is over.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <cstddef>

#include "entry/layer_hooks.h"
#include "entry/placed_model_loader.h"
#include "world/map/map_preview_image.h"
#include "world/placed/ambient_effect_layer.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_overlay_facade.h"

namespace tessera {
namespace {

class BlightEffectsCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override {
        InstallLayerHooks();
        RegisterPlacedModelLoader();
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
        RemoveLayerHooks();
    }
    const AmbientEffectLayer* Effects() const {
        return dynamic_cast<const AmbientEffectLayer*>(GetWorld()->Blight().GetBlightEffects());
    }
    // The most effects showing at once over the frames (20 ms each).
    std::size_t MostLiveOver(const int frames) {
        std::size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            Run(1);
            most = std::max(most, Effects()->CountActive());
        }
        return most;
    }
};

TEST_F(BlightEffectsCrossTest, BlightedGroundInViewGivesOffEffectsThatFadeAfterTheirLifetime) {
    ASSERT_NE(Effects(), nullptr) << "the map's set-up made the blight's effect layer";
    EXPECT_EQ(MostLiveOver(150), 0u) << "unblighted ground gives off nothing";

    // As a blight-spreading building does, through the world facade: the ground under the camera.
    WorldSetBlightInCircle(centre_, 1, 1200.0f);
    // One round of effects every two seconds, each blighted point in view by a small chance: a
    // few rounds.
    EXPECT_GT(MostLiveOver(600), 0u) << "the effect model loads and is placed on the blight";

    // Cleared again, the ground gives off no new effect and the last ones go.
    WorldSetBlightInCircle(centre_, 0, 1200.0f);
    Run(300);
    EXPECT_EQ(Effects()->CountActive(), 0u) << "an effect lasts its lifetime only";
}

TEST_F(BlightEffectsCrossTest, TheProgramsStartInstallsThePreviewMarkersAndTheBlightEffects) {
    EXPECT_FALSE(PreviewIconPort::IsDefault());
    EXPECT_FALSE(BlightEffectPort::IsDefault());
}

}  // namespace
}  // namespace tessera
