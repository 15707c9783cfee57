#include "sim/abilities/classes/missiles/missile_mmir_image_carrier.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/abilities/classes/illusions/illusions.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"

namespace tessera {

Vector3 MissileMmir::GetMirrorPosition(bool replaceHeight) const {
    Vector3 position = GetMissileServices().MissileCurrentPosition(*this);
    if (replaceHeight) position.z = FlyingHeight();
    return position;
}

Real MissileMmir::GetMirrorHeight(std::int32_t groundSelector) const {
    MissileServices& services = GetMissileServices();
    const Vector3 position = services.MissileCurrentPosition(*this);
    return services.MissileGroundHeight(groundSelector, position.x, position.y) + FlyingHeight();
}

void MissileMmir::LaunchImage(Unit& caster, Unit& unit, const Real x, const Real y, Agent* marker,
                              const bool isReal, const bool selected) {
    const MissileLaunchRecord record = UnitMissileRecord(caster, x, y, kSpeed);
    // The unit that goes to the missile's place is kept in the saved fields: the flight's own
    // target is not part of a saved game.
    SetToLiveAgent(keptUnit, &unit);
    // The caster flies to its point; an illusion to where it already stands, unseen.
    MissileHomingInit(*this, record, isReal ? nullptr : &unit);
    SetToLiveAgent(sourceLink, marker);
    isLast = isReal ? 1 : 0;
    wasSelected = selected ? 1 : 0;
}

void MissileMmir::MissileArrive() {
    auto* const caster = dynamic_cast<Unit*>(ResolveHandle(ownerHandle.Handle()));
    auto* const unit = dynamic_cast<Unit*>(ResolveHandle(keptUnit.Handle()));
    Agent* const marker = ResolveHandle(sourceLink.Handle());
    sourceLink = AgentHandleField{};
    if (caster != nullptr) {
        FinishImage(*caster, unit, marker, isLast != 0, aimPoint.x, aimPoint.y);
        if (unit != nullptr && unit != caster) PostUsudEvent(*caster, unit);
    } else {
        // The caster is gone: its marker goes with the missile.
        ReleaseImageMarker(marker);
    }
    MissileScheduleRemoval(*this);
}

TESSERA_BIND_CLASS(MissileMmir, "Mmir")

}  // namespace tessera
