#pragma once
// "ASnP" (below "ABbs"): a job in progress on the timed-job base "ABbs"; nothing of its own is
// known beyond the base.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class AbilityASnP : public AgentClass<AbilityASnP, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ASnP");
    static constexpr const char* kClassName = "ASnP";
};

}  // namespace tessera
