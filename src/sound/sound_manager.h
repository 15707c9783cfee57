#pragma once
// The sound manager: the one owner of sound. It starts and stops the sound library, chooses the
// 3D provider, keeps the sound switches, channel and master volumes, the listener and the
// environment, registers the sound console commands and steps its voices every 0.1 s of frame
// time. The simulation never waits on it and never reads what it answers.

#include <cstdint>
#include <functional>
#include <memory>

#include "base/type_code.h"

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
inline constexpr std::uint32_t kSoundOn = 0x8;
inline constexpr std::uint32_t kSoundByName = 0x100;
inline constexpr std::uint32_t kSoundMusic = 0x200;

// 1 started, 0 not (no device, or an override outside 0..2). interval is the least time between
// two environment changes in ms (-1 keeps the last).
int SoundStartup(std::int32_t interval, int flags, int providerOverride);
void SoundShutdown(int flags);
bool IsSoundStarted();
int GetSoundLibraryState();
int GetSoundProviderIndex();
bool SoundProviderFailed();
void ApplyEnvironmentByName(const char* name);
// The voices' step, run every 0.1 s while the manager runs.
void SoundUpdate();

void SetSoundFeature(std::uint32_t bits, int on, int force);
void EnableSoundFeatures(std::uint32_t bits, int force);
void DisableSoundFeatures(std::uint32_t bits, int force);
std::uint32_t GetSoundFlags(std::uint32_t mask);
std::uint32_t GetSoundFeatures();
// The options' master and music volumes, 0..1.
void SetFirstSoundVolume(float volume);
void SetSecondSoundVolume(float volume);
float GetFirstSoundVolume();
float GetSecondSoundVolume();
void SetChannelVolume(int channel, float volume);
void SetListenerPosition(float x, float y, float z);
void SetListenerMode(int mode);

// Plays a sound definition once, not positioned; false when nothing started.
bool PlaySoundByName(const char* name);
// Voices alive (started, waiting or fading).
int GetActiveVoiceCount();

// The sound-set name of a unit type, kept for the type's sounds (a later name replaces an earlier
// one); "" for a type without one.
void RegisterTypeSoundSet(TypeCode code, const char* name);
const char* GetTypeSoundSet(TypeCode code);

// What SoundStartup makes its library with; null goes back to the device back end.
using SoundLibraryFactory = std::function<std::unique_ptr<platform::sound::SoundLibrary>()>;
void SetSoundLibraryFactory(SoundLibraryFactory factory);
// The library while the manager runs, else null.
platform::sound::SoundLibrary* GetSoundLibrary();

void ResetSoundManager();

}  // namespace tessera
