// A sound file of arbitrary bytes through the decoder the sound library uses for every file it
// opens: WAV, FLAC or Ogg, whole or refused, never read past its bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/sound_file_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::platform::sound::DecodedSound sound;
    std::string error;
    if (tessera::platform::sound::DecodeSoundFile(data, size, sound, error)) {
        // A decoded sound holds exactly its frames.
        if (sound.channels < 1 || sound.channels > 2 || sound.samples.size() % sound.channels != 0) __builtin_trap();
    } else if (error.empty() || !sound.samples.empty()) {
        __builtin_trap();
    }
    // The same bytes streamed piece by piece, as music is.
    tessera::platform::sound::SoundFileStream stream;
    error.clear();
    if (stream.Open(std::vector<char>(data, data + size), error)) {
        std::int16_t piece[4096];
        for (int i = 0; i < 64 && stream.Read(piece, 2048) > 0; ++i) {
        }
        stream.Rewind();
        stream.Read(piece, 2048);
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
