#include "ui/game/world/world_frame.h"

#include <algorithm>
#include <cmath>

#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"
#include "model/scene_camera.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/unit.h"
#include "ui/frames/frame_input.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/world_events.h"
#include "world/world_facade.h"
#include "world/world_frame_hooks.h"

namespace tessera {
namespace {

// The hover pick runs at most this often (seconds of interface time).
constexpr float kHoverInterval = 0.1f;
// The visible rectangle reaches this far beyond what the view volume sees.
constexpr float kVisibleMargin = 128.0f;
// A far corner pulled to the ground needs the edge to drop at least this much.
constexpr float kHorizonDrop = -1.0f;
// The world's layers in the order one frame draws them.
constexpr std::int32_t kWorldLayerOrder[] = {0, 1, 2, 5, 6, 3, 4, 8, 9, 10, 11, 13, 15, 7, 14, 12};
constexpr float kMapCellSize = 32.0f;

Vector3 Lerp(const Vector3& a, const Vector3& b, const float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

std::int32_t CellOf(const float world, const float origin) {
    return static_cast<std::int32_t>((world - origin) / kMapCellSize);
}

// The eight points of the view volume of the camera's current scene camera over the rectangle.
void ComputeCameraFrustum(const GameCamera& camera, const UIRect& rect, Vector3 out[8]) {
    SceneCamera* const scene = camera.CurrentCamera();
    const float aspect = rect.Height() > 0.0f ? rect.Width() / rect.Height() : 1.0f;
    Matrix4 projection;
    PerspectiveMatrix(projection, scene->GetFloatProperty(kCameraFieldOfView), aspect,
                      scene->GetFloatProperty(kCameraNear), scene->GetFloatProperty(kCameraFar));
    Vector3 eye;
    Vector3 target;
    scene->GetVector3Property(kCameraEye, eye);
    scene->GetVector3Property(kCameraTarget, target);
    Matrix4 view;
    LookAtMatrix(eye, target, scene->UpVector(), view);
    ComputeFrustumPoints(view, projection, out);
}

}  // namespace

std::array<float, 4> VisibleGroundRect(const Vector3 points[8], const float height, const float margin) {
    Vector3 corners[8];
    std::copy(points, points + 8, corners);
    for (int i = 0; i < 4; ++i) {
        const Vector3& nearCorner = corners[i];
        Vector3& farCorner = corners[i + 4];
        const float drop = farCorner.z - nearCorner.z;
        if (nearCorner.z > height && farCorner.z < height && drop <= kHorizonDrop) {
            const float t = (height - nearCorner.z) / drop;
            farCorner = Lerp(nearCorner, farCorner, t);
        }
    }
    float minX = corners[0].x;
    float maxX = minX;
    float minY = corners[0].y;
    float maxY = minY;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minY - margin, minX - margin, maxY + margin, maxX + margin};
}

WorldFrame* WorldFrame::Create(Frame* const parent, WorldViewHost* const host) {
    auto* const frame = new WorldFrame(parent, host);
    frame->AddRef();
    return frame;
}

WorldFrame::WorldFrame(Frame* const parent, WorldViewHost* const host) : LayoutFrame(parent, 0, 0), host_(host) {}

// The world draws in its own rectangle with its own projection, and the rectangle keeps the mouse.
bool WorldFrame::GetViewport(UIRect& out, const UpdateRecord& /*record*/) {
    const bool valid = GetRect(out);
    SetFlagBits(kFrameViewportValid, valid);
    return valid;
}

bool WorldFrame::GetClipRect(UIRect& out, const UIRect& viewport, const UpdateRecord& /*record*/) {
    out = {0.0f, 0.0f, viewport.Height(), viewport.Width()};
    SetFlagBits(kFrameClipValid, true);
    return true;
}

bool WorldFrame::HitTest(const FrameMouseEvent& event) {
    return ContainsPoint(event.x, event.y);
}

void WorldFrame::Draw() {
    UpdateWorld(frameTime_);
}

void WorldFrame::UpdateWorld(const float seconds) {
    hoverClock_ += hoverTime_;
    hoverTime_ = 0.0f;
    if (!IsRectValid() || camera_ == nullptr) {
        frameTime_ = 0.0f;
        return;
    }
    camera_->Advance(seconds);
    camera_->Apply(seconds, storedClip());
    UIRect rect;
    if (GetRect(rect)) drawnRect_ = rect;
    // The view volume from the camera's own values, as its scene camera gave them to the device:
    // picking between draws does not depend on what the device holds then.
    Vector3 corners[8];
    ComputeCameraFrustum(*camera_, storedClip(), corners);
    std::copy(corners, corners + 8, frustum_.begin());
    viewValid_ = true;
    if (groundBase_ == kFarSentinel && GetWorld() != nullptr) groundBase_ = GetWorldMinHeight();
    const float base = groundBase_ != kFarSentinel ? groundBase_ : 0.0f;
    if (!(corners[7] == lastFarCorner_)) {
        lastFarCorner_ = corners[7];
        visibleRect_ = VisibleGroundRect(corners, base, kVisibleMargin);
        float bounds[4] = {};
        GetWorldBounds(bounds);
        visibleCells_ = {CellOf(visibleRect_[0], bounds[0]), CellOf(visibleRect_[1], bounds[1]),
                         CellOf(visibleRect_[2], bounds[0]), CellOf(visibleRect_[3], bounds[1])};
    }
    const Vector3 eye = camera_->GetEye();
    const Vector3 target = camera_->GetTarget();
    eyePoint_ = eye;
    Vector3 direction{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 0.0f) direction = {direction.x / length, direction.y / length, direction.z / length};
    if (GetWorld() != nullptr) {
        WorldFrameStart();
        WorldSetView(corners, 8);
        WorldUpdate(eye, direction, rescanUnits_ != 0 ? 5.0f : seconds);
        rescanUnits_ = 0;
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
        for (const std::int32_t layer : kWorldLayerOrder) WorldDrawLayer(layer);
        // The interface above draws with its own projection.
        ApplyDefaultProjection();
    }
    frameTime_ = 0.0f;
}

WorldPick WorldFrame::PickAt(const float x, const float y, const bool wantObjects, const bool groundFallback) const {
    if (!viewValid_ || !ContainsPoint(x, y)) return {};
    const float width = drawnRect_.Width();
    const float height = drawnRect_.Height();
    const float fx = width > 0.0f ? (x - drawnRect_.left) / width : 0.0f;
    const float fy = height > 0.0f ? (y - drawnRect_.bottom) / height : 0.0f;
    const std::array<Vector3, 8>& c = frustum_;
    const Vector3 nearPoint = Lerp(Lerp(c[0], c[1], fy), Lerp(c[3], c[2], fy), fx);
    const Vector3 farPoint = Lerp(Lerp(c[4], c[5], fy), Lerp(c[7], c[6], fy), fx);
    return PickWorld(nearPoint, farPoint, wantObjects, groundFallback);
}

int WorldFrame::Post(FrameEvent& event) {
    return FireEvent(event);
}

int WorldFrame::HandleMouse(FrameMouseEvent& event) {
    // The frame's own listeners first.
    if (FireEvent(event) != 0 || pressLock_ != 0) return 0;
    const std::uint32_t button = event.buttonMask;
    const bool wantObjects = (static_cast<std::uint32_t>(objectPickButtons_) & button) != 0;
    const bool wantGround = (static_cast<std::uint32_t>(groundPickButtons_) & button) != 0;
    if (!wantObjects && !wantGround) return 0;
    const WorldPick pick = PickAt(event.x, event.y, wantObjects, wantGround);
    WorldGroundPressEvent ground;
    ground.modifiers = event.heldMask;
    ground.screenX = event.x;
    ground.screenY = event.y;
    ground.ground = pick.ground;
    ground.button = button;
    if (pick.answer == WorldPick::kGround) return Post(ground);
    if (pick.answer != WorldPick::kObject) return 0;
    WorldClickEvent click(kWorldObjectClickEvent);
    click.ground = pick.ground;
    click.button = button;
    click.agent = pick.agent;
    const int clicked = Post(click);
    const bool alsoGround = host_ != nullptr && host_->IsStandardModeCurrent() && button != kRightMouseButton &&
                            !host_->IsReplayWatched();
    return alsoGround ? Post(ground) : clicked;
}

int WorldFrame::HandleMouseMove(FrameMouseEvent& event) {
    int result = ContainsPoint(event.x, event.y) ? 1 : 0;
    if (hoverRefreshDue_ != 0 || hoverClock_ >= kHoverInterval) result = UpdateHover(event.x, event.y);
    FireEvent(event);
    return result;
}

int WorldFrame::UpdateHover(const float x, const float y) {
    bool lost = false;
    if (!hoverAgent_.IsNone()) {
        const Unit* const unit = AsUnit(ResolveHandle(hoverAgent_));
        if (unit == nullptr || unit->IsDead()) lost = true;
    }
    hoverClock_ = 0.0f;
    const WorldPick pick = PickAt(x, y, true, false);
    bool changed = false;
    if (pick.answer == WorldPick::kObject) {
        changed = !(pick.agent == hoverAgent_);
        if (changed && !hoverAgent_.IsNone()) lost = true;
    } else if (!hoverAgent_.IsNone()) {
        lost = hoverRefreshDue_ == 0;
        if (!lost) hoverAgent_ = kNoHandle;
    }
    hoverRefreshDue_ = 0;
    if (lost && !hoverAgent_.IsNone()) {
        WorldHoverEvent leave(kWorldObjectHoverEvent);
        leave.ground = pick.ground;
        leave.agent = hoverAgent_;
        leave.entering = false;
        hoverAgent_ = kNoHandle;
        Post(leave);
    }
    if (changed) {
        hoverAgent_ = pick.agent;
        WorldHoverEvent enter(kWorldObjectHoverEvent);
        enter.ground = pick.ground;
        enter.agent = pick.agent;
        enter.entering = true;
        Post(enter);
    }
    return changed || lost ? 1 : 0;
}

void WorldFrame::ClearHover() {
    if (hoverAgent_.IsNone()) return;
    WorldHoverEvent leave(kWorldObjectHoverEvent);
    leave.ground = {};
    leave.agent = hoverAgent_;
    hoverAgent_ = kNoHandle;
    Post(leave);
}

void WorldFrame::RefreshHoverIfUnit(const ObjectHandle& unit) {
    const FrameMouseEvent& last = GetLastMouseMove();
    const WorldPick pick = PickAt(last.x, last.y, true, false);
    if (pick.answer == WorldPick::kObject && !(pick.agent == unit)) return;
    ClearHover();
    hoverRefreshDue_ = 1;
}

}  // namespace tessera
