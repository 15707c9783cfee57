#include "editor/document/map_document.h"
#include "editor/document/region_weather.h"

#include <cmath>
#include <utility>

#include "base/editor_support/wait_panels.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_minimap.h"
#include "editor/document/map_object_changes.h"
#include "editor/document/map_save.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/imported_files.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "objectdata/data_table_singletons.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/text.h"
#include "world/map/map_info.h"
#include "world/map/map_part_files.h"
#include "world/map/map_strings.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_terrain_adapter.h"
#include "world/placed/shaping_doodads.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_grid.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;
namespace support = platform::support;
using platform::objects::MemoryStream;

// The parts are made and replaced together: the layers know the terrain, and the terrain them.
struct MapDocument::Parts {
    MapInfo info;
    std::unique_ptr<Terrain> terrain = std::make_unique<Terrain>();
    std::unique_ptr<PlacedTerrainAdapter> ground = std::make_unique<PlacedTerrainAdapter>(*terrain);
    std::unique_ptr<DoodadLayer> doodads = std::make_unique<DoodadLayer>(ground.get());
    std::unique_ptr<UnitLayer> units = std::make_unique<UnitLayer>(terrain.get(), ground.get());
    MapStrings strings;
    // After the strings: the triggers keep their texts there.
    std::unique_ptr<DocumentTriggers> triggers;
    // After the triggers and the units: regions, cameras and sounds keep variables there, and
    // units lead to regions.
    std::unique_ptr<RegionLayer> regions;
    std::unique_ptr<CameraLayer> cameras;
    std::unique_ptr<ImportedFiles> imports = std::make_unique<ImportedFiles>();
    std::unique_ptr<SoundDefinitions> sounds;

