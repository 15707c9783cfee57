// The demo map's destructables in a game started as the program starts one, with the models
// started: every layer of their models draws a texture of its own, the crates and gates their
// model files', the willow wall's crown the replaceable texture its table row names. Nothing is
// left white for want of a texture.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdint>
#include <vector>

#include "entry/layer_hooks.h"
#include "entry/placed_model_loader.h"
#include "gfx/textures.h"
#include "model/model.h"
#include "model/scene_model_instance.h"
#include "object/type_registry.h"
#include "sim/units/widgets/destructable_types.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

class DemoMapTexturesCrossTest : public testing::GameInterfaceTest {
  protected:
    // As the program's start does: the layers' services (the textures the type data loads by
    // name among them) and the placed objects' model loader.
    void BeforeGameStarts() override {
        InstallLayerHooks();
        RegisterPlacedModelLoader();
    }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
        RemoveLayerHooks();
    }
};

TEST_F(DemoMapTexturesCrossTest, EveryLayerOfTheDestructablesModelsDrawsATextureOfItsOwn) {
    std::vector<Destructable*> destructables;
    ForEachAgentOfType(
        kDestructableCode,
        [](Agent* const agent, void* const list) {
            static_cast<std::vector<Destructable*>*>(list)->push_back(static_cast<Destructable*>(agent));
            return 1;
        },
        &destructables, false);
    ASSERT_FALSE(destructables.empty());
    int replaced = 0;
    for (const Destructable* const d : destructables) {
        SCOPED_TRACE(static_cast<std::uint32_t>(d->typeRecord));
        const ModelInstance* const instance = d->GetModel();
        ASSERT_NE(instance, nullptr);
        const Model* const model = dynamic_cast<const SceneModelInstance*>(instance) != nullptr
                                       ? static_cast<const SceneModelInstance*>(instance)->GetModel()
                                       : nullptr;
        ASSERT_NE(model, nullptr) << "its model file loads: "
                                  << static_cast<const SceneModelInstance*>(instance)->GetModelName();
        const std::int32_t id = GetDestructableTextureId(d->typeRecord);
        for (const auto& material : model->materials) {
            for (std::size_t i = 0; i < material->layers.size(); ++i) {
                const TextureRef& texture = material->layers[i].textures[0];
                ASSERT_TRUE(texture);
                EXPECT_NE(GetTextureAverageColor(texture.Get()), 0xFFFFFFFFu) << "a layer left white";
                if (id != 0 && material->descriptors->descriptors[i].replaceableId[0] == id) {
                    EXPECT_EQ(texture.Get(), GetDestructableTexture(d->typeRecord));
                    ++replaced;
                }
            }
        }
    }
    EXPECT_GT(replaced, 0) << "the willow wall wears its row's texture";
}

}  // namespace
}  // namespace tessera
