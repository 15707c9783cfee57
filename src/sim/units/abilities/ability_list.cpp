/*
 * Keeps a unit's abilities as a linked list of handles, newest first, from unit.abilityList on
 * through nextInOwnerList, with direct slots beside it for the attack, move, hero and build
 * abilities. Adding and removing keep list and slots in step, and a newcomer takes over the unit's
 * disable and pause counters. Order checks, costs, bonuses and notices are walks with
 * ForEachAbility, whose callback returns true to go on and false to stop. DispatchOrderToAbility
 * delivers an order to the one ability that PickAbilityToRunOrder chooses.
 */
#include "sim/units/abilities/ability_list.h"

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "object/agent.h"
#include "object/object_creation.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_names.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

constexpr TypeCode kUnitOwnedCode = CodeFromString("uref");
constexpr TypeCode kAbilityRootCode = CodeFromString("abil");
constexpr TypeCode kBuffCode = CodeFromString("buff");
constexpr TypeCode kAttackCode = CodeFromString("Aatk");
constexpr TypeCode kMoveCode = CodeFromString("Amov");
constexpr TypeCode kHeroCode = CodeFromString("AHer");
constexpr TypeCode kCarryCode = CodeFromString("Acar");
constexpr TypeCode kAutoOrderCode = CodeFromString("AAbt");
constexpr TypeCode kResourceCode = CodeFromString("Arsc");
constexpr TypeCode kHeldAgentCode = CodeFromString("Acrg");
// All five share the unit's single buildAbility slot, so the one added last holds it.
constexpr TypeCode kBuildCodes[] = {CodeFromString("AEbu"), CodeFromString("AHbu"), CodeFromString("ANbu"),
                                    CodeFromString("AObu"), CodeFromString("AUbu")};

bool IsBuildCode(TypeCode code) {
    for (const TypeCode build : kBuildCodes) {
        if (code == build) return true;
    }
    return false;
}

// The slot an ability of this exact class code sits in, or null.
AgentHandleField* SlotOf(Unit& unit, TypeCode code) {
    if (code == kAttackCode) return &unit.attackAbility;
    if (code == kMoveCode) return &unit.moveAbility;
    if (code == kHeroCode) return &unit.heroAbility;
    if (IsBuildCode(code)) return &unit.buildAbility;
    return nullptr;
}
const AgentHandleField* SlotOf(const Unit& unit, TypeCode code) {
    // The cast only reuses the mapping above; nothing is written, and the result is const again.
    return SlotOf(const_cast<Unit&>(unit), code);
}

// Links are kept as handles rather than pointers, so one that outlives its agent resolves to null
// instead of dangling.
AgentHandleField HandleOf(const Agent& agent) {
    AgentHandleField field;
    field.Set(GetAgentLink(&agent), 0);
    return field;
}

// Only a count above 0 blocks; a counter that has gone below 0 still leaves the ability usable.
bool IsUsable(const AbilityOperations& ops) {
    return ops.AbilityDisableCount() <= 0 && ops.AbilitySecondCount() <= 0;
}

// Removal of an ability from the world: its hook, then the object model's removal. An ability
// that listens to its unit while enabled is removed without being disabled first: whatever it
// still listens to on the unit goes with it, or the unit would keep it alive and tell it its
// events, and save it as a listener whose handle is gone (a load drops that one).
void DestroyAbility(UnitOwnedAgent& ability, Unit* owner) {
    // The hook runs first, while the ability still exists and still has its listeners on the unit.
    if (AbilityOperations* const ops = ability.AsAbility()) ops->OnRemoval();
    if (owner != nullptr) {
        for (const std::uint32_t code : owner->ListenerCodes()) owner->RemoveListener(code, &ability);
    }
    RemoveAgent(&ability);
}

