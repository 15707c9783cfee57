#pragma once
// The attach that some buffs use in place of the plain one: besides attaching for the time and
// showing it on the bar, it tells the target's computer player, which looks at the unit again.

#include "base/real.h"

namespace tessera {

class BuffBTLF;
class Unit;

// The timed-life attach; when a computer player controls the target, it is told through the
// computer players' port.
void BuffAttachAndNotify(BuffBTLF& buff, Unit& target, Real time);

}  // namespace tessera
