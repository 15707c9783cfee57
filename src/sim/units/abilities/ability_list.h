#pragma once
// A unit's abilities and buffs: a singly linked list of handles from the unit's head through each
// member's nextInOwnerList, with direct slots for the attack, move, hero and build abilities; the
// unit-wide counters that disable and pause them all; the questions the command code and the
// order queue put to all abilities about an order (each answers a status, the smallest wins);
// the choice of the ability that runs an order and its delivery.
//
// Walks end at a handle that no longer resolves, and after kMaxListSteps steps, so that a list
// made circular by a damaged saved game cannot hang the simulation.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/value_members.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Order;
class Player;
class Widget;
struct OrderTarget;

inline constexpr std::uint32_t kMaxListSteps = 1u << 16;

// The unit-owned agent a list handle names: live and of class "uref" (or below); else null.
UnitOwnedAgent* ResolveOwnedAgent(const AgentHandleField& field);

// Visits the abilities of the unit's list in order: visit(UnitOwnedAgent&, AbilityOperations&)
// answers false to stop. Members that are no abilities are passed over. The next link is read
// before each visit, so a visit may remove the ability it is given.
template <typename Visit>
void ForEachAbility(const Unit& unit, Visit&& visit) {
    UnitOwnedAgent* agent = ResolveOwnedAgent(unit.abilityList);
    for (std::uint32_t step = 0; agent != nullptr && step < kMaxListSteps; ++step) {
        UnitOwnedAgent* const next = ResolveOwnedAgent(agent->nextInOwnerList);
        if (AbilityOperations* const ops = agent->AsAbility()) {
            if (!visit(*agent, *ops)) return;
        }
        agent = next;
    }
}

// --- The list. ---
// Links the ability at the head, fills its slot, runs its add hooks, applies the unit's counters
// and tells every ability. An ability that the unit refuses is removed instead.
void AddAbility(Unit& unit, UnitOwnedAgent& ability);
// AddAbility, then the interface refreshes the unit's command buttons.
void AddAbilityAndNotify(Unit& unit, UnitOwnedAgent& ability);
// Tells the abilities (once, by flag 0x8), unlinks the ability, clears its slot and removes it.
// Null does nothing; an ability not in the list is only told about.
void RemoveAbility(Unit& unit, UnitOwnedAgent* ability);
void RemoveAllAbilities(Unit& unit);
// The slot codes answer from their slots. Otherwise the first ability in list order whose data
// code (byDataCode) or class code equals code, or whose class IsA code (matchBase); item
// abilities (flag 0x20) only with includeItemAbilities, the others only with
// includeUnitAbilities.
UnitOwnedAgent* FindAbility(const Unit& unit, TypeCode code, bool matchBase, bool byDataCode,
                            bool includeUnitAbilities, bool includeItemAbilities);
// The class-code search over the unit's own and its items' abilities.
UnitOwnedAgent* FindAbility(const Unit& unit, TypeCode code);
// Which ability FindAbility finds by class code for a change of its disables: the first of the
// code (or, orDerived, of a class below it) among the unit's own abilities and, withItems, its
// items' abilities.
struct AbilityOfCode {
    TypeCode code = 0;
    bool orDerived = false;
    bool withItems = true;
};
// Raises one disable of the agent's ability (raise), or lowers one; alsoHide as the ability's own
// disable takes it. Null, or an agent that is no ability, changes nothing.
void ChangeOneAbilityDisable(Agent* agent, bool alsoHide, bool raise);
// The same for the ability found by class code; a unit without one changes nothing.
void ChangeOneAbilityDisable(const Unit& unit, const AbilityOfCode& which, bool alsoHide, bool raise);
// A unit that refuses the abilities whose refused test answers yes. No unit state does yet.
bool UnitRefusesFlaggedAbilities(const Unit& unit);

// --- Counters. ---
// kind 0 or 1; testedOnly picks the count for abilities whose TakesTestedDisables answers yes.
void ChangeAbilityDisableCount(Unit& unit, std::int32_t kind, bool testedOnly, bool raise);
void DisableUnitAttack(Unit& unit, std::int32_t kind);
void EnableUnitAttack(Unit& unit, std::int32_t kind);
void DisableUnitMove(Unit& unit, std::int32_t kind);
void EnableUnitMove(Unit& unit, std::int32_t kind);
void ChangeAbilityPauseCount(Unit& unit, bool raise);

