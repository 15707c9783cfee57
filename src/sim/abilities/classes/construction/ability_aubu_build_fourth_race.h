/*
 * Declares AbilityAUbu on top of AbilityABld, adding one handle field and listing it for visitors.
 */
#pragma once
// "AUbu" (below "ABld"): the build ability of the fourth race's workers.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"

namespace tessera {

class AbilityAUbu : public AgentClass<AbilityAUbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUbu");
    static constexpr const char* kClassName = "AUbu";
    static constexpr AbilityAnswers<1> kAnswers = {0};

    // Self is a template parameter so that one list serves const and mutable objects alike; a new
    // field of this class has to be added here to be visited.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildTarget", self.buildTarget);
    }

    AgentHandleField buildTarget;
};

}  // namespace tessera
