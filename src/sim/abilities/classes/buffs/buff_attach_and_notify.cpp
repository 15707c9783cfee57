/*
 * Attaches a timed-life buff and then notifies the computer players if they control the target.
 */
#include "sim/abilities/classes/buffs/buff_attach_and_notify.h"

#include "game/computer_players.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffAttachAndNotify(BuffBTLF& buff, Unit& target, const Real time) {
    buff.TimedLifeAttach(target, time);
    // Tested after the attach, so the notice follows the buff.
    if ((target.unitFlags & Unit::kFlagComputerControlled) != 0)
        GetComputerPlayers().AIUnitBuffNotify(target);
}

}  // namespace tessera
