#pragma once
// What the units code asks of the ability framework, which stands above it: one port
// (base/port.h) that the framework installs. The defaults do the least: a hit rouses nobody, a
// blast alerts nobody, a carrier adds nobody's share mask and no "Xdis" effect is told; a carried
// unit has no cargo ability, so nothing names its carrier; no revival is held back and nobody
// hears of one; no buff is removed.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "object/object_handle.h"
#include "sim/units/combat/area_damage.h"

namespace tessera {

class Agent;
class Unit;

class UnitAbilityHooks {
  public:
    virtual ~UnitAbilityHooks() = default;
    // A hit unit calls for help: the units around are roused against the source. The hit calls
    // it only for a unit without kUnitFlagCalledForHelp and kAgentFlagNoHelpCall.
    virtual void CallForHelp(Unit& /*unit*/, Agent& /*source*/) const {}
    // A blast with a source: the units around the point (radius the largest band's) are told
    // for the players whose units it hit.
    virtual void AlertUnitsAroundBlast(Unit& /*source*/, const LastHitPerPlayer& /*lastHit*/, Real /*x*/,
                                       Real /*y*/, Real /*radius*/) const {}
    // The players the carrying ability's carried units are shared with, which a carrier adds to
    // its own share mask.
    virtual std::uint32_t CarriedShareMask(Agent& /*carryingAbility*/) const { return 0; }
    // The unit an "Xdis" effect object's target handle resolves to (null for none), and its
    // notice.
    virtual Unit* DissolveTarget(Agent& /*effect*/) const { return nullptr; }
    virtual void DissolveNotice(Agent& /*effect*/) const {}
    // A carried unit's cargo ability ("Acrg"): made, set up and added to the unit with the
    // carrier's handle (none when the carrier did not resolve), removed, and the carrier it names
    // (none without one).
    virtual void AddCargoAbility(Unit& /*unit*/, ObjectHandle /*carrier*/) const {}
    virtual void RemoveCargoAbility(Unit& /*unit*/) const {}
    virtual ObjectHandle CargoCarrier(const Unit& /*unit*/) const { return kNoHandle; }
    // A hero's revival: whether an "XOre" effect object of the world holds it back; every
    // "Arev" ability's revive notice; every "Xdis" effect object told of it.
    virtual bool ReviveHeld(const Unit& /*hero*/) const { return false; }
    virtual void NotifyReviveAbilities(Unit& /*hero*/) const {}
    virtual void NotifyReviveTrackers(Unit& /*hero*/) const {}
    // Removes the unit's buffs that the five switches select (the kind a, the third class query
    // let through b, the holder's query c, the second class query d, the first e).
    virtual void RemoveBuffsMatching(Unit& /*unit*/, std::int32_t /*a*/, std::int32_t /*b*/,
                                     std::int32_t /*c*/, std::int32_t /*d*/, std::int32_t /*e*/) const {}
};

using UnitAbilityPort = Port<const UnitAbilityHooks>;

// The buffs the switches select leave the unit; without the framework it has none to lose.
inline void RemoveUnitBuffsMatching(Unit& unit, const std::int32_t a, const std::int32_t b, const std::int32_t c,
                                    const std::int32_t d, const std::int32_t e) {
    UnitAbilityPort::Get().RemoveBuffsMatching(unit, a, b, c, d, e);
}

}  // namespace tessera
