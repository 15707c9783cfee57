// The device back end: one device and context, a fixed pool of sources shared by the voices, one
// decoded buffer per voice. End notifications come from polling the sources in Update.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/sound/sound_file_decode.h"
#include "platform/sound/sound_library.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"

namespace tessera::platform::sound {
namespace {

using support::DebugLog;
using support::LogLevel;

struct Voice {
    ALuint buffer = 0;
    // Index into the source pool, -1 while the voice holds none.
    int source = -1;
    int volume = kMaxVoiceVolume;
    int channel = 0;
    float pitch = 1.0f;
    float position[3] = {};
};

class DeviceSoundLibrary final : public SoundLibrary {
  public:
    explicit DeviceSoundLibrary(const int sourceCount) : sourceCount_(std::max(sourceCount, 1)) {}
    ~DeviceSoundLibrary() override { Shutdown(); }

    bool Start() override {
        if (device_ != nullptr) return true;
        device_ = alcOpenDevice(nullptr);
        if (device_ == nullptr) return false;
        context_ = alcCreateContext(device_, nullptr);
        if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
            Shutdown();
            return false;
        }
        sources_.assign(static_cast<std::size_t>(sourceCount_), 0);
        owners_.assign(sources_.size(), 0);
        alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        if (alGetError() != AL_NO_ERROR) {
            sources_.clear();
            owners_.clear();
            Shutdown();
            return false;
        }
        return true;
    }

    void Shutdown() override {
        if (device_ == nullptr) return;
        if (!sources_.empty()) {
            alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
            for (const ALuint source : sources_) alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        }
        for (auto& [handle, voice] : voices_) alDeleteBuffers(1, &voice.buffer);
        voices_.clear();
        sources_.clear();
        owners_.clear();
        alcMakeContextCurrent(nullptr);
        if (context_ != nullptr) alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
    }

    void EnumerateProviders(const std::function<void(const char*, int)>& visit) override {
        if (device_ == nullptr) return;
        // The device mixes positional sound itself for whatever speakers it has: every provider
        // is the same mixer.
        for (int i = 0; i < kProviderCount; ++i) visit(kProviderNames[i], i + 1);
    }

    bool OpenProvider(const int handle, const float distanceFactor) override {
        if (device_ == nullptr || handle < 1 || handle > kProviderCount) return false;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        // Distances arrive in world units; speed of sound follows the factor.
        alSpeedOfSound(343.3f / std::max(distanceFactor, 1e-6f));
        return true;
    }

    void SetChannelVolume(const int channel, const float volume) override {
        if (channel < 0 || channel >= kLibraryChannels) return;
        channelVolumes_[channel] = std::clamp(volume, 0.0f, 1.0f);
        for (auto& [handle, voice] : voices_) {
            if (voice.channel == channel) ApplyGain(voice);
        }
    }

    void SetMasterVolume(const int volume) override {
        if (device_ == nullptr) return;
        alListenerf(AL_GAIN, static_cast<float>(std::clamp(volume, 0, kMaxVoiceVolume)) / kMaxVoiceVolume);
    }

    VoiceHandle OpenVoice(const char* path, const int channel, std::uint32_t, int) override {
        if (device_ == nullptr || path == nullptr || *path == '\0') return 0;
        char* data = nullptr;
        std::size_t size = 0;
        if (!support::LoadFile(path, &data, &size)) {
            DebugLog(LogLevel::kError, "sound: cannot read the sound file %s", path);
            return 0;
        }
        DecodedSound sound;
        std::string error;
        const bool decoded = DecodeSoundFile(data, size, sound, error);
        support::FreeFileData(data);
        if (!decoded) {
            DebugLog(LogLevel::kError, "sound: the sound file %s is refused: %s", path, error.c_str());
            return 0;
        }
        Voice voice;
        voice.channel = std::clamp(channel, 0, kLibraryChannels - 1);
        alGenBuffers(1, &voice.buffer);
        alBufferData(voice.buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &voice.buffer);
            DebugLog(LogLevel::kError, "sound: the device refused the sound file %s", path);
            return 0;
        }
        const VoiceHandle handle = nextHandle_++;
        voices_.emplace(handle, voice);
        return handle;
    }

