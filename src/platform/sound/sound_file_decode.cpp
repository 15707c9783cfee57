/*
 * Turns the bytes of a sound file into 16-bit samples with libsndfile, either whole into a
 * DecodedSound or piece by piece through a SoundFileStream. Both ways refuse empty input and a
 * RIFF file shorter than it states, let libsndfile read the bytes through callbacks that keep a
 * position in memory, and then apply RefusedForm to the header's values. A whole decode needs its
 * bytes just during the call, while a stream owns them, because libsndfile comes back for them at
 * each Read.
 */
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

// The target may equal size, which is the end of the file; one outside 0..size gives -1 and leaves
// position as it was. Read relies on position staying in that range.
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
    // size - position is not negative, thanks to Seek, so the clamp's bounds stay in order. With
    // 10 bytes left, a request for 64 copies 10 and returns 10; at the end it returns 0.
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

bool CutRiff(const void* data, const std::size_t size) {
    // A RIFF file states its own length: one shorter than that was cut, even when the decoder
    // would play what is left.
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size < 8 || std::memcmp(bytes, "RIFF", 4) != 0) return false;
    // Bytes 4 to 7 hold, lowest byte first, the length of what follows them, hence the 8. A field
    // of 992 states 1000 bytes: a file of 900 is cut, one of 1000 or more passes. The sum is
    // 64-bit, so a field near 4 GiB does not wrap.
    const std::uint64_t stated = 8ull + (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint64_t{bytes[7]} << 24);
    return stated > size;
}

const char* RefusedForm(const SF_INFO& info) {
    if (info.channels < 1 || info.channels > 2) return "only mono and stereo sounds are played";
    if (info.samplerate < 1000 || info.samplerate > 192000) return "the sample rate is out of range";
    if (info.frames <= 0) return "the sound has no samples";
    return nullptr;
}

}  // namespace

SoundFileStream::~SoundFileStream() {
    if (file_ != nullptr) sf_close(static_cast<SNDFILE*>(file_));
}

bool SoundFileStream::Open(std::vector<char> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (CutRiff(bytes.data(), bytes.size())) {
        error = "the file is cut short";
        return false;
    }
    // The bytes go into the member before the open, since libsndfile keeps the address of source_
    // and reads from it until sf_close. The class cannot be copied, so that address holds for the
    // stream's life.
    source_.bytes = std::move(bytes);
    source_.position = 0;
    static SF_VIRTUAL_IO io{
        [](void* user) -> sf_count_t { return static_cast<sf_count_t>(static_cast<Source*>(user)->bytes.size()); },
        [](const sf_count_t offset, const int whence, void* user) -> sf_count_t {
            auto* s = static_cast<Source*>(user);
            const auto size = static_cast<sf_count_t>(s->bytes.size());
            const sf_count_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? size : 0;
            if (base + offset < 0 || base + offset > size) return -1;
            return s->position = base + offset;
        },
        [](void* out, const sf_count_t count, void* user) -> sf_count_t {
            auto* s = static_cast<Source*>(user);
            const sf_count_t n = std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(s->bytes.size()) - s->position);
            if (n > 0) std::memcpy(out, s->bytes.data() + s->position, static_cast<std::size_t>(n));
            s->position += n;
            return n;
        },
        [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
        [](void* user) -> sf_count_t { return static_cast<Source*>(user)->position; },
    };
    SF_INFO info{};
    SNDFILE* const file = sf_open_virtual(&io, SFM_READ, &info, &source_);
    if (file == nullptr) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (const char* const refused = RefusedForm(info)) {
        error = refused;
        sf_close(file);
        return false;
    }
    // Set after the last check, so a new stream whose Open was refused keeps a null file_: Read
    // then gives 0 and Rewind does nothing.
    file_ = file;
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    frames_ = info.frames;
    return true;
}

std::size_t SoundFileStream::Read(std::int16_t* out, const std::size_t frames) {
    if (file_ == nullptr) return 0;
    // Counts are in frames, so out needs room for frames times Channels() samples: 1024 stereo
    // frames fill 2048.
    const sf_count_t read = sf_readf_short(static_cast<SNDFILE*>(file_), out, static_cast<sf_count_t>(frames));
    return read > 0 ? static_cast<std::size_t>(read) : 0;
}

void SoundFileStream::Rewind() {
    if (file_ != nullptr) sf_seek(static_cast<SNDFILE*>(file_), 0, SEEK_SET);
}

bool DecodeSoundFile(const void* data, const std::size_t size, DecodedSound& out, std::string& error) {
    // Cleared before the checks, so a refused file does not leave the samples of an earlier call
    // in out.
    out = DecodedSound{};
    if (data == nullptr || size == 0) {
        error = "the file is empty";
        return false;
    }
    if (CutRiff(data, size)) {
        error = "the file is cut short";
        return false;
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
    if (const char* const refused = RefusedForm(info)) {
        error = refused;
    } else if (info.frames > kMaxDecodedFrames) {
        // Tested before the resize to bound the memory: the limit is 28,800,000 frames, which in
        // stereo is 115,200,000 bytes.
        error = "the sound is too long";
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
