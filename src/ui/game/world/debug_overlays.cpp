/*
 * Draws debugging marks over the world as picked by a flag word: paths, arrows and collision
 * squares for units, and flag numbers for pathing cells. DrawDebugOverlays handles the cells
 * first, then resolves unit handles and passes each living unit to DrawUnitDebugOverlays. The
 * shapes are reduced to ground lines and numbers on a DebugOverlayOutput, whose device version
 * turns them into quads and floating text. The flag word, path points and cell overlay live in
 * function statics and so persist between frames.
 */
#include "ui/game/world/debug_overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/debug_flags.h"
#include "base/graphics_hooks.h"
#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "gfx/device_facade.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "pathing/path_body.h"
#include "pathing/path_move.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"
#include "world/effects/textured_effects.h"
#include "world/effects/world_effect_services.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// The console switches by number, and the drawings each turns on.
constexpr int kPathsSwitch = 0;
constexpr int kBoundsSwitch = 1;
constexpr std::uint32_t kPathsSwitchBits =
    kDebugDrawPaths | kDebugDrawWalkArrows | kDebugDrawFacing | kDebugDrawPathingCells;
constexpr std::uint32_t kBoundsSwitchBits = kDebugDrawCollision;
// Drawings that need a pass over units; without one of these bits DrawDebugOverlays stops after
// the cells.
constexpr std::uint32_t kUnitDrawings =
    kDebugDrawPaths | kDebugDrawWalkArrows | kDebugDrawFacing | kDebugDrawCollision;

// World units per grid unit of the path engine.
constexpr float kGridUnit = 32.0f;

// Colours (ARGB), widths and heights above the ground.
constexpr std::array<std::uint32_t, 2> kPathColours = {0xFF20E020u, 0xFF108010u};
constexpr std::uint32_t kWalkArrowColour = 0xFFE0E020u;
constexpr std::uint32_t kFacingColour = 0xFF2080FFu;
constexpr std::uint32_t kCollisionColour = 0xFFFF4040u;
constexpr std::uint32_t kBodyColour = 0xFFFFA040u;
constexpr float kPathHalfWidth = 2.0f;
constexpr float kLineHalfWidth = 1.5f;
// The heights differ by kind, cell links 2, squares 3, paths 4 and arrows 5, so that overlapping
// marks lie in separate layers instead of competing for the same depth.
constexpr float kPathHeight = 4.0f;
constexpr float kSquareHeight = 3.0f;
constexpr float kArrowHeight = 5.0f;
constexpr float kFacingLength = 64.0f;
constexpr float kHeadLength = 12.0f;
constexpr float kHeadHalfWidth = 6.0f;
// The head's quads are a little wider than the shaft.
constexpr float kHeadLineFactor = 1.25f;
constexpr float kCellLinkHeight = 2.0f;
constexpr float kCellNumberHeight = 8.0f;

// The scratch store of path points, kept between frames.
std::vector<Vector2>& PathPoints() {
    static std::vector<Vector2> points;
    return points;
}

std::uint32_t& DrawFlags() {
    static std::uint32_t flags = 0;
    return flags;
}

Vector2 ToWorld(const Vector2& grid) {
    return GridToWorldPoint(grid);
}

// The head is a triangle outline whose base lies 12 units back from the tip and 6 to each side: an
// arrow from (0, 0) to (100, 0) gets its base corners at (88, 6) and (88, -6).
void DrawArrow(const Vector2& from, const Vector2& to, const std::uint32_t colour, DebugOverlayOutput& out) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Keeps a zero length, and NaN, out of the divisions below.
    if (!(length > 0.0f)) return;
    out.DrawGroundLine(from, to, kLineHalfWidth, kArrowHeight, colour);
    const Vector2 back{dx / length * kHeadLength, dy / length * kHeadLength};
    const Vector2 side{-dy / length * kHeadHalfWidth, dx / length * kHeadHalfWidth};
    const Vector2 left{to.x - back.x + side.x, to.y - back.y + side.y};
    const Vector2 right{to.x - back.x - side.x, to.y - back.y - side.y};
    const float headWidth = kLineHalfWidth * kHeadLineFactor;
    out.DrawGroundLine(to, left, headWidth, kArrowHeight, colour);
    out.DrawGroundLine(to, right, headWidth, kArrowHeight, colour);
    out.DrawGroundLine(left, right, headWidth, kArrowHeight, colour);
}

void DrawSquare(const Vector2& centre, const float half, const std::uint32_t colour,
                DebugOverlayOutput& out) {
    if (!(half > 0.0f)) return;
    const Vector2 corners[4] = {{centre.x - half, centre.y - half},
                                {centre.x + half, centre.y - half},
                                {centre.x + half, centre.y + half},
                                {centre.x - half, centre.y + half}};
    for (int i = 0; i < 4; ++i)
        out.DrawGroundLine(corners[i], corners[(i + 1) % 4], kLineHalfWidth, kSquareHeight, colour);
}

