// TGA images: arbitrary bytes through the header, every pixel-read flag combination and the
// conversions and run-length encoder that follow a read. Nothing may read past the bytes, loop on
// a bad count or allocate from an unchecked size.
#include <cstddef>
#include <cstdint>

#include "base/tga_reader.h"
#include "base/tga_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::TgaImage header;
    if (!tessera::TgaReadHeader(header, data, size)) return 0;
    for (int flags = 0; flags < 4; ++flags) {
        tessera::TgaImage image = header;
        if (!tessera::TgaReadPixels(image, flags)) continue;
        tessera::TgaSetOrigin(image, !image.TopFirst());
        tessera::TgaImage copy;
        tessera::TgaCopyFrom(copy, image);
        tessera::TgaSetAlphaChannel(image, nullptr);
        tessera::TgaGetPixels32(image);
        if (tessera::TgaCompress(image)) {
            const auto bytes = tessera::TgaFileBytes(image);
            tessera::TgaImage back;
            if (tessera::TgaReadHeader(back, bytes.data(), bytes.size())) tessera::TgaReadPixels(back, 0);
        }
    }
    return 0;
}
