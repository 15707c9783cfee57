#pragma once
// The objects a new game's map places: its items, then its buildings and units by owner (the
// hostile neutral player, the passive neutral player, then players 0 to 11; buildings before
// units, each group by its id in the layer), with the values their settings block gives (a hero's
// level, a life percentage, a mana value, the inventory). The units part holds the start
// locations too: a map whose units part is missing or damaged is refused. A saved game brings its
// own objects instead.

#include <cstdint>
#include <vector>

namespace tessera {

struct PlacedUnitRecord;

struct PlacedCounts {
    std::int32_t units = 0;
    std::int32_t items = 0;
    // Records whose code no table knows, and random placeholders, which need the random groups.
    std::int32_t skipped = 0;
    // The units part is missing or damaged: nothing was placed, and the map's refusal is logged.
    bool refused = false;
};

// The records in their order of creation (items first); start locations are left out.
std::vector<const PlacedUnitRecord*> OrderForCreation(const std::vector<PlacedUnitRecord>& records);
// Places the open map's preplaced objects into the running game; the map's name is the one the
// refusal of its units part names.
PlacedCounts PlacePreplacedUnits(const char* mapName);
// Whether the open map's units part reads, for a map whose script makes its objects itself;
// a refusal is logged as PlacePreplacedUnits logs it.
bool CheckPreplacedUnits(const char* mapName);
// At debug level, the units the map's script made, one line each as PlacePreplacedUnits names the
// units it places (type, owner, place).
void LogScriptMadeUnits();

}  // namespace tessera
