/*
 * Turns each registered widget into a rectangle of pathing cells with a level per cell, and
 * answers height, cell level and ray questions over the list. The cells and levels are computed
 * once, when the widget is added, so a widget that moves or turns later keeps its old cells until
 * it is removed and added again. Cell level queries read that stored table, while ray and height
 * queries ask for the widget's shown model at the time of the call. The services have to be
 * registered before a widget is added, or its entry is built from the defaults.
 */
#include "world/placed/walkable_platforms.h"

#include <algorithm>
#include <cmath>

#include "objectdata/type_ui_records.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;

bool NearlyEqual(const Real a, const Real b) {
    return std::fabs(a - b) < names::kPlatformFacingTolerance;
}

}  // namespace

TypeCode PlatformWidgetServices::TypeOf(const VisibleAgent&) const {
    return 0;
}
Vector3 PlatformWidgetServices::PositionOf(const VisibleAgent&) const {
    return {};
}
Real PlatformWidgetServices::FacingOf(const VisibleAgent&) const {
    return 0;
}
std::int32_t PlatformWidgetServices::LevelOffsetOf(const VisibleAgent&) const {
    return 0;
}
// With this default UpdateEntry stops before asking for a position or a rectangle, and the entry's
// level table stays empty.
bool PlatformWidgetServices::FootprintSize(const platform::objects::RefObject&, std::int32_t&,
                                           std::int32_t&) const {
    return false;
}
bool PlatformWidgetServices::FootprintRect(const platform::objects::RefObject&, float, float, int,
                                           Real[4]) const {
    return false;
}
// A service that supplies a size and a rectangle but keeps this default gets a table of zeros,
// since the visits are what write the base level.
void PlatformWidgetServices::WalkFootprint(const platform::objects::RefObject&, float, float, int,
                                           const CellVisitor&) const {}
bool PlatformWidgetServices::ModelRayTest(ModelInstance&, const Vector3&, const Vector3&, float&) const {
    return false;
}

PlatformWidgetServices& GetPlatformWidgetServices() {
    return PlatformWidgetPort::Get();
}

// Facings are not wrapped: a full turn gives 3, not 0.
int PlatformOrientation(const Real facing) {
    if (NearlyEqual(facing, 0.0f)) return 0;
    if (NearlyEqual(facing, names::kQuarterTurn)) return 1;
    if (NearlyEqual(facing, names::kHalfTurn)) return 2;
    return 3;
}

void PlatformList::SetPlatform(platform::objects::RefPtr<VisibleAgent> widget, const std::int32_t add) {
    if (widget == nullptr) return;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const PlatformEntry& entry) { return entry.widget == widget; });
    if (add != 0) {
        if (found != entries_.end()) return;
        // Growing the vector can move the entries, so references taken from Entries() do not
        // survive an add.
        PlatformEntry& entry = entries_.emplace_back();
        entry.widget = widget;
        UpdateEntry(entry);
        return;
    }
    if (found == entries_.end()) return;
    // The check avoids moving the last entry onto itself. Entry order is lost, which the queries
    // tolerate because they look for a maximum or a minimum.
    if (found != entries_.end() - 1) *found = std::move(entries_.back());
    entries_.pop_back();
}

