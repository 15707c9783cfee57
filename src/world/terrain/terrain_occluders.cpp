// The terrain's occluders (terrain_occluders.h).

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/game_text.h"
#include "platform/objects/clock.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_occluders.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
constexpr std::uint8_t kInUse = 0x01;
// Set by TestLineOfSight, cleared for all occluders by a due TickOcclusion, and read by
// IsOccluding and the fades.
constexpr std::uint8_t kOccluding = 0x02;

// Row-major index without a range check: the callers pass clamped columns and rows, or compare the
// result with the grid's size.
std::size_t PointOf(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
    return static_cast<std::size_t>(col) +
           static_cast<std::size_t>(row) * static_cast<std::size_t>(terrain.Grid().PointsPerRow());
}

bool InGrid(const std::int32_t width, const std::int32_t height, const std::int32_t col, const std::int32_t row) {
    // The cast turns a negative column or row into a huge number, so one comparison checks both
    // ends. The upper end is inclusive because these are grid points: a width of 32 has columns 0
    // to 32.
    return static_cast<std::uint32_t>(col) <= static_cast<std::uint32_t>(width) &&
           static_cast<std::uint32_t>(row) <= static_cast<std::uint32_t>(height);
}

}  // namespace

// The occluders go together with the grid, so indices handed out earlier no longer refer to
// anything.
void TerrainOccluders::ResetOccluderGrid() {
    grid_.assign(terrain_.Grid().CellCount(), Point{});
    slots_.clear();
    occluders_.clear();
}

void TerrainOccluders::InitOccluderGrid() {
    ResetOccluderGrid();
    lastCheck_ = 0;
    // With no check due, TestLineOfSight returns 0 until TickOcclusion has opened a check.
    checkDue_ = false;
}

// With the grid empty, AddOccluder returns -1 and TestLineOfSight returns 0 until the grid is set
// up again.
void TerrainOccluders::Clear() {
    grid_.clear();
    slots_.clear();
    occluders_.clear();
}

void TerrainOccluders::SetOccluderFade(const std::uint32_t colour, const std::int32_t milliseconds) {
    fadeColour_ = colour;
    fadeTime_ = milliseconds;
}

// Registers the occluder at every grid point its rectangle covers and returns its index, or -1
// without a grid. The other methods ignore a negative index, so a caller can pass the -1 on.
std::int32_t TerrainOccluders::AddOccluder(const WorldRect& area, const float top) {
    if (grid_.empty()) return -1;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    // The lowest free index is taken first, and the list grows only when every record is in use.
    std::size_t index = 0;
    while (index < occluders_.size() && (occluders_[index].state & kInUse) != 0) ++index;
    if (index == occluders_.size()) occluders_.emplace_back();
    // Adding a half before the cut rounds to the nearest grid point: 2.4 cells from the minimum
    // gives 2, and 2.5 gives 3. The clamp puts an edge beyond the grid on its last point.
    const auto grid = [](const float c, const float minimum, const std::int32_t last) {
        return std::clamp(static_cast<std::int32_t>((c - minimum) / kCell + 0.5f), 0, last);
    };
    Occluder& o = occluders_[index];
    o.firstColumn = grid(area.minX, bounds.minX, terrain_.Grid().Width());
    o.lastColumn = grid(area.maxX, bounds.minX, terrain_.Grid().Width());
    o.firstRow = grid(area.minY, bounds.minY, terrain_.Grid().Height());
    o.lastRow = grid(area.maxY, bounds.minY, terrain_.Grid().Height());
    o.top = top;
    o.state = kInUse;
    // A reused record may still hold the fade of the occluder that had it before, so the new one
    // starts unfaded.
    o.fade = 0;
    for (std::int32_t col = o.firstColumn; col <= o.lastColumn; ++col) {
        for (std::int32_t row = o.firstRow; row <= o.lastRow; ++row) {
            Point& point = grid_[PointOf(terrain_, col, row)];
            // A list of five entries is made only when a point is first covered, and it stays with
            // the point after removals. It is filled with -1 because 0 is a valid occluder index.
            if (point.slot < 0) {
                point.slot = static_cast<std::int32_t>(slots_.size());
                slots_.emplace_back();
                slots_.back().fill(-1);
            }
            auto& slot = slots_[static_cast<std::size_t>(point.slot)];
            const auto free = std::find(slot.begin(), slot.end(), static_cast<std::int16_t>(-1));
            if (free != slot.end()) {
                *free = static_cast<std::int16_t>(index);
                // The top rises only when the occluder found a place, so it stays the highest top
                // among those listed at the point.
                point.top = std::max(point.top, top);
                continue;
            }
            // A full point is reported and left out, while the occluder stays registered at its
            // other points and its index is still returned.
            char where[32];
            std::snprintf(where, sizeof where, "%d, %d", col, row);
            WarnFormatted(names::kOccluderFullFormat, where, "", 1);
        }
    }
    return static_cast<std::int32_t>(index);
}

