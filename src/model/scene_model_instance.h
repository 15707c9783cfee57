#pragma once
// The model layer's model instance: a private copy of a cached model at a transform, with its
// colour, alpha, animation speed and the queue of animation requests that it plays by name
// tokens. It comes in two forms: the plain form keeps speed, colour and alpha in its model at
// once; the full form keeps them as its own values and hands changed ones to the model at the
// next sync.

#include <cstdint>
#include <string>

#include "base/matrix4.h"
#include "base/string_int_table.h"
#include "base/vector3.h"
#include "model/anim_queue.h"
#include "model/model.h"
#include "model/scene_model_instance_properties.h"
#include "model/sequence_table.h"
#include "object/classes/visible_model.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

class SceneCamera;

// Instance flags beyond the caller's low 16 bits.
inline constexpr std::uint32_t kInstanceCallerFlags = 0x0000FFFFu;
inline constexpr std::uint32_t kInstanceAttached = 0x00010000u;
inline constexpr std::uint32_t kInstanceFrozenAdvance = 0x00020000u;
inline constexpr std::uint32_t kInstanceSharedAdvance = 0x00040000u;
inline constexpr std::uint32_t kInstancePosed = 0x00200000u;
inline constexpr std::uint32_t kInstanceFullForm = 0x00400000u;
inline constexpr std::uint32_t kInstancePlainForm = 0x00800000u;
inline constexpr std::uint32_t kInstanceColourToSubModels = 0x01000000u;
inline constexpr std::uint32_t kInstanceAlphaToSubModels = 0x02000000u;
inline constexpr std::uint32_t kInstanceOneShotSelect8 = 0x04000000u;

// Animation request flags the caller gives (the kept ones are in anim_queue.h).
inline constexpr std::uint32_t kAnimQueueIfEnds = 0x1;
inline constexpr std::uint32_t kAnimQueueAlways = 0x2;
inline constexpr std::uint32_t kAnimExact = 0x4;
inline constexpr std::uint32_t kAnimFirstOnly = 0x8;
inline constexpr std::uint32_t kAnimHeaviest = 0x10;
inline constexpr std::uint32_t kAnimLightest = 0x20;

// Current sequence values.
inline constexpr std::int16_t kSequenceChooseAgain = -2;
inline constexpr std::int16_t kSequenceNone = -1;

// Attachment point searches: only an exact match, else nothing (no fallback to point 0).
inline constexpr std::uint32_t kAttachExact = 0x2;
inline constexpr std::uint16_t kNoAttachmentIndex = 0xFFFF;

// Called at the end of each pass before the queue is; 0 stops the queue's handling.
using InstanceSequenceEndHandler = int (*)(class SceneModelInstance& instance, void* data);

// Reads a model into the model cache ahead of its first use, as SetModel would load it; the
// load's messages go to the message log.
void PreloadInstanceModel(const char* name, std::uint32_t loadFlags);

class SceneModelInstance final : public ModelInstance, private ModelOwner {
  public:
    // full: the full form; else the plain form.
    explicit SceneModelInstance(bool full);
    ~SceneModelInstance() override;
    static platform::objects::RefPtr<SceneModelInstance> Create(bool full);
    platform::objects::RefPtr<SceneModelInstance> Clone() const;

    bool IsFull() const { return (flags_ & kInstanceFullForm) != 0; }

    // Model. A null or empty name only releases the current model.
    void SetModel(const char* name, const StringIntTable* sequenceNames, const StringIntTable* attachmentNames,
                  const StringIntTable* nodeNames, std::uint32_t loadFlags);
    // Holds this very model, not a copy, with no name or tables (requests by sequence index
    // play on it); null releases the current one.
    void SetModelObject(const ModelRef& model);
    Model* GetModel() const { return model_.Get(); }
    const std::string& GetModelName() const { return modelName_; }
    const SequenceTable* GetSequenceTable() const { return sequences_; }

