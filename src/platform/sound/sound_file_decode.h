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

// A sound file decoded piece by piece from bytes it owns (a stream's queue of buffers).
class SoundFileStream {
  public:
    SoundFileStream() = default;
    ~SoundFileStream();
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    // False, with the reason in error, for what DecodeSoundFile refuses (but any length).
    bool Open(std::vector<char> bytes, std::string& error);
    // Up to frames frames of interleaved samples into out; 0 at the end of the file or on damage.
    std::size_t Read(std::int16_t* out, std::size_t frames);
    void Rewind();
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // As the file's header gives it.
    std::int64_t Frames() const { return frames_; }

  private:
    struct Source {
        std::vector<char> bytes;
        std::int64_t position = 0;
    };
    Source source_;
    void* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace tessera::platform::sound
