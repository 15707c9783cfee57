// Model files: arbitrary bytes read as a model file and, when they read, built into a model. A
// count or length past the file must be refused; no build may follow an index outside its
// section.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds from the test loaders and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/model_cache.h"
#include "model/model_file.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace {

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    const std::pair<const char*, tessera::ModelLoader> seeds[] = {{"quad.model", tessera::testing::QuadLoader()},
                                                                 {"full.model", tessera::testing::FullLoader()}};
    for (const auto& [name, loader] : seeds) {
        const std::vector<std::uint8_t> bytes = tessera::WriteModelFile(loader);
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ModelLoader loader;
    std::string error;
    if (!tessera::ReadModelFile(data, size, loader, error)) return 0;
    // Nested loads read nothing: every sub-model and particle model is missing.
    tessera::SetModelFileReader([](const char*, tessera::ModelLoader&, tessera::ModelLoadLog&) { return false; });
    tessera::ModelLoadLog log;
    tessera::ModelLoadOptions options{tessera::kLoadCollisionShapes};
    tessera::BuildModelFromLoader(loader, &options, log);
    tessera::SetModelFileReader(nullptr);
    tessera::ClearModelCache();
    return 0;
}
