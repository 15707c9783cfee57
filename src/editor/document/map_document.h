#pragma once
// One map open in the editor: its information record and every part of the map it owns (terrain,
// the doodad and unit layers, the map strings, the triggers). Loading reads the parts of a map file through
// the world's readers; a map that does not read leaves the document as it was. Saving writes each part whole
// through the world's writers.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/type_code.h"
#include "base/vector3.h"
#include "world/world_frame_hooks.h"

namespace tessera {

class CameraLayer;
class CompoundUndoAction;
class DocumentTriggers;
class DoodadLayer;
class ImportedFiles;
class MapMinimap;
class MapObjectChanges;
class RegionLayer;
class RegionWeather;
class SoundDefinitions;
class MapStrings;
class PlacedObjectLayer;
class Terrain;
struct ToolRecord;
class UnitLayer;
struct MapCodeEntryA;
struct MapCodeEntryB;
struct MapForce;
struct MapInfo;
struct MapPlayer;
struct WorldRect;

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

// The race (1-based) of the player number in the list; 0 when the list has no entry of it.
std::int32_t FindPlayerRace(const std::vector<MapPlayer>& players, int player);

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
    // The map's triggers; null while the editor's trigger layer has installed no maker
    // (document_triggers.h).
    DocumentTriggers* Triggers();
    RegionLayer& Regions();
    CameraLayer& Cameras();
    SoundDefinitions& Sounds();
    ImportedFiles& Imports();
    // The editor's minimap of the map (map_minimap.h), made on first use.
    MapMinimap& Minimap();
    // The map's object data changes (map_object_changes.h), read from its part on first use.
    MapObjectChanges& ObjectChanges();
    // The layer of a LayerKind; null for any other number.
    PlacedObjectLayer* GetObjectLayer(std::int32_t kind);
    // The object whose generated global variable has the name (object_variable_names.h): its kind
    // and index when asked (255 and -1 when none); false for a name without the global prefix too.
    bool FindObjectByVariableName(const std::string& name, std::int32_t* kind, std::int32_t* index);
    // The placed objects whose type the map's object data no longer has go.
    void RemoveUnknownObjects();

    // The document's own flag, or any part's.
    bool IsModified() const;
    void SetModified(bool on) { modified_ = on; }
    // The document's flag and every part's cleared: the map file holds the map as it is.
    void ClearModified();
    // Whether the placed objects changed since the map was loaded or last saved.
    bool PlacedObjectsModified() const;

    // Reads the map's information, terrain, placed objects, strings, triggers, regions, cameras,
    // sounds and imported-file list into fresh parts and takes
    // them only when every one reads: false, with the refused part in the error log, when the file
    // does not open or a part is missing or damaged. A name that ends with the map file extension
    // is a map file; one whose last component is the part base name is a folder's loose parts
    // ("folder/map"); any other name is refused. The player and force names become plain text and
    // the parts no save writes are kept. Clears the modified flags.
    bool Load(const char* mapFile);
    // Saves the whole map into the map file (map_save.h): the save count grows by one when the map
    // changed (an unchanged map saves to the same bytes) and the editor build is stored; on failure
    // both are put back and the document stays modified.
    bool Save(const char* mapFile);
    // Save, after which the modified state is what it was before (a test copy of the map).
    bool SaveKeepingState(const char* mapFile);
    // Writes the information, terrain, placed objects, strings, triggers, regions, cameras, sounds
    // and imported-file list beside baseName, each whole,
    // without the save counters, the map file or the other parts: what tests compare between two
    // documents. True when every part was written; the modified flags are then cleared.
    bool SaveParts(const char* baseName);

    // --- map strings while saving ---
    // Marks in use exactly the map strings the information's texts and the triggers refer to.
    void MarkStringsInUse();
    // Direction 0 stores every player and force name as a map string and leaves the reference in
    // its place (the entry marked in use); direction 1 puts the texts back.
    void ConvertNameStrings(int direction);

