#pragma once
// Saving a whole map. The parts are written one by one beside the map file, each under the part
// base name plus its suffix, in a fixed order; then the part files are packed into the map file,
// which is written whole (a temporary file, then a rename), so a save that fails or is killed
// leaves the previous map file as it was. While the parts are written the player and force names
// are map string references, as the game reads them; afterwards they are plain text again.

#include <span>
#include <string>
#include <vector>

namespace tessera {

class MapDocument;

// One part of the save.
struct MapSaveStep {
    // What the step writes, for the error log and for tests ("units").
    const char* part = nullptr;
    // Key of the wait panel's text shown before the step; null for none.
    const char* progressKey = nullptr;
    // Writes the part for the base name (folder plus part base name).
    bool (*write)(MapDocument& document, const std::string& baseName) = nullptr;
    // A failing step whose answer counts ends the save; others are left out of the map.
    bool answerCounts = true;
};

// The steps of MapDocument::Save, in the order the parts are written.
const std::vector<MapSaveStep>& StandardMapSaveSteps();

// The suffixes of every part file a map may hold, appended to the part base name. The order is
// the order of the parts inside the map file: their file names sorted, as the demo map's tool
// packs them.
std::span<const char* const> MapPartSuffixes();
// Parts that no save step writes but that the map may carry (its script, custom previews): the
// document keeps the loaded bytes and writes them back unchanged.
std::span<const char* const> MapKeptPartSuffixes();

// The editor's text of the key as the wait panel's progress title (the panel itself resolves
// string references only, not the editor's keys), with the detail line.
void ShowProgressText(const char* key, const char* detail);

// The folder part of a map file name, up to and including its last separator ("" for none).
std::string MapFileFolder(const char* mapFile);
// The name with its extension replaced by the map file extension.
std::string MapArchiveName(const char* mapFile);

// A save that was killed leaves its temporary map file beside the map; the next save or load of
// the map removes it (a temporary of a save still running in another process stays).
void RemoveKilledSaveTemporaries(const char* mapFile);

// MapDocument::Save with the given steps; tests hand in steps that fail.
bool SaveMapFile(MapDocument& document, const char* mapFile, std::span<const MapSaveStep> steps);
// Packs the part files found beside the map file into it, behind the map header: false, without
// writing, when none is found or the archive cannot be written. With deleteParts the part files
// are removed afterwards (unless debug flag 0 keeps them), whatever the writer answered.
bool BuildMapArchive(MapDocument& document, const char* mapFile, bool deleteParts);

}  // namespace tessera