// The common walk of the order checks: 170 without abilities; the first usable acceptance ends
// the walk with 0; an acceptance by a blocked (170) or disabled (165) ability counts as that.
template <typename Check>
OrderCheckStatus SmallestAnswer(const Unit& unit, bool flagTargetRefusal, Check&& check) {
    // Smaller numbers win, and the start value is the largest of the refusals named here. Answers
    // of 170, 169 and an acceptance by a disabled ability (165) give 165 in the end.
    OrderCheckStatus best = order_status::kNobody;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        OrderCheckStatus status = check(ops);
        // Raised as soon as one ability gives this answer, and not taken back by this walk if a
        // later ability accepts. Only the target and record checks ask for it.
        if (flagTargetRefusal && status == order_status::kTargetFlagged) SetTargetStatus169Flag(true);
        if (status == order_status::kAccepted) {
            // Tested before the disable count, so an ability that is both blocked and disabled
            // answers 170, not 165.
            if (ops.AbilitySecondCount() > 0) {
                status = order_status::kNobody;
            } else if (ops.AbilityDisableCount() > 0) {
                status = order_status::kDisabled;
            } else {
                best = order_status::kAccepted;
                return false;
            }
        }
        if (status < best) best = status;
        return true;
    });
    return best;
}

OrderId CurrentOrderId(const Unit& unit, bool& hasOrder) {
    const Agent* const agent = ResolveHandle(unit.currentOrder.Handle());
    const auto* const order = agent != nullptr && IsA(agent->GetTypeCode(), Order::kTypeCode)
                                  ? static_cast<const Order*>(agent)
                                  : nullptr;
    // Told separately because the returned id is 0 without an order, which alone could not be told
    // from an order whose id is 0.
    hasOrder = order != nullptr;
    return order != nullptr ? order->orderId : 0;
}

bool CurrentOrderHasId(const Unit& unit, OrderId orderId) {
    bool hasOrder = false;
    const OrderId current = CurrentOrderId(unit, hasOrder);
    return hasOrder && current == orderId;
}

template <typename Cost>
std::uint32_t SmallestCost(const Unit& unit, Cost&& cost) {
    // Also the answer when no ability names a cost; both cost functions below take it as the sign
    // to work out one of their own.
    std::uint32_t best = kNoOrderCost;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        const std::uint32_t c = cost(ops);
        if (c < best) best = c;
        return true;
    });
    return best;
}

Agent* ResolveTarget(const AgentHandleField& field) {
    return ResolveHandle(field.Handle());
}

}  // namespace

// Adds field by field for both weapons. The factors are summed as well, not multiplied: 2 and 3
// give 5.
void AbilityBonusRecord::Add(const AbilityBonusRecord& other) {
    for (int w = 0; w < 2; ++w) {
        weapons[w].amount += other.weapons[w].amount;
        weapons[w].factorA += other.weapons[w].factorA;
        weapons[w].factorB += other.weapons[w].factorB;
    }
    armor += other.armor;
    moveSpeed += other.moveSpeed;
    strength += other.strength;
    agility += other.agility;
    intelligence += other.intelligence;
}

UnitOwnedAgent* ResolveOwnedAgent(const AgentHandleField& field) {
    Agent* const agent = ResolveHandle(field.Handle());
    // The class test is what makes the cast below valid. An empty handle, a dead one and one
    // naming another class all read as null, which the list walks here take as the end of the
    // list.
    if (agent == nullptr || !IsA(agent->GetTypeCode(), kUnitOwnedCode)) return nullptr;
    return static_cast<UnitOwnedAgent*>(agent);
}

bool UnitRefusesFlaggedAbilities(const Unit& /*unit*/) {
    return false;
}

// --- The list. ---

