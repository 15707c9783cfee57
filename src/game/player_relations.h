#pragma once
// How players relate to each other and to units: every relation the rules ask the game about,
// with what it means. All are answered from the alliance masks each player grants (player.h):
//
//   friendly       a grants b kFriendly: a treats b as no enemy (a's units leave b's alone)
//   shared vision  a grants b kSharedVision: b sees what a's units see
//   shared control a grants b kSharedControl: b may command a's units
//
// A player is always friendly to itself, shares its own vision and controls its own units. An
// index outside 0..15 (-1 for "no player") is nobody: every relation with it is false.
//
// Player to player (a, b):
//   PlayersFriendly        a is friendly to b.
//   PlayersSecondRelation  a and b are allies: each is friendly to the other. A player friendly
//                          to b that b is not friendly to is neutral toward b.
//   PlayerSharesUnitControl (owner, player): owner shares control with player.
//   PlayerShareSetHas      (player, index): player shares vision with index.
//   PlayerRelationF        a and b are the same player.
//   PlayerRelationG        a shares vision with b.
//   PlayerRelationH        a shares control with b.
//   PlayerRelationI        a is hostile to b: not friendly.
//   PlayerRelationJ        b may order a's units aside (a building of b's is placed where they
//                          stand): a shares control with b, as H.
//
// Player to unit (player, owner of the unit): the units code passes the unit's owner index.
//   PlayerUnitRelationA    the player is friendly to the unit's owner (not: the unit is an enemy).
//   PlayerUnitRelationB    the player and the owner are allies.
//   PlayerUnitRelationC    the player controls the unit: the owner shares control with it.
//   PlayerUnitRelationD    the unit is hostile to the player: its owner is not friendly to it.
//   PlayerUnitRelationE    the player sees what the unit sees: the owner shares vision with it.

namespace tessera {

class Game;

bool PlayersFriendly(const Game& game, int a, int b);
bool PlayersSecondRelation(const Game& game, int a, int b);
bool PlayerSharesUnitControl(const Game& game, int owner, int player);
bool PlayerShareSetHas(const Game& game, int player, int index);

bool PlayerRelationF(const Game& game, int a, int b);
bool PlayerRelationG(const Game& game, int a, int b);
bool PlayerRelationH(const Game& game, int a, int b);
bool PlayerRelationI(const Game& game, int a, int b);
bool PlayerRelationJ(const Game& game, int a, int b);

bool PlayerUnitRelationA(const Game& game, int player, int unitOwner);
bool PlayerUnitRelationB(const Game& game, int player, int unitOwner);
bool PlayerUnitRelationC(const Game& game, int player, int unitOwner);
bool PlayerUnitRelationD(const Game& game, int player, int unitOwner);
bool PlayerUnitRelationE(const Game& game, int player, int unitOwner);

}  // namespace tessera
