#pragma once
// What the units code asks of the ability framework, which stands above it: one port
// (base/port.h) that the framework installs. Each answer left null does the least: a hit rouses
// nobody, a blast alerts nobody, a carrier adds nobody's share mask and no "Xdis"
// effect is told; a carried unit has
// no cargo ability, so nothing names its carrier; no revival is held back and nobody hears of one; no buff is removed.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "object/object_handle.h"
#include "sim/units/combat/area_damage.h"

namespace tessera {

class Agent;
class Unit;

struct UnitAbilityHooks {
    // A hit unit calls for help: the units around are roused against the source. The hit calls
    // it only for a unit without kUnitFlagCalledForHelp and kAgentFlagNoHelpCall.
    void (*callForHelp)(Unit& unit, Agent& source) = nullptr;
    // A blast with a source: the units around the point (radius the largest band's) are told
    // for the players whose units it hit.
    void (*alertUnitsAroundBlast)(Unit& source, const LastHitPerPlayer& lastHit, Real x, Real y,
                                  Real radius) = nullptr;
    // The players the carrying ability's carried units are shared with, which a carrier adds to
    // its own share mask.
    std::uint32_t (*carriedShareMask)(Agent& carryingAbility) = nullptr;
    // The unit an "Xdis" effect object's target handle resolves to (null for none), and its
    // notice.
    Unit* (*dissolveTarget)(Agent& effect) = nullptr;
    void (*dissolveNotice)(Agent& effect) = nullptr;
    // A carried unit's cargo ability ("Acrg"): made, set up and added to the unit with the
    // carrier's handle (none when the carrier did not resolve), removed, and the carrier it names
    // (none without one).
    void (*addCargoAbility)(Unit& unit, ObjectHandle carrier) = nullptr;
    void (*removeCargoAbility)(Unit& unit) = nullptr;
    ObjectHandle (*cargoCarrier)(const Unit& unit) = nullptr;
    // A hero's revival: whether an "XOre" effect object of the world holds it back; every
    // "Arev" ability's revive notice; every "Xdis" effect object told of it.
    bool (*reviveHeld)(const Unit& hero) = nullptr;
    void (*notifyReviveAbilities)(Unit& hero) = nullptr;
    void (*notifyReviveTrackers)(Unit& hero) = nullptr;
    // Removes the unit's buffs that the five switches select (the kind a, the third class query
    // let through b, the holder's query c, the second class query d, the first e).
    void (*removeBuffsMatching)(Unit& unit, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                std::int32_t e) = nullptr;
};

using UnitAbilityPort = Port<const UnitAbilityHooks>;

// The buffs the switches select leave the unit; without the framework it has none to lose.
inline void RemoveUnitBuffsMatching(Unit& unit, const std::int32_t a, const std::int32_t b, const std::int32_t c,
                                    const std::int32_t d, const std::int32_t e) {
    if (const auto remove = UnitAbilityPort::Get().removeBuffsMatching) remove(unit, a, b, c, d, e);
}

}  // namespace tessera