    void CloseVoice(const VoiceHandle handle) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        ReleaseSource(*voice);
        alDeleteBuffers(1, &voice->buffer);
        voices_.erase(handle);
    }

    int StartVoice(const VoiceHandle handle, const int initialVolume) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return kStartFailed;
        if (voice->source < 0) {
            const auto free = std::find(owners_.begin(), owners_.end(), VoiceHandle{0});
            if (free == owners_.end()) return kStartNoFreeChannel;
            voice->source = static_cast<int>(free - owners_.begin());
            *free = handle;
        }
        const ALuint source = sources_[static_cast<std::size_t>(voice->source)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(voice->buffer));
        voice->volume = std::clamp(initialVolume, 0, kMaxVoiceVolume);
        ApplyGain(*voice);
        alSourcef(source, AL_PITCH, voice->pitch);
        alSource3f(source, AL_POSITION, voice->position[0], voice->position[1], voice->position[2]);
        alSourcePlay(source);
        return alGetError() == AL_NO_ERROR ? kStartPlayed : kStartFailed;
    }

    void StopVoice(const VoiceHandle handle) override {
        if (Voice* const voice = Find(handle)) ReleaseSource(*voice);
    }

    void SetVolume(const VoiceHandle handle, const int volume) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        voice->volume = std::clamp(volume, 0, kMaxVoiceVolume);
        ApplyGain(*voice);
    }

    int GetVolume(const VoiceHandle handle) const override {
        const auto it = voices_.find(handle);
        return it == voices_.end() ? 0 : it->second.volume;
    }

    bool IsPlaying(const VoiceHandle handle) const override {
        const auto it = voices_.find(handle);
        if (it == voices_.end() || it->second.source < 0) return false;
        ALint state = 0;
        alGetSourcei(sources_[static_cast<std::size_t>(it->second.source)], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void SetPitch(const VoiceHandle handle, const float pitch) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        voice->pitch = std::clamp(pitch, 0.5f, 2.0f);
        if (voice->source >= 0) alSourcef(sources_[static_cast<std::size_t>(voice->source)], AL_PITCH, voice->pitch);
    }

    void SetPosition(const VoiceHandle handle, const float x, const float y, const float z) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        voice->position[0] = x;
        voice->position[1] = y;
        voice->position[2] = z;
        if (voice->source >= 0) alSource3f(sources_[static_cast<std::size_t>(voice->source)], AL_POSITION, x, y, z);
    }

    void SetListenerPosition(const float x, const float y, const float z) override {
        listener_[0] = x;
        listener_[1] = y;
        listener_[2] = z;
        if (device_ != nullptr) alListener3f(AL_POSITION, x, y, z);
    }

    void GetListenerPosition(float out[3]) const override { std::copy(listener_, listener_ + 3, out); }

    void Update() override {
        for (std::size_t i = 0; i < owners_.size(); ++i) {
            const VoiceHandle owner = owners_[i];
            if (owner == 0) continue;
            ALint state = 0;
            alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
            if (state != AL_STOPPED) continue;
            ReleaseSource(voices_.at(owner));
            NotifyEnd(owner);
        }
    }

  private:
    static constexpr int kProviderCount = 3;
    static constexpr const char* kProviderNames[kProviderCount] = {"stereo", "positional", "surround"};

    Voice* Find(const VoiceHandle handle) {
        const auto it = voices_.find(handle);
        return it == voices_.end() ? nullptr : &it->second;
    }

    void ApplyGain(const Voice& voice) {
        if (voice.source < 0) return;
        const float gain = static_cast<float>(voice.volume) / kMaxVoiceVolume * channelVolumes_[voice.channel];
        alSourcef(sources_[static_cast<std::size_t>(voice.source)], AL_GAIN, gain);
    }

    void ReleaseSource(Voice& voice) {
        if (voice.source < 0) return;
        const ALuint source = sources_[static_cast<std::size_t>(voice.source)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        owners_[static_cast<std::size_t>(voice.source)] = 0;
        voice.source = -1;
    }

    int sourceCount_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> sources_;
    // The voice that holds each source, 0 for a free one.
    std::vector<VoiceHandle> owners_;
    std::map<VoiceHandle, Voice> voices_;
    VoiceHandle nextHandle_ = 1;
    float channelVolumes_[kLibraryChannels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float listener_[3] = {};
};

}  // namespace

std::unique_ptr<SoundLibrary> MakeDeviceSoundLibrary(const int sourceCount) {
    return std::make_unique<DeviceSoundLibrary>(sourceCount);
}

}  // namespace tessera::platform::sound
