#pragma once
// Who hears that a player's game was decided: the network session keeps each outcome for the
// report it sends when the game is left. The hearer only listens, so every machine, a replay and
// a second game step alike whether or not one is installed.

#include "base/port.h"

namespace tessera {

class Player;

class PlayerResultNotice {
  public:
    virtual ~PlayerResultNotice() = default;
    // The player's result has just changed from undecided (Player::Result answers it).
    virtual void ResultDecided(const Player& /*player*/) {}
};

using PlayerResultNoticePort = Port<PlayerResultNotice>;

}  // namespace tessera
