#pragma once
// "Mesn" (below "+wbu"): the missile that carries a sentry of "Aesn" to its tree.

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

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sentry", self.sentry);
        v("flightHeight", self.flightHeight);
        v("treeRadius", self.treeRadius);
        v("modelHeight", self.modelHeight);
        v("tree", self.tree);
    }

    // The "Xesn" detector that flies along and stays on the tree, and the tree it flies to.
    AgentHandleField sentry;
    RealMember flightHeight;
    // The detector's radius on the tree, and the height of the tree's model it sits at.
    RealMember treeRadius;
    RealMember modelHeight;
    AgentHandleField tree;
};

}  // namespace tessera
