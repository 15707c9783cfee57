#pragma once
// What the move ability asks of the abilities it works with that are not built yet: the unit's
// attack ability ("Aatk"), the transports' cargo abilities ("Acar" and the classes below it), the
// waygates ("Awrp"), the "Ambt" ability that a unit walks up to and uses, and the "Adro" ability
// of the transports that computer players pick. Each installs its answers when it is built
// (MovePartnersPort). The defaults answer as units without them: no attack ability, no ready
// waygate, and transports that take nobody.

#include "base/port.h"
#include "base/real.h"
#include "pathing/vector2.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;
class Unit;

class MovePartners {
  public:
    virtual ~MovePartners() = default;

    // --- The unit's attack ability. ---
    // Searches targets at once (after the move ability was switched on).
    virtual void AcquireTargets(Unit& unit);
    // Its current target (second: its second target); null when none.
    virtual Agent* AttackTarget(Unit& unit, bool second);
    // The range of the weapon it would use against the target; zero when none.
    virtual Real AttackRangeOfTarget(Unit& attacker, Unit& target);
    // A walk of its unit failed (its blocked-target bookkeeping).
    virtual void NoteWalkFailed(Unit& unit);

    // --- A transport's cargo ability (the agent passed is that ability). ---
    // 0 when the passenger may enter.
    virtual OrderCheckStatus CargoEntryTest(Agent& cargo, Unit& passenger);
    // Whether its free space takes the transport space the passenger needs.
    virtual bool CargoHasRoom(Agent& cargo, Unit& passenger);
    // Keeps a place for a passenger walking up; false when refused.
    virtual bool ReserveCargoPlace(Agent& cargo, Unit& passenger);
    virtual void DropCargoReservation(Agent& cargo, Unit& passenger);
    virtual void TakeIntoCargo(Agent& cargo, Unit& passenger);

    // --- Other abilities a walk leads to. ---
    // A waygate that is ready gives the point it sends units to.
    virtual bool WaygateDestination(Agent& waygate, Vector2& destination);
    // The "Ambt" ability acts on the unit that walked up to it.
    virtual void UseTargetAbility(Agent& ability, Unit& user);
    // The "Adro" ability: whether it gathers the passengers of computer players (its flag word bit
    // 0x80000), and its point.
    virtual bool DropPoint(Agent& ability, Vector2& point);
};

// The answers installed for a running game, or the defaults (base/port.h).
using MovePartnersPort = Port<MovePartners>;
inline MovePartners& GetMovePartners() {
    return MovePartnersPort::Get();
}

}  // namespace tessera