    // Drawing and time. Render answers whether the model is visible.
    int Render(float step, SceneCamera* camera, int cameraIndex, bool force);
    void Advance(float step);
    void SyncToModel();
    // Syncs, then queues the posed model for the next flush.
    void UpdateInstanceModel();
    void SetAnimationTimeSeconds(float seconds);
    void SetTransitionTimeSeconds(float seconds);
    void SetInstanceTransitionEnabled(bool on);
    bool IsInstanceTransitionEnabled() const;
    void SetFrozenAdvance(bool on) { ChangeFlags(kInstanceFrozenAdvance, on); }
    void SetSharedAdvance(bool on) override { ChangeFlags(kInstanceSharedAdvance, on); }
    void SetSequenceEndHandler(InstanceSequenceEndHandler handler, void* data);

    // Animation requests; each answers the duration in seconds of what it chose, or 0.
    float PlayAnimationTokens(const std::uint32_t* tokens, std::int32_t n, std::uint32_t requestFlags);
    float PlaySequence(std::int32_t sequence, std::uint32_t requestFlags);
    std::int32_t PickSequence(const std::uint32_t* tokens, std::int32_t n, std::uint32_t requestFlags) const;
    bool HasAnimation(const std::uint32_t* tokens, std::int32_t n, std::uint32_t requestFlags) const;
    // The best candidate of a request, drawing nothing: -1 when no sequence fits. Its length in
    // seconds (0 for a sequence the model lacks) is what a caller that must not depend on the
    // request's random pick waits.
    std::int32_t BestSequence(const std::uint32_t* tokens, std::int32_t n, std::uint32_t requestFlags) const;
    float SequenceLength(std::int32_t sequence) const;
    void RepickSequence();
    int OnSequenceEnd();
    void MarkSequencesWithToken(std::uint32_t token);
    std::int16_t GetCurrentSequence() const { return currentSequence_; }
    const AnimQueue& GetQueue() const { return queue_; }

    // Bindable properties of the full form (scene_model_instance_properties.h); the plain form
    // ignores a binding. A null getter unbinds. Bound ones are evaluated before the instance
    // advances or draws, and its plain setters drop their property's binding. A clone starts
    // without bindings: their data belongs to whoever bound the original.
    void BindProperty(int index, PropertyGetter getter, void* data, float priority);
    bool IsPropertyBound(int index) const;
    void UpdateProperties(float step);

    // Transform and appearance.
    void SetScale(float scale);
    float GetScale() const { return scale_; }
    void SetAnimationSpeed(float speed);
    float GetAnimationSpeed() const;
    void SetAnimationToken(std::int32_t token) { animationToken_ = token; }
    std::int32_t GetAnimationToken() const { return animationToken_; }
    Vector3 GetPosition() const { return position_; }
    std::uint32_t GetAllFlags() const { return flags_; }
    bool IsHidden() const { return hidden_; }

    // Bounds and hit tests (scene_model_instance_bounds.cpp). Boxes give the maximum corner first,
    // scaled by the instance's scale; both corners are zero without a model.
    void GetInstanceBoundingBox(Float3& max, Float3& min) const;
    // Where the instance stands now, its model's sphere (radius times the factor) against the
    // current frustum planes; false without a model.
    bool InstanceInFrustum(float factor) const;
    // False, with zero corners, for a sequence the model lacks.
    bool GetInstanceSequenceBoundingBox(std::int32_t sequence, Float3& max, Float3& min) const;
    // The model's tests at the instance's scale, posing it first when it never was.
    bool InstanceHitTestSegment(const Vector3& start, const Vector3& end, float* distance);
    // Hit kinds 2, 4 and 8 with the triangle, shape and centre distances; 1 without a model.
    std::uint32_t InstanceHitTest(const Vector3& start, const Vector3& end, std::uint32_t testFlags,
                                  float distances[3]);

