#pragma once
// The gathering point of the unit the local player has selected: a flag stands at the point (on
// the followed unit, above it) and a line starts at the unit and points at it. The game's
// gathering point ability tells it what to show (RallyMarkerShown, RallyMarkerHidden); each world-view frame
// moves flag and line along, and a unit or target that has gone ends the display until the next point is
// shown. Only this machine's view changes.

#include <cstdint>

#include "base/matrix4.h"
#include "base/vector3.h"
#include "object/object_handle.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class ModelInstance;
class SceneModelInstance;

// Puts the flag on a unit's model: at the point that best matches its rally point while the unit
// is in play, at the one above its head otherwise. False when the model has no point to take it
// (the flag is then placed above the unit instead).
bool AttachRallyFlag(SceneModelInstance& model, ModelInstance& flag, bool unitInPlay);

// Where units and the ground are, for the display: the game's units in the running game, a table
// in tests.
class RallyPlaces {
  public:
    virtual ~RallyPlaces() = default;
    // The unit's point while it is live.
    virtual bool UnitPoint(const ObjectHandle& unit, Vector3& point) const;
    virtual float GroundHeight(float x, float y) const;
    // Puts the flag on the unit's model: at its rally point while the unit is in play, above its
    // head otherwise. False when the flag cannot ride on it (no live unit, no model).
    virtual bool AttachFlag(const ObjectHandle& unit, ModelInstance& flag) const;
    virtual void DetachFlag(ModelInstance& flag) const;
};

class RallyDisplay final {
  public:
    static constexpr std::int32_t kFlagShown = 0x1;
    static constexpr std::int32_t kLineShown = 0x2;
    // Offsets below this (squared) give the line no direction.
    static constexpr float kLineDirectionThreshold = 1.0f;

    explicit RallyDisplay(const RallyPlaces* places = nullptr);
    ~RallyDisplay();
    RallyDisplay(const RallyDisplay&) = delete;
    RallyDisplay& operator=(const RallyDisplay&) = delete;

    // The flag and line models, from the interface settings; without them only the state is kept.
    void CreateModels();
    void UseModels(platform::objects::RefPtr<ModelInstance> flag,
                   platform::objects::RefPtr<ModelInstance> line);
    void ReleaseModels();

    void ShowOnUnit(const ObjectHandle& owner, const ObjectHandle& target);
    void ShowAtPoint(const ObjectHandle& owner, const Vector3& point);
    void Hide();
    // Once per world-view frame.
    void Update();

    std::int32_t flags() const { return flags_; }
    const ObjectHandle& owner() const { return owner_; }
    const ObjectHandle& target() const { return target_; }
    const Vector3& flagPoint() const { return flagPoint_; }
    const Vector3& linePoint() const { return linePoint_; }
    const Matrix4& lineRotation() const { return lineRotation_; }
    ModelInstance* flagModel() const { return flag_.Get(); }
    ModelInstance* lineModel() const { return line_.Get(); }
    // The flag rides on the followed unit's model rather than being placed above it.
    bool flagOnModel() const { return flagOnModel_; }

    // The line's turn towards an offset: its x axis along the offset, its y axis the horizontal
    // perpendicular, z up; the identity for an offset too short to have a direction.
    static Matrix4 LineRotationTowards(const Vector3& offset);

  private:
    void Show(const ObjectHandle& owner, const ObjectHandle& target, const Vector3& point);
    void ApplyToModels();
    void DetachFlag();

    RallyPlaces ownPlaces_;
    const RallyPlaces* places_;
    std::int32_t flags_ = 0;
    bool flagOnModel_ = false;
    ObjectHandle owner_ = kNoHandle;
    ObjectHandle target_ = kNoHandle;
    Vector3 point_;
    Vector3 flagPoint_;
    Vector3 linePoint_;
    Matrix4 lineRotation_ = Matrix4::Identity();
    platform::objects::RefPtr<ModelInstance> flag_;
    platform::objects::RefPtr<ModelInstance> line_;
};

}  // namespace tessera
