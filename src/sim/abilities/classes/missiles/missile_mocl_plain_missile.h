#pragma once
// "MOcl" (below "B-Mi"): a basic missile with a class of its own; nothing more of it is known.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class MissileMOcl : public AgentClass<MissileMOcl, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MOcl");
    static constexpr const char* kClassName = "MOcl";
};

}  // namespace tessera
