/*
 * Loads a unit into the owner's cargo hold, by the explicit order or by the default order on an
 * ally. CheckTargetOrderForm joins the base spell's checks with the hold's own, DeliverOrder turns
 * the default order into the cast, and SpellEffect picks the way of loading. An owner with a move
 * ability takes the unit in at once; otherwise the unit is sent to the owner. The hold is looked
 * up each time instead of being stored, and without one the order is refused and the effect does
 * nothing.
 */
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"

#include <cstring>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/object_data_names.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

// The target answers that stand for a unit the hold has no room or place for.
constexpr std::int32_t kStatusFlyingTarget = 85;
constexpr std::int32_t kStatusTargetKind = 127;

// The type a data cell names; an empty cell or the table's "none" names none.
TypeCode LoadedTypeOfText(const char* text) {
    // The null test must come first, since the other two read the text. The 0 returned here is the
    // value of allowedUnitType that stands for no restriction.
    if (text == nullptr || *text == '\0' || std::strcmp(text, object_data_names::kNoneText) == 0) return 0;
    return CodeFromString(text);
}

}  // namespace

void AbilityAloa::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    allowedUnitType = LoadedTypeOfText(row.GetString(ability_columns::kDataA[0]));
}

AbilityAcar* AbilityAloa::OwnersHold() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? FindCargoHold(*owner) : nullptr;
}

std::int32_t AbilityAloa::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    const bool byDefault = orderId == kDefaultTargetOrder;
    const Unit* const owner = OwnerUnitOfAbility();
    auto* const unit = dynamic_cast<Unit*>(target);
    // The default order is held to more than the explicit one: the target must be a unit, an ally,
    // and not the owner itself. The null tests stand before IsUnitAllyOf because both pointers are
    // dereferenced for it.
    if (byDefault && (owner == nullptr || unit == nullptr || unit == owner || !IsUnitAllyOf(*owner, *unit)))
        return kStatusRefused;
    if (!byDefault && orderId != GetOrderId()) return kStatusRefused;
    AbilityAcar* const hold = OwnersHold();
    if (hold == nullptr) return kStatusRefused;
    // The base is asked about the load order even when the default order came in, so both meet the
    // same target checks.
    std::int32_t status = AbilityAAsm::CheckTargetOrderForm(GetOrderId(), target);
    if (status == kStatusFlyingTarget || status == kStatusTargetKind) status = AbilityAcar::kStatusNoRoom;
    if (status == 0) status = hold->CheckLoad(unit);
    // The explicit order keeps the precise reason, while the default order folds every reason into
    // one: a base answer of 40 comes back as 40 for the first and as 170 for the second.
    return byDefault && status != 0 ? kStatusRefused : status;
}

void AbilityAloa::DeliverOrder(const OrderId orderId, Order& order) {
    if (StartCastForDefaultOrder(orderId, order)) return;
    AbilityAAsm::DeliverOrder(orderId, order);
}

std::int32_t AbilityAloa::OrderPriority(const OrderId orderId) const {
    return orderId == kDefaultTargetOrder ? -1 : 0;
}

void AbilityAloa::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const unit = dynamic_cast<Unit*>(CastTarget());
    AbilityAcar* const hold = OwnersHold();
    if (owner == nullptr || unit == nullptr || hold == nullptr) return;
    if (UnitMoveAbility(*owner) != nullptr) {
        hold->LoadUnit(*unit);
        return;
    }
    // A hold that stays where it is: the unit walks in.
    if (!IsUnitAllyOf(*owner, *unit)) return;
    // The roles swap here: the order goes to the unit to be loaded, under its own player index,
    // with the hold's owner as the target. The unit is told to stop before the new order is
    // queued.
    IssueStopOrder(*unit, true);
    OrderTargetArgs aim;
    aim.target = owner;
    QueueUnitOrder(*unit, CreateTargetOrder(kDefaultTargetOrder, unit->OwnerPlayerIndex(), aim), true, true);
}

TESSERA_BIND_CLASS(AbilityAloa, "Aloa")

}  // namespace tessera
