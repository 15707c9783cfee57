#pragma once
// The services that the ability and buff classes of the object model ask of the layers above it:
// the unit code (searches, creation, damage, armor, life, hiding, events), the ability framework
// (order checks, buff attachment and timing, effects, data loads) and the sleep and research
// code. Those layers register one implementation at start-up (SetAbilityServices); until they do,
// the defaults here do the least (ability_services_seams.cpp): they find, make, attach and post
// nothing, refuse only the order checks, and change only the unit and ability members the service
// is plainly about.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Ability;
class AbilityAAsm;
class AbilityAAsp;
class Agent;
class Buff;
class Unit;
struct Vector2;

// One hit handed to a unit's damage operation.
struct DamageInfo {
    Agent* source = nullptr;
    std::uint32_t soundWord = 0;
    // Bit 0x02: no alert.
    std::uint32_t flags = 0;
    Real amount = 0.0f;
    // Bit 16: armor applies.
    std::uint32_t kind = 0;
    Real extraAmount = 0.0f;
    std::uint32_t extraWord = 0;
    std::int32_t attackType = 1;
};

DamageInfo InitDamageInfo(Real amount, std::uint32_t kind, Agent* source, std::uint32_t flags,
                          std::uint32_t soundWord);

// The row of an ability's data table that its data load reads.
class AbilityDataRow;

// The filter of a unit search around a point: the radius, the centre, the caster's target word
// and the caster's unit.
struct UnitSearch {
    Real radius = 0.0f;
    Real x = 0.0f;
    Real y = 0.0f;
    std::uint32_t abilityWord = 0;
    Agent* owner = nullptr;
};

// Called for each unit a search finds; answering 1 lets the search go on.
using UnitSearchCallback = std::int32_t (*)(Unit& unit, void* context);

class AbilityServices {
  public:
    virtual ~AbilityServices() = default;

    // --- Units. ---
    // A new unit of the type for the player at (x, y) with the facing (radians) and creation
    // arguments; null when none could be made.
    virtual Agent* CreateUnit(std::int32_t player, TypeCode unitType, Real x, Real y, Real facing,
                              std::uint32_t options, std::int32_t argument, std::int32_t extra);
    // The unit's ability of that code (dedicated slots first), or null.
    virtual Agent* FindAbility(Agent& unit, TypeCode code);
    // Links the ability or buff into the unit's list and tells the interface about the unit.
    virtual void AddAbilityAndNotify(Agent& unit, Agent& ability);
    // True when one of the unit's abilities blocks its reactions.
    virtual bool UnitHasBlockingAbility(Agent& unit);
    // Adds delta to the unit's armor.
    virtual void AddUnitArmor(Unit& unit, Real delta);
    virtual Real GetUnitLife(const Unit& unit);
    virtual Real GetUnitMaxLife(const Unit& unit);
    virtual void RestoreUnitLife(Unit& unit, Real amount);
    // The unit's damage operation.
    virtual void DamageUnit(Unit& unit, DamageInfo& damage);
    virtual void FindUnits(const UnitSearch& search, UnitSearchCallback callback, void* context);
    // The first non-zero answer of the unit's abilities to the order, else 0.
    virtual std::int32_t DispatchToAbilities(Unit& unit, std::uint32_t orderId, void* data);
    // The unit's hide counter; the first raise hides the unit, the last lowering shows it again
    // (non-zero notify: the unit's event fires).
    virtual void IncUnitHideCounter(Agent& unit, std::int32_t notify);
    virtual void DecUnitHideCounter(Agent& unit, std::int32_t notify);
    // Posts the owner's unit event with the other unit as its data.
    virtual void PostUsudEvent(Agent& unit, Agent& other);
    // The amount the unit type adds to its owner's player statistic 5.
    virtual std::int32_t GetUnitTypeStat5Value(std::uint32_t unitType);

    // --- Abilities. ---
    // The ability's order status for the order id with the target mask (0 accepted, else a
    // refusal).
    virtual std::int32_t AbilityCheckOrder(Ability& ability, std::uint32_t orderId, std::uint32_t targetMask);
    // The point check of a target-cast ability: 0 or a refusing status.
    virtual std::int32_t AbilityCheckPointTarget(AbilityAAsm& ability, const Vector2& point);
    // Non-zero when the order is one of the ability's own.
    virtual std::int32_t AbilityHandlesOrder(Ability& ability, std::uint32_t orderId);
    virtual void AttachAbilityEffectToUnit(Ability& ability, Unit& unit);
    // Loads the per-level cast-through-order values from the data row.
    virtual void LoadSpellData(AbilityAAsp& ability, Unit* unit, const AbilityDataRow* row);
    // The Real of the row's named column; zero when there is none.
    virtual Real GetRowReal(const AbilityDataRow* row, const char* column);
    // The Real of the named column of the ability type's data row; zero when there is none.
    virtual Real ReadAbilityDataReal(TypeCode ability, const char* column);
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

    // --- Buffs. ---
    // Attaches the buff to the target for the time (its duration operation runs).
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
    // The buff's duration operation.
    virtual void BuffSetDuration(Buff& buff, Real time, std::int32_t flag);
    // The buff's normal removal.
    virtual void BuffRemove(Buff& buff);
    // The damage kind of the hits a buff deals, and what it is told of the life they took.
    virtual std::uint32_t BuffDamageKind(const Buff& buff);
    virtual void BuffDamageDealt(Buff& buff, Real dealt);

    // --- Sleep and research. ---
    virtual void SleepWakeUp(Ability& sleep, std::int32_t notify);
    virtual void SleepFallAsleep(Ability& sleep, std::int32_t notify);
    // Ends the research (cancelled or done) for the player (null: the owner's) and clears the
    // ability's research words.
    virtual void EndResearch(Ability& research, std::int32_t cancelled, Agent* player);
};

// The registered services, or the defaults.
AbilityServices& GetAbilityServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetAbilityServices(AbilityServices* services);

// The first, second or third name for level 1, 2 or 3 (the level clamped to 1..3).
const char* PickLevelValue(std::int32_t level, const char* const (&names)[3]);

}  // namespace tessera
