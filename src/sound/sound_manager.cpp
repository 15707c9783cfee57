#include "sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/option_store.h"
#include "base/step_trace.h"
#include "platform/app/application.h"
#include "platform/objects/event_dispatch.h"
#include "platform/sound/sound_library.h"
#include "platform/support/debug_log.h"
#include "sound/sound_commands.h"
#include "sound/sound_tables.h"
#include "sound/sound_voice.h"
#include "sound/unit_sounds.h"

namespace tessera {
namespace {

using platform::sound::SoundLibrary;
using platform::support::DebugLog;
using platform::support::LogLevel;

constexpr int kProviderOption = 16;
constexpr float kDistanceFactor = 0.0254f;
constexpr float kTickSeconds = 0.1f;
constexpr int kMusicChannel = 7;
constexpr std::uint32_t kInitialFlags = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400;
// Volume units per tick of a fade.
constexpr int kFadeStep = 16;

struct SoundProvider {
    const char* name;
    const char* displayText;
    int handle;
    // Bit 1: the effect amount may follow the distance.
    std::uint8_t flags;
};

constexpr SoundProvider kProviderRows[3] = {
    {"stereo", "Stereo", 0, 0},
    {"positional", "Positional", 0, 1},
    {"surround", "Surround", 0, 1},
};

struct ManagerState {
    SoundLibraryFactory factory;
    std::unique_ptr<SoundLibrary> library;
    bool running = false;
    int libraryState = 0;
    int providerIndex = 0;
    bool providerFailed = false;
    SoundProvider providers[3] = {kProviderRows[0], kProviderRows[1], kProviderRows[2]};
    std::uint32_t flags = kInitialFlags;
    std::uint32_t environmentInterval = 5000;
    std::uint32_t lastEnvironmentChange = 0;
    bool environmentChanged = false;
    int listenerMode = -1;
    float listener[3] = {};
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float elapsed = 0.0f;
    bool noDeviceReported = false;
    std::vector<std::unique_ptr<SoundObject>> voices;
    std::map<TypeCode, std::string> soundSets;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

std::int32_t ReadOption(const int n) {
    std::int32_t value = 0;
    if (OptionStore* const store = GetOptionStore()) store->GetNumber(n, value);
    return value;
}

// Plays what it is told by name for the units and the interface, beside the kept requests.
class ManagerUnitSounds final : public UnitSoundServices {
  public:
    void PlaySoundByName(const char* name) override {
        UnitSoundServices::PlaySoundByName(name);
        tessera::PlaySoundByName(name);
    }
};

ManagerUnitSounds& UnitSounds() {
    static ManagerUnitSounds services;
    return services;
}

int OnElapsedTime(std::int32_t, platform::objects::Event* event) {
    const auto* const frame = platform::objects::AsLibraryEvent(event);
    ManagerState& s = State();
    if (frame == nullptr || !s.running) return 0;
    s.elapsed += frame->Float(0);
    if (s.elapsed >= kTickSeconds) {
        s.elapsed = 0.0f;
        SoundUpdate();
    }
    return 0;
}

int OpenSoundProvider() {
    ManagerState& s = State();
    if (s.providerIndex >= 3) return 0;
    s.library->EnumerateProviders([&s](const char* name, const int handle) {
        for (SoundProvider& row : s.providers) {
            if (name != nullptr && std::strcmp(row.name, name) == 0) row.handle = handle;
        }
    });
    for (int i = s.providerIndex; i >= 0; --i) {
        const SoundProvider& row = s.providers[i];
        if (row.handle == 0) continue;
        if (s.library->OpenProvider(row.handle, kDistanceFactor)) {
            s.providerIndex = i;
            if (OptionStore* const store = GetOptionStore()) store->SetNumber(kProviderOption, i);
            return 1;
        }
        s.providerFailed = true;
    }
    return 0;
}

void ApplyPreset(const EnvironmentPreset& preset) {
    // The device back end mixes without reverberation: the preset is only noted.
    DebugLog(LogLevel::kDebug, "sound: environment %d with %zu parameters", preset.environmentIndex,
             preset.params.size());
}

void OnVoiceEnd(const platform::sound::VoiceHandle handle) {
    for (auto& voice : State().voices) {
        if (voice->Voice() == handle) voice->SetState(voice->looping ? 0 : 9);
    }
}

}  // namespace

int SoundStartup(const std::int32_t interval, const int flags, const int providerOverride) {
    TraceStep("SoundStartup");
    ManagerState& s = State();
    if (s.running) return 1;
    s.libraryState = 0;
    GetSoundTables().random.Seed(platform::app::GetTimeMs());
    if (interval != -1) s.environmentInterval = static_cast<std::uint32_t>(interval);
    std::int32_t provider = ReadOption(kProviderOption);
    if (provider < 0 || provider >= 3) provider = 0;
    if ((flags & kSoundStartUseOverride) != 0) {
        if (providerOverride < 0 || providerOverride > 2) return 0;
        provider = providerOverride;
    }
    s.providerIndex = provider;
    s.library = s.factory ? s.factory() : platform::sound::MakeDeviceSoundLibrary();
    if (!s.library || !s.library->Start()) {
        if (!s.noDeviceReported) {
            DebugLog(LogLevel::kWarning, "sound: no audio device could be opened; the game plays without sound");
            s.noDeviceReported = true;
        }
        s.library.reset();
        return 0;
    }
    s.libraryState |= kSoundLibraryStarted;
    s.providerFailed = false;
    if (OpenSoundProvider()) s.libraryState |= kSoundProviderOpen;
    s.library->SetEndCallback(OnVoiceEnd);
    if ((flags & kSoundStartKeepTables) == 0) LoadSoundData();
    RegisterSoundCommands();
    platform::objects::RegisterLibraryEventHandler(platform::objects::kLibraryEventElapsedTime, OnElapsedTime);
    s.running = true;
    SetUnitSoundServices(&UnitSounds());
    DebugLog(LogLevel::kInfo, "sound: started (%s), %u sound definitions",
             (s.libraryState & kSoundProviderOpen) != 0 ? s.providers[s.providerIndex].displayText : "no 3D provider",
             GetSoundTables().globalDefinitions.Count());
    SetFirstSoundVolume(s.masterVolume);
    return 1;
}

void SoundShutdown(const int flags) {
    TraceStep("SoundShutdown");
    ManagerState& s = State();
    if (s.running) {
        UnregisterSoundCommands();
        platform::objects::UnregisterLibraryEventHandler(platform::objects::kLibraryEventElapsedTime, OnElapsedTime);
        SetUnitSoundServices(nullptr);
    }
    s.running = false;
    s.providerFailed = false;
    // Voices close their library voices, so they go before the library.
    s.voices.clear();
    if (s.library) s.library->Shutdown();
    s.library.reset();
    s.libraryState = 0;
    ClearSoundTables((flags & kSoundShutdownKeepData) != 0);
    s.listenerMode = -1;
}

bool IsSoundStarted() {
    return State().running;
}
int GetSoundLibraryState() {
    return State().libraryState;
}
int GetSoundProviderIndex() {
    return State().providerIndex;
}
bool SoundProviderFailed() {
    return State().providerFailed;
}

void ApplyEnvironmentByName(const char* name) {
    ManagerState& s = State();
    if (name == nullptr || *name == '\0') return;
    const std::uint32_t now = platform::app::GetTimeMs();
    if (s.environmentChanged && now - s.lastEnvironmentChange <= s.environmentInterval) return;
    if (const EnvironmentPreset* const preset = FindEnvironmentPreset(name)) ApplyPreset(*preset);
    s.lastEnvironmentChange = now;
    s.environmentChanged = true;
}

void SoundUpdate() {
    ManagerState& s = State();
    if (!s.library) return;
    s.library->Update();
    auto& voices = s.voices;
    for (auto& voice : voices) {
        switch (voice->State()) {
            case 0: {
                const int result = s.library->StartVoice(voice->Voice(), 0);
                if (result == platform::sound::kStartPlayed) voice->SetState(1);
                if (result == platform::sound::kStartFailed) voice->SetState(9);
                break;
            }
            case 1:
                voice->FadeInStep();
                break;
            case 4:
            case 5:
                voice->FadeOutStep();
                break;
            default:
                break;
        }
    }
    std::erase_if(voices, [](const auto& voice) { return voice->State() == 9 || voice->State() == 3; });
}

void SetSoundFeature(const std::uint32_t bits, const int on, const int force) {
    if (on != 0) {
        EnableSoundFeatures(bits, force);
    } else {
        DisableSoundFeatures(bits, force);
    }
}

void EnableSoundFeatures(const std::uint32_t bits, const int force) {
    ManagerState& s = State();
    const std::uint32_t changed = force != 0 ? bits : bits & ~s.flags;
    if (changed == 0) return;
    s.flags |= bits;
}

void DisableSoundFeatures(const std::uint32_t bits, const int force) {
    ManagerState& s = State();
    const std::uint32_t changed = force != 0 ? bits : bits & s.flags;
    if (changed == 0) return;
    s.flags &= ~bits;
    // Switching sound off silences what plays now.
    if ((changed & kSoundOn) != 0) {
        for (auto& voice : s.voices) {
            if (s.library) s.library->StopVoice(voice->Voice());
            voice->SetState(3);
        }
    }
}

std::uint32_t GetSoundFlags(const std::uint32_t mask) {
    return State().flags & mask;
}
std::uint32_t GetSoundFeatures() {
    return State().flags;
}

void SetFirstSoundVolume(const float volume) {
    ManagerState& s = State();
    s.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.library) s.library->SetMasterVolume(static_cast<int>(s.masterVolume * platform::sound::kMaxVoiceVolume));
}

void SetSecondSoundVolume(const float volume) {
    ManagerState& s = State();
    s.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.library) s.library->SetChannelVolume(kMusicChannel, s.musicVolume);
}

