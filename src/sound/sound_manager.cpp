/*
 * Starts and stops the sound library, drives its timers and holds volumes, feature switches,
 * listener and environment in the one state that SoundState() returns. After SoundStartup,
 * elapsed-time events reach RunSoundTimers, which runs updates, delayed environment changes and
 * music steps. Master, music and group volumes are stored even without a library and passed on
 * only while one exists. SoundShutdown undoes the registrations and detaches the voices before the
 * library goes, and ResetSoundManager goes on to replace the whole state.
 */
#include "sound/sound_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/game_constants.h"
#include "base/option_store.h"
#include "base/step_trace.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/system_services.h"
#include "platform/sound/sound_library.h"
#include "sound/sound_clock.h"
#include "sound/sound_commands.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_music.h"
#include "sound/sound_names.h"
#include "sound/sound_plays.h"
#include "sound/sound_tables.h"

namespace tessera {
namespace {

using platform::sound::SoundLibrary;

constexpr int kProviderOption = 16;
constexpr float kDistanceFactor = 0.0254f;
// Key events of the object support library: {key code, modifier bits}.
constexpr std::uint32_t kKeyEvent = 8;
constexpr std::int32_t kVolumeUpKey = 517;
constexpr std::int32_t kVolumeDownKey = 519;
constexpr std::uint32_t kMasterModifier = 2;
constexpr std::uint32_t kMusicModifier = 4;
constexpr float kVolumeStep = 0.1f;
constexpr int kMusicOption = 19;
constexpr int kSoundOnOption = 21;
constexpr const char* kHotKeySection = "SoundKeys";
constexpr const char* kHotKeyNames[2] = {"MusicToggle", "SoundToggle"};

// One output provider: name is matched against what the library reports, and handle stays 0 until
// that name is found. A row with handle 0 is passed over when a provider is opened.
struct SoundProvider {
    const char* name;
    const char* displayText;
    int handle;
    int speakerValue;
    // Bit 1: the effect amount may follow the distance.
    std::uint8_t flags;
};

// The row order is the fallback order, tried from the chosen index down to 0. The provider option
// stores the index, so moving a row would change what a stored option selects.
constexpr SoundProvider kProviderRows[3] = {
    {"stereo", "Stereo", 0, 0, 0},
    {"positional", "Positional", 0, 1, 1},
    {"surround", "Surround", 0, 2, 1},
};

// The channels of each group; a channel's volume is its base volume times its first group's.
constexpr std::uint32_t kGroupMasks[kSoundGroups] = {0x000F, 0x0010, 0x0020, 0x0040,
                                                     0x0100, 0x0080, 0x0E00, 0xF000};
// Channels the master volume leaves alone: the music's.
constexpr std::uint32_t kChannelsOutsideMaster = 1u << kMusicChannel;

// A writable copy of the rows, because the library's handles are written into it. The handles
// outlast a shutdown; ResetSoundManager puts the constant rows back.
SoundProvider& Provider(const int i) {
    static SoundProvider providers[3] = {kProviderRows[0], kProviderRows[1], kProviderRows[2]};
    return providers[i];
}

std::int32_t ReadOption(const int n) {
    std::int32_t value = 0;
    if (OptionStore* const store = GetOptionStore()) store->GetNumber(n, value);
    return value;
}

void WriteOption(const int n, const std::int32_t value) {
    if (OptionStore* const store = GetOptionStore()) store->SetNumber(n, value);
}

int OnElapsedTime(std::int32_t, platform::objects::Event*) {
    RunSoundTimers();
    return 0;
}

// Returns 0 when the key was used and 1 when it was not, also for an event that is no library
// event.
int OnKey(std::int32_t, platform::objects::Event* event) {
    const auto* const key = platform::objects::AsLibraryEvent(event);
    if (key == nullptr) return 1;
    return HandleSoundKey(static_cast<std::int32_t>(key->Word(0)), key->Word(1));
}

int OpenSoundProvider() {
    ManagerState& s = SoundState();
    if (s.providerIndex >= 3) return 0;
    s.library->EnumerateProviders([](const char* name, const int handle) {
        for (int i = 0; i < 3; ++i) {
            if (name != nullptr && std::strncmp(Provider(i).name, name, 64) == 0) Provider(i).handle = handle;
        }
    });
    // From index 2, with surround not reported, row 2 is skipped, row 1 is tried and row 0 is the
    // last resort. Only a failed opening sets providerFailed; a skipped row does not. The index
    // that opened is written back to the option, so the next start begins there.
    for (int i = s.providerIndex; i >= 0; --i) {
        const SoundProvider& row = Provider(i);
        if (row.handle == 0) continue;
        if (s.library->OpenProvider(row.handle, kDistanceFactor)) {
            s.providerIndex = i;
            WriteOption(kProviderOption, i);
            s.library->SetSpeakerSetting(row.speakerValue);
            return 1;
        }
        s.providerFailed = true;
    }
    return 0;
}

void ApplyEnvironmentPreset(const char* name) {
    ManagerState& s = SoundState();
    const EnvironmentPreset* const preset = FindEnvironmentPreset(name);
    if (preset == nullptr || !s.library) return;
    // A preset with an unknown environment name has index -1: the base environment then stays as
    // it is, but the preset's parameters are still sent. An unknown preset changes nothing.
    if (preset->environmentIndex >= 0 && preset->environmentIndex < platform::sound::kEnvironmentCount) {
        s.library->SetEnvironment(preset->environmentIndex);
    }
    std::vector<std::pair<int, float>> params;
    for (const EffectParam& p : preset->params) params.emplace_back(p.id, p.value);
    s.library->SetEnvironmentParams(params);
}

// Suspends (off) or resumes (on) the voices whose kinds are among kinds.
void SwitchVoices(const bool on, const std::uint32_t kinds) {
    ManagerState& s = SoundState();
    SoundLibrary* const library = s.library.get();
    if (library == nullptr) return;
    auto matches = [kinds](const SoundVoice* v) { return (v->flags & kinds) != 0; };
    if (on) {
        // State 8 is the list of suspended voices. SetState moves a voice to another list, so the
        // loop walks a copy.
        for (SoundVoice* v : std::vector<SoundVoice*>(s.objects[8].begin(), s.objects[8].end())) {
            if (!matches(v)) continue;
            auto* const sound = static_cast<SoundObject*>(v);
            const int result = library->StartVoice(sound->Voice(), 0);
            // Without a free channel the voice goes to state 0, where an update can start it
            // later, so it is not lost. The streams below do the same.
            sound->SetState(result == platform::sound::kStartNoFreeChannel ? 0 : 1);
        }
        for (SoundVoice* v : std::vector<SoundVoice*>(s.streams[8].begin(), s.streams[8].end())) {
            if (!matches(v)) continue;
            auto* const stream = static_cast<StreamVoice*>(v);
            stream->BindCompanion();
            const int result = library->StartVoice(stream->Voice(), stream->TargetVolume());
            stream->SetState(result == platform::sound::kStartNoFreeChannel ? 0 : 2);
        }
        return;
    }
    // Walked on copies as well. The target states 3 and 8 are not among those visited, so no voice
    // is handled twice.
    for (const int state : {0, 1, 2, 6, 7, 5}) {
        for (SoundVoice* v : std::vector<SoundVoice*>(s.objects[state].begin(), s.objects[state].end())) {
            if (!matches(v)) continue;
            library->SetVolume(v->Voice(), 0);
            library->StopVoice(v->Voice());
            // A looping sound is suspended in state 8 and can resume, while one that plays once is
            // stopped for good in state 3. Streams go to state 8 whether or not they loop.
            v->SetState(static_cast<SoundObject*>(v)->looping ? 8 : 3);
        }
        for (SoundVoice* v : std::vector<SoundVoice*>(s.streams[state].begin(), s.streams[state].end())) {
            if (!matches(v)) continue;
            library->StopVoice(v->Voice());
            v->SetState(8);
        }
    }
}

void TellFeatureListeners(const std::uint32_t changed, const int on) {
    // A listener may remove itself: call a copy.
    const auto listeners = SoundState().featureListeners;
    // Because the round runs over the copy, a listener that another one removes during the round
    // still gets this call.
    for (const auto& [listener, context] : listeners) listener(changed, on, context);
}

// Sends a channel its base volume times the volume of the first group whose mask has it, or times
// 1 if no group does. Channel 10 has bit 0x0400, which lies in 0x0E00, so it uses group 6: base
// 0.5 and group volume 0.5 give 0.25.
void ApplyChannel(const int channel) {
    ManagerState& s = SoundState();
    if (!s.library) return;
    float group = 1.0f;
    for (int g = 0; g < kSoundGroups; ++g) {
        if ((kGroupMasks[g] & (1u << channel)) != 0) {
            group = s.groupVolumes[g];
            break;
        }
    }
    s.library->SetChannelVolume(channel, s.channelBase[channel] * group);
}

}  // namespace

// Made on first use and never moved. ResetSoundManager assigns a new value to the same object, so
// references to it stay valid.
ManagerState& SoundState() {
    static ManagerState state;
    return state;
}

// Returns 1 when sound is running, also if it already was, and 0 for an override outside 0 to 2 or
// when no device opens. An interval of -1 keeps the current environment interval.
int SoundStartup(const std::int32_t interval, const int flags, const int providerOverride) {
    TraceStep("SoundStartup");
    ManagerState& s = SoundState();
    if (s.running) return 1;
    s.fileSinkChosen = false;
    s.libraryState = 0;
    s.draining = false;
    GetSoundTables().random.Seed(SoundNow());
    if (interval != -1) s.environmentInterval = static_cast<std::uint32_t>(interval);
    for (GroupFade& fade : s.fades) fade.active = false;
    std::int32_t provider = ReadOption(kProviderOption);
    // A stored option out of range falls back to provider 0, whereas an override out of range,
    // below, refuses the start.
    if (provider < 0 || provider >= 3) provider = 0;
    s.providerIndex = provider;
    if ((flags & kSoundStartUseOverride) != 0) {
        if (providerOverride < 0 || providerOverride > 2) return 0;
        s.providerIndex = providerOverride;
    }
    s.library = SoundLibraryPort::Get().Make();
    if (!s.library || !s.library->Start()) {
        // The flag outlasts a shutdown, so repeated attempts on a machine without a device write
        // one note until the manager is reset.
        if (!s.noDeviceReported) {
            SoundNote(1, "sound: no audio device could be opened; the game plays without sound");
            s.noDeviceReported = true;
        }
        s.library.reset();
        return 0;
    }
    s.libraryState |= kSoundLibraryStarted;
    SoundFocusRoutingPort::Get().Install(SoundFocusHook);
    s.providerFailed = false;
    // Failing to open a provider does not fail the start: the library runs on, and only the
    // provider bit stays clear.
    if (OpenSoundProvider()) {
        s.library->SetEnvironment(0);
        s.libraryState |= kSoundProviderOpen;
    }
    // Finds the owner of a library voice by its handle: the music first, then sounds, then
    // streams. Each match returns at once, because the handler may move the voice between the
    // lists being walked. A handle that nobody owns is ignored.
    s.library->SetEndCallback([](const platform::sound::VoiceHandle voice, const int kind) {
        ManagerState& state = SoundState();
        if (voice == state.music.handle) {
            OnMusicNotification(kind);
            return;
        }
        for (auto& list : state.objects) {
            for (SoundVoice* v : list) {
                if (v->Voice() == voice) return OnSoundObjectNotification(*static_cast<SoundObject*>(v), kind);
            }
        }
        for (auto& list : state.streams) {
            for (SoundVoice* v : list) {
                if (v->Voice() == voice) return OnStreamNotification(*static_cast<StreamVoice*>(v), kind);
            }
        }
    });
    InstallPlayNotifications(*s.library);
    if ((flags & kSoundStartKeepTables) == 0) LoadSoundData();
    RegisterSoundCommands();
    s.tick.Schedule(SoundNow(), kTickMs);
    platform::objects::RegisterLibraryEventHandler(platform::objects::kLibraryEventElapsedTime, OnElapsedTime);
    s.running = true;
    // Each start sets the groups back to full volume, which also sends the new library the base
    // volume of every channel in a group.
    for (int g = 0; g < kSoundGroups; ++g) SetSoundGroupVolume(g, 1.0f);
    platform::objects::RegisterLibraryEventHandler(kKeyEvent, OnKey);
    for (int i = 0; i < 2; ++i) s.hotKeys[i] = GetGameConstInt(kHotKeySection, kHotKeyNames[i]);
    InstallUnitSoundServices(true);
    s.failedNames.clear();
    SoundNote(2, "sound: started (%s), %u sound definitions",
              (s.libraryState & kSoundProviderOpen) != 0 ? Provider(s.providerIndex).displayText : "no 3D provider",
              GetSoundTables().globalDefinitions.Count());
    // The master volume kept from before goes to the new library, which knows nothing of it yet.
    SetMasterVolume(s.masterVolume);
    // Both bits are needed: the startup environment is applied only with a provider open.
    if (s.libraryState == (kSoundLibraryStarted | kSoundProviderOpen)) {
        ApplyEnvironmentByName(sound_names::kStartupEnvironment);
    }
    return 1;
}

// May be called when sound never started or a start failed: only what a full start registers is
// undone under the running test, and the rest is cleared either way. Kept voices stay in their
// map, but lose their library voices.
void SoundShutdown(const int flags) {
    TraceStep("SoundShutdown");
    ManagerState& s = SoundState();
    s.failedNames.clear();
    s.providerFailed = false;
    if (s.running) {
        platform::objects::UnregisterLibraryEventHandler(kKeyEvent, OnKey);
        UnregisterSoundCommands();
        platform::objects::UnregisterLibraryEventHandler(platform::objects::kLibraryEventElapsedTime, OnElapsedTime);
        InstallUnitSoundServices(false);
    }
    // Cleared early, so that a shutdown from within SoundUpdate stops RunSoundTimers from
    // scheduling another tick.
    s.running = false;
    ClearAgentSoundSets();
    s.unitCooldowns.clear();
    // Voices whose closing was put off are closed now, as their handles mean nothing once the
    // library is gone.
    if (s.library) {
        for (const auto handle : s.deferredClose) s.library->CloseVoice(handle);
    }
    s.deferredClose.clear();
    s.environmentTimer.Cancel();
    s.tick.Cancel();
    StopMusicNow();
    s.music.object.Reset();
    // End markers go; voices that callers still hold lose their library voices with the library.
    for (auto* lists : {&s.objects, &s.streams}) {
        for (auto& list : *lists) {
            // Clearing an end marker can drop a voice's last reference and take it off its list,
            // hence the copy.
            for (SoundVoice* v : std::vector<SoundVoice*>(list.begin(), list.end())) v->ClearEndMarker();
        }
    }
    for (auto* lists : {&s.objects, &s.streams}) {
        for (auto& list : *lists) {
            for (SoundVoice* v : list) {
                if (s.library && v->Voice() != 0) s.library->CloseVoice(v->Voice());
                // The voices left are held by callers. Forgetting the handle keeps them from later
                // using one that belonged to the closed library.
                v->ForgetVoice();
            }
        }
    }
    if (s.library) {
        s.library->Shutdown();
        SoundFocusRoutingPort::Get().Remove();
    }
    s.library.reset();
    s.libraryState = 0;
    ClearSoundTables((flags & kSoundShutdownKeepData) != 0);
    if ((flags & kSoundShutdownKeepData) == 0) ResetMusicState();
    s.notifyNodes.clear();
    s.featureListeners.clear();
    s.eventListeners.clear();
    s.fileSinkChosen = false;
    s.listenerMode = -1;
}

bool IsSoundStarted() {
    return SoundState().running;
}
int GetSoundLibraryState() {
    return SoundState().libraryState;
}
int GetSoundProviderIndex() {
    return SoundState().providerIndex;
}
int GetSoundProviderCount() {
    return 3;
}
const char* GetSoundProviderName(const int index) {
    return index >= 0 && index < 3 ? Provider(index).displayText : nullptr;
}
// Needs an open provider as well as its flag, because providerIndex names a row even when opening
// failed.
bool DistanceEffectAllowed() {
    const ManagerState& s = SoundState();
    return (s.libraryState & kSoundProviderOpen) != 0 && (Provider(s.providerIndex).flags & 1) != 0;
}

bool SoundProviderFailed() {
    return SoundState().providerFailed;
}

// Limits how often the environment changes. The first request, or one later than the interval,
// applies at once; an earlier one is stored and a timer started. While the timer runs, a new
// request only replaces the stored name, so the last one wins.
void ApplyEnvironmentByName(const char* name) {
    ManagerState& s = SoundState();
    if (name == nullptr) return;
    if (s.environmentTimer.active) {
        s.pendingEnvironment.assign(name, strnlen(name, 260));
        return;
    }
    const std::uint32_t now = SoundNow();
    // Unsigned subtraction stays right when the clock wraps. With an interval of 1000 and the last
    // change at 5000, a request at 5400 waits (400 is not above 1000) and one at 6001 applies at
    // once.
    if (!s.environmentChanged || now - s.lastEnvironmentChange > s.environmentInterval) {
        ApplyEnvironmentPreset(name);
        s.lastEnvironmentChange = now;
        s.environmentChanged = true;
        return;
    }
    s.pendingEnvironment.assign(name, strnlen(name, 260));
    // The wait counts from this request, not from the last change.
    s.environmentTimer.Schedule(now, s.environmentInterval);
}

void ApplyPendingEnvironment() {
    ManagerState& s = SoundState();
    // The timer is cancelled before the preset is applied, or later requests would go on being
    // stored as if one were pending.
    s.environmentTimer.Cancel();
    ApplyEnvironmentPreset(s.pendingEnvironment.c_str());
    s.lastEnvironmentChange = SoundNow();
    s.environmentChanged = true;
}

void RunSoundTimers() {
    ManagerState& s = SoundState();
    const std::uint32_t now = SoundNow();
    if (s.tick.Due(now)) {
        // Cancelled before the update and scheduled again from now, so a long pause leads to one
        // update and not a burst of missed ones. No new tick is set if the update shut the sound
        // down.
        s.tick.Cancel();
        SoundUpdate();
        if (s.running) s.tick.Schedule(now, kTickMs);
    }
    if (s.environmentTimer.Due(now)) ApplyPendingEnvironment();
    if (s.music.nextTrack.Due(now)) PlayPendingMusic();
    if (s.music.fade.Due(now)) MusicFadeStep();
}

void SetSoundFeature(const std::uint32_t bits, const int on, const int force) {
    if (on != 0) {
        EnableSoundFeatures(bits, force);
    } else {
        DisableSoundFeatures(bits, force);
    }
}

// Works on the bits that really change: with flags 0x1 and bits 0x3, only 0x2 is new. With force,
// all the given bits count as changed, which repeats the work for features already on.
void EnableSoundFeatures(const std::uint32_t bits, const int force) {
    ManagerState& s = SoundState();
    std::uint32_t changed = force != 0 ? bits : bits & ~s.flags;
    if (changed == 0) return;
    s.flags |= bits;
    // Listeners run after the flags are stored, so they can read the new state, and they get the
    // change before it is widened below.
    TellFeatureListeners(changed, 1);
    if (s.library) s.library->SetFeatures(changed & kSoundLibraryFeatures, true);
    std::uint32_t kinds = 0;
    if ((changed & kSoundOn) != 0) {
        // Switching sound on as a whole also resumes the kinds whose own switch is still on. Kinds
        // that were switched off separately stay suspended.
        changed |= s.flags & (kSoundInterface | kSoundUnits | kSoundStreams);
        kinds = 0xA0;
    }
    if ((changed & kSoundInterface) != 0) kinds |= kVoiceKindInterface;
    if ((changed & kSoundStreams) != 0) kinds |= kVoiceKindStream;
    if ((changed & kSoundUnits) != 0) kinds |= 0x14;
    SwitchVoices(true, kinds);
    if ((changed & kSoundMusic) != 0) SetMusicOn(1, force != 0);
}

void DisableSoundFeatures(const std::uint32_t bits, const int force) {
    ManagerState& s = SoundState();
    std::uint32_t changed = force != 0 ? bits : bits & s.flags;
    if (changed == 0) return;
    // Only the given bits are cleared. Switching all sound off leaves the switches of the single
    // kinds set, which is how a later switch-on knows what to resume.
    s.flags &= ~bits;
    TellFeatureListeners(changed, 0);
    if (s.library) s.library->SetFeatures(changed & kSoundLibraryFeatures, false);
    std::uint32_t kinds = 0;
    if ((changed & kSoundOn) != 0) {
        changed |= s.flags & (kSoundInterface | kSoundUnits | kSoundStreams);
        kinds = kVoiceKinds;
    } else {
        if ((changed & kSoundInterface) != 0) kinds |= kVoiceKindInterface;
        if ((changed & kSoundUnits) != 0) kinds |= 0x14;
        if ((changed & kSoundStreams) != 0) kinds |= kVoiceKindStream;
    }
    SwitchVoices(false, kinds);
    if ((changed & kSoundMusic) != 0) SetMusicOn(0, force != 0);
}

std::uint32_t GetSoundFlags(const std::uint32_t mask) {
    return SoundState().flags & mask;
}
std::uint32_t GetSoundFeatures() {
    return SoundState().flags;
}

void AddSoundFeatureListener(const FeatureListener listener, void* const context) {
    // The function is the key, so adding it again replaces its context and it is still called
    // once.
    if (listener != nullptr) SoundState().featureListeners[listener] = context;
}

void RemoveSoundFeatureListener(const FeatureListener listener) {
    SoundState().featureListeners.erase(listener);
}

// Sets the base volume of each channel except the music's and the library's own master volume. The
// stored value is what the caller chose, even when the output is silent.
void SetMasterVolume(const float volume) {
    ManagerState& s = SoundState();
    s.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < platform::sound::kLibraryChannels; ++i) {
        if ((kChannelsOutsideMaster & (1u << i)) != 0) continue;
        s.channelBase[i] = s.masterVolume;
        ApplyChannel(i);
    }
    // Away from the application the output is silent; the chosen volume comes back with the focus.
    const float output = platform::objects::IsApplicationActive() != 0 ? s.masterVolume : 0.0f;
    if (s.library) s.library->SetMasterVolume(static_cast<int>(output * platform::sound::kMaxVoiceVolume));
}

