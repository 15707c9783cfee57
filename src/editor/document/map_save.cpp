#include "editor/document/map_save.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/debug_flags.h"
#include "base/desktop_messages.h"
#include "base/editor_support/wait_panels.h"
#include "base/game_text.h"
#include "base/game_utilities.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_document.h"
#include "editor/document/map_preview_writer.h"
#include "editor/document/map_script_maker.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/imported_files.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/document/preview_icons.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archive_writer.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "world/map/map_header.h"
#include "world/map/map_info.h"
#include "world/map/map_part_files.h"
#include "world/map/map_strings.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_pathing.h"
#include "world/terrain/terrain_shadows.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;
namespace doc = document_names;
namespace fs = std::filesystem;
using platform::objects::MemoryStream;

namespace {

// Sorted by file name: ('.' sorts before '_').
constexpr std::array<const char*, 21> kPartSuffixes = {
    doc::kCameraFileSuffix,     doc::kObjectChangesSuffix,   names::kDoodadLayerExtension,
    doc::kPreviewIconsSuffix,   doc::kImportListSuffix,      names::kMapInfoExtension,
    names::kPathMapExtension,   doc::kRegionFileSuffix,      names::kFlagBytesExtension,
    doc::kSoundFileSuffix,      names::kMapStringsExtension, names::kTerrainExtension,
    doc::kTriggerFileSuffix,    doc::kCustomTextFileSuffix,  doc::kScriptSuffix,
    names::kUnitLayerExtension, doc::kPreviewImageSuffix,    doc::kPlainPreviewSuffix,
    doc::kAltPreviewSuffix,     doc::kAltPlainPreviewSuffix, doc::kCustomPreviewSuffix,
};

// A plain preview picture is not kept: the save draws the preview again, as the map now is.
constexpr std::array<const char*, 5> kKeptSuffixes = {
    doc::kObjectChangesSuffix,   doc::kScriptSuffix,        doc::kAltPreviewSuffix,
    doc::kAltPlainPreviewSuffix, doc::kCustomPreviewSuffix,
};

bool WriteStrings(MapDocument& document, const std::string& base) {
    return document.Strings().Save(base.c_str()) != 0;
}

bool WriteInfo(MapDocument& document, const std::string& base) {
    MapInfo filled;
    document.FillMapInfo(filled);
    return MapInfo::Save(base.c_str(), filled) != 0;
}

bool WriteTerrain(MapDocument& document, const std::string& base) {
    Terrain& terrain = document.GetTerrain();
    // The terrain keeps the shaping doodads as they are edited; the doodads part stores them.
    document.Doodads().ShapingDoodads() = terrain.Shaping().Entries();
    return terrain.Save(base.c_str()) != 0;
}

bool WriteFlagBytes(MapDocument& document, const std::string& base) {
    return document.GetTerrain().Shadows().SaveFlagBytes((base + names::kFlagBytesExtension).c_str()) != 0;
}

bool WritePathMap(MapDocument& document, const std::string& base) {
    return document.GetTerrain().Pathing().SavePathMap((base + names::kPathMapExtension).c_str()) != 0;
}

bool WritePreview(MapDocument& document, const std::string& base) {
    const bool image = SavePreviewImage(document, (base + doc::kPreviewImageSuffix).c_str(), false);
    const bool icons = SavePreviewIcons(document, base.c_str());
    return image && icons;
}

bool WriteDoodads(MapDocument& document, const std::string& base) {
    return document.Doodads().Save(base.c_str()) != 0;
}

bool WriteUnits(MapDocument& document, const std::string& base) {
    return document.Units().Save(base.c_str()) != 0;
}

bool WriteImports(MapDocument& document, const std::string& base) {
    return document.Imports().Save(base);
}

bool WriteRegions(MapDocument& document, const std::string& base) {
    return document.Regions().Save(base);
}

bool WriteCameras(MapDocument& document, const std::string& base) {
    return document.Cameras().SaveCameras(base);
}

bool WriteSounds(MapDocument& document, const std::string& base) {
    return document.Sounds().Save(base);
}

bool WriteTriggers(MapDocument& document, const std::string& base) {
    DocumentTriggers* const triggers = document.Triggers();
    return triggers == nullptr || triggers->SaveParts(base.c_str());
}

// The script makes the map's placed objects in the game; once they were edited it would put them
// back where they were, so it is left out (with a warning: its triggers go with it) and the game
// places the objects of the units part. Asked before the layers are written, which clears their
// modified flags.
void DropStaleScript(MapDocument& document) {
    // A maker writes the script afresh from the placed objects.
    if (MapScriptMakerPort::Get().Writes(document)) return;
    if (document.KeptParts().count(doc::kScriptSuffix) == 0 || !document.PlacedObjectsModified()) return;
    document.DropKeptPart(doc::kScriptSuffix);
    // Without the other tool's script the editor's writer makes one from the document and its
    // triggers: nothing is lost, and nothing is said.
    if (MapScriptMakerPort::Get().Writes(document)) {
        platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                    "map save: the map's script is written anew: the placed objects changed");
        return;
    }
    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                "map save: the map's script is left out: the placed objects changed");
    // The message box resolves string references, not keys: the text is looked up here.
    char text[1024];
    StringTable::GetString(doc::kScriptLeftOutKey, text, sizeof text);
    ShowMessageText(text, nullptr);
}

