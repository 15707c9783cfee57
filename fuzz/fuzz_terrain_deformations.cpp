// The deformation block of a saved game, read into a 32 x 32 terrain with one registered kind. A
// block that loads must hold offsets for every point its deformations cover, so that reading the
// ground afterwards stays inside them; one that fails adds nothing.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds with the block's own writer and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/type_code.h"
#include "platform/objects/memory_stream.h"
#include "terrain_fuzz_support.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"

namespace {

constexpr tessera::TypeCode kKind = tessera::CodeFromString("Tcrt");

float Crater(const tessera::DeformationSample& sample) {
    return -16.0f * sample.progress;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    tessera::TerrainDeformations deformations(tessera::fuzzing::FuzzTerrain());
    deformations.RegisterKind(kKind, Crater);
    tessera::DeformationRequest request;
    request.kind = kKind;
    request.duration = 1000;
    request.cycles = 2;
    request.parameters = {7, 9};
    deformations.AddCircle(0.0f, 0.0f, 300.0f, request);
    request.duration = -500;
    deformations.Add({-600.0f, -900.0f, 100.0f, -200.0f}, false, request);
    deformations.Update(0.4f);
    tessera::platform::objects::MemoryStream out;
    deformations.Save(out);
    std::ofstream(std::string(folder) + "/two_deformations.block", std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Data()), out.Length());
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::Terrain& terrain = tessera::fuzzing::FuzzTerrain();
    tessera::TerrainDeformations deformations(terrain);
    deformations.RegisterKind(kKind, Crater);
    tessera::platform::objects::MemoryStream in(data, static_cast<std::uint32_t>(size));
    const bool loaded = deformations.Load(in);
    if (!loaded && deformations.ActiveCount() != 0) std::abort();
    for (std::int32_t row = 0; row <= terrain.Grid().Height(); ++row) {
        for (std::int32_t col = 0; col <= terrain.Grid().Width(); ++col)
            (void)deformations.GetOffset(col, row);
    }
    deformations.Update(0.05f);
    return 0;
}
