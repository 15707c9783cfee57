#include "world/map/world_map_load.h"

#include "base/editor_mode.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "object/map_rect.h"
#include "objectdata/map_object_data.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/text.h"
#include "sound/agent_sounds.h"
#include "world/editing/terrain_console.h"
#include "world/effects/ground_marks.h"
#include "world/effects/model_effects.h"
#include "world/effects/textured_effects.h"
#include "world/effects/world_decal_facade.h"
#include "world/map/map_caches.h"
#include "world/map/world_state_blocks.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_terrain_adapter.h"
#include "world/placed/raised_surfaces.h"
#include "world/placed/registered_widgets.h"
#include "world/placed/walkable_platforms.h"
#include "world/terrain/deformation_kinds.h"
#include "world/world_facade.h"
#include "world/world_names.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;
using platform::objects::MemoryStream;

constexpr std::size_t kPathSize = 260;
// The world block's first word: placed objects follow the terrain's part.
constexpr std::uint32_t kPlacedObjectsFollow = 1;

struct LoadState {
    support::ArchiveHandle tilesetArchive = 0;
    RefusedMapPart refused;
};

LoadState& State() {
    static LoadState state;
    return state;
}

void LoadingStep() {
    WorldLoadingStepPort::Get().StepDone();
}

void CloseTilesetArchive() {
    LoadState& state = State();
    if (state.tilesetArchive == 0) return;
    support::CloseArchive(state.tilesetArchive);
    state.tilesetArchive = 0;
}

// The map part's base name with its extension cut and another put on.
void PartName(const char* extension, char* out, const std::size_t size) {
    support::StrCopy(out, names::kMapPartBaseName, size);
    StripExtension(out);
    support::StrAppend(out, extension, size);
}

}  // namespace

std::int32_t RefuseMapPart(const char* const mapName, const char* const extension) {
    RefusedMapPart& refused = State().refused;
    refused.map = mapName != nullptr ? mapName : "";
    refused.part = std::string(names::kMapPartBaseName) + (extension != nullptr ? extension : "");
    support::ReportLibraryWarning(names::kMapPartDamagedError, "map %s: part %s is missing or damaged",
                                  refused.map.c_str(), refused.part.c_str());
    return 0;
}

const RefusedMapPart& LastRefusedMapPart() {
    return State().refused;
}

std::int32_t StripExtension(char* const path) {
    if (path == nullptr) return -1;
    std::int32_t i = static_cast<std::int32_t>(std::char_traits<char>::length(path)) - 1;
    for (; i >= 0; --i) {
        if (path[i] == '\\') return i;
        if (path[i] == '.') {
            path[i] = '\0';
            return i;
        }
    }
    return -1;
}

std::int32_t OpenMapArchive(const char* const mapName) {
    WorldRecord& record = GetWorldRecord();
    auto handle = static_cast<support::ArchiveHandle>(record.mapArchive);
    if (mapName != nullptr && handle != 0) {
        char open[kPathSize] = {};
        if (support::GetArchiveFileName(handle, open, sizeof open) &&
            support::StrCompare(open, mapName, kPathSize) == 0) {
            return 1;
        }
    }
    if (handle != 0) {
        support::CloseArchive(handle);
        record.mapArchive = 0;
    }
    if (mapName == nullptr || mapName[0] == '\0') return 1;
    handle = 0;
    const bool opened = support::OpenArchive(mapName, names::kMapArchivePriority, 0, &handle);
    record.mapArchive = opened ? handle : 0;
    return opened ? 1 : 0;
}

