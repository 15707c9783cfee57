#pragma once
// The sound library: the one owner of the sound device. The sound manager opens voices from sound
// files of the data archives, starts, stops and ramps them, and learns that a voice has ended by
// the end notification that Update delivers (the library polls; it runs no thread of its own).
// Two implementations: the device back end (MakeDeviceSoundLibrary) and a recording fake for
// tests (recording_sound_library.h).

#include <cstdint>
#include <functional>
#include <memory>

namespace tessera::platform::sound {

// 0 is no voice.
using VoiceHandle = std::uint32_t;

// Answers of StartVoice.
inline constexpr int kStartPlayed = 0;
inline constexpr int kStartFailed = 1;
inline constexpr int kStartNoFreeChannel = 3;

inline constexpr int kLibraryChannels = 16;
inline constexpr int kMaxVoiceVolume = 127;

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

    // Channel volumes 0..1; the master volume an integer 0..127.
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetMasterVolume(int volume) = 0;

    // Opens a voice on a sound file (WAV, FLAC or Ogg) of the data archives; 0 when the file is
    // missing or cannot be decoded (the reason and the name go to the error log).
    virtual VoiceHandle OpenVoice(const char* path, int channel, std::uint32_t flags, int priority) = 0;
    virtual void CloseVoice(VoiceHandle voice) = 0;
    // kStartPlayed, kStartNoFreeChannel when every device channel is busy, kStartFailed else.
    virtual int StartVoice(VoiceHandle voice, int initialVolume) = 0;
    virtual void StopVoice(VoiceHandle voice) = 0;
    virtual void SetVolume(VoiceHandle voice, int volume) = 0;
    virtual int GetVolume(VoiceHandle voice) const = 0;
    virtual bool IsPlaying(VoiceHandle voice) const = 0;
    virtual void SetPitch(VoiceHandle voice, float pitch) = 0;
    virtual void SetPosition(VoiceHandle voice, float x, float y, float z) = 0;

    virtual void SetListenerPosition(float x, float y, float z) = 0;
    virtual void GetListenerPosition(float out[3]) const = 0;

    // Polls the device: refills streamed voices and calls the end callback of every voice that
    // finished since the last update.
    virtual void Update() = 0;

    void SetEndCallback(std::function<void(VoiceHandle)> callback) { endCallback_ = std::move(callback); }

  protected:
    void NotifyEnd(const VoiceHandle voice) const {
        if (endCallback_) endCallback_(voice);
    }

  private:
    std::function<void(VoiceHandle)> endCallback_;
};

// The device back end. Without a device Start answers false.
std::unique_ptr<SoundLibrary> MakeDeviceSoundLibrary(int sourceCount = 32);

}  // namespace tessera::platform::sound