    // Saving: the record of an instance, or of none (null or without a model name).
    static void Save(const SceneModelInstance* instance, platform::objects::MemoryStream& stream);
    // Null for a record of no instance and for a damaged record (the stream is then failed).
    static platform::objects::RefPtr<SceneModelInstance> Load(platform::objects::MemoryStream& stream,
                                                                const StringIntTable* sequenceNames,
                                                                const StringIntTable* attachmentNames,
                                                                const StringIntTable* nodeNames);

    // Attachments (scene_model_instance_attach.cpp): children ride on the sub-model attachment
    // points of this instance's model, found by name tokens like animation requests. A child may
    // not be this instance or one of its ancestors (that would make a loop).
    int AttachToPoint(const std::uint32_t* tokens, std::int32_t n, SceneModelInstance* child, std::uint32_t flags);
    // False when the attachment is refused.
    bool AttachAtPoint(std::int32_t point, SceneModelInstance* child);
    std::int32_t FindAttachmentPoint(const std::uint32_t* tokens, std::int32_t n, std::uint32_t flags) const;
    static void Detach(SceneModelInstance& child);
    void DetachFromPoint(std::int32_t point, SceneModelInstance& child);
    void DetachAllAtPoint(std::int32_t point);
    int DetachAllAtNamedPoint(const std::uint32_t* tokens, std::int32_t n, std::uint32_t flags);
    std::int32_t GetAttachmentPointCount() const;
    platform::objects::RefPtr<SceneModelInstance> GetAttachedInstance(std::size_t n) const;
    SceneModelInstance* GetParentInstance() const { return parent_; }
    std::uint16_t GetAttachmentIndex() const { return attachmentIndex_; }
    // Children with a negative key before the instance, the rest after; the first instance the
    // visitor answers 0 for, or null.
    using InstanceVisitor = int (*)(SceneModelInstance& instance, void* data);
    SceneModelInstance* VisitInstanceTree(InstanceVisitor visitor, void* data);
    // Clones of every instance of source's tree (nested ones too) attached directly to this one.
    void CopyAttachments(SceneModelInstance& source);
    // The node kept pointed at the aim point while drawn; -1 for none.
    void SetAimNode(const std::uint32_t* tokens, std::int32_t n, std::uint32_t flags);
    std::int32_t GetAimNode() const { return aimNode_; }
    void SetAimPoint(const Vector3& point) {
        DropBinding(kInstanceAimPointProperty);
        aimPoint_ = point;
    }
    // Hands a model record (its tag) to the model's hook; nothing without a model.
    void ApplyModelHook(std::uintptr_t record) {
        if (model_) model_->ApplyModelHook(record);
    }

    // What the agents and the interface ask of a model instance.
    void SetHighFlags(std::uint32_t mask, bool on) override { ChangeFlags(mask & 0xFF000000u, on); }
    void SetFlags(std::uint32_t bits, bool on) override { ChangeFlags(bits & kInstanceCallerFlags, on); }
    void ApplyTaggedSequences(std::uint32_t tag) override { MarkSequencesWithToken(tag); }
    void SetTimeScale(float scale) override { SetAnimationSpeed(scale); }
    void SetScaledSetting(float value) override { SetScale(value); }
    void SetColor(std::uint32_t colour) override;
    void SetPosition(const Vector3& position) override {
        DropBinding(kInstancePositionProperty);
        position_ = position;
    }
    void SetRotation(const Matrix4& rotation) override;
    void SetSubValue(std::int32_t value) override { subValue_ = value; }
    bool HasDetailPart() const override { return false; }
    void PlayAnimation(const std::uint32_t* tokens, std::int32_t count, std::uint32_t requestFlags) override {
        PlayAnimationTokens(tokens, count, requestFlags);
    }
    Matrix4 GetOrientation() const override { return rotation_; }
    float GetTimeScale() const override { return GetAnimationSpeed(); }
    std::uint32_t GetFlags() const override { return flags_ & kInstanceCallerFlags; }
    std::uint32_t GetHighFlags() const override { return flags_ & 0xFF000000u; }
    void SetFloatProperty(std::int32_t index, float value) override;
    void SetAlpha(std::uint32_t alpha) override;
    void SetHiddenSwitch(bool on) override { hidden_ = on; }
    void SetLightsEnabled(bool on) override;
    void SetEmittersEnabled(bool on) override;
    std::uint32_t GetColor() const override;
    std::uint32_t GetAlpha() const override;
    void SetReplaceableTexture(const platform::objects::RefObject* texture, std::int32_t id) override;