    Parts() {
        triggers = DocumentTriggersPort::Get().MakeNew(strings);
        MakeObjectParts();
        MapInfo::ResetAll(info);
        units->SetPlayerRaceSource([this](const int player) { return FindPlayerRace(info.players, player); });
        doodads->SetGround(terrain.get());
        terrain->SetPlacedObjectManager(doodads.get());
        terrain->Shadows().SetShadowCasterSource(doodads.get());
        terrain->SetModified(false);
    }
    ~Parts() {
        // The terrain forgets the layers before they go: what it still does while it goes must not
        // reach them.
        terrain->SetPlacedObjectManager(nullptr);
        terrain->Shadows().SetShadowCasterSource(nullptr);
        sounds.reset();
        cameras.reset();
        regions.reset();
        units.reset();
        doodads.reset();
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    // The region grid starts at the terrain's minimum corner, so the layers are made again when
    // a load gives the terrain its size.
    void MakeObjectParts() {
        const WorldRect& bounds = terrain->Grid().Bounds();
        regions = std::make_unique<RegionLayer>(bounds.minX, bounds.minY, triggers.get(), units.get());
        cameras = std::make_unique<CameraLayer>(ground.get(), triggers.get());
        sounds = std::make_unique<SoundDefinitions>(triggers.get(), regions.get(), imports.get());
    }

    // The triggers are replaced by a load: the parts that keep variables there follow.
    void SetTriggers(std::unique_ptr<DocumentTriggers> loaded) {
        triggers = std::move(loaded);
        regions->SetTriggers(triggers.get());
        cameras->SetTriggers(triggers.get());
        sounds->SetTriggers(triggers.get());
    }

    void ClearModified() {
        terrain->SetModified(false);
        doodads->SetModified(false);
        units->SetModified(false);
        if (triggers != nullptr) triggers->ClearModified();
        regions->SetModified(false);
        cameras->SetModified(false);
        sounds->SetChanged(false);
        imports->SetModified(false);
    }

    bool PartsModified() const {
        return terrain->IsModified() || doodads->IsModified() || units->IsModified() ||
               (triggers != nullptr && triggers->IsModified()) || regions->IsModified() ||
               cameras->IsModified() || sounds->IsChanged() || imports->IsModified();
    }
};

MapDocument::MapDocument() : parts_(std::make_unique<Parts>()) {
    RefreshMeleeValid();
}

MapDocument::MapDocument(const MapCreationRecord& record) : parts_(std::make_unique<Parts>()) {
    Terrain::GridParams params;
    params.width = record.width;
    params.height = record.height;
    params.tileset = CodeFirstChar(record.tileset);
    params.defaultTile = static_cast<std::uint8_t>(record.groundTile);
    params.baseLevel = record.cliffLevel;
    params.waterOffset = record.waterLevel;
    params.randomize = record.randomHeights;
    // A large grid takes a while to make.
    BeginWaitPanel(0);
    parts_->terrain->SetUpGrid(params);
    EndWaitPanel();
    parts_->info.tilesetLetter = static_cast<std::uint8_t>(params.tileset);
    PrepareLoadedTerrain(*parts_->terrain, parts_->info.flags, true);
    parts_->MakeObjectParts();
    parts_->ClearModified();
    modified_ = false;
    RefreshMeleeValid();
}

MapDocument::~MapDocument() = default;

MapObjectChanges& MapDocument::ObjectChanges() {
    if (objectChanges_ == nullptr) {
        const auto part = keptParts_.find(document_names::kObjectChangesSuffix);
        objectChanges_ =
            std::make_unique<MapObjectChanges>(*this, part != keptParts_.end() ? &part->second : nullptr);
    }
    return *objectChanges_;
}

MapMinimap& MapDocument::Minimap() {
    if (minimap_ == nullptr) minimap_ = std::make_unique<MapMinimap>(*this);
    return *minimap_;
}

MapInfo& MapDocument::Info() {
    return parts_->info;
}
const MapInfo& MapDocument::Info() const {
    return parts_->info;
}
Terrain& MapDocument::GetTerrain() {
    return *parts_->terrain;
}
DoodadLayer& MapDocument::Doodads() {
    return *parts_->doodads;
}
UnitLayer& MapDocument::Units() {
    return *parts_->units;
}
MapStrings& MapDocument::Strings() {
    return parts_->strings;
}
DocumentTriggers* MapDocument::Triggers() {
    return parts_->triggers.get();
}
RegionLayer& MapDocument::Regions() {
    return *parts_->regions;
}
CameraLayer& MapDocument::Cameras() {
    return *parts_->cameras;
}
SoundDefinitions& MapDocument::Sounds() {
    parts_->sounds->SetTable(GetSoundDataTable());
    return *parts_->sounds;
}
ImportedFiles& MapDocument::Imports() {
    return *parts_->imports;
}

PlacedObjectLayer* MapDocument::GetObjectLayer(const std::int32_t kind) {
    switch (kind) {
        case kLayerDoodads:
            return parts_->doodads.get();
        case kLayerUnits:
            return parts_->units.get();
        case kLayerCameras:
            return parts_->cameras.get();
        default:
            return nullptr;
    }
}

void MapDocument::ClearModified() {
    parts_->ClearModified();
    modified_ = false;
}

bool MapDocument::PlacedObjectsModified() const {
    return parts_->doodads->IsModified() || parts_->units->IsModified();
}

bool MapDocument::IsModified() const {
    return modified_ || parts_->PartsModified();
}

namespace {

// The map information read to its end (MapInfo::Read's depth).
constexpr int kWholeMapInfo = 3;

// The map file open as a data archive while its parts are read.
class OpenMapFile {
  public:
    explicit OpenMapFile(const char* path) {
        opened_ = support::OpenArchive(path, names::kMapArchivePriority, 0, &handle_);
    }
    ~OpenMapFile() {
        if (opened_) support::CloseArchive(handle_);
    }
    OpenMapFile(const OpenMapFile&) = delete;
    OpenMapFile& operator=(const OpenMapFile&) = delete;
    bool Opened() const { return opened_; }

