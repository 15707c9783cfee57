// A sound file of arbitrary bytes through the decoder the sound library uses for every file it
// opens: WAV, FLAC or Ogg, whole or refused, never read past its bytes.
#include <cstddef>
#include <cstdint>
#include <string>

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
    return 0;
}
