#pragma once
// The alliance commands of the command stream: a player's new alliance flags toward one other
// player (action 80) and a gift of gold and lumber to one other player (action 81). Both come
// from peers, so every field is checked before the game state changes; a command that fails a
// check changes nothing and is counted as dropped. Every machine applies them at the same point
// of the stream, so they change only synchronized state.

#include <cstdint>

#include "platform/objects/event_dispatch.h"

namespace tessera {

class CommandMessage;
class Game;
class Player;

// The alliance flags of one player pair, as action 80 carries them.
namespace alliance_flags {
inline constexpr std::uint32_t kAllied = 0x1F;
inline constexpr std::uint32_t kSharedVision = 0x20;
inline constexpr std::uint32_t kSharedControl = 0x40;
// The one option of the whole dialog: kept in the player's flag word, not per pair.
inline constexpr std::uint32_t kDialogOption = 0x200;
inline constexpr std::uint32_t kKnown = kAllied | kSharedVision | kSharedControl | kDialogOption;
}  // namespace alliance_flags

// The bit of the player's flag word that holds the dialog-wide option.
inline constexpr std::uint32_t kPlayerFlagAllianceOption = 0x200;

// Bits of the game's settings word that rule the alliance commands. Transfers are forbidden by
// the same bit that the settings checksum leaves out: it is chosen before the game and never
// toggled while it runs.
inline constexpr std::uint32_t kSettingNoResourceTransfers = 0x100;
inline constexpr std::uint32_t kSettingTransfersToAlliesOnly = 0x200;
inline constexpr std::uint32_t kSettingAlliancesLocked = 0x400;

// What player grants other, in the flags of action 80.
std::uint32_t AllianceFlagsToward(const Player& player, int other);

// Applies the flags player sends for other; false (nothing changed) when a field fails its check:
// the players must be two different playing slots 0 to 11 and the sender in play, the flags
// known, the allied bits all set or all clear, and the alliances not locked.
bool ApplyAllianceFlags(Game& game, int player, int other, std::uint32_t flags);
// Moves gold and lumber (whole units) from player to other; false when a field fails its check:
// the players as above, both amounts not negative, transfers allowed (only to allies under
// kSettingTransfersToAlliesOnly). Each amount is cut to what the giver owns and to what the
// receiver can still hold, so that nothing is made or lost.
bool ApplyResourceTransfer(Game& game, int player, int other, std::int32_t gold, std::int32_t lumber);

// The session's handler of actions 80 and 81 on the current game.
int OnAllianceCommand(std::int32_t argument, platform::objects::Event* event);
// The commands the handler refused since the count was last reset.
std::uint32_t DroppedAllianceCommands();
void ResetDroppedAllianceCommands();

}  // namespace tessera