  private:
    support::ArchiveHandle handle_ = 0;
    bool opened_ = false;
};

constexpr float kCornerTolerance = 0.01f;

// The terrain takes the camera bounds that the map information gives: from the four margins when
// the record says they are valid, else from its corners unless they are all zero. Until then the
// terrain's playable area is its whole extent, and a save would tell the game that nothing lies
// outside it.
// Bounds that do not fit the terrain (a damaged record) leave it its own.
void ApplyInfoCameraBounds(const MapInfo& info, Terrain& terrain) {
    const TerrainGrid& grid = terrain.Grid();
    if ((info.flags & kMapInfoMarginBoundsFlag) != 0) {
        const auto fits = [](const std::int32_t near, const std::int32_t far, const std::int32_t size) {
            return near >= 0 && far >= 0 && std::int64_t{near} + far < size;
        };
        if (!fits(info.marginBottom, info.marginTop, grid.Height()) ||
            !fits(info.marginLeft, info.marginRight, grid.Width()))
            return;
        terrain.CameraBounds().SetCameraBoundsInset(
            {info.marginBottom, info.marginLeft, info.marginTop, info.marginRight}, false);
        return;
    }
    bool allZero = true;
    const WorldRect& bounds = grid.Bounds();
    for (const CameraPoint& point : info.cameraBounds) {
        if (!(point.x >= bounds.minX && point.x <= bounds.maxX && point.y >= bounds.minY &&
              point.y <= bounds.maxY))
            return;
        if (std::fabs(point.x) >= kCornerTolerance || std::fabs(point.y) >= kCornerTolerance) allZero = false;
    }
    if (allZero) return;
    CameraCorners corners{};
    for (int k = 0; k < 4; ++k) {
        const CameraPoint& point = info.cameraBounds[document_names::kInfoCornerOfTerrainCorner[k]];
        corners[static_cast<std::size_t>(k)] = {point.x, point.y};
    }
    terrain.CameraBounds().SetCameraBounds(corners, false);
}

bool PartExists(const char* extension) {
    return support::ArchiveFileExists((std::string(names::kMapPartBaseName) + extension).c_str());
}

// Which kind of name a load is given.
enum class MapName { kMapFile, kLooseParts, kNone };

MapName KindOfMapName(const std::string& name) {
    const auto endsWith = [&name](const std::string& tail, const bool anyCase) {
        if (name.size() < tail.size()) return false;
        const std::string end = name.substr(name.size() - tail.size());
        return anyCase ? support::StrCompareNoCase(end.c_str(), tail.c_str()) == 0 : end == tail;
    };
    if (endsWith(names::kMapFileExtension, true)) return MapName::kMapFile;
    const std::string base = names::kMapPartBaseName;
    if (name == base || endsWith("/" + base, false) || endsWith("\\" + base, false))
        return MapName::kLooseParts;
    return MapName::kNone;
}

}  // namespace

// The regions, cameras, sounds and imported-file list of a map being loaded: each part is
// optional, and a damaged one refuses the map.
bool MapDocument::LoadObjectParts(Parts& parts, const char* const base, const char* const mapFile) {
    namespace doc = document_names;
    // After the terrain's load: the region grid starts at its corner.
    parts.MakeObjectParts();
    if (PartExists(doc::kRegionFileSuffix) && !parts.regions->Load(base))
        return RefuseMapPart(mapFile, doc::kRegionFileSuffix) != 0;
    if (PartExists(doc::kCameraFileSuffix) && !parts.cameras->LoadCameras(base))
        return RefuseMapPart(mapFile, doc::kCameraFileSuffix) != 0;
    if (PartExists(doc::kImportListSuffix) &&
        !(parts.imports->Load(base) && parts.imports->ExtractFromArchives()))
        return RefuseMapPart(mapFile, doc::kImportListSuffix) != 0;
    parts.sounds->SetTable(GetSoundDataTable());
    if (PartExists(doc::kSoundFileSuffix) && !parts.sounds->Load(base))
        return RefuseMapPart(mapFile, doc::kSoundFileSuffix) != 0;
    return true;
}

namespace {

int KeepPart(MemoryStream& stream, int, void* const user) {
    auto* const bytes = static_cast<std::string*>(user);
    bytes->assign(reinterpret_cast<const char*>(stream.Data()), stream.Length());
    return 1;
}

}  // namespace

bool MapDocument::Load(const char* const mapFile) {
    if (mapFile == nullptr || mapFile[0] == '\0') return false;
    const MapName kind = KindOfMapName(mapFile);
    if (kind == MapName::kNone) {
        support::ReportLibraryWarning(names::kMapPartDamagedError,
                                      "%s is neither a map file nor a folder's parts", mapFile);
        return false;
    }
    if (kind == MapName::kMapFile) RemoveKilledSaveTemporaries(mapFile);
    // Loose parts are read from the folder, mounted as an archive like a map file.
    const std::string archiveName = kind == MapName::kMapFile ? std::string(mapFile) : MapFileFolder(mapFile);
    const OpenMapFile archive(archiveName.empty() ? "." : archiveName.c_str());
    if (!archive.Opened()) {
        support::ReportLibraryWarning(names::kMapPartDamagedError, "map %s cannot be opened", mapFile);
        return false;
    }
    std::unique_ptr<Parts> parts = std::make_unique<Parts>();
    const char* const base = names::kMapPartBaseName;
    // The whole record: the availability lists and random groups are the editor's to keep.
    if (MapInfo::Load(base, parts->info, kWholeMapInfo, true) == 0)
        return RefuseMapPart(mapFile, names::kMapInfoExtension) != 0;
    {
        // The ground's pathing is built once, with the camera bounds the information gives.
        const HeldPathingBuilds held(parts->terrain->Pathing());
        if (parts->terrain->Load(base) == 0) return RefuseMapPart(mapFile, names::kTerrainExtension) != 0;
        ApplyInfoCameraBounds(parts->info, *parts->terrain);
    }
    if (parts->doodads->Load(base) == 0) return RefuseMapPart(mapFile, names::kDoodadLayerExtension) != 0;
    std::map<std::string, std::string> kept;
    for (const char* const suffix : MapKeptPartSuffixes()) {
        std::string bytes;
        if (PartExists(suffix) && LoadMapPart(base, suffix, &KeepPart, &bytes) != 0)
            kept[suffix] = std::move(bytes);
    }
    const auto changePart = kept.find(document_names::kObjectChangesSuffix);
    auto changes =
        std::make_unique<MapObjectChanges>(*this, changePart != kept.end() ? &changePart->second : nullptr);
    {
        // The placed units of the map's own and changed types take their values as it has them.
        const TableChangesScope scope(&changes->Store());
        if (PartExists(names::kUnitLayerExtension) && parts->units->Load(base) == 0)
            return RefuseMapPart(mapFile, names::kUnitLayerExtension) != 0;
    }
    // The terrain-shaping doodads stored at the end of the doodads part shape the loaded ground.
    MemoryStream shaping;
    WriteShapingDoodadList(shaping, parts->doodads->ShapingDoodads());
    MemoryStream reader(shaping.Data(), shaping.Length());
    if (parts->terrain->Shaping().Read(*parts->terrain, reader) == 0)
        return RefuseMapPart(mapFile, names::kDoodadLayerExtension) != 0;
    // Strings are optional: a map whose texts are all its own has none.
    parts->strings.Load(base);
    std::unique_ptr<DocumentTriggers> triggers;
    if (!DocumentTriggersPort::Get().Load(parts->strings, base, triggers))
        return RefuseMapPart(mapFile, document_names::kTriggerFileSuffix) != 0;
    parts->SetTriggers(std::move(triggers));
    if (!LoadObjectParts(*parts, base, mapFile)) return false;
    // The map's chunks keep their geometry: the editor looks everywhere and edits anywhere.
    PrepareLoadedTerrain(*parts->terrain, parts->info.flags, true);
    parts->ClearModified();
    parts_ = std::move(parts);
    keptParts_ = std::move(kept);
    objectChanges_ = std::move(changes);
    ConvertNameStrings(1);
    modified_ = false;
    lastFailedCheck_ = -1;
    RefreshMeleeValid();
    return true;
}

bool MapDocument::SaveParts(const char* const baseName) {
    if (baseName == nullptr || baseName[0] == '\0') return false;
    Parts& parts = *parts_;
    // The terrain keeps the shaping doodads as they are edited; the doodads part stores them.
    parts.doodads->ShapingDoodads() = parts.terrain->Shaping().Entries();
    const bool written = MapInfo::Save(baseName, parts.info) != 0 && parts.terrain->Save(baseName) != 0 &&
                         parts.doodads->Save(baseName) != 0 && parts.units->Save(baseName) != 0 &&
                         parts.strings.Save(baseName) != 0 &&
                         (parts.triggers == nullptr || parts.triggers->SaveParts(baseName)) &&
                         SaveObjectParts(baseName);
    if (!written) return false;
    parts.ClearModified();
    modified_ = false;
    return true;
}

bool MapDocument::SaveObjectParts(const std::string& baseName) {
    Parts& parts = *parts_;
    parts.sounds->SetTable(GetSoundDataTable());
    return parts.imports->Save(baseName) && parts.regions->Save(baseName) &&
           parts.cameras->SaveCameras(baseName) && parts.sounds->Save(baseName);
}

}  // namespace tessera
