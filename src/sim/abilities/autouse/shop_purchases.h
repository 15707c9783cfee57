#pragma once
// A computer player's own shop buys for it: a healing and a mana draught while its pack holds
// none of them, and flying transports while the player has fewer than three.

#include "base/type_code.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kBoughtHealingDraught = CodeFromString("phea");
inline constexpr TypeCode kBoughtManaDraught = CodeFromString("pman");
inline constexpr TypeCode kHiredFlyingTransport = CodeFromString("nzep");
// The player hires no more transports once it has this many.
inline constexpr int kMostHiredTransports = 3;

// Each purchase the shop accepts now is ordered at once; nothing for a unit that sells nothing.
void AIShopPurchases(Unit& shop);

}  // namespace tessera
