#pragma once
// "Mfro" (below "BfMi"): the frost attack missile of "AHca": it puts the slowing buff "Bfro" on the
// unit it hits, or renews it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "pathing/vector2.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class MissileMfro : public AgentClass<MissileMfro, SlowMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mfro");
    static constexpr const char* kClassName = "Mfro";
};

}  // namespace tessera