void SoundFocusHook(const int switchedAway) {
    // The active flag must be set first, because SetMasterVolume reads it to choose between
    // silence and the stored volume.
    platform::objects::SetApplicationActive(switchedAway != 0 ? 0 : 1);
    SetMasterVolume(SoundState().masterVolume);
}

void SetMusicChannelVolume(const float volume) {
    ManagerState& s = SoundState();
    s.musicChannelVolume = std::clamp(volume, 0.0f, 1.0f);
    // The music channel has a base of its own that SetMasterVolume skips, so the two volumes can
    // be set in either order.
    s.channelBase[kMusicChannel] = s.musicChannelVolume;
    if (s.library) s.library->SetChannelVolume(kMusicChannel, s.musicChannelVolume * s.groupVolumes[kMusicGroup]);
}

void SetMusicChannelVolumePercent(const int percent) {
    SetMusicChannelVolume(static_cast<float>(percent) * kOptionScaleFactor);
}

float GetMasterVolume() {
    return SoundState().masterVolume;
}
float GetMusicChannelVolume() {
    return SoundState().musicChannelVolume;
}

void SetChannelVolume(const int channel, const float volume) {
    if (channel < 0 || channel >= platform::sound::kLibraryChannels) return;
    // Goes straight to the library without touching the base or group volume, so the next master
    // or group change overwrites it.
    if (SoundLibrary* const library = SoundState().library.get()) library->SetChannelVolume(channel, volume);
}

