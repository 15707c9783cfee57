// The device back end: one device and context, a fixed pool of sources shared by the voices. A
// voice holds its whole decoded sound in one buffer, or (streamed) a decoder over its file's bytes
// and a queue of buffers refilled on each update. Notifications come from polling the sources in
// Update.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/device_reverb.h"
#include "platform/sound/quiet_audio_backends.h"
#include "platform/sound/reverb_settings.h"
#include "platform/sound/sound_file_decode.h"
#include "platform/sound/sound_library.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"

namespace tessera::platform::sound {
namespace {

using support::DebugLog;
using support::LogLevel;

// Four buffers of 16384 frames hold 65536 frames, about 1.49 s at 44.1 kHz. That is the longest
// gap between two calls of Update that a full queue can bridge at that rate.
constexpr int kStreamBuffers = 4;
// About 0.37 s at 44.1 kHz per buffer: four of them outlast several 0.1 s ticks.
constexpr std::size_t kStreamFrames = 16384;

// Three kinds of voice share this record. A set stream makes it a streamed voice, fed makes it a
// sample voice, and with neither it is a whole sound with exactly one buffer. The settings are
// kept here even while no source is held, and StartVoice writes them to whichever source it gets.
struct Voice {
    // The whole sound, or the stream's buffers.
    std::vector<ALuint> buffers;
    // Null for whole and sample voices; the code tests this pointer to tell a streamed voice.
    std::unique_ptr<SoundFileStream> stream;
    // Set when the decoder has nothing more to give or the source is released. Buffers already
    // queued may still be sounding, so this alone does not mean that the voice is finished.
    bool streamEnded = false;
    bool loops = false;
    // Index into the source pool, -1 while the voice holds none.
    int source = -1;
    int volume = kMaxVoiceVolume;
    int channel = 0;
    float pitch = 1.0f;
    float position[3] = {};
    // False until SetPosition is first called; from then on the position is absolute, even if it
    // is the origin.
    bool positioned = false;
    // Reference and maximum distance, in that order; SetDistances keeps the second at least as
    // large as the first.
    float distances[2] = {1.0f, 10000.0f};
    // Where a looping voice was at the last update: a smaller offset means it went round.
    ALint lastOffset = 0;
    // A sample voice: its rate and channels, and the buffers played out, ready to take more.
    bool fed = false;
    int sampleRate = 0;
    int sampleChannels = 0;
    // A subset of buffers: DeleteBuffers frees the names through buffers alone, so a name put here
    // must also be listed there.
    std::vector<ALuint> idle;
};

// Voices outnumber sources: opening a voice creates only its data, StartVoice lends it a source,
// and ReleaseSource takes the source back. A voice's source index and the matching entry of
// owners_ must change together, because Update looks up each non-zero owner in voices_ and expects
// to find it.
class DeviceSoundLibrary final : public SoundLibrary {
  public:
    // At least one source is asked for, so a count of 0 or -3 becomes 1.
    explicit DeviceSoundLibrary(const int sourceCount) : sourceCount_(std::max(sourceCount, 1)) {}
    ~DeviceSoundLibrary() override { Shutdown(); }

    // Calling it again while the device is open changes nothing and succeeds. Each failure after
    // the device opens goes through Shutdown, which copes with a half-built state, so Start may be
    // tried again.
    bool Start() override {
        if (device_ != nullptr) return true;
        // Has to come before the device is opened, since the probing itself is what prints.
        QuietAudioBackends();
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
            // No source names were made, so the list is emptied first; otherwise Shutdown would
            // stop and delete names that do not exist.
            sources_.clear();
            owners_.clear();
            Shutdown();
            return false;
        }
        // Without the effect extension the environment is only noted.
        if (reverb_.Open(device_)) {
            // The send is connected once for each source in the pool, so voices need not do it
            // when they borrow one. The settings applied next may have been chosen before the
            // device was opened.
            for (const ALuint source : sources_) reverb_.Feed(source);
            reverb_.Apply(reverbSettings_);
        } else {
            DebugLog(LogLevel::kInfo, "sound: the device has no reverberation; environments are not heard");
        }
        return true;
    }

