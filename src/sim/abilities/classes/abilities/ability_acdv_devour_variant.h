#pragma once
// "ACdv" (below "Adev"): a variant of the devour ability "Adev", under its own code and order id.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_adev_devour.h"

namespace tessera {

class AbilityACdv : public AgentClass<AbilityACdv, AbilityAdev> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACdv");
    static constexpr const char* kClassName = "ACdv";
    static constexpr AbilityAnswers<3> kAnswers = {0x6100008, 0, 0xD0117};

    std::uint32_t GetOrderId() const override { return kAnswers[2]; }
};

}  // namespace tessera