// The loaded parts that no step makes, as they were read.
// The script made from the document (when a maker is installed) before the triggers are written:
// the script's check may disable triggers, and the trigger part must store them so.
bool WriteScript(MapDocument& document, const std::string& base) {
    if (!MapScriptMakerPort::Get().Writes(document)) return true;
    std::string script;
    if (!MapScriptMakerPort::Get().Make(document, (base + doc::kScriptSuffix).c_str(), script)) return false;
    document.SetKeptPart(doc::kScriptSuffix, std::move(script));
    return true;
}

bool WriteKeptParts(MapDocument& document, const std::string& base) {
    bool written = true;
    for (const auto& [suffix, bytes] : document.KeptParts())
        written = WriteMapPartFile((base + suffix).c_str(), bytes.data(), bytes.size()) != 0 && written;
    return written;
}

bool FileIsThere(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

std::string ReadPlainFile(const std::string& path) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(path.c_str(), &data, &size)) return {};
    std::string bytes(data, size);
    platform::support::FreeFileData(data);
    return bytes;
}

}  // namespace

const std::vector<MapSaveStep>& StandardMapSaveSteps() {
    static const std::vector<MapSaveStep> steps = {
        {"strings", nullptr, &WriteStrings, true},
        {"information", doc::kSaveInfoKey, &WriteInfo, true},
        {"imported files", nullptr, &WriteImports, true},
        {"terrain", doc::kSaveTerrainKey, &WriteTerrain, true},
        {"flag bytes", nullptr, &WriteFlagBytes, false},
        {"path map", doc::kSavePathMapKey, &WritePathMap, false},
        {"preview", doc::kSavePreviewKey, &WritePreview, false},
        {"doodads", doc::kSaveDoodadsKey, &WriteDoodads, true},
        {"units", doc::kSaveUnitsKey, &WriteUnits, true},
        {"regions", doc::kSaveRegionsKey, &WriteRegions, true},
        {"cameras", doc::kSaveCamerasKey, &WriteCameras, true},
        {"sounds", doc::kSaveSoundsKey, &WriteSounds, true},
        {"script", doc::kSaveScriptKey, &WriteScript, true},
        {"triggers", doc::kSaveTriggersKey, &WriteTriggers, true},
        {"kept parts", nullptr, &WriteKeptParts, true},
    };
    return steps;
}

std::span<const char* const> MapPartSuffixes() {
    return kPartSuffixes;
}

std::span<const char* const> MapKeptPartSuffixes() {
    return kKeptSuffixes;
}

void ShowProgressText(const char* const key, const char* const detail) {
    char text[256];
    StringTable::GetString(key, text, sizeof text);
    LoadingProgress(text, 0, detail);
}