    // The information as the map file stores it: the document's, with the camera-bound corners, the playable
    // area and the tileset letter from the terrain, the margins marked valid, the custom-tiles flag.
    void FillMapInfo(MapInfo& out);

    // --- players, forces and the availability lists, as the dialogs edit copies of them ---
    // Each getter hands out a copy; each setter takes the entries and marks the document modified.
    std::vector<MapPlayer> GetPlayers() const;
    // Replaces the players, works out their ally priorities and marks the document modified.
    void SetPlayers(const std::vector<MapPlayer>& players);
    std::vector<MapForce> GetForces() const;
    void SetForces(const std::vector<MapForce>& forces);
    std::vector<MapCodeEntryA> GetUpgradeList() const;
    void SetUpgradeList(const std::vector<MapCodeEntryA>& upgrades);
    std::vector<MapCodeEntryB> GetTechList() const;
    void SetTechList(const std::vector<MapCodeEntryB>& techs);
    // The entry of the player number, if the map has one.
    std::optional<MapPlayer> FindPlayer(std::int32_t number) const;
    // The start location of every player whose race differs from the list before takes its
    // race's model.
    void RefreshStartLocationRaces(const std::vector<MapPlayer>& before);
    // The entry's name; without an entry, the neutral players' texts for 12 and 15 and the player
    // label with the number plus one for the others (a missing text gives its key, warned once).
    std::string GetPlayerName(std::int32_t number) const;
    // Unless map information flag 0x2 says they are set by hand: for every user player, the other
    // user players whose start lies nearest (within the near factor of the nearest distance) go into
    // its nearest mask (player word 7), those within the far factor into its second ring (word 6).
    // A player without a start location counts as starting at (0, 0).
    void UpdateAllyPriorities(bool markModified);
    // The position of the player's start location in the unit layer, if it has one.
    std::optional<std::pair<float, float>> FindStartLocation(std::int32_t player);

    // --- the map's size (map_bounds.cpp) ---
    // The terrain grows by cells {bottom, left, top, right} (negative ones remove cells; the terrain
    // keeps whole chunks): the regions keep their places on the ground and stay inside it, the
    // placed objects stand on the ground again and the document is modified. False, and nothing
    // changes, when the terrain refuses the size.
    bool ResizeTerrain(const std::array<std::int32_t, 4>& cells);
    // The map takes the world rectangle: the whole cells each side moved resize the terrain. False,
    // and the document stays as it was, when the rectangle is the terrain's (within a hundredth).
    bool SetMapBounds(const WorldRect& bounds);
    // Every placed object of the doodad, unit and camera layers stands on the ground as it is now.
    void RefreshAllObjects();

    // --- checks (map_checks.cpp) ---
    static constexpr int kMeleeCheckCount = 10;
    // Whether check number 0..9 passes: the triggers are the defaults; no unit but the start
    // locations belongs to a player; information flags 0x40 and 0x1 clear and 0x10 set; no tech or
    // upgrade availability; no player with flag 0x1; no object data changes.
    bool CheckMapRule(int number);
    // All ten checks; with failed given, one line per failed check (its description).
    bool RunMapChecks(std::string* failed = nullptr);
    // The answer of the checks after the last load, save or new map.
    bool MeleeValid() const { return meleeValid_; }
    void RefreshMeleeValid() { meleeValid_ = RunMapChecks(); }
    // A warning listing the failed checks, only when the map passed them before and fails now.
    void WarnFailedChecks();
    // Before a save: every player needs a start location (a question; declining fails with last
    // failed check 0), no limit may be exceeded (fails with 1), a map keeping the default name is
    // warned about unless checks are quiet, then WarnFailedChecks.
    bool RunPreSaveChecks();
    // Every player without a start location gets one: beside the gold mine farthest from the
    // other start locations that has room, else at a spot of the camera bounds.
    void PlaceMissingStartLocations();
    // -1 none, 0 start locations missing, 1 object limits exceeded.
    int LastFailedCheck() const { return lastFailedCheck_; }
    void SetQuietChecks(bool quiet) { quietChecks_ = quiet; }

