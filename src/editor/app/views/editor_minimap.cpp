/*
 * Shows the map's picture with the camera's outline on it, and turns mouse positions on the
 * picture into camera targets. Refresh renders the map into mapPixels_, UpdateOutline works out
 * the outline, and ComposeImage joins the two in the shared image. Mouse input goes from window to
 * picture fraction to world, while the outline goes from world to picture fraction. Both
 * directions use matrix_ and MapWorldRect, which must agree on the playable-only flag, so the
 * matrix is built again when that flag is set here.
 */
#include "editor/app/views/editor_minimap.h"

#include <algorithm>
#include <cmath>

#include "base/debug_flags.h"
#include "base/standard_colors.h"
#include "editor/app/input_dispatcher.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/document/document_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_minimap.h"
#include "editor/document/undo_list.h"
#include "platform/toolkit/control.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_grid.h"
#include "world/view/view_camera.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kSide = MapMinimap::kSide;
constexpr int kOnMapColour = 8;
constexpr int kClampedColour = 2;
constexpr int kOutlineAlphaLevel = 3;

// The document's pixels are blue first; the toolkit's pictures are red first.
std::uint32_t SwapRedAndBlue(const std::uint32_t bgra) {
    // 0xAA112233 becomes 0xAA332211: the top byte and green stay, the other two change places.
    // Doing it twice gives the first value back.
    return (bgra & 0xFF00FF00u) | ((bgra & 0x00FF0000u) >> 16) | ((bgra & 0x000000FFu) << 16);
}

void PutPixel(std::vector<std::uint32_t>& pixels, const int x, const int y, const std::uint32_t rgba) {
    // Points off the picture are dropped, because an arm of the target cross can reach past the
    // border.
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
    pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = rgba;
}

// A segment between two picture fractions, one pixel wide; the picture's top row is v = 1.
void DrawSegment(std::vector<std::uint32_t>& pixels, const Vector3& from, const Vector3& to,
                 const std::uint32_t rgba) {
    // The factor is kSide - 1 so that a fraction of 1 lands on the last pixel and not one past it.
    const float x0 = from.x * (kSide - 1);
    const float y0 = (1.0f - from.y) * (kSide - 1);
    const float x1 = to.x * (kSide - 1);
    const float y1 = (1.0f - to.y) * (kSide - 1);
    // At least one step per pixel of the longer axis leaves no gaps: 10 across and 4 down gives 11
    // steps. The added one also keeps a segment of no length from dividing by zero.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PutPixel(pixels, static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                 static_cast<int>(std::lround(y0 + (y1 - y0) * t)), rgba);
    }
}

}  // namespace

bool MinimapChangeWatch::Changed(const EditorWorkspace* const workspace, const UndoList* const undo) {
    State now;
    now.workspace = workspace;
    now.undo = undo;
    if (undo != nullptr) {
        now.count = undo->Count();
        now.current = undo->Current();
        // A full list drops its oldest action as it takes a new one: the current action tells.
        if (now.current >= 0 && static_cast<std::size_t>(now.current) < now.count)
            now.action = undo->At(static_cast<std::size_t>(now.current));
    }
    now.modified = workspace != nullptr && workspace->IsModified();
    // The first call reports a change whatever the state, as there is nothing to compare with. The
    // state is stored on every call, so one change is reported once.
    const bool changed = !asked_ || !(now == last_);
    last_ = now;
    asked_ = true;
    return changed;
}

EditorMinimap::EditorMinimap() : image_(std::make_shared<tk::ToolkitImage>()) {
    outlineColour_ = GetStandardColor(kOnMapColour, kOutlineAlphaLevel);
}

EditorMinimap::~EditorMinimap() = default;

void EditorMinimap::SetWorkspace(EditorWorkspace* const workspace, const std::uint32_t nowMs) {
    workspace_ = workspace;
    // A drag begun on the previous map must not go on to steer the camera of the new one.
    dragging_ = false;
    BuildMatrices();
    Refresh(true, nowMs);
}

