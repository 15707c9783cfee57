#pragma once
// What the alliance dialog decides, apart from its frames: how a click changes a row's gift and
// which commands the dialog's OK sends. Nothing changes locally: the game state applies the
// commands when they come back through the command stream.

#include <cstdint>
#include <span>
#include <vector>

#include "object/command_message.h"

namespace tessera {

class Player;

// The change a click or a wheel turn makes to one row's amount: step (negative to lower it) is
// added, the row's amount stays at 0 or above, and all rows together (total, this row's amount
// included) never promise more than available, what the local player owns: a row whose share
// is no longer owned (the player spent since) is brought down to what is left, never below 0.
std::int32_t AllianceAmountChange(std::int32_t amount, std::int32_t step, std::int32_t available,
                                  std::int32_t total);

// One shown row as the dialog's OK reads it.
struct AllianceRowChoice {
    int player = -1;
    bool allied = false;
    bool vision = false;
    bool control = false;
    std::int32_t gold = 0;
    std::int32_t lumber = 0;
};

// The commands of the dialog's OK, in row order: action 80 for each row whose flags differ from
// what the local player grants now, action 81 for each row with amounts the settings let it send.
std::vector<CommandMessage> AllianceAcceptCommands(const Player& local, bool dialogOption,
                                                   std::uint32_t settings,
                                                   std::span<const AllianceRowChoice> rows);

// Whether the settings let the local player give to a row (allied: its allied box).
bool AllianceGiftAllowed(std::uint32_t settings, bool allied);

}  // namespace tessera
