/*
 * Keeps a voice's place in the state lists, its volume ramps and its lifetime in step with the
 * sound library. SetState is the only code here that links a voice into a list, and both fade
 * steps go through it when a ramp ends. The position and range checks only answer whether a voice
 * may sound; the caller picks the state that follows. The library pointer is fetched anew for each
 * operation because it can be null.
 */
#include "sound/sound_voice.h"

#include <algorithm>

#include "sound/sound_agent_view.h"
#include "sound/sound_definition.h"
#include "sound/sound_manager_state.h"
#include "sound/stream_definition.h"

namespace tessera {

platform::sound::SoundLibrary* SoundVoice::Library() {
    return GetSoundLibrary();
}

// The list link goes first, so no walk can meet a dead voice. The state lists must therefore
// outlive the voice, unless Unlist was called.
SoundVoice::~SoundVoice() {
    if (linked_) lists_[static_cast<std::size_t>(state_)].erase(link_);
    if (voice_ != 0) {
        if (platform::sound::SoundLibrary* const library = Library()) library->CloseVoice(voice_);
    }
}

void SoundVoice::Release() {
    // The count starts at 0, so a Release without an earlier AddRef destroys the voice too.
    if (--refCount_ <= 0) delete this;
}

// An unknown state is ignored. Setting the current state again is not a no-op: it moves the voice
// within its list and reloads the ramp step.
void SoundVoice::SetState(const int state, const bool toFront) {
    if (state < 0 || state >= kVoiceStates) return;
    if (linked_) lists_[static_cast<std::size_t>(state_)].erase(link_);
    auto& list = lists_[static_cast<std::size_t>(state)];
    link_ = toFront ? list.insert(list.begin(), this) : list.insert(list.end(), this);
    linked_ = true;
    // A voice placed for the first time still has state -1 and keeps the default step of 1.
    if (state_ >= 0) {
        if (state == 1) currentStep_ = fadeInStep;
        if (state == 4 || state == 5 || state == 9) currentStep_ = fadeOutStep;
    }
    state_ = state;
}

void SoundVoice::Unlist() {
    if (linked_) lists_[static_cast<std::size_t>(state_)].erase(link_);
    linked_ = false;
}

void SoundVoice::SetEndMarker() {
    // At most one reference is held by the marker, however often it is set.
    if (endMarker_) return;
    endMarker_ = true;
    AddRef();
}

void SoundVoice::ClearEndMarker() {
    if (!endMarker_) return;
    // The flag is cleared before Release, because the voice may be gone afterwards.
    endMarker_ = false;
    Release();
}

bool SoundVoice::IsPlaying() const {
    platform::sound::SoundLibrary* const library = Library();
    return voice_ != 0 && library != nullptr && library->IsPlaying(voice_);
}

std::uint32_t SoundVoice::FileLength() const {
    platform::sound::SoundLibrary* const library = Library();
    return library != nullptr && !file.empty() ? library->FileLength(file.c_str()) : 0;
}

int SoundVoice::FadeInStep() {
    platform::sound::SoundLibrary* const library = Library();
    if (library == nullptr) return 0;
    const int target = TargetVolume();
    // The clamp makes the last step land exactly on the target: at 100 with step 50 and target
    // 127, the result is 127. A voice already above its target is pulled down to it.
    const int volume = std::min(library->GetVolume(voice_) + currentStep_, target);
    library->SetVolume(voice_, volume);
    if (volume != target) return 1;
    SetState(2);
    return 0;
}

int SoundVoice::FadeOutStep() {
    platform::sound::SoundLibrary* const library = Library();
    if (library == nullptr) return 0;
    const int volume = library->GetVolume(voice_);
    // With step 50, a volume of 120 goes to 70, then 20, and the third call stops the voice. A
    // volume equal to the step drops to 0 and is stopped one call later.
    if (volume >= currentStep_) {
        library->SetVolume(voice_, volume - currentStep_);
        return 1;
    }
    library->StopVoice(voice_);
    int k = state_;
    // The flag makes a fade from state 5 end in 3 instead of 6, so the voice does not come back by
    // itself.
    if (state_ != 9 && (flags & kVoiceStopAfterFade) != 0) k = 4;
    if (k == 4) SetState(3);
    if (k == 5) SetState(6);
    return 0;
}

SoundObject::SoundObject(VoiceStateLists& lists, NamedSoundEntry* entry, const bool ownsDefinition)
    : SoundVoice(lists), definition(entry), ownsDefinition_(ownsDefinition) {}

SoundObject::~SoundObject() {
    if (ownsDefinition_) delete definition;
}

int SoundObject::TargetVolume() const {
    return definition != nullptr ? definition->volume : 0;
}

int SoundObject::UpdatePosition() {
    if (definition == nullptr || (definition->flags & kSoundPositional) == 0) return 1;
    const ManagerState& s = SoundState();
    const SoundAgentView& view = GetSoundAgentView();
    float p[3] = {};
    const Agent* const followed = view.Resolve(agent);
    if (followed != nullptr && view.Locate(*followed, p)) {
        if (!view.Audible(*followed, kHearMode)) return 0;
    } else if ((params.flags & SoundPlayParams::kPosition) == 0) {
        SoundNote(5, "sound: positional sound %s has no position", definition->name);
        if (Voice() != 0 && Library() != nullptr) Library()->SetPosition(Voice(), 0.0f, 0.0f, 0.0f);
        return 0;
    } else {
        std::copy(params.position, params.position + 3, p);
        if (!view.PointAudible(p, (flags & kVoiceWideVisibility) != 0 ? kHearModeWide : kHearMode)) return 0;
    }
    // Keeping the agent's last audible place gives the sound a position to fall back on when the
    // agent can no longer be found.
    params.flags |= SoundPlayParams::kPosition;
    std::copy(p, p + 3, params.position);
    if (Voice() != 0 && Library() != nullptr) Library()->SetPosition(Voice(), p[0], p[1], p[2]);
    if (s.listenerMode != 0 || (flags & kVoiceNoCutoff) != 0) return 1;
    const float dx = p[0] - s.listener[0];
    const float dy = p[1] - s.listener[1];
    const float dz = p[2] - s.listener[2];
    // Comparing squares avoids a root: with a cut-off of 100, distance 99 gives 9801 < 10000 and
    // passes, while exactly 100 fails.
    return dx * dx + dy * dy + dz * dz < definition->cutoffDistanceSquared ? 1 : 0;
}

StreamVoice::StreamVoice(VoiceStateLists& lists, const StreamDefinition& stream)
    : SoundVoice(lists), definition(std::make_unique<StreamDefinition>(stream)), volume(stream.volume) {}

StreamVoice::~StreamVoice() = default;

int StreamVoice::TargetVolume() const {
    return volume;
}

void StreamVoice::BindCompanion() {
    if (definition->companionFile.empty()) return;
    platform::sound::SoundLibrary* const library = Library();
    if (library == nullptr) return;
    companion_ = library->LoadCompanion(definition->companionFile.c_str());
    if (companion_ != nullptr) library->BindCompanion(Voice(), companion_);
}

int StreamVoice::IsInRange() const {
    const ManagerState& s = SoundState();
    if ((flags & kVoiceNoCutoff) != 0 || (flags & kVoicePositionalStream) == 0 || s.listenerMode != 0) return 1;
    const float dx = position[0] - s.listener[0];
    const float dy = position[1] - s.listener[1];
    const float dz = position[2] - s.listener[2];
    return dx * dx + dy * dy + dz * dz < definition->rangeSquared ? 1 : 0;
}

}  // namespace tessera
