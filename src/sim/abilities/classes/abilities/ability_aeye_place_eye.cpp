#include "sim/abilities/classes/abilities/ability_aeye_place_eye.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

std::int32_t AbilityAeye::CheckPointTarget(const Vector2& point) {
    const std::int32_t status = GetAbilityServices().AbilityCheckPointTarget(*this, point);
    if (status != 0) return status;
    // Without a path grid nothing is blocked; the test answers true where the cell is free.
    if (GetPathGrid() == nullptr) return 0;
    return IsPointPathableHigh(point, kPathFlags, nullptr) ? 0 : kStatusUnpathable;
}

void AbilityAeye::PlaceEye(Real x, Real y) {
    Agent* const owner = GetOwnerAgent(this);
    if (owner == nullptr) return;
    const Real facing =
        static_cast<Real>(QuarterFacingOfConstant(kFacingSection, kFacingKey)) * kDegreesToRadians;
    AbilityServices& services = GetAbilityServices();
    Agent* const unit =
        GetUnitServices().CreateUnit(OwnerPlayerIndex(), kEyeUnitCode, x, y, facing, 0x502, 1, -1);
    if (unit == nullptr) return;
    // Keep the new unit while the buff is made and applied.
    const platform::objects::RefPtr<Agent> unitHeld(unit);
    // Made through the object model, so that it has a handle (see the speed item's buff).
    const platform::objects::RefPtr<Agent> buff(CreateAgent(kEyeBuffCode));
    if (buff == nullptr) return;
    const Real duration = LevelValue(5) + durationBonus.Value();
    // The buff's own apply operation: a buff of another class than "Beye" has the base's.
    if (auto* const eyeBuff = dynamic_cast<Buff*>(buff.Get())) {
        eyeBuff->ApplyToUnit(*unit, duration);
    } else {
        services.ApplyBuffToUnit(*buff, *unit, duration);
    }
    GetUnitServices().AddAbilityAndNotify(*unit, *buff);
    GetUnitServices().PostUsudEvent(*owner, *unit);
}

TESSERA_BIND_CLASS(AbilityAeye, "Aeye")

}  // namespace tessera
