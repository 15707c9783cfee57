#pragma once
// The damage over time that lasts until it is taken away: the buff hurts its unit at once and then
// every second, and its ticks may kill.

#include "base/real.h"

namespace tessera {

class BuffBDoT;
class Unit;

// Attached without a time at damage per second from the source (null or dead: none).
void AttachUntimedDamage(BuffBDoT& buff, Unit& target, Unit* source, Real rate);

}  // namespace tessera
