// Occluders: tall placed objects register rectangles of grid points with a top height; a line of
// sight from a target towards the camera marks those rising above it, and they fade towards the
// fade colour while they hide what is behind them. The view alone reads them.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/game_text.h"
#include "platform/objects/clock.h"
#include "world/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
// The state bits of an occluder. The first tells a live record from one AddOccluder may reuse; the
// second is set by TestLineOfSight, cleared by TickOcclusion and drives the fade.
constexpr std::uint8_t kInUse = 0x01;
constexpr std::uint8_t kOccluding = 0x02;

}  // namespace

// The grid has one entry per terrain point, so this has to run again when the number of cells
// changes. It also drops all occluders, and any index AddOccluder returned earlier is void
// afterwards.
void Terrain::ResetOccluderGrid() {
    occluderGrid_.assign(cells_.size(), OccluderPoint{});
    occluderSlots_.clear();
    occluders_.clear();
}

// Besides emptying the grid this resets the timer, so no line of sight is tested until
// TickOcclusion finds a check due.
void Terrain::InitOccluderGrid() {
    ResetOccluderGrid();
    lastOcclusionCheck_ = 0;
    occlusionCheckDue_ = false;
}

// The time is what a full fade from 0 to 255 takes. Zero or less makes UpdateOccluderFades switch
// in a single step.
void Terrain::SetOccluderFade(const std::uint32_t colour, const std::int32_t milliseconds) {
    occluderFadeColour_ = colour;
    occluderFadeTime_ = milliseconds;
}

// Takes the first free record or appends one, then enters its index at every grid point the area
// covers. The caller keeps the returned index for RemoveOccluder; -1 means there is no grid yet.
std::int32_t Terrain::AddOccluder(const WorldRect& area, const float top) {
    if (occluderGrid_.empty()) return -1;
    std::size_t index = 0;
    while (index < occluders_.size() && (occluders_[index].state & kInUse) != 0) ++index;
    if (index == occluders_.size()) occluders_.emplace_back();
    // Rounds to the nearest grid point: 2.4 cells from the edge gives 2 and 2.6 gives 3. Areas
    // reaching past the map are clamped to its border points.
    const auto grid = [](const float c, const float minimum, const std::int32_t last) {
        return std::clamp(static_cast<std::int32_t>((c - minimum) / kCell + 0.5f), 0, last);
    };
    Occluder& o = occluders_[index];
    o.firstColumn = grid(area.minX, bounds_.minX, width_);
    o.lastColumn = grid(area.maxX, bounds_.minX, width_);
    o.firstRow = grid(area.minY, bounds_.minY, height_);
    o.lastRow = grid(area.maxY, bounds_.minY, height_);
    o.top = top;
    o.state = kInUse;
    o.fade = 0;
    for (std::int32_t col = o.firstColumn; col <= o.lastColumn; ++col) {
        for (std::int32_t row = o.firstRow; row <= o.lastRow; ++row) {
            OccluderPoint& point = occluderGrid_[static_cast<std::size_t>(PointOf(col, row))];
            // Lists of occluders are made only for points that need one; the point keeps the
            // list's position, and -1 marks a free entry in it.
            if (point.slot < 0) {
                point.slot = static_cast<std::int32_t>(occluderSlots_.size());
                occluderSlots_.emplace_back();
                occluderSlots_.back().fill(-1);
            }
            // This reference is taken after the possible emplace_back, which may move the lists.
            auto& slot = occluderSlots_[static_cast<std::size_t>(point.slot)];
            const auto free = std::find(slot.begin(), slot.end(), static_cast<std::int16_t>(-1));
            if (free != slot.end()) {
                *free = static_cast<std::int16_t>(index);
                // The point keeps the highest top of its occluders, so a line of sight has one
                // value to compare per point.
                point.top = std::max(point.top, top);
                continue;
            }
            char where[32];
            std::snprintf(where, sizeof where, "%d, %d", col, row);
            // A full list leaves this occluder out at this point only. The loop goes on, and the
            // other points still register it.
            WarnFormatted(names::kOccluderFullFormat, where, "", 1);
        }
    }
    return static_cast<std::int32_t>(index);
}

