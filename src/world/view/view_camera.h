#pragma once
// The map editor's view camera. It takes the editor's camera commands (pan, rotate, tilt, zoom,
// distance, presets), keeps its view free or on one of the editor's preset views, follows the
// ground under its target when asked, sets the device's projection and view matrices each
// update, and tells the minimap the part of the map it looks at. Presentation only: nothing here
// reaches the simulation.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"
#include "world/editor_layer.h"
#include "world/world_rect.h"

namespace tessera {

class Terrain;

// One view: angles in degrees.
struct CameraView {
    float heightOffset = 0.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float distance = 0.0f;
    float fieldOfView = 0.0f;
    float farDistance = 0.0f;
    float nearDistance = 0.0f;
    float roll = 0.0f;
    friend bool operator==(const CameraView&, const CameraView&) = default;
};

// The editor's camera object: it may drive the view (a running camera animation) and takes the
// view rectangle and one fixed command.
class EditorCameraObject {
  public:
    virtual ~EditorCameraObject() = default;
    // True, with the view and target written, while it drives the camera.
    virtual bool DriveView(CameraView& view, Vector3& target) = 0;
    virtual void SetViewRect(std::int32_t value) = 0;
    virtual void RunFixedCommand() = 0;
};

// What the camera asks of the editor's workspace.
class CameraWorkspace {
  public:
    virtual ~CameraWorkspace() = default;
    virtual const Terrain* CameraTerrain() const = 0;
    virtual Vector3 StartPoint() const = 0;
    // The editor's preset views, the default view first.
    virtual std::vector<CameraView> CameraPresets() const = 0;
    // Null for none; the camera does not own it.
    virtual EditorCameraObject* CameraObject() { return nullptr; }
};

// The limits of one camera value: wrapping values come back by the span, others are clamped.
struct CameraValueLimit {
    float minimum = 0.0f;
    float maximum = 0.0f;
    std::int32_t wraps = 0;
};
enum CameraLimit : int {
    kLimitHeightOffset = 0,
    kLimitTargetHeight,
    kLimitYaw,
    kLimitPitch,
    kLimitRoll,
    kLimitDistance,
    kLimitFieldOfView,
    kLimitFar,
    kLimitNear,
    kCameraLimitCount
};
// The limits of the camera's values, free or on a preset.
const CameraValueLimit* CameraLimits();
float ClampCameraValue(const CameraValueLimit& limit, float value);
// The view every camera starts from when the editor gives no presets.
CameraView DefaultCameraView();

// Camera command ids (their character codes).
inline constexpr std::int32_t kCameraCommandFirst = 'O';
inline constexpr std::int32_t kCameraCommandLast = '|';

// The mouse movement a camera command carries.
struct CameraCommandData {
    float dx = 0.0f;
    float dy = 0.0f;
};

class ViewCamera : public DispatcherClient {
  public:
    explicit ViewCamera(CameraWorkspace* workspace);

    void Reset();
    // The view for this frame, the target on the ground, and the device's matrices.
    void Update();
    float TerrainHeightAt(const Vector3& point) const;
    void SetPresetMode(bool on);
    void RestoreDefault();
    void StepZoom(bool out);
    void Pan(float dx, float dy);
    void Rotate(float angle);
    void Tilt(float angle);
    void ChangeDistance(float delta);
    void ChangeFov(float delta);
    void ChangeFar(float delta);
    // The view rectangle's shape gives the aspect: width over height.
    void SetViewRect(std::int32_t value, const WorldRect& rect);
    void CenterOnMinimap(float x, float y);
    // The minimap frame: world x of pixel column 0, world y of pixel row 0, world units per pixel.
    void SetMinimapFrame(float left, float top, float scale);

    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;
    void EnableCommands(bool on) { commandsEnabled_ = on; }
    void SetTerrainLocked(bool on) { terrainLocked_ = on; }
    void SetFollowHeight(bool on) { followHeight_ = on; }

    const CameraView& View() const { return view_; }
    CameraView& MutableView() { return view_; }
    const Vector3& Target() const { return target_; }
    void SetTarget(const Vector3& target) { target_ = target; }
    const Vector3& Eye() const { return eye_; }
    const Vector3& Up() const { return up_; }
    bool PresetMode() const { return presetMode_; }
    bool FollowHeight() const { return followHeight_; }
    int CurrentPreset() const { return currentPreset_; }
    const std::vector<CameraView>& Presets() const { return presets_; }
    const CameraView& SavedView() const { return savedView_; }
    float Aspect() const { return aspect_; }
    float Invert() const { return invert_; }
    // Takes the editor preferences it follows again (the drag direction).
    void ReadSettings();
    float ZoomFactor() const { return zoomFactor_; }
    bool IsDirty() const { return dirty_; }
    // The seen part of the map in minimap pixels: its centre, and its size.
    float MinimapX() const { return minimapX_; }
    float MinimapY() const { return minimapY_; }
    float MinimapWidth() const { return minimapWidth_; }
    float MinimapHeight() const { return minimapHeight_; }

  private:
    void ClampView();
    void ClampTarget();
    void ComputeEyeAndUp();
    void UpdateMinimapRect();
    float DefaultDistance() const;

    CameraWorkspace* workspace_ = nullptr;
    CameraView view_;
    Vector3 target_;
    bool presetMode_ = false;
    bool followHeight_ = true;
    float invert_ = 1.0f;
    float zoomFactor_ = 1.0f;
    bool terrainLocked_ = false;
    bool commandsEnabled_ = true;
    bool dirty_ = true;
    Vector3 eye_;
    Vector3 up_;
    float aspect_ = 1.3333334f;
    float heightWeights_[9] = {};
    std::vector<CameraView> presets_;
    int currentPreset_ = 0;
    CameraView savedView_;
    float minimapLeft_ = 0.0f;
    float minimapTop_ = 0.0f;
    float minimapScale_ = 128.0f;
    float minimapX_ = 0.0f;
    float minimapY_ = 0.0f;
    float minimapWidth_ = 10.0f;
    float minimapHeight_ = 10.0f;
};

}  // namespace tessera
