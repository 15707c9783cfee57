/*
 * Scales a hit's main and extra amounts in place by the same factor, so 10 and 4 at factor 0.5
 * become 5 and 2.
 */
#include "sim/abilities/classes/buffs/buff_bomi.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {

std::int32_t BuffBOmi::PreDamage(DamageInfo& damage) const {
    damage.amount = damage.amount * factor.Value();
    damage.extraAmount = damage.extraAmount * factor.Value();
    return 0;
}

TESSERA_BIND_CLASS(BuffBOmi, "BOmi")

}  // namespace tessera