void AddAbility(Unit& unit, UnitOwnedAgent& ability) {
    AbilityOperations* const ops = ability.AsAbility();
    if (ops == nullptr) return;
    if (ops->AbilityRefusedTest() && UnitRefusesFlaggedAbilities(unit)) {
        DestroyAbility(ability, nullptr);
        return;
    }
    // The newcomer becomes the head. It has to take over the old head's handle before abilityList
    // is overwritten, or the rest of the list would be lost.
    ability.nextInOwnerList.index = unit.abilityList.index;
    ability.nextInOwnerList.serial = unit.abilityList.serial;
    unit.abilityList = HandleOf(ability);
    // A second ability of a slotted class takes the slot from the first, and FindAbility then
    // answers with the newer one.
    if (AgentHandleField* const slot = SlotOf(unit, ability.GetTypeCode())) *slot = HandleOf(ability);
    ops->OnAdded();
    ops->OnAddedLate();
    // Brings the newcomer up to the disables raised before it came, so that later enables balance
    // out: with a count of 2 it gets 2, and two enables bring it back to where it started. Even
    // entries of disableCount hold the disables for all abilities, odd ones those for tested
    // abilities only; entries 2 and 3 hide as well.
    for (int kind = 0; kind < 2; ++kind) {
        const std::int32_t all = unit.disableCount[static_cast<std::size_t>(kind * 2)];
        if (all != 0) ops->AbilityAddDisable(kind == 1, all);
    }
    if (unit.abilityPauseCount != 0) ops->PauseAbility(unit.abilityPauseCount);
    // A buff answers to both pause counters: with 1 on abilities and 2 on buffs it is paused by 3
    // in all.
    if (unit.buffPauseCount != 0 && IsA(ability.GetTypeCode(), kBuffCode))
        ops->PauseAbility(unit.buffPauseCount);
    if (ops->TakesTestedDisables()) {
        for (int kind = 0; kind < 2; ++kind) {
            const std::int32_t tested = unit.disableCount[static_cast<std::size_t>(kind * 2 + 1)];
            if (tested != 0) ops->AbilityAddDisable(kind == 1, tested);
        }
    }
    // Comes last, so the handlers meet an ability that is linked, slotted and already carries its
    // disables and pauses. The walk includes the newcomer, which is told of itself too.
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& other) {
        other.OnAbilityAdded(ability);
        return true;
    });
}

void AddAbilityAndNotify(Unit& unit, UnitOwnedAgent& ability) {
    AddAbility(unit, ability);
    NotifyUnitInterface(unit, UnitShownPart::kAbilityButtons);
}

void RemoveAbility(Unit& unit, UnitOwnedAgent* ability) {
    if (ability == nullptr) return;
    AbilityOperations* const ops = ability->AsAbility();
    // The flag is set before any notice goes out, so a handler that calls RemoveAbility for the
    // same ability does not start the notices again. The others hear of it first, the ability
    // itself last.
    if ((ability->flags & kAbilityFlagRemoving) == 0) {
        ability->flags |= kAbilityFlagRemoving;
        ForEachAbility(unit, [&](UnitOwnedAgent& other, AbilityOperations& otherOps) {
            if (&other != ability) otherOps.OnAbilityRemoved(*ability);
            return true;
        });
        if (ops != nullptr) ops->OnAbilityRemoved(*ability);
    }
    // Find it, keeping the field that links to it.
    AgentHandleField* link = &unit.abilityList;
    // link is the field that names the current entry, either the list head or a predecessor's
    // next, so the same two assignments unlink the first entry and a middle one. The step limit
    // ends the walk should the links form a ring.
    for (std::uint32_t step = 0; step < kMaxListSteps; ++step) {
        UnitOwnedAgent* const agent = ResolveOwnedAgent(*link);
        // The end of the list without a match: the ability is not on this unit, or a handler
        // called above has already taken it off. Nothing is destroyed then.
        if (agent == nullptr) return;
        if (agent == ability) break;
        link = &agent->nextInOwnerList;
    }
    // Catches a walk that ran into the step limit rather than into the ability.
    if (ResolveOwnedAgent(*link) != ability) return;
    link->index = ability->nextInOwnerList.index;
    link->serial = ability->nextInOwnerList.serial;
    if (AgentHandleField* const slot = SlotOf(unit, ability->GetTypeCode())) slot->Clear();
    // Destroyed only after unlinking, because the successor's handle is read from the ability
    // itself.
    DestroyAbility(*ability, &unit);
}

