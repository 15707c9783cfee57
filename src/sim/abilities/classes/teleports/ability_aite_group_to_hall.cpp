/*
 * Checks a hall as target and moves the caster with his companions to it. The order checks only
 * answer with a status and store no hall, so SpellEffect settles on one itself and hands it to
 * MoveTo.
 */
#include "sim/abilities/classes/teleports/ability_aite_group_to_hall.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/teleports/group_teleport.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kAreaSlot = 7;

}  // namespace

std::int32_t AbilityAIte::CompanionCount() const {
    // The value counts the caster too: 3 gives 2 companions, while 1 and 0 both give none.
    return std::max(static_cast<std::int32_t>(LevelValue(kCountSlot)) - 1, 0);
}

std::int32_t AbilityAIte::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    // The class word is tested first, so an unfinished unit that is no hall is refused as not a
    // hall.
    if (unit == nullptr || (unit->interfaceBits & kHallClass) == 0) return kStatusNotAHall;
    return (unit->unitFlags & kUnitFlagUnderConstruction) != 0 ? kStatusHallUnfinished : 0;
}

std::int32_t AbilityAIte::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y); status != 0)
        return status;
    if (orderId != GetCastOrderId()) return 0;
    return FindNearestAcceptableUnit(*this, x, y) != nullptr ? 0 : kStatusNoTarget;
}

void AbilityAIte::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Unit* hall = AsUnit(CastTarget());
    // A cast at a point has no target unit, so the nearest hall is searched for now; it may differ
    // from the one seen at the order check.
    if (hall == nullptr) hall = FindNearestAcceptableUnit(*this, targetX.Value(), targetY.Value());
    if (hall != nullptr) MoveTo(*caster, *hall);
}

void AbilityAIte::MoveTo(Unit& caster, const Unit& hall) {
    // The caster has to pass the transports' check himself; if he fails it, nobody moves.
    if (CanTransport(caster, caster) != 0) return;
    const Vector3 at = caster.GetPositionRef()->GetPosition();
    GroupSearch search;
    search.x = at.x;
    search.y = at.y;
    search.radius = LevelValue(kAreaSlot);
    search.abilityWord = targetFlags;
    search.leaveOutWorkers = true;
    // Chosen around the caster's starting place, so this must come before the move.
    const GroupChoice group = ChooseGroup(caster, search, static_cast<std::size_t>(CompanionCount()));
    MoveCasterAndGroup(caster, group.units, hall.GetPositionRef()->GetPosition());
}

TESSERA_BIND_CLASS(AbilityAIte, "AIte")

}  // namespace tessera
