#pragma once
// The fixed names and numbers of the game's map script host. The texts are listed in
// data/README.md.

#include <cstdint>

#include "base/real.h"

namespace tessera::map_script_names {

// The map's script inside the map archive: the parts' base name plus this extension ("map.tsl").
inline constexpr const char* kScriptPartExtension = ".tsl";

// The message the player sees when the map's script does not compile (a string reference of the
// strings section); the errors themselves go to the log.
inline constexpr const char* kCompileFailedKey = "STRINGREF_MAP_SCRIPT_FAILED";

// The synchronized random stream the map script draws from (RandomInteger, the random groups and
// item drops of the map library).
inline constexpr std::uint32_t kRandomStream = 20;

// Steps of the virtual machine that all the script's runs of one simulation step may take
// together; a thread whose turn comes after they are spent runs in the next step. One run never
// takes more than the engine's own budget of a run.
inline constexpr std::int64_t kStepAllowance = 3'000'000;
// Events told in one step beyond this wait for the next (a trigger that makes the event it
// waits for cannot hold the step).
inline constexpr std::uint32_t kMaxEventsPerStep = 1024;
// A run whose budget ran out goes on after this many seconds of game time.
inline constexpr Real kOutOfStepsDelay = 1.0f;

// The saved game's part of the map script (after the sounds the game holds).
inline constexpr std::uint32_t kSavedPartTag = 0x5243534Du;  // "MSCR"

}  // namespace tessera::map_script_names
