/*
 * Checks and carries out a cast at a point that pulls units to the caster. The order check and the
 * effect each call GroupAround, so the effect chooses afresh from the units standing there when it
 * happens.
 */
#include "sim/abilities/classes/teleports/ability_airt_group_recall.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/teleports/group_teleport.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/terrain_levels.h"

namespace tessera {

namespace {

constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kAreaSlot = 7;

GroupChoice GroupAround(const AbilityAIrt& spell, const Unit& caster, const Real x, const Real y) {
    GroupSearch search;
    search.x = x;
    search.y = y;
    search.radius = spell.LevelValue(kAreaSlot);
    search.abilityWord = spell.targetFlags;
    // The value is cut to an integer and raised to at least 0 before the unsigned cast, which
    // would turn -1 into a huge count. A value of 2.9 keeps 2 units.
    const auto kept =
        static_cast<std::size_t>(std::max(static_cast<std::int32_t>(spell.LevelValue(kCountSlot)), 0));
    return ChooseGroup(caster, search, kept);
}

}  // namespace

std::int32_t AbilityAIrt::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y); status != 0)
        return status;
    // Orders other than the cast need no group, so the base's answer stands.
    if (orderId != GetCastOrderId()) return 0;
    const Unit* const caster = OwnerUnitOfAbility();
    return caster != nullptr ? GroupAround(*this, *caster, x, y).bestRefusal : 0;
}

void AbilityAIrt::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr || CastTarget() != nullptr) return;
    const Real x = targetX.Value();
    const Real y = targetY.Value();
    GetAbilityServices().CreateAbilityEffectAt(*this, x, y, kRealZero);
    const GroupChoice group = GroupAround(*this, *caster, x, y);
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    // One shift for the whole group keeps its formation. With the caster at (1400, 1400) and the
    // point (500, 500) it is (900, 900), so a unit at (460, 500) is aimed at (1360, 1400).
    const Vector3 offset{at.x - x, at.y - y, kRealZero};
    const std::int32_t level = GetTerrainLevelAtPoint(at.x, at.y);
    for (Unit* const unit : group.units) PlaceWithOffset(*unit, offset, level, true);
}

TESSERA_BIND_CLASS(AbilityAIrt, "AIrt")

}  // namespace tessera
