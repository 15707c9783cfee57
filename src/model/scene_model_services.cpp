/*
 * Connects the object model's ports to SceneModelInstance, the model layer's concrete instance
 * type. Calls arrive with the abstract ModelInstance; where the concrete type is needed AsScene
 * casts it down, and a failed cast is treated as having no instance. InstallSceneModelServices
 * hands the ports three stateless objects, and RemoveSceneModelServices withdraws them in reverse
 * order. DrawWorldModelInstances bypasses the ports and walks the scene instances directly.
 */
#include "model/scene_model_services.h"

#include <string>

#include "base/standard_colors.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_file.h"
#include "model/model_instance_list.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "object/classes/game_agent.h"

namespace tessera {

namespace po = platform::objects;

namespace {

// A path whose file name has no extension names a model file all the same.
std::string WithModelExtension(const char* const path) {
    // A null path becomes an empty name, and an empty name gets no extension. Only a dot after the
    // last separator counts: in "a.b\tree" the separator is at 3, the search from 4 finds no dot,
    // and the extension is added.
    std::string name = path != nullptr ? path : "";
    const std::size_t file = name.find_last_of("\\/");
    const std::size_t dot = name.find('.', file == std::string::npos ? 0 : file + 1);
    if (!name.empty() && dot == std::string::npos) name += kModelFileExtension;
    return name;
}

SceneModelInstance* AsScene(ModelInstance& instance) {
    return dynamic_cast<SceneModelInstance*>(&instance);
}
const SceneModelInstance* AsScene(const ModelInstance& instance) {
    return dynamic_cast<const SceneModelInstance*>(&instance);
}

class SceneModelServices final : public VisibleModelServices {
  public:
    po::RefPtr<ModelInstance> CreateModelInstance(const std::int32_t kind) override {
        return po::RefPtr<ModelInstance>(SceneModelInstance::Create(kind != kPlainModelInstance).Get());
    }
    void LoadModelWithPlayerColour(ModelInstance& model, const char* const path, const bool withAttachmentTags,
                                   const std::uint32_t loadFlags, const std::int32_t colourPlayer) override {
        SceneModelInstance* const instance = AsScene(model);
        if (instance == nullptr) return;
        instance->SetModel(WithModelExtension(path).c_str(), InstanceSequenceNames(),
                           withAttachmentTags ? InstanceAttachmentNames() : nullptr, InstanceNodeNames(),
                           loadFlags);
        // The model is set first and then coloured. False marks the value as a player number, not
        // a slot; a negative number survives the trip through unsigned, so -1 becomes 0xFFFFFFFF
        // here and -1 again in ApplyPlayerColour.
        ApplyPlayerColour(model, static_cast<std::uint32_t>(colourPlayer), false);
    }
    // The slot's solid colour (the first pixel of its colour image); its colour texture when the
    // image gives none. Nothing changes while neither loads.
    void ApplyPlayerColour(ModelInstance& model, const std::uint32_t value, const bool isIndex) override {
        const std::uint32_t slot = isIndex ? value : GetPlayerColourIndex(static_cast<std::int32_t>(value));
        // The unsigned comparison also refuses a negative slot: -1 arrives as 0xFFFFFFFF, far
        // above the slot count.
        if (slot >= static_cast<std::uint32_t>(kPlayerColorSlotCount)) return;
        const auto index = static_cast<int>(slot);
        const po::RefObject* texture = GetCachedPlayerColorTexture(index, kOpaqueAlphaLevel);
        if (texture == nullptr) texture = GetPlayerColorTexture(index);
        if (texture != nullptr) model.SetReplaceableTexture(texture, kTeamColourTextureId);
    }
};

class SceneModelInstances final : public ModelInstanceScene {
  public:
    bool Render(ModelInstance& instance, SceneCamera* const camera, const float step,
                const int cameraIndex) override {
        SceneModelInstance* const scene = AsScene(instance);
        return scene != nullptr && scene->Render(step, camera, cameraIndex, false) != 0;
    }
    void Advance(ModelInstance& instance, const float step) override {
        if (SceneModelInstance* const scene = AsScene(instance)) scene->Advance(step);
    }
    // Fills the draw queue that FlushDraws later empties, so it has to come before the flush that
    // should show the instance.
    void QueueDraw(ModelInstance& instance) override {
        if (SceneModelInstance* const scene = AsScene(instance)) scene->UpdateInstanceModel();
    }
    void FlushDraws() override { FlushModelDrawQueues(); }
    // The tessera:: prefix reaches the free function; without it the name would find this method,
    // which would call itself without end.
    void UpdateFrustumPlanes() override { tessera::UpdateFrustumPlanes(); }
    bool HitTestSegment(ModelInstance& instance, const Vector3& start, const Vector3& end, std::uint32_t /*flags*/,
                        float* const distance) override {
        SceneModelInstance* const scene = AsScene(instance);
        return scene != nullptr && scene->InstanceHitTestSegment(start, end, distance);
    }
    std::uint32_t HitTest(ModelInstance& instance, const Vector3& start, const Vector3& end, const std::uint32_t flags,
                          float distances[3]) override {
        SceneModelInstance* const scene = AsScene(instance);
        return scene != nullptr ? scene->InstanceHitTest(start, end, flags, distances) : 0;
    }
    bool GetBoundingBox(const ModelInstance& instance, Vector3& minimum, Vector3& maximum) override {
        const SceneModelInstance* const scene = AsScene(instance);
        if (scene == nullptr || scene->GetModel() == nullptr) return false;
        // GetInstanceBoundingBox takes the maximum first, unlike this method. On the false return
        // above, minimum and maximum keep the caller's values.
        Float3 max{}, min{};
        scene->GetInstanceBoundingBox(max, min);
        minimum = Vector3{min[0], min[1], min[2]};
        maximum = Vector3{max[0], max[1], max[2]};
        return true;
    }
    bool InFrustum(const ModelInstance& instance, const float factor) override {
        const SceneModelInstance* const scene = AsScene(instance);
        return scene != nullptr && scene->InstanceInFrustum(factor);
    }
    SceneCamera* GetCamera(ModelInstance& instance, const int index) override {
        SceneModelInstance* const scene = AsScene(instance);
        // The tests run left to right, so the model is known to exist before its cameras are
        // counted. With two cameras, indexes 0 and 1 pass and 2 gives null.
        if (scene == nullptr || scene->GetModel() == nullptr || index < 0 ||
            index >= scene->GetModel()->GetCameraCount())
            return nullptr;
        // The model keeps its cameras; the caller borrows this one.
        return scene->GetModel()->GetCamera(index).Get();
    }
};

class SceneModelRecords final : public ModelInstanceRecords {
  public:
    void Save(po::MemoryStream& stream, const ModelInstance* const model) const override {
        SceneModelInstance::Save(model != nullptr ? AsScene(*model) : nullptr, stream);
    }
    void Load(po::MemoryStream& stream, po::RefPtr<ModelInstance>& model) const override {
        // The word tables are fetched at load time, so they have to be installed before records
        // are read if the names are to give tokens.
        auto loaded = SceneModelInstance::Load(stream, InstanceSequenceNames(), InstanceAttachmentNames(),
                                               InstanceNodeNames());
        model = po::RefPtr<ModelInstance>(loaded.Get());
    }
};
const SceneModelRecords kModelRecords;

// Built on first use and kept until exit, so the address given to the port stays valid while it is
// installed.
SceneModelServices& Services() {
    static SceneModelServices services;
    return services;
}
SceneModelInstances& Scene() {
    static SceneModelInstances scene;
    return scene;
}

}  // namespace

// Asked of the port at each call and not stored here, so newly installed tables take effect from
// the next call.
const StringIntTable* InstanceSequenceNames() {
    return InstanceNameTablePort::Get().SequenceNames();
}
const StringIntTable* InstanceAttachmentNames() {
    return InstanceNameTablePort::Get().AttachmentNames();
}
const StringIntTable* InstanceNodeNames() {
    return InstanceNameTablePort::Get().NodeNames();
}

void InstallSceneModelServices() {
    VisibleModelPort::Set(&Services());
    SetModelInstanceScene(&Scene());
    ModelInstanceSavePort::Install(kModelRecords);
}

void RemoveSceneModelServices() {
    ModelInstanceSavePort::TakeBack();
    SetModelInstanceScene(nullptr);
    VisibleModelPort::Set(nullptr);
}

void DrawWorldModelInstances() {
    ForEachSceneModelInstance(
        [](SceneModelInstance& instance, void*) {
            // A hidden instance is skipped before Render, so it gets no step from this pass.
            if ((instance.GetAllFlags() & kInstanceSharedAdvance) == 0 || instance.IsHidden()) return;
            // The cast makes the division a floating one, giving seconds: a shared step of half
            // kAnimationTicksPerSecond becomes 0.5.
            const float step = static_cast<float>(GetSharedAnimationStep()) / kAnimationTicksPerSecond;
            if (instance.Render(step, nullptr, 0, false) != 0) instance.UpdateInstanceModel();
        },
        nullptr);
}

}  // namespace tessera