void RemoveAllAbilities(Unit& unit) {
    for (std::uint32_t step = 0; step < kMaxListSteps; ++step) {
        // Taken afresh each round, since RemoveAbility moves the head on and its notices may
        // change the list as well.
        UnitOwnedAgent* const head = ResolveOwnedAgent(unit.abilityList);
        if (head == nullptr) break;
        RemoveAbility(unit, head);
    }
    // A head that no longer resolves ends the loop with the field still set; clearing it leaves
    // the list empty in that case too.
    unit.abilityList.Clear();
}

UnitOwnedAgent* FindAbility(const Unit& unit, TypeCode code, bool matchBase, bool byDataCode,
                            bool includeUnitAbilities, bool includeItemAbilities) {
    // For the attack, move, hero and build codes the slot alone decides: the four switches are not
    // looked at, and an empty slot gives null without a search of the list.
    if (const AgentHandleField* const slot = SlotOf(unit, code)) return ResolveOwnedAgent(*slot);
    UnitOwnedAgent* found = nullptr;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations& ops) {
        const bool ofItem = (agent.flags & kAbilityFlagItem) != 0;
        // The item flag selects which of the two include switches applies to this ability.
        if (ofItem ? !includeItemAbilities : !includeUnitAbilities) return true;
        const TypeCode own = byDataCode ? ops.AbilityDataCode() : agent.GetTypeCode();
        // The base match goes by class code even when byDataCode is set, so with both switches on
        // either the data code or the class can match.
        if (own == code || (matchBase && IsA(agent.GetTypeCode(), code))) {
            found = &agent;
            return false;
        }
        return true;
    });
    return found;
}

UnitOwnedAgent* FindAbility(const Unit& unit, TypeCode code) {
    return FindAbility(unit, code, false, false, true, true);
}

void ChangeOneAbilityDisable(Agent* const agent, const bool alsoHide, const bool raise) {
    // A null agent, or one that is not owned by a unit, comes out as null here and changes
    // nothing.
    auto* const owned = dynamic_cast<UnitOwnedAgent*>(agent);
    AbilityOperations* const ops = owned != nullptr ? owned->AsAbility() : nullptr;
    if (ops == nullptr) return;
    if (raise) {
        ops->AbilityAddDisable(alsoHide, 1);
    } else {
        ops->AbilityRemoveDisable(alsoHide, 1);
    }
}

void ChangeOneAbilityDisable(const Unit& unit, const AbilityOfCode& which, const bool alsoHide,
                             const bool raise) {
    // The unit's own abilities are always searched, items only on request. A slotted code takes
    // the short way through its slot, so orDerived and withItems have no effect on it.
    ChangeOneAbilityDisable(FindAbility(unit, which.code, which.orDerived, false, true, which.withItems),
                            alsoHide, raise);
}

// --- Counters. ---

void ChangeAbilityDisableCount(Unit& unit, std::int32_t kind, bool testedOnly, bool raise) {
    if (kind != 0 && kind != 1) return;
    // Kind 1 with testedOnly is entry 3, and without it entry 2. The count is kept on the unit as
    // well as passed on, because AddAbility hands it to abilities that arrive later.
    std::int32_t& counter = unit.disableCount[static_cast<std::size_t>(kind * 2 + (testedOnly ? 1 : 0))];
    counter += raise ? 1 : -1;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        if (testedOnly && !ops.TakesTestedDisables()) return true;
        if (raise) {
            ops.AbilityAddDisable(kind == 1, 1);
        } else {
            ops.AbilityRemoveDisable(kind == 1, 1);
        }
        return true;
    });
}

namespace {
// Reaches only the ability in the slot at this moment. The unit's own disableCount does not
// change, so an ability added later does not take this disable over. Any kind other than 1
// disables without hiding.
void ChangeSlotDisable(const AgentHandleField& slot, std::int32_t kind, bool raise) {
    ChangeOneAbilityDisable(ResolveOwnedAgent(slot), kind == 1, raise);
}
}  // namespace

