#pragma once
// For the preview's tests: what the shown model's layers wear.

#include <cstdint>
#include <vector>

#include "editor/app/views/model_preview_scene.h"
#include "model/model.h"
#include "model/scene_model_instance.h"

namespace tessera::testing_support {

// The texture the shown model's layers take for a replaceable id; null without a model or when no
// layer names the id.
inline const platform::objects::RefObject* ShownReplaceableTexture(const ModelPreviewScene& scene,
                                                                   const std::int32_t id) {
    const SceneModelInstance* const instance = scene.Instance();
    const Model* const model = instance != nullptr ? instance->GetModel() : nullptr;
    if (model == nullptr) return nullptr;
    struct Search {
        std::int32_t id;
        const platform::objects::RefObject* found;
    } search{id, nullptr};
    model->ForEachMaterialTextures(
        [](std::size_t /*material*/, const std::vector<MaterialTextureRecord>& layers, void* data) {
            auto& wanted = *static_cast<Search*>(data);
            for (const MaterialTextureRecord& layer : layers) {
                if (layer.replaceableIds[0] == wanted.id) wanted.found = layer.textures[0].Get();
            }
            return 1;
        },
        &search);
    return search.found;
}

}  // namespace tessera::testing_support
