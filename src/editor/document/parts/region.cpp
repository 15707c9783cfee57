/*
 * Holds a region's rectangle in whole grid units and converts it to and from world coordinates
 * through the grid's origin. Rectangles set from outside pass through SetRect, which keeps them
 * within the grid limits and at least one unit wide and high; the world setters floor their points
 * with WorldToGrid first. Names are cut to their stored sizes on entry. Clone and Equals serve the
 * undo records, which compare and restore regions by value.
 */
#include "editor/document/parts/region.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/standard_colors.h"

namespace tessera {

namespace {

constexpr int kRegionColourIndex = 12;
constexpr int kRegionColourAlphaLevel = 3;

// Cuts to size - 1 characters and then at the first zero, so the text is the same after a trip
// through a zero-terminated file field. Without a zero, find gives npos and the length stays.
std::string Bounded(const std::string& text, const std::size_t size) {
    std::string out = text.substr(0, std::min(text.size(), size - 1));
    out.resize(std::min(out.size(), out.find('\0')));
    return out;
}

}  // namespace

Region::Region(const float originX, const float originY)
    : originX_(originX),
      originY_(originY),
      colour_(GetStandardColor(kRegionColourIndex, kRegionColourAlphaLevel)) {}

void Region::SetName(const std::string& name) {
    name_ = Bounded(name, kRegionNameSize);
}

void Region::SetSoundName(const std::string& name) {
    soundName_ = Bounded(name, kRegionSoundNameSize);
}

void Region::SetRect(const RegionGridRect& rect) {
    // Held where the world corners stay whole float numbers, so a rectangle read from a damaged
    // file still writes and reads back the same.
    const auto start = [](const std::int32_t value) {
        // A start stops one short of the limit, so the end can still lie one unit beyond it:
        // 524288 to 524288 becomes 524287 to 524288. The limit times 32 is 2^24, up to which a
        // float holds every whole number.
        return std::clamp(value, -kRegionGridLimit, kRegionGridLimit - 1);
    };
    const auto end = [](const std::int32_t value) {
        return std::clamp(value, -kRegionGridLimit, kRegionGridLimit);
    };
    rect_ = {start(rect.y0), start(rect.x0), end(rect.y1), end(rect.x1)};
    // Runs after the clamping, which can itself make start and end meet. An empty or reversed
    // range such as 5 to 3 becomes 5 to 6.
    if (rect_.x1 <= rect_.x0) rect_.x1 = rect_.x0 + 1;
    if (rect_.y1 <= rect_.y0) rect_.y1 = rect_.y0 + 1;
}

// Each side can reach 2^20 units, so the product needs 64 bits.
std::int64_t Region::GetArea() const {
    return (std::int64_t{rect_.x1} - rect_.x0) * (std::int64_t{rect_.y1} - rect_.y0);
}

bool Region::ContainsGridPoint(const std::int32_t x, const std::int32_t y) const {
    return rect_.x0 <= x && x < rect_.x1 && rect_.y0 <= y && y < rect_.y1;
}

WorldRect Region::GetWorldRect() const {
    return {static_cast<float>(rect_.y0) * kRegionGridUnit + originY_,
            static_cast<float>(rect_.x0) * kRegionGridUnit + originX_,
            static_cast<float>(rect_.y1) * kRegionGridUnit + originY_,
            static_cast<float>(rect_.x1) * kRegionGridUnit + originX_};
}

void Region::WorldToGrid(const float x, const float y, std::int32_t& gx, std::int32_t& gy) const {
    // Out-of-range values (a damaged file) are held inside the grid's number range.
    const auto toGrid = [](const float offset) {
        // Floors rather than truncates, so with the origin at 0 a point at -1 falls in unit -1,
        // not in unit 0.
        const double units = std::floor(static_cast<double>(offset) / kRegionGridUnit);
        // The negated comparison also catches NaN, whose conversion to an integer would be
        // undefined.
        if (!(units > -kRegionGridLimit)) return -kRegionGridLimit;
        if (units > kRegionGridLimit) return kRegionGridLimit;
        return static_cast<std::int32_t>(units);
    };
    gx = toGrid(x - originX_);
    gy = toGrid(y - originY_);
}

// Half a unit is added to both corners before the floor, which rounds to the nearest grid line and
// absorbs small float errors. With the origin at 0, edges 96 and 160 become 3.5 and 5.5 units,
// then 3 and 5.
void Region::SetRectFromWorldRect(const WorldRect& world) {
    constexpr float kHalf = kRegionGridUnit / 2.0f;
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    std::int32_t bx = 0;
    std::int32_t by = 0;
    WorldToGrid(world.minX + kHalf, world.minY + kHalf, ax, ay);
    WorldToGrid(world.maxX + kHalf, world.maxY + kHalf, bx, by);
    SetRect({std::min(ay, by), std::min(ax, bx), std::max(ay, by), std::max(ax, bx)});
}

void Region::GetWorldCentre(float& x, float& y) const {
    const WorldRect world = GetWorldRect();
    x = (world.minX + world.maxX) / 2.0f;
    y = (world.minY + world.maxY) / 2.0f;
}

void Region::SetRectFromWorldCorners(const float ax, const float ay, const float bx, const float by) {
    std::int32_t gax = 0;
    std::int32_t gay = 0;
    std::int32_t gbx = 0;
    std::int32_t gby = 0;
    WorldToGrid(ax, ay, gax, gay);
    WorldToGrid(bx, by, gbx, gby);
    SetRect({std::min(gay, gby), std::min(gax, gbx), std::max(gay, gby), std::max(gax, gbx)});
}

// Both corners are floored alike, so the size survives while the position snaps to the grid. With
// the origin at 0, a region 64 wide centred on 100 spans 68 to 132, which gives units 2 to 4.
void Region::MoveCentreTo(const float x, const float y) {
    const WorldRect world = GetWorldRect();
    const float halfWidth = (world.maxX - world.minX) / 2.0f;
    const float halfHeight = (world.maxY - world.minY) / 2.0f;
    SetRectFromWorldCorners(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
}

// Tests the position before it snaps to the grid.
bool Region::CanMoveCentreTo(const float x, const float y, const WorldRect& bounds) const {
    const WorldRect world = GetWorldRect();
    const float halfWidth = (world.maxX - world.minX) / 2.0f;
    const float halfHeight = (world.maxY - world.minY) / 2.0f;
    return x - halfWidth >= bounds.minX && x + halfWidth <= bounds.maxX && y - halfHeight >= bounds.minY &&
           y + halfHeight <= bounds.maxY;
}

// Picks from three sets by size: a single cell uses 12 or 13 for every kind, a strip one unit wide
// or high uses 8 to 11 and has no interior, and larger regions use 0 to 7. A 1 by 4 region's
// highlighted corner gives 11. The selected argument matters only for corners of larger regions.
std::int32_t Region::ChoosePieceTexture(const std::int32_t kind, const bool highlighted,
                                        const bool selected) const {
    const std::int64_t width = std::int64_t{rect_.x1} - rect_.x0;
    const std::int64_t height = std::int64_t{rect_.y1} - rect_.y0;
    const bool corner = kind >= 5 && kind <= 8;
    if (width == 1 && height == 1) return highlighted ? 13 : 12;
    if ((width == 1) != (height == 1)) {
        if (kind >= 1 && kind <= 4) return highlighted ? 9 : 8;
        if (corner) return highlighted ? 11 : 10;
        return -1;
    }
    if (kind == 0) return 0;
    if (kind == 1 || kind == 2) return highlighted ? 5 : 2;
    if (kind == 3 || kind == 4) return highlighted ? 4 : 1;
    if (corner) return selected && highlighted ? 7 : (highlighted ? 6 : 3);
    return -1;
}

void Region::SetFloating(const bool on) {
    flags_ = on ? (flags_ | kTranslucent) : (flags_ & ~kTranslucent);
}

void Region::SetWeather(const TypeCode code, const bool suppress) {
    // Returns before the suppress flag is touched, so passing the current code cannot show or hide
    // the weather.
    if (code == weather_) return;
    suppressWeather_ = suppress;
    weather_ = code;
}

std::unique_ptr<Region> Region::Clone(const bool suppress) const {
    auto copy = std::make_unique<Region>(originX_, originY_);
    copy->rect_ = rect_;
    copy->name_ = name_;
    copy->id_ = id_;
    copy->soundName_ = soundName_;
    copy->colour_ = colour_;
    // Weather 0 equals the new region's default, so such a copy keeps its suppress flag false
    // whatever was asked.
    copy->SetWeather(weather_, suppress);
    return copy;
}

bool Region::Equals(const Region& other) const {
    return rect_ == other.rect_ && name_ == other.name_ && weather_ == other.weather_ &&
           colour_ == other.colour_ && soundName_ == other.soundName_;
}

}  // namespace tessera