void DisableUnitAttack(Unit& unit, std::int32_t kind) {
    ChangeSlotDisable(unit.attackAbility, kind, true);
}
void EnableUnitAttack(Unit& unit, std::int32_t kind) {
    ChangeSlotDisable(unit.attackAbility, kind, false);
}
void DisableUnitMove(Unit& unit, std::int32_t kind) {
    ChangeSlotDisable(unit.moveAbility, kind, true);
}
void EnableUnitMove(Unit& unit, std::int32_t kind) {
    ChangeSlotDisable(unit.moveAbility, kind, false);
}

void ChangeAbilityPauseCount(Unit& unit, bool raise) {
    // Kept on the unit too, so that AddAbility can pause a newcomer by the same count.
    unit.abilityPauseCount += raise ? 1 : -1;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        if (raise) {
            ops.PauseAbility(1);
        } else {
            ops.ResumeAbility(1);
        }
        return true;
    });
}

Player* GetOwnerPlayer(const Unit& unit) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
}

// --- Order questions. ---

OrderCheckStatus CheckOrderWithAbilities(const Unit& unit, OrderId orderId, std::int32_t player) {
    // Smart and stop never reach the abilities: smart is accepted at once, and stop depends only
    // on whether the unit refuses orders. A unit without abilities can therefore still take both.
    if (orderId == order_ids::kSmart) return order_status::kAccepted;
    if (orderId == order_ids::kStop) {
        return unit.RefusesOrders() != 0 ? order_status::kNobody : order_status::kAccepted;
    }
    return SmallestAnswer(unit, false,
                          [&](AbilityOperations& ops) { return ops.CanDoOrder(orderId, player); });
}

OrderCheckStatus CheckPointOrder(const Unit& unit, OrderId orderId, std::int32_t player, Real x, Real y) {
    return SmallestAnswer(unit, false,
                          [&](AbilityOperations& ops) { return ops.CanDoPointOrder(orderId, player, x, y); });
}

OrderCheckStatus CheckTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player, Agent* target) {
    return SmallestAnswer(
        unit, true, [&](AbilityOperations& ops) { return ops.CanDoTargetOrder(orderId, player, target); });
}

OrderCheckStatus CheckRecordOrder(const Unit& unit, OrderId orderId, std::int32_t player,
                                  const OrderTarget& record) {
    return SmallestAnswer(
        unit, true, [&](AbilityOperations& ops) { return ops.CanDoRecordOrder(orderId, player, record); });
}

OrderCheckStatus CheckTwoTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player, Agent* target,
                                     Agent* second) {
    return SmallestAnswer(unit, false, [&](AbilityOperations& ops) {
        return ops.CanDoTwoTargetOrder(orderId, player, target, second);
    });
}

OrderCheckStatus CheckPointSecondTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player, Real x,
                                             Real y, Agent* second) {
    return SmallestAnswer(unit, false, [&](AbilityOperations& ops) {
        return ops.CanDoPointSecondTargetOrder(orderId, player, x, y, second);
    });
}

OrderCheckStatus CheckRecordSecondTargetOrder(const Unit& unit, OrderId orderId, std::int32_t player,
                                              const OrderTarget& record, Agent* second) {
    return SmallestAnswer(unit, false, [&](AbilityOperations& ops) {
        return ops.CanDoRecordSecondTargetOrder(orderId, player, record, second);
    });
}

// --- Costs. ---

std::uint32_t OrderCostNoTarget(const Unit& unit, OrderId orderId) {
    const std::uint32_t best =
        SmallestCost(unit, [&](AbilityOperations& ops) { return ops.OrderCost(orderId); });
    if (best != kNoOrderCost) return best;
    // No ability named a cost. A unit already on this order gets the highest cost and any other
    // gets 0, so a unit that is free for it ranks first.
    return CurrentOrderHasId(unit, orderId) ? kNoOrderCost : 0;
}