// Walks the same rectangle AddOccluder stored and takes the index out of each point's list. An
// unknown index or one already removed is ignored.
void Terrain::RemoveOccluder(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return;
    Occluder& o = occluders_[static_cast<std::size_t>(index)];
    if ((o.state & kInUse) == 0) return;
    for (std::int32_t col = o.firstColumn; col <= o.lastColumn; ++col) {
        for (std::int32_t row = o.firstRow; row <= o.lastRow; ++row) {
            OccluderPoint& point = occluderGrid_[static_cast<std::size_t>(PointOf(col, row))];
            if (point.slot < 0) continue;
            auto& slot = occluderSlots_[static_cast<std::size_t>(point.slot)];
            // The highest top cannot be lowered by subtraction, so it is rebuilt from the entries
            // that remain: with tops 300 and 500, removing the second leaves 300. The entry is
            // cleared before the test below so that the removed occluder no longer counts.
            point.top = 0.0f;
            for (std::int16_t& entry : slot) {
                if (entry == index) entry = -1;
                if (entry >= 0)
                    point.top = std::max(point.top, occluders_[static_cast<std::size_t>(entry)].top);
            }
        }
    }
    // The record stays in the array so that other indices remain valid. The next AddOccluder may
    // hand this index out again.
    o.state = 0;
}

int Terrain::IsOccluding(const std::int32_t index) const {
    // The options are tested first, so with occlusion switched off a mark left from an earlier
    // check is not reported.
    if (occlusionOption_ == 0 || occlusionActive_ == 0) return 0;
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return 0;
    return (occluders_[static_cast<std::size_t>(index)].state & kOccluding) != 0 ? 1 : 0;
}

int Terrain::GetOccluderRect(const std::int32_t index, WorldRect& area, float& top) const {
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return 0;
    const Occluder& o = occluders_[static_cast<std::size_t>(index)];
    // The rectangle is rebuilt from grid points, so it is the rounded and clamped area, not
    // exactly the one passed to AddOccluder. The fields run minY, minX, maxY, maxX.
    area = {static_cast<float>(o.firstRow) * kCell + bounds_.minY,
            static_cast<float>(o.firstColumn) * kCell + bounds_.minX,
            static_cast<float>(o.lastRow) * kCell + bounds_.minY,
            static_cast<float>(o.lastColumn) * kCell + bounds_.minX};
    top = o.top;
    return 1;
}

// Multiplies each of the four colour bytes by a factor that goes from 255 at no fade to the fade
// colour's byte at full fade. With a fade byte of 55 and a fade of 128 the factor is 255 - 200 *
// 128 / 255 = 155, so a byte of 200 becomes 121.
void Terrain::ApplyOccluderFade(const std::int32_t index, std::uint32_t& colour) const {
    if (occlusionOption_ == 0 || occlusionActive_ == 0) return;
    if (index < 0 || static_cast<std::size_t>(index) >= occluders_.size()) return;
    const std::uint32_t a = occluders_[static_cast<std::size_t>(index)].fade;
    if (a == 0) return;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = (colour >> shift) & 0xFF;
        const std::uint32_t t = (occluderFadeColour_ >> shift) & 0xFF;
        const std::uint32_t factor = 255 - (255 - t) * a / 255;
        result |= (c * factor / 255) << shift;
    }
    colour = result;
}

// Opens a new check when the interval has passed and clears the old marks. Lines of sight must be
// tested after this and before UpdateOccluderFades, or occluders that still hide something begin
// to fade back. Between checks the marks stay, so fades keep running.
void Terrain::TickOcclusion() {
    const std::uint32_t now = platform::objects::GetClockMs();
    occlusionCheckDue_ = now - lastOcclusionCheck_ >= names::kOcclusionCheckInterval;
    if (!occlusionCheckDue_) return;
    lastOcclusionCheck_ = now;
    for (Occluder& o : occluders_) o.state &= static_cast<std::uint8_t>(~kOccluding);
}

