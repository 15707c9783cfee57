#pragma once
// The typed text commands that change the rules of a running game: each switches one bit of the
// game's settings word, gives resources to players or holds the time of day. A typed word only
// sends a command (actions 32 to 50) into the session's turn buffer; every participant applies it
// when the turn comes back, through the handler of its action, and the game interface reports the
// new state in its message area. The session drops these commands in network games.
//
// The command words are data: the profile section kTextCommandSection names each command's word.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class Player;
class Unit;

inline constexpr std::uint8_t kFirstTextCommand = 32;
inline constexpr std::uint8_t kLastTextCommand = 50;
// Sent to every player.
inline constexpr std::int32_t kEveryPlayer = -1;

// Registers the handlers of the actions and the typed words; the game's start.
void RegisterGameFlagCommands();
// Removes them; the game's end.
void UnregisterGameFlagCommands();

// The senders. False when nothing was queued: no game, or a bad amount or player (0 amount, a
// player other than -1 and 0 to 15).
bool SendGameFlagCommand(std::uint8_t action);
bool SendResourceCommand(std::uint8_t action, std::int32_t amount, std::int32_t player);
// hour -1 holds the clock, or lets it run again.
bool SendTimeOfDayCommand(float hour);
// The time of day set to the day's dawn or dusk hour of the game constants.
bool SendDawnTimeCommand();
bool SendDuskTimeCommand();
// Every player is granted every upgrade it may have.
bool SendGrantUpgradesCommand();
// The issuing player's game ends, the first way (34) or the second (50).
bool SendPlayerEndCommand(std::uint8_t action);
// The unit explodes on every participant; nothing for a null unit.
bool SendExplodeUnitCommand(const Unit* unit);

// What the handler of a flag reports: the enabled or the disabled text of the interface strings,
// as a line of the issuing player.
void ReportGameFlagCommand(bool on, std::uint8_t player);

// Where the reports go until the interface's message frame takes them (tests watch it); null
// hands them to the console's output.
// What ending the issuing player's game does is the game state's; until it installs its own the
// two actions only report.
class PlayerEndActions {
  public:
    virtual ~PlayerEndActions() = default;
    virtual void ApplyAction34(Player& /*player*/) {}
    virtual void ApplyAction50(Player& /*player*/) {}
};
using PlayerEndActionsPort = Port<PlayerEndActions>;

// The unit's explosion on the hot key's command: it leaves no corpse and its life falls to 0.
void ExplodeUnit(Unit& unit);

// Where a text command's report goes: the defaults print it on the console's output; tests
// install their own to watch the reports.
class GameFlagReportSink {
  public:
    virtual ~GameFlagReportSink() = default;
    virtual void Report(std::uint8_t player, const char* text);
};
using GameFlagReportPort = Port<GameFlagReportSink>;

}  // namespace tessera
