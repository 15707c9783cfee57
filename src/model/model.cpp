#include "model/model.h"

#include <algorithm>
#include <cmath>

namespace tessera {

std::array<float, 16> IdentityMatrix16() {
    std::array<float, 16> m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

std::uint8_t ChannelToByte(const float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Model::Model() : worldMatrix(IdentityMatrix16()) {}

ModelRef Model::CreateSimple() {
    ModelRef model(new Model());
    model->extent.Reset(new ModelExtent());
    return model;
}

ModelRef Model::CreateComposite() {
    ModelRef model = CreateSimple();
    model->flags |= kModelComposite;
    return model;
}

ModelRef Model::Copy(const Model* const source) {
    if (source == nullptr) return ModelRef();
    ModelRef copy(new Model());
    copy->flags = source->flags;
    copy->extent = source->extent;
    copy->geosets.reserve(source->geosets.size());
    for (const GeosetHolder& holder : source->geosets) copy->geosets.push_back({-1, holder.mesh, holder.hidden, nullptr});
    copy->materials = source->materials;
    copy->textures = source->textures;
    copy->layerAlpha = source->layerAlpha;
    copy->colours = source->colours;
    copy->collisionMatrices = source->collisionMatrices;
    if (source->IsComposite()) {
        copy->slots.resize(source->slots.size());
        for (std::size_t i = 0; i < source->slots.size(); ++i) {
            for (const SubModelNode& node : source->slots[i]) copy->slots[i].push_back({Copy(node.model.Get()), node.mark});
        }
        copy->slotVisibility.assign(source->slots.size(), 0);
        copy->modelEmitters = source->modelEmitters;
        for (ModelEmitter& emitter : copy->modelEmitters) emitter.particle = Copy(emitter.particle.Get());
    }
    return copy;
}

void Model::SetGeosetAlpha(const std::size_t geoset, const float alpha) {
    if (geoset >= colours.size()) return;
    GeosetColor& colour = colours[geoset];
    colour.alpha = alpha;
    colour.colour = (colour.colour & 0x00FFFFFFu) | (std::uint32_t{ChannelToByte(alpha * colour.staticAlpha)} << 24);
}

void Model::SetEmittersEnabled(const bool on, const bool recurse) {
    if (!IsComposite()) return;
    for (ModelEmitter& emitter : modelEmitters) emitter.enabled = on;
    if (!recurse) return;
    for (auto& slot : slots) {
        for (SubModelNode& node : slot) {
            if (node.model) node.model->SetEmittersEnabled(on, false);
        }
    }
}

}  // namespace tessera