// The player object of the unit's owner; null without a game.
Player* GetOwnerPlayer(const Unit& unit);

// --- Order questions: the smallest answer of all abilities; 170 without one. ---
// 0xD0005 is always accepted, and 0xD0004 unless the unit refuses orders, without asking.
OrderCheckStatus CheckOrderWithAbilities(const Unit& unit, OrderId orderId, std::int32_t player);
OrderCheckStatus CheckPointOrder(const Unit& unit, OrderId orderId, std::int32_t player, Real x, Real y);
// Target and record checks set the game's target flag when an ability answers 169.
OrderCheckStatus CheckTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player, Agent* target);
OrderCheckStatus CheckRecordOrder(const Unit& unit, OrderId orderId, std::int32_t player,
                                  const OrderTarget& record);
OrderCheckStatus CheckTwoTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player, Agent* target,
                                     Agent* second);
OrderCheckStatus CheckPointSecondTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player, Real x,
                                             Real y, Agent* second);
OrderCheckStatus CheckRecordSecondTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player,
                                              const OrderTarget& record, Agent* second);

// --- Costs for choosing one unit of many (unsigned, smaller is better). ---
// The smallest ability cost; without one, kNoOrderCost when the unit's current order has the id,
// else 0.
std::uint32_t OrderCostNoTarget(const Unit& unit, OrderId orderId);
// The smallest ability cost; without one, the squared distance from the unit to the point times
// the game's distance scale, converted with saturation, plus 0x80000000 (saturating) when the
// unit's current order has the id.
std::uint32_t OrderCostAtPoint(const Unit& unit, OrderId orderId, Real x, Real y);

// --- Dispatch. ---
// The accepting ability with the smallest priority (the earlier in the list on a tie), by the
// order's exact class; null when none accepts or the class is none of the four the code knows.
UnitOwnedAgent* PickAbilityToRunOrder(const Unit& unit, Order& order);
// 1 when an ability took the order.
std::int32_t DispatchOrderToAbility(Unit& unit, Order& order);
// The first nonzero answer of the abilities to the offer, else 0.
std::int32_t DispatchToAbilities(const Unit& unit, std::uint32_t code, void* data);

// --- Other walks. ---
void SumAbilityBonuses(const Unit& unit, AbilityBonusRecord& recordA, AbilityBonusRecord& recordB);
bool AnyAbilityKeepsUnitBusy(const Unit& unit);
bool AnyAbilityHasPendingWork(const Unit& unit);
// Four passes, phase 1 to 4.
void RunAbilityPhases(const Unit& unit);
void NotifyAbilitiesOfKind(const Unit& unit, std::int32_t kind);
// Every ability of the unit hears that one of its spells began a cast of the order.
void NotifyAbilitiesCastBegan(const Unit& unit, OrderId castOrderId);
// The first ability that uses the order, is of class "abil" and accepts it for the unit's owner
// while usable; null when none.
UnitOwnedAgent* FindReadyAbilityForOrder(const Unit& unit, OrderId orderId);
// The same without the acceptance check.
UnitOwnedAgent* FindAbilityForOrderSlot(const Unit& unit, OrderId orderId);
bool HasCarryAbility(const Unit& unit);
// The "AAbt" ability of the class code, when it starts its own order (flag 0x2), is not running
// it, and accepts it for the unit's owner while usable: that order joins the tail of the queue.
void StartAbilityAutoOrder(Unit& unit, TypeCode code);
// The source player's bit (its index, 0 to 15) in the mask of the unit's "Arsc" ability. Turning
// a source on makes the ability (with the unit and a range of 384) when the unit has none;
// turning it off clears the bit and keeps the ability. Any other index changes no bit.
void SetResourceSource(Unit& unit, std::int32_t player, bool on);
// The "Arsc" ability's answer; null without one.
Agent* ResourceAbilityQuery(const Unit& unit, std::int32_t argument);
// True when other is live and is the agent the unit's "Acrg" ability holds.
bool IsAcrgHeldAgent(const Unit& unit, const Agent* other);

}  // namespace tessera
