#include "platform/sound/sound_file_decode.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace tessera::platform::sound {
namespace {

struct MemoryFile {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t GetLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t Seek(const sf_count_t offset, const int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = file->position;
    if (whence == SEEK_END) base = file->size;
    const sf_count_t target = base + offset;
    if (target < 0 || target > file->size) return -1;
    file->position = target;
    return target;
}

sf_count_t Read(void* out, const sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, file->size - file->position);
    if (n > 0) std::memcpy(out, file->data + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

}  // namespace

bool DecodeSoundFile(const void* data, const std::size_t size, DecodedSound& out, std::string& error) {
    out = DecodedSound{};
    if (data == nullptr || size == 0) {
        error = "the file is empty";
        return false;
    }
    // A RIFF file states its own length: one shorter than that was cut, even when the decoder
    // would play what is left.
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size >= 8 && std::memcmp(bytes, "RIFF", 4) == 0) {
        const std::uint64_t stated = 8ull + (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint64_t{bytes[7]} << 24);
        if (stated > size) {
            error = "the file is cut short";
            return false;
        }
    }
    MemoryFile file{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{GetLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* const sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr) {
        error = sf_strerror(nullptr);
        return false;
    }
    bool ok = false;
    if (info.channels < 1 || info.channels > 2) {
        error = "only mono and stereo sounds are played";
    } else if (info.samplerate < 1000 || info.samplerate > 192000) {
        error = "the sample rate is out of range";
    } else if (info.frames <= 0 || info.frames > kMaxDecodedFrames) {
        error = "the sound has no samples or is too long";
    } else {
        out.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_readf_short(sound, out.samples.data(), info.frames);
        // A file cut short claims more frames than it holds.
        if (read != info.frames || sf_error(sound) != SF_ERR_NO_ERROR) {
            error = "the file is cut short or damaged";
        } else {
            out.channels = info.channels;
            out.sampleRate = info.samplerate;
            ok = true;
        }
    }
    sf_close(sound);
    if (!ok) out = DecodedSound{};
    return ok;
}

}  // namespace tessera::platform::sound
