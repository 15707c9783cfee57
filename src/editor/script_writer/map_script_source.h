#pragma once
// What the map script is written from: a copy of the document's information (players, forces,
// code lists, random groups), the terrain's bounds, the placed objects, the map's regions,
// cameras and sounds, and the triggers (read in place). The writer computes nothing from the
// game: every value it writes comes from here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "world/map/map_info.h"
#include "world/placed/placed_object.h"
#include "world/world_rect.h"

namespace tessera {

class MapDocument;
class TriggerSet;

// A unit, building, item or destructable as the script makes it.
struct ScriptPlacedObject {
    std::int32_t index = 0;  // its place in the layer
    std::int32_t id = 0;
    PlacementKey key;
    std::uint32_t flags = 0;
    std::int32_t kind = 0;    // PlacedCodeKind for the unit layer's objects
    std::int32_t life = 100;  // destructables: 0 dead, 1 to 100 alive
    PlacedObjectSettings settings;
    // The object's global variable; empty when none can be formed.
    std::string globalName;
};

struct ScriptRegion {
    std::string globalName;
    // The id placed waygates name it by.
    std::int32_t id = -1;
    WorldRect rect;
    TypeCode weather = 0;       // 0 none
    std::string ambientSound;   // a sound's global name; empty none
    float centreHeight = 0.0f;  // the ground's height at the centre
};

struct ScriptCamera {
    std::string globalName;
    std::array<float, 10> values{};
};

inline constexpr std::uint32_t kScriptSoundLooping = 0x1;
inline constexpr std::uint32_t kScriptSoundPositional = 0x2;
inline constexpr std::uint32_t kScriptSoundMusic = 0x8;

struct ScriptSound {
    std::string globalName;
    std::string file;
    std::uint32_t flags = 0;
    std::int32_t volume = 127;
    float pitch = 1.0f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

struct MapScriptSource {
    MapInfo info;
    // The map name and author with string references resolved.
    std::string mapName;
    std::string author;
    WorldRect bounds;
    std::vector<ScriptPlacedObject> units;  // units, buildings and items, in layer order
    std::vector<ScriptPlacedObject> doodads;
    std::vector<ScriptRegion> regions;
    std::vector<ScriptCamera> cameras;
    std::vector<ScriptSound> sounds;
    // May be null: a map without triggers.
    TriggerSet* triggers = nullptr;
};

// The source of a document as it is now: the information filled as a save stores it, the start
// positions from the placed start locations unless flag 0x2 keeps them by hand.
MapScriptSource MapScriptSourceOf(MapDocument& document);

// The global variable of a placed unit, building or item.
std::string FormatUnitGlobalName(TypeCode code, std::int32_t id);

}  // namespace tessera