float GetFirstSoundVolume() {
    return State().masterVolume;
}
float GetSecondSoundVolume() {
    return State().musicVolume;
}

void SetChannelVolume(const int channel, const float volume) {
    if (SoundLibrary* const library = State().library.get()) library->SetChannelVolume(channel, volume);
}

void SetListenerPosition(const float x, const float y, const float z) {
    ManagerState& s = State();
    s.listener[0] = x;
    s.listener[1] = y;
    s.listener[2] = z;
    if (s.library) s.library->SetListenerPosition(x, y, z);
}

void SetListenerMode(const int mode) {
    State().listenerMode = mode;
}

bool PlaySoundByName(const char* name) {
    ManagerState& s = State();
    if (!s.library || (s.flags & (kSoundOn | kSoundByName)) != (kSoundOn | kSoundByName)) return false;
    int local = 0;
    NamedSoundEntry* const definition = FindSoundDefinition(name, &local, false);
    if (definition == nullptr) return false;
    SoundTables& tables = GetSoundTables();
    char path[kSoundPathLength + 1];
    definition->PickFile(path, sizeof path, 0, 0, tables.random);
    if (path[0] == '\0') return false;
    const int priority = definition->priority +
                         ((definition->flags & kSoundPriorityByFile) != 0 ? definition->lastChosenFile : 0);
    const auto handle =
        s.library->OpenVoice(path, definition->channel, SoundLibraryFlags(definition->flags), priority);
    if (handle == 0) return false;
    auto voice = std::make_unique<SoundObject>(*s.library, handle, *definition);
    voice->file = path;
    voice->fadeInStep = kFadeStep;
    voice->fadeOutStep = kFadeStep;
    voice->looping = (definition->flags & 0x2) != 0;
    s.library->SetPitch(handle, definition->GetPitch(tables.random));
    voice->SetState(3);
    if (voice->UpdatePosition(s.listenerMode, s.listener) == 0) return false;
    const int result = s.library->StartVoice(handle, definition->volume);
    if (result == platform::sound::kStartFailed) return false;
    voice->SetState(result == platform::sound::kStartNoFreeChannel ? 0 : 2);
    s.voices.push_back(std::move(voice));
    return true;
}

int GetActiveVoiceCount() {
    return static_cast<int>(State().voices.size());
}

void RegisterTypeSoundSet(const TypeCode code, const char* name) {
    State().soundSets[code] = name != nullptr ? name : "";
}

const char* GetTypeSoundSet(const TypeCode code) {
    const auto& sets = State().soundSets;
    const auto found = sets.find(code);
    return found != sets.end() ? found->second.c_str() : "";
}

void SetSoundLibraryFactory(SoundLibraryFactory factory) {
    State().factory = std::move(factory);
}

SoundLibrary* GetSoundLibrary() {
    return State().library.get();
}

void ResetSoundManager() {
    SoundShutdown(0);
    State() = ManagerState{};
    ResetSoundTables();
}

}  // namespace tessera
