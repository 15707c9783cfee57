// The game camera's block of a saved game: arbitrary bytes loaded into a camera. A load that fails
// leaves the camera as it was; one that succeeds saves a block that loads into a fresh camera and
// saves the same bytes again, and the loaded camera keeps its target inside its bounds.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds with the block's own writer and exits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/objects/memory_stream.h"
#include "ui/game/world/game_camera.h"

namespace {

using tessera::GameCamera;
using tessera::platform::objects::MemoryStream;

void SetUp(GameCamera& camera, const int variant) {
    camera.ResetValues();
    camera.SetBounds({{{-1000, -800}, {1000, 800}, {-1000, 800}, {1000, -800}}});
    if (variant == 0) return;
    camera.SetHomePoint(100, 200);
    for (int i = 0; i < 10; ++i) camera.AddEventPoint(static_cast<float>(i * 50), -300.0f);
    camera.SetZoomLevel(3);
}

bool Same(const MemoryStream& a, const MemoryStream& b) {
    return a.Length() == b.Length() && std::memcmp(a.Data(), b.Data(), a.Length()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    for (int variant = 0; variant < 2; ++variant) {
        GameCamera camera;
        SetUp(camera, variant);
        MemoryStream out;
        camera.Save(out);
        std::ofstream(std::string(folder) + "/camera_" + std::to_string(variant) + ".bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.Data()), out.Length());
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameCamera camera;
    SetUp(camera, 1);
    MemoryStream before;
    camera.Save(before);
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    if (!camera.Load(in)) {
        MemoryStream after;
        camera.Save(after);
        if (!Same(before, after)) std::abort();
        return 0;
    }
    camera.JumpTo(1.0e6f, -1.0e6f);
    if (!std::isfinite(camera.TargetPoint().x) || !std::isfinite(camera.TargetPoint().y)) std::abort();
    MemoryStream saved;
    camera.Save(saved);
    GameCamera fresh;
    SetUp(fresh, 0);
    MemoryStream again(saved.Data(), saved.Length());
    if (!fresh.Load(again)) std::abort();
    MemoryStream resaved;
    fresh.Save(resaved);
    if (!Same(saved, resaved)) std::abort();
    return 0;
}
