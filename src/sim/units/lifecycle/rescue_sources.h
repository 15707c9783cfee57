#pragma once
// Which units wait to be rescued: those of a neutral or rescuable player, by the players that
// player opens its units to (Player::SourceMask). Each such unit carries the rescue trigger.

namespace tessera {

class Player;

// Whether the player's units are opened to the players of its source mask: a player played by
// neither a user nor a computer.
bool OpensUnitsAsSources(const Player& owner);

// The player opens its units to the other player (or stops): the mask changes, and so does every
// live unit of the player when the player opens its units at all; its units made later follow
// the mask as they are made. Nothing for a player out of 0..15 or the player itself.
void SetPlayerUnitsOpenTo(Player& owner, int other, bool on);

}  // namespace tessera
