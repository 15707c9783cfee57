#pragma once
// The sound manager's state, shared by the files of the manager (start-up and switches, the
// update, plays, sound objects, music, agent sound sets, saving). Not for other subsystems.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "object/object_handle.h"
#include "platform/sound/sound_library.h"
#include "sound/sound_manager.h"
#include "sound/sound_definition.h"
#include "sound/sound_effects.h"
#include "sound/sound_voice.h"

namespace tessera {

inline constexpr int kSoundGroups = 8;
inline constexpr int kMusicChannel = 7;
inline constexpr int kMusicGroup = 5;
inline constexpr int kMusicFadeMs = 1000;
inline constexpr std::uint32_t kMusicTrackPauseMs = 20000;
inline constexpr std::uint32_t kTickMs = 100;
inline constexpr std::uint32_t kMusicFadeStepMs = 50;

struct GroupFade {
    bool active = false;
    float from = 0.0f;
    float to = 0.0f;
    std::uint32_t start = 0;
    std::uint32_t duration = 0;
};

// A one-shot timer of the manager, due at a time of the sound clock.
struct SoundTimer {
    bool active = false;
    std::uint32_t due = 0;
    void Schedule(std::uint32_t now, std::uint32_t afterMs) {
        active = true;
        due = now + afterMs;
    }
    void Cancel() { active = false; }
    bool Due(std::uint32_t now) const { return active && static_cast<std::int32_t>(now - due) >= 0; }
};

// The unit and values a notified play tells its listeners of.
struct SoundNotifyNode {
    ObjectHandle agent;
    std::int32_t intValue = -1;
    float floatValue = -1.0f;
};

struct MusicState {
    platform::sound::VoiceHandle handle = 0;
    std::int32_t volume = 100;
    int on = 1;
    std::string currentName;
    std::string pendingName;
    std::vector<std::string> playList;
    std::int32_t position = 0;
    std::string listKey;
    std::int32_t listStart = -1;
    SoundTimer nextTrack;
    SoundTimer fade;
    bool fadeStartPending = false;
    std::uint32_t fadeStart = 0;
    std::uint32_t fadeDuration = kMusicFadeMs;
    bool fadeOut = true;
    SoundRef<SoundObject> object;
};

struct AgentSoundEmitter {
    ObjectHandle agent;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::int32_t parameter = 0;
    std::uint32_t flags = 0;
    bool followsAgent = false;
    float chosen[3] = {};
    bool SamePlace(ObjectHandle a, float px, float py, float w, float h) const {
        return agent == a && x == px && y == py && width == w && height == h;
    }
};

struct AgentSoundSet {
    std::string name;
    SoundRef<SoundObject> voice;
    AgentSoundEmitter* current = nullptr;
    // In the order they were added (a re-added one moves to the end).
    std::list<AgentSoundEmitter> emitters;

    void Update();
    AgentSoundEmitter* FindNearestEmitter(float maxSquared, float out[3], bool& fixed);
    void RemoveEmitter(ObjectHandle agent, float x, float y, float width, float height);
    // Fades the voice out and lets it go (the set ends).
    void End();
};

// A voice the game keeps across a saved game (sound_keeper.h): one of the two is set.
struct KeptVoice {
    SoundRef<SoundObject> sound;
    SoundRef<StreamVoice> stream;
};

struct ManagerState {
    std::unique_ptr<platform::sound::SoundLibrary> library;
    bool running = false;
    int libraryState = 0;
    int providerIndex = 0;
    bool providerFailed = false;
    // Every switch on.
    std::uint32_t flags = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400;
    std::uint32_t environmentInterval = 5000;
    std::uint32_t lastEnvironmentChange = 0;
    bool environmentChanged = false;
    std::string pendingEnvironment;
    SoundTimer environmentTimer;
    int listenerMode = -1;
    int cameraState = 0;
    float listener[3] = {};
    float referencePoint[3] = {};
    int voiceListsEnabled = 1;
    int agentSoundsEnabled = 1;
    bool draining = false;
    int voicesBusy = 0;
    float masterVolume = 1.0f;
    float musicChannelVolume = 1.0f;
    float groupVolumes[kSoundGroups] = {1, 1, 1, 1, 1, 1, 1, 1};
    float channelBase[platform::sound::kLibraryChannels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    GroupFade fades[kSoundGroups];
    std::int32_t hotKeys[2] = {0, 0};
    SoundTimer tick;
    bool noDeviceReported = false;
    bool fileSinkChosen = false;

    VoiceStateLists objects;
    VoiceStateLists streams;
    std::vector<platform::sound::VoiceHandle> deferredClose;

    // Lower-case names to the time their suppression ends.
    std::map<std::string, std::uint32_t> failedNames;
    std::map<ObjectHandle, std::uint32_t> unitCooldowns;
    std::list<SoundNotifyNode> notifyNodes;
    std::int32_t unitTypeCategory = -1;
    std::string unitTypeSoundName;

    std::map<FeatureListener, void*> featureListeners;
    // By id, in the order they were added.
    std::map<std::uint32_t, SoundEventListener> eventListeners;

    MusicState music;
    std::vector<std::unique_ptr<AgentSoundSet>> agentSets;
    // By handle, so that a save writes them in one order.
    std::map<std::uint32_t, KeptVoice> kept;
    std::uint32_t nextKeptHandle = 1;
};

ManagerState& SoundState();

// Shared steps of the manager's parts.
void OnSoundObjectNotification(SoundObject& sound, int kind);
void OnStreamNotification(StreamVoice& voice, int kind);
void OnMusicNotification(int kind);
void ApplyPendingEnvironment();
void MusicFadeStep();
void PlayPendingMusic();
void ClearAgentSoundSets();
void ResetMusicState();
// What a play or a sound object takes from its definition: distances and the cone.
void CopyDefinitionToParams(const NamedSoundEntry& definition, SoundPlayParams& params);
// Whether the provider in use scales effects by distance.
bool DistanceEffectAllowed();
void InstallPlayNotifications(platform::sound::SoundLibrary& library);
// Notes of the sound code: the current sink (the error log, or the log file while it is chosen).
void SoundNote(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tessera
