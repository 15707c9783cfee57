#pragma once
// The ability framework's operations that the ability and buff classes call and that the framework
// has not built yet: order checks, buff attachment and timing, effects on units, data loads, the
// sleep and research operations, and the command-card refresh of the in-game interface (which
// stands above the simulation, so that one stays a registered service). The framework replaces the
// defaults in place; until then a test or a later layer may register an implementation
// (AbilityServicesPort). The defaults do the least (ability_services_seams.cpp): they attach, time
// and show nothing, refuse only the order checks, and change only the ability members the service
// is plainly about. The unit operations are the units code's (sim/units/core/unit_services.h).

#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Ability;
class AbilityAAsm;
class AbilityAAsp;
struct AttackLaunchRecord;
class Agent;
class Buff;
class Unit;
struct DamageInfo;
struct Vector2;

// The row of an ability's data table that its data load reads.
class AbilityDataRow;

class AbilityServices {
  public:
    virtual ~AbilityServices() = default;

    // --- Abilities. ---
    // The ability's order status for the order id with the target mask (0 accepted, else a
    // refusal).
    virtual std::int32_t AbilityCheckOrder(Ability& ability, std::uint32_t orderId, std::uint32_t targetMask);
    // The point check of a target-cast ability: 0 or a refusing status.
    virtual std::int32_t AbilityCheckPointTarget(AbilityAAsm& ability, const Vector2& point);
    // Non-zero when the order is one of the ability's own.
    virtual std::int32_t AbilityHandlesOrder(Ability& ability, std::uint32_t orderId);
    virtual void AttachAbilityEffectToUnit(Ability& ability, Unit& unit);
    // The ability's second effect set on the unit, and its point effect shown at a point.
    virtual void AttachSecondEffectToUnit(Ability& ability, Unit& unit);
    // The ability's effect sound heard at the unit.
    virtual void PlayAbilityEffectSound(Ability& ability, Unit& unit);
    virtual void CreateAbilityEffectAt(Ability& ability, Real x, Real y, Real z);
    // Loads the per-level cast-through-order values from the data row.
    virtual void LoadSpellData(AbilityAAsp& ability, Unit* unit, const AbilityDataRow* row);
    // The Real of the row's named column; zero when there is none.
    virtual Real GetRowReal(const AbilityDataRow* row, const char* column);
    // Tries the queue ability's slots from 6 down to 0 and takes the first that fits.
    virtual void ABquQueueSearch(Ability& ability, std::int32_t value);
    // "Amil"'s order routine: finds an "Amic" of the owner's player and orders the owner to it.
    virtual void AmilOrderRoutine(Ability& ability, std::int32_t value);
    // Asks the interface to refresh the command buttons shown for the ability's owner; answers
    // the interface's result.
    virtual std::int32_t RefreshOwnerCommandCard(Ability& ability);
    // Lowers the ability's block counter; the last lowering refreshes the owner's command card.
    virtual void AbilityRemoveBlock(Ability& ability);
    // When the ability's item-charge flag (0x4000) is set: clears it and releases the item the
    // ability belongs to.
    virtual void AbilityRelease(Ability& ability);
    // A text of the ability's type interface record ("" without one).
    virtual const char* GetAbilityUIString(Ability& ability);
    // The automatically cast attack modifiers: whether the ability may take a shot now, whether
    // it takes one of this kind (automatic or not), and the value a taken shot carries with its
    // kind.
    virtual std::int32_t AutoCastReady(Ability& ability);
    virtual bool AutoCastTakesShot(Ability& ability, bool automatic);
    virtual void AddShotValue(AttackLaunchRecord& record, Real value, std::uint32_t kind);

    // --- Buffs. ---
    // Attaches the buff to the target for the time (its duration operation runs); the flag asks
    // for the buff's attach hook. A target that is no unit takes nothing.
    virtual void BuffAttach(Buff& buff, Agent& target, Real time, std::int32_t flag);
    // The attach-with-level form; the flag 1 marks a plain attach.
    virtual void BuffAttachWithLevel(Buff& buff, Agent& target, std::int32_t flag);
    // The buff's apply operation: attaches it to the unit for the duration.
    virtual void ApplyBuffToUnit(Agent& buff, Agent& unit, Real duration);
    // Attaches a speed buff: target, speed, source, duration, extra value.
    virtual void BuffAttachSpeed(Buff& buff, Agent& target, Real speed, Agent& source, Real duration,
                                 Real extra);
    // Updates an attached speed buff with a new speed, duration and extra value.
    virtual void BuffApplySpeedChange(Agent& buff, Real speed, Real duration, Real extra);
    // The buff base's apply with a value (restarts the remaining time when it differs).
    virtual void BuffApplyValue(Buff& buff, Real value);
    // Starts the buff's time anew.
    virtual void BuffRefresh(Buff& buff, Real time);
    // The buff's duration operation: it runs out after the time (0: at once).
    virtual void BuffSetDuration(Buff& buff, Real time, std::int32_t flag);
    // The buff's normal removal.
    virtual void BuffRemove(Buff& buff);
    // Refreshes the buff's owner in the in-game interface.
    virtual void RefreshUnitAfterBuff(Buff& buff);
    // The damage kind of the hits a buff deals, and what it is told of the life they took.
    virtual std::uint32_t BuffDamageKind(const Buff& buff);
    virtual void BuffDamageDealt(Buff& buff, Real dealt);

    // --- Sleep and research. ---
    virtual void SleepWakeUp(Ability& sleep, std::int32_t notify);
    virtual void SleepFallAsleep(Ability& sleep, std::int32_t notify);
    // Ends the research (cancelled or done) for the player (null: the owner's); the research
    // ability clears its own research words after it.
    virtual void EndResearch(Ability& research, std::int32_t cancelled, Agent* player);
};

// The services installed for a running game, or the defaults (base/port.h).
using AbilityServicesPort = Port<AbilityServices>;
inline AbilityServices& GetAbilityServices() {
    return AbilityServicesPort::Get();
}

// The first, second or third name for level 1, 2 or 3 (the level clamped to 1..3).
const char* PickLevelValue(std::int32_t level, const char* const (&names)[3]);

}  // namespace tessera