std::uint32_t OrderCostAtPoint(const Unit& unit, OrderId orderId, Real x, Real y) {
    const std::uint32_t best =
        SmallestCost(unit, [&](AbilityOperations& ops) { return ops.PointOrderCost(orderId, x, y); });
    if (best != kNoOrderCost) return best;
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const Real dx = at.x - x;
    const Real dy = at.y - y;
    // The square ranks units just as the distance would, without a root. A unit 30 and 40 away has
    // 2500; with a scale of 0.5 that costs 1250.
    const Real squared = dx * dx + dy * dy;
    const Real scale = GetGameConstReal(order_names::kConstantsSection, order_names::kCostDistanceScaleKey);
    std::uint32_t cost = RealToUInt32(squared * scale);
    if (CurrentOrderHasId(unit, orderId)) {
        // A unit already on the order ranks behind every other; the sum keeps to the range.
        constexpr std::uint32_t kSameOrderPenalty = 0x80000000u;
        // The room is tested before adding, because an unsigned sum that wrapped would turn the
        // worst candidate into a cheap one. A cost of 1250 becomes 2147484898.
        cost = cost > kNoOrderCost - kSameOrderPenalty ? kNoOrderCost : cost + kSameOrderPenalty;
    }
    return cost;
}

// --- Dispatch. ---

UnitOwnedAgent* PickAbilityToRunOrder(const Unit& unit, Order& order) {
    const TypeCode kind = order.GetTypeCode();
    const OrderId id = order.orderId;
    const std::int32_t player = order.player;
    // Whether the ability is a candidate, by the order's exact class.
    auto accepts = [&](AbilityOperations& ops) -> bool {
        // Each branch goes by the exact class code, since a test by base class would let the
        // derived orders in here as well and lose their point or target.
        if (kind == Order::kTypeCode || kind == ValueOrder::kTypeCode) {
            return ops.CanDoOrder(id, player) == order_status::kAccepted && IsUsable(ops);
        }
        if (kind == PointOrder::kTypeCode || kind == TwoPointOrder::kTypeCode) {
            // A two-point order is judged only by the point it has in common with a plain point
            // order.
            const auto& point = static_cast<const PointOrder&>(order);
            return ops.CanDoPointOrder(id, player, point.x.Value(), point.y.Value()) ==
                       order_status::kAccepted &&
                   IsUsable(ops);
        }
        // Only target and two-target orders come this far, because the class test ahead of the
        // walk turns the other classes away; the casts rely on that.
        const auto& target = static_cast<const TargetOrder&>(order);
        const Real x = target.x.Value();
        const Real y = target.y.Value();
        // A record with a non-zero id stands in for the target handle, which is then not resolved
        // at all.
        const bool hasRecord = target.targetRecord.id != 0;
        if (kind == TargetOrder::kTypeCode) {
            const OrderCheckStatus s = hasRecord
                                           ? ops.CanDoRecordOrder(id, player, target.targetRecord)
                                           : ops.CanDoTargetOrder(id, player, ResolveTarget(target.target));
            // A flagged target makes the ability a candidate even while it is disabled or blocked;
            // only plain acceptance asks for IsUsable.
            if ((s == order_status::kAccepted && IsUsable(ops)) || s == order_status::kTargetFlagged)
                return true;
            // An ability that refuses the target may still take the order at the target's
            // coordinates.
            return ops.CanDoPointOrder(id, player, x, y) == order_status::kAccepted && IsUsable(ops);
        }
        const auto& two = static_cast<const TwoTargetOrder&>(order);
        Agent* const second = ResolveTarget(two.target2);
        const OrderCheckStatus s =
            hasRecord ? ops.CanDoRecordSecondTargetOrder(id, player, two.targetRecord, second)
                      : ops.CanDoTwoTargetOrder(id, player, ResolveTarget(two.target), second);
        // Unlike the single target above, a flagged target does not count here. The second chance
        // keeps the second target and swaps the first for its point.
        if (s == order_status::kAccepted && IsUsable(ops)) return true;
        return ops.CanDoPointSecondTargetOrder(id, player, x, y, second) == order_status::kAccepted &&
               IsUsable(ops);
    };
    if (kind != Order::kTypeCode && kind != ValueOrder::kTypeCode && kind != PointOrder::kTypeCode &&
        kind != TwoPointOrder::kTypeCode && kind != TargetOrder::kTypeCode &&
        kind != TwoTargetOrder::kTypeCode) {
        return nullptr;
    }
    UnitOwnedAgent* chosen = nullptr;
    std::int32_t chosenPriority = 0;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations& ops) {
        if (!accepts(ops)) return true;
        const std::int32_t priority = ops.OrderPriority(id);
        // The lowest priority number wins. The comparison is strict, so on a tie the ability met
        // first, nearest the list head, stays: priorities 5, 3, 3 choose the second.
        if (chosen == nullptr || priority < chosenPriority) {
            chosen = &agent;
            chosenPriority = priority;
        }
        return true;
    });
    return chosen;
}

