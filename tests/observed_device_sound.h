/*
 * Puts a recording layer between the sound manager and the device's sound library. Calls go
 * straight through to the device, and the paths of files that opened and of voices that really
 * started are noted on the way. The fixture template installs a factory for this layer, starts the
 * sound manager on it before the game starts, and takes both down again after the game fixture has
 * ended. A test reaches the layer through the library pointer that the sound code itself uses, so
 * it reads the lists of the very object the game plays through.
 */
#pragma once
// The sound manager started on the device back end (the audio library's null output), with a
// thin watch in front of it that notes which files the device opened and started: a test of the
// running game then hears what really reached the device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound/sound_library.h"
#include "sound/sound_manager.h"

namespace tessera::testing {

class ObservedSoundLibrary final : public platform::sound::SoundLibrary {
  public:
    using VoiceHandle = platform::sound::VoiceHandle;
    // The device tells this object of ended voices, and NotifyEnd hands them on. SetEndCallback is
    // not forwarded, so a callback set on this object does not replace the one put on the device
    // here. The lambda holds this, so the object has to stay at its address while the device
    // lives.
    explicit ObservedSoundLibrary(std::unique_ptr<SoundLibrary> device) : device_(std::move(device)) {
        device_->SetEndCallback([this](const VoiceHandle voice, const int kind) { NotifyEnd(voice, kind); });
    }

    // The files the device opened, and of those the ones it started, in order.
    std::vector<std::string> opened;
    // A path is added at each successful start, so a sound played twice stands here twice.
    std::vector<std::string> started;
    bool Started(const std::string& path) const {
        return std::find(started.begin(), started.end(), path) != started.end();
    }

    bool Start() override { return device_->Start(); }
    void Shutdown() override { device_->Shutdown(); }
    void EnumerateProviders(const std::function<void(const char*, int)>& visit) override {
        device_->EnumerateProviders(visit);
    }
    bool OpenProvider(const int handle, const float factor) override {
        return device_->OpenProvider(handle, factor);
    }
    void SetSpeakerSetting(const int value) override { device_->SetSpeakerSetting(value); }
    void SetFeatures(const std::uint32_t bits, const bool on) override { device_->SetFeatures(bits, on); }
    void SetEnvironment(const int index) override { device_->SetEnvironment(index); }
    void SetEnvironmentParams(const std::vector<std::pair<int, float>>& params) override {
        device_->SetEnvironmentParams(params);
    }
    bool HasReverb() const override { return device_->HasReverb(); }
    void SetChannelVolume(const int channel, const float volume) override {
        device_->SetChannelVolume(channel, volume);
    }
    void SetMasterVolume(const int volume) override { device_->SetMasterVolume(volume); }
    VoiceHandle OpenVoice(const char* path, const int channel, const std::uint32_t flags,
                          const int priority) override {
        // A handle of 0 is a failed open: it is handed back as it came and leaves no entry, so
        // opened lists just the files the device took.
        const VoiceHandle voice = device_->OpenVoice(path, channel, flags, priority);
        if (voice != 0) {
            opened.emplace_back(path);
            paths_.emplace_back(voice, path);
        }
        return voice;
    }
    void CloseVoice(const VoiceHandle voice) override { device_->CloseVoice(voice); }
    std::uint32_t FileLength(const char* path) override { return device_->FileLength(path); }
    int StartVoice(const VoiceHandle voice, const int volume) override {
        const int result = device_->StartVoice(voice, volume);
        // Results other than kStartPlayed go back to the caller without an entry, since nothing
        // was heard.
        if (result == platform::sound::kStartPlayed) {
            for (const auto& [handle, path] : paths_) {
                if (handle == voice) started.push_back(path);
            }
        }
        return result;
    }
    void StopVoice(const VoiceHandle voice) override { device_->StopVoice(voice); }
    void SetVolume(const VoiceHandle voice, const int volume) override { device_->SetVolume(voice, volume); }
    int GetVolume(const VoiceHandle voice) const override { return device_->GetVolume(voice); }
    bool IsPlaying(const VoiceHandle voice) const override { return device_->IsPlaying(voice); }
    void SetPitch(const VoiceHandle voice, const float pitch) override { device_->SetPitch(voice, pitch); }
    void SetPosition(const VoiceHandle voice, const float x, const float y, const float z) override {
        device_->SetPosition(voice, x, y, z);
    }
    void SetDistances(const VoiceHandle voice, const float minimum, const float maximum) override {
        device_->SetDistances(voice, minimum, maximum);
    }
    void SetListenerPosition(const float x, const float y, const float z) override {
        device_->SetListenerPosition(x, y, z);
    }
    void GetListenerPosition(float out[3]) const override { device_->GetListenerPosition(out); }
    void Update() override { device_->Update(); }

  private:
    std::unique_ptr<SoundLibrary> device_;
    // Links a handle to its file: StartVoice is given a bare handle and looks the path up here.
    std::vector<std::pair<VoiceHandle, std::string>> paths_;
};

// The cast is unchecked, so this may be called just while the library installed by WithDeviceSound
// is in place.
inline ObservedSoundLibrary& ObservedSound() {
    return *static_cast<ObservedSoundLibrary*>(GetSoundLibrary());
}

// A game fixture (one with BeforeGameStarts) whose game is heard on the device's null output.
template <class GameFixture>
class WithDeviceSound : public GameFixture {
  protected:
    // The driver variable is set before the library is made, because OpenAL Soft reads it when it
    // initialises.
    void BeforeGameStarts() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        // Static, so that the factory outlives the single test that installs it.
        static const SoundLibraryMadeBy libraries{
            [] { return std::make_unique<ObservedSoundLibrary>(platform::sound::MakeDeviceSoundLibrary()); }};
        SoundLibraryPort::Install(libraries);
        ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    }
    // The game goes first, as it may still play sounds while it ends; then the manager, and last
    // the factory it was started from.
    void TearDown() override {
        GameFixture::TearDown();
        ResetSoundManager();
        SoundLibraryPort::TakeBack();
    }
};

}  // namespace tessera::testing
