/*
 * Checks a map's placed objects against a table of limits chosen by the map's area. The counts
 * come from the unit and doodad layers, are compared category by category into a bit mask, and the
 * mask decides the result and which lines the message gets. Category numbers index the limits, the
 * counts, the mask bits and the text keys alike, so they must stay in step.
 */
#include "editor/document/map_limits.h"

#include <cstdio>
#include <string>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"

namespace tessera {

namespace doc = document_names;

namespace {

// Larger maps hold more of everything; a map of each size stays playable with its limits.
constexpr std::array<MapLimitRow, 7> kRows = {{
    {64, {400, 200, 200, 12, 1000, 4000, 0}},
    {96, {600, 300, 300, 12, 2000, 7000, 0}},
    {128, {800, 400, 400, 12, 3000, 10000, 0}},
    {160, {1000, 500, 500, 12, 4000, 14000, 0}},
    {192, {1200, 600, 600, 12, 5000, 18000, 0}},
    {224, {1400, 700, 700, 12, 6000, 22000, 0}},
    {256, {1600, 800, 800, 12, 7000, 26000, 0}},
}};

// Indexed by kind, so the category numbers may differ from the kinds without a change to the
// counting loop.
constexpr int kUnitCategory[] = {0, 1, 2, 3};  // by PlacedCodeKind

}  // namespace

std::span<const MapLimitRow> MapLimitRows() {
    return kRows;
}

// Areas are compared, not sides: 128 x 64 is 8192 cells and fits the 96 row with its 9216. The
// products are taken in 64 bits so large sides can't overflow, and the rows must stay in ascending
// order for the first match to be the smallest.
const MapLimitRow& SelectLimitRow(const std::int32_t width, const std::int32_t height) {
    const std::int64_t area = std::int64_t{width} * height;
    for (const MapLimitRow& row : kRows) {
        if (std::int64_t{row.size} * row.size >= area) return row;
    }
    return kRows.back();
}

std::uint32_t ExceededLimits(const ObjectCounts& counts, const MapLimitRow& row) {
    std::uint32_t bits = 0;
    for (int i = 0; i < kLimitCategoryCount; ++i) {
        if (counts[static_cast<std::size_t>(i)] > row.limits[static_cast<std::size_t>(i)]) bits |= 1u << i;
    }
    return bits;
}

ObjectCounts CountMapObjects(MapDocument& document) {
    ObjectCounts counts{};
    UnitLayer& units = document.Units();
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const int kind = GetPlacedCodeKind(units.At(i).key.code);
        // Objects of a kind outside 0 to 3 count towards no category.
        if (kind >= 0 && kind < 4) ++counts[static_cast<std::size_t>(kUnitCategory[kind])];
    }
    std::int32_t doodads[3] = {};
    document.Doodads().CountSavedObjects(doodads);
    // The first of the three doodad counts is left out of the totals.
    counts[4] += doodads[1];
    counts[5] += doodads[2];
    return counts;
}

bool CheckObjectLimits(MapDocument& document, const bool quiet) {
    const TerrainGrid& grid = document.GetTerrain().Grid();
    const MapLimitRow& row = SelectLimitRow(grid.Width(), grid.Height());
    const ObjectCounts counts = CountMapObjects(document);
    const std::uint32_t exceeded = ExceededLimits(counts, row);
    if (exceeded == 0) return true;
    // The quiet check ends before any text is looked up or shown.
    if (quiet) return false;
    char text[256];
    StringTable::GetString(doc::kLimitsHeaderKey, text, sizeof text);
    std::string message = text;
    for (int i = 0; i < kLimitCategoryCount; ++i) {
        if ((exceeded & (1u << i)) == 0) continue;
        char name[128];
        char key[64];
        std::snprintf(key, sizeof key, doc::kLimitCategoryKeyFormat, i);
        StringTable::GetString(key, name, sizeof name);
        // A name of 127 characters, two numbers of 11 and the separators make 155 characters, so
        // the line fits.
        char line[260];
        std::snprintf(line, sizeof line, "\n%s: %d / %d", name, counts[static_cast<std::size_t>(i)],
                      row.limits[static_cast<std::size_t>(i)]);
        message += line;
    }
    ShowMessageText(message.c_str(), nullptr);
    return false;
}

}  // namespace tessera
