#pragma once
// A deterministic stand-in for the sound library: it records every call as a line of text, has a
// fixed number of channels, opens any file except those named bad, and delivers the end
// notifications that a test scripts, at the next Update.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/sound_library.h"

namespace tessera::platform::sound {

class RecordingSoundLibrary final : public SoundLibrary {
  public:
    explicit RecordingSoundLibrary(int channelLimit = 4) : channelLimit_(channelLimit) {}

    // What tests set up.
    bool startFails = false;
    // Provider names the enumeration reports, with handles 1, 2, ...; names in failingProviders
    // refuse to open.
    std::vector<std::string> providers{"positional"};
    std::set<std::string> failingProviders;
    std::set<std::string> badFiles;
    // FileLength's answers by path (0 for others).
    std::map<std::string, std::uint32_t> fileLengths;
    // The notification (kNotifyDone or kNotifyLooped) the voice gives at the next Update.
    void ScriptEnd(VoiceHandle voice, int kind = kNotifyDone) { scriptedEnds_.push_back({voice, kind}); }
    // Opened voices, newest last.
    VoiceHandle LastVoice() const { return nextHandle_ - 1; }

    // What tests read.
    std::vector<std::string> calls;
    int GetVoicePitchMilli(VoiceHandle voice) const;
    const std::string* GetVoicePath(VoiceHandle voice) const;

    bool Start() override;
    void Shutdown() override;
    void EnumerateProviders(const std::function<void(const char*, int)>& visit) override;
    bool OpenProvider(int handle, float distanceFactor) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetMasterVolume(int volume) override;
    void SetSpeakerSetting(int value) override;
    void SetFeatures(std::uint32_t bits, bool on) override;
    void SetEnvironment(int index) override;
    void SetEnvironmentParams(const std::vector<std::pair<int, float>>& params) override;
    void SetDistances(VoiceHandle voice, float minimum, float maximum) override;
    VoiceHandle OpenVoice(const char* path, int channel, std::uint32_t flags, int priority) override;
    void CloseVoice(VoiceHandle voice) override;
    std::uint32_t FileLength(const char* path) override;
    int StartVoice(VoiceHandle voice, int initialVolume) override;
    void StopVoice(VoiceHandle voice) override;
    void SetVolume(VoiceHandle voice, int volume) override;
    int GetVolume(VoiceHandle voice) const override;
    bool IsPlaying(VoiceHandle voice) const override;
    void SetPitch(VoiceHandle voice, float pitch) override;
    void SetPosition(VoiceHandle voice, float x, float y, float z) override;
    void SetListenerPosition(float x, float y, float z) override;
    void GetListenerPosition(float out[3]) const override;
    void Update() override;
    // Any file but the bad ones reads, as one byte.
    Companion LoadCompanion(const char* path) override;
    void BindCompanion(VoiceHandle voice, Companion companion) override;

  private:
    struct Voice {
        std::string path;
        int volume = kMaxVoiceVolume;
        float pitch = 1.0f;
        bool playing = false;
    };
    int PlayingCount() const;

    int channelLimit_;
    bool started_ = false;
    std::map<VoiceHandle, Voice> voices_;
    VoiceHandle nextHandle_ = 1;
    std::vector<std::pair<VoiceHandle, int>> scriptedEnds_;
    float listener_[3] = {};
};

}  // namespace tessera::platform::sound
