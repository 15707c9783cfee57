/*
 * Moves the sides of the map and of the playable area, brings both back within their limits and
 * judges the final size. MoveSide refuses a step before it changes anything, then shifts the edges
 * and leaves overshoot to Normalise. ValidateMapSize is separate and stricter: sizes it refuses
 * may occur while editing, because steps are 4 cells but an accepted side is a multiple of 32.
 */
#include "editor/dialogs/map_size_rules.h"

#include <algorithm>

#include "editor/dialogs/new_map_dialog.h"

namespace tessera {
namespace {

// Returns a reference into the given bounds, so Move can change the edge in place.
std::int32_t& Edge(CellBounds& bounds, const MapSide side) {
    switch (side) {
        case MapSide::kLeft:
            return bounds.minX;
        case MapSide::kRight:
            return bounds.maxX;
        case MapSide::kBottom:
            return bounds.minY;
        case MapSide::kTop:
            break;
    }
    return bounds.maxY;
}

bool IsMinSide(const MapSide side) {
    return side == MapSide::kLeft || side == MapSide::kBottom;
}

bool IsHorizontal(const MapSide side) {
    return side == MapSide::kLeft || side == MapSide::kRight;
}

// Outward is down for the min sides, up for the max sides.
void Move(CellBounds& bounds, const MapSide side, const std::int32_t outward) {
    // Outward by 4 takes a left side from -48 to -52 and a right side from 48 to 52; a negative
    // value does the reverse.
    Edge(bounds, side) += IsMinSide(side) ? -outward : outward;
}

// Adjusts the max side to the min side, whichever was moved. With a maximum of 256, a min side
// dragged from -128 to -140 pulls a max side of 124 back to 116. The minimum length is applied
// last and takes precedence.
std::int32_t FitMax(const std::int32_t minSide, const std::int32_t maxSide, const std::int32_t minimum,
                    const std::int32_t maximum) {
    const std::int32_t upper = std::min({maxSide, minSide + maximum, kMapCellLimit});
    return std::max({minSide + minimum, upper, -kMapCellLimit});
}

// At most one cell inside the map's max edge, but at least one cell past minP, which takes
// precedence so the area never becomes empty here.
void KeepMaxInside(std::int32_t& minP, std::int32_t& maxP, const std::int32_t mapMax) {
    maxP = std::max({minP + 1, std::min({maxP, mapMax - 1, kMapCellLimit}), -kMapCellLimit});
}

void KeepMinInside(std::int32_t& minP, const std::int32_t maxP, const std::int32_t mapMin) {
    // The mirror of KeepMaxInside; here staying inside the map's min edge takes precedence over
    // staying below maxP.
    minP = std::max({mapMin + 1, std::min({minP, maxP - 1, kMapCellLimit}), -kMapCellLimit});
}

}  // namespace

MapSizeRules::MapSizeRules(const MapSizeLimits limits, const CellBounds map, const CellBounds playable)
    : limits_(limits), map_(map), playable_(playable) {}

bool MapSizeRules::MoveSide(const MapSide side, const std::int32_t d, const bool mapBox,
                            const bool playableBox) {
    if (d == 0 || (!mapBox && !playableBox)) return false;
    if (mapBox) {
        const std::int32_t length = IsHorizontal(side) ? map_.Width() : map_.Height();
        // The length is tested before the move, so a step of several units may still overshoot the
        // limit; Normalise trims that. Returning here also keeps the playable side from moving
        // alone.
        if (d < 0 && length <= limits_.minimum) return false;
        if (d > 0 && length >= limits_.maximum) return false;
        Move(map_, side, kMapSideStep * d);
    }
    if (playableBox) Move(playable_, side, d * (mapBox ? kMapSideStep : 1));
    Normalise(d < 0);
    return true;
}

void MapSizeRules::Normalise(const bool downward) {
    // The min sides come first, because FitMax measures the length from them.
    map_.minX = std::clamp(map_.minX, -kMapCellLimit, kMapCellLimit);
    map_.minY = std::clamp(map_.minY, -kMapCellLimit, kMapCellLimit);
    map_.maxX = FitMax(map_.minX, map_.maxX, limits_.minimum, limits_.maximum);
    map_.maxY = FitMax(map_.minY, map_.maxY, limits_.minimum, limits_.maximum);
    // Whole steps: the max side grows and the min side shrinks by turns, one alternation for both.
    bool growMax = true;
    // A trimmed length may be no multiple of 4. A width of 98 grows by one at the max side and one
    // at the min side; a width of 99 needs only one, so the height then begins with its min side.
    while (map_.Width() % kMapSideStep != 0) {
        (growMax ? ++map_.maxX : --map_.minX);
        growMax = !growMax;
    }
    while (map_.Height() % kMapSideStep != 0) {
        (growMax ? ++map_.maxY : --map_.minY);
        growMax = !growMax;
    }
    CellBounds& p = playable_;
    // The order decides which side yields when the playable sides have crossed. With min 10 and
    // max 8 well inside the map, downward pushes the max side and gives 10 to 11, the other order
    // gives 7 to 8.
    if (downward) {
        KeepMaxInside(p.minX, p.maxX, map_.maxX);
        KeepMaxInside(p.minY, p.maxY, map_.maxY);
        KeepMinInside(p.minX, p.maxX, map_.minX);
        KeepMinInside(p.minY, p.maxY, map_.minY);
    } else {
        KeepMinInside(p.minX, p.maxX, map_.minX);
        KeepMinInside(p.minY, p.maxY, map_.minY);
        KeepMaxInside(p.minX, p.maxX, map_.maxX);
        KeepMaxInside(p.minY, p.maxY, map_.maxY);
    }
}

MapSizeVerdict ValidateMapSize(const CellBounds& map) {
    // The area is tested first, so a size that breaks both rules is reported as too large.
    if (map.Width() * map.Height() > kMaxMapArea) return MapSizeVerdict::kTooLarge;
    if (map.Width() % kMapSizeStep != 0 || map.Height() % kMapSizeStep != 0)
        return MapSizeVerdict::kNotWholeChunks;
    return MapSizeVerdict::kAccepted;
}

}  // namespace tessera
