// A movie file of arbitrary bytes through the movie decoder the movie window plays: refused with
// a reason, or pictures of the size asked until it ends or says why, in a bounded number of steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/movie/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::platform::movie;
    std::string error;
    auto decoder = MovieDecoder::Open(std::vector<std::uint8_t>(data, data + size), &error);
    if (decoder == nullptr) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    MovieFrame frame;
    for (int step = 0; step < 64; ++step) {
        const MovieStep result = decoder->NextFrame(16, 8, &frame, &error);
        if (result == MovieStep::kError && error.empty()) __builtin_trap();
        if (result != MovieStep::kFrame) break;
        if (frame.rgba.size() != 16u * 8u * 4u) __builtin_trap();
    }
    return 0;
}
