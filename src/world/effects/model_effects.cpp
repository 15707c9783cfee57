/*
 * Plays models as one-off effects at a point in the world. CreateModelEffect finds the model path
 * by name, loads the model and puts it in a free record of the world's list. UpdateRecords then
 * prepares each model and tests whether it is in view, and DrawModelEffects handles those that
 * passed, so the update has to run first. When a sequence ends its callback just marks the record,
 * and the next update drops the model. Records keep their index for the life of the list, since
 * the callbacks identify them by it.
 */
#include "world/effects/model_effects.h"

#include <cstring>

#include "base/type_code.h"
#include "model/scene_camera.h"
#include "object/classes/visible_model.h"
#include "platform/support/text.h"
#include "sound/agent_sounds.h"
#include "world/effects/world_effect_services.h"
#include "world/effects/world_effect_tables.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
using platform::objects::RefPtr;

struct ModelEffectDefinition {
    char path[names::kModelEffectPathSize] = {};
    bool valid = false;
};

EffectDefinitions<ModelEffectDefinition>& Definitions() {
    static EffectDefinitions<ModelEffectDefinition> definitions(names::kModelEffectTableFile,
                                                                names::kModelEffectColumns, 2);
    return definitions;
}

// A row with an empty path leaves the definition invalid, and CreateModelEffect then returns 0.
void BuildDefinition(EffectTable& table, const DataTableRowHandle& row, ModelEffectDefinition& out) {
    platform::support::StrCopy(out.path, DataTableFile::GetText(&row, table.Column(1)), sizeof out.path);
    out.valid = out.path[0] != '\0';
}

// Makes the list when there is none; FindModelEffects leaves it absent.
ModelEffectList* GetModelEffects() {
    WorldRecord& record = GetWorldRecord();
    if (record.modelEffects == nullptr) record.modelEffects = std::make_unique<ModelEffectList>();
    return record.modelEffects.get();
}

// The context of a record's callbacks is its index, which stays valid while the list lives.
void* IndexContext(const std::size_t index) {
    // An index survives the growth of the vector, where a record's address would not. Index 0
    // becomes a null context, so null here means the first record.
    return reinterpret_cast<void*>(index);
}

// Only sets the mark, so the model is not released from within its own callback. The list is
// looked up again because it may be gone by then.
void OnSequenceEnd(void* const context) {
    ModelEffectList* const list = FindModelEffects();
    const auto index = reinterpret_cast<std::size_t>(context);
    if (list != nullptr && index < list->Records().size()) list->Records()[index].remove = true;
}

void OnAnimationEvent(void*, const char* const name, const Vector3& position) {
    if (name == nullptr || std::strncmp(name, names::kModelEffectSoundEventPrefix,
                                        std::strlen(names::kModelEffectSoundEventPrefix)) != 0)
        return;
    // Keeps the label offset within the string before it is added to the pointer.
    if (std::strlen(name) < names::kModelEffectSoundLabelOffset) return;
    PlaySoundLabelAt(CodeFromString(name + names::kModelEffectSoundLabelOffset), position, nullptr, 0);
}

void UpdateRecords(const Vector3& cameraPosition, const Vector3& cameraDirection) {
    ModelEffectList* const list = FindModelEffects();
    if (list == nullptr) return;
    // Must precede the loop, whose TestInView calls depend on current planes.
    GetWorldEffectServices().UpdateFrustumPlanes();
    for (ModelEffect& record : list->Records()) {
        // Frees the model but leaves the slot: erasing it would shift the later records away from
        // the indices their callbacks hold.
        if (record.remove) {
            record.remove = false;
            record.model = nullptr;
            continue;
        }
        if (record.model == nullptr) continue;
        record.model->PrepareFrame();
        const float scale = (record.flags & kModelEffectLarge) != 0 ? names::kModelEffectLargeScale : 1.0f;
        record.model->Draw(record.matrix, scale, cameraPosition, cameraDirection);
        record.model->ApplyMatrix(record.matrix);
        const bool seen = record.model->TestInView(record.matrix);
        record.flags = seen ? record.flags | kModelEffectVisible : record.flags & ~kModelEffectVisible;
    }
}

}  // namespace

