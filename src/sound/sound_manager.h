#pragma once
// The sound manager's start and stop and the switches the options reach. Until the sound library
// is wired in, the manager keeps its settings and plays nothing.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

// Starts the sound manager; reads the output mode (option 16, values above 2 count as 0) and the
// two start parameters (options 27 and 28).
void SoundStartup(int bufferMs, int flags, int device);
// The sound mode number: the output mode chosen at start-up.
int GetSoundMode();
// Runs only in sound mode 3.
void SoundModeThreeStep(const char* name);
// Stops the whole sound manager.
void SoundShutdown(int flags);
bool IsSoundStarted();

// Feature bits 1, 2, 8, 0x10, 0x20, 0x200 and 0x400.
void SetSoundFeature(std::uint32_t feature, int on, int extra);
std::uint32_t GetSoundFeatures();
void SetFirstSoundVolume(float volume);
void SetSecondSoundVolume(float volume);
float GetFirstSoundVolume();
float GetSecondSoundVolume();

// The sound-set name of a unit type, kept for the type's sounds (a later name replaces an earlier
// one); "" for a type without one.
void RegisterTypeSoundSet(TypeCode code, const char* name);
const char* GetTypeSoundSet(TypeCode code);

void ResetSoundManager();

}  // namespace tessera
