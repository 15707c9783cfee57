/*
 * Answers each relation from the game's current alliance masks and changes nothing. Apart from the
 * same-player test, every query ends in the local Grants helper, which reads the mask of its first
 * player only, so argument order decides whose grant counts. The unit relations therefore put the
 * owner first where the owner's grant matters.
 */
#include "game/player_relations.h"

#include "game/game.h"

namespace tessera {
namespace {

// a grants b the alliance (a player grants itself everything); nobody grants or is granted
// anything.
bool Grants(const Game& game, const int a, const Alliance kind, const int b) {
    const Player* const granter = game.GetPlayer(a);
    // Must precede the equality test: two equal indices without a player would otherwise pass it.
    if (granter == nullptr || game.GetPlayer(b) == nullptr) return false;
    // A player's own mask bit is never read, so clearing it changes nothing here.
    return a == b || granter->Grants(kind, b);
}

}  // namespace

bool PlayersFriendly(const Game& game, const int a, const int b) {
    return Grants(game, a, Alliance::kFriendly, b);
}

bool PlayersSecondRelation(const Game& game, const int a, const int b) {
    // Grants are one-sided: if 2 grants 5 but 5 does not grant 2, this is false.
    return PlayersFriendly(game, a, b) && PlayersFriendly(game, b, a);
}

bool PlayerSharesUnitControl(const Game& game, const int owner, const int player) {
    return Grants(game, owner, Alliance::kSharedControl, player);
}

bool PlayerShareSetHas(const Game& game, const int player, const int index) {
    return Grants(game, player, Alliance::kSharedVision, index);
}

bool PlayerRelationF(const Game& game, const int a, const int b) {
    return a == b && game.GetPlayer(a) != nullptr;
}

bool PlayerRelationG(const Game& game, const int a, const int b) {
    return PlayerShareSetHas(game, a, b);
}

bool PlayerRelationH(const Game& game, const int a, const int b) {
    return PlayerSharesUnitControl(game, a, b);
}

bool PlayerRelationI(const Game& game, const int a, const int b) {
    // Both lookups are needed because PlayersFriendly is also false for a missing player, which
    // its negation alone would make hostile.
    return game.GetPlayer(a) != nullptr && game.GetPlayer(b) != nullptr && !PlayersFriendly(game, a, b);
}

bool PlayerRelationJ(const Game& game, const int a, const int b) {
    return PlayerSharesUnitControl(game, a, b);
}

bool PlayerUnitRelationA(const Game& game, const int player, const int unitOwner) {
    return PlayersFriendly(game, player, unitOwner);
}

bool PlayerUnitRelationB(const Game& game, const int player, const int unitOwner) {
    return PlayersSecondRelation(game, player, unitOwner);
}

bool PlayerUnitRelationC(const Game& game, const int player, const int unitOwner) {
    return PlayerSharesUnitControl(game, unitOwner, player);
}

bool PlayerUnitRelationD(const Game& game, const int player, const int unitOwner) {
    // Swapped: the owner's grant decides, whatever the player grants back.
    return PlayerRelationI(game, unitOwner, player);
}

bool PlayerUnitRelationE(const Game& game, const int player, const int unitOwner) {
    return PlayerShareSetHas(game, unitOwner, player);
}

}  // namespace tessera
