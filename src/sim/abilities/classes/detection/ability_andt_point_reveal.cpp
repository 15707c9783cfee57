/*
 * Cuts level value 2 to whole gold for the price (150.9 costs 150), and charges the buyer before
 * creating the reveal from level values 1 and 5.
 */
#include "sim/abilities/classes/detection/ability_andt_point_reveal.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"

namespace tessera {

std::int32_t AbilityAndt::GetGoldAmount() const {
    return static_cast<std::int32_t>(LevelValue(2));
}

void AbilityAndt::ExecuteOnPoint(const std::int32_t player, const Real x, const Real y) {
    Pay(player);
    CreateRevealEffect(x, y, player, LevelValue(1), LevelValue(5));
}

TESSERA_BIND_CLASS(AbilityAndt, "Andt")

}  // namespace tessera
