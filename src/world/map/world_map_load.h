#pragma once
// Loading a map into the world and taking it out again. A map file is a data archive (its header,
// then a zip of its parts); the world keeps it open in the world record while the map is loaded,
// beside the archive of the map's tileset.
//
//   game start:      WorldLoadMap, then WorldLoadPlacedObjects (the same archive stays open)
//   saved-game load: WorldLoadState, which makes both calls itself
//   shut-down:       WorldUnloadMap, which destroys every world singleton and closes both archives
//
// The world's block of a saved game: uint32 1 (placed objects follow), the terrain's blight part,
// the doodad layer's state, the timed deformations' state, then the weather grid's state.

#include <cstdint>
#include <string>

#include "base/port.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}
class DoodadLayer;
class Terrain;

// Keeps the open map archive when it has this name; otherwise closes it and, for a name, opens
// that one. Null or "" only closes. Non-zero on success.
std::int32_t OpenMapArchive(const char* mapName);
// 1 when loaded; 0 when the map archive cannot be opened (the world is then unchanged), and 0 when
// the information or terrain part, or a path map that is there (readPathMap set), is missing or
// damaged: the error log names the map and the part (RefuseMapPart), and the terrain is left as
// it was. A map without a path map walks everywhere. A game's load leaves buildAllChunks 0: the
// renderer builds each chunk's geometry and cliff pieces when the chunk first comes into view.
std::int32_t WorldLoadMap(const char* mapName, std::int32_t buildAllChunks, std::int32_t keepChunkGeometry,
                          std::int32_t readPathMap);
// 1 when done; 0 when the map archive cannot be opened or its placed-objects part is missing or
// damaged (logged as above; the layer keeps what it held). A game's start (startGame set) runs
// the game-start routine first and hands the file's destructables to the game's maker
// (`PlacedDestructablePort`).
std::int32_t WorldLoadPlacedObjects(const char* mapName, std::int32_t startGame, std::int32_t loadAllModels,
                                    std::int32_t keepModels);
void WorldUnloadMap();
// What a loaded terrain needs before it draws: the map information's ramp and shore switches, the
// chunk layers built in full when a chunk is drawn, and shading. The game's map load and the
// editor's document both call it.
void PrepareLoadedTerrain(Terrain& terrain, std::uint32_t mapInfoFlags, bool keepChunkGeometry);
// 1 on success; 0 at the first part that fails (what was read before stays).
std::int32_t WorldSaveState(platform::objects::MemoryStream& stream);
std::int32_t WorldLoadState(platform::objects::MemoryStream& stream, const char* mapName);

// A part the map needs is missing or damaged: the error log names the map and the part's file
// (kMapPartBaseName with the extension), and LastRefusedMapPart keeps them. Returns 0.
std::int32_t RefuseMapPart(const char* mapName, const char* extension);
struct RefusedMapPart {
    std::string map;
    std::string part;  // the part's file in the map, "map.terrain"
};
// The part refused since the last WorldLoadMap began; empty names when none was.
const RefusedMapPart& LastRefusedMapPart();

// Cuts path at its last '.' unless a '\' comes first, scanning from the end. Returns the index
// where the scan stopped: the cut's, or -1 when it ran off the start (path then unchanged).
std::int32_t StripExtension(char* path);

// The world's doodad layer, made over the world on first use; the layer when it exists.
DoodadLayer* GetWorldDoodadLayer();
DoodadLayer* FindWorldDoodadLayer();

// The path map source asks the path service for the point's cell bits.
std::uint8_t PathMapSourceHook(void* userData, float x, float y);

// What a map load tells the layers above; the defaults do nothing. The front end's loading screen
// hears each main step of WorldLoadMap while it is shown; the game's modules hear that a new
// game's placed objects are about to load (WorldLoadPlacedObjects for a game's start).
class WorldLoadingSteps {
  public:
    virtual ~WorldLoadingSteps() = default;
    virtual void StepDone() {}
};
using WorldLoadingStepPort = Port<WorldLoadingSteps>;
class PlacedObjectsGameStart {
  public:
    virtual ~PlacedObjectsGameStart() = default;
    virtual void Start() {}
};
using PlacedObjectsGameStartPort = Port<PlacedObjectsGameStart>;

}  // namespace tessera
