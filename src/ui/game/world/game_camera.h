#pragma once
// The game camera: where the running game is looked at from. Ten numbered fields (distance, clip
// planes, angles, height offset, two listener values) that are set at once or change over a
// time, a target point that scrolling, pans, jumps and unit tracking move, clamped to the map's
// camera bounds and riding on a smoothed ground height, a short history of event points to jump
// back to and a list of units to cycle through. Its own scene camera is bound to its getters, so
// that applying the scene camera pulls the current values.
//
// The camera belongs to the view: it is no object of the simulation (it takes no handle, and what
// it does reaches the game only through commands), and it moves by the frame time it is given.

#include <array>
#include <cstdint>
#include <vector>

#include "base/ui_rect.h"
#include "base/vector3.h"
#include "object/object_handle.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/game/world/camera_field.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class SceneCamera;
class SceneModelInstance;
class Unit;

// What the camera asks of the interface around it.
class CameraHost {
  public:
    // The interface takes input (it is shown and not switched off).
    virtual bool InputActive() const = 0;
    // The current input mode holds the screen (a modal mode): edge scrolling stops.
    virtual bool ModeBlocksEdgeScroll() const = 0;
    // The current input mode keeps the camera keys for itself.
    virtual bool ModeBlocksKeys() const = 0;
    // A drag selection or a ground drag owns the mouse.
    virtual bool MouseClaimed() const = 0;
    // A drag box is being drawn (a key press is used without action).
    virtual bool SelectionDragging() const = 0;
    // The active unit of the local selection, or none.
    virtual Unit* ActiveSelectedUnit() const = 0;
    // The scroll cursor while scrolling by the edges (active), and back afterwards.
    virtual void SetScrollCursor(bool active, std::uint32_t directions) = 0;
    // A far jump: the world view redoes its visible region at once.
    virtual void RequestRescan() = 0;
    virtual bool IsModifierHeld(std::uint32_t key) const = 0;
    // The interface's clock in seconds.
    virtual float Now() const = 0;

  protected:
    ~CameraHost() = default;
};

class GameCamera final : public platform::objects::EventListener {
  public:
    enum FieldId : int {
        kDistance = 0,
        kFarClip = 1,
        kPitch = 2,
        kFieldOfView = 3,
        kRoll = 4,
        kRotation = 5,
        kHeightOffset = 6,
        kNearClip = 7,
        kListenerDistance = 8,
        kListenerAngle = 9,
        kFieldCount = 10,
    };
    // Direction bits of scrolling.
    static constexpr std::uint32_t kScrollForward = 1;
    static constexpr std::uint32_t kScrollBackward = 2;
    static constexpr std::uint32_t kScrollLeft = 4;
    static constexpr std::uint32_t kScrollRight = 8;

    explicit GameCamera(CameraHost* host = nullptr);
    ~GameCamera();
    GameCamera(const GameCamera&) = delete;
    GameCamera& operator=(const GameCamera&) = delete;

    // x unchanged within [-2π, 2π), else x less its whole turns.
    static float WrapAngle(float x);

    void SetHost(CameraHost* host) { host_ = host; }
    // The fields at their defaults, the scene camera made and bound, mode 0.
    void ResetValues();
    // Time passes: timed field changes, scrolling and pans move.
    void Advance(float seconds);

    // --- Fields (angles in radians unless inDegrees). ---
    void SetField(int field, float value, float duration, bool inDegrees);
    void AdjustField(int field, float offset, float duration, bool inDegrees);
    // 0 for a number outside 0..9.
    float GetField(int field) const;
    bool IsFieldChanging(int field) const;
    void StopFieldChange(int field);
    void StopAll(bool stopMovement);
    void ApplyPreset(float duration, bool stopMovement);
    void SetZoomLevel(int level);
    int ZoomLevel() const { return zoomLevel_; }
    void SetRotationPreset(int preset, float duration);
    void ResetRotationPreset();
    int RotationPreset() const { return rotationPreset_; }
    void ResetToDefaults();
    void ResetToStandard(float duration);
    void SetZOffset(float value);
    void SetSmoothExponent(float x);
    float SmoothExponent() const { return smoothExponent_; }
    void SetMouseScrollFactor(float x);
    void SetKeyScrollFactor(float x);
    float MouseScrollFactor() const { return mouseScrollFactor_; }
    float KeyScrollFactor() const { return keyScrollFactor_; }
    void SetEdgeScrollOff(bool off) { edgeScrollOff_ = off ? 1 : 0; }
    void SetInputDisabled(bool disabled) { inputDisabled_ = disabled ? 1 : 0; }