std::string MapFileFolder(const char* const mapFile) {
    const std::string name = mapFile != nullptr ? mapFile : "";
    const std::size_t separator = name.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : name.substr(0, separator + 1);
}

std::string MapArchiveName(const char* const mapFile) {
    return RemoveExtension(mapFile) + names::kMapFileExtension;
}

void RemoveKilledSaveTemporaries(const char* const mapFile) {
    if (mapFile == nullptr || mapFile[0] == '\0') return;
    const fs::path archive(platform::support::NormalizePath(MapArchiveName(mapFile).c_str()));
    const std::string folder = archive.parent_path().string();
    platform::support::RemoveStaleTemporaries(folder.empty() ? "." : folder, archive.filename().string());
}

bool SaveMapFile(MapDocument& document, const char* const mapFile, const std::span<const MapSaveStep> steps) {
    if (mapFile == nullptr || mapFile[0] == '\0') return false;
    RemoveKilledSaveTemporaries(mapFile);
    MapInfo& info = document.Info();
    const std::uint32_t savedCount = info.saveCount;
    const std::uint32_t savedBuild = info.editorBuild;
    // The count numbers the versions of the map: a save of an unchanged map writes the same map
    // again, so it keeps the count and the file keeps its bytes.
    info.saveCount = document.IsModified() ? savedCount + 1 : savedCount;
    info.editorBuild = static_cast<std::uint32_t>(GetBuildNumber());

    const std::string base = MapFileFolder(mapFile) + names::kMapPartBaseName;
    BeginWaitPanel(0);
    // Parts of an earlier save that this one may not write must not be packed with it.
    for (const char* const suffix : kPartSuffixes) RemoveFile(base + suffix);

    DropStaleScript(document);
    document.MarkStringsInUse();
    document.ConvertNameStrings(0);
    bool saved = true;
    for (const MapSaveStep& step : steps) {
        if (step.progressKey != nullptr) ShowProgressText(step.progressKey, nullptr);
        if (step.write(document, base) || !step.answerCounts) continue;
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "map %s: the %s part was not written", mapFile, step.part);
        saved = false;
        break;
    }
    if (saved) {
        ShowProgressText(doc::kSaveMapFileKey, nullptr);
        saved = BuildMapArchive(document, mapFile, true);
    }
    document.ConvertNameStrings(1);
    EndWaitPanel();
    if (!saved) {
        info.saveCount = savedCount;
        info.editorBuild = savedBuild;
    }
    if (saved)
        document.ClearModified();
    else
        document.SetModified(true);
    document.RefreshMeleeValid();
    return saved;
}

bool BuildMapArchive(MapDocument& document, const char* const mapFile, const bool deleteParts) {
    const std::string folder = MapFileFolder(mapFile);
    const std::string base = folder + names::kMapPartBaseName;
    std::vector<platform::support::ArchiveMember> members;
    std::vector<std::string> paths;
    for (const char* const suffix : kPartSuffixes) {
        const std::string path = base + suffix;
        if (!FileIsThere(path)) continue;
        members.push_back({std::string(names::kMapPartBaseName) + suffix, ReadPlainFile(path)});
        paths.push_back(path);
    }
    if (members.empty()) return false;
    // The map's own files follow its parts, under their paths inside the map.
    for (ImportedArchiveEntry& entry : document.Imports().CollectForSave()) {
        std::string name = entry.path;
        for (char& c : name) c = c == '\\' ? '/' : c;
        members.push_back({std::move(name), std::move(entry.bytes)});
    }

    MapHeader header;
    MapInfo filled;
    document.FillMapInfo(filled);
    MapHeader::Fill(filled, &document.Strings(), header);
    MemoryStream stream;
    MapHeader::Write(stream, header);
    const std::string headerBytes(reinterpret_cast<const char*>(stream.Data()), stream.Length());
    const bool written = platform::support::WriteArchive(MapArchiveName(mapFile).c_str(), headerBytes,
                                                         names::kMapHeaderArea, members);
    if (deleteParts && GetDebugFlag(0) == 0) {
        for (const std::string& path : paths) RemoveFile(path);
    }
    return written;
}

}  // namespace tessera