void PlatformList::UpdateEntry(PlatformEntry& entry) const {
    const PlatformWidgetServices& services = GetPlatformWidgetServices();
    const VisibleAgent& widget = *entry.widget;
    // Cleared first, so that the early returns below leave zeros and no levels.
    entry.firstRow = entry.firstColumn = entry.lastRow = entry.lastColumn = 0;
    entry.levels.clear();
    const TypeUIRecord* const record = GetTypeUIRecord(services.TypeOf(widget));
    const platform::objects::RefObject* const footprint =
        record != nullptr ? record->pathingFootprint.Get() : nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (footprint == nullptr || !services.FootprintSize(*footprint, width, height) || width <= 0 ||
        height <= 0)
        return;
    const Vector3 position = services.PositionOf(widget);
    const int orientation = PlatformOrientation(services.FacingOf(widget));
    // Odd orientations lie on their side: a 4 by 2 footprint covers 2 columns and 4 rows.
    if (orientation == 1 || orientation == 3) std::swap(width, height);
    Real rect[4] = {};
    if (!services.FootprintRect(*footprint, position.x, position.y, orientation, rect)) return;
    Real bounds[4];
    GetWorldBoundsReal(bounds);
    const Real cell = names::kPathCellSize;
    entry.firstRow = static_cast<std::int32_t>((rect[0] - bounds[0]) / cell);
    entry.firstColumn = static_cast<std::int32_t>((rect[1] - bounds[1]) / cell);
    // The far edges come from the size in cells, not from rect[2] and rect[3], so the rectangle
    // matches the size of the level table exactly.
    entry.lastRow = entry.firstRow + height - 1;
    entry.lastColumn = entry.firstColumn + width - 1;
    const Terrain* const world = FindWorld();
    // One terrain sample at the middle cell serves the whole platform. Halves round down: columns
    // 4 to 5 and rows 8 to 11 sample cell (4, 9).
    entry.baseLevel = world != nullptr
                          ? world->Pathing().GetCellLevelAt((entry.firstColumn + entry.lastColumn) / 2,
                                                            (entry.firstRow + entry.lastRow) / 2)
                          : 0;
    entry.topBonus = services.LevelOffsetOf(widget);
    entry.levels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    services.WalkFootprint(
        *footprint, position.x, position.y, orientation, [&](const float x, const float y, const bool top) {
            const auto column = static_cast<std::int32_t>((Real{x} - bounds[1]) / cell);
            const auto row = static_cast<std::int32_t>((Real{y} - bounds[0]) / cell);
            // Points that land outside the rectangle are dropped; without this the index below
            // could leave the table.
            if (column < entry.firstColumn || column > entry.lastColumn || row < entry.firstRow ||
                row > entry.lastRow)
                return;
            // Row by row, relative to the first cell: with columns 4 to 5 and first row 8, cell
            // (4, 9) is 0 + 2 * 1 = 2. GetPlatformCellLevel must use the same formula.
            const std::size_t at = static_cast<std::size_t>(column - entry.firstColumn) +
                                   static_cast<std::size_t>(entry.lastColumn - entry.firstColumn + 1) *
                                       static_cast<std::size_t>(row - entry.firstRow);
            entry.levels[at] = entry.baseLevel + (top ? entry.topBonus : 0);
        });
}

bool PlatformList::RayTest(const Vector3& start, const Vector3& end, float& distance) const {
    const PlatformWidgetServices& services = GetPlatformWidgetServices();
    // Also the upper limit of the reported distance: a hit farther away still counts as a hit, but
    // the result stays at this value.
    float best = names::kPlatformRayDistance;
    bool hit = false;
    for (const PlatformEntry& entry : entries_) {
        ModelInstance* const model = entry.widget->GetShownModel();
        float d = 0.0f;
        if (model == nullptr || !services.ModelRayTest(*model, start, end, d)) continue;
        hit = true;
        if (d <= best) best = d;
    }
    if (hit) distance = best;
    return hit;
}

bool PlatformList::GetPlatformHeight(const float x, const float y, float& height) const {
    // The probe runs straight down from h to -h, so the nearest hit is the highest surface. If h
    // were 1000 and the hit 900 along the ray, the height would be 100.
    const float h = names::kPlatformProbeBase * names::kPlatformProbeFactor;
    float distance = 0.0f;
    if (!RayTest({x, y, h}, {x, y, -h}, distance)) return false;
    height = h - distance;
    return true;
}

bool PlatformList::GetPlatformCellLevel(const std::int32_t col, const std::int32_t row,
                                        std::int32_t& level) const {
    std::int32_t best = -1;
    bool covered = false;
    for (const PlatformEntry& entry : entries_) {
        if (col < entry.firstColumn || col > entry.lastColumn || row < entry.firstRow || row > entry.lastRow)
            continue;
        covered = true;
        const std::size_t at = static_cast<std::size_t>(col - entry.firstColumn) +
                               static_cast<std::size_t>(entry.lastColumn - entry.firstColumn + 1) *
                                   static_cast<std::size_t>(row - entry.firstRow);
        if (at < entry.levels.size()) best = std::max(best, entry.levels[at]);
    }
    // The caller's level is written only when some entry covers the cell, so a value set
    // beforehand survives a miss.
    if (covered) level = best;
    return covered;
}

}  // namespace tessera
