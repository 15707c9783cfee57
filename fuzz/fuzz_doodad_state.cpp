// The doodad layer's block of a saved game: arbitrary bytes loaded into a layer of three objects.
// A load that fails leaves the layer as it was; one that succeeds saves a block that loads into a
// fresh layer and saves the same bytes again.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds with the block's own writer and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/objects/memory_stream.h"
#include "world/placed/doodad_layer.h"

namespace {

using tessera::DoodadLayer;
using tessera::platform::objects::MemoryStream;

std::unique_ptr<DoodadLayer> MakeLayer() {
    auto layer = std::make_unique<DoodadLayer>();
    for (int i = 0; i < 3; ++i) {
        tessera::PlacementKey key;
        key.code = tessera::CodeFromString(i == 1 ? "BCrt" : "DTre");
        key.x = 100.0f * static_cast<float>(i + 1);
        key.y = 50.0f;
        key.scaleX = key.scaleY = key.scaleZ = 1.0f;
        layer->AddObject(key, nullptr, false, nullptr, tessera::kCreateExplicitHeight);
    }
    return layer;
}

bool Same(const MemoryStream& a, const MemoryStream& b) {
    return a.Length() == b.Length() && std::memcmp(a.Data(), b.Data(), a.Length()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    for (int variant = 0; variant < 2; ++variant) {
        std::unique_ptr<DoodadLayer> layer = MakeLayer();
        if (variant != 0) {
            layer->SetCustomAnimation(0, "stand work", true, false);
            layer->SetCustomAnimation(2, "attack", false, true);
        }
        MemoryStream out;
        layer->SaveState(out);
        std::ofstream(std::string(folder) + "/doodads_" + std::to_string(variant) + ".bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.Data()), out.Length());
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<DoodadLayer> layer = MakeLayer();
    MemoryStream before;
    layer->SaveState(before);
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    if (layer->LoadState(in) == 0) {
        MemoryStream after;
        layer->SaveState(after);
        if (!Same(before, after)) std::abort();
        return 0;
    }
    MemoryStream saved;
    layer->SaveState(saved);
    std::unique_ptr<DoodadLayer> fresh = MakeLayer();
    MemoryStream again(saved.Data(), saved.Length());
    if (fresh->LoadState(again) == 0) std::abort();
    MemoryStream resaved;
    fresh->SaveState(resaved);
    if (!Same(saved, resaved)) std::abort();
    return 0;
}