void EditorMinimap::ApplyOptions(const bool markers, const bool playableOnly, const std::uint32_t nowMs) {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return;
    // The flags live in the document, and BuildMatrices reads them back through PlayableOnly, so
    // they are set before it runs.
    document->Minimap().SetFlag(document_names::kMinimapPreviewIcons, markers);
    document->Minimap().SetFlag(document_names::kMinimapPlayableOnly, playableOnly);
    BuildMatrices();
    Refresh(true, nowMs);
}

bool EditorMinimap::PlayableOnly() const {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    return document != nullptr && (document->Minimap().Flags() & document_names::kMinimapPlayableOnly) != 0;
}

void EditorMinimap::BuildMatrices() {
    // Cleared first, so that each early return leaves the default matrix and not the last map's.
    matrix_ = {};
    mapWidth_ = 0;
    mapHeight_ = 0;
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return;
    const TerrainGrid& grid = document->GetTerrain().Grid();
    mapWidth_ = grid.Width();
    mapHeight_ = grid.Height();
    float w = static_cast<float>(mapWidth_);
    float h = static_cast<float>(mapHeight_);
    if (PlayableOnly()) {
        const TerrainCellRect inset = document->GetTerrain().CameraBounds().GetInsetBounds();
        w = static_cast<float>(inset.maxCol - inset.minCol);
        h = static_cast<float>(inset.maxRow - inset.minRow);
    }
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    // The longer side fills the picture and the shorter one is centred. A map 128 wide and 64 high
    // gets scaleY 0.5 and shiftY 0.25, so it lies between v 0.25 and 0.75.
    if (h < w) {
        matrix_.scaleY = h / w;
        matrix_.shiftY = (1.0f - h / w) / 2.0f;
    } else if (h > w) {
        matrix_.scaleX = w / h;
        matrix_.shiftX = (1.0f - w / h) / 2.0f;
    }
}

WorldRect EditorMinimap::MapWorldRect() const {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return {};
    const WorldRect whole = document->GetTerrain().Grid().Bounds();
    if (!PlayableOnly()) return whole;
    const TerrainCellRect inset = document->GetTerrain().CameraBounds().GetInsetBounds();
    const float cell = world_names::kTerrainCellSize;
    // The rectangle is filled in the order min y, min x, max y, max x; rows go with y and columns
    // with x.
    return {whole.minY + static_cast<float>(inset.minRow) * cell,
            whole.minX + static_cast<float>(inset.minCol) * cell,
            whole.minY + static_cast<float>(inset.maxRow) * cell,
            whole.minX + static_cast<float>(inset.maxCol) * cell};
}

bool EditorMinimap::MinimapToWorld(const float u, const float v, Vector3& world,
                                   const bool clampAllowed) const {
    const WorldRect rect = MapWorldRect();
    if (rect.IsEmpty()) return false;
    // Undoes the scale and shift of WorldToMinimap. With scaleY 0.5 and shiftY 0.25, a v of 0.5 is
    // the middle of the map, while 0.1 gives -0.3, which is in the empty band and is either
    // refused or clamped to 0.
    float mapX = (u - matrix_.shiftX) / matrix_.scaleX;
    float mapY = (v - matrix_.shiftY) / matrix_.scaleY;
    const bool inside = mapX >= 0.0f && mapX <= 1.0f && mapY >= 0.0f && mapY <= 1.0f;
    if (!inside && !clampAllowed) return false;
    mapX = std::clamp(mapX, 0.0f, 1.0f);
    mapY = std::clamp(mapY, 0.0f, 1.0f);
    world = {rect.minX + (rect.maxX - rect.minX) * mapX, rect.minY + (rect.maxY - rect.minY) * mapY, 0.0f};
    return true;
}

bool EditorMinimap::WorldToMinimap(const Vector3& world, float& u, float& v, const bool clampAllowed) const {
    const WorldRect rect = MapWorldRect();
    if (rect.IsEmpty()) return false;
    const float mapX = (world.x - rect.minX) / (rect.maxX - rect.minX);
    const float mapY = (world.y - rect.minY) / (rect.maxY - rect.minY);
    const bool inside = mapX >= 0.0f && mapX <= 1.0f && mapY >= 0.0f && mapY <= 1.0f;
    if (!inside && !clampAllowed) return false;
    u = std::clamp(mapX, 0.0f, 1.0f) * matrix_.scaleX + matrix_.shiftX;
    v = std::clamp(mapY, 0.0f, 1.0f) * matrix_.scaleY + matrix_.shiftY;
    // Unlike MinimapToWorld, this returns false for a clamped point too, although u and v are then
    // set. A caller that only wants the position can ignore the result.
    return inside;
}