// Takes the occluder out of every point it covers and works out each top again from the entries
// that stay. The record itself remains in the list, so the indices of the others do not shift.
void TerrainOccluders::RemoveOccluder(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return;
    Occluder& o = occluders_[static_cast<std::size_t>(index)];
    if ((o.state & kInUse) == 0) return;
    for (std::int32_t col = o.firstColumn; col <= o.lastColumn; ++col) {
        for (std::int32_t row = o.firstRow; row <= o.lastRow; ++row) {
            Point& point = grid_[PointOf(terrain_, col, row)];
            if (point.slot < 0) continue;
            auto& slot = slots_[static_cast<std::size_t>(point.slot)];
            point.top = 0.0f;
            for (std::int16_t& entry : slot) {
                // The entry is freed before the maximum is taken, so the removed top no longer
                // counts: of tops 100 to 104, removing the 104 leaves 103. With no entries left
                // the top is 0.
                if (entry == index) entry = -1;
                if (entry >= 0)
                    point.top = std::max(point.top, occluders_[static_cast<std::size_t>(entry)].top);
            }
        }
    }
    o.state = 0;
}

int TerrainOccluders::IsOccluding(const std::int32_t index) const {
    if (!Enabled()) return 0;
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return 0;
    return (occluders_[static_cast<std::size_t>(index)].state & kOccluding) != 0 ? 1 : 0;
}

// Gives back the rectangle as snapped to grid points, which can differ from the one passed to
// AddOccluder by up to half a cell on each side, or more where it was clamped.
int TerrainOccluders::GetOccluderRect(const std::int32_t index, WorldRect& area, float& top) const {
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return 0;
    const Occluder& o = occluders_[static_cast<std::size_t>(index)];
    const WorldRect& bounds = terrain_.Grid().Bounds();
    area = {static_cast<float>(o.firstRow) * kCell + bounds.minY,
            static_cast<float>(o.firstColumn) * kCell + bounds.minX,
            static_cast<float>(o.lastRow) * kCell + bounds.minY,
            static_cast<float>(o.lastColumn) * kCell + bounds.minX};
    top = o.top;
    return 1;
}

void TerrainOccluders::ApplyOccluderFade(const std::int32_t index, std::uint32_t& colour) const {
    if (!Enabled()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return;
    const std::uint32_t a = occluders_[static_cast<std::size_t>(index)].fade;
    if (a == 0) return;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = (colour >> shift) & 0xFF;
        const std::uint32_t t = (fadeColour_ >> shift) & 0xFF;
        // The factor runs from 255 at no fade down to the fade colour's own byte at full fade, for
        // all four bytes, alpha included. With a fade byte of 64 and a full fade of 255 the factor
        // is 64, and a colour byte of 200 becomes 200 x 64 / 255 = 50.
        const std::uint32_t factor = 255 - (255 - t) * a / 255;
        result |= (c * factor / 255) << shift;
    }
    colour = result;
}

void TerrainOccluders::TickOcclusion() {
    const std::uint32_t now = platform::objects::GetClockMs();
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps round.
    checkDue_ = now - lastCheck_ >= names::kOcclusionCheckInterval;
    if (!checkDue_) return;
    lastCheck_ = now;
    // The marks are dropped only when a check is due, so between checks the last result stands and
    // the fades keep moving in the same direction. Tests must therefore run after this call.
    for (Occluder& o : occluders_) o.state &= static_cast<std::uint8_t>(~kOccluding);
}