void SetSoundGroupVolume(const int group, const float volume) {
    ManagerState& s = SoundState();
    if (group < 0 || group >= kSoundGroups) return;
    // Stored as given, without a clamp, and kept even when there is no library to tell.
    s.groupVolumes[group] = volume;
    if (!s.library) return;
    for (int i = 0; i < platform::sound::kLibraryChannels; ++i) {
        if ((kGroupMasks[group] & (1u << i)) != 0) s.library->SetChannelVolume(i, volume * s.channelBase[i]);
    }
}

float GetSoundGroupVolume(const int group) {
    return group >= 0 && group < kSoundGroups ? SoundState().groupVolumes[group] : 0.0f;
}

void FadeSoundGroupVolume(const int group, const std::uint32_t durationMs, const float target) {
    ManagerState& s = SoundState();
    if (group < 0 || group >= kSoundGroups) return;
    // Only records the fade and changes no volume here. It starts from the group's current volume
    // and replaces a running fade.
    s.fades[group] = GroupFade{true, s.groupVolumes[group], target, SoundNow(), durationMs};
}

void RestoreSoundGroupVolumes() {
    ManagerState& s = SoundState();
    for (int g = 0; g < kSoundGroups; ++g) {
        // A group at 1 with a fade running is included, since that fade would still carry it to
        // another volume. Groups resting at 1 are left alone.
        if (s.groupVolumes[g] != 1.0f || s.fades[g].active) FadeSoundGroupVolume(g, 1000, 1.0f);
    }
}