ModelEffectList::~ModelEffectList() = default;

ModelEffectList* FindModelEffects() {
    return GetWorldRecord().modelEffects.get();
}

// Returns 1 once the effect is in the list, and 0 for an unknown name, an empty path or a model
// that fails to load. A source lends its orientation and time scale, not its position.
std::int32_t CreateModelEffect(const char* const name, const Vector3& position,
                               const ModelInstance* const source) {
    const ModelEffectDefinition* const definition = Definitions().Find(name, BuildDefinition);
    if (definition == nullptr || !definition->valid) return 0;
    RefPtr<EffectModel> model = GetWorldEffectServices().LoadEffectModel(definition->path);
    if (model == nullptr) return 0;
    ModelEffectList* const list = GetModelEffects();
    if (list == nullptr) return 0;
    Matrix4 matrix = source != nullptr ? source->GetOrientation() : Matrix4::Identity();
    std::uint32_t flags = 0;
    if (source != nullptr) {
        const float scale = source->GetTimeScale();
        // Distance from 1 in either direction: time scales of 0.75 and 1.25 both give 0.25.
        const float off = scale > 1.0f ? scale - 1.0f : 1.0f - scale;
        if (off >= names::kModelEffectTimeScaleTolerance) flags |= kModelEffectLarge;
    }
    // Keeps the source's rotation and makes the rest a plain translation to the position.
    for (const int i : {3, 7, 11}) matrix.m[i] = 0.0f;
    matrix.m[12] = position.x;
    matrix.m[13] = position.y;
    matrix.m[14] = position.z;
    matrix.m[15] = 1.0f;
    model->SetSequence(0);
    std::vector<ModelEffect>& records = list->Records();
    // Takes the first slot without a model. A record marked for removal still has its model, so it
    // is not reused before the update clears it.
    std::size_t index = 0;
    while (index < records.size() && records[index].model != nullptr) ++index;
    if (index == records.size()) records.emplace_back();
    ModelEffect& record = records[index];
    record.model = model;
    record.matrix = matrix;
    record.remove = false;
    // Not marked visible yet, so DrawModelEffects passes over it until an update has tested it.
    record.flags = flags;
    // Set last, once the slot and with it the index are known.
    model->SetCallbacks(OnSequenceEnd, OnAnimationEvent, IndexContext(index));
    return 1;
}

void UpdateModelEffects(const Vector3& cameraPosition, const Vector3& cameraDirection, float) {
    UpdateRecords(cameraPosition, cameraDirection);
}

// Returns the number of slots, empty ones included: three slots with one effect playing give 3.
std::int32_t DrawModelEffects() {
    ModelEffectList* const list = FindModelEffects();
    if (list == nullptr) return 0;
    for (ModelEffect& record : list->Records()) {
        if (record.model != nullptr && (record.flags & kModelEffectVisible) != 0) record.model->Update();
    }
    return static_cast<std::int32_t>(list->Records().size());
}

// Callbacks that arrive after this find no list and do nothing.
void ReleaseModelEffects() {
    GetWorldRecord().modelEffects.reset();
    Definitions().Release();
}

void UpdatePreviewEffects(const Vector3& cameraPosition, const Vector3& cameraDirection,
                          const float elapsed) {
    // The elapsed time goes to the emitters alone; the model pass takes none.
    UpdateRecords(cameraPosition, cameraDirection);
    GetWorldEffectServices().UpdateEmitters(elapsed, cameraPosition, cameraDirection);
}

// Applies the camera before the update, which refreshes the frustum planes and tests the models
// against them.
void UpdatePreviewScene(SceneCamera& camera, const UIRect& rect, const float elapsed) {
    Vector3 direction;
    Vector3 position;
    camera.GetVector3Property(kCameraTarget, direction);
    camera.GetVector3Property(kCameraEye, position);
    camera.Apply(rect);
    UpdatePreviewEffects(position, direction, elapsed);
}

}  // namespace tessera
