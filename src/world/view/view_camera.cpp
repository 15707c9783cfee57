/*
 * Orbits an eye around a target point and turns the result into the device's projection and view
 * matrices. Commands and movement calls change the view, the target or the preset index and mark
 * the view dirty, while limits, ground height and matrices wait for Update. Update lets the
 * workspace's camera object take over first, and otherwise applies the current preset and the
 * limits to a dirty view. It then settles the target, derives the eye from it and refreshes the
 * minimap rectangle. Reset and SetViewRect run Update themselves.
 */
#include "world/view/view_camera.h"

#include <algorithm>
#include <cmath>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Preset views keep to the same limits as the free view.
constexpr CameraValueLimit kLimits[kCameraLimitCount] = {
    {-names::kCameraHeightLimit, names::kCameraHeightLimit, 0},
    {-names::kCameraHeightLimit, names::kCameraHeightLimit, 0},
    {0.0f, 360.0f, 1},
    {0.0f, 360.0f, 1},
    {0.0f, 360.0f, 1},
    {names::kCameraMinDistance, 100000.0f, 0},
    {names::kCameraMinFov, names::kCameraMaxFov, 0},
    {names::kCameraFarBase + 1.0f, 1000000.0f, 0},
    {1.0f, names::kCameraMaxNear, 0},
};

}  // namespace

// The rows stand in the order of CameraLimit, which callers use as the index, so a change to one
// must be made in the other. The three angles wrap; the remaining values are clamped.
const CameraValueLimit* CameraLimits() {
    return kLimits;
}

float ClampCameraValue(const CameraValueLimit& limit, float value) {
    // NaN and both infinities give the minimum, so neither the clamp nor fmod has to deal with
    // them.
    if (!std::isfinite(value)) return limit.minimum;
    if (limit.wraps == 0) return std::clamp(value, limit.minimum, limit.maximum);
    const float span = limit.maximum - limit.minimum;
    if (span <= 0.0f) return limit.minimum;
    // fmod keeps the sign of its first argument, so a negative remainder is moved up by one span.
    // With limits 0 and 360, 370 gives 10, -30 stays -30 and then becomes 330, and 360 itself
    // gives 0.
    value = std::fmod(value - limit.minimum, span);
    if (value < 0.0f) value += span;
    return value + limit.minimum;
}

// The height offset and roll are not set here and keep the zero they have in CameraView.
CameraView DefaultCameraView() {
    CameraView view;
    view.yaw = names::kCameraDefaultYaw;
    view.pitch = names::kCameraDefaultPitch;
    view.distance = names::kCameraDefaultDistance;
    view.fieldOfView = names::kCameraDefaultFov;
    view.farDistance = names::kCameraDefaultFar;
    view.nearDistance = names::kCameraDefaultNear;
    return view;
}

// The sign multiplies the movement in Pan, Rotate and Tilt; distance, field of view and far plane
// changes do not use it.
void ViewCamera::ReadSettings() {
    invert_ = GetEditorPrefInt(1, false) == 1 ? 1.0f : -1.0f;
}

// Everything Update may read, such as the height weights and presets, must be ready before the
// closing Reset, because Reset runs Update. Constructing a camera therefore also sets the device's
// matrices.
ViewCamera::ViewCamera(CameraWorkspace* const workspace) : workspace_(workspace) {
    zoomFactor_ = StringTable::GetFloat(names::kCameraTextSection, names::kCameraZoomFactorKey);
    // A missing or useless factor would stop the zoom (1) or send the distance to 0 or infinity.
    if (!(zoomFactor_ > 1.0f) || !std::isfinite(zoomFactor_)) zoomFactor_ = names::kCameraDefaultZoomFactor;
    ReadSettings();
    for (int i = 0; i < 9; ++i) {
        const int dx = i % 3;
        const int dy = i / 3;
        const bool centre = dx == 1 && dy == 1;
        // True when exactly one of the two offsets is central: indices 1, 3, 5 and 7 are edges, 4
        // is the centre and the other four are corners.
        const bool edge = (dx == 1) != (dy == 1);
        heightWeights_[i] = centre ? names::kCameraCentreWeight
                            : edge ? names::kCameraEdgeWeight
                                   : names::kCameraCornerWeight;
    }
    if (workspace_ != nullptr) presets_ = workspace_->CameraPresets();
    // The list is filled here and nowhere else, so it holds at least one view from now on and
    // front() is valid in the other methods.
    if (presets_.empty()) presets_.push_back(DefaultCameraView());
    currentPreset_ = 0;
    Reset();
}

// HandleCommand divides by this value, so a first preset without a positive distance counts as 1.
float ViewCamera::DefaultDistance() const {
    return presets_.front().distance > 0.0f ? presets_.front().distance : 1.0f;
}