    // --- Bounds. ---
    using Corners = std::array<std::array<float, 2>, 4>;
    // Four world points (x, y); the rectangle keeps the rotation the camera has now.
    void SetBounds(const Corners& corners);
    // (min x, min y), (max x, min y), (min x, max y), (max x, max y) of bounds space, in the world.
    void GetBoundsCorners(float out1[2], float out2[2], float out3[2], float out4[2]) const;
    void ToBoundsSpace(float& x, float& y, bool noOrigin) const;
    void FromBoundsSpace(float& x, float& y, bool noOrigin) const;
    // (x, y) kept inside the bounds, z the smoothed ground height there.
    Vector3 ClampToBounds(const Vector3& point) const;

    // --- Scene. ---
    SceneCamera* CurrentCamera() const { return currentCamera_.Get(); }
    int Mode() const { return mode_; }
    // Mode 0 releases a model's camera and applies the camera's own again.
    void SetMode(int mode);
    // Views through the first camera of the named model (mode 1): the model stands at the point
    // the camera follows, turned by the camera's rotation (or as the followed unit's model is
    // turned, when the unit was tracked with its rotation). False, with the mode as it was, when
    // the model has no camera. Not saved: a loaded camera is in mode 0.
    bool SetModelCamera(const char* modelName);
    bool UseModelCamera(platform::objects::RefPtr<SceneModelInstance> instance);
    // The view and projection for the rectangle go to the device.
    void Apply(float seconds, const UIRect& viewport);
    Vector3 GetTarget() const;
    Vector3 GetEye() const;
    // Where the point looked at and the ear are; recomputed only when its inputs moved.
    void UpdateListener();
    const Vector3& ListenerEar() const { return listenerEar_; }
    int ListenerUpdates() const { return listenerUpdates_; }
    void StartTargetShake(float magnitude, float velocity);
    void StopTargetShake() { targetShakeOn_ = false; }
    void StartEyeShake(float magnitude, float velocity);
    void StopEyeShake() { eyeShakeOn_ = false; }

    // --- Movement. ---
    void SetTargetUnit(Unit* unit, float offsetX, float offsetY, bool useUnitRotation, bool eyeFixed);
    ObjectHandle TargetUnit() const { return trackedUnit_; }
    void JumpTo(float x, float y);
    void PanTo(float x, float y, float duration, float zOffset, bool withHeight);
    void PanToAtSpeed(float x, float y, float height, bool withHeight);
    void Scroll(std::uint32_t directions, bool active, float factor, bool setCursor);
    void StopScrolling();
    void StopPan();
    bool IsPanning() const { return panRemaining_ > 0.0f; }
    bool IsMoving() const;
    // The raw target point before clamping and smoothing.
    const Vector3& TargetPoint() const { return targetPoint_; }
    void SetHomePoint(float x, float y);
    void AddEventPoint(float x, float y);
    void JumpToEventPoint();
    void CycleTrackedUnits();
    void SetUnitTracked(Unit& unit, bool remove);
    // The unit's latest entry is freed whoever owns it now.
    void UntrackUnit(ObjectHandle handle);
    const std::vector<ObjectHandle>& TrackedUnits() const { return trackedUnits_; }
    int EventCursor() const { return eventCursor_; }

    // --- Input: the key, wheel, edge-scroll and mode events. 1 when used. ---
    int HandleEvent(const platform::objects::Event& event);
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    // --- The save block. False (and the camera as it was) when the stream runs out. ---
    void Save(platform::objects::MemoryStream& stream) const;
    bool Load(platform::objects::MemoryStream& stream);

