/*
 * Keeps the weather grid's records in step with the regions by comparing what the layer wants now
 * with the records made earlier, held in shown_. Records without an exact match are removed first
 * and the missing ones added after, so an unchanged region keeps its record and its id from call
 * to call.
 */
#include "editor/document/region_weather.h"

#include <algorithm>

#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "world/terrain/terrain_weather.h"

namespace tessera {

namespace {

bool SameArea(const WorldRect& a, const WorldRect& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

}  // namespace

void RegionWeather::Follow(const RegionLayer& regions, WeatherGrid& grid) {
    std::vector<Shown> wanted;
    for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
        const Region* const region = regions.GetRegion(i);
        if (region == nullptr || region->IsFloating() || region->Weather() == 0 ||
            region->WeatherSuppressed())
            continue;
        wanted.push_back({region->Id(), region->Weather(), region->GetWorldRect(), -1});
    }
    const auto matches = [](const Shown& a, const Shown& b) {
        return a.regionId == b.regionId && a.code == b.code && SameArea(a.area, b.area);
    };
    // Records whose region no longer wants them as they are go first.
    std::vector<Shown> kept;
    for (const Shown& shown : shown_) {
        const bool still =
            std::any_of(wanted.begin(), wanted.end(), [&](const Shown& w) { return matches(w, shown); });
        if (still) {
            kept.push_back(shown);
        } else {
            // A moved region ends up here, as its area no longer matches: the old record goes and
            // the loop below adds a new one, so the total stays the same.
            grid.RemoveRecord(shown.recordId);
        }
    }
    for (Shown& want : wanted) {
        const auto found =
            std::find_if(kept.begin(), kept.end(), [&](const Shown& k) { return matches(k, want); });
        // A wanted entry's recordId is still -1, so the kept copy, which has the real id, is the
        // one that stays.
        if (found != kept.end()) continue;
        want.recordId = grid.AddRecord(want.area, want.code);
        grid.SetRecordEnabled(want.recordId, true);
        kept.push_back(want);
    }
    shown_ = std::move(kept);
}

}  // namespace tessera