void ViewCamera::Reset() {
    // The dirty flag makes the Update below run the fresh view through the limits.
    dirty_ = true;
    followHeight_ = true;
    presetMode_ = false;
    target_ = {};
    view_ = presets_.front();
    if (workspace_ != nullptr) target_ = workspace_->StartPoint();
    savedView_ = view_;
    Update();
}

void ViewCamera::ClampView() {
    const CameraValueLimit* const limits = CameraLimits();
    view_.heightOffset = ClampCameraValue(limits[kLimitHeightOffset], view_.heightOffset);
    view_.yaw = ClampCameraValue(limits[kLimitYaw], view_.yaw);
    view_.pitch = ClampCameraValue(limits[kLimitPitch], view_.pitch);
    view_.roll = ClampCameraValue(limits[kLimitRoll], view_.roll);
    view_.distance = ClampCameraValue(limits[kLimitDistance], view_.distance);
    view_.fieldOfView = ClampCameraValue(limits[kLimitFieldOfView], view_.fieldOfView);
    view_.farDistance = ClampCameraValue(limits[kLimitFar], view_.farDistance);
    view_.nearDistance = ClampCameraValue(limits[kLimitNear], view_.nearDistance);
    // The depth range needs the far plane beyond the near one.
    view_.farDistance = std::max(view_.farDistance, view_.nearDistance + 1.0f);
}

void ViewCamera::ClampTarget() {
    const Terrain* const terrain = workspace_ != nullptr ? workspace_->CameraTerrain() : nullptr;
    // Without a terrain, or with one that has no cells, there are no bounds to keep to and the
    // target stays where it is.
    if (terrain == nullptr || terrain->Grid().CellCount() == 0) return;
    const WorldRect box =
        terrainLocked_ ? terrain->CameraBounds().GetCameraBoundsBox() : terrain->Grid().Bounds();
    // std::clamp requires its upper bound not to be below its lower one. The max meets that even
    // for an inverted box, which then pins the target to its minimum edge.
    target_.x = std::clamp(target_.x, box.minX, std::max(box.minX, box.maxX));
    target_.y = std::clamp(target_.y, box.minY, std::max(box.minY, box.maxY));
}

void ViewCamera::ComputeEyeAndUp() {
    const float yaw = view_.yaw * kDegreesToRadians;
    const float pitch = view_.pitch * kDegreesToRadians;
    // Forward: along +y at yaw 0, turned counter-clockwise by the yaw, tipped down by the pitch.
    const Vector3 forward{-std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch),
                          -std::sin(pitch)};
    // The eye stands back from the target against the forward direction. At yaw 0 and pitch 90,
    // forward is (0, 0, -1), so a distance of 1000 puts the eye 1000 straight above the target,
    // and up becomes (0, 1, 0).
    eye_ = {target_.x - forward.x * view_.distance, target_.y - forward.y * view_.distance,
            target_.z + view_.heightOffset - forward.z * view_.distance};
    up_ = {-std::sin(yaw) * std::sin(pitch), std::cos(yaw) * std::sin(pitch), std::cos(pitch)};
}

void ViewCamera::UpdateMinimapRect() {
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones; the previous rectangle then stays.
    if (!(minimapScale_ > 0.0f)) return;
    minimapX_ = (target_.x - minimapLeft_) / minimapScale_;
    // Pixel rows count downwards while world y grows upwards, hence the reversed subtraction. With
    // a top of 0 and 128 units per pixel, a target y of -512 lands on row 4.
    minimapY_ = (minimapTop_ - target_.y) / minimapScale_;
    // The ground seen across the field of view at the target's distance.
    const float across = 2.0f * view_.distance * std::tan(view_.fieldOfView * kDegreesToRadians * 0.5f);
    // At distance 1000 and a 90 degree field of view, 2000 units are seen across, about 15.6
    // pixels at 128 units per pixel. The minimum keeps the rectangle from shrinking away when
    // zoomed in close.
    minimapWidth_ = std::max(across / minimapScale_, names::kCameraMinimapMinimumSize);
    minimapHeight_ = std::max(across / (aspect_ * minimapScale_), names::kCameraMinimapMinimumSize);
}

