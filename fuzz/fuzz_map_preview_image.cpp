// The small picture of a map that menus show: arbitrary bytes as the map's preview image (and, as
// the input says, as its custom preview too), loaded plain or with the map's icons drawn into a
// generated picture over the null device. A generated picture holds width x height pixels of four
// bytes, every one of which the icons may draw on; what does not read gives no texture.
//
// Input: one byte of set-up bits, then the image's bytes. Bit 0: with icons; bit 1: the custom
// preview exists (the same bytes); bit 2: icon hooks are installed; bit 3 (without bit 1): the
// preview is a compressed texture file instead of a TGA file.
//
// The images lie in a data archive that is a folder of this process, removed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_preview_image.h"

namespace fuzz_map_preview_image {

using namespace tessera;
namespace support = platform::support;

constexpr std::uint8_t kWithIcons = 1;
constexpr std::uint8_t kCustomPreview = 2;
constexpr std::uint8_t kIconHooks = 4;
constexpr std::uint8_t kCompressed = 8;

// Three maps, each with the input as its pictures: one with a TGA preview, one with a compressed
// one, and one with a TGA preview and a custom preview. The files are there from the start and
// only their bytes change, so the archive's index of names stays as it was made.
struct MapFiles {
    const char* map;
    const char* preview;
    const char* custom;
};
constexpr MapFiles kPlainMap{"maps\\plain.tmap", "maps/plain_preview.tga", nullptr};
constexpr MapFiles kCompressedMap{"maps\\packed.tmap", "maps/packed_preview.kvg", nullptr};
constexpr MapFiles kCustomMap{"maps\\custom.tmap", "maps/custom_preview.tga",
                              "maps/custom_preview_custom.tga"};
constexpr MapFiles kMaps[] = {kPlainMap, kCompressedMap, kCustomMap};

struct Scene {
    Scene() {
        if (folder.path().empty()) std::abort();
        Write("");
        if (!support::OpenArchive(folder.path().c_str(), 0, 0, &archive)) std::abort();
        GraphicsServicePort::Install(GraphicsServices());
        if (CreateRenderDevice(0, nullptr, -1, 0, 1) == nullptr) std::abort();
    }
    void Write(std::string_view image) const {
        for (const MapFiles& files : kMaps) {
            folder.Write(files.preview, image);
            if (files.custom != nullptr) folder.Write(files.custom, image);
        }
    }
    // The texture caches the inputs filled are made after this and so go by themselves before it.
    ~Scene() {
        ResetDeviceFacade();
        GraphicsServicePort::TakeBack();
        support::CloseArchive(archive);
    }
    support::TestTempDir folder;
    support::ArchiveHandle archive = 0;
};

// The icons' drawing touches every byte of the picture it is told of.
class PaintingIcons final : public PreviewIconSource {
  public:
    bool Read(const char*, std::vector<PreviewIcon>& out) const override {
        out.push_back({0, 8, 8, 0xFFFF0000u});
        return true;
    }
    void Draw(const std::vector<PreviewIcon>&, std::uint8_t* pixels, std::int32_t width,
              std::int32_t height) const override {
        if (width <= 0 || height <= 0) std::abort();
        std::memset(pixels, 0xFF, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }
};
const PaintingIcons kIcons;

}  // namespace fuzz_map_preview_image

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessera::platform::support::SetDebugLogLevel(tessera::platform::support::LogLevel::kError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_map_preview_image;
    static const Scene scene;
    if (size == 0) return 0;
    const std::uint8_t setup = data[0];
    scene.Write(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const MapFiles& files = (setup & kCustomPreview) != 0 ? kCustomMap
                            : (setup & kCompressed) != 0  ? kCompressedMap
                                                          : kPlainMap;
    if ((setup & kIconHooks) != 0) PreviewIconPort::Install(kIcons);

    const bool withIcons = (setup & kWithIcons) != 0;
    {
        MapPreviewImage preview;
        preview.Load(files.map, withIcons);
        const std::vector<std::uint8_t>& pixels = preview.Pixels();
        if (!pixels.empty()) {
            if (!withIcons || preview.Width() <= 0 || preview.Height() <= 0 ||
                pixels.size() != static_cast<std::size_t>(preview.Width()) * preview.Height() * 4 ||
                preview.GetDeviceTexture() == nullptr || preview.GetTexture() == nullptr)
                std::abort();
        }
        // A texture kept past the picture holds no pixels freed with it.
        const TextureRef kept = preview.GetTexture();
        preview.Destroy();
        if (preview.GetTexture() != nullptr || !preview.Pixels().empty()) std::abort();
        preview.Load(files.map, withIcons);
    }
    PreviewIconPort::TakeBack();
    // The next input's file of the same name is another picture.
    StopImages();
    // The device textures of the pictures go at the next present, as the program's frame has it:
    // without one they would pile up over the inputs.
    if (BeginFrame() != 0) PresentFrame(0);
    return 0;
}
