// Model files: arbitrary bytes read as a model file and, when they read, built into a model,
// animated, posed, queued, flushed and ray-tested. A count or length past the file must be
// refused; no build, pose or test may follow an index outside its section.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds from the test loaders and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/emitter_manager.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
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
    tessera::testing::InstallModelFileFunction(
        [](const char*, tessera::ModelLoader&, tessera::ModelLoadLog&) { return false; });
    tessera::ModelLoadLog log;
    tessera::ModelLoadOptions options{tessera::kLoadCollisionShapes};
    // What the file gives the animation, the pose, the queues and the ray tests is used too.
    if (tessera::ModelRef model = tessera::BuildModelFromLoader(loader, &options, log)) {
        model->AdvanceAnimation(250);
        model->Draw(tessera::Matrix4::Identity(), 1.0f, {}, {});
        model->Update();
        tessera::FlushModelDrawQueues();
        float a = 0, b = 0, c = 0;
        model->HitTest({0, 0, 100}, 1.0f, {0, 0, -100}, 0x2 | 0x4 | 0x8 | 0x20, &a, &b, &c, true);
    }
    tessera::ModelFileReaderPort::TakeBack();
    tessera::ClearModelCache();
    // The emitters of the model's copies, still running, go with it.
    tessera::DestroyEmitterManager();
    return 0;
}