// The path still ahead, read from its end back to the body; segments alternate colours.
void DrawPath(const PathBody& body, const PathMove& walk, DebugOverlayOutput& out) {
    std::vector<Vector2>& points = PathPoints();
    points.clear();
    // Runs from the last point down to index leg, so the points before it are left out: with 5
    // points and leg 3, points 4 and 3 are taken, then the body.
    for (std::size_t i = walk.points.size(); i > walk.leg && i > 0; --i)
        points.push_back(ToWorld(walk.points[i - 1]));
    points.push_back(ToWorld(body.CurrentPosition()));
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Counting from the path's end keeps the colour of each remaining segment the same as leg
        // advances and nearer points drop out.
        out.DrawGroundLine(points[i - 1], points[i], kPathHalfWidth, kPathHeight, kPathColours[i % 2]);
    }
}

// Where the walk leads: the target body while it lives, else the goal point.
bool WalkGoal(const PathBody& body, const PathMove& walk, Vector2& goal) {
    // On false the goal is left unset, so a caller must test the result before reading it.
    if (walk.phase == PathMove::Phase::kEnded) return false;
    if (walk.HasTarget()) {
        const PathBody* const target = body.Engine() != nullptr
                                           ? FindPathBody(*body.Engine(), walk.targetIndex, walk.targetSerial)
                                           : nullptr;
        if (target == nullptr) return false;
        goal = ToWorld(target->CurrentPosition());
        return true;
    }
    goal = ToWorld(walk.goal);
    return true;
}

}  // namespace

// Combines the stored word with the console switches afresh on each call, so a switch turned off
// takes back only the bits it added.
std::uint32_t GetDebugDrawFlags() {
    std::uint32_t flags = DrawFlags();
    if (GetDebugFlag(kPathsSwitch) != 0) flags |= kPathsSwitchBits;
    if (GetDebugFlag(kBoundsSwitch) != 0) flags |= kBoundsSwitchBits;
    return flags;
}

// Replaces the stored word only; a drawing whose console switch is on stays on even after setting
// 0.
void SetDebugDrawFlags(const std::uint32_t flags) {
    DrawFlags() = flags;
}

void DrawUnitDebugOverlays(const Unit& unit, const std::uint32_t flags, DebugOverlayOutput& out) {
    const PathBody* const body = unit.position.ResolveBody();
    const Vector3 at3 = unit.position.GetPosition();
    const Vector2 at{at3.x, at3.y};
    // A walk exists only with a body, so testing walk alone guards both dereferences below.
    const PathMove* const walk = body != nullptr ? body->Walk() : nullptr;
    if ((flags & kDebugDrawPaths) != 0 && walk != nullptr) DrawPath(*body, *walk, out);
    // The two squares take their sizes from different sources: the unit type's size is used as
    // world units, while the path body's radius is in grid units, so a radius of 0.5 gives a half
    // side of 16.
    if ((flags & kDebugDrawCollision) != 0) {
        DrawSquare(at, GetUnitTypeCollisionSize(unit.typeRecord), kCollisionColour, out);
        if (body != nullptr) DrawSquare(at, body->radius * kGridUnit, kBodyColour, out);
    }
    Vector2 goal;
    if ((flags & kDebugDrawWalkArrows) != 0 && walk != nullptr && WalkGoal(*body, *walk, goal)) {
        DrawArrow(at, goal, kWalkArrowColour, out);
    }
    if ((flags & kDebugDrawFacing) != 0) {
        const Vector2 tip{at.x + std::cos(unit.facing) * kFacingLength,
                          at.y + std::sin(unit.facing) * kFacingLength};
        DrawArrow(at, tip, kFacingColour, out);
    }
}

// Only a call that finds the countdown used up reads the grid, emits the numbers and rebuilds the
// links, which is once per kRebuildFrames calls. The links are drawn on every call from the stored
// list. A new region therefore takes effect only at the next gathering.
void PathingCellOverlay::Draw(const PathGrid& grid, const CellRect& region, DebugOverlayOutput& out) {
    if (countdown_ <= 0) {
        countdown_ = kRebuildFrames;
        links_.clear();
        // Scale is cells per grid unit, so its inverse is a cell's side. With a scale of 2, column
        // 3 has its centre at 3.5 * 0.5 = 1.75 grid units.
        const Real cell = 1 / grid.Scale();
        for (std::int32_t row = region.row0; row < region.row1; ++row) {
            for (std::int32_t col = region.col0; col < region.col1; ++col) {
                const std::uint8_t flags = grid.CellFlags(col, row);
                if (flags == 0) continue;
                const Vector2 centre = GridToWorldPoint(
                    {(static_cast<Real>(col) + 0.5f) * cell, (static_cast<Real>(row) + 0.5f) * cell});
                // The cell's flag value doubles as the key of its marker; only an active marker
                // that is not a rectangle is linked to its point.
                const PathMarkers::Marker* const marker = grid.Markers().Find(flags);
                const bool linked = marker != nullptr && marker->active && !marker->isRect;
                out.DrawGroundNumber(centre, flags, kCellNumberHeight, linked ? kLinkedColour : kPlainColour);
                if (linked) links_.emplace_back(centre, GridToWorldPoint(marker->point));
            }
        }
    }
    --countdown_;
    for (const auto& [from, to] : links_)
        out.DrawGroundLine(from, to, kLineHalfWidth, kCellLinkHeight, kLinkedColour);
}

