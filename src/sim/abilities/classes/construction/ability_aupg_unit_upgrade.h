#pragma once
// "Aupg" (below "ABbs"): the upgrade of a unit into one of the further types its type lists: the
// unit takes the new type at once, grows into it while the job runs and changes back when it is
// cancelled. Its field block has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class AbilityAupg : public AgentClass<AbilityAupg, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aupg");
    static constexpr const char* kClassName = "Aupg";
};

}  // namespace tessera
