#pragma once
// "AHfa" (below "AHRa"): an automatically cast attack modifier that takes shots of its owner's
// attack over.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_ref.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/attack_launch_record.h"
#include "sim/abilities/classes/abilities/ability_ahra_attack_modifier_base.h"

namespace tessera {

class AbilityAHfa : public AgentClass<AbilityAHfa, AbilityAHRa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHfa");
    static constexpr const char* kClassName = "AHfa";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00CE, 0xD00CF, 0xD00CD, 9};
    // The order the target's abilities are offered, and the kind of the value a taken shot
    // carries.
    static constexpr std::uint32_t kOfferedOrderId = 0xD00CE;
    static constexpr std::uint32_t kShotValueKind = 256;
    // The per-level value slot the shot carries.
    static constexpr std::int32_t kShotValueSlot = 1;

    // Before a shot of the owner's attack at the target: when the ability is ready and takes a
    // shot of the record's kind, the record gets its interface text; a live target's abilities
    // are offered kOfferedOrderId, and when none accepts the shot carries the level's slot-1 value.
    // Answers 0.
    std::int32_t TakeOverShot(const HandleRef& target, AttackLaunchRecord& record);
};

}  // namespace tessera
