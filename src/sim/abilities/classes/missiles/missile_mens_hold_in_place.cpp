#include "sim/abilities/classes/missiles/missile_mens_hold_in_place.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"
#include "sim/units/core/unit.h"

namespace tessera {

void MissileMens::MissileArrive() {
    Widget* const aimed = dynamic_cast<Widget*>(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    const ObjectHandle targetHandle = aimed != nullptr ? aimed->Handle() : ObjectHandle{};
    const EnsnareValues values{buffDuration.Value(), thirdValue.Value(), minimumHeight.Value(),
                               minimumRange.Value()};
    const std::int32_t player = casterPlayer;
    SlowMissile::MissileArrive();
    Unit* const target = AsUnit(ResolveHandle(targetHandle));
    if (target == nullptr || target->IsDead()) return;
    EnsnareUnit(*target, player, values);
}

TESSERA_BIND_CLASS(MissileMens, "Mens")

}  // namespace tessera
