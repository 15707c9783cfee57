/*
 * Asks the spell's base first and the path grid second, so a refusal by the base wins over
 * `unpathableStatus`.
 */
#include "sim/abilities/classes/summons/summon_point_check.h"

#include "object/map_rect.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

std::int32_t CheckSummonPoint(AbilityAAsm& spell, const std::uint32_t orderId, const Real x, const Real y,
                              const std::int32_t unpathableStatus) {
    // The qualified call skips overrides, so an override may itself call this function without
    // recursing.
    if (const std::int32_t status = spell.AbilityAAsm::CheckPointOrderForm(orderId, x, y)) return status;
    if (GetPathGrid() == nullptr) return 0;
    return IsPointPathableHigh(Vector2{x, y}, kSummonPathKind, nullptr) ? 0 : unpathableStatus;
}

}  // namespace tessera
