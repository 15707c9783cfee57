// What a copy of a model looks like without touching the shared geometry: the geosets' tint and
// alpha, and the blend codes of the layers. A change first gives this copy its own material.
#include <cmath>

#include "model/model.h"
#include "model/model_materials.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// Blend codes 0 and 1 draw opaque; from 2 on a layer blends (and writes no depth).
constexpr std::int32_t kFirstBlendingCode = 2;
// Set in a layer's flag mask together with a blending code; ResetLayerBlendModes clears it again
// for codes 0 and 1.
constexpr std::uint32_t kBlendedFlag = 0x8;
// One alpha byte step is 1/255, about 0.0039, so two different byte values are never taken for
// equal.
constexpr float kAlphaEpsilon = 1.0e-4f;
// Mesh flags: the kind of geoset highlighting tints, and the mark that it is tinted.
constexpr std::int32_t kMeshHighlightable = 0x4;
constexpr std::int32_t kMeshHighlighted = 0x8;
constexpr std::uint32_t kWhite = 255;

// Copy on write: a material held by more than this slot is cloned, and the clone replaces the
// slot's reference, so writes through the result stay in this model. A negative or too large index
// and an empty slot give null.
Material* ExclusiveMaterial(Model& model, const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.materials.size()) return nullptr;
    po::RefPtr<Material>& slot = model.materials[static_cast<std::size_t>(index)];
    if (!slot) return nullptr;
    if (slot->RefCount() != 1) slot = CloneMaterial(*slot);
    return slot.Get();
}

// The mesh names its material by index and may be shared; the clone goes into this model's own
// list at that same index, so the mesh needs no change.
Material* GeosetMaterial(Model& model, const std::size_t geoset) {
    if (geoset >= model.geosets.size() || !model.geosets[geoset].mesh) return nullptr;
    return ExclusiveMaterial(model, model.geosets[geoset].mesh->material);
}

// The code the layer was loaded with, kept apart from the render state that the setters overwrite.
// A layer without a descriptor counts as 0, which is opaque.
std::int32_t DescriptorCode(const Material& material, const std::size_t layer) {
    if (!material.descriptors || layer >= material.descriptors->descriptors.size()) return 0;
    return material.descriptors->descriptors[layer].blendCode;
}

// M is deduced as const or non-const Model, so IsHighlighted can use the same walk as the setters.
// Nodes without a model are skipped.
template <typename M, typename F>
void ForSubModels(M& model, F&& f) {
    if (!model.IsComposite()) return;
    for (auto& slot : model.slots)
        for (auto& node : slot)
            if (node.model) f(*node.model);
}

// Gives the copy its own material, then replaces the low three bytes of the tint and keeps the top
// one. With 10, 20, 30 a tint of 0xFFFFFFFF becomes 0xFF0A141E.
void SetTint(Model& model, const std::size_t geoset, const std::uint8_t red, const std::uint8_t green,
             const std::uint8_t blue) {
    GeosetMaterial(model, geoset);
    if (geoset >= model.colours.size()) return;
    std::uint32_t& tint = model.colours[geoset].tint;
    tint = (tint & 0xFF000000u) | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// Writes the holder, which belongs to this copy, and only reads the mesh. Groups reach the test as
// unsigned numbers, so a negative group counts as a very high one.
template <typename Pick>
void SetHiddenWhere(Model& model, const std::int32_t value, Pick pick) {
    for (GeosetHolder& holder : model.geosets)
        if (holder.mesh && pick(static_cast<std::uint32_t>(holder.mesh->selectionGroup))) holder.hidden = value;
}

// Clamps to 0..1 before scaling, so the rounded result fits a byte.
std::uint8_t ToByte(const float value) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

// Stores the alpha in each colour record, then adjusts the blend codes of the material that geoset
// uses. Geosets that share a material also share the resulting codes.
void Model::SetGeosetAlpha(const std::uint8_t alphaByte, const bool recurse) {
    const float alpha = static_cast<float>(alphaByte) / 255.0f;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        GeosetColor& record = colours[i];
        // Leaving before GeosetMaterial keeps the shared material when nothing changes; without
        // this, setting the alpha a model already has would clone it.
        if (std::fabs(record.alpha - alpha) < kAlphaEpsilon) continue;
        record.alpha = alpha;
        // Only the top byte changes, and it combines both alphas: byte 128 with a static alpha of
        // 0.5 stores 64.
        record.colour = (record.colour & 0x00FFFFFFu) | (std::uint32_t{ToByte(alpha * record.staticAlpha)} << 24);
        Material* const material = GeosetMaterial(*this, i);
        if (material == nullptr) continue;
        // A part-faded geoset blends its opaque layers; fully shown or gone, they draw as loaded.
        const bool fading = alphaByte != 0 && alphaByte != 255;
        for (std::size_t k = 0; k < material->layers.size(); ++k) {
            std::int32_t& code = material->layers[k].blend.blendMode;
            if (fading) {
                // Codes 0 and 1 rise to 2; a layer that already blends keeps its own code, so an
                // additive or other look survives the fade.
                if (code < kFirstBlendingCode) code = kFirstBlendingCode;
            } else {
                code = DescriptorCode(*material, k);
            }
        }
    }
    if (recurse) ForSubModels(*this, [&](Model& sub) { sub.SetGeosetAlpha(alphaByte, true); });
}

// The first colour record answers for the whole model. Without records the model counts as fully
// shown.
std::uint32_t Model::GetGeosetAlpha() const {
    if (colours.empty()) return 255;
    return static_cast<std::uint32_t>(std::fmin(std::fmax(colours[0].alpha, 0.0f), 1.0f) * 255.0f);
}