// Walks the grid from the eye to the target and compares slopes seen from the target: an occluder
// whose top rises more steeply than the line to the eye is marked. With the target at 100, a top
// of 400 at distance 500 has slope 0.6 and blocks an eye at slope 0.5 but not at 0.9.
int Terrain::TestLineOfSight(const Vector3& target, const Vector3& eye, const bool markOnly) {
    if (occlusionOption_ == 0 || occlusionActive_ == 0 || !occlusionCheckDue_ || occluderGrid_.empty())
        return 0;
    // The eye may be outside the map, so it is clamped for finding its grid point. The slope below
    // still uses its real position.
    const Vector3 clamped{std::clamp(eye.x, bounds_.minX, bounds_.maxX),
                          std::clamp(eye.y, bounds_.minY, bounds_.maxY), eye.z};
    const std::int32_t targetPoint = GetNearestCellIndex(target);
    const std::int32_t eyePoint = GetNearestCellIndex(clamped);
    if (targetPoint < 0 || eyePoint < 0) return 0;
    const std::int32_t tc = targetPoint % (width_ + 1);
    const std::int32_t tr = targetPoint / (width_ + 1);
    const std::int32_t ec = eyePoint % (width_ + 1);
    const std::int32_t er = eyePoint / (width_ + 1);
    // Only an eye in a lower row than the target is handled. This also makes dr at least 1, so
    // majorSpan cannot be 0 where it divides below.
    if (er >= tr) return 0;
    const float dx = eye.x - target.x;
    const float dy = eye.y - target.y;
    const float horizontal = std::sqrt(dx * dx + dy * dy);
    const float s = horizontal > 0.0f ? (eye.z - target.z) / horizontal : 0.0f;

    const std::int32_t dc = tc - ec;
    const std::int32_t dr = tr - er;
    // The walk steps one point at a time along the longer axis so that it leaves no gaps. An exact
    // diagonal goes along the rows.
    const bool alongColumns = dc != 0 && std::abs(static_cast<float>(dr) / static_cast<float>(dc)) < 1.0f;
    const std::int32_t majorSpan = alongColumns ? dc : dr;
    const std::int32_t sign = majorSpan > 0 ? 1 : -1;
    // The change on the shorter axis per step: 8 columns and 2 rows give 0.25.
    const float slope = static_cast<float>(alongColumns ? dr : dc) / static_cast<float>(std::abs(majorSpan));
    // The second point of a step lies on the side where the target's exact position is.
    const float targetMinor =
        alongColumns ? (target.y - bounds_.minY) / kCell : (target.x - bounds_.minX) / kCell;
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
            // The neighbouring point on the target's side can fall just outside the grid.
            if (!InGrid(col, row)) continue;
            const OccluderPoint& point = occluderGrid_[static_cast<std::size_t>(PointOf(col, row))];
            const float gx = static_cast<float>(col - tc) * kCell;
            const float gy = static_cast<float>(row - tr) * kCell;
            const float d = std::sqrt(gx * gx + gy * gy);
            // At the target's own grid point the distance is 0, and the slope is set to 0 to avoid
            // the division.
            const float r = d > 0.0f ? (point.top - target.z) / d : 0.0f;
            if (r > s && point.slot >= 0) {
                // Only the point's highest top was compared, so every occluder listed there is
                // marked, lower ones included.
                for (const std::int16_t entry : occluderSlots_[static_cast<std::size_t>(point.slot)]) {
                    if (entry >= 0) occluders_[static_cast<std::size_t>(entry)].state |= kOccluding;
                }
            }
            // With markOnly the slopes are not gathered, and the marks are the outcome to use, not
            // the return value.
            if (!markOnly) largest = std::max(largest, r);
        }
    }
    return s < largest ? 1 : 0;
}

void Terrain::UpdateOccluderFades(const float elapsed) {
    if (occlusionOption_ == 0 || occlusionActive_ == 0) return;
    // Elapsed time is in seconds and the fade time in milliseconds: 0.016 seconds with a fade time
    // of 500 gives 16 * 255 / 500 = 8 per call.
    const std::int32_t step =
        occluderFadeTime_ <= 0 ? 255 : static_cast<std::int32_t>(elapsed * 1000.0f) * 255 / occluderFadeTime_;
    for (Occluder& o : occluders_) {
        // The sum is made as an int and held to 0..255 before it goes back into the byte, which
        // would otherwise wrap round.
        const int fade =
            (o.state & kOccluding) != 0 ? std::min(o.fade + step, 255) : std::max(o.fade - step, 0);
        o.fade = static_cast<std::uint8_t>(fade);
    }
}

float Terrain::GetOccluderTop(const std::int32_t col, const std::int32_t row) const {
    if (!InGrid(col, row) || occluderGrid_.empty()) return names::kOccluderTopOutside;
    return occluderGrid_[static_cast<std::size_t>(PointOf(col, row))].top;
}

}  // namespace tessera
