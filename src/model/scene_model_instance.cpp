/*
 * Loads, copies, advances and draws the model of a scene instance. Render and Advance share one
 * path: bound properties are evaluated, a sequence is picked again if asked for, and AdvanceModel
 * moves the animation by the instance's mode; Render then also poses and draws. Setters drop the
 * binding of their property first, since a bound getter would otherwise replace the value. In the
 * full form colour and alpha wait for SyncToModel and speed for the next advance, while the plain
 * form writes them to the model at once. Each instance stands in a shared list from its
 * constructor to its destructor.
 */
#include "model/scene_model_instance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/textures.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/scene_camera.h"

namespace tessera {

namespace po = platform::objects;

namespace {
// Seconds; a smaller step leaves the nodes' world positions as they were.
constexpr float kNodeUpdateEpsilon = 1e-6f;
}  // namespace

namespace {


// The entries are plain pointers that hold no reference; the constructor adds one and the
// destructor takes it out. As a local static the list exists by its first use, whatever the order
// of static initialisation.
std::vector<SceneModelInstance*>& LiveInstances() {
    static std::vector<SceneModelInstance*> live;
    return live;
}

std::int32_t& SharedStep() {
    static std::int32_t ticks = 0;
    return ticks;
}

// Truncates towards zero, so a step shorter than one tick gives 0.
std::int32_t SecondsToTicks(const float seconds) {
    return static_cast<std::int32_t>(seconds * kAnimationTicksPerSecond);
}

}  // namespace

void SetSharedAnimationStep(const std::int32_t ticks) {
    SharedStep() = ticks;
}
std::int32_t GetSharedAnimationStep() {
    return SharedStep();
}

void ForEachSceneModelInstance(void (*visit)(SceneModelInstance&, void*), void* data) {
    // Held for the walk: a visit may create or release instances.
    std::vector<po::RefPtr<SceneModelInstance>> live;
    live.reserve(LiveInstances().size());
    for (SceneModelInstance* const instance : LiveInstances()) live.emplace_back(instance);
    // An instance made by a visit is not in this copy and waits for the next walk. One released by
    // a visit stays alive until the copy is destroyed.
    for (const auto& instance : live) visit(*instance, data);
}

// The form bits lie between the caller's low 16 bits and the top byte, so SetFlags and
// SetHighFlags cannot change the form.
SceneModelInstance::SceneModelInstance(const bool full) : flags_(full ? kInstanceFullForm : kInstancePlainForm) {
    LiveInstances().push_back(this);
}

SceneModelInstance::~SceneModelInstance() {
    // The children forget their parent; their attached flag and index stay as they were.
    for (AttachedChild& entry : children_) {
        // A child may outlive this instance through another reference, and its plain parent
        // pointer would then dangle.
        if (entry.child) entry.child->parent_ = nullptr;
    }
    children_.clear();
    ReleaseModel();
    auto& live = LiveInstances();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

po::RefPtr<SceneModelInstance> SceneModelInstance::Create(const bool full) {
    return po::RefPtr<SceneModelInstance>(new SceneModelInstance(full));
}

// The transform, the scale and the instance's own colour, alpha and speed are not carried over;
// the copy starts with their defaults.
po::RefPtr<SceneModelInstance> SceneModelInstance::Clone() const {
    auto copy = Create(IsFull());
    // The tables are shared, not copied. Each instance gives back one reference in ReleaseModel,
    // so the copy needs its own, or the first release could free a table still in use by the
    // other.
    if (sequences_ != nullptr) ++sequences_->references;
    if (attachmentNames_ != nullptr) ++attachmentNames_->references;
    if (nodeNames_ != nullptr) ++nodeNames_->references;
    copy->sequences_ = sequences_;
    copy->attachmentNames_ = attachmentNames_;
    copy->nodeNames_ = nodeNames_;
    copy->modelName_ = modelName_;
    if (model_) {
        copy->model_ = Model::Copy(model_.Get());
        const std::int32_t sequence = model_->GetCurrentSequence();
        if (sequence >= 0) {
            copy->model_->SetSequence(sequence, 4);
            // Set after the sequence is chosen, so the copy goes on from the same point of the
            // same sequence.
            copy->model_->SetAnimationTime(sequence, model_->GetSequenceTime());
        }
        // Sub-models added to the original do not stay on the copy; CopyAttachments is the way to
        // clone attached instances.
        copy->model_->DetachAllAddedSubModels();
    }
    copy->currentSequence_ = currentSequence_;
    copy->queue_ = queue_;
    copy->animationToken_ = -1;
    return copy;
}

void SceneModelInstance::ReleaseModel() {
    ReleaseSequenceTable(sequences_);
    ReleaseAttachmentNameTable(attachmentNames_);
    ReleaseNodeNameTable(nodeNames_);
    // Cleared so that a second call, such as the destructor's after a SetModel with an empty name,
    // does not give back the same reference twice.
    sequences_ = nullptr;
    attachmentNames_ = nullptr;
    nodeNames_ = nullptr;
    model_ = ModelRef();
    queue_.Clear();
    modelName_.clear();
}

void SceneModelInstance::SetModel(const char* const name, const StringIntTable* const sequenceNames,
                                  const StringIntTable* const attachmentNames,
                                  const StringIntTable* const nodeNames, const std::uint32_t loadFlags) {
    ReleaseModel();
    if (name != nullptr && name[0] != '\0') {
        modelName_ = name;
        const ModelLoadOptions options{loadFlags | kLoadCollisionShapes};
        ModelLoadLog log;
        model_ = ModelCache::Load(name, &options, &log);
        log.Flush();
    }
    // Tested apart from the name, because a load can also leave no model.
    if (model_) {
        // One draw per material and layer instead of one per geoset.
        model_->MergeGeosetsByMaterial();
        // Sub-models start at their first sequence.
        model_->ForEachSubModelSlot(
            [](std::int32_t, const ModelList& list, void*) {
                for (const ModelRef& sub : list.models)
                    if (sub) sub->SetSequence(0, 0);
            },
            nullptr);
        sequences_ = AcquireSequenceTable(name, *model_, sequenceNames);
        // The plain form gets only the sequence table.
        if (IsFull()) {
            if (attachmentNames != nullptr)
                attachmentNames_ = AcquireAttachmentNameTable(name, *model_, attachmentNames);
            if (nodeNames != nullptr) nodeNames_ = AcquireNodeNameTable(name, *model_, nodeNames);
            // The new model has not seen the instance's own colour and alpha, so both are marked
            // for the next sync even if no setter is called.
            colourChanged_ = alphaChanged_ = true;
        }
    }
    // Makes the next Render or Advance call RepickSequence.
    currentSequence_ = kSequenceChooseAgain;
    SetAnimationToken(-1);
}

void SceneModelInstance::SetModelObject(const ModelRef& model) {
    ReleaseModel();
    model_ = model;
}

void PreloadInstanceModel(const char* const name, const std::uint32_t loadFlags) {
    if (name == nullptr || name[0] == '\0') return;
    // Adds the same flag as SetModel, so that both ask the cache for the same load.
    const ModelLoadOptions options{loadFlags | kLoadCollisionShapes};
    ModelLoadLog log;
    ModelCache::Preload(name, &options, &log);
    log.Flush();
}

// Rotation and position only, with the translation in elements 12 to 14. The scale is left out,
// and Render multiplies it in for drawing alone.
Matrix4 SceneModelInstance::WorldMatrix() const {
    Matrix4 world = rotation_;
    world.m[3] = world.m[7] = world.m[11] = 0.0f;
    world.m[12] = position_.x;
    world.m[13] = position_.y;
    world.m[14] = position_.z;
    world.m[15] = 1.0f;
    return world;
}

// The answer tells whether the model is visible, not whether it was drawn: a forced draw of an
// invisible model still gives 0. No model, an attached instance or a refused advance also give 0.
int SceneModelInstance::Render(const float step, SceneCamera* const camera, const int cameraIndex,
                               const bool force) {
    UpdateProperties(step);
    if (currentSequence_ == kSequenceChooseAgain) RepickSequence();
    // An attached instance only has its properties and sequence brought up to date here; it is
    // neither advanced nor drawn by its own call.
    if (!model_ || (flags_ & kInstanceAttached) != 0) return 0;
    const Matrix4 world = WorldMatrix();
    const bool visible = model_->IsVisible(world, true);
    // The model is tested again because the end of a pass calls back into this instance during the
    // advance, and a handler may release the model there.
    if (AdvanceModel(step) == 0 || !model_) return 0;
    model_->UpdateWorldState(world);
    if (visible || force) {
        flags_ |= kInstancePosed;
        // These stand when no camera is given and the index is past the model's own cameras.
        Vector3 eye{1.0f, 1.0f, 1.0f};
        Vector3 target{};
        if (camera != nullptr) {
            camera->GetVector3Property(kCameraEye, eye);
            camera->GetVector3Property(kCameraTarget, target);
        } else if (cameraIndex < model_->GetCameraCount()) {
            if (const auto modelCamera = model_->GetCamera(cameraIndex)) {
                modelCamera->GetVector3Property(kCameraEye, eye);
                modelCamera->GetVector3Property(kCameraTarget, target);
            }
        }
        Matrix4 scaled = world;
        // Only the 3x3 part is scaled, so the instance keeps its place: at scale 2 and x = 5, an
        // element of 1 becomes 2 while element 12 stays 5.
        for (const int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) scaled.m[i] *= scale_;
        model_->Draw(scaled, scale_, eye, target);
        if (aimNode_ >= 0) model_->AimNode(aimNode_, aimPoint_);
    }
    // Compared by magnitude, so a negative step updates the nodes too. An invisible model's nodes
    // are also updated.
    if (std::fabs(step) >= kNodeUpdateEpsilon) model_->UpdateNodes(world);
    return visible ? 1 : 0;
}

void SceneModelInstance::Advance(const float step) {
    UpdateProperties(step);
    if (currentSequence_ == kSequenceChooseAgain) RepickSequence();
    if (!model_ || (flags_ & kInstanceAttached) != 0) return;
    AdvanceModel(step);
    if (model_ && std::fabs(step) >= kNodeUpdateEpsilon) model_->UpdateNodes(WorldMatrix());
}

// The caller must have checked that there is a model and run UpdateProperties, which brings the
// bound clock's value up to date.
int SceneModelInstance::AdvanceModel(const float step) {
    // A bound clock puts the model where its getter says, in place of the advance.
    if (IsPropertyBound(kInstanceTimeProperty)) {
        SetClockTime(properties_->time.value());
        return 1;
    }
    // Handed over before each advance, as the full form's speed setter only stores the value. The
    // plain form's setter has already written it to the model.
    if (IsFull()) model_->SetTimeScale(true, speed_);
    // Frozen wins when both mode flags are set.
    if ((flags_ & kInstanceFrozenAdvance) != 0) return model_->AdvanceAnimationFrozen();
    if ((flags_ & kInstanceSharedAdvance) != 0) return model_->AdvanceAnimationShared(SharedStep());
    return model_->AdvanceAnimation(SecondsToTicks(step));
}

void SceneModelInstance::PushColour() {
    if (!model_) return;
    // Red is in bits 16 to 23, green in 8 to 15 and blue lowest: 0x00FF8040 gives 255, 128 and 64.
    // The top byte is dropped.
    model_->SetGeosetColor(static_cast<std::uint8_t>(colour_ >> 16), static_cast<std::uint8_t>(colour_ >> 8),
                           static_cast<std::uint8_t>(colour_), (flags_ & kInstanceColourToSubModels) != 0);
}

void SceneModelInstance::PushAlpha() {
    if (!model_) return;
    // The full form's alpha of 0 reaches the model as 1, so a faded model keeps its layers.
    const std::uint32_t alpha = IsFull() ? std::max<std::uint32_t>(alpha_, 1) : alpha_;
    model_->SetGeosetAlpha(static_cast<std::uint8_t>(alpha), (flags_ & kInstanceAlphaToSubModels) != 0);
}

void SceneModelInstance::SyncToModel() {
    if (!IsFull()) return;
    if (colourChanged_) {
        PushColour();
        colourChanged_ = false;
    }
    if (alphaChanged_) {
        PushAlpha();
        alphaChanged_ = false;
    }
}

void SceneModelInstance::UpdateInstanceModel() {
    if (!model_) return;
    // Comes before the sync, so that a bound colour or alpha reaches the model in this same call.
    UpdateProperties(0.0f);
    SyncToModel();
    model_->Update();
}

void SceneModelInstance::SetAnimationTimeSeconds(const float seconds) {
    // The values -2 and -1 of the current sequence are not indexes, so the time then goes to
    // sequence 0.
    if (PosedModel() != nullptr) model_->SetAnimationTime(std::max<std::int32_t>(currentSequence_, 0), SecondsToTicks(seconds));
}

void SceneModelInstance::SetClockTime(const float seconds) {
    if (model_)
        model_->SetAnimationTime(std::max<std::int32_t>(currentSequence_, 0), SecondsToTicks(seconds));
}

void SceneModelInstance::SetTransitionTimeSeconds(const float seconds) {
    if (model_) model_->SetTransitionTime(SecondsToTicks(seconds));
}

void SceneModelInstance::SetInstanceTransitionEnabled(const bool on) {
    if (model_) model_->SetTransitionEnabled(on);
}

bool SceneModelInstance::IsInstanceTransitionEnabled() const { return model_ && model_->IsTransitionEnabled(); }

void SceneModelInstance::SetSequenceEndHandler(const InstanceSequenceEndHandler handler, void* const data) {
    // The plain form ignores the handler.
    if (!IsFull()) return;
    endHandler_ = handler;
    endHandlerData_ = data;
}

void SceneModelInstance::SetColor(const std::uint32_t colour) {
    DropBinding(kInstanceColourProperty);
    colour_ = colour;
    if (IsFull()) {
        colourChanged_ = true;
    } else {
        PushColour();
    }
}

void SceneModelInstance::SetAlpha(const std::uint32_t alpha) {
    DropBinding(kInstanceAlphaProperty);
    // Keeps the low byte only: 0x1FF becomes 0xFF.
    alpha_ = alpha & 0xFFu;
    if (IsFull()) {
        alphaChanged_ = true;
    } else {
        PushAlpha();
    }
}

std::uint32_t SceneModelInstance::GetColor() const {
    // The full form gives back all 32 bits as set, even before a sync. The plain form rebuilds the
    // value from the model's three bytes, so its top byte is 0.
    if (IsFull()) return colour_;
    if (!model_) return 0;
    std::uint8_t r = 0, g = 0, b = 0;
    model_->GetGeosetColor(r, g, b);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

std::uint32_t SceneModelInstance::GetAlpha() const {
    // A full form alpha of 0 reads back as 0, although PushAlpha hands the model 1.
    if (IsFull()) return alpha_;
    return model_ ? model_->GetGeosetAlpha() : 255;
}

void SceneModelInstance::SetRotation(const Matrix4& rotation) {
    DropBinding(kInstanceRotationProperty);
    rotation_ = rotation;
}

void SceneModelInstance::SetScale(const float scale) {
    DropBinding(kInstanceScaleProperty);
    scale_ = scale;
}

void SceneModelInstance::SetAnimationSpeed(const float speed) {
    DropBinding(kInstanceSpeedProperty);
    if (IsFull()) {
        speed_ = speed;
    } else if (model_) {
        model_->SetTimeScale(true, speed);
    }
}

float SceneModelInstance::GetAnimationSpeed() const {
    if (IsFull()) return speed_;
    return model_ ? model_->GetTimeScale() : 1.0f;
}

void SceneModelInstance::SetFloatProperty(const std::int32_t index, const float value) {
    // The float properties of the full form: 2 scale, 6 alpha (0 to 1 from frames), 7 speed.
    switch (index) {
        case 2:
            SetScale(value);
            break;
        case 6:
            // Clamped before the cast, as a negative float has no defined unsigned value in
            // general; 0.5 becomes 127.
            SetAlpha(static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            break;
        case 7:
            SetAnimationSpeed(value);
            break;
        default:
            break;
    }
}

void SceneModelInstance::SetLightsEnabled(const bool on) {
    if (model_) model_->SetLightsEnabled(on ? 1 : 0);
}

void SceneModelInstance::SetEmittersEnabled(const bool on) {
    if (!model_) return;
    model_->SetEmittersEnabled(on, true);
    model_->SetRibbonsEnabled(on, true);
}

void SceneModelInstance::SetReplaceableTexture(const po::RefObject* const texture, const std::int32_t id) {
    if (model_ && texture != nullptr)
        model_->SetReplaceableTexture(id, TextureRef(const_cast<po::RefObject*>(texture)), true);
}

void SceneModelInstance::MarkSequencesWithToken(const std::uint32_t token) {
    if (!model_ || sequences_ == nullptr) return;
    // The test comes before the decrement, so the unsigned index ends cleanly at 0: three records
    // are visited as 2, 1, 0 and an empty table not at all. A record's index is also the model's
    // sequence index.
    for (std::size_t i = sequences_->records.size(); i-- > 0;) {
        const auto& tokens = sequences_->records[i].tokens;
        if (std::find(tokens.begin(), tokens.end(), token) != tokens.end())
            model_->MarkSequence(static_cast<std::int32_t>(i));
    }
}

}  // namespace tessera
