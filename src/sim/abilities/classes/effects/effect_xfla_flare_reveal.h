#pragma once
// "Xfla" (below "Xbdt"): the reveal effect of the flare "Afla": it reveals the area around a point
// to the caster's player for a time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"

namespace tessera {

inline constexpr TypeCode kFlarePointEffectCode = CodeFromString("Xfla");

class FlarePointEffect : public AgentClass<FlarePointEffect, SourcePointEffect> {
  public:
    static constexpr TypeCode kTypeCode = kFlarePointEffectCode;
    static constexpr const char* kClassName = "Xfla";
};

}  // namespace tessera
