/*
 * Declares an ability whose order id and target kinds are constants, the same whatever its level
 * or state, and whose one own field starts at 0.
 */
#pragma once
// "Afla" (below "AAsm"): its field block has 59 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAfla : public AgentClass<AbilityAfla, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afla");
    static constexpr const char* kClassName = "Afla";

    std::uint32_t GetOrderId() const override { return 0xD005C; }
    std::uint32_t GetOrderTargetKinds() const override { return 0x4100004; }

    // Self is a template parameter so that one listing can serve both const and mutable objects.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("wordA", self.wordA);
    }

    std::uint32_t wordA = 0;
};

}  // namespace tessera
