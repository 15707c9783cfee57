/*
 * Finds the local player's selection and its leading and active units, and asks the selected units
 * whether they would take an order. Each CheckSelection function wraps one kind of per-unit check
 * in a lambda and hands it to Smallest, which walks the units and keeps the lowest status. The
 * checks only ask and send nothing, and the player index is passed in by the caller.
 */
#include "ui/game/input/selection_checks.h"

#include <algorithm>

#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// Handles may outlive their units, so each one is resolved at the moment of use and dead units
// count as absent.
Unit* LiveUnit(const ObjectHandle handle) {
    Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

template <typename Ask>
OrderCheckStatus Smallest(const Selection& selection, const bool whole, Ask&& ask) {
    // Starting from the nobody status makes it the answer for an empty selection and for one with
    // only dead units.
    OrderCheckStatus best = order_status::kNobody;
    selection.ForEachUnit(whole, [&](const ObjectHandle handle) {
        // A dead or vanished unit is skipped without ending the walk.
        if (const Unit* const unit = LiveUnit(handle)) best = std::min(best, ask(*unit));
        // Returning false stops the walk, as no status can beat accepted. If three units would
        // answer 40, 0 and 12, best goes to 40, then 0, and the third is not asked.
        return best != order_status::kAccepted;
    });
    return best;
}

}  // namespace

Player* LocalPlayer() {
    Game* const game = GetGame();
    // The game may have no player at that index, so callers test the result even while a game
    // runs.
    return game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
}

Selection* LocalSelection() {
    Player* const player = LocalPlayer();
    return player != nullptr ? &player->GetSelection() : nullptr;
}

// Answers -1 without a game, so callers must not use it as an index unchecked.
std::int32_t LocalPlayerIndex() {
    const Game* const game = GetGame();
    return game != nullptr ? game->LocalPlayerIndex() : -1;
}

Unit* SelectionLeadUnit(const Selection& selection) {
    return LiveUnit(selection.FirstUnit());
}

// The walk covers the active subgroup only and stops at its first handle. If that unit is dead the
// result is null; the next living unit does not take its place.
Unit* SelectionActiveUnit(const Selection& selection) {
    // Remains in place when the subgroup is empty, so LiveUnit still gets a defined handle.
    ObjectHandle first = kNoHandle;
    selection.ForEachUnit(false, [&first](const ObjectHandle handle) {
        first = handle;
        return false;
    });
    return LiveUnit(first);
}

OrderCheckStatus CheckSelectionImmediate(const Selection& selection, const OrderId order, const std::int32_t player,
                                         const bool whole) {
    return Smallest(selection, whole,
                    [&](const Unit& unit) { return CheckOrderWithAbilities(unit, order, player); });
}

OrderCheckStatus CheckSelectionPoint(const Selection& selection, const OrderId order, const std::int32_t player,
                                     const Real x, const Real y, const bool whole) {
    return Smallest(selection, whole, [&](const Unit& unit) { return CheckPointOrder(unit, order, player, x, y); });
}

// The target goes to each unit's check as it is, null included, so the meaning of "nobody" is left
// to that check.
OrderCheckStatus CheckSelectionUnit(const Selection& selection, const OrderId order, const std::int32_t player,
                                    Agent* const target, const bool whole) {
    return Smallest(selection, whole,
                    [&](const Unit& unit) { return CheckTargetOrder(unit, order, player, target); });
}

// Takes the record in place of a widget, since a remembered target may no longer exist.
OrderCheckStatus CheckSelectionRecord(const Selection& selection, const OrderId order,
                                      const std::int32_t player, const OrderTarget& record,
                                      const bool whole) {
    return Smallest(selection, whole,
                    [&](const Unit& unit) { return CheckRecordOrder(unit, order, player, record); });
}

// Goes from the item to its carrier and then looks for that carrier in the selection, rather than
// searching each unit's inventory. An item lying on the ground has no carrier and gives false.
bool SelectionCarriesItem(const Selection& selection, const ObjectHandle& item) {
    const auto* const held = dynamic_cast<const Item*>(ResolveHandle(item));
    const Unit* const carrier = held != nullptr ? ItemCarrier(*held) : nullptr;
    return carrier != nullptr && selection.Contains(carrier->Handle());
}

// Here target is whom the order aims at and item the thing handed over; swapping these two Agent
// pointers would still compile.
OrderCheckStatus CheckSelectionUnitWithItem(const Selection& selection, const OrderId order,
                                            const std::int32_t player, Agent* const target, Agent* const item,
                                            const bool whole) {
    return Smallest(selection, whole,
                    [&](const Unit& unit) { return CheckTwoTargetOrder(unit, order, player, target, item); });
}

OrderCheckStatus CheckSelectionPointWithItem(const Selection& selection, const OrderId order,
                                             const std::int32_t player, const Real x, const Real y,
                                             Agent* const item, const bool whole) {
    return Smallest(selection, whole, [&](const Unit& unit) {
        return CheckPointSecondTargetOrder(unit, order, player, x, y, item);
    });
}

// Combines a remembered target with an item; as in the other checks, one accepting unit is enough
// for the whole answer.
OrderCheckStatus CheckSelectionRecordWithItem(const Selection& selection, const OrderId order,
                                              const std::int32_t player, const OrderTarget& record,
                                              Agent* const item, const bool whole) {
    return Smallest(selection, whole, [&](const Unit& unit) {
        return CheckRecordSecondTargetOrder(unit, order, player, record, item);
    });
}

}  // namespace tessera
