#pragma once
// "AAms" (below "AAsm"): a targeted spell base that watches whether the spell could be cast right
// now and tells its subclasses each time the answer changes, so that they start or stop work that
// only makes sense while the spell is ready. Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAAms : public AgentClass<AbilityAAms, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAms");
    static constexpr const char* kClassName = "AAms";
    static constexpr std::uint32_t kTargetKinds = 0x2100008;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::uint32_t GetSecondOrderId() const override { return kNoOrderId; }
    std::uint32_t GetCastWordA() const override { return 0x6002; }
    std::uint32_t GetCastWordB() const override { return 0x7002; }
};

}  // namespace tessera
