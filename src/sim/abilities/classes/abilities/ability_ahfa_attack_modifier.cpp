/*
 * Lets the modifier take over a shot of its owner's attack by writing into the launch record.
 */
#include "sim/abilities/classes/abilities/ability_ahfa_attack_modifier.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

std::int32_t AbilityAHfa::TakeOverShot(const HandleRef& target, AttackLaunchRecord& record) {
    AbilityServices& services = GetAbilityServices();
    if (services.AutoCastReady(*this) == 0) return 0;
    if (!services.AutoCastTakesShot(*this, (record.flags & AttackLaunchRecord::kFlagAutomatic) != 0))
        return 0;
    // Written before the offer, so the text stays in the record even when one of the target's
    // abilities accepts.
    record.missileArt = services.GetAbilityUIString(*this);
    // A target that no longer resolves to a unit skips the offer, and the shot still gets its
    // value.
    if (auto* const unit = dynamic_cast<Unit*>(ResolveHandle(target.Handle()))) {
        if (GetUnitServices().DispatchToAbilities(*unit, kOfferedOrderId, &record) != 0) return 0;
    }
    services.AddShotValue(record, LevelValue(kShotValueSlot), kShotValueKind);
    return 0;
}

TESSERA_BIND_CLASS(AbilityAHfa, "AHfa")

}  // namespace tessera
