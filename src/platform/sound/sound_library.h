#pragma once
// The sound library: the one owner of the sound device. The sound manager opens voices from sound
// files of the data archives, starts, stops and ramps them, and learns what became of a voice by
// the notifications that Update delivers (the library polls; it runs no thread of its own).
// Two implementations: the device back end (MakeDeviceSoundLibrary) and a recording fake for
// tests (recording_sound_library.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tessera::platform::sound {

// 0 is no voice.
using VoiceHandle = std::uint32_t;

// Answers of StartVoice.
inline constexpr int kStartPlayed = 0;
inline constexpr int kStartFailed = 1;
inline constexpr int kStartNoFreeChannel = 3;

// Answers of PlayOnce.
inline constexpr int kOnceNotPlayed = 0;
inline constexpr int kOncePlayed = 1;

// Voice flags the library reads.
inline constexpr std::uint32_t kVoiceLoops = 0x1;
// Decoded piece by piece into a queue of buffers refilled on each update (music, long sounds).
inline constexpr std::uint32_t kVoiceStreams = 0x10;

// Notifications: the voice played to its end; a looping voice went round once more.
inline constexpr int kNotifyDone = 1;
inline constexpr int kNotifyLooped = 3;

inline constexpr int kLibraryChannels = 16;
inline constexpr int kMaxVoiceVolume = 127;
inline constexpr int kEnvironmentCount = 26;

class SoundLibrary {
  public:
    virtual ~SoundLibrary() = default;

    // False when there is no device to play on; the library then stays closed and every voice
    // call answers as for an unknown voice.
    virtual bool Start() = 0;
    virtual void Shutdown() = 0;

    // Reports each 3D provider by name and handle.
    virtual void EnumerateProviders(const std::function<void(const char* name, int handle)>& visit) = 0;
    virtual bool OpenProvider(int handle, float distanceFactor) = 0;
    virtual void SetSpeakerSetting(int value) = 0;
    // Feature bits 1, 2 and 4 switched on or off.
    virtual void SetFeatures(std::uint32_t bits, bool on) = 0;
    // Reverberation: one of the kEnvironmentCount environments, then (id, value) adjustments.
    virtual void SetEnvironment(int index) = 0;
    virtual void SetEnvironmentParams(const std::vector<std::pair<int, float>>& params) = 0;
    // Whether the environment is heard; a device without reverberation only notes it.
    virtual bool HasReverb() const { return false; }

    // Channel volumes 0..1; the master volume an integer 0..127.
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetMasterVolume(int volume) = 0;

    // Opens a voice on a sound file (WAV, FLAC or Ogg) of the data archives; 0 when the file is
    // missing or cannot be decoded (the reason and the name go to the error log).
    virtual VoiceHandle OpenVoice(const char* path, int channel, std::uint32_t flags, int priority) = 0;
    virtual void CloseVoice(VoiceHandle voice) = 0;
    // The play length of a sound file of the data archives in milliseconds; 0 when the file is
    // missing or refused (the reason and the name go to the error log). Needs no device.
    virtual std::uint32_t FileLength(const char* path) = 0;
    // kStartPlayed, kStartNoFreeChannel when every device channel is busy, kStartFailed else.
    virtual int StartVoice(VoiceHandle voice, int initialVolume) = 0;
    virtual void StopVoice(VoiceHandle voice) = 0;
    virtual void SetVolume(VoiceHandle voice, int volume) = 0;
    virtual int GetVolume(VoiceHandle voice) const = 0;
    virtual bool IsPlaying(VoiceHandle voice) const = 0;
    virtual void SetPitch(VoiceHandle voice, float pitch) = 0;
    virtual void SetPosition(VoiceHandle voice, float x, float y, float z) = 0;
    virtual void SetDistances(VoiceHandle voice, float minimum, float maximum) = 0;

    virtual void SetListenerPosition(float x, float y, float z) = 0;
    virtual void GetListenerPosition(float out[3]) const = 0;

    // Polls the device: refills streamed voices and delivers the notification of every voice
    // that ended or went round since the last update.
    virtual void Update() = 0;

    // A voice fed with samples as they come (a movie's sound track): 16-bit, interleaved, one or
    // two channels. It plays what it was given and waits while it has nothing; it never ends on
    // its own. 0 when the library cannot make one.
    virtual VoiceHandle OpenSampleVoice(int /*channel*/, int /*sampleRate*/, int /*channels*/) { return 0; }
    // Samples to play after those queued before, once the voice is started; false when it takes
    // none (not a sample voice, not started, or a count that is not whole frames).
    virtual bool QueueSamples(VoiceHandle /*voice*/, const std::int16_t* /*samples*/, std::size_t /*count*/) {
        return false;
    }

    // A fire-and-forget play: the library closes the voice when it ends. position may be null
    // (not positioned). When tag is not 0, started and ended are told of it (ended from Update).
    int PlayOnce(const char* path, int channel, std::uint32_t flags, int priority, int volume, float pitch,
                 const float* position, std::uintptr_t tag);
    void SetOnceCallbacks(std::function<void(std::uintptr_t)> started, std::function<void(std::uintptr_t)> ended) {
        onceStarted_ = std::move(started);
        onceEnded_ = std::move(ended);
    }
    int OnceVoiceCount() const { return static_cast<int>(onceVoices_.size()); }

    void SetEndCallback(std::function<void(VoiceHandle, int kind)> callback) { endCallback_ = std::move(callback); }

    // A stream's companion file, its bytes as the data archives hold them, shared by the voice
    // that asked for it and the library's binding; this library has no use for what it holds.
    using Companion = std::shared_ptr<const std::vector<char>>;
    // Null when the file cannot be read (its name goes to the error log).
    virtual Companion LoadCompanion(const char* path);
    // Bound to the voice for its next start (null unbinds); let go when the voice closes.
    virtual void BindCompanion(VoiceHandle voice, Companion companion);
    bool HasCompanion(VoiceHandle voice) const { return companions_.count(voice) != 0; }

  protected:
    void NotifyEnd(VoiceHandle voice, int kind = kNotifyDone);
    // The back end forgets its one-shot voices when it shuts down.
    void ForgetOnceVoices();
    // A closed voice's companion, or every companion at shut-down.
    void ForgetCompanion(VoiceHandle voice) { companions_.erase(voice); }
    void ForgetCompanions() { companions_.clear(); }

  private:
    struct OnceVoice {
        VoiceHandle voice;
        std::uintptr_t tag;
        bool operator<(const OnceVoice& other) const { return voice < other.voice; }
    };
    std::function<void(VoiceHandle, int)> endCallback_;
    std::function<void(std::uintptr_t)> onceStarted_;
    std::function<void(std::uintptr_t)> onceEnded_;
    std::set<OnceVoice> onceVoices_;
    std::map<VoiceHandle, Companion> companions_;
};

// The device back end. Without a device Start answers false.
std::unique_ptr<SoundLibrary> MakeDeviceSoundLibrary(int sourceCount = 32);

}  // namespace tessera::platform::sound