PathingCellOverlay& GetPathingCellOverlay() {
    static PathingCellOverlay overlay;
    return overlay;
}

CellRect PathingCellRegion(const PathGrid& grid, const Vector2& worldCentre) {
    const Vector2 at = WorldToGridPoint(worldCentre);
    // Inverts the centre formula of Draw: 1.75 grid units at scale 2 give 3.5, so column 3. Floor
    // rather than truncation keeps a position just below 0 out of cell 0.
    const auto col = static_cast<std::int32_t>(std::floor(at.x * grid.Scale()));
    const auto row = static_cast<std::int32_t>(std::floor(at.y * grid.Scale()));
    // The upper bounds are exclusive, hence the + 1, which gives both sides of the centre cell the
    // same reach. For a centre far outside the grid the range comes out empty and Draw's loops do
    // nothing.
    return {std::max(row - kPathingCellReach, 0), std::max(col - kPathingCellReach, 0),
            std::min(row + kPathingCellReach + 1, grid.Height()),
            std::min(col + kPathingCellReach + 1, grid.Width())};
}

void DrawDebugOverlays(const std::uint32_t flags, const std::span<const ObjectHandle> drawnUnits,
                       const Vector2& viewCentre, DebugOverlayOutput& out) {
    if ((flags & kDebugDrawPathingCells) != 0) {
        if (const PathGrid* const grid = GetPathGrid())
            GetPathingCellOverlay().Draw(*grid, PathingCellRegion(*grid, viewCentre), out);
    }
    if ((flags & kUnitDrawings) == 0) return;
    const auto draw = [&](const ObjectHandle handle) {
        const Unit* const unit = AsUnit(ResolveHandle(handle));
        if (unit != nullptr && !unit->IsDead()) DrawUnitDebugOverlays(*unit, flags, out);
    };
    // This bit only changes the choice of units from the local player's selection to drawnUnits;
    // it draws nothing by itself.
    if ((flags & kDebugDrawAllUnits) != 0) {
        for (const ObjectHandle handle : drawnUnits) draw(handle);
        return;
    }
    Game* const game = GetGame();
    Player* const local = game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
    if (local == nullptr) return;
    for (const Selection::Entry& entry : local->GetSelection().Entries()) draw(entry.unit);
}

namespace {

// Flat quads on the ground, untextured, in vertex colour.
class DeviceOutput final : public DebugOverlayOutput {
  public:
    void DrawGroundLine(const Vector2& from, const Vector2& to, const float halfWidth, const float height,
                        const std::uint32_t colour) override {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0f)) return;
        // (sx, sy) is the line's normal scaled to halfWidth: from (0, 0) to (10, 0) with 2 it is
        // (0, 2), giving corners at y 2 and -2.
        const float sx = -dy / length * halfWidth;
        const float sy = dx / length * halfWidth;
        const Vector2 ends[4] = {{from.x + sx, from.y + sy},
                                 {from.x - sx, from.y - sy},
                                 {to.x + sx, to.y + sy},
                                 {to.x - sx, to.y - sy}};
        std::array<Vector3, 4> positions;
        for (int i = 0; i < 4; ++i) {
            const float ground = GetGroundHeight(-1, nullptr, ends[i].x, ends[i].y, 0);
            positions[i] = {ends[i].x, ends[i].y, ground + height};
        }
        const std::array<std::uint32_t, 4> colours = {colour, colour, colour, colour};
        static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        TextureBlendState state;
        InitTextureBlendState(state);
        state.flagMask = kStateFlags;
        SetTextureBlendState(&state);
        SetVertexMode(0);
        SetVertexLayout(1);
        SetVertexArrays(4, positions.data(), sizeof(Vector3), nullptr, 0, colours.data(), 4, nullptr, 0,
                        nullptr, 0, nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kIndices);
        // The device was given pointers to local arrays, so they are released before those go out
        // of scope.
        ReleaseVertexArrays();
    }
    void DrawGroundNumber(const Vector2& at, const std::uint32_t number, const float height,
                          const std::uint32_t colour) override {
        WorldFloatingText text;
        text.text = std::to_string(number);
        text.point = {at.x, at.y, GetGroundHeight(-1, nullptr, at.x, at.y, 0) + height};
        text.color = colour;
        text.size = kNumberSize;
        // Until about the next gathering.
        text.lifetime = kNumberSeconds;
        text.fadeStart = kNumberSeconds;
        WorldAddText(text);
    }

  private:
    static constexpr std::uint32_t kStateFlags = 29;
    static constexpr float kNumberSize = 0.012f;
    // Tied to the rebuild interval of PathingCellOverlay: numbers are emitted only at a rebuild,
    // so a much shorter time would make them blink and a longer one would stack them up.
    static constexpr float kNumberSeconds = 0.2f;
};

}  // namespace

DebugOverlayOutput& GetDeviceDebugOverlayOutput() {
    static DeviceOutput output;
    return output;
}

}  // namespace tessera