    // The order matters: sources let go of their buffers and are deleted, then the reverberation
    // and the buffers go, and the context and device come last. The calls on sources and buffers
    // need the context to be current. nextHandle_ is not reset, so a handle from before does not
    // name a voice opened after a restart.
    void Shutdown() override {
        if (device_ == nullptr) return;
        ForgetOnceVoices();
        ForgetCompanions();
        if (!sources_.empty()) {
            alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
            // OpenAL refuses to delete a buffer that is still attached to a source, so they are
            // detached before DeleteBuffers runs.
            for (const ALuint source : sources_) alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        }
        reverb_.Close();
        for (auto& [handle, voice] : voices_) DeleteBuffers(voice);
        voices_.clear();
        sources_.clear();
        owners_.clear();
        // A context must not be current when it is destroyed.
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

    // The device chooses its own speaker layout; the setting is only noted.
    void SetSpeakerSetting(const int value) override { DebugLog(LogLevel::kDebug, "sound: speaker setting %d", value); }

    void SetFeatures(const std::uint32_t bits, const bool on) override {
        // Only the low three bits can be switched on: from 1, switching on 0xC gives 1 | 4 = 5.
        // Switching off needs no mask, since clearing a bit that is not set does nothing.
        features_ = on ? features_ | (bits & 7u) : features_ & ~bits;
    }

    bool HasReverb() const override { return reverb_.IsOpen(); }
    void SetEnvironment(const int index) override {
        // An index out of range keeps the current environment, but the next line still reloads its
        // preset and so drops adjustments made by SetEnvironmentParams.
        if (index >= 0 && index < kEnvironmentCount) environment_ = index;
        reverbSettings_ = EnvironmentReverb(environment_);
        reverb_.Apply(reverbSettings_);
        DebugLog(LogLevel::kDebug, "sound: environment %d", environment_);
    }
    void SetEnvironmentParams(const std::vector<std::pair<int, float>>& params) override {
        // Adjustments build on the settings already in force, so successive calls add up until
        // SetEnvironment loads a preset again.
        AdjustReverb(reverbSettings_, params);
        reverb_.Apply(reverbSettings_);
        DebugLog(LogLevel::kDebug, "sound: environment %d with %zu parameters", environment_, params.size());
    }

    // The level is stored even before Start. Voices on the channel that hold a source change at
    // once; the others pick it up in StartVoice.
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

    // Returns 0 for a missing device, an empty path, an unreadable file or one that cannot be
    // decoded. The voice enters voices_ only after its data has loaded, so a refused file leaves
    // no handle behind. No source is taken yet.
    VoiceHandle OpenVoice(const char* path, const int channel, const std::uint32_t flags, int) override {
        if (device_ == nullptr || path == nullptr || *path == '\0') return 0;
        char* data = nullptr;
        std::size_t size = 0;
        if (!support::LoadFile(path, &data, &size)) {
            DebugLog(LogLevel::kError, "sound: cannot read the sound file %s", path);
            return 0;
        }
        Voice voice;
        voice.channel = std::clamp(channel, 0, kLibraryChannels - 1);
        voice.loops = (flags & kVoiceLoops) != 0;
        std::string error;
        const bool opened = (flags & kVoiceStreams) != 0 ? OpenStream(data, size, voice, error)
                                                         : OpenWhole(data, size, voice, error);
        // The file's bytes can go on both paths: OpenWhole has turned them into samples, and
        // OpenStream has given the decoder a copy.
        support::FreeFileData(data);
        if (!opened) {
            DebugLog(LogLevel::kError, "sound: the sound file %s is refused: %s", path, error.c_str());
            // A failure can come after buffers were generated, as when a stream's first piece does
            // not decode, so they are freed here; Voice has no destructor that would do it.
            DeleteBuffers(voice);
            return 0;
        }
        const VoiceHandle handle = nextHandle_++;
        voices_.emplace(handle, std::move(voice));
        return handle;
    }

    // Needs no device, as it only opens the decoder and reads its frame count and rate. 0 stands
    // for an unreadable, refused or empty file.
    std::uint32_t FileLength(const char* const path) override {
        if (path == nullptr || *path == '\0') return 0;
        char* data = nullptr;
        std::size_t size = 0;
        if (!support::LoadFile(path, &data, &size)) {
            DebugLog(LogLevel::kError, "sound: cannot read the sound file %s", path);
            return 0;
        }
        std::vector<char> bytes(data, data + size);
        support::FreeFileData(data);
        SoundFileStream stream;
        std::string error;
        if (!stream.Open(std::move(bytes), error) || stream.SampleRate() <= 0 || stream.Frames() <= 0) {
            DebugLog(LogLevel::kError, "sound: the sound file %s is refused: %s", path, error.c_str());
            return 0;
        }
        // Multiplying in 64 bits before dividing keeps the fraction of a second: 66150 frames at
        // 44100 Hz give 1500 ms. Lengths beyond 32 bits are capped instead of wrapping.
        const std::int64_t ms = stream.Frames() * 1000 / stream.SampleRate();
        return static_cast<std::uint32_t>(std::min<std::int64_t>(ms, UINT32_MAX));
    }

    // The voice starts without buffers; QueueSamples makes them as needed. It must be given a
    // source by StartVoice before it accepts samples.
    VoiceHandle OpenSampleVoice(const int channel, const int sampleRate, const int channels) override {
        if (device_ == nullptr || sampleRate <= 0 || channels < 1 || channels > 2) return 0;
        Voice voice;
        voice.channel = std::clamp(channel, 0, kLibraryChannels - 1);
        voice.fed = true;
        voice.sampleRate = sampleRate;
        voice.sampleChannels = channels;
        const VoiceHandle handle = nextHandle_++;
        voices_.emplace(handle, std::move(voice));
        return handle;
    }

    // The count is in samples, not frames, and must divide evenly by the channels: a stereo voice
    // takes 4 samples as two frames and refuses 3. A voice that has not been started, or has been
    // stopped, is refused too.
    bool QueueSamples(const VoiceHandle handle, const std::int16_t* const samples, const std::size_t count) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr || !voice->fed || voice->source < 0 || samples == nullptr || count == 0 ||
            count % static_cast<std::size_t>(voice->sampleChannels) != 0) {
            return false;
        }
        ALuint buffer = 0;
        // Buffers handed back by StepFed are used first, so the number made follows the most that
        // were waiting at once, not the number of calls.
        if (!voice->idle.empty()) {
            buffer = voice->idle.back();
            voice->idle.pop_back();
        } else {
            alGenBuffers(1, &buffer);
            voice->buffers.push_back(buffer);
        }
        alBufferData(buffer, voice->sampleChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                     static_cast<ALsizei>(count * sizeof(std::int16_t)), voice->sampleRate);
        const ALuint source = SourceOf(*voice);
        alSourceQueueBuffers(source, 1, &buffer);
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(source);
        return alGetError() == AL_NO_ERROR;
    }

