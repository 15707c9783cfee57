// Materials are shared by the copies of a model until one copy changes them: a change first gives
// the changing copy its own material (and, where the layers differ, its own descriptor set).
#include <algorithm>

#include "gfx/textures.h"
#include "model/model.h"
#include "model/model_materials.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// An empty reference gives a null device pointer, so both callers can store the result without a
// check of their own.
DeviceTexture* DeviceTextureOf(const TextureRef& texture) {
    return texture ? GetTextureDeviceTexture(texture.Get()) : nullptr;
}

// The model's slot holds one reference itself, so a count of 1 means no other copy uses the
// material and it is returned as it is. Otherwise the slot is pointed at a clone first. The clone
// still shares its descriptor set, so a caller that edits descriptors has to test that set's count
// separately. The index must already be in range.
Material& MakeExclusive(Model& model, const std::size_t index) {
    po::RefPtr<Material>& slot = model.materials[index];
    if (slot->RefCount() != 1) slot = CloneMaterial(*slot);
    return *slot;
}

// Asked before MakeExclusive, so a material that does not name the id stays shared.
bool NamesId(const Material& material, const std::int32_t id) {
    for (const LayerDescriptor& d : material.descriptors->descriptors) {
        if (d.replaceableId[0] == id || d.replaceableId[1] == id) return true;
    }
    return false;
}

}  // namespace

// The layer vector is copied by value, but only the reference to the descriptor set is. Source and
// copy then both hold the set, and that raised count is what AddLayer and RemoveLastLayer test
// before they edit it.
po::RefPtr<Material> CloneMaterial(const Material& source) {
    po::RefPtr<Material> copy(new Material());
    copy->layers = source.layers;
    copy->descriptors = source.descriptors;
    return copy;
}

void UnshareDescriptors(Material& material) {
    po::RefPtr<LayerDescriptorSet> own(new LayerDescriptorSet());
    own->descriptors = material.descriptors->descriptors;
    material.descriptors = std::move(own);
}

// Appends a layer, its descriptor and its alpha byte together; the descriptor's layerSlot ties the
// layer to that byte.
void Model::AddLayer(const std::size_t index, const TextureRef& texture, const std::int32_t blendCode,
                     const std::uint32_t layerFlags) {
    if (index >= materials.size()) return;
    Material& material = MakeExclusive(*this, index);
    // Say two copies share a set of one descriptor and have one layer each. The first copy to add
    // a layer finds 1 equal to 1 and appends to the shared set. The second then finds 2
    // descriptors against its 1 layer, takes its own set, cuts it back to 1 below and appends
    // there, so each copy reads its own descriptor at index 1.
    if (material.descriptors->RefCount() > 1 && material.descriptors->descriptors.size() != material.layers.size())
        UnshareDescriptors(material);
    LayerRenderState state;
    state.vertexLayout = 3;
    state.blend.flagMask = layerFlags;
    state.blend.stage0Operation = 1;
    state.blend.stage0Texture = DeviceTextureOf(texture);
    state.blend.blendMode = blendCode;
    state.textures[0] = texture;
    // A shared set whose count matches gets the descriptor in place; the other sharers never walk
    // past their own layer count.
    if (material.descriptors->descriptors.size() > material.layers.size())
        material.descriptors->descriptors.resize(material.layers.size());
    material.layers.push_back(std::move(state));
    LayerDescriptor d;
    d.blendCode = blendCode;
    d.coordinateSet = {0, 0};
    // Read before the push_back below, so the slot is the index the new byte will get: with three
    // bytes stored, the layer gets slot 3 and byte 3 starts at 255.
    d.layerSlot = static_cast<std::int32_t>(layerAlpha.size());
    material.descriptors->descriptors.push_back(d);
    layerAlpha.push_back(255);
}

