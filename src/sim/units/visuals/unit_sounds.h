#pragma once
// A unit's acknowledgement sounds: what it says when the local player selects it (the normal
// answer, then the repeat-click sounds once the same unit is clicked for the fourth time in a
// row), its sounds of kinds 2 to 5 and the dismiss sound. The counters of repeated clicks belong
// to this machine's view: nothing here changes the simulation or draws from its random streams
// (the pause between idle sounds draws from a generator of its own).

#include <cstdint>

#include "object/object_handle.h"

namespace tessera {

class Unit;

// Clicks on the same unit from which on its repeat-click sounds play.
inline constexpr std::uint32_t kRepeatClickStart = 3;
// Consecutive selections of a unit with flag 0x80000 from which on each sends command 33.
inline constexpr std::int32_t kSpecialClickThreshold = 42;
inline constexpr std::uint8_t kSpecialClickCommandAction = 33;
inline constexpr std::uint32_t kUnitFlagSpecialClicks = 0x80000;

struct UnitClickCounters {
    std::uint32_t repeatClicks = 0;
    std::int32_t specialClicks = 0;
    ObjectHandle lastClicked = kNoHandle;
    std::int32_t idleCountdown = 0;
};
const UnitClickCounters& GetUnitClickCounters();
// Both counts to 0 and no unit clicked last.
void ResetClickCounters();
// The counters and the idle pause's generator as at start (a new game, a test).
void ResetUnitSoundState();
// The unit becomes the last clicked unit, with both counts at 0, unless it is that already and
// wasSelected says it was selected before the click.
void NoteUnitClicked(const Unit& unit, bool wasSelected);
// A selection of a unit with flag 0x80000: the special count rises, and from the threshold on
// every click sends command 33 with the unit.
void CountSpecialClick(const Unit& unit);

// Each first asks whether the unit may speak; they answer as the sound manager's call does.
// Kind 0, variant 0: the repeat count rises unless the unit was still speaking.
int PlayUnitSelectSound(const Unit& unit);
// Kind 1 with variant repeat count - 3: the count goes back to 0 at the end of the set (answer 3 or
// no variant left), else rises unless the unit was still speaking.
int PlayUnitRepeatClickSound(const Unit& unit);
// Kinds 2, 3 and 5 reset the counters first and answer 1 unless the sound played (1 as well
// when the unit may not speak); kind 5 plays only every 4 to 8 requests (answer 0 in between).
int PlayUnitSoundKind2(const Unit& unit);
int PlayUnitSoundKind3(const Unit& unit);
int PlayUnitSoundKind5(const Unit& unit);
// Kind 4, only for a unit the local player controls.
void PlayUnitSoundKind4(const Unit& unit);
// Resets the counters and plays the dismiss sound; answers 1.
int PlayUnitDismissSound();

// What the unit says when the local player selects it (the unit's select-sound operation):
// unless its repeat-click sound is due (from the fourth click on), its normal answer.
void AcknowledgeUnitSelection(const Unit& unit);

}  // namespace tessera
