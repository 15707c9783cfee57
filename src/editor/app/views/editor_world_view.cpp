/*
 * Draws a workspace's map through its view camera and turns pointer positions into view fractions,
 * rays and ground points. SetBounds stores the rectangle, from which the screen rectangle is
 * worked out again on each request, so drawing, picking and edge scrolling share one shape. Each
 * frame, Update fixes the time step that the following Draw spends on the scene, its models and
 * the previews. Input goes out through the dispatcher as scroll commands and comes in through
 * HandleCommand, which passes it to the camera or the workspace's tool. The backdrop and the two
 * lighting models are made together on demand and dropped together when the workspace changes.
 */
#include "editor/app/views/editor_world_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/game_text.h"
#include "base/vector_routines.h"
#include "editor/app/views/scene_models.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/placement_preview_display.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "platform/support/debug_log.h"
#include "world/view/view_camera.h"
#include "world/view/view_volume.h"
#include "world/world_rect.h"

namespace tessera {
namespace {

Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace

// The dispatcher is kept by reference and has to outlive the view: CheckEdgeScroll sends its
// commands through it.
EditorWorldView::EditorWorldView(InputDispatcher& dispatcher) : dispatcher_(dispatcher) {
    Attach(&dispatcher_);
}

EditorWorldView::~EditorWorldView() {
    Attach(nullptr);
}

// The models were built with the old workspace's camera, so all three go and MakeSceneModels
// builds them with the new one. Setting the same workspace again returns early and keeps them. A
// non-null backdrop_ therefore implies a non-null workspace_, which UpdateSceneModels relies on.
void EditorWorldView::SetWorkspace(EditorWorkspace* const workspace) {
    if (workspace == workspace_) return;
    workspace_ = workspace;
    backdrop_.reset();
    groundLight_.reset();
    objectLight_.reset();
}

// The number is kept even without a backdrop, since MakeSceneModels reads it later; an existing
// backdrop changes its model in place.
void EditorWorldView::SetBackdropNumber(const int number) {
    backdropNumber_ = number;
    if (backdrop_ != nullptr) backdrop_->SetModel(BackdropModelFile(number).c_str());
}

// backdrop_ stands for all three models: when it is set, the other two are as well, so one test is
// enough. Without a camera nothing is made and the next call tries again.
void EditorWorldView::MakeSceneModels() {
    const ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    if (camera == nullptr || backdrop_ != nullptr) return;
    backdrop_ = std::make_unique<BackdropModel>(BackdropModelFile(backdropNumber_).c_str(), camera);
    groundLight_ = std::make_unique<LightingModel>(LightingModelFile(false).c_str(), camera);
    objectLight_ = std::make_unique<LightingModel>(LightingModelFile(true).c_str(), camera);
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the scene's models: backdrop %s, ground light %s, object light %s",
                                backdrop_->HasModel() ? "loaded" : "missing",
                                groundLight_->HasModel() ? "loaded" : "missing",
                                objectLight_->HasModel() ? "loaded" : "missing");
}

void EditorWorldView::UpdateSceneModels(const float step) {
    MakeSceneModels();
    if (backdrop_ == nullptr) return;
    // The clock is set on all three models before any of them is updated. With lighting off the
    // two lighting models still receive the time but do not advance, while the backdrop runs on
    // regardless.
    const float time = SceneModelTime(workspace_->GetTimeOfDay());
    backdrop_->SetTime(time);
    groundLight_->SetTime(time);
    objectLight_->SetTime(time);
    if (lighting_) {
        groundLight_->Update(step);
        objectLight_->Update(step);
    }
    backdrop_->Update(step);
}

void EditorWorldView::SetBounds(const PixelRect& bounds, const int windowWidth, const int windowHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    const float height = static_cast<float>(windowHeight);
    // Flips the layout's top-left pixels to y upward, so the lower edge comes from y + height. In
    // a window 800 high, a rectangle at (200, 40) of 800 x 600 becomes bottom 160, left 200, top
    // 760, right 1000.
    bounds_ = {height - static_cast<float>(bounds.y + bounds.height), static_cast<float>(bounds.x),
               height - static_cast<float>(bounds.y), static_cast<float>(bounds.x + bounds.width)};
}

// The flip is its own inverse, so the same call converts in both directions; x is the same in both
// units.
void EditorWorldView::WindowToFrame(float& x, float& y) const {
    y = static_cast<float>(windowHeight_) - y;
    (void)x;
}

// Window units are the window's pixels here, so the view's shape is measured in pixels directly.
ViewRect EditorWorldView::AdjustViewRect(ViewRect rect, const bool relative) const {
    // Without a workspace or a window size the rectangle comes back as given. The negated
    // comparisons below also turn away a NaN size, so the division for the ratio is never by zero.
    if (workspace_ == nullptr || windowWidth_ <= 0 || windowHeight_ <= 0) return rect;
    const float w = rect.right - rect.left;
    const float h = rect.top - rect.bottom;
    if (!(w > 0.0f) || !(h > 0.0f)) return rect;
    const float ratio = w / h;
    if (!relative) {
        if (!keepAspect_) return rect;
        if (ratio < kViewAspect) {
            // Too tall: t is negative, so both edges move inward and the width stays. 800 x 800
            // gives t = (600 - 800) / 2 = -100, leaving 800 x 600 centred in the old rectangle.
            const float t = (w / kViewAspect - h) * 0.5f;
            rect.bottom -= t;
            rect.top += t;
        } else if (ratio > kViewAspect) {
            // Too wide: the same with the sides. 1000 x 600 gives t = (800 - 1000) / 2 = -100,
            // again leaving 800 x 600.
            const float t = (kViewAspect * h - w) * 0.5f;
            rect.left -= t;
            rect.right += t;
        }
        return rect;
    }
    // With the aspect kept, the result no longer depends on the rectangle passed in: height 1,
    // width 4/3, from the origin.
    if (keepAspect_) return {0.0f, 0.0f, 1.0f, kRelativeAspect};
    if (ratio < kRelativeAspect) {
        const float t = 0.5f * (kRelativeAspect * h - w) * w / (kRelativeAspect * h);
        rect.left += t;
        rect.right -= t;
    } else if (ratio > kRelativeAspect) {
        const float t = 0.5f * (w / kRelativeAspect - h) * h / (w / kRelativeAspect);
        rect.bottom += t;
        rect.top -= t;
    }
    return rect;
}

ViewRect EditorWorldView::GetScreenRect() const {
    return AdjustViewRect(bounds_, false);
}

// Starts from the full bounds moved to the origin, not from the screen rectangle already cut to
// the aspect.
ViewRect EditorWorldView::GetRelativeRect() const {
    const ViewRect relative{0.0f, 0.0f, bounds_.top - bounds_.bottom, bounds_.right - bounds_.left};
    return AdjustViewRect(relative, true);
}

// Both arguments are overwritten even when the result is false: with fractions outside 0..1 for a
// point beyond the rectangle, or with frame units when the rectangle is empty. With the rectangle
// 160, 200, 760, 1000 in a window 800 high, the pointer (600, 340) has frame y 460 and becomes
// (0.5, 0.5).
bool EditorWorldView::ScreenToViewFraction(float& x, float& y) const {
    const ViewRect rect = GetScreenRect();
    WindowToFrame(x, y);
    const float width = rect.right - rect.left;
    const float height = rect.top - rect.bottom;
    if (!(width > 0.0f) || !(height > 0.0f)) return false;
    x = (x - rect.left) / width;
    y = (y - rect.bottom) / height;
    return x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
}

void EditorWorldView::CheckEdgeScroll(float x, float y) const {
    const ViewRect rect = GetScreenRect();
    WindowToFrame(x, y);
    if (x < rect.left || x > rect.right || y < rect.bottom || y > rect.top) return;
    const auto within = [](const float value, const float low, const float high) {
        return value > low && value < high;
    };
    // The two axes are tested separately, so a pointer in a corner sends two commands and scrolls
    // diagonally. With the left edge at 200, the band holds x above 200 and below 212.
    if (within(x, rect.left, rect.left + kEdgeMargin)) {
        dispatcher_.SendCommand(kScrollTowardLeft);
    } else if (within(x, rect.right - kEdgeMargin, rect.right)) {
        dispatcher_.SendCommand(kScrollTowardRight);
    }
    if (within(y, rect.bottom, rect.bottom + kEdgeMargin)) {
        dispatcher_.SendCommand(kScrollTowardBottom);
    } else if (within(y, rect.top - kEdgeMargin, rect.top)) {
        dispatcher_.SendCommand(kScrollTowardTop);
    }
}

bool EditorWorldView::ScreenToRay(float x, float y, Vector3& start, Vector3& direction) const {
    const ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    // The test also converts x and y to view fractions, which the lines below depend on. On
    // failure start and direction are left untouched.
    if (camera == nullptr || !ScreenToViewFraction(x, y)) return false;
    const CameraView& view = camera->View();
    const Vector3& target = camera->Target();
    const Vector3 eye = camera->Eye();
    // Builds the camera's frame from the eye toward the raised target. Up is derived again from
    // side and forward, because the camera's own up need not be at right angles to the line of
    // sight.
    const Vector3 forward = Normalize(Minus({target.x, target.y, target.z + view.heightOffset}, eye));
    const Vector3 side = Normalize(Cross(forward, camera->Up()));
    const Vector3 up = Normalize(Cross(side, forward));
    // The projection's half height at distance 1 (its field of view spans the diagonal).
    const float aspect = camera->Aspect() > 0.0f ? camera->Aspect() : 1.0f;
    constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
    // Dividing the angle by sqrt(aspect² + 1) gives the vertical share of the diagonal field of
    // view. At aspect 4/3 the root is 5/3, so a field of 70 degrees is 42 vertically and half is
    // tan(21°).
    const float half =
        std::tan(0.5f * view.fieldOfView * kDegreesToRadians / std::sqrt(aspect * aspect + 1.0f));
    // Fractions 0..1 become -1..1 around the centre, so (0.5, 0.5) gives the forward direction
    // itself.
    const float across = (2.0f * x - 1.0f) * aspect * half;
    const float upward = (2.0f * y - 1.0f) * half;
    start = eye;
    direction =
        Normalize({forward.x + across * side.x + upward * up.x, forward.y + across * side.y + upward * up.y,
                   forward.z + across * side.z + upward * up.z});
    return true;
}

bool EditorWorldView::ScreenToGround(const float x, const float y, Vector3& ground) const {
    Vector3 start;
    Vector3 direction;
    if (!ScreenToRay(x, y, start, direction)) return false;
    const MapDocument* const document = workspace_->GetDocument();
    if (document == nullptr) return false;
    const Terrain& terrain = const_cast<MapDocument*>(document)->GetTerrain();
    const WorldRect bounds = terrain.Grid().Bounds();
    if (bounds.IsEmpty()) return false;
    // Steps along the ray until it passes below the ground, then halves the last step: the
    // ground's first crossing within the far distance, found without the drawn chunks.
    constexpr float kStep = 16.0f;
    // Twelve halvings shrink a 16 unit step to 16 / 4096, about 0.004 units along the ray.
    constexpr int kHalvings = 12;
    const float reach = workspace_->GetViewCamera()->View().farDistance;
    const auto below = [&](const float t) {
        const Vector3 p{start.x + direction.x * t, start.y + direction.y * t, start.z + direction.z * t};
        return p.z <= terrain.GetSurfaceHeight(p, -1);
    };
    float previous = 0.0f;
    for (float t = kStep; t <= reach; t += kStep) {
        if (!below(t)) {
            previous = t;
            continue;
        }
        // Throughout the halving, high stays at a point on or below the ground and low at the last
        // one found above it, or at the eye when the first step already passes below. The result
        // is taken from high.
        float low = previous;
        float high = t;
        for (int i = 0; i < kHalvings; ++i) {
            const float middle = 0.5f * (low + high);
            (below(middle) ? high : low) = middle;
        }
        ground = {start.x + direction.x * high, start.y + direction.y * high, 0.0f};
        // A crossing outside the map ends the search with false, although ground has been written
        // by then; callers should use it only on true.
        if (ground.x < bounds.minX || ground.x > bounds.maxX || ground.y < bounds.minY ||
            ground.y > bounds.maxY)
            return false;
        ground.z = terrain.GetSurfaceHeight(ground, -1);
        return true;
    }
    return false;
}

void EditorWorldView::Update(const float frameSeconds, const std::uint32_t nowMs) {
    // The unsigned difference stays right when the millisecond counter wraps around. The first
    // call has no earlier stamp and uses the frame step. After a pause of 5 s with a frame step of
    // 0.05 the scene advances 0.05; after 16 ms with a frame step of 0.1 it advances 0.016.
    const float elapsed = haveStamp_ ? static_cast<float>(nowMs - stampMs_) / 1000.0f : frameSeconds;
    step_ = std::max(std::min(elapsed, frameSeconds), 0.0f);
    stampMs_ = nowMs;
    haveStamp_ = true;
}

void EditorWorldView::Draw() {
    if (workspace_ == nullptr || workspace_->IsBusy()) return;
    MapDocument* const document = workspace_->GetDocument();
    ViewCamera* const camera = workspace_->GetViewCamera();
    if (document == nullptr || camera == nullptr) return;
    const ViewRect rect = GetScreenRect();
    if (!(rect.right > rect.left) || !(rect.top > rect.bottom)) return;
    // The camera's aspect follows the rectangle; its update sets the device's matrices.
    WorldRect shape;
    shape.minX = rect.left;
    shape.minY = rect.bottom;
    shape.maxX = rect.right;
    shape.maxY = rect.top;
    // ScreenToRay reads the camera's aspect, so picking follows the rectangle set here.
    camera->SetViewRect(0, shape);
    const Vector3& target = camera->Target();
    SetRenderFlag(kRenderFlagLighting, false);
    SetRenderFlag(kRenderFlagFog, false);
    SetRenderFlag(kRenderFlagCulling, false);
    document->UpdateScene(camera->Eye(), {target.x, target.y, target.z + camera->View().heightOffset}, step_);
    LayerSelection* const editor = workspace_->CurrentSelection();
    RegionLayerEditing* const regions = workspace_->RegionEditor();
    PlacementPreviewDisplay* const previews = workspace_->BrushDisplay();
    {
        Vector3 corners[8];
        ComputeViewCorners(corners);
        ViewVolume view;
        BuildViewVolume(corners, 8, view);
        // The region editor can itself be the current selection. The inequality, here and at the
        // outlines below, keeps it from being handled twice, since its own calls follow.
        if (editor != nullptr && editor != regions) editor->UpdateOutlineView(view);
        if (regions != nullptr) regions->UpdateView(view);
        if (previews != nullptr) previews->UpdateView(view);
    }
    UpdateSceneModels(step_);
    // No null test is needed: the camera was checked above, so UpdateSceneModels has made all
    // three models by now.
    backdrop_->Draw();
    // The ground under its lighting model's lights, then the placed objects under theirs.
    SetRenderFlag(kRenderFlagLighting, lighting_);
    if (lighting_) groundLight_->SetLights(true);
    document->DrawSkyAndTerrain();
    if (lighting_) {
        // The ground's lights go off before the objects' go on, so the two sets are not active
        // together.
        groundLight_->SetLights(false);
        objectLight_->SetLights(true);
    }
    document->DrawQueuedModels();
    // What a click would place, after the objects it would stand among.
    if (previews != nullptr) previews->DrawModels(step_);
    if (lighting_) objectLight_->SetLights(false);
    SetRenderFlag(kRenderFlagLighting, false);
    // The regions' weather falls over everything on the ground.
    document->DrawWeather();
    // The regions and the rubber band being drawn lie over the ground and the objects, unlit.
    if (editor != nullptr && editor != regions) editor->DrawOutline();
    if (regions != nullptr) regions->Draw();
    if (previews != nullptr) previews->DrawFootprints();
}

std::string BackdropModelFile(const int number) {
    char key[8];
    // The remainder keeps the key within its 8 characters: at most four digits, a sign and the
    // terminator. Number 12345 looks up 2345.
    std::snprintf(key, sizeof key, "%d", number % 10000);
    char file[kGameTextSize] = {};
    StringTable::GetText("EditorBackdrops", key, file, sizeof file);
    return file;
}

std::string LightingModelFile(const bool objects) {
    char file[kGameTextSize] = {};
    StringTable::GetText("EditorLighting", objects ? "OBJECTS" : "GROUND", file, sizeof file);
    return file;
}

// Scales the day onto the models' animation cycle: with a cycle of 60 seconds and a day of 24
// hours, 12 hours give 30. A day length of zero or less gives 0 instead of a division by zero.
float SceneModelTime(const float hours) {
    const float cycle = StringTable::GetFloat("EditorLighting", "CYCLE_SECONDS", 0);
    const float day = StringTable::GetFloat("EditorLighting", "DAY_HOURS", 0);
    return day > 0.0f ? hours * cycle / day : 0.0f;
}

// Returns 0 for a command that is not the view's or has no camera to go to. Camera commands
// without an input record, such as a plain step, carry a default movement.
int EditorWorldView::HandleCommand(const std::int32_t command, void* const data,
                                   std::unique_ptr<UndoAction>& undo) {
    if (command == command_ids::kCommandPointerAction) return ApplyPointer(AsInputRecord(data), undo);
    if (command < kCameraCommandFirst || command > kCameraCommandLast) return 0;
    ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    if (camera == nullptr) return 0;
    CameraCommandData movement;
    if (const InputRecord* const record = AsInputRecord(data)) movement = {record->dx, record->dy};
    return camera->HandleCommand(command, &movement, undo);
}

int EditorWorldView::ApplyPointer(const InputRecord* const record, std::unique_ptr<UndoAction>& undo) {
    if (record == nullptr || workspace_ == nullptr || workspace_->GetDocument() == nullptr) return 0;
    // A click or drag outside the view's rectangle is the window's, not the map's.
    Vector3 start;
    Vector3 direction;
    // Drag reports and drag ends skip the rectangle test, so a drag begun inside can go on and
    // finish outside. The ray is computed just for its success and then discarded.
    if ((record->flags & kInputDragReport) == 0 && (record->flags & kInputDragEnd) == 0 &&
        !ScreenToRay(record->x, record->y, start, direction))
        return 0;
    std::unique_ptr<CompoundUndoAction> action;
    workspace_->ApplyTool(record->x, record->y, record->flags, tool_, &action);
    // The caller's undo is replaced only when the tool produced an action; the pointer command
    // counts as handled either way.
    if (action != nullptr) undo = std::move(action);
    return 1;
}

}  // namespace tessera
