// The voices' step: what the update does with each state, the deferred closing of library
// voices, group volume fades, the library's notifications of voices, the stop of all sounds when
// a game is left and the drain with its time limit.
#include <vector>

#include "platform/sound/sound_library.h"
#include "sound/sound_clock.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_music.h"

namespace tessera {
namespace {

using platform::sound::kStartNoFreeChannel;
using platform::sound::kStartPlayed;
using platform::sound::SoundLibrary;

constexpr std::uint32_t kDrainLimitMs = 2500;
constexpr std::uint32_t kDrainSleepMs = 20;
constexpr int kMusicDrainStep = 5;
// The states whose voices StopVoicesInStates ends.
constexpr int kStopStates[7] = {0, 1, 2, 5, 6, 7, 8};

// A walk takes its voices first, so one moved to another list does not disturb it.
std::vector<SoundVoice*> Snapshot(const std::list<SoundVoice*>& list) {
    return {list.begin(), list.end()};
}

// With the lists switched off, a fading-in voice keeps its place and does not count as busy.
// Otherwise voicesBusy is set before the step, so the pass that completes a ramp still counts and
// DrainSounds runs once more.
void RampIn(const int state) {
    ManagerState& s = SoundState();
    if (s.voiceListsEnabled == 0) return;
    for (SoundVoice* v : Snapshot(s.objects[state])) {
        s.voicesBusy = 1;
        v->FadeInStep();
    }
}

// Runs even with the lists switched off, so fades already begun can finish.
void RampOut(const int state) {
    ManagerState& s = SoundState();
    for (SoundVoice* v : Snapshot(s.objects[state])) {
        s.voicesBusy = 1;
        v->FadeOutStep();
    }
}

// The state step table: fading in, then the three fading-out states.
struct StateStep {
    int state;
    void (*step)(int state);
};
// A step leads to state 2, 3 or 6 or leaves the voice in 9. None of these belongs to a later row,
// so one update steps a voice at most once.
constexpr StateStep kStateSteps[4] = {{1, RampIn}, {4, RampOut}, {5, RampOut}, {9, RampOut}};

// Objects start silent and enter the fade-in; streams start at their target volume and count as
// playing at once. The companion is bound before StartVoice because the binding serves the next
// start.
void StartWaiting(SoundLibrary& library, VoiceStateLists& lists, const bool streams) {
    for (SoundVoice* v : Snapshot(lists[0])) {
        if (v->StartCheck() == 0) {
            v->SetState(6);
            continue;
        }
        if (streams) static_cast<StreamVoice*>(v)->BindCompanion();
        const int volume = streams ? v->TargetVolume() : 0;
        if (library.StartVoice(v->Voice(), volume) == kStartPlayed) {
            v->SetState(streams ? 2 : 1);
            continue;
        }
        // No channel is free: the next update tries the next voice.
        v->SetState(0, false);
        // The refused voice is now at the back: with A, B and C waiting and A refused, the order
        // becomes B, C, A.
        break;
    }
}

void RestartAudible(SoundLibrary& library, VoiceStateLists& lists, const bool streams) {
    for (const int state : {6, 7, 5}) {
        for (SoundVoice* v : Snapshot(lists[state])) {
            if (v->StartCheck() == 0) continue;
            if (streams) static_cast<StreamVoice*>(v)->BindCompanion();
            const bool started = library.StartVoice(v->Voice(), 0) == kStartPlayed;
            // A refused voice goes to the front of state 0, where StartWaiting can try it later in
            // the same update. No result is a state this loop visits, so a voice is not tried
            // twice here.
            v->SetState(started ? (streams ? 2 : 1) : 0);
        }
    }
}

void StepGroupFades() {
    ManagerState& s = SoundState();
    const std::uint32_t now = SoundNow();
    for (int g = 0; g < kSoundGroups; ++g) {
        GroupFade& fade = s.fades[g];
        if (!fade.active) continue;
        // Unsigned subtraction keeps the elapsed time right when the clock wraps past zero.
        const std::uint32_t t = now - fade.start;
        float v = fade.to;
        if (fade.duration != 0 && t < fade.duration) {
            // From 1.0 to 0.0 over 1000 ms, 250 ms in gives 1.0 + 0.25 * -1.0 = 0.75. A zero
            // duration skips the division and lands on the target at once.
            v = fade.from + static_cast<float>(t) / static_cast<float>(fade.duration) * (fade.to - fade.from);
        } else {
            fade.active = false;
        }
        SetSoundGroupVolume(g, v);
    }
}

}  // namespace

// The library goes first, since its update delivers notifications that move voices between lists.
// The audibility checks then see the new states, and the ramps come last, so an object started
// here takes its first fade step in the same update.
void SoundUpdate() {
    ManagerState& s = SoundState();
    SoundLibrary* const library = s.library.get();
    if (library == nullptr) return;
    library->Update();
    for (auto it = s.deferredClose.rbegin(); it != s.deferredClose.rend(); ++it) library->CloseVoice(*it);
    s.deferredClose.clear();
    for (const int state : {2, 1}) {
        for (SoundVoice* v : Snapshot(s.objects[state])) {
            if (v->StartCheck() == 0) v->SetState(5);
        }
    }
    RestartAudible(*library, s.objects, false);
    // A stream out of range gets no fade: it stops at once and lands in 3, a state RestartAudible
    // does not look at.
    for (const int state : {2, 1}) {
        for (SoundVoice* v : Snapshot(s.streams[state])) {
            if (v->StartCheck() != 0) continue;
            library->StopVoice(v->Voice());
            v->SetState(3);
        }
    }
    RestartAudible(*library, s.streams, true);
    if (s.voiceListsEnabled != 0) {
        StartWaiting(*library, s.objects, false);
        StartWaiting(*library, s.streams, true);
    }
    for (auto* lists : {&s.objects, &s.streams}) {
        // A voice let go while it played and then stopped (a fade to the end, a stop) hears no
        // end from the library: it ends here, or its own reference would keep it for ever.
        for (SoundVoice* v : Snapshot((*lists)[3])) {
            if (v->HasEndMarker() && !v->IsPlaying()) v->SetState(9);
        }
        // Dropping the marker may destroy the voice, which then unlinks itself from this list. One
        // that others still hold stays in state 9.
        for (SoundVoice* v : Snapshot((*lists)[9])) v->ClearEndMarker();
    }
    // Cleared just before the ramps, so afterwards it tells whether this pass stepped a fade;
    // DrainSounds waits on it.
    s.voicesBusy = 0;
    for (const StateStep& row : kStateSteps) row.step(row.state);
    if (s.agentSoundsEnabled != 0) {
        for (std::size_t i = 0; i < s.agentSets.size(); ++i) s.agentSets[i]->Update();
    }
    StepGroupFades();
}

// The end of a round sends a looping object back to wait for a channel, unless its end marker is
// set. A plain end moves a looping object only when it has the marker.
void OnSoundObjectNotification(SoundObject& sound, const int kind) {
    ManagerState& s = SoundState();
    if (kind == platform::sound::kNotifyLooped) {
        if (!sound.looping) {
            sound.SetState(3);
        } else if (sound.HasEndMarker()) {
            sound.SetState(9);
        } else {
            if (s.library) s.library->SetVolume(sound.Voice(), 0);
            sound.SetState(0, false);
            sound.listChanged = true;
        }
        return;
    }
    // DrainSounds sets the states itself while it forces voices to stop, so an end reported then
    // changes nothing and resumes no music.
    if (s.draining) return;
    const bool music = (sound.flags & kVoiceKindMusic) != 0;
    if (music && s.music.object.get() == &sound) {
        // The marker takes its own reference first; otherwise Reset could drop the last one and
        // destroy the sound still used below.
        sound.SetEndMarker();
        s.music.object.Reset();
    }
    if (sound.HasEndMarker()) {
        sound.SetState(9);
    } else if (!sound.looping) {
        sound.SetState(3);
    }
    if (music) ResumeMusic(true);
}

void OnStreamNotification(StreamVoice& voice, const int kind) {
    // Streams loop in the library: only a round ends or restarts them.
    if (kind != platform::sound::kNotifyLooped) return;
    if (voice.HasEndMarker()) {
        voice.SetState(9);
        return;
    }
    if (SoundLibrary* const library = SoundState().library.get()) library->StopVoice(voice.Voice());
    voice.SetState(0, false);
    voice.listChanged = true;
}

void StopAllSounds() {
    ManagerState& s = SoundState();
    for (const auto& set : s.agentSets) set->End();
    s.agentSets.clear();
    SoundLibrary* const library = s.library.get();
    for (const int state : kStopStates) {
        // A playing object fades towards state 3, even one from state 5 that might otherwise end
        // in 6 and start again.
        for (SoundVoice* v : Snapshot(s.objects[state])) v->SetState(v->IsPlaying() ? 4 : 3);
        for (SoundVoice* v : Snapshot(s.streams[state])) {
            if (v->Voice() == 0) continue;
            if (library != nullptr) library->StopVoice(v->Voice());
            v->SetState(3);
            static_cast<StreamVoice*>(v)->ReleaseCompanion();
        }
    }
    StopMusicObject();
    DrainSounds();
    for (SoundNotifyNode& node : s.notifyNodes) node.agent = ObjectHandle{};
    for (auto& list : s.objects) {
        for (SoundVoice* v : list) static_cast<SoundObject*>(v)->agent = ObjectHandle{};
    }
}

// Runs the update at least once, then until no voice fades and no music plays, or the limit
// passes. What is left is then cut off without a fade.
void DrainSounds() {
    ManagerState& s = SoundState();
    SoundLibrary* const library = s.library.get();
    if (library == nullptr) return;
    const std::uint32_t start = SoundNow();
    do {
        SoundUpdate();
        MusicState& music = s.music;
        if (music.handle != 0) {
            const int volume = library->GetVolume(music.handle);
            if (library->IsPlaying(music.handle) && volume >= kMusicDrainStep) {
                library->SetVolume(music.handle, volume - kMusicDrainStep);
            } else {
                library->CloseVoice(music.handle);
                music.handle = 0;
            }
        }
        if (s.voicesBusy == 0 && IsMusicPlaying() == 0) return;
        SoundSleep(kDrainSleepMs);
    } while (SoundNow() - start <= kDrainLimitMs);
    s.draining = true;
    if (s.music.handle != 0) library->CloseVoice(s.music.handle);
    s.music.handle = 0;
    for (int state = 0; state <= 6; ++state) {
        for (auto* lists : {&s.objects, &s.streams}) {
            for (SoundVoice* v : Snapshot((*lists)[state])) {
                if (v->Voice() != 0) library->StopVoice(v->Voice());
                v->SetState(3);
            }
        }
    }
    s.draining = false;
}

}  // namespace tessera
