#pragma once
// "ACtb" (below "AHtb"): the stun bolt "AHtb" under another code and order id: a missile that
// damages a target unit and stuns it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"

namespace tessera {

class AbilityACtb : public AgentClass<AbilityACtb, AbilityAHtb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACtb");
    static constexpr const char* kClassName = "ACtb";
    static constexpr AbilityAnswers<2> kAnswers = {0x8000, 0xD011C};

    std::uint32_t GetOrderId() const override { return kAnswers[1]; }
};

}  // namespace tessera
