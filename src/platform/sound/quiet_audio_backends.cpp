#include "platform/sound/quiet_audio_backends.h"

#include <dlfcn.h>

#include <cstdlib>

namespace tessera::platform::sound {
namespace {

// The system sound library's error handler type: file, line, function, error, format, ....
using SoundLibErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetSoundLibErrorHandler = int (*)(SoundLibErrorHandler);

void IgnoreSoundLibError(const char*, int, const char*, int, const char*, ...) {}

void SilenceSystemSoundLibrary() {
    // Loaded here only to reach its handler; the audio library loads the same copy later. The
    // handle stays open for the process, as the audio library keeps its own.
    void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return;
    const auto set = reinterpret_cast<SetSoundLibErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&IgnoreSoundLibError);
}

}  // namespace

void QuietAudioBackends() {
    static const bool done = [] {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        SilenceSystemSoundLibrary();
        return true;
    }();
    (void)done;
}

}  // namespace tessera::platform::sound
