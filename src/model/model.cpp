/*
 * Builds, copies and switches models, and looks up their cameras. A simple model has geosets,
 * materials and an extent; the composite flag opens the rest, such as slots of sub-models,
 * emitters, lights and cameras, and the methods for those parts return early without it. Copy
 * rebuilds the tree slot by slot, sharing some parts by reference and making others anew. Particle
 * emitters are shared with the emitter manager, which is why creating and releasing them goes
 * through it, while lights are plain pointers that the destructor destroys.
 */
#include "model/model.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "gfx/lights.h"
#include "model/emitter_manager.h"
#include "model/scene_camera.h"

namespace tessera {

std::uint8_t ChannelToByte(const float value) {
    // Clamping first keeps the result within a byte. Halves round away from zero, so 0.5 gives
    // 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Model::Model() = default;

Model::~Model() {
    // Find, not Get: a model that outlives the manager must not bring a new one into being. Its
    // references then simply go with the vector.
    EmitterManager* const manager = FindEmitterManager();
    for (ParticleEmitterRef& emitter : particles) {
        if (manager != nullptr) manager->ReleaseParticleEmitter(emitter);
    }
    for (Light* light : lights) {
        if (light != nullptr) DestroyLight(light);
    }
}

ModelRef Model::CreateSimpleModel() {
    ModelRef model(new Model());
    model->extent.Reset(new ModelExtent());
    return model;
}

ModelRef Model::CreateCompositeModel() {
    ModelRef model = CreateSimpleModel();
    model->flags |= kModelComposite;
    return model;
}

ModelRef Model::Copy(const Model* const source) {
    if (source == nullptr) return ModelRef();
    ModelRef copy(new Model());
    copy->flags = source->flags;
    copy->extent = source->extent;
    copy->geosets.reserve(source->geosets.size());
    // Only the mesh and the hidden state carry over; the other two fields of the holder start
    // fresh.
    for (const GeosetHolder& holder : source->geosets) copy->geosets.push_back({-1, holder.mesh, holder.hidden, nullptr});
    copy->materials = source->materials;
    copy->textures = source->textures;
    copy->layerAlpha = source->layerAlpha;
    copy->colours = source->colours;
    copy->collisionMatrices = source->collisionMatrices;
    if (source->animation) copy->animation = source->animation->Copy();
    if (source->IsComposite()) {
        copy->slots.resize(source->slots.size());
        for (std::size_t i = 0; i < source->slots.size(); ++i) {
            // Sub-models are copied in depth, so animating or switching the copy leaves the
            // source's tree alone. An empty node stays an empty node, because Copy answers null
            // with null.
            for (const SubModelNode& node : source->slots[i]) copy->slots[i].push_back({Copy(node.model.Get()), node.mark});
        }
        copy->slotVisibility.assign(source->slots.size(), 0);
        // Each emitter copies its particle model; its particles stay behind.
        copy->modelEmitters = std::vector<ModelEmitter>(source->modelEmitters);
        for (const auto& camera : source->cameras)
            copy->cameras.push_back(platform::objects::RefPtr<SceneCamera>::Adopt(CloneSceneCamera(*camera)));
        for (Light* const light : source->lights) {
            Light* const made = light != nullptr ? CreateLight() : nullptr;
            if (made != nullptr) {
                // The record is taken by value, so the source's settings can be written through
                // the second pointer. Each LightAddRef is paired with a release below.
                const LightRecord record = *LightAddRef(light);
                *LightAddRef(made) = record;
                LightRelease(made);
                LightRelease(light);
            }
            // A missing light is still stored as null, so light indices stay the same as in the
            // source.
            copy->lights.push_back(made);
        }
        copy->particleEmitters = source->particleEmitters;
        copy->ribbonEmitters = source->ribbonEmitters;
        for (const ParticleEmitterRef& emitter : source->particles)
            copy->particles.push_back(GetEmitterManager().CreateParticleEmitter(emitter.Get()));
        copy->ribbons = source->ribbons;
    }
    return copy;
}

void Model::SetRibbonsEnabled(const bool on, const bool recurse) {
    if (!IsComposite()) return;
    for (RibbonEmitter& ribbon : ribbons) ribbon.SetEnabled(on);
    if (!recurse) return;
    for (auto& slot : slots) {
        for (SubModelNode& node : slot) {
            if (node.model) node.model->SetRibbonsEnabled(on, true);
        }
    }
}

void Model::SetLightsEnabled(const int value) {
    if (!IsComposite()) return;
    for (Light* const light : lights) {
        if (light != nullptr) SetLightSwitch(light, value);
    }
}

std::int32_t Model::GetCameraCount() const {
    return IsComposite() ? static_cast<std::int32_t>(cameras.size()) : 0;
}

// Turns a caller's index into a place in cameras, or -1. With a name map of {2, -1}, index 0 gives
// camera 2 if it exists, while 1 and 2 give -1; with an empty map the index is used as it is.
std::int32_t Model::CameraIndex(std::int32_t index) const {
    if (!IsComposite() || index < 0) return -1;
    if (!cameraNameMap.empty()) {
        if (static_cast<std::size_t>(index) >= cameraNameMap.size()) return -1;
        index = cameraNameMap[static_cast<std::size_t>(index)];
        if (index < 0) return -1;
    }
    // Checked again after mapping, since the map is built from a list of names and not from
    // cameras itself.
    return static_cast<std::size_t>(index) < cameras.size() ? index : -1;
}

platform::objects::RefPtr<SceneCamera> Model::GetCamera(const std::int32_t index) const {
    const std::int32_t at = CameraIndex(index);
    if (at < 0) return {};
    return cameras[static_cast<std::size_t>(at)];
}

int Model::QueryAnimatorForCamera(const std::int32_t index) const {
    const std::int32_t at = CameraIndex(index);
    // Uses the mapped index, so the animation is asked about the same camera that GetCamera
    // returns.
    if (at < 0 || !animation) return 0;
    return animation->AnimatesCamera(at) ? 1 : 0;
}

void Model::MapCameraNames(const std::vector<std::string>& cameraNames, const char* const* names,
                           const std::int32_t count) {
    if (count <= 0 || names == nullptr) return;
    // Starting from -1 leaves names without a match unmapped. For cameras "Front" and "Side" and
    // the names "side" and null, the map becomes {1, -1}; if two cameras share a name, the later
    // one wins. The names array must hold count entries.
    cameraNameMap.assign(static_cast<std::size_t>(count), -1);
    for (std::size_t i = 0; i < cameraNames.size(); ++i) {
        for (std::size_t j = 0; j < cameraNameMap.size(); ++j) {
            if (names[j] != nullptr && strcasecmp(names[j], cameraNames[i].c_str()) == 0)
                cameraNameMap[j] = static_cast<std::int32_t>(i);
        }
    }
}

CustomDrawEntry* Model::AddCustomDrawEntry(const Float3& position, const CustomDrawCallback callback,
                                           const std::uint32_t data, std::int32_t* const outIndex) {
    if (!IsComposite()) return nullptr;
    customDraws.push_back({position, callback, data, this});
    if (outIndex != nullptr) *outIndex = static_cast<std::int32_t>(customDraws.size() - 1);
    // The pointer leads into the list itself, so use it only until the next add or remove.
    return &customDraws.back();
}

void Model::RemoveCustomDrawEntry(const std::int32_t index) {
    if (!IsComposite() || index < 0 || static_cast<std::size_t>(index) >= customDraws.size()) return;
    // Later entries move down by one: after index 1 is removed, the entry that was at 2 answers to
    // 1.
    customDraws.erase(customDraws.begin() + index);
}

void Model::SetGeosetAlpha(const std::size_t geoset, const float alpha) {
    if (geoset >= colours.size()) return;
    GeosetColor& colour = colours[geoset];
    colour.alpha = alpha;
    // Only the top byte changes. An alpha of 0.5 with a static alpha of 0.5 gives 0.25, stored as
    // 64, while the alpha field keeps the 0.5 that was passed in.
    colour.colour = (colour.colour & 0x00FFFFFFu) | (std::uint32_t{ChannelToByte(alpha * colour.staticAlpha)} << 24);
}

void Model::SetEmittersEnabled(const bool on, const bool recurse) {
    if (!IsComposite()) return;
    for (ModelEmitter& emitter : modelEmitters) emitter.SetEnabled(on);
    for (const ParticleEmitterRef& emitter : particles) emitter->SetEnabled(on);
    if (!recurse) return;
    for (auto& slot : slots) {
        for (SubModelNode& node : slot) {
            // The nested call passes false, so the switch reaches direct sub-models and stops
            // there, while SetRibbonsEnabled goes down the whole tree.
            if (node.model) node.model->SetEmittersEnabled(on, false);
        }
    }
}

}  // namespace tessera