void ViewCamera::Update() {
    EditorCameraObject* const object = workspace_ != nullptr ? workspace_->CameraObject() : nullptr;
    // While the object drives the camera, its view bypasses presets and limits, and a pending
    // dirty flag stays set for the first update it does not drive.
    const bool driven = object != nullptr && object->DriveView(view_, target_);
    if (!driven && dirty_) {
        if (presetMode_ && !presets_.empty())
            view_ = presets_[static_cast<std::size_t>(
                std::clamp(currentPreset_, 0, static_cast<int>(presets_.size()) - 1))];
        ClampView();
        dirty_ = false;
    }
    // The order matters from here on: the ground is sampled at the clamped x and y, and the eye is
    // placed from the resulting height.
    ClampTarget();
    if (followHeight_) target_.z = TerrainHeightAt(target_);
    ComputeEyeAndUp();
    UpdateMinimapRect();
    Matrix4 projection;
    PerspectiveMatrix(projection, view_.fieldOfView * kDegreesToRadians, aspect_, view_.nearDistance,
                      view_.farDistance);
    SetProjectionMatrix(projection);
    Matrix4 viewMatrix;
    // The look-at point carries the same height offset as the eye, so the offset lifts the whole
    // view without tilting it.
    LookAtMatrix(eye_, {target_.x, target_.y, target_.z + view_.heightOffset}, up_, viewMatrix);
    SetViewMatrix(viewMatrix);
}