// Walks the grid points from the eye to the target and compares slopes seen from the target: the
// line's own rise per unit of distance against that of each point's top.
int TerrainOccluders::TestLineOfSight(const Vector3& target, const Vector3& eye, const bool markOnly) {
    if (!Enabled() || !checkDue_ || grid_.empty()) return 0;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const std::int32_t perRow = terrain_.Grid().PointsPerRow();
    // Read once: the walk below asks for every point it passes.
    const std::int32_t width = terrain_.Grid().Width();
    const std::int32_t height = terrain_.Grid().Height();
    // An eye beyond the terrain is moved to its edge to find a starting point, while the slope
    // further down uses the true eye.
    const Vector3 clamped{std::clamp(eye.x, bounds.minX, bounds.maxX),
                          std::clamp(eye.y, bounds.minY, bounds.maxY), eye.z};
    const std::int32_t targetPoint = terrain_.Grid().GetNearestCellIndex(target);
    const std::int32_t eyePoint = terrain_.Grid().GetNearestCellIndex(clamped);
    if (targetPoint < 0 || eyePoint < 0) return 0;
    const std::int32_t tc = targetPoint % perRow;
    const std::int32_t tr = targetPoint / perRow;
    const std::int32_t ec = eyePoint % perRow;
    const std::int32_t er = eyePoint / perRow;
    // Only an eye on a lower row than the target is tested. This also makes dr at least 1, so
    // majorSpan cannot be 0 in the division below.
    if (er >= tr) return 0;
    const float dx = eye.x - target.x;
    const float dy = eye.y - target.y;
    const float horizontal = std::sqrt(dx * dx + dy * dy);
    const float s = horizontal > 0.0f ? (eye.z - target.z) / horizontal : 0.0f;

    const std::int32_t dc = tc - ec;
    const std::int32_t dr = tr - er;
    // The walk steps along the axis with the larger distance, so no row or column on it is passed
    // over. From eye (12, 2) to target (8, 4), dc is -4 and dr is 2, so it goes along the columns.
    const bool alongColumns = dc != 0 && std::abs(static_cast<float>(dr) / static_cast<float>(dc)) < 1.0f;
    const std::int32_t majorSpan = alongColumns ? dc : dr;
    const std::int32_t sign = majorSpan > 0 ? 1 : -1;
    // Dividing by the absolute span keeps the sign of the minor direction, as sign already carries
    // the major one. For the same example the slope is 0.5, and the rows of the five steps are 2,
    // 2, 3, 3 and 4 after the cut.
    const float slope = static_cast<float>(alongColumns ? dr : dc) / static_cast<float>(std::abs(majorSpan));
    // The second point of a step lies on the side where the target's exact position is.
    const float targetMinor =
        alongColumns ? (target.y - bounds.minY) / kCell : (target.x - bounds.minX) / kCell;
    const std::int32_t targetMinorPoint = alongColumns ? tr : tc;
    const std::int32_t side = targetMinor > static_cast<float>(targetMinorPoint) ? 1 : -1;
    float minor = static_cast<float>(alongColumns ? er : ec);
    float largest = 0.0f;
    for (std::int32_t step = 0; step <= std::abs(majorSpan); ++step, minor += slope) {
        const std::int32_t major = (alongColumns ? ec : er) + sign * step;
        const auto m = static_cast<std::int32_t>(minor);
        for (const std::int32_t n : {m, m + side}) {
            const std::int32_t col = alongColumns ? major : n;
            const std::int32_t row = alongColumns ? n : major;
            // The neighbouring point can lie one beyond the edge, for instance at column -1, and
            // is passed over.
            if (!InGrid(width, height, col, row)) continue;
            const auto at = static_cast<std::size_t>(col + row * perRow);
            if (at >= grid_.size()) continue;
            const Point& point = grid_[at];
            const float gx = static_cast<float>(col - tc) * kCell;
            const float gy = static_cast<float>(row - tr) * kCell;
            const float d = std::sqrt(gx * gx + gy * gy);
            // At the target's own point the distance is 0, and the slope is taken as 0 instead of
            // dividing.
            const float r = d > 0.0f ? (point.top - target.z) / d : 0.0f;
            if (r > s && point.slot >= 0) {
                // The comparison uses the point's highest top, so every occluder listed there is
                // marked, including lower ones.
                for (const std::int16_t entry : slots_[static_cast<std::size_t>(point.slot)]) {
                    if (entry >= 0) occluders_[static_cast<std::size_t>(entry)].state |= kOccluding;
                }
            }
            // With markOnly the largest slope stays 0, so the marks are the outcome to use, not
            // the returned comparison.
            if (!markOnly) largest = std::max(largest, r);
        }
    }
    return s < largest ? 1 : 0;
}

void TerrainOccluders::UpdateOccluderFades(const float elapsed) {
    if (!Enabled()) return;
    // The elapsed time is in seconds and the fade time in milliseconds: 0.1 s of a 500 ms fade
    // gives 100 x 255 / 500 = 51. A fade time of 0 or less completes the fade in one step.
    const std::int32_t step =
        fadeTime_ <= 0 ? 255 : static_cast<std::int32_t>(elapsed * 1000.0f) * 255 / fadeTime_;
    for (Occluder& o : occluders_) {
        const int fade =
            (o.state & kOccluding) != 0 ? std::min(o.fade + step, 255) : std::max(o.fade - step, 0);
        o.fade = static_cast<std::uint8_t>(fade);
    }
}

// A point outside the grid gets a separate value, so it can be told from a point inside with no
// occluder, whose top is 0.
float TerrainOccluders::GetOccluderTop(const std::int32_t col, const std::int32_t row) const {
    if (terrain_.Grid().GetCellAt(col, row) == nullptr || grid_.empty()) return names::kOccluderTopOutside;
    const std::size_t at = PointOf(terrain_, col, row);
    return at < grid_.size() ? grid_[at].top : names::kOccluderTopOutside;
}

}  // namespace tessera
