// The sound dialog's file information: arbitrary bytes read as a sound file's header. The reader
// never reads past the bytes and answers a known kind only with a rate and channels, and its line
// and playing time format without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/app/sound_editor/sound_file_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const SoundFileInfo info = ReadSoundFileInfo(data, size);
    if (info.kind < -1 || info.kind > 2 || info.lengthMs < 0) std::abort();
    if ((info.kind == 0 || info.kind == 1) && (info.rate == 0 || info.valueC <= 0)) std::abort();
    if (FormatSoundFileInfo(info).empty()) std::abort();
    if (FormatSoundDuration(info.lengthMs).empty()) std::abort();
    return 0;
}
