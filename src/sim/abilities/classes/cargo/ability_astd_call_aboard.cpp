/*
 * Finds the units a transport may call aboard and sends them the boarding order. Candidates does
 * the search for two callers: CheckOrderForm runs it without tracing, just to learn whether
 * anybody can be called, and SpellEffect runs it with tracing, sorts the result and hands out
 * orders until the room counted by RoomLeft is used up. The hold is looked up afresh for each
 * count, so the one thing kept between calls is the type read from the level data.
 */
#include "sim/abilities/classes/cargo/ability_astd_call_aboard.h"

#include <algorithm>
#include <cmath>

#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/level_type_code.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr std::uint32_t kUnitFlagLocked = 0x40000000;
constexpr TypeCode kWreckHold = CodeFromString("BTLF");

// An order handle that no longer resolves counts as no order, so such a unit is idle.
bool IsIdle(const Unit& unit) {
    return ResolveOrder(unit.currentOrder) == nullptr;
}

// Looks at the order's id and not at its target, so a unit on its way to board another transport
// counts as coming too.
bool IsComing(const Unit& unit) {
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order != nullptr && order->orderId == move_plan::kBoardOrder;
}

}  // namespace

void AbilityAstd::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAdri::AbilityLoadData(unit, row);
    calledType = LevelDataATypeCode(row, level);
}

AbilityAcar* AbilityAstd::Hold() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? FindCargoHold(*owner) : nullptr;
}

// Counts occupied slots, whatever the size of the unit in them: capacity 8 with 3 passengers
// leaves 5. More passengers than capacity gives 0, not a negative number.
std::int32_t AbilityAstd::RoomLeft() const {
    const AbilityAcar* const hold = Hold();
    if (hold == nullptr) return 0;
    std::int32_t held = 0;
    for (std::int32_t slot = 0; slot < AbilityAcar::kSlots; ++slot)
        held += hold->Passenger(slot) != nullptr ? 1 : 0;
    return std::max(hold->Capacity() - held, 0);
}

// An owner without a hold also has room 0, so it gets the same refusal as one whose hold is full.
std::int32_t AbilityAstd::AbilityCanCastNow() {
    if (RoomLeft() == 0) return AbilityAcar::kStatusNoRoom;
    return AbilityAdri::AbilityCanCastNow();
}

// The type is tested first, so a locked unit of another type answers 114 and not 144.
std::int32_t AbilityAstd::CheckCalledUnit(const Unit& unit) const {
    if (unit.typeRecord != calledType) return kStatusWrongType;
    if ((unit.unitFlags & kUnitFlagLocked) != 0 ||
        FindAbility(unit, kWreckHold, true, false, true, true) != nullptr)
        return kStatusUnfit;
    return 0;
}

// The callback captures nothing; all it needs travels through the context pointer to the local
// Search. Units already walking to board are left out, so casting again does not stop them and
// order them anew.
std::vector<AbilityAstd::Candidate> AbilityAstd::Candidates(const bool trace) {
    struct Search {
        AbilityAstd* spell;
        Unit* owner;
        Real area;
        bool trace;
        std::vector<Candidate> found;
    } search{this, OwnerUnitOfAbility(), LevelValue(kAreaSlot), trace, {}};
    if (search.owner == nullptr) return {};
    UnitSearch area;
    area.radius = search.area;
    const Vector3 at = search.owner->position.GetPosition();
    area.x = at.x;
    area.y = at.y;
    area.abilityWord = targetFlags;
    area.owner = search.owner;
    auto consider = [](Unit& unit, void* context) -> std::int32_t {
        auto& s = *static_cast<Search*>(context);
        if (&unit == s.owner || unit.typeRecord != s.spell->calledType ||
            s.spell->CheckCalledUnit(unit) != 0 || IsComing(unit))
            return 1;
        // Either test is enough: a unit inside the owner's shape passes even when the range test
        // fails.
        if (!UnitInsideWidgetShape(unit, *s.owner) && !unit.position.IsWithinRange(s.owner->position, s.area))
            return 1;
        int distance = 0;
        // Without trace the distance stays 0, which is enough for a caller that only asks whether
        // the list is empty. With it, a negative trace result drops the unit.
        if (s.trace) {
            const MovingPointRef* const refs[] = {&unit.position, &s.owner->position};
            const PathBody* const body = unit.position.ResolveBody();
            const std::uint32_t mask =
                body != nullptr && body->occupant != nullptr ? body->occupant->mask : 0;
            Vector3 stop{};
            distance = PathGridTraceLine(unit.position.GetPosition(), s.owner->position.GetPosition(), mask,
                                         kTraceLimit, refs, 2, nullptr, 0, &stop);
            if (distance < 0) return 1;
        }
        s.found.push_back({&unit, IsIdle(unit), distance});
        return 1;
    };
    GetUnitServices().FindUnits(area, consider, &search);
    return std::move(search.found);
}

// The area search runs only for this spell's own order, and only once the general check has
// passed.
std::int32_t AbilityAstd::CheckOrderForm(const std::uint32_t orderId) {
    if (const std::int32_t status = AbilityCheckOrder(orderId, 3); status != 0 || orderId != GetOrderId())
        return status;
    return Candidates(false).empty() ? kStatusNobodyToCall : 0;
}

void AbilityAstd::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    GetAbilityServices().PlayAbilityEffectSound(*this, *owner);
    std::vector<Candidate> found = Candidates(true);
    // Busy units sort ahead of idle ones here; it is the two passes below that put idle units
    // first. Within each group the nearer comes first, and at equal distance the higher handle
    // index, which keeps the order fixed.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.idle != b.idle) return !a.idle;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.unit->Handle().index > b.unit->Handle().index;
    });
    // Counted once and then lowered by hand, because RoomLeft sees passengers only and not units
    // just told to board.
    std::int32_t room = RoomLeft();
    std::vector<bool> called(found.size(), false);
    auto call = [&](const bool idleOnly) {
        for (std::size_t i = 0; i < found.size() && room > 0; ++i) {
            if (called[i] || (idleOnly && !found[i].idle)) continue;
            Unit& unit = *found[i].unit;
            IssueStopOrder(unit, true);
            OrderTargetArgs target;
            target.target = owner;
            QueueUnitOrder(unit, CreateTargetOrder(move_plan::kBoardOrder, owner->OwnerPlayerIndex(), target),
                           true, true);
            called[i] = true;
            --room;
        }
    };
    // With room 2, a busy unit at distance 5 and idle ones at 3 and 9, this pass calls both idle
    // units and the busy one is not reached. The second pass skips those already marked as called.
    call(true);
    if (LevelValue(kCallBusySlot) != kRealZero) call(false);
}

TESSERA_BIND_CLASS(AbilityAstd, "Astd")
TESSERA_BIND_CLASS(AbilityAmed, "Amed")

}  // namespace tessera