std::int32_t WorldLoadMap(const char* const mapName, const std::int32_t buildAllChunks,
                          const std::int32_t keepChunkGeometry, const std::int32_t readPathMap) {
    TraceStep("WorldLoadMap");
    State().refused = RefusedMapPart{};
    if (OpenMapArchive(mapName) == 0) return 0;
    MapInfo info;
    if (GetCachedMapInfo(mapName, &info, nullptr, nullptr, nullptr) == 0) return 0;
    // The cache keeps a map whose information does not read (a list still shows its header); a
    // game on it would have none of its players, sizes or bounds.
    MapInfo check;
    if (MapInfo::Load(names::kMapPartBaseName, check, 2, true) == 0)
        return RefuseMapPart(mapName, names::kMapInfoExtension);
    Terrain* const world = GetWorld();
    if (world == nullptr) return 0;

    // A tileset archive left from an earlier map goes before the next one opens.
    CloseTilesetArchive();
    char path[kPathSize];
    support::StrPrintF(path, sizeof path, names::kTilesetArchiveFormat,
                       static_cast<char>(info.tilesetLetter));
    support::ArchiveHandle tileset = 0;
    if (support::OpenArchive(path, names::kTilesetArchivePriority, 0, &tileset))
        State().tilesetArchive = tileset;

    // The game reads the map's object data changes; the editor keeps its own store.
    if (GetEditorModeFlag() == 0) {
        if (MapObjectData* const data = GetMapObjectData()) data->LoadMapChanges();
    }

    char terrainBase[kPathSize];
    PartName("", terrainBase, sizeof terrainBase);
    // A refused terrain part leaves the world as it was; a game on it would start on no ground.
    if (world->Load(terrainBase) == 0) return RefuseMapPart(mapName, names::kTerrainExtension);
    LoadingStep();

    PrepareLoadedTerrain(*world, info.flags, keepChunkGeometry != 0);
    LoadingStep();
    LoadingStep();

    if (buildAllChunks != 0) world->BuildAllChunkGeometry();
    LoadingStep();

    if (readPathMap != 0) {
        const char* extension = names::kPathMapExtension;
        PartName(extension, path, sizeof path);
        if (!support::ArchiveFileExists(path)) {
            extension = names::kPathMapImageExtension;
            PartName(extension, path, sizeof path);
        }
        // A map without a path map walks everywhere (the grid is sized and cleared, and nothing is
        // read); one whose path map is damaged is refused.
        const bool present = support::ArchiveFileExists(path);
        Real bounds[4];
        GetWorldBoundsReal(bounds);
        if (!ReadPathMap(GridRect{bounds[0], bounds[1], bounds[2], bounds[3]}, present ? path : nullptr,
                         Real{names::kPathCellSize}, Real{names::kPathMapSecondScale}) &&
            present)
            return RefuseMapPart(mapName, extension);
    }
    LoadingStep();

    world->Pathing().SetPathMapSource(&PathMapSourceHook);
    RegisterDeformationKinds();
    LoadingStep();
    return 1;
}

void PrepareLoadedTerrain(Terrain& terrain, const std::uint32_t mapInfoFlags, const bool keepChunkGeometry) {
    terrain.SetFreeUnseenGeometry(!keepChunkGeometry);
    terrain.Shading().SetAltRampEnds((mapInfoFlags & 0x10) != 0);
    terrain.Water().SetCliffShoreModels((mapInfoFlags & 0x800) != 0);
    terrain.Water().SetOpenShoreModels((mapInfoFlags & 0x1000) != 0);
    // Every part of the chunk layer data is built when a chunk is drawn; what was built before
    // goes, so that it is rebuilt with those parts.
    terrain.SetChunkBuildLevel(3);
    terrain.SetOption(kOptionChunkLayersKept, false);
    terrain.Prepare(kOptionChunkLayersKept);
    terrain.SetOption(kOptionShading, true);
    terrain.Prepare(kOptionShading);
}

DoodadLayer* GetWorldDoodadLayer() {
    WorldRecord& record = GetWorldRecord();
    if (record.doodads == nullptr) {
        Terrain* const world = GetWorld();
        if (world == nullptr) return nullptr;
        record.placedTerrain = std::make_unique<PlacedTerrainAdapter>(*world);
        record.doodads = std::make_unique<DoodadLayer>(record.placedTerrain.get());
        record.doodads->SetGround(world);
        world->Shadows().SetShadowCasterSource(record.doodads.get());
    }
    return record.doodads.get();
}

DoodadLayer* FindWorldDoodadLayer() {
    return GetWorldRecord().doodads.get();
}

std::int32_t WorldLoadPlacedObjects(const char* const mapName, const std::int32_t startGame,
                                    const std::int32_t loadAllModels, const std::int32_t keepModels) {
    TraceStep("WorldLoadPlacedObjects");
    if (OpenMapArchive(mapName) == 0) return 0;
    DoodadLayer* const layer = GetWorldDoodadLayer();
    Terrain* const world = GetWorld();
    if (layer == nullptr || world == nullptr) return 0;
    if (startGame != 0) PlacedObjectsGameStartPort::Get().Start();
    world->SetPlacedObjectManager(layer);
    std::int32_t detail = 2;
    if (OptionStore* const options = GetOptionStore()) options->GetNumber(names::kModelDetailOption, detail);
    layer->SetDetailLevel(detail);
    const std::int32_t loaded = startGame != 0 ? layer->LoadForNewGame(names::kMapPartBaseName)
                                               : layer->Load(names::kMapPartBaseName);
    if (loaded == 0) return RefuseMapPart(mapName, names::kDoodadLayerExtension);
    // The terrain-shaping doodads at the end of the file shape the loaded ground.
    MemoryStream shaping;
    WriteShapingDoodadList(shaping, layer->ShapingDoodads());
    MemoryStream reader(shaping.Data(), shaping.Length());
    world->Shaping().Read(*world, reader);
    layer->SetModelFreeing(keepModels == 0);
    if (loadAllModels != 0) layer->LoadAllModels();
    return 1;
}

