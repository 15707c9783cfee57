// A visible agent's model, loaded through the model layer's services with a player's colour,
// paints its team-colour layers, and only those, in that player's colour from the demo data's
// colour images.
#include <gtest/gtest.h>

#include "base/ini_registry.h"
#include "base/standard_colors.h"
#include "demo_map_fixture.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "model/model.h"
#include "model/model_cache.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"
#include "object/classes/visible_model.h"

namespace tessera {
namespace {

class TeamColourTest : public testing::DemoMapTest {
  protected:
    void SetUp() override {
        GraphicsServicePort::Install(GraphicsServices());
        DemoMapTest::SetUp();
        ClearModelCache();
        InstallSceneModelServices();
    }
    void TearDown() override {
        RemoveSceneModelServices();
        ClearModelCache();
        ReleaseColorTextures();
        DestroyIniRegistry();
        DemoMapTest::TearDown();
        StopImages();
        GraphicsServicePort::TakeBack();
    }
};

TEST_F(TeamColourTest, AModelLoadedForAPlayerWearsThatPlayersColour) {
    ASSERT_TRUE(GetIniRegistry().Load(testing::SourcePath("data/base/settings/interface.ini").c_str()));
    VisibleModelServices& services = GetVisibleModelServices();
    const auto instance = services.CreateModelInstance(kFullModelInstance);
    ASSERT_TRUE(instance);
    services.LoadModelWithPlayerColour(*instance, "units\\kindred\\kfot.model", false, 0, 1);
    auto* const scene = dynamic_cast<SceneModelInstance*>(instance.Get());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetModel(), nullptr);
    // The footman's armour keeps its own texture; its tabard (material 1) wears the colour.
    const auto worn = [&](const std::size_t material) {
        return scene->GetModel()->materials[material]->layers[0].textures[0].Get();
    };
    ASSERT_NE(worn(1), nullptr);
    EXPECT_EQ(worn(1), GetCachedPlayerColorTexture(1, kOpaqueAlphaLevel));
    ASSERT_NE(worn(0), nullptr) << "the armour texture loads";
    EXPECT_NE(worn(0), worn(1));
    // Slot 1 of the demo palette: (40, 90, 230).
    EXPECT_EQ(GetPlayerColor(1, kOpaqueAlphaLevel), 0xFF285AE6u);

    // A later colour replaces it; a slot outside the palette changes nothing.
    services.ApplyPlayerColour(*instance, 4, true);
    EXPECT_EQ(worn(1), GetCachedPlayerColorTexture(4, kOpaqueAlphaLevel));
    services.ApplyPlayerColour(*instance, 99, true);
    EXPECT_EQ(worn(1), GetCachedPlayerColorTexture(4, kOpaqueAlphaLevel));
    EXPECT_NE(worn(0), worn(1));
}

}  // namespace
}  // namespace tessera