void Model::SetGeosetColor(const std::uint8_t red, const std::uint8_t green, const std::uint8_t blue,
                           const bool recurse) {
    for (std::size_t i = 0; i < colours.size(); ++i) SetTint(*this, i, red, green, blue);
    if (recurse) ForSubModels(*this, [&](Model& sub) { sub.SetGeosetColor(red, green, blue, true); });
}

// Unpacks the first record's tint, red in bits 16 to 23. Without records all three come out 0, not
// white.
void Model::GetGeosetColor(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const {
    const std::uint32_t tint = colours.empty() ? 0 : colours[0].tint;
    red = static_cast<std::uint8_t>(tint >> 16);
    green = static_cast<std::uint8_t>(tint >> 8);
    blue = static_cast<std::uint8_t>(tint);
}

// Goes through the material list, not the geosets, so materials no geoset uses are restored as
// well, and each shared one is cloned on the way.
void Model::ResetLayerBlendModes(const bool recurse) {
    for (std::size_t m = 0; m < materials.size(); ++m) {
        Material* const material = ExclusiveMaterial(*this, static_cast<std::int32_t>(m));
        if (material == nullptr) continue;
        for (std::size_t k = 0; k < material->layers.size(); ++k) {
            TextureBlendState& blend = material->layers[k].blend;
            blend.blendMode = DescriptorCode(*material, k);
            // The flag has to follow the code just restored: 2 or more sets it, 0 or 1 clears what
            // SetLayerBlendModes left.
            blend.flagMask = blend.blendMode >= kFirstBlendingCode ? blend.flagMask | kBlendedFlag
                                                                   : blend.flagMask & ~kBlendedFlag;
        }
    }
    if (recurse) ForSubModels(*this, [](Model& sub) { sub.ResetLayerBlendModes(true); });
}

// Gives every layer the same code, whatever it was loaded with. Only code 2 touches the flag here;
// other codes leave it as it was.
void Model::SetLayerBlendModes(const std::int32_t code, const bool recurse) {
    for (std::size_t m = 0; m < materials.size(); ++m) {
        Material* const material = ExclusiveMaterial(*this, static_cast<std::int32_t>(m));
        if (material == nullptr) continue;
        for (LayerRenderState& layer : material->layers) {
            layer.blend.blendMode = code;
            if (code == kFirstBlendingCode) layer.blend.flagMask |= kBlendedFlag;
        }
    }
    if (recurse) ForSubModels(*this, [code](Model& sub) { sub.SetLayerBlendModes(code, true); });
}

// Picks layers by their loaded code, not the current one. A layer switched to 1 is therefore still
// found when the switch is turned on again. Materials are written in place, so copies still
// sharing one change too.
void Model::ReplaceBlendMode2(const bool on) {
    for (const auto& material : materials) {
        if (!material) continue;
        for (std::size_t k = 0; k < material->layers.size(); ++k)
            if (DescriptorCode(*material, k) == 2) material->layers[k].blend.blendMode = on ? 2 : 1;
    }
}

// The highlighted mark lives in the shared mesh, so every copy of the model sees it.
void Model::HighlightGeosets(const std::uint8_t red, const std::uint8_t green, const std::uint8_t blue) {
    for (std::size_t i = 0; i < geosets.size(); ++i) {
        GeosetMesh* const mesh = geosets[i].mesh.Get();
        // Both bits are tested at once: flags 4 pass, while 0 (wrong kind) and 12 (already marked)
        // are skipped.
        if (mesh == nullptr || (mesh->flags & (kMeshHighlightable | kMeshHighlighted)) != kMeshHighlightable) continue;
        mesh->flags |= kMeshHighlighted;
        SetTint(*this, i, red, green, blue);
    }
    ForSubModels(*this, [&](Model& sub) { sub.HighlightGeosets(red, green, blue); });
}

// Takes the mark off and sets the tint to white; a tint given before the highlight is not brought
// back.
void Model::UnhighlightGeosets() {
    constexpr std::int32_t both = kMeshHighlightable | kMeshHighlighted;
    for (std::size_t i = 0; i < geosets.size(); ++i) {
        GeosetMesh* const mesh = geosets[i].mesh.Get();
        if (mesh == nullptr || (mesh->flags & both) != both) continue;
        mesh->flags &= ~kMeshHighlighted;
        SetTint(*this, i, kWhite, kWhite, kWhite);
    }
    ForSubModels(*this, [](Model& sub) { sub.UnhighlightGeosets(); });
}

// Answers from this model's own meshes first and searches the sub-models only if none is marked.
// Once one is found, the remaining sub-models are visited but not searched.
bool Model::IsHighlighted() const {
    constexpr std::int32_t both = kMeshHighlightable | kMeshHighlighted;
    for (const GeosetHolder& holder : geosets)
        if (holder.mesh && (holder.mesh->flags & both) == both) return true;
    bool found = false;
    ForSubModels(*this, [&found](const Model& sub) { found = found || sub.IsHighlighted(); });
    return found;
}

void Model::SetGeosetHiddenByGroup(const std::int32_t group, const std::int32_t value) {
    SetHiddenWhere(*this, value, [group](std::uint32_t g) { return g == static_cast<std::uint32_t>(group); });
}

// Both ends are included, and a range whose lowest is above its highest matches nothing. Group
// 0x80000000 lies inside 3..0xFFFFFFFF because the comparison is unsigned.
void Model::SetGeosetHiddenByGroupRange(const std::uint32_t lowest, const std::uint32_t highest,
                                        const std::int32_t value) {
    SetHiddenWhere(*this, value, [lowest, highest](std::uint32_t g) { return lowest <= g && g <= highest; });
}

}  // namespace tessera
