#pragma once
// The twelve fire effects a burning unit shows (below "Afbs"): for each race variant a small, a
// medium and a large fire, the fourth letter of the code naming the size. They differ only in
// the art and sound their rows name; what they do on the unit is their base's.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_afbs_fire_effects_base.h"

namespace tessera {

#define TESSERA_FIRE_EFFECTS(X) \
    X(FireEffectXfhs, "Xfhs")   \
    X(FireEffectXfhm, "Xfhm")   \
    X(FireEffectXfhl, "Xfhl")   \
    X(FireEffectXfos, "Xfos")   \
    X(FireEffectXfom, "Xfom")   \
    X(FireEffectXfol, "Xfol")   \
    X(FireEffectXfns, "Xfns")   \
    X(FireEffectXfnm, "Xfnm")   \
    X(FireEffectXfnl, "Xfnl")   \
    X(FireEffectXfus, "Xfus")   \
    X(FireEffectXfum, "Xfum")   \
    X(FireEffectXful, "Xful")

#define TESSERA_DECLARE_FIRE_EFFECT(Type, code)                     \
    class Type : public AgentClass<Type, AbilityAfbs> {             \
      public:                                                       \
        static constexpr TypeCode kTypeCode = CodeFromString(code); \
        static constexpr const char* kClassName = code;             \
    };
TESSERA_FIRE_EFFECTS(TESSERA_DECLARE_FIRE_EFFECT)
#undef TESSERA_DECLARE_FIRE_EFFECT

}  // namespace tessera
