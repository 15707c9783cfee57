/*
 * Makes a unit ahead of a caster and, in a separate call, gives a unit a timed life. SummonInFront
 * takes its place from SummonPointInFront and hands back null on failure, so its result must be
 * checked before GiveTimedLife, which takes a reference.
 */
#include "sim/abilities/classes/summons/summon_in_front.h"

#include "base/real_math.h"

#include "object/object_creation.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/buffs/buff_attach_and_notify.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/placement/terrain_levels.h"

namespace tessera {

namespace {

// The creation argument the summons pass beside their flags.
constexpr std::int32_t kSummonArgument = 1;

}  // namespace

Vector2 SummonPointInFront(const Unit& caster) {
    const Vector3 at = const_cast<Unit&>(caster).GetPositionRef()->GetPosition();
    // A caster at (1000, 500) with facing 0 gives (1200, 500).
    return Vector2{at.x + kSummonDistanceInFront * RealCos(caster.facing),
                   at.y + kSummonDistanceInFront * RealSin(caster.facing)};
}

Unit* SummonInFront(Unit& caster, const TypeCode type, const std::uint32_t creationFlags) {
    if (type == 0) return nullptr;
    const Vector2 point = SummonPointInFront(caster);
    // The level is read at the summon point, not under the caster, as the two may differ.
    const std::int32_t level = GetTerrainLevelAtPoint(point.x, point.y);
    return dynamic_cast<Unit*>(GetUnitServices().CreateUnit(caster.OwnerPlayerIndex(), type, point.x, point.y,
                                                            caster.facing, creationFlags, kSummonArgument,
                                                            level));
}

bool GiveTimedLife(Unit& unit, const TypeCode buffClass, const Real duration, const bool notifyComputer) {
    Agent* const made = CreateAgent(buffClass);
    auto* const buff = dynamic_cast<BuffBTLF*>(made);
    if (buff == nullptr) {
        // An agent that was made but is no BuffBTLF is removed here, because no unit will ever
        // hold it.
        if (made != nullptr) RemoveAgent(made);
        return false;
    }
    if (notifyComputer)
        BuffAttachAndNotify(*buff, unit, duration);
    else
        buff->TimedLifeAttach(unit, duration);
    // On both branches the buff is attached before it joins the unit's abilities.
    GetUnitServices().AddAbilityAndNotify(unit, *buff);
    return true;
}

}  // namespace tessera