// Returns 0 when the key was used and 1 to pass it on. The master modifier is looked at first, so
// with both modifiers held a volume key changes the master volume and not the music. The toggle
// keys work only with the master modifier.
int HandleSoundKey(const std::int32_t key, const std::uint32_t modifiers) {
    ManagerState& s = SoundState();
    if ((modifiers & kMasterModifier) != 0) {
        if (key == kVolumeUpKey) {
            // The stored volume is the starting point, so steps add up even while the output is
            // silent. From 0.95 one step ends at 1, not 1.05.
            SetMasterVolume(std::min(s.masterVolume + kVolumeStep, 1.0f));
            return 0;
        }
        if (key == kVolumeDownKey) {
            SetMasterVolume(std::max(s.masterVolume - kVolumeStep, 0.0f));
            return 0;
        }
        for (int i = 0; i < 2; ++i) {
            // A hot key of 0 is not assigned and must not match a key event with code 0.
            if (s.hotKeys[i] == 0 || key != s.hotKeys[i]) continue;
            const int option = i == 0 ? kMusicOption : kSoundOnOption;
            const std::int32_t value = ReadOption(option) != 0 ? 0 : 1;
            WriteOption(option, value);
            SetSoundFeature(i == 0 ? kSoundMusic : kSoundOn, value, 0);
            return 0;
        }
    }
    if ((modifiers & (kMasterModifier | kMusicModifier)) != 0) {
        if (key == kVolumeUpKey && (modifiers & kMusicModifier) != 0) {
            SetMusicChannelVolume(std::min(s.musicChannelVolume + kVolumeStep, 1.0f));
            return 0;
        }
        if (key == kVolumeDownKey && (modifiers & kMusicModifier) != 0) {
            SetMusicChannelVolume(std::max(s.musicChannelVolume - kVolumeStep, 0.0f));
            return 0;
        }
    }
    return 1;
}