std::int32_t DispatchOrderToAbility(Unit& unit, Order& order) {
    UnitOwnedAgent* const ability = PickAbilityToRunOrder(unit, order);
    AbilityOperations* const ops = ability != nullptr ? ability->AsAbility() : nullptr;
    if (ops == nullptr) return 0;
    ops->DeliverOrder(order.orderId, order);
    return 1;
}

std::int32_t DispatchToAbilities(const Unit& unit, std::uint32_t code, void* data) {
    std::int32_t answer = 0;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        // The first non-zero answer ends the walk and is returned, so abilities further down the
        // list do not see an offer that was taken.
        answer = ops.HandleOffer(code, data);
        return answer == 0;
    });
    return answer;
}

// --- Other walks. ---

void SumAbilityBonuses(const Unit& unit, AbilityBonusRecord& recordA, AbilityBonusRecord& recordB) {
    recordA = AbilityBonusRecord{};
    recordB = AbilityBonusRecord{};
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        // Fresh for each ability, so a field that one of them leaves alone does not carry over
        // from the one before.
        AbilityBonusRecord a;
        AbilityBonusRecord b;
        ops.ReportBonuses(a, b);
        recordA.Add(a);
        recordB.Add(b);
        return true;
    });
}

bool AnyAbilityKeepsUnitBusy(const Unit& unit) {
    bool busy = false;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        busy = ops.KeepsUnitBusy();
        return !busy;
    });
    return busy;
}

bool AnyAbilityHasPendingWork(const Unit& unit) {
    // Every ability is asked: the question may have effects of its own.
    bool pending = false;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        // The question stands on the left on purpose: the other way round, the short circuit would
        // skip it once pending is true.
        pending = ops.HasPendingWork() || pending;
        return true;
    });
    return pending;
}

void RunAbilityPhases(const Unit& unit) {
    // Four full walks, so every ability of phase 1 has run before the first of phase 2. Phase() is
    // read anew in each walk: an ability that moves from 1 to 2 while running runs again, and one
    // outside 1 to 4 does not run.
    for (std::int32_t phase = 1; phase <= 4; ++phase) {
        ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
            if (ops.Phase() == phase) ops.RunPhase();
            return true;
        });
    }
}

void NotifyAbilitiesOfKind(const Unit& unit, std::int32_t kind) {
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        if (ops.EventKind() == kind) ops.OnKindEvent();
        return true;
    });
}

void NotifyAbilitiesCastBegan(const Unit& unit, const OrderId castOrderId) {
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        ops.OnCastBegan(castOrderId);
        return true;
    });
}

namespace {
UnitOwnedAgent* FindAbilityUsingOrder(const Unit& unit, OrderId orderId, bool checked) {
    UnitOwnedAgent* found = nullptr;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations& ops) {
        if (!ops.UsesOrder(orderId)) return true;
        // A candidate that fails the check does not end the search, as another ability further on
        // may use the same order and be ready. The question is put for the unit's owner.
        if (checked && (ops.CanDoOrder(orderId, unit.ownerIndex) != order_status::kAccepted ||
                        !IsUsable(ops) || !IsA(agent.GetTypeCode(), kAbilityRootCode))) {
            return true;
        }
        found = &agent;
        return false;
    });
    return found;
}
}  // namespace

UnitOwnedAgent* FindReadyAbilityForOrder(const Unit& unit, OrderId orderId) {
    return FindAbilityUsingOrder(unit, orderId, true);
}

UnitOwnedAgent* FindAbilityForOrderSlot(const Unit& unit, OrderId orderId) {
    return FindAbilityUsingOrder(unit, orderId, false);
}

