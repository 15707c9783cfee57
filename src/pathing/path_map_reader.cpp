/*
 * Turns a block of bytes into path flags on a PathGrid, from either a flag map with one byte per
 * cell or a TGA image. ReadPathMapBytes picks the reader by the first four bytes and tries
 * whatever lacks the magic number as an image. Both readers add their bits through OrCell, so
 * flags already in a cell stay and the map need not match the grid's size. Failures are returned
 * before the first cell changes, so a refused map leaves the grid as it was.
 */
#include "pathing/path_map_reader.h"

#include <algorithm>
#include <vector>

#include "base/tga_reader.h"
#include "pathing/path_grid.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Cells outside the grid have no word and are skipped.
void OrCell(PathGrid& grid, std::int32_t col, std::int32_t row, std::uint32_t bits) {
    if (bits == 0) return;
    if (std::uint32_t* const word = grid.CellWord(col, row)) *word |= bits;
}

PathMapResult ReadFlagBytes(PathGrid& grid, MemoryStream& stream) {
    // The read must stay, as it moves the stream on to the width.
    stream.ReadUInt32();  // version, not used
    const std::uint32_t width = stream.ReadUInt32();
    const std::uint32_t height = stream.ReadUInt32();
    if (stream.Failed()) return PathMapResult::kTooShort;
    // Checked before any cell changes, so a file that lies about its size changes nothing.
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * height;
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass. Bytes left
    // over after the cells are accepted.
    if (cells > stream.Remaining()) return PathMapResult::kBadSize;
    // An empty map has no rows to walk (a zero width must not make billions of empty rows).
    if (cells == 0) return PathMapResult::kLoaded;
    const std::uint8_t* bytes = stream.Data() + stream.Position();
    for (std::uint32_t row = 0; row < height; ++row) {
        for (std::uint32_t col = 0; col < width; ++col) {
            // Advances before the skip below, so skipped cells still use up their byte and later
            // ones stay in step.
            const std::uint8_t v = *bytes++;
            std::uint32_t bits = 0;
            if (v & 0x02) bits |= kPathMapByte02;
            if (v & 0x04) bits |= kPathMapByte04;
            if (v & 0x08) bits |= kPathMapByte08;
            if (v & 0x20) bits |= kPathMapByte20;
            // Cells beyond the grid (or beyond int32 columns) are skipped.
            if (col > INT32_MAX || row > INT32_MAX) continue;
            OrCell(grid, static_cast<std::int32_t>(col), static_cast<std::int32_t>(row), bits);
        }
    }
    return PathMapResult::kLoaded;
}

PathMapResult ReadImage(PathGrid& grid, const void* bytes, std::size_t size) {
    TgaImage image;
    if (!TgaReadHeader(image, bytes, size)) return PathMapResult::kNotAnImage;
    // Alpha is a flag here: widened 24-bit pixels must not set it, so they widen with 0 below.
    const bool read = TgaReadPixels(image, kTgaExpandColourMap);
    const std::uint64_t count = std::uint64_t{image.Width()} * image.Height();
    if (!read) {
        const bool raw = image.ImageType() == kTgaTrueColour || image.ImageType() == kTgaColourMapped;
        // For uncompressed pixels the need is known: 10 x 10 at 3 bytes takes 300, so 250 after
        // the header means a cut file. The min keeps the subtraction from wrapping when the offset
        // lies past the end.
        const bool cutShort = raw && count * image.BytesPerPixel() > size - std::min(size, TgaPixelDataOffset(image));
        return cutShort ? PathMapResult::kBadSize : PathMapResult::kNotAnImage;
    }
    const std::int32_t width = static_cast<std::int32_t>(image.Width());
    const std::int32_t height = static_cast<std::int32_t>(image.Height());
    const bool topFirst = image.TopFirst();
    const std::uint32_t pixelBytes = image.BytesPerPixel();
    // Blue, green and red each need a byte of their own.
    if (pixelBytes < 3) return PathMapResult::kNotAnImage;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count * 4), 0);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::copy_n(image.pixels.data() + i * pixelBytes, std::min<std::uint32_t>(pixelBytes, 4),
                    pixels.data() + i * 4);
    }
    TgaClose(image);
    const std::uint8_t* p = pixels.data();
    for (std::int32_t i = 0; i < height; ++i) {
        // Grid row 0 is the bottom of the picture: with 16 rows stored top first, the first one
        // goes to row 15.
        const std::int32_t row = topFirst ? height - 1 - i : i;
        for (std::int32_t col = 0; col < width; ++col, p += 4) {
            // Bytes run blue, green, red, alpha, and a value of 1 counts as much as 255.
            std::uint32_t bits = 0;
            if (p[2] != 0) bits |= kPathMapRed;
            if (p[1] != 0) bits |= kPathMapGreen;
            if (p[0] != 0) bits |= kPathMapBlue;
            if (p[3] != 0) bits |= kPathMapAlpha;
            OrCell(grid, col, row, bits);
        }
    }
    return PathMapResult::kLoaded;
}

}  // namespace

PathMapResult ReadPathMapBytes(PathGrid& grid, const void* bytes, std::size_t size) {
    if (bytes == nullptr || size < 4) return PathMapResult::kTooShort;
    // The stream's length is 32 bits, and the cast below would cut a larger size short.
    if (size > UINT32_MAX) return PathMapResult::kBadSize;
    MemoryStream stream(bytes, static_cast<std::uint32_t>(size));
    if (stream.ReadUInt32() == kPathMapMagic) return ReadFlagBytes(grid, stream);
    // Starts again from the first byte, since the four bytes tested for the magic number belong to
    // the image header.
    return ReadImage(grid, bytes, size);
}

const char* PathMapResultText(PathMapResult result) {
    switch (result) {
        case PathMapResult::kLoaded:
            return "path map loaded";
        case PathMapResult::kTooShort:
            return "path map is cut short";
        case PathMapResult::kBadSize:
            return "path map sizes do not fit its bytes";
        case PathMapResult::kNotAnImage:
            return "path map is neither a flag map nor a readable image";
    }
    // Reached only by a value that is none of the cases above.
    return "path map error";
}

}  // namespace tessera
