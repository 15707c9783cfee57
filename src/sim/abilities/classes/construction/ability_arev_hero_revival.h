#pragma once
// "Arev" (below "ABqu"): hero revival: a building queues dead heroes of its player and brings them
// back one after another. Its field block has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/construction/ability_abqu_production_queue_base.h"

namespace tessera {

class AbilityArev : public AgentClass<AbilityArev, AbilityABqu> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arev");
    static constexpr const char* kClassName = "Arev";
    static constexpr std::int32_t kTargetSlots = 7;

    // Whether entry i of targets names a live agent; false for (-1, -1) without asking the
    // handle table, and for an index outside the array.
    bool IsTargetLive(std::int32_t i) const;

    // Not part of the saved state.
    CountedArray<AgentHandleField, kTargetSlots> targets;
    CountedArray<std::uint32_t, kTargetSlots> values;
};

}  // namespace tessera
