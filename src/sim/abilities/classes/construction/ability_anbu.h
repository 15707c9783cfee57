/*
 * Declares the "ANbu" ability, an AbilityABld that adds a handle to the structure being built and
 * shows that field to visitors.
 */
#pragma once
// "ANbu" (below "ABld").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abld.h"

namespace tessera {

class AbilityANbu : public AgentClass<AbilityANbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANbu");
    static constexpr const char* kClassName = "ANbu";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Self is deduced, so one template serves const and changeable objects alike.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildTarget", self.buildTarget);
    }

    // The structure being built.
    AgentHandleField buildTarget;
};

}  // namespace tessera