void EditorMinimap::WindowToFraction(const float x, const float y, float& u, float& v) const {
    // Bounds without a size count as one pixel, so the divisions stay defined.
    const float width = bounds_.width > 0 ? static_cast<float>(bounds_.width) : 1.0f;
    const float height = bounds_.height > 0 ? static_cast<float>(bounds_.height) : 1.0f;
    u = (x - static_cast<float>(bounds_.x)) / width;
    // Window y grows downward and v upward, so the top edge gives 1.
    v = 1.0f - (y - static_cast<float>(bounds_.y)) / height;
}

bool EditorMinimap::Contains(const float x, const float y) const {
    // The right and bottom edges are outside, so controls that share an edge do not both claim a
    // point.
    return bounds_.width > 0 && bounds_.height > 0 && x >= static_cast<float>(bounds_.x) &&
           y >= static_cast<float>(bounds_.y) && x < static_cast<float>(bounds_.x + bounds_.width) &&
           y < static_cast<float>(bounds_.y + bounds_.height);
}

bool EditorMinimap::Jump(const float x, const float y, const bool clampAllowed) {
    ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    if (camera == nullptr) return false;
    float u = 0.0f;
    float v = 0.0f;
    WindowToFraction(x, y, u, v);
    Vector3 world;
    if (!MinimapToWorld(u, v, world, clampAllowed)) return false;
    camera->SetTarget({world.x, world.y, 0.0f});
    return true;
}

bool EditorMinimap::OnMouseDown(const int button, const float x, const float y) {
    if (button != kMouseLeft || !Contains(x, y)) return false;
    // The drag starts even when the press falls in the empty band beside the map and the jump is
    // refused; the moves that follow are clamped to the map.
    dragging_ = true;
    return Jump(x, y, false);
}

bool EditorMinimap::OnMouseMove(const float x, const float y) {
    // Contains is not asked here, so a drag that leaves the picture keeps steering along the map's
    // edge.
    return dragging_ && Jump(x, y, true);
}

bool EditorMinimap::OnMouseUp(const int button) {
    if (button != kMouseLeft) return false;
    // The result tells whether this release ended a drag, so a release that belongs to something
    // else is not claimed.
    const bool was = dragging_;
    dragging_ = false;
    return was;
}

void EditorMinimap::Refresh(const bool force, const std::uint32_t nowMs) {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return;
    // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms. A call that comes too early is only marked as pending, and a later Update
    // carries it out.
    if (!force && refreshedOnce_ && nowMs - lastRefreshMs_ < kRefreshIntervalMs) {
        refreshPending_ = true;
        return;
    }
    lastRefreshMs_ = nowMs;
    refreshedOnce_ = true;
    refreshPending_ = false;
    ++refreshes_;
    const TerrainGrid& grid = document->GetTerrain().Grid();
    // The terrain's size can differ from the one the matrix was built for, and the old matrix
    // would then misplace the picture's points.
    if (grid.Width() != mapWidth_ || grid.Height() != mapHeight_) BuildMatrices();
    const std::vector<std::uint32_t>& pixels = document->Minimap().Render();
    mapPixels_.resize(pixels.size());
    // The converted map is kept without an outline, so a camera move needs no new render.
    std::transform(pixels.begin(), pixels.end(), mapPixels_.begin(), SwapRedAndBlue);
    ComposeImage();
}

void EditorMinimap::Update(const std::uint32_t nowMs) {
    const int refreshesBefore = refreshes_;
    // While the flag is zero every update asks for a refresh and the interval alone sets the pace;
    // otherwise only a pending one is made.
    if (refreshPending_ || GetDebugFlag(1) == 0) Refresh(false, nowMs);
    // UpdateOutline overwrites these members in place, so the old values are copied for the
    // comparison.
    const std::array<Vector3, 8> outlineBefore = outline_;
    const int countBefore = outlineCount_;
    const std::uint32_t colourBefore = outlineColour_;
    UpdateOutline();
    // The picture is made again, and uploaded, only when the map or the outline changed.
    if (refreshes_ == refreshesBefore && outline_ == outlineBefore && outlineCount_ == countBefore &&
        outlineColour_ == colourBefore)
        return;
    // Refresh composed with the previous outline, so after a refresh the picture is made once more
    // with the current one.
    ComposeImage();
}

