/*
 * Extends the timed job base with three 32-bit words that start at 0 and are passed to visitors
 * under fixed labels.
 */
#pragma once
// "ABld" (below "ABbs").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abbs.h"

namespace tessera {

class AbilityABld : public AgentClass<AbilityABld, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ABld");
    static constexpr const char* kClassName = "ABld";
    static constexpr AbilityAnswers<1> kAnswers = {0};

    // Self may be const or not, so one list serves visitors that read the words and those that set
    // them.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buildWord1", self.buildWord1);
        v("buildWord2", self.buildWord2);
        v("buildWord3", self.buildWord3);
    }

    std::uint32_t buildWord1 = 0;
    std::uint32_t buildWord2 = 0;
    std::uint32_t buildWord3 = 0;
};

}  // namespace tessera