    // --- the scene (map_document_scene.cpp): the parts drawn by the world's own frame steps ---
    WorldScene Scene();
    // With the device's view and projection set for the view: the terrain and the placed objects
    // cull against that view and advance by the elapsed seconds.
    void UpdateScene(const Vector3& eye, const Vector3& target, float elapsedSeconds);
    // The ground and its cliffs, then the water.
    void DrawSkyAndTerrain();
    // The placed objects' models, queued by the update, drawn and emptied.
    void DrawQueuedModels();
    // The regions' weather over them: the update makes the terrain's weather follow the regions,
    // the draw shows its particles.
    void FollowRegionWeather();
    void DrawWeather();
    // Null before the first update.
    const RegionWeather* ShownRegionWeather() const { return regionWeather_.get(); }

    // Parts of the loaded map that no save writes, by suffix (map_save.h): written back unchanged.
    const std::map<std::string, std::string>& KeptParts() const { return keptParts_; }
    void DropKeptPart(const std::string& suffix) { keptParts_.erase(suffix); }
    // A part made again for this save (the map's script), written back as the kept ones are.
    void SetKeptPart(const std::string& suffix, std::string bytes) { keptParts_[suffix] = std::move(bytes); }

    // The regions, cameras, sounds and imported-file list beside baseName, each whole.
    bool SaveObjectParts(const std::string& baseName);

    // --- floating objects: pasted copies that follow the pointer (map_document_floating.cpp) ---
    // Whether the doodad, unit or camera layer or the region layer holds floating objects.
    bool HasFloatingObjects() const;
    // Every layer with floating objects makes them part of the map, recorded into undo.
    void DropFloatingObjects(CompoundUndoAction* undo);
    // Over the ground the floating objects move to the point; elsewhere they stay where they are.
    void MoveFloatingObjects(bool overGround, const Vector3& point);
    // The floating objects go (an edit mode change); the map stays as it was.
    void DiscardFloatingEdits();

    // --- the palette's tools at a ground point (map_document_tools.cpp) ---
    // The terrain tools (tile, cliff, the combined tool's cliff and tile steps) and region drawing;
    // start is the stroke's first application, modifier the add-to-selection key.
    void ApplyTool(const ToolRecord& tool, bool start, bool modifier, const Vector3& point,
                   CompoundUndoAction* undo);
    // The region being drawn becomes part of the map, its creation recorded; false when none was.
    bool FinishRegionDrawing(CompoundUndoAction* undo);
    // The placed objects and the regions over a changed stretch of ground settle on it again.
    void UpdateLayersInRect(CompoundUndoAction* undo, const WorldRect& rect);

  private:
    struct Parts;

    // The height brush's operation (raise, lower, plateau, noise, smooth) at the point.
    void ApplyHeight(std::int32_t operation, const ToolRecord& tool, bool start, bool modifier,
                     const Vector3& point, CompoundUndoAction* undo);

    static bool LoadObjectParts(Parts& parts, const char* base, const char* mapFile);

    std::unique_ptr<Parts> parts_;
    std::map<std::string, std::string> keptParts_;
    bool modified_ = false;
    bool meleeValid_ = false;
    bool quietChecks_ = false;
    int lastFailedCheck_ = -1;
    // The region that a region drawing stroke spans, from the stroke's first point; -1 for none.
    std::int32_t drawnRegionId_ = -1;
    float drawStartX_ = 0.0f;
    float drawStartY_ = 0.0f;
    std::unique_ptr<RegionWeather> regionWeather_;
    // Last: it paints the parts above, and goes before them.
    std::unique_ptr<MapMinimap> minimap_;
    std::unique_ptr<MapObjectChanges> objectChanges_;
};

}  // namespace tessera