void WorldUnloadMap() {
    OpenMapArchive(nullptr);
    WorldRecord& record = GetWorldRecord();
    // The objects go before the terrain they stand on, and the terrain forgets them first: what
    // it still does while it goes (a deformation ended, which refreshes its area) must not reach them.
    if (record.terrain != nullptr) {
        record.terrain->SetPlacedObjectManager(nullptr);
        record.terrain->Shadows().SetShadowCasterSource(nullptr);
    }
    record.doodads.reset();
    record.placedTerrain.reset();
    if (record.terrain != nullptr) UnregisterTerrainConsoleCommands(*record.terrain);
    record.terrain.reset();
    record.platforms.reset();
    record.raisedSurfaces.reset();
    ReleaseGroundMarks();
    ReleaseSplatDefinitions();
    ReleaseModelEffects();
    ReleaseWorldText();
    ReleaseTexturedEffects();
    WorldClearRegisteredWidgets();
    CloseTilesetArchive();
}

std::int32_t WorldSaveState(MemoryStream& stream) {
    Terrain* const world = GetWorld();
    DoodadLayer* const layer = GetWorldDoodadLayer();
    if (world == nullptr || layer == nullptr) return 0;
    stream.WriteUInt32(kPlacedObjectsFollow);
    if (world->Blight().WriteBlightPart(stream) == 0) return 0;
    if (layer->SaveState(stream) == 0) return 0;
    // The terrain's later blocks, in this order.
    if (SaveDeformationState(stream) == 0) return 0;
    return SaveWeatherState(stream) != 0 ? 1 : 0;
}

std::int32_t WorldLoadState(MemoryStream& stream, const char* const mapName) {
    // A saved game is never continued on a map part that was refused.
    // The chunks' geometry waits for the view, as at a new game's start.
    if (WorldLoadMap(mapName, 0, 1, 0) == 0 || WorldLoadPlacedObjects(mapName, 0, 1, 1) == 0) return 0;
    const std::uint32_t placed = stream.ReadUInt32();
    if (stream.Failed()) return 0;
    Terrain* const world = GetWorld();
    DoodadLayer* const layer = GetWorldDoodadLayer();
    if (world == nullptr || layer == nullptr || world->Blight().ReadBlightPart(stream) == 0) return 0;
    if (placed >= kPlacedObjectsFollow && layer->LoadState(stream) == 0) return 0;
    if (LoadDeformationState(stream) == 0) return 0;
    return LoadWeatherState(stream) != 0 ? 1 : 0;
}

std::uint8_t PathMapSourceHook(void* /*userData*/, const float x, const float y) {
    CellLayerQuery query;
    query.layer = 0;
    query.aboveValue = names::kPathMapSourceQueryA;
    query.belowValue = names::kPathMapSourceQueryB;
    return GetCellLayerValue(Real{x}, Real{y}, query);
}

namespace {

class AgentSounds final : public WorldSounds {
  public:
    void PlacedObjectSound(const char* const name, const std::int32_t on, const float x,
                           const float y) const override {
        // Switching an ambient loop off takes its place out of the sound's set.
        if (on == 0) {
            RemoveNamedAgentSound(name, nullptr, x, y, 0.0f, 0.0f);
            return;
        }
        AddNamedAgentSound(name, nullptr, names::kPlacedObjectSoundFlags, 0, x, y, 0.0f, 0.0f);
    }
    void WeatherSound(const char* const name, const std::int32_t loop, const float x, const float y,
                      const float width, const float height) const override {
        if (loop != 0) {
            AddNamedAgentSound(name, nullptr, names::kWeatherSoundFlags, 0, x, y, width, height);
        } else {
            PlaySoundOnAgent(name, nullptr, x, y, width, height);
        }
    }
};

}  // namespace

const WorldSounds& WorldAgentSounds() {
    static const AgentSounds kSounds;
    return kSounds;
}

}  // namespace tessera
