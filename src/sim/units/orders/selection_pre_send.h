#pragma once
// The selection's step before an order or a hot-key command leaves this machine. Selections are
// the game's state and only the selection commands change them, so the step changes none: it
// brings what this machine's interface shows of the player's selection up to the selection the
// command will find when its turn comes, should the game have changed it since the panels were
// last drawn (a unit of it died or left it in the step just run).

#include <cstdint>

#include "object/command_message.h"

namespace tessera {

class Selection;

// The step on the selection of the player; mode 0 is the senders'.
void SelectionPrepareSend(const Selection& selection, std::int32_t player, std::int32_t mode);
// The senders' pre-send step (CommandPreSendPort): the local player's selection's step, when a
// game runs.
CommandPreSend& LocalSelectionPreSend();

}  // namespace tessera
