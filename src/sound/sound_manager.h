#pragma once
// The sound manager: the one owner of sound. It starts and stops the sound library, chooses the
// 3D provider, keeps the sound switches, group, channel, master and music volumes, the listener
// and the environment, writes its notes to the chosen sink, registers the sound console commands
// and volume hot keys, and steps its voices every 0.1 s. The simulation never waits on it and
// never reads what it answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "base/port.h"
#include "base/type_code.h"
#include "object/object_handle.h"

namespace tessera {

namespace platform::sound {
class SoundLibrary;
}

// SoundStartup flags.
inline constexpr int kSoundStartKeepTables = 0x1;  // do not load the sound data tables
inline constexpr int kSoundStartUseOverride = 0x2;
// SoundShutdown flags.
inline constexpr int kSoundShutdownKeepData = 0x1;

// Library state bits.
inline constexpr int kSoundLibraryStarted = 0x1;
inline constexpr int kSoundProviderOpen = 0x2;

// Sound switches.
inline constexpr std::uint32_t kSoundLibraryFeatures = 0x7;
inline constexpr std::uint32_t kSoundOn = 0x8;
inline constexpr std::uint32_t kSoundInterface = 0x10;
inline constexpr std::uint32_t kSoundUnits = 0x20;
inline constexpr std::uint32_t kSoundCombat = 0x40;
inline constexpr std::uint32_t kSoundAmbient = 0x80;
inline constexpr std::uint32_t kSoundByName = 0x100;
inline constexpr std::uint32_t kSoundMusic = 0x200;
inline constexpr std::uint32_t kSoundStreams = 0x400;

// 1 started, 0 not (no device, or an override outside 0..2). interval is the least time between
// two environment changes in ms (-1 keeps the last).
int SoundStartup(std::int32_t interval, int flags, int providerOverride);
void SoundShutdown(int flags);
bool IsSoundStarted();
int GetSoundLibraryState();
int GetSoundProviderIndex();
int GetSoundProviderCount();
// Null for an index of 3 or more.
const char* GetSoundProviderName(int index);
bool SoundProviderFailed();
void ApplyEnvironmentByName(const char* name);

// Runs what is due of the manager's timers: the 0.1 s update, a pending environment change and
// the music's next track and fade steps. The manager runs it on every frame.
void RunSoundTimers();
// The voices' step.
void SoundUpdate();
// Ends every agent sound set, voice and the music object, and drains (leaving a game).
void StopAllSounds();
// Runs updates until nothing plays, for at most 2.5 s.
void DrainSounds();
int SoundVoicesBusy();

void SetSoundFeature(std::uint32_t bits, int on, int force);
void EnableSoundFeatures(std::uint32_t bits, int force);
void DisableSoundFeatures(std::uint32_t bits, int force);
std::uint32_t GetSoundFlags(std::uint32_t mask);
std::uint32_t GetSoundFeatures();
// Told (changed bits, on, context) of every switch of the sound features.
using FeatureListener = void (*)(std::uint32_t changed, int on, void* context);
void AddSoundFeatureListener(FeatureListener listener, void* context);
void RemoveSoundFeatureListener(FeatureListener listener);

// The options' master and music volumes, 0..1.
void SetMasterVolume(float volume);
void SetMusicChannelVolume(float volume);
// A whole percentage of the full music volume, scaled as the options scale theirs.
void SetMusicChannelVolumePercent(int percent);
float GetMasterVolume();
float GetMusicChannelVolume();
void SetChannelVolume(int channel, float volume);
void SetSoundGroupVolume(int group, float volume);
float GetSoundGroupVolume(int group);
void FadeSoundGroupVolume(int group, std::uint32_t durationMs, float target);
void RestoreSoundGroupVolumes();
// The hot keys: 0 when the key was used, 1 otherwise.
int HandleSoundKey(std::int32_t keyCode, std::uint32_t modifiers);

void SetListenerPosition(float x, float y, float z);
void SetListenerMode(int mode);
// -1 without an in-game interface; 0 the game camera hears, 1 a model's camera does.
int GetListenerMode();
// The game camera's zoom level (0 to 5): definitions kept for the closest view play only at 5.
void SetCameraSoundState(int value);
int GetCameraSoundState();
// The point the game camera looks at, kept with the listener's ear.
void SetSoundReferencePoint(float x, float y, float z);
void GetSoundReferencePoint(float out[3]);
void SetVoiceListsEnabled(int value);
void SetAgentSoundsEnabled(int value);

// The sound events of notified plays: started (kSoundEventStarted) and ended, with the unit and
// the file's values.
inline constexpr std::uint32_t kSoundEventStarted = 0xC0100;
inline constexpr std::uint32_t kSoundEventEnded = 0xC0101;
struct SoundEvent {
    std::uint32_t code = 0;
    ObjectHandle agent;
    std::int32_t intValue = -1;
    float floatValue = -1.0f;
};
using SoundEventListener = std::function<void(const SoundEvent&)>;
// The listener's id, for its removal (0 for an empty listener). A listener hears the events until
// it is removed or the manager shuts down.
std::uint32_t AddSoundEventListener(SoundEventListener listener);
// A removed listener hears no event after, not even the rest of an event being posted.
void RemoveSoundEventListener(std::uint32_t id);

// Log sinks: the error log (default) or the sound log file.
void ChooseSoundLogFile(bool on);
bool SoundLogFileChosen();

// The sound-set name of a unit type, kept for the type's sounds (a later name replaces an earlier
// one); "" for a type without one.
void RegisterTypeSoundSet(TypeCode code, const char* name);
const char* GetTypeSoundSet(TypeCode code);

// What SoundStartup makes its library with; without one (the program's case) the device back end.
using SoundLibraryFactory = std::function<std::unique_ptr<platform::sound::SoundLibrary>()>;
class SoundLibraryMaking {
  public:
    virtual ~SoundLibraryMaking() = default;
    virtual std::unique_ptr<platform::sound::SoundLibrary> Make() const;
};
// Makes its libraries with a function (the recording libraries of tests and fuzz targets); the
// device back end while it has none.
class SoundLibraryMadeBy final : public SoundLibraryMaking {
  public:
    SoundLibraryMadeBy() = default;
    explicit SoundLibraryMadeBy(SoundLibraryFactory make) : make_(std::move(make)) {}
    std::unique_ptr<platform::sound::SoundLibrary> Make() const override;

  private:
    SoundLibraryFactory make_;
};
using SoundLibraryPort = Port<const SoundLibraryMaking>;
// The library while the manager runs, else null.
platform::sound::SoundLibrary* GetSoundLibrary();
// The library's play length of a sound file in milliseconds; 0 without a library or a file.
std::uint32_t GetSoundFileLength(const char* path);

// The window's focus: 1 when the user switched away from the application, 0 when back. It turns
// the object support library's application-active switch, and the output is silent while away.
void SoundFocusHook(int switchedAway);
// How focus changes reach SoundFocusHook: SoundStartup installs the hook, SoundShutdown removes
// it. The entry routes the device's and the window's focus notices; the default hears none.
using SoundFocusHookFn = void (*)(int switchedAway);
class SoundFocusRouting {
  public:
    virtual ~SoundFocusRouting() = default;
    virtual void Install(SoundFocusHookFn /*hook*/) const {}
    virtual void Remove() const {}
};
using SoundFocusRoutingPort = Port<const SoundFocusRouting>;

void ResetSoundManager();

}  // namespace tessera