float ViewCamera::TerrainHeightAt(const Vector3& point) const {
    const Terrain* const terrain = workspace_ != nullptr ? workspace_->CameraTerrain() : nullptr;
    // Returning the point's own height leaves the target unchanged when there is no ground to
    // follow.
    if (terrain == nullptr || terrain->Grid().CellCount() == 0) return point.z;
    const EditorCameraObject* const object = workspace_->CameraObject();
    // A locked terrain or an existing camera object selects nine weighted samples around the
    // point; otherwise a plain average is taken over a wider choice of cells below.
    if (terrainLocked_ || object != nullptr) {
        float sum = 0.0f;
        float weights = 0.0f;
        for (int i = 0; i < 9; ++i) {
            // The index splits into column and row offsets from -1 to 1: index 5 samples one step
            // to the right in the middle row.
            const Vector3 sample{point.x + static_cast<float>(i % 3 - 1) * names::kCameraHeightSampleStep,
                                 point.y + static_cast<float>(i / 3 - 1) * names::kCameraHeightSampleStep,
                                 0.0f};
            sum += heightWeights_[i] * terrain->GetSurfaceHeight(sample, 2);
            weights += heightWeights_[i];
        }
        // Dividing by the summed weights means they need not add up to 1.
        return weights > 0.0f ? sum / weights : 0.0f;
    }
    float sum = 0.0f;
    int count = 0;
    const float radius = names::kCameraFollowRadius;
    const float step = names::kCameraFollowStep;
    for (float dy = -radius; dy <= radius; dy += step) {
        for (float dx = -radius; dx <= radius; dx += step) {
            const float height = terrain->GetCellHeight({point.x + dx, point.y + dy, 0.0f}, kHeightFull);
            // Each height is clamped before it is summed, so a single deep pit or tall peak has a
            // bounded effect on the average.
            sum += std::clamp(height, names::kCameraMinFollowHeight, names::kCameraMaxFollowHeight);
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void ViewCamera::SetPresetMode(const bool on) {
    // Without this return, switching on twice would overwrite the saved free view with a preset.
    if (on == presetMode_) return;
    if (on) {
        savedView_ = view_;
    } else {
        view_ = savedView_;
    }
    presetMode_ = on;
    dirty_ = true;
}

void ViewCamera::RestoreDefault() {
    view_ = presets_.front();
    dirty_ = true;
}

void ViewCamera::StepZoom(const bool out) {
    if (presetMode_) {
        // Zooming in moves to the next preset and zooming out to the previous one, stopping at
        // both ends. Update copies the chosen preset into the view.
        currentPreset_ =
            std::clamp(currentPreset_ + (out ? -1 : 1), 0, static_cast<int>(presets_.size()) - 1);
    } else if (out) {
        view_.distance *= zoomFactor_;
    } else {
        view_.distance /= zoomFactor_;
    }
    dirty_ = true;
}

void ViewCamera::Pan(const float dx, const float dy) {
    const float yaw = view_.yaw * kDegreesToRadians;
    const float sx = dx * invert_;
    const float sy = dy * invert_;
    // Turns the movement by the yaw so that it follows the screen. At yaw 90 with a positive sign,
    // a dy of 1 moves the target by -1 in x, which is the forward direction there.
    target_.x += std::cos(yaw) * sx - std::sin(yaw) * sy;
    target_.y += std::sin(yaw) * sx + std::cos(yaw) * sy;
    dirty_ = true;
}

void ViewCamera::Rotate(const float angle) {
    view_.yaw += angle * invert_;
    dirty_ = true;
}

void ViewCamera::Tilt(const float angle) {
    view_.pitch -= angle * invert_;
    dirty_ = true;
}

void ViewCamera::ChangeDistance(const float delta) {
    // A positive delta brings the eye closer. The result may pass the limits until Update clamps
    // it.
    view_.distance -= delta;
    dirty_ = true;
}

void ViewCamera::ChangeFov(const float delta) {
    view_.fieldOfView -= delta;
    dirty_ = true;
}

void ViewCamera::ChangeFar(const float delta) {
    view_.farDistance -= delta;
    dirty_ = true;
}

void ViewCamera::SetViewRect(const std::int32_t value, const WorldRect& rect) {
    if (workspace_ != nullptr) {
        if (EditorCameraObject* const object = workspace_->CameraObject()) object->SetViewRect(value);
    }
    // Absolute differences accept corners in either order, and a rectangle without area keeps the
    // earlier aspect, which avoids a division by zero.
    const float width = std::fabs(rect.maxX - rect.minX);
    const float height = std::fabs(rect.maxY - rect.minY);
    if (width > 0.0f && height > 0.0f) aspect_ = width / height;
    Update();
}

void ViewCamera::SetMinimapFrame(const float left, const float top, const float scale) {
    minimapLeft_ = left;
    minimapTop_ = top;
    minimapScale_ = scale;
    UpdateMinimapRect();
}

void ViewCamera::CenterOnMinimap(const float x, const float y) {
    // The inverse of the pixel formulas in UpdateMinimapRect: with left and top at 0 and a scale
    // of 128, pixel (2, 4) becomes (256, -512). The next Update brings a click outside the bounds
    // back in.
    target_.x = x * minimapScale_ + minimapLeft_;
    target_.y = minimapTop_ - y * minimapScale_;
    dirty_ = true;
}

int ViewCamera::HandleCommand(const std::int32_t command, void* const data,
                              std::unique_ptr<UndoAction>& /*undo*/) {
    if (!commandsEnabled_ || command < kCameraCommandFirst || command > kCameraCommandLast) return 0;
    // Without data the movement is zero, so the mouse-driven commands change nothing but still
    // count as handled.
    const CameraCommandData mouse =
        data != nullptr ? *static_cast<const CameraCommandData*>(data) : CameraCommandData{};
    // Steps grow with the distance to feel alike on screen: at twice the default distance a pan
    // covers twice the ground.
    const float s = view_.distance / DefaultDistance();
    const float drag = names::kCameraPanFactor * view_.distance / (2.0f * DefaultDistance());
    switch (command) {
        case 'O':
            Pan(s * names::kCameraPanFactor * mouse.dx, s * names::kCameraPanFactor * mouse.dy);
            break;
        case 'P':
            Rotate(mouse.dx * names::kCameraRotateFactor);
            Tilt(mouse.dy * names::kCameraRotateFactor);
            break;
        case 'Q':
            ChangeDistance(mouse.dy * drag);
            break;
        case 'R':
            Reset();
            break;
        case 'S':
            ChangeFar(mouse.dy * drag);
            break;
        case 'T':
            Pan(0.0f, s * names::kCameraSmallStep);
            break;
        case 'U':
            Pan(0.0f, -s * names::kCameraSmallStep);
            break;
        // 'V' and 'Z' toward the view's right edge, 'W' and '[' toward its left, as the editor's
        // edge scroll sends them.
        case 'V':
            Pan(s * names::kCameraSmallStep, 0.0f);
            break;
        case 'W':
            Pan(-s * names::kCameraSmallStep, 0.0f);
            break;
        case 'X':
            Pan(0.0f, s * names::kCameraLargeStep);
            break;
        case 'Y':
            Pan(0.0f, -s * names::kCameraLargeStep);
            break;
        case 'Z':
            Pan(s * names::kCameraLargeStep, 0.0f);
            break;
        case '[':
            Pan(-s * names::kCameraLargeStep, 0.0f);
            break;
        case '\\':
            Rotate(-names::kCameraRotateStep);
            break;
        case ']':
            Rotate(names::kCameraRotateStep);
            break;
        case '^':
            StepZoom(false);
            break;
        case '_':
            StepZoom(true);
            break;
        case '`':
            view_.farDistance /= zoomFactor_;
            dirty_ = true;
            break;
        case 'a':
            view_.farDistance *= zoomFactor_;
            dirty_ = true;
            break;
        case 'b':
            RestoreDefault();
            break;
        case 'c':
            if (workspace_ != nullptr) {
                if (EditorCameraObject* const object = workspace_->CameraObject()) object->RunFixedCommand();
            }
            break;
        case 'y':
            SetPresetMode(!presetMode_);
            break;
        case '|':
            // No dirty flag is needed, since Update reads this switch on each run.
            followHeight_ = !followHeight_;
            break;
        default:
            // Codes inside the range but without a case, such as 'd', are reported as not handled.
            return 0;
    }
    return 1;
}

}  // namespace tessera
