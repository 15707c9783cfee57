/*
 * Derives an ability from AbilityAUan that differs in its code, class name and order id and
 * inherits the rest.
 */
#pragma once
// "AIan" (below "AUan").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_auan.h"

namespace tessera {

class AbilityAIan : public AgentClass<AbilityAIan, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIan");
    static constexpr const char* kClassName = "AIan";
    static constexpr AbilityAnswers<1> kAnswers = {0xD0122};

    // The order id is read from the first answer, so reordering kAnswers would change the order
    // this ability responds with.
    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
};

}  // namespace tessera