    // The source is released first because its buffers cannot be deleted while attached, and
    // because owners_ must not name a voice that is gone from voices_.
    void CloseVoice(const VoiceHandle handle) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        ReleaseSource(*voice);
        DeleteBuffers(*voice);
        voices_.erase(handle);
        ForgetCompanion(handle);
    }

    // Starts from the beginning, also when the voice is already playing, in which case it keeps
    // its source. With the pool exhausted it returns kStartNoFreeChannel and takes no source from
    // another voice.
    int StartVoice(const VoiceHandle handle, const int initialVolume) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return kStartFailed;
        if (voice->source < 0) {
            const auto free = std::find(owners_.begin(), owners_.end(), VoiceHandle{0});
            if (free == owners_.end()) return kStartNoFreeChannel;
            // The distance from the start of owners_ is also the index into sources_, as both
            // lists have the same size and order.
            voice->source = static_cast<int>(free - owners_.begin());
            *free = handle;
        }
        const ALuint source = SourceOf(*voice);
        // OpenAL accepts a change of AL_BUFFER only on a source that is not playing, so the stop
        // comes first. Detaching empties the old queue, which lets the same buffers be filled and
        // queued again.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        if (voice->fed) {
            // Nothing is queued any more, so all of the voice's buffers can take new samples.
            voice->idle = voice->buffers;
            alSourcei(source, AL_LOOPING, AL_FALSE);
        } else if (voice->stream) {
            voice->stream->Rewind();
            voice->streamEnded = false;
            for (const ALuint buffer : voice->buffers) {
                // A short sound fills fewer than four buffers: 20000 frames take two, and the
                // third attempt sets streamEnded and ends the loop.
                if (!FillStreamBuffer(*voice, buffer)) break;
                alSourceQueueBuffers(source, 1, &buffer);
            }
            // Looping on the source would repeat the queued buffers and keep them from being
            // reported as processed, so StepStream could not refill them. FillStreamBuffer goes
            // round in the decoder instead.
            alSourcei(source, AL_LOOPING, AL_FALSE);
        } else {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(voice->buffers[0]));
            alSourcei(source, AL_LOOPING, voice->loops ? AL_TRUE : AL_FALSE);
        }
        // A value left from an earlier run would make the first small offset look like a loop.
        voice->lastOffset = 0;
        voice->volume = std::clamp(initialVolume, 0, kMaxVoiceVolume);
        // The source may have served another voice, so gain, place and pitch are all written again
        // before it plays.
        ApplyGain(*voice);
        ApplyPlace(*voice);
        alSourcef(source, AL_PITCH, voice->pitch);
        // A sample voice plays from its first queued samples.
        if (!voice->fed) alSourcePlay(source);
        return alGetError() == AL_NO_ERROR ? kStartPlayed : kStartFailed;
    }

    // Gives the source back to the pool but keeps the voice and its data, so it can be started
    // again. NotifyEnd is not called for a stop.
    void StopVoice(const VoiceHandle handle) override {
        if (Voice* const voice = Find(handle)) ReleaseSource(*voice);
    }

    void SetVolume(const VoiceHandle handle, const int volume) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        voice->volume = std::clamp(volume, 0, kMaxVoiceVolume);
        ApplyGain(*voice);
    }

    // Gives the voice's own volume, without the channel's or master level; 0 also stands for an
    // unknown handle.
    int GetVolume(const VoiceHandle handle) const override {
        const auto it = voices_.find(handle);
        return it == voices_.end() ? 0 : it->second.volume;
    }

    bool IsPlaying(const VoiceHandle handle) const override {
        const auto it = voices_.find(handle);
        if (it == voices_.end() || it->second.source < 0) return false;
        ALint state = 0;
        alGetSourcei(sources_[static_cast<std::size_t>(it->second.source)], AL_SOURCE_STATE, &state);
        // A stream between a drained queue and its refill still plays.
        return state == AL_PLAYING || (it->second.stream && !it->second.streamEnded);
    }

    void SetPitch(const VoiceHandle handle, const float pitch) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        // Limits the pitch to between half and double the normal rate; the value is kept for a
        // voice without a source until it starts.
        voice->pitch = std::clamp(pitch, 0.5f, 2.0f);
        if (voice->source >= 0) alSourcef(SourceOf(*voice), AL_PITCH, voice->pitch);
    }

    void SetPosition(const VoiceHandle handle, const float x, const float y, const float z) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        voice->position[0] = x;
        voice->position[1] = y;
        voice->position[2] = z;
        voice->positioned = true;
        ApplyPlace(*voice);
    }

    // A negative minimum becomes 0, and a maximum below the minimum is raised to it: 5 and 2
    // become 5 and 5. Under the clamped inverse model with the default rolloff, a reference of 2
    // heard from 8 units away gives a gain of 2 / 8 = 0.25, and beyond the maximum the sound fades
    // no further.
    void SetDistances(const VoiceHandle handle, const float minimum, const float maximum) override {
        Voice* const voice = Find(handle);
        if (voice == nullptr) return;
        voice->distances[0] = std::max(minimum, 0.0f);
        voice->distances[1] = std::max(maximum, voice->distances[0]);
        ApplyPlace(*voice);
    }

    void SetListenerPosition(const float x, const float y, const float z) override {
        listener_[0] = x;
        listener_[1] = y;
        listener_[2] = z;
        if (device_ != nullptr) alListener3f(AL_POSITION, x, y, z);
    }

    void GetListenerPosition(float out[3]) const override { std::copy(listener_, listener_ + 3, out); }

    // Must be called regularly, since streams are refilled, played sample buffers taken back and
    // ended voices released only here.
    void Update() override {
        // The size is read again on each pass, so the loop also ends properly if a callback shuts
        // the library down and empties owners_.
        for (std::size_t i = 0; i < owners_.size(); ++i) {
            const VoiceHandle owner = owners_[i];
            if (owner == 0) continue;
            Voice& voice = voices_.at(owner);
            const int kind = voice.fed ? StepFed(voice) : voice.stream ? StepStream(voice) : StepWhole(voice);
            if (kind == 0) continue;
            // Releasing before the callback leaves the source free for a sound that the callback
            // starts. A loop notification keeps the source.
            if (kind == kNotifyDone) ReleaseSource(voice);
            // The callback may close the voice: it is not touched afterwards.
            NotifyEnd(owner, kind);
        }
    }

  private:
    static constexpr int kProviderCount = 3;
    static constexpr const char* kProviderNames[kProviderCount] = {"stereo", "positional", "surround"};

    // The pointer stays good while other voices are opened or closed, since map entries do not
    // move, but not after this voice is erased.
    Voice* Find(const VoiceHandle handle) {
        const auto it = voices_.find(handle);
        return it == voices_.end() ? nullptr : &it->second;
    }
    // Only for a voice that holds a source: an index of -1 would become a huge subscript.
    ALuint SourceOf(const Voice& voice) const { return sources_[static_cast<std::size_t>(voice.source)]; }

    bool OpenWhole(const char* data, const std::size_t size, Voice& voice, std::string& error) {
        DecodedSound sound;
        if (!DecodeSoundFile(data, size, sound, error)) return false;
        voice.buffers.assign(1, 0);
        alGenBuffers(1, voice.buffers.data());
        alBufferData(voice.buffers[0], sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)),
                     sound.sampleRate);
        if (alGetError() == AL_NO_ERROR) return true;
        error = "the device refused its samples";
        return false;
    }

    // Leaves the voice with its decoder at the start and its buffers generated but unqueued;
    // StartVoice does the filling.
    bool OpenStream(const char* data, const std::size_t size, Voice& voice, std::string& error) {
        auto stream = std::make_unique<SoundFileStream>();
        if (!stream->Open(std::vector<char>(data, data + size), error)) return false;
        voice.stream = std::move(stream);
        voice.buffers.assign(kStreamBuffers, 0);
        alGenBuffers(kStreamBuffers, voice.buffers.data());
        // The first piece proves the samples decode; a stream damaged later just ends there.
        if (!FillStreamBuffer(voice, voice.buffers[0])) {
            error = "the file holds no samples it can decode";
            return false;
        }
        // The test read moved the decoder on, so it goes back to the first frame.
        voice.stream->Rewind();
        return true;
    }

    // Decodes the next piece into the buffer; a looping stream goes round at its end. False when
    // nothing is left.
    bool FillStreamBuffer(Voice& voice, const ALuint buffer) {
        SoundFileStream& stream = *voice.stream;
        // Sized for a full piece in all channels, so Read cannot run past it: 32768 samples for
        // stereo. The memory is shared by the streams and holds nothing between calls.
        scratch_.resize(kStreamFrames * static_cast<std::size_t>(stream.Channels()));
        std::size_t frames = stream.Read(scratch_.data(), kStreamFrames);
        // The decoder is rewound once only. If it still yields nothing, the stream ends instead of
        // going round forever.
        if (frames == 0 && voice.loops) {
            stream.Rewind();
            loopedStream_ = true;
            frames = stream.Read(scratch_.data(), kStreamFrames);
        }
        if (frames == 0) {
            voice.streamEnded = true;
            return false;
        }
        // Only the frames really read are uploaded, so the last piece of a sound may be shorter
        // than the others.
        alBufferData(buffer, stream.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
                     static_cast<ALsizei>(frames * static_cast<std::size_t>(stream.Channels()) * sizeof(std::int16_t)),
                     stream.SampleRate());
        return true;
    }

    // The notification a streamed voice gives this update, 0 for none.
    int StepStream(Voice& voice) {
        const ALuint source = SourceOf(voice);
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        // The flag is shared by the streams and may be left set by another voice or by StartVoice,
        // so it is cleared before this voice's refills.
        loopedStream_ = false;
        // After the end, processed buffers are left in the queue; ReleaseSource detaches them
        // together when the voice is done.
        for (ALint i = 0; i < processed && !voice.streamEnded; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (FillStreamBuffer(voice, buffer)) alSourceQueueBuffers(source, 1, &buffer);
        }
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED && voice.streamEnded) {
            ALint left = 0;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &left);
            if (left >= queued) return kNotifyDone;
        }
        // The queue ran dry before the refill: play on from what was queued.
        if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
        // The notification is given when the decoder goes round, which comes before the loop is
        // heard, as pieces decoded earlier are still queued ahead. Several rounds within one
        // update give a single notification.
        return loopedStream_ ? kNotifyLooped : 0;
    }

    // A sample voice takes back the buffers it played; it waits for more and never ends itself.
    int StepFed(Voice& voice) {
        const ALuint source = SourceOf(voice);
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            voice.idle.push_back(buffer);
        }
        return 0;
    }

    // A sound that does not loop is done when its source stops. A looping one is caught by its
    // offset: 40000 at the last update and 1200 now means that it went round.
    int StepWhole(Voice& voice) {
        const ALuint source = SourceOf(voice);
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) return kNotifyDone;
        if (!voice.loops) return 0;
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        const bool wentRound = offset < voice.lastOffset;
        voice.lastOffset = offset;
        return wentRound ? kNotifyLooped : 0;
    }

    // The buffers must be detached from their source first, by ReleaseSource or by Shutdown.
    void DeleteBuffers(Voice& voice) {
        if (!voice.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(voice.buffers.size()), voice.buffers.data());
        voice.buffers.clear();
    }

    // Voice and channel levels multiply: half the maximum volume on a channel at 0.5 gives a gain
    // of 0.25. The master level is set on the listener and so is not included.
    void ApplyGain(const Voice& voice) {
        if (voice.source < 0) return;
        const float gain = static_cast<float>(voice.volume) / kMaxVoiceVolume * channelVolumes_[voice.channel];
        alSourcef(SourceOf(voice), AL_GAIN, gain);
    }

    // A voice never given a position sounds at the listener.
    void ApplyPlace(const Voice& voice) {
        if (voice.source < 0) return;
        const ALuint source = SourceOf(voice);
        // For a relative source the position is an offset from the listener, so zero keeps the
        // sound at the listener wherever that moves.
        alSourcei(source, AL_SOURCE_RELATIVE, voice.positioned ? AL_FALSE : AL_TRUE);
        const float zero[3] = {};
        const float* const p = voice.positioned ? voice.position : zero;
        alSource3f(source, AL_POSITION, p[0], p[1], p[2]);
        alSourcef(source, AL_REFERENCE_DISTANCE, voice.distances[0]);
        alSourcef(source, AL_MAX_DISTANCE, voice.distances[1]);
    }

    // Does nothing for a voice without a source, so it may be called twice. Its callers decide
    // whether anyone is notified.
    void ReleaseSource(Voice& voice) {
        if (voice.source < 0) return;
        const ALuint source = SourceOf(voice);
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        owners_[static_cast<std::size_t>(voice.source)] = 0;
        voice.source = -1;
        if (voice.stream) voice.streamEnded = true;
        // Detaching also dropped samples that were queued but not yet played, so all the buffers
        // are free again.
        if (voice.fed) voice.idle = voice.buffers;
    }

    int sourceCount_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> sources_;
    // The voice that holds each source, 0 for a free one.
    std::vector<VoiceHandle> owners_;
    std::map<VoiceHandle, Voice> voices_;
    // Starts at 1 because 0 means a refused voice and marks a free entry in owners_.
    VoiceHandle nextHandle_ = 1;
    // Sixteen ones are listed; if kLibraryChannels were raised above that, the added channels
    // would start at 0 and be silent.
    float channelVolumes_[kLibraryChannels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float listener_[3] = {};
    std::uint32_t features_ = 7;
    int environment_ = 0;
    ReverbSettings reverbSettings_ = EnvironmentReverb(0);
    DeviceReverb reverb_;
    std::vector<std::int16_t> scratch_;
    bool loopedStream_ = false;
};

}  // namespace

// No device is touched yet; Start opens it and can report failure.
std::unique_ptr<SoundLibrary> MakeDeviceSoundLibrary(const int sourceCount) {
    return std::make_unique<DeviceSoundLibrary>(sourceCount);
}

}  // namespace tessera::platform::sound
