// Map files: arbitrary bytes loaded into the world as a game's start loads a map (its information,
// terrain, the object data changes, the path map, then the placed objects and the preplaced
// units' records), over the demo data's tables; for one loaded map in four (every one in a seed
// replay), every chunk's geometry is then built as a view over the whole map builds it. A refused map names
// the part it refused, and a refused terrain leaves the world without ground. An input that opens as a map
// archive is loaded twice from nothing (in a fuzzing run, one in four of them): both loads must
// give the same world, so nothing a load leaves behind changes the next one.
//
// The data folder is TESSERA_SOURCE_DIR's data/, else ./data. The map file is written to a
// temporary folder of this process, removed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/message_log.h"
#include "base/step_trace.h"
#include "demo_data_fuzz_support.h"
#include "fuzzer_defaults.h"
#include "object/type_registry.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_services.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"
#include "sampled_checks.h"
#include "world/map/map_caches.h"
#include "world/map/object_data_map_strings.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_unit_records.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace fuzz_world_map_load {

using namespace tessera;
namespace support = platform::support;

// The map file's folder, removed with the file at the end.
const support::TestTempDir& Folder() {
    static const support::TestTempDir folder;
    if (folder.path().empty()) std::abort();
    return folder;
}

// The demo data, with the world's object data services so that a map's changes are read, as the
// program has them. Made once: what a load reads from them is not changed by it.
struct DemoData {
    DemoData() {
        FillWorldObjectDataServices(services);
        ObjectDataPort::Install(services);
    }
    ~DemoData() { ObjectDataPort::TakeBack(); }
    fuzzing::DemoDataScope scope{"fuzz_world_map_load"};
    ObjectDataServiceParts services;
};

// The parts the error log named as refused, by extension, in the order refused.
std::string& Refused() {
    static std::string parts;
    return parts;
}
int KeepRefusal(const std::uint32_t code, const std::uintptr_t text, std::uintptr_t, std::uintptr_t,
                std::uintptr_t) {
    if (code == world_names::kMapPartDamagedError) {
        const std::string line = reinterpret_cast<const char*>(text);
        Refused() += line.substr(line.rfind(world_names::kMapPartBaseName)) + ";";
    }
    return 1;
}

struct Outcome {
    // The map archive opened: anything of it was read.
    bool opened = false;
    std::int32_t map = 0;
    std::int32_t placed = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t objects = -1;
    std::int32_t units = -1;
    bool changes = false;
    std::string refused;
    bool operator==(const Outcome&) const = default;
};

// The type registry, kept between loads that never reached the world: making it was most of the
// time of an input that is no map or whose information part is refused (most of what the fuzzer
// makes), and such a load returns before the world is asked for. A load that reached the world
// gives it up with the world, and a new one is made for the next load before the input ends (what
// an input allocates and frees then stays even, which the fuzzer's leak check looks at). Each
// load finds no ground, as a game's start finds the world after the last game's unload: a flat
// ground made for each load spent a quarter of an input's time on its pathing.
void MakeStartState() {
    if (GetTypeRegistry() == nullptr) CreateTypeRegistry();
}

bool ReachedTheWorld(const Outcome& outcome) {
    return outcome.opened && !outcome.refused.starts_with(std::string(world_names::kMapPartBaseName) +
                                                          world_names::kMapInfoExtension);
}

// The chunks' geometry (ground, cliff and ramp pieces, water) is render data that a game's load
// leaves to the view; building it for every chunk took a quarter of a loaded map's time.
constexpr std::uint32_t kChunkBuildEvery = 4;

Outcome LoadOnce(const char* const path, const bool buildChunks) {
    MakeStartState();
    Refused().clear();
    Outcome outcome;
    outcome.map = WorldLoadMap(path, 0, 1, 1);
    if (outcome.map != 0 && buildChunks) {
        if (Terrain* const world = FindWorld()) world->BuildAllChunkGeometry();
    }
    outcome.opened = GetWorldRecord().mapArchive != 0;
    if (outcome.map != 0) outcome.placed = WorldLoadPlacedObjects(path, 0, 0, 0);
    // The game's start reads the units part next, from the same open map.
    std::vector<PlacedUnitRecord> records;
    if (outcome.placed != 0 && LoadPlacedUnitRecords(records))
        outcome.units = static_cast<std::int32_t>(records.size());
    if (const Terrain* const world = FindWorld()) {
        outcome.width = world->Grid().Width();
        outcome.height = world->Grid().Height();
        // A map that loaded stands on ground.
        if (outcome.map != 0 && world->Grid().CellCount() == 0) std::abort();
    }
    if (const DoodadLayer* const layer = FindWorldDoodadLayer()) outcome.objects = layer->Count();
    outcome.changes = GetMapObjectData()->GetStore() != nullptr;
    outcome.refused = Refused();
    // A map refused once it opened says which part it refused; a refused terrain leaves no ground.
    if (outcome.map == 0 && outcome.opened && outcome.refused.empty()) std::abort();
    if (outcome.refused.starts_with(std::string(world_names::kMapPartBaseName) +
                                    world_names::kTerrainExtension) &&
        (outcome.width != 0 || outcome.height != 0)) {
        std::abort();
    }
    if (outcome.placed == 0 && outcome.map != 0 && outcome.refused.empty()) std::abort();

    // Back to no map: the archives closed, the caches, the changes and the path grid gone.
    const bool reached = ReachedTheWorld(outcome);
    WorldUnloadMap();
    ClearMapCaches();
    DestroyMapObjectData();
    if (reached) DestroyTypeRegistry();
    ClearStepTrace();
    return outcome;
}

// The second load of an opened input doubles its time, and it is most of what the harness adds.
// The seeds are also run one by one (fuzz/check_seeds_alone.py), which shows that an earlier input
// leaves nothing that changes a later one's outcome.
constexpr std::uint32_t kSecondLoadEvery = 4;

// TESSERA_FUZZ_SHOW_OUTCOMES=1 writes each input's outcome on the error output, for the check that
// compares a seed run alone with the same seed run after the others.
bool ShowOutcomes() {
    static const bool show = std::getenv("TESSERA_FUZZ_SHOW_OUTCOMES") != nullptr;
    return show;
}

void ShowOutcome(const Outcome& outcome) {
    std::fprintf(
        stderr, "outcome: opened %d map %d placed %d size %dx%d objects %d units %d changes %d refused %s\n",
        outcome.opened ? 1 : 0, outcome.map, outcome.placed, outcome.width, outcome.height, outcome.objects,
        outcome.units, outcome.changes ? 1 : 0, outcome.refused.empty() ? "-" : outcome.refused.c_str());
}

}  // namespace fuzz_world_map_load

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace fuzz_world_map_load;
    fuzzing::PutManyFeatureFuzzerFlags(argc, argv);
    support::SetDebugLogLevel(support::LogLevel::kError);
    SetMessageLogEnabled(0);
    support::AddErrorListener(&KeepRefusal);
    Folder();
    static const DemoData data;
    MakeStartState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_world_map_load;
    const std::string path = Folder().Write("fuzz.tmap", {reinterpret_cast<const char*>(data), size});
    const fuzzing::SampledChecks checks({data, size});
    const Outcome first = LoadOnce(path.c_str(), checks.Takes(kChunkBuildEvery, 1));
    if (ShowOutcomes()) ShowOutcome(first);
    // Bytes that are no map archive leave nothing of themselves to differ in a second load.
    if (first.opened && checks.Takes(kSecondLoadEvery) && !(LoadOnce(path.c_str(), false) == first))
        std::abort();
    std::remove(path.c_str());
    MakeStartState();
    return 0;
}
