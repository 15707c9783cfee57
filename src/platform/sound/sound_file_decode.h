#pragma once
// Sound files decoded from memory: WAV, FLAC and Ogg, through the decoding library's virtual I/O
// over the bytes read from the data archives.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera::platform::sound {

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    // Interleaved 16-bit samples.
    std::vector<std::int16_t> samples;
};

// Refuses (false, with the reason in error) anything but a whole mono or stereo file of at most
// kMaxDecodedFrames frames.
bool DecodeSoundFile(const void* data, std::size_t size, DecodedSound& out, std::string& error);

inline constexpr std::int64_t kMaxDecodedFrames = 48000LL * 60 * 10;

}  // namespace tessera::platform::sound
