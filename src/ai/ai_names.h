#pragma once
// The literals of the computer players: their class codes, the event codes of their timers and of
// the units they watch, the limits of their records and the script files they run.

#include <cstdint>

#include "base/type_code.h"

namespace tessera::ai_names {

inline constexpr TypeCode kPlayerCode = CodeFromString("AI-1");
inline constexpr TypeCode kUnitRecordCode = CodeFromString("AI-U");
inline constexpr TypeCode kTownSiteCode = CodeFromString("AIts");
inline constexpr TypeCode kNeutralCampCode = CodeFromString("AIcs");
inline constexpr TypeCode kGuardPostCode = CodeFromString("AIgp");
inline constexpr TypeCode kCaptainCode = CodeFromString("AI-C");
inline constexpr TypeCode kThreadCode = CodeFromString("AItr");

// Timer events of the player and its threads.
inline constexpr std::uint32_t kEventThreadRun = 0xD01BF;  // a thread's run timer; the delayed orders
inline constexpr std::uint32_t kEventUpdate = 0xD01C1;
inline constexpr std::uint32_t kEventEnemyScanStep = 0xD01C2;
inline constexpr std::uint32_t kEventSlowUpdate = 0xD01C3;
inline constexpr std::uint32_t kEventTownTimer = 0xD01C4;
// The unit events a computer player hears of the units it watches.
inline constexpr std::uint32_t kEventUnitLeftPlay = 0xD01A0;
inline constexpr std::uint32_t kEventUnitOwnerChanged = 0xD01A2;
inline constexpr std::uint32_t kEventUnitGone = 0xD01A4;

// The neutral-hostile player, whose units stand in camps.
inline constexpr std::int32_t kNeutralHostilePlayer = 12;
inline constexpr std::uint32_t kStartFlags = 0x181;

// Limits of the saved lists.
inline constexpr std::uint32_t kMaxListEntries = 0xFFFF0;

// The script every computer player runs (compiled after the declarations of script_names.h; its
// main thread runs their computer entry routine).
inline constexpr const char* kDefaultComputerScript = "scripts\\computer_player.tsl";
// The scripts of the other races, by the race index of the unit data (0 is the kindred's, the
// default one).
inline constexpr const char* kRaceComputerScripts[] = {
    kDefaultComputerScript, "scripts\\computer_forgeborn.tsl", "scripts\\computer_sylvan.tsl",
    "scripts\\computer_hollow.tsl"};

}  // namespace tessera::ai_names
