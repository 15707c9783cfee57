// A model instance's saved record: arbitrary bytes read as one. A record that reads saves again,
// and that save reads into a fresh instance and saves the same bytes.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds with the record's own writer and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"
#include "model/scene_model_instance.h"
#include "platform/objects/memory_stream.h"

namespace {

using tessera::SceneModelInstance;
using tessera::platform::objects::MemoryStream;
using tessera::platform::objects::RefPtr;

// The table is built on the first call and kept for the process, so the seed writer and both loads
// of an input use the same words. The numbers given here are the tokens the seeds play: 1 is
// "walk", 2 is "attack".
tessera::StringIntTable* Words() {
    static RefPtr<tessera::StringIntTable> words = [] {
        auto table = tessera::CreateStringIntTable(" ,");
        table->Add("stand", 0);
        table->Add("walk", 1);
        table->Add("attack", 2);
        return table;
    }();
    return words.Get();
}

// Answers every model name with a quad model and reports success, so a path taken from arbitrary
// bytes needs no file. The two added sequences give "walk" and "attack" something to match besides
// what the quad has.
void UseTestModels() {
    tessera::testing::InstallModelFileFunction(
        [](const char* name, tessera::ModelLoader& loader, tessera::ModelLoadLog&) {
            loader = tessera::testing::QuadLoader(name);
            loader.sequences.push_back({"Walk", 1010, 1810, 0, 0, 1, {0, 0, 0}, {1, 1, 0}, 1});
            loader.sequences.push_back({"Attack", 1820, 2420, 0, 1, 1, {0, 0, 0}, {1, 1, 0}, 1});
            return true;
        });
}

// The bytes are copied out with their length, because the stream ends with this call and a record
// may hold zero bytes.
std::string Save(const SceneModelInstance* instance) {
    MemoryStream out;
    SceneModelInstance::Save(instance, out);
    return {reinterpret_cast<const char*>(out.Data()), out.Length()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Comes before the early return, since the seed writer and the inputs both need models by
    // name.
    UseTestModels();
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    for (int variant = 0; variant < 2; ++variant) {
        auto instance = SceneModelInstance::Create(variant == 0);
        instance->SetModel("units\\test.model", Words(), nullptr, nullptr, 0);
        const std::uint32_t walk = 1, attack = 2;
        instance->PlayAnimationTokens(&walk, 1, 0);
        // Only the second seed plays another token after the walk, so the two records differ in
        // more than the creation flag.
        if (variant != 0) instance->PlayAnimationTokens(&attack, 1, 2);
        instance->Render(0.25f, nullptr, 0, true);
        std::ofstream(std::string(folder) + "/instance_" + std::to_string(variant) + ".bin", std::ios::binary)
            << Save(instance.Get());
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    const auto loaded = SceneModelInstance::Load(in, Words(), nullptr, nullptr);
    if (!loaded) return 0;
    // This save, not the input, is what the second save must equal: an input may load without
    // being byte for byte what the writer gives.
    const std::string saved = Save(loaded.Get());
    MemoryStream again(reinterpret_cast<const std::uint8_t*>(saved.data()), static_cast<std::uint32_t>(saved.size()));
    const auto fresh = SceneModelInstance::Load(again, Words(), nullptr, nullptr);
    // The null test comes first, as the last test uses the instance. A stream that failed aborts
    // even if an instance came back.
    if (!fresh || again.Failed() || Save(fresh.Get()) != saved) std::abort();
    return 0;
}
