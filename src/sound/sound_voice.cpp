#include "sound/sound_voice.h"

#include <algorithm>

#include "platform/support/debug_log.h"
#include "sound/sound_definition.h"

namespace tessera {

SoundVoice::SoundVoice(platform::sound::SoundLibrary& library, const platform::sound::VoiceHandle voice)
    : library_(library), voice_(voice) {}

SoundVoice::~SoundVoice() {
    if (voice_ != 0) library_.CloseVoice(voice_);
}

void SoundVoice::SetState(const int state) {
    if (state_ >= 0 && state_ <= 9) {
        if (state == 1) currentStep_ = std::max(fadeInStep, 1);
        if (state == 4 || state == 5 || state == 9) currentStep_ = std::max(fadeOutStep, 1);
    }
    state_ = state;
}

int SoundVoice::FadeInStep() {
    const int target = TargetVolume();
    const int volume = std::min(library_.GetVolume(voice_) + currentStep_, target);
    library_.SetVolume(voice_, volume);
    if (volume != target) return 1;
    SetState(2);
    return 0;
}

int SoundVoice::FadeOutStep() {
    const int volume = library_.GetVolume(voice_);
    if (volume >= currentStep_) {
        library_.SetVolume(voice_, volume - currentStep_);
        return 1;
    }
    library_.StopVoice(voice_);
    int k = state_;
    if (state_ != 9 && (flags & kVoiceStopAfterFade) != 0) k = 4;
    if (k == 4) SetState(3);
    if (k == 5) SetState(6);
    return 0;
}

SoundObject::SoundObject(platform::sound::SoundLibrary& library, const platform::sound::VoiceHandle voice,
                         const NamedSoundEntry& entry)
    : SoundVoice(library, voice), definition(&entry) {}

int SoundObject::TargetVolume() const {
    return definition->volume;
}

int SoundObject::UpdatePosition(const int listenerMode, const float listener[3]) {
    if ((definition->flags & kSoundPositional) == 0) return 1;
    if ((params.flags & SoundPlayParams::kPosition) == 0) {
        platform::support::DebugLog(platform::support::LogLevel::kInfo, "sound: positional sound %s has no position",
                                    definition->name);
        if (Voice() != 0) library_.SetPosition(Voice(), 0.0f, 0.0f, 0.0f);
        return 0;
    }
    const float* const p = params.position;
    if (Voice() != 0) library_.SetPosition(Voice(), p[0], p[1], p[2]);
    if (listenerMode != 0 || (flags & kVoiceNoCutoff) != 0) return 1;
    const float dx = p[0] - listener[0];
    const float dy = p[1] - listener[1];
    const float dz = p[2] - listener[2];
    return dx * dx + dy * dy + dz * dz < definition->cutoffDistanceSquared ? 1 : 0;
}

}  // namespace tessera