bool HasCarryAbility(const Unit& unit) {
    return FindAbility(unit, kCarryCode) != nullptr;
}

void StartAbilityAutoOrder(Unit& unit, const TypeCode code) {
    // The order id that marks an ability without an order of its own.
    constexpr OrderId kNoOwnOrder = 0xD0142;
    constexpr std::uint32_t kStartsOwnOrder = 0x2;
    UnitOwnedAgent* const agent = FindAbility(unit, code, false, false, true, true);
    if (agent == nullptr || !IsA(agent->GetTypeCode(), kAutoOrderCode)) return;
    AbilityOperations* const ops = agent->AsAbility();
    // Goes on only for an ability that has the flag and is not already running its order, so a
    // repeated call does not issue it twice.
    if (ops == nullptr || (ops->AutoOrderFlags() & kStartsOwnOrder) == 0 || ops->RunsOwnOrder()) return;
    const OrderId id = ops->BaseOrderId();
    const std::int32_t owner = unit.OwnerPlayerIndex();
    if (id == kNoOwnOrder || ops->CanDoOrder(id, owner) != order_status::kAccepted || !IsUsable(*ops)) return;
    if (Order* const order = CreateOrder(id, owner)) IssueUnitOrderNow(unit, order);
}

namespace {

AbilityOperations* ResourceOperations(const Unit& unit) {
    UnitOwnedAgent* const agent = FindAbility(unit, kResourceCode);
    return agent != nullptr ? agent->AsAbility() : nullptr;
}

}  // namespace

void SetResourceSource(Unit& unit, const std::int32_t player, const bool on) {
    constexpr Real kResourceRange = 384.0f;
    // Player 3 gives 8: switched on, a mask of 1 becomes 9, and switched off it is 1 again. An
    // index out of range gives no bit and leaves an existing mask as it is, and it also keeps the
    // shift within the word.
    const std::uint32_t bit = player >= 0 && player < kPlayerCount ? 1u << player : 0u;
    AbilityOperations* ops = ResourceOperations(unit);
    if (!on) {
        // Clearing the last bit leaves the ability on the unit with an empty mask; it is not
        // removed.
        if (ops != nullptr) ops->SetResourceSourceMask(ops->ResourceSourceMask() & ~bit);
        return;
    }
    // A unit that has the ability already serves one more source.
    if (ops != nullptr) {
        ops->SetResourceSourceMask(ops->ResourceSourceMask() | bit);
        return;
    }
    Agent* const made = CreateAgent(kResourceCode);
    auto* const agent = dynamic_cast<UnitOwnedAgent*>(made);
    if (agent == nullptr) {
        // Not a unit's agent (the class is not bound as one): it would stay in the world for good.
        if (made != nullptr) RemoveAgent(made);
        return;
    }
    // Owner, range and mask are set before AddAbility, whose hooks and notices then find the
    // ability complete.
    agent->SetOwnerUnit(&unit, nullptr);
    if ((ops = agent->AsAbility()) != nullptr) {
        ops->InitResourceAbility(unit, kResourceRange);
        ops->SetResourceSourceMask(bit);
    }
    AddAbility(unit, *agent);
}

Agent* ResourceAbilityQuery(const Unit& unit, const std::int32_t argument) {
    AbilityOperations* const ops = ResourceOperations(unit);
    return ops != nullptr ? ops->ResourceQuery(argument) : nullptr;
}

bool IsAcrgHeldAgent(const Unit& unit, const Agent* other) {
    // An agent counts only while its own handle still leads back to it.
    if (other == nullptr || ResolveHandle(other->Handle()) != other) return false;
    UnitOwnedAgent* const agent = FindAbility(unit, kHeldAgentCode);
    const AbilityOperations* const ops = agent != nullptr ? agent->AsAbility() : nullptr;
    // An empty or dead held handle resolves to null, which cannot equal other, as null was turned
    // away above.
    return ops != nullptr && ResolveHandle(ops->HeldAgent()) == other;
}

}  // namespace tessera
