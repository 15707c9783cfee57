#pragma once
// What the interface asks of the local player's selection before it sends an order: who leads it,
// which unit is active, and whether the order would be taken. A check answers the smallest status
// of the units asked (0 accepted; 170 when nobody can, also for an empty selection): the whole
// selection, or only the active subgroup.

#include <cstdint>

#include "base/real.h"
#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;
class Player;
class Selection;
class Unit;
struct OrderTarget;

// Null without a game.
Player* LocalPlayer();
Selection* LocalSelection();
std::int32_t LocalPlayerIndex();

// The first unit, and the first unit of the active subgroup; null when gone or dead.
Unit* SelectionLeadUnit(const Selection& selection);
Unit* SelectionActiveUnit(const Selection& selection);

OrderCheckStatus CheckSelectionImmediate(const Selection& selection, OrderId order, std::int32_t player, bool whole);
OrderCheckStatus CheckSelectionPoint(const Selection& selection, OrderId order, std::int32_t player, Real x, Real y,
                                     bool whole);
// A null target asks the units about the order on nobody.
OrderCheckStatus CheckSelectionUnit(const Selection& selection, OrderId order, std::int32_t player, Agent* target,
                                    bool whole);
// The order on a remembered widget's record (ui/game/input/order_target_pick.h).
OrderCheckStatus CheckSelectionRecord(const Selection& selection, OrderId order, std::int32_t player,
                                      const OrderTarget& record, bool whole);
// A unit of the selection carries the item.
bool SelectionCarriesItem(const Selection& selection, const ObjectHandle& item);
// The same with an item as the second target (the item forms: drop it there, give it to him).
OrderCheckStatus CheckSelectionUnitWithItem(const Selection& selection, OrderId order, std::int32_t player,
                                            Agent* target, Agent* item, bool whole);
OrderCheckStatus CheckSelectionPointWithItem(const Selection& selection, OrderId order, std::int32_t player,
                                             Real x, Real y, Agent* item, bool whole);
OrderCheckStatus CheckSelectionRecordWithItem(const Selection& selection, OrderId order, std::int32_t player,
                                              const OrderTarget& record, Agent* item, bool whole);

}  // namespace tessera