void Model::RemoveLastLayer(const std::size_t index) {
    if (index >= materials.size()) return;
    Material& material = MakeExclusive(*this, index);
    // This set is shortened at the end, which would take descriptors away from the other copies if
    // it were still shared.
    if (material.descriptors->RefCount() > 1) UnshareDescriptors(material);
    // The empty test also protects the index below, since size() - 1 on zero layers would wrap to
    // a huge value.
    if (material.layers.empty() || material.descriptors->descriptors.size() < material.layers.size()) return;
    // Indexed by the layer count and not taken from the back, because a set that was shared may
    // hold more descriptors than this copy has layers.
    const std::int32_t slot = material.descriptors->descriptors[material.layers.size() - 1].layerSlot;
    // Erasing closes the gap: removing slot 2 from {10, 20, 30, 40} leaves {10, 20, 40}, so the
    // byte of slot 3 is now found at 2.
    if (slot >= 0 && static_cast<std::size_t>(slot) < layerAlpha.size()) layerAlpha.erase(layerAlpha.begin() + slot);
    // The later slots move down in this copy only: a set shared with other copies is unshared
    // first, since their alpha bytes did not move.
    for (std::size_t m = 0; m < materials.size(); ++m) {
        if (m == index) continue;
        const auto& others = materials[m]->descriptors->descriptors;
        // Looked up before cloning, so a material whose slots all lie at or below the removed one
        // remains shared.
        if (std::none_of(others.begin(), others.end(), [&](const LayerDescriptor& d) { return d.layerSlot > slot; }))
            continue;
        Material& other = MakeExclusive(*this, m);
        if (other.descriptors->RefCount() > 1) UnshareDescriptors(other);
        for (LayerDescriptor& d : other.descriptors->descriptors) {
            if (d.layerSlot > slot) --d.layerSlot;
        }
    }
    Material& own = *materials[index];
    own.layers.pop_back();
    // Cuts to the layer count instead of dropping one entry, which also removes surplus
    // descriptors that another sharer had appended.
    own.descriptors->descriptors.resize(own.layers.size());
}

// Puts the texture in each layer stage whose descriptor names the id, then passes it to ribbons,
// particles and, on request, sub-models. The last three are reached in composite models only.
void Model::SetReplaceableTexture(const std::int32_t id, const TextureRef& texture, const bool recurse) {
    DeviceTexture* const device = DeviceTextureOf(texture);
    for (std::size_t m = 0; m < materials.size(); ++m) {
        if (!NamesId(*materials[m], id)) continue;
        Material& material = MakeExclusive(*this, m);
        // A shared set can be longer than this copy's layer list, so the walk stops at the shorter
        // of the two.
        const std::size_t count = std::min(material.layers.size(), material.descriptors->descriptors.size());
        for (std::size_t i = 0; i < count; ++i) {
            const LayerDescriptor& d = material.descriptors->descriptors[i];
            LayerRenderState& state = material.layers[i];
            // The two stages are tested apart, so a layer that names the id twice gets the texture
            // in both. The reference and the device pointer of a stage are set together to keep
            // them in step.
            if (d.replaceableId[0] == id) {
                state.textures[0] = texture;
                state.blend.stage0Texture = device;
            }
            if (d.replaceableId[1] == id) {
                state.textures[1] = texture;
                state.blend.stage1Texture = device;
            }
        }
        // Inside the material loop, so the ribbons are told once for each material that names the
        // id, and not at all when none does.
        if (!IsComposite()) continue;
        for (RibbonEmitter& ribbon : ribbons) ribbon.SetReplaceableTexture(id, device);
    }
    if (!IsComposite()) return;
    // Particles go by their own id and do not depend on what the materials name.
    for (const ParticleEmitterRef& particle : particles) {
        if (particle->GetReplaceableTextureId() == id) particle->SetReplaceableTexture(texture);
    }
    if (!recurse) return;
    for (auto& slot : slots) {
        for (SubModelNode& node : slot) {
            // Passes true on, so the texture reaches sub-models at every depth.
            if (node.model) node.model->SetReplaceableTexture(id, texture, true);
        }
    }
}

// Gives 0 only when the callback stopped the walk by returning 0. A null callback counts as a
// finished walk and gives 1.
int Model::ForEachMaterialTextures(const MaterialTexturesCallback callback, void* const data) const {
    if (callback == nullptr) return 1;
    // One vector serves all materials and is refilled for each, so a callback that wants to keep
    // records must copy them. A material without layers is still reported, with an empty vector.
    std::vector<MaterialTextureRecord> records;
    for (std::size_t m = 0; m < materials.size(); ++m) {
        const Material& material = *materials[m];
        const std::size_t count = std::min(material.layers.size(), material.descriptors->descriptors.size());
        records.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const LayerRenderState& state = material.layers[i];
            const LayerDescriptor& d = material.descriptors->descriptors[i];
            records.push_back({state.textures, state.blend.blendMode, state.blend.flagMask, d.replaceableId});
        }
        if (callback(m, records, data) == 0) return 0;
    }
    return 1;
}

}  // namespace tessera
