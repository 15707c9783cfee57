// A banner picture as the online service sends it: decoded frame by frame into the banner frame's
// 512 x 64 buffer, it never writes past its own width and height, and never yields more frames
// than its header counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ui/frontend/online/banner_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::frontend;
    constexpr std::size_t kRow = 512;
    constexpr std::size_t kRows = 64;
    constexpr std::uint32_t kUntouched = 0x5a5a5a5au;
    BannerPicture picture;
    if (!picture.Open(std::span(data, size))) return 0;
    if (picture.width() > kBannerMaxWidth || picture.height() > kBannerMaxHeight) std::abort();
    std::vector<std::uint32_t> buffer(kRow * kRows, kUntouched);
    std::uint32_t delay = 0;
    std::size_t frames = 0;
    for (;;) {
        const BannerStep step = picture.DecodeNext(buffer, kRow, delay);
        if (step == BannerStep::kError) break;
        if (++frames > picture.frameCount()) std::abort();
        if (step == BannerStep::kLastFrame) break;
    }
    for (std::size_t row = 0; row < kRows; ++row)
        for (std::size_t column = 0; column < kRow; ++column)
            if ((row >= picture.height() || column >= picture.width()) &&
                buffer[row * kRow + column] != kUntouched)
                std::abort();
    return 0;
}