void SetListenerPosition(const float x, const float y, const float z) {
    ManagerState& s = SoundState();
    s.listener[0] = x;
    s.listener[1] = y;
    s.listener[2] = z;
    if (s.library) s.library->SetListenerPosition(x, y, z);
}

void SetListenerMode(const int mode) {
    SoundState().listenerMode = mode;
}

int GetListenerMode() {
    return SoundState().listenerMode;
}
void SetCameraSoundState(const int value) {
    SoundState().cameraState = value;
}
int GetCameraSoundState() {
    return SoundState().cameraState;
}
void SetSoundReferencePoint(const float x, const float y, const float z) {
    float* const point = SoundState().referencePoint;
    point[0] = x;
    point[1] = y;
    point[2] = z;
}
void GetSoundReferencePoint(float out[3]) {
    std::copy_n(SoundState().referencePoint, 3, out);
}
void SetVoiceListsEnabled(const int value) {
    SoundState().voiceListsEnabled = value;
}
void SetAgentSoundsEnabled(const int value) {
    SoundState().agentSoundsEnabled = value;
}
int SoundVoicesBusy() {
    return SoundState().voicesBusy;
}

std::uint32_t AddSoundEventListener(SoundEventListener listener) {
    // An empty function gets id 0, which is never given to a listener, so removing it later does
    // nothing.
    if (!listener) return 0;
    // Ids are never given twice in the process (not even across a manager's restart), so that a
    // late removal cannot take another's listener; 0 is none.
    static std::uint32_t next = 0;
    auto& listeners = SoundState().eventListeners;
    do {
        ++next;
    } while (next == 0 || listeners.contains(next));
    listeners.emplace(next, std::move(listener));
    return next;
}