    // Scene-camera getters (bound to its properties).
    Vector3 ComputeTarget(const Vector3& previous);
    Vector3 ComputeEye();
    float ComputeFarClip() const;

  private:
    struct Oscillator {
        float value = 0.0f;
        float minimum = 0.0f;
        float maximum = 0.0f;
        float rate = 0.0f;
        float Step();
    };
    struct ShakePair {
        Oscillator angle;
        Oscillator size;
        Vector3 Offset();
    };
    using Matrix3x3 = std::array<float, 9>;

    CameraField& Field(int field) { return fields_[static_cast<std::size_t>(field)]; }
    const CameraField& Field(int field) const { return fields_[static_cast<std::size_t>(field)]; }
    void BindSceneCamera();
    void UnbindSceneCamera();
    void ReleaseModelCamera();
    // Places the model of the model camera and takes its camera's view into the world.
    void UpdateModelCamera(float seconds);
    // The unit the target follows when it is alive.
    Unit* LiveTrackedUnit() const;
    Vector3 FollowedPoint(bool& followingUnit) const;
    float GroundHeightAt(float x, float y) const;
    Matrix3x3 GetBoundsTransform(float originX, float originY) const;
    float Now() const;
    int HandleKey(std::uint32_t code, std::uint32_t key);
    bool UsableTrackedUnit(const ObjectHandle& handle) const;

    CameraHost* host_ = nullptr;
    int zoomLevel_ = 0;
    int rotationPreset_ = 0;
    std::int32_t savedWord_ = 120;
    std::int32_t inputDisabled_ = 1;
    std::int32_t edgeScrollOff_ = 0;
    int mode_ = -1;
    platform::objects::RefPtr<SceneCamera> ownCamera_;
    platform::objects::RefPtr<SceneCamera> currentCamera_;
    // The model whose camera is viewed through in mode 1, and the view of that camera placed
    // with the model (the model's own camera is shared by every copy of the model).
    platform::objects::RefPtr<SceneModelInstance> modelCamera_;
    platform::objects::RefPtr<SceneCamera> modelView_;
    ObjectHandle trackedUnit_;
    bool useUnitRotation_ = false;
    bool eyeFixed_ = false;
    Vector3 unitOffset_;
    Matrix3x3 modelRotation_{1, 0, 0, 0, 1, 0, 0, 0, 1};
    int eventCursor_ = 0;
    float eventJumpTime_ = 0.0f;
    int eventWrite_ = 0;
    int eventFilled_ = 0;
    std::vector<Vector3> eventPoints_;
    int trackCursor_ = 0;
    float trackCycleTime_ = 0.0f;
    std::vector<ObjectHandle> trackedUnits_;
    std::array<CameraField, kFieldCount> fields_;
    Vector3 targetPoint_;
    bool absoluteHeightOn_ = false;
    CameraField absoluteHeight_;
    bool targetShakeOn_ = false;
    ShakePair targetShake_;
    bool eyeShakeOn_ = false;
    ShakePair eyeShake_;
    // The scrolling moves by direction bit (forward, backward, left, right) and the pan.
    std::array<Vector3, 4> scrollVelocity_{};
    std::uint32_t scrollDirections_ = 0;
    Vector3 panVelocity_;
    float panRemaining_ = 0.0f;
    Vector3 eyePoint_;
    std::uint32_t centerKey_ = 0;
    std::array<float, 2> boundsOrigin_{};
    // {min y, min x, max y, max x} in bounds space.
    std::array<float, 4> bounds_{-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f};
    Corners boundsCorners_{};
    float mouseScrollFactor_ = 1.0f;
    float keyScrollFactor_ = 1.0f;
    mutable Matrix3x3 boundsScratch_{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 boundsMatrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 boundsInverse_{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 9> groundWeights_{};
    std::array<float, 6> listenerCache_{};
    bool listenerCacheValid_ = false;
    Vector3 listenerEar_;
    int listenerUpdates_ = 0;
    float smoothExponent_ = 0.0f;
    // The last frame's length, which weighs the target smoothing.
    float frameSeconds_ = 0.0f;
};

}  // namespace tessera
