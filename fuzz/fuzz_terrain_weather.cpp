// The weather block of a saved game, read into the weather grid of a 32 x 32 terrain. A block that
// fails adds no record, and no two records ever share an id.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes a seed with the block's own writer and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "base/type_code.h"
#include "platform/objects/memory_stream.h"
#include "terrain_fuzz_support.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_weather.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    tessera::WeatherGrid grid(tessera::fuzzing::FuzzTerrain());
    grid.AddRecord({-1000.0f, -1000.0f, 200.0f, 300.0f}, tessera::CodeFromString("RAhr"));
    const std::int32_t snow = grid.AddRecord({0.0f, 0.0f, 5000.0f, 5000.0f}, tessera::CodeFromString("SNls"));
    grid.SetRecordEnabled(snow, true);
    tessera::platform::objects::MemoryStream out;
    grid.Save(out);
    std::ofstream(std::string(folder) + "/two_records.block", std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Data()), out.Length());
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::WeatherGrid grid(tessera::fuzzing::FuzzTerrain());
    tessera::platform::objects::MemoryStream in(data, static_cast<std::uint32_t>(size));
    const bool loaded = grid.Load(in);
    if (!loaded && !grid.Records().empty()) std::abort();
    std::set<std::int32_t> ids;
    for (const tessera::WeatherRecord& record : grid.Records()) {
        if (!ids.insert(record.id).second || record.cells.empty()) std::abort();
    }
    grid.CollectVisibleCells();
    grid.CullHiddenCells();
    return 0;
}
