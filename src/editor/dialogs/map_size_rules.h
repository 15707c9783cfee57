#pragma once
// The rules of the map size page: the map's and the playable area's sides move in steps, the map
// stays within the size limits and the world's index range, and the playable area strictly inside
// the map. Bounds are in terrain cells.

#include <cstdint>

namespace tessera {

struct CellBounds {
    std::int32_t minY = 0;
    std::int32_t minX = 0;
    std::int32_t maxY = 0;
    std::int32_t maxX = 0;
    std::int32_t Width() const { return maxX - minX; }
    std::int32_t Height() const { return maxY - minY; }
    bool operator==(const CellBounds&) const = default;
};

enum class MapSide : int { kLeft = 0, kRight = 1, kBottom = 2, kTop = 3 };

inline constexpr std::int32_t kMapSideStep = 4;
// The farthest a side may lie from the world's centre.
inline constexpr std::int32_t kMapCellLimit = 256 - kMapSideStep;

enum class MapSizeVerdict { kAccepted, kTooLarge, kNotWholeChunks };

struct MapSizeLimits {
    std::int32_t minimum = 32;
    std::int32_t maximum = 256;
};

// The sizes as they are edited; a move that breaks a limit is refused and changes nothing.
class MapSizeRules {
  public:
    MapSizeRules(MapSizeLimits limits, CellBounds map, CellBounds playable);

    // d > 0 moves the side outward. With the map box the map side moves by 4 d (refused while the
    // map's side length is at the limit in that direction) and the playable one with it; with only
    // the playable box the playable side moves by d.
    bool MoveSide(MapSide side, std::int32_t d, bool mapBox, bool playableBox);
    // Brings both rectangles back within the rules; downward settles the playable max sides first.
    void Normalise(bool downward);

    const CellBounds& Map() const { return map_; }
    const CellBounds& Playable() const { return playable_; }
    void SetPlayable(const CellBounds& playable) { playable_ = playable; }

  private:
    MapSizeLimits limits_;
    CellBounds map_;
    CellBounds playable_;
};

// The map's area may not pass 36,864 cells and its sides must be whole multiples of 32.
MapSizeVerdict ValidateMapSize(const CellBounds& map);

}  // namespace tessera
