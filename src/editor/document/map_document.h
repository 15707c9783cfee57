#pragma once
// One map open in the editor: its information record and every part of the map it owns (terrain,
// the doodad and unit layers, the map strings). Loading reads the parts of a map file through the
// world's readers; a map that does not read leaves the document as it was. Saving writes each part
// whole through the world's writers.

#include <cstdint>
#include <memory>
#include <string>

#include "base/type_code.h"

namespace tessera {

class DoodadLayer;
class MapStrings;
class PlacedObjectLayer;
class Terrain;
class UnitLayer;
struct MapInfo;

// The layers a placed-object record or a clipboard list names; any other number names none.
enum LayerKind : std::int32_t {
    kLayerDoodads = 1,
    kLayerUnits = 2,
    kLayerCameras = 3,
};

// A new map as the new-map dialog describes it.
struct MapCreationRecord {
    // Cells; the terrain raises each to the next multiple of 32.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The terrain keeps the code's first character, its tileset letter.
    TypeCode tileset = 0;
    std::int32_t groundTile = 0;
    std::uint8_t cliffLevel = 0;
    // 0: no water; otherwise the water stands this many levels above the cliff level.
    std::int32_t waterLevel = 0;
    std::int32_t randomHeights = 0;
};

class MapDocument {
  public:
    // An empty document (one default player, default forces, an empty terrain), for a load.
    MapDocument();
    // A document for a new map; not modified.
    explicit MapDocument(const MapCreationRecord& record);
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;
    ~MapDocument();

    MapInfo& Info();
    const MapInfo& Info() const;
    Terrain& GetTerrain();
    DoodadLayer& Doodads();
    UnitLayer& Units();
    MapStrings& Strings();
    // The layer of a LayerKind; null for the camera layer (not held yet) and any other number.
    PlacedObjectLayer* GetObjectLayer(std::int32_t kind);

    // The document's own flag, or any part's.
    bool IsModified() const;
    void SetModified(bool on) { modified_ = on; }

    // Reads the map file's information, terrain, placed objects and strings into fresh parts and
    // takes them only when every one reads: false, with the refused part in the error log, when
    // the file does not open or a part is missing or damaged. Clears the modified flags.
    bool Load(const char* mapFile);
    // Writes the parts beside baseName (each file whole: a temporary file, then a rename). True
    // when every part was written; the modified flags are then cleared.
    bool Save(const char* baseName);

  private:
    struct Parts;

    std::unique_ptr<Parts> parts_;
    bool modified_ = false;
};

}  // namespace tessera