void RemoveSoundEventListener(const std::uint32_t id) {
    SoundState().eventListeners.erase(id);
}

SoundLibrary* GetSoundLibrary() {
    return SoundState().library.get();
}

std::uint32_t GetSoundFileLength(const char* const path) {
    SoundLibrary* const library = SoundState().library.get();
    return library != nullptr && path != nullptr && *path != '\0' ? library->FileLength(path) : 0;
}

void ResetSoundManager() {
    // Comes first because it needs the library and the voice lists that are replaced below.
    SoundShutdown(0);
    ManagerState& s = SoundState();
    s.music.object.Reset();
    // References held by the state are dropped while the lists still exist, so voices that end
    // here can leave them in order.
    s.kept.clear();
    s.agentSets.clear();
    // Voices that callers still hold outlive the lists.
    for (auto* lists : {&s.objects, &s.streams}) {
        for (auto& list : *lists) {
            // A voice that outlives the reset must be off its list before the state is replaced,
            // or it would later try to leave a list that is gone. The copy allows for the list
            // shrinking.
            for (SoundVoice* v : std::vector<SoundVoice*>(list.begin(), list.end())) v->Unlist();
        }
    }
    s = ManagerState{};
    for (int i = 0; i < 3; ++i) Provider(i) = kProviderRows[i];
    ResetSoundTables();
    SoundLibraryPort::TakeBack();
}

std::unique_ptr<platform::sound::SoundLibrary> SoundLibraryMaking::Make() const {
    return platform::sound::MakeDeviceSoundLibrary();
}

std::unique_ptr<platform::sound::SoundLibrary> SoundLibraryMadeBy::Make() const {
    // Uses the supplied maker if there is one, and otherwise makes the device library.
    return make_ ? make_() : SoundLibraryMaking::Make();
}

}  // namespace tessera
