#pragma once
// "Aeye" (below "AAsm"): a spell cast on a point that places an eye unit there, kept in its timed
// state by the buff "Beye"; a point where the ground cannot carry the eye is refused.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAeye : public AgentClass<AbilityAeye, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aeye");
    static constexpr const char* kClassName = "Aeye";
    static constexpr AbilityAnswers<2> kAnswers = {0x100004, 0xD0089};
    static constexpr TypeCode kEyeUnitCode = CodeFromString("oeye");
    static constexpr TypeCode kEyeBuffCode = CodeFromString("Beye");
    // The target point is refused with this status where the ground cannot carry the eye.
    static constexpr std::int32_t kStatusUnpathable = 58;
    static constexpr std::uint8_t kPathFlags = 2;
    // Where the eye's facing is read from (a number of degrees).
    static constexpr const char* kFacingSection = "Misc";
    static constexpr const char* kFacingKey = "SentryWardFacing";

    // The framework's point check first (its non-zero status is answered as it is); then
    // kStatusUnpathable where the cell at the point is not free for kPathFlags (nothing is blocked
    // without a path grid), else 0.
    std::int32_t CheckPointTarget(const Vector2& point);
    // Places the eye unit at the point for the owner's player, facing the quarter facing of the
    // game constant, and gives it a "Beye" buff for the ability's slot-5 value plus durationBonus.
    // Nothing when there is no owner or the unit or the buff cannot be made.
    void PlaceEye(Real x, Real y);
};

}  // namespace tessera