void EditorMinimap::UpdateOutline() {
    // Zero first, so that a return without a camera or a usable view leaves no outline to draw.
    outlineCount_ = 0;
    ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    if (camera == nullptr) return;
    if (outlineMode_ == kOutlineTarget) {
        float u = 0.0f;
        float v = 0.0f;
        // A target off the map is clamped to its edge, and the cross takes the other colour to
        // show it.
        const bool onMap = WorldToMinimap(camera->Target(), u, v, true);
        // The points are read in pairs, each pair one segment: first the level arm, then the
        // upright one.
        outline_[0] = {u - kCrossHalf, v, 0.0f};
        outline_[1] = {u + kCrossHalf, v, 0.0f};
        outline_[2] = {u, v - kCrossHalf, 0.0f};
        outline_[3] = {u, v + kCrossHalf, 0.0f};
        outlineCount_ = 4;
        outlineColour_ = GetStandardColor(onMap ? kOnMapColour : kClampedColour, kOutlineAlphaLevel);
        return;
    }
    if (worldView_ == nullptr) return;
    const ViewRect screen = worldView_->GetScreenRect();
    if (!(screen.right > screen.left && screen.top > screen.bottom)) return;
    // The view's corners in window pixels (its rectangle runs upward from the window's bottom).
    float windowX = 0.0f;
    float windowY = 0.0f;
    // The flip between frame and window units is its own inverse.
    const auto toWindow = [&](const float frameX, const float frameY) {
        windowX = frameX;
        windowY = frameY;
        worldView_->WindowToFrame(windowX, windowY);
    };
    // The order runs round the view from the bottom left. The nudges below depend on it: 2 and 3
    // are the right side, 1 and 2 the top.
    const float corners[4][2] = {{screen.left, screen.bottom},
                                 {screen.left, screen.top},
                                 {screen.right, screen.top},
                                 {screen.right, screen.bottom}};
    std::array<Vector3, 4> onMinimap{};
    for (std::size_t i = 0; i < groundCorners_.size(); ++i) {
        toWindow(corners[i][0], corners[i][1]);
        // Nudged inward: the view's own edges count as inside it.
        Vector3 ground;
        // A corner that meets no ground keeps the point it had before, since groundCorners_
        // outlives the call.
        if (worldView_->ScreenToGround(windowX + (i >= 2 ? -0.5f : 0.5f),
                                       windowY + (i == 1 || i == 2 ? 0.5f : -0.5f), ground))
            groundCorners_[i] = ground;
        WorldToMinimap(groundCorners_[i], onMinimap[i].x, onMinimap[i].y, true);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Each corner is joined to the next, and the modulo closes the loop: for i = 3 points 6
        // and 7 are corners 3 and 0.
        outline_[2 * i] = onMinimap[i];
        outline_[2 * i + 1] = onMinimap[(i + 1) % 4];
    }
    outlineCount_ = 8;
    outlineColour_ = GetStandardColor(kOnMapColour, kOutlineAlphaLevel);
}

void EditorMinimap::ComposeImage() {
    // Until the first refresh there are no map pixels, and no picture is made.
    if (mapPixels_.size() != static_cast<std::size_t>(kSide) * kSide) return;
    tk::ToolkitImage& image = *image_;
    image.width = kSide;
    image.height = kSide;
    // Starting again from the bare map wipes out the outline drawn last time.
    image.pixels = mapPixels_;
    // The colour has the document's byte order, so it needs the same swap as the map's pixels.
    const std::uint32_t rgba = SwapRedAndBlue(outlineColour_);
    for (int i = 0; i + 1 < outlineCount_; i += 2)
        DrawSegment(image.pixels, outline_[static_cast<std::size_t>(i)],
                    outline_[static_cast<std::size_t>(i + 1)], rgba);
    // The image object stays the same one throughout, so the revision is what marks its pixels as
    // new.
    ++image.revision;
}

}  // namespace tessera
