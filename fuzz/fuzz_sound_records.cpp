// Saved-game sound records of arbitrary bytes: the first byte picks the record (a sound object, a
// streamed voice, the manager's record or the part of the sounds the game keeps), the rest is read
// as a load would. A load either
// answers or fails the stream; it never reads past the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/objects/memory_stream.h"
#include "platform/sound/recording_sound_library.h"
#include "sound/sound_keeper.h"
#include "sound/sound_manager.h"
#include "sound/sound_save.h"
#include "sound/sound_voice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size == 0) return 0;
    static const SoundLibraryMadeBy libraries{
        [] { return std::make_unique<platform::sound::RecordingSoundLibrary>(); }};
    SoundLibraryPort::Install(libraries);
    SoundStartup(5000, kSoundStartKeepTables, 0);
    platform::objects::MemoryStream stream(data + 1, static_cast<std::uint32_t>(size - 1));
    bool loaded = false;
    switch (data[0] % 4) {
        case 0: {
            SoundObject* sound = nullptr;
            loaded = LoadSoundObject(stream, &sound);
            if (sound != nullptr) {
                platform::objects::MemoryStream again;
                SaveSoundObject(again, *sound);
                sound->Release();
            }
            break;
        }
        case 1: {
            StreamVoice* voice = nullptr;
            loaded = LoadStreamVoice(stream, &voice);
            if (voice != nullptr) voice->Release();
            break;
        }
        case 3: {
            loaded = LoadKeptSounds(stream);
            platform::objects::MemoryStream again;
            SaveKeptSounds(again);
            break;
        }
        default: {
            loaded = LoadSoundManagerState(stream);
            platform::objects::MemoryStream again;
            SaveSoundManagerState(again);
            break;
        }
    }
    if (loaded == stream.Failed()) __builtin_trap();
    ResetSoundManager();
    return 0;
}