  private:
    void ChangeFlags(std::uint32_t bits, bool on) { flags_ = on ? flags_ | bits : flags_ & ~bits; }
    void DropBinding(int index);
    // The bound clock's position, without the posing SetAnimationTimeSeconds does first (the
    // clock is read while the instance poses).
    void SetClockTime(float seconds);
    void ReleaseModel();
    void PushColour();
    void PushAlpha();
    Matrix4 WorldMatrix() const;
    // The model, posed first when it never was; null without one.
    Model* PosedModel();
    // Advances the model by the instance's advance mode; 0 when the animation object refuses.
    int AdvanceModel(float step);
    // Steps of a request shared by tokens and indexes: the candidate list is filled by fill.
    template <typename Fill>
    float Request(std::int32_t firstToken, std::uint32_t requestFlags, Fill fill);
    std::vector<std::int32_t> Candidates(const std::uint32_t* tokens, std::int32_t n,
                                         std::uint32_t requestFlags) const;
    // The model's pass ended, here or as a sub-model of the parent's.
    int OnSequencePassEnd(std::int32_t /*sequence*/) override { return OnSequenceEnd(); }
    static void SetParentInstance(SceneModelInstance& child, SceneModelInstance* parent, float key);
    std::int32_t SearchPoint(const NameTokenTable* table, const std::uint32_t* tokens, std::int32_t n,
                             std::uint32_t flags) const;
    bool IsSelfOrAncestor(const SceneModelInstance* other) const;

    struct AttachedChild {
        platform::objects::RefPtr<SceneModelInstance> child;
        float key = 0;
    };
    std::vector<AttachedChild> children_;
    // The parent holds the reference; this pointer does not.
    SceneModelInstance* parent_ = nullptr;
    std::uint16_t attachmentIndex_ = kNoAttachmentIndex;
    std::int32_t aimNode_ = -1;
    Vector3 aimPoint_;

    OwnedModel model_{*this};
    std::uint32_t flags_;
    std::int16_t currentSequence_ = kSequenceChooseAgain;
    SequenceTable* sequences_ = nullptr;
    AttachmentNameTable* attachmentNames_ = nullptr;
    NodeNameTable* nodeNames_ = nullptr;
    AnimQueue queue_;
    std::string modelName_;

    Matrix4 rotation_ = Matrix4::Identity();
    Vector3 position_;
    float scale_ = 1.0f;
    std::int32_t animationToken_ = -1;
    // The full form's own values; changed ones reach the model at the next sync.
    float speed_ = 1.0f;
    std::uint32_t colour_ = 0xFFFFFFFFu;
    std::uint32_t alpha_ = 255;
    bool colourChanged_ = false;
    bool alphaChanged_ = false;
    InstanceSequenceEndHandler endHandler_ = nullptr;
    void* endHandlerData_ = nullptr;

    bool hidden_ = false;
    std::int32_t subValue_ = 0;
    // Made at the first binding.
    platform::objects::RefPtr<InstanceProperties> properties_;
};

// The tick value that instances advancing by the shared step use; the world view sets it each frame.
void SetSharedAnimationStep(std::int32_t ticks);
std::int32_t GetSharedAnimationStep();

// Every live instance, in creation order, for the scene's drawing.
void ForEachSceneModelInstance(void (*visit)(SceneModelInstance& instance, void* data), void* data);
// The counter that spreads the varied starts of requests; reset between tests.
void ResetVariedStartCounter();

}  // namespace tessera
