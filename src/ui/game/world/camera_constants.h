#pragma once
// The fixed values of the game camera: its presets, the limits of its fields, its speeds and
// repeat windows, and the names of the game constants it reads. Listed once here and in
// data/README.md.

#include <array>
#include <cstdint>

namespace tessera::camera_constants {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;
inline constexpr float kDegreesToRadians = kPi / 180.0f;
// Turns 0..100 into a fraction.
inline constexpr float kPercent = 0.01f;
// Durations and distances below it count as none.
inline constexpr float kEpsilon = 0.0001f;

// Distance and pitch (degrees) by zoom level 0 to 5; rotation (degrees) by rotation preset.
inline constexpr std::array<float, 6> kPresetDistance = {1650, 1600, 1500, 1400, 1275, 1200};
inline constexpr std::array<float, 6> kPresetPitchDegrees = {304, 311, 318, 325, 332, 335};
inline constexpr std::array<float, 3> kPresetRotationDegrees = {90, 20, 160};
inline constexpr int kMaxZoomLevel = 5;
inline constexpr int kMaxRotationPreset = 2;

inline constexpr float kDefaultFar = 5000.0f;
inline constexpr float kDefaultNear = 100.0f;
inline constexpr float kDefaultFieldOfView = 1.2217305f;
inline constexpr float kDefaultRotation = kPi / 2.0f;
inline constexpr float kDefaultRoll = 0.0f;

// The limits of the length fields; the height offset ranges over minus to plus this.
inline constexpr float kMinLength = 0.0f;
inline constexpr float kMaxLength = 100000.0f;
inline constexpr float kHeightOffsetRange = 10000.0f;

// Zoom presets run over this many seconds, rotation presets from the keys over the other.
inline constexpr float kZoomDuration = 1.0f;
inline constexpr float kRotationKeyDuration = 0.5f;

// Target smoothing: a move farther than the jump distance jumps; otherwise the step weight is
// gain (d / jump)^exponent + base + the frame-rate weight, at most 1.
inline constexpr float kSmoothJumpDistance = 256.0f;
inline constexpr float kSmoothGain = 0.5f;
inline constexpr float kSmoothBase = 0.2f;
inline constexpr float kSmoothFrameRateLimit = 0.3f;
inline constexpr float kSmoothFrameRateExponent = 1.0f;
inline constexpr float kDefaultSmoothExponent = 1.0f;
inline constexpr float kMaxSmoothExponent = 10.0f;

// The ground under the target is the weighted mean of a 3 x 3 sample this far apart.
inline constexpr float kGroundSampleSpacing = 64.0f;
inline constexpr float kGroundWeightCorner = 1.0f;
inline constexpr float kGroundWeightEdge = 2.0f;
inline constexpr float kGroundWeightCentre = 4.0f;
// The ground as the local player sees it.
inline constexpr int kGroundHeightSelector = -1;

// The bounds space is turned by (reference - rotation) about the vertical.
inline constexpr float kBoundsReferenceAngle = kPi / 2.0f;

// Scrolling: forward and sideways speeds (world units per second) and the quarter turn of the
// sideways direction; the pan speed limit.
inline constexpr float kForwardScrollSpeed = 2000.0f;
inline constexpr float kSidewaysScrollSpeed = 2000.0f;
inline constexpr float kQuarterTurn = kPi / 2.0f;
inline constexpr float kPanSpeed = 3000.0f;
// A jump farther than this makes the world view redo its visible region at once.
inline constexpr float kRescanJumpDistance = 1024.0f;

// Repeated event-point jumps and unit cycling within this many seconds step on.
inline constexpr float kRepeatWindow = 2.0f;
inline constexpr int kEventPointCount = 8;
inline constexpr int kTrackedGrowthCap = 64;

// Keys of the camera beside the arrows, Insert and Delete (held rotations), Page Up and Down
// (zoom) and Backspace (unit cycling) of the window layer: Space jumps to the event points, and
// two further codes only end a held rotation.
inline constexpr std::uint32_t kEventPointKey = 32;
inline constexpr std::uint32_t kReleaseRotationKeyA = 257;
inline constexpr std::uint32_t kReleaseRotationKeyB = 271;

// The key that centres on the selection, with Shift or Ctrl held.
inline constexpr std::uint32_t kDefaultCenterKey = 0x20E;

// The listener's section and keys: distance and angle (degrees) by zoom level, and the limit of
// the ear's distance from the target in a model camera.
inline constexpr const char* kListenerSection = "CameraListener";
inline constexpr const char* kListenerDistanceKey = "Distance";
inline constexpr const char* kListenerAngleKey = "Angle";
inline constexpr const char* kListenerLimitKey = "Limit";
inline constexpr const char* kCameraSection = "Camera";
inline constexpr const char* kCenterKeyKey = "CenterKey";
// The view's game constants in the camera's section: the distance and the pitch (degrees) by zoom
// level, and the field of view (degrees); a value that reads as missing (0) keeps the built-in
// preset above, so a data set tunes how near the battlefield is seen without a new build.
inline constexpr const char* kDistanceKey = "Distance";
inline constexpr const char* kPitchKey = "Angle";
inline constexpr const char* kFieldOfViewKey = "FieldOfView";

}  // namespace tessera::camera_constants
