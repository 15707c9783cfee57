// The plain geometry of model files that the terrain's cell operations read (mesh sets): arbitrary
// bytes read through the data archives by the model layer's geometry reader, as a mesh set asks
// for a path. A file that does not read gives an empty set; one that reads gives a mesh per
// geoset whose groups take only the geoset's own indices and whose layers each have a texture.
//
// The archive is a folder of this process, removed at the end, that holds the model file and a
// small texture a model may name ("fuzz_texture.tga").
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds from the model tests' loaders and exits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/message_log.h"
#include "gfx/graphics_services.h"
#include "gfx/mesh_sets.h"
#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "model/model_file.h"
#include "model/model_geometry_reader.h"
#include "model/model_test_support.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"

namespace fuzz_model_geometry {

using namespace tessera;
namespace support = platform::support;

constexpr const char* kModelName = "fuzz.model";
constexpr const char* kTextureName = "fuzz_texture.tga";

struct Archive {
    Archive() {
        if (folder.path().empty()) std::abort();
        folder.Write(kModelName, "");
        folder.Write(kTextureName, testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFF808080u)));
        if (!support::OpenArchive(folder.path().c_str(), 0, 0, &handle)) std::abort();
        GraphicsServicePort::Install(GraphicsServices());
        RegisterModelGeometryReader();
    }
    // The caches the inputs filled are made after this and so go by themselves before it.
    ~Archive() {
        UnregisterModelGeometryReader();
        GraphicsServicePort::TakeBack();
        support::CloseArchive(handle);
    }
    support::TestTempDir folder;
    support::ArchiveHandle handle = 0;
};

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    ModelLoader named = testing::QuadLoader("named");
    // A second layer over the named texture, the first over the replaceable one.
    named.textures.push_back({0, kTextureName, 0});
    LayerRecord layer;
    layer.texture = 1;
    named.materials[0].layers.push_back(layer);
    const std::pair<const char*, ModelLoader> seeds[] = {
        {"quad.model", testing::QuadLoader()}, {"full.model", testing::FullLoader()}, {"named.model", named}};
    for (const auto& [name, loader] : seeds) {
        const std::vector<std::uint8_t> bytes = WriteModelFile(loader);
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::exit(0);
}

}  // namespace fuzz_model_geometry

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_model_geometry::WriteSeedsIfAsked();
    tessera::platform::support::SetDebugLogLevel(tessera::platform::support::LogLevel::kError);
    // A refused model's line would wait for a console that never comes, one more kept each input,
    // which sent the fuzzer's leak check over the whole heap after nearly every input.
    tessera::SetMessageLogEnabled(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_model_geometry;
    static const Archive archive;
    archive.folder.Write(kModelName, std::string_view(reinterpret_cast<const char*>(data), size));

    // What the reader itself says of the bytes, to hold the mesh set to.
    ModelLoader loader;
    std::string error;
    const bool reads = ReadModelFile(data, size, loader, error);

    MeshSet set;
    const int result = GetMeshSet(kModelName, set);
    if (result != (reads ? 1 : 0)) std::abort();
    if (!reads && !set.meshes.empty()) std::abort();
    if (reads && set.meshes.size() != loader.geosets.size()) std::abort();
    for (std::size_t j = 0; j < set.meshes.size(); ++j) {
        const MeshRecord& mesh = set.meshes[j];
        const GeosetRecord& geoset = loader.geosets[j];
        if (mesh.positions.size() != geoset.positions.size() ||
            mesh.workingPositions.size() != mesh.positions.size())
            std::abort();
        std::size_t indices = 0;
        for (const MeshPrimitiveGroup& group : mesh.groups) indices += group.indices.size();
        if (mesh.groups.size() != geoset.groups.size() || indices > geoset.indices.size()) std::abort();
        for (const MeshLayer& layer : mesh.layers) {
            if (!layer.texture) std::abort();
        }
    }
    // The set is kept by its path: a second request copies it.
    MeshSet again;
    if (GetMeshSet(kModelName, again) != 1 || MeshSetBytes(again) != MeshSetBytes(set)) std::abort();
    if (MeshCacheBytes() != MeshSetBytes(set)) std::abort();
    ClearMeshCache();
    ForgetReportedModelFiles();
    return 0;
}
