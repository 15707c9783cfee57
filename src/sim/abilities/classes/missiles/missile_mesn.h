/*
 * Declares a target missile whose own data is two agent handles and three reals, walked by one
 * field visitor.
 */
#pragma once
// "Mesn" (below "+wbu").

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class MissileMesn : public AgentClass<MissileMesn, TargetMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mesn");
    static constexpr const char* kClassName = "Mesn";

    // Self is deduced, so one walk serves const and mutable missiles alike; a field added below
    // stays unseen by the visitor until it is named here.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleA", self.handleA);
        v("valueA", self.valueA);
        v("valueB", self.valueB);
        v("valueC", self.valueC);
        v("handleB", self.handleB);
    }

    AgentHandleField handleA;
    RealMember valueA;
    RealMember valueB;
    RealMember valueC;
    AgentHandleField handleB;
};

}  // namespace tessera
