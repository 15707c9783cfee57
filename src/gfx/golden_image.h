/*
 * Checks a rendered frame against a stored picture, or stores the frame as that picture.
 * MatchesGoldenImage is the entry point: it builds the path, then either writes the capture and
 * succeeds without comparing, or reads the stored image and compares sizes before bytes. Failures
 * come back as assertion results whose message names the path, the two sizes or the worst pixel.
 */
#pragma once
// Test support: compares a captured frame with a golden image kept as a gzip-compressed TGA in
// tests/fixtures/golden/ (32-bit, rows top first). With TESSERA_WRITE_GOLDEN=1 in the environment
// the capture is written as the new golden image instead.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/tga_reader.h"
#include "base/tga_writer.h"
#include "gfx/render_device.h"

namespace tessera::testing {

// Without TESSERA_SOURCE_DIR the path is relative to the working directory: "menu" gives
// ./tests/fixtures/golden/menu.tga.gz.
inline std::string GoldenImagePath(const std::string& name) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/tests/fixtures/golden/" + name + ".tga.gz";
}

inline bool WriteGoldenImage(const std::string& path, const DeviceScreenshot& shot) {
    const std::vector<std::uint8_t> bytes = EncodeTga32(shot.width, shot.height, shot.pixels.data());
    gzFile file = gzopen(path.c_str(), "wb9");
    if (file == nullptr) return false;
    const bool written =
        gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) == static_cast<int>(bytes.size());
    // gzclose stands first so that the file is closed even after a failed write. It also flushes
    // the remaining data, so its own failure counts too.
    return gzclose(file) == Z_OK && written;
}

// A 32-bit TGA file's picture, rows top first; false for anything else. Reads plain and gzip files.
inline bool ReadGoldenImage(const std::string& path, DeviceScreenshot* image) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    int read = 0;
    while ((read = gzread(file, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + read);
    gzclose(file);
    TgaImage tga;
    // The order matters: the header must be parsed before the row order is asked for and the
    // pixels are read.
    if (!TgaReadHeader(tga, bytes.data(), bytes.size()) || !tga.TopFirst() ||
        !TgaReadPixels(tga, kTgaAddOpaqueAlpha) || TgaGetPixels32(tga) == nullptr)
        return false;
    // The output is touched only after every check has passed, so a false return leaves it as it
    // was.
    image->width = static_cast<int>(tga.Width());
    image->height = static_cast<int>(tga.Height());
    image->pixels = std::move(tga.pixels);
    return true;
}

// Every channel of every pixel within `tolerance` of the golden image's.
inline ::testing::AssertionResult MatchesGoldenImage(const DeviceScreenshot& shot, const std::string& name,
                                                     const int tolerance) {
    const std::string path = GoldenImagePath(name);
    const char* const write = std::getenv("TESSERA_WRITE_GOLDEN");
    // Only the exact value "1" writes; any other value compares as usual.
    if (write != nullptr && std::string(write) == "1") {
        if (!WriteGoldenImage(path, shot)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    DeviceScreenshot golden;
    if (!ReadGoldenImage(path, &golden)) return ::testing::AssertionFailure() << "cannot read " << path;
    // Equal sizes come first, since the loop below uses one index for both pictures.
    if (golden.width != shot.width || golden.height != shot.height) {
        return ::testing::AssertionFailure() << "size " << shot.width << " x " << shot.height << ", golden "
                                             << golden.width << " x " << golden.height;
    }
    int worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        const int difference = std::abs(int{shot.pixels[i]} - int{golden.pixels[i]});
        // The strict comparison keeps the first of several equally bad channels.
        if (difference > worst) {
            worst = difference;
            worstAt = i;
        }
    }
    // A difference equal to the tolerance still passes; tolerance 0 asks for identical bytes.
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    // Four bytes make a pixel: at width 640, byte 5130 is pixel 1282, reported as (2, 2) channel
    // 2.
    const std::size_t pixel = worstAt / 4;
    return ::testing::AssertionFailure() << "pixel (" << pixel % static_cast<std::size_t>(shot.width) << ", "
                                         << pixel / static_cast<std::size_t>(shot.width) << ") channel "
                                         << worstAt % 4 << " differs by " << worst << " from " << path;
}

}  // namespace tessera::testing
