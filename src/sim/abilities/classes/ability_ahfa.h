/*
 * Declares AbilityAHfa as a variant of AbilityAHRa that differs here in its type code, class name
 * and answer list. It declares no fields, state or methods of its own, so its behaviour comes from
 * its bases.
 */
#pragma once
// "AHfa" (below "AHRa").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/ability_ahra.h"

namespace tessera {

class AbilityAHfa : public AgentClass<AbilityAHfa, AbilityAHRa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHfa");
    static constexpr const char* kClassName = "AHfa";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00CE, 0xD00CF, 0xD00CD, 9};
};

}  // namespace tessera
