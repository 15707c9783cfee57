#pragma once
// "ACtc" (below "AHtc"): a variant of the ground slam "AHtc" (the units around the caster are
// damaged and slowed) that counts what blocks it and refreshes the command card when the first
// block comes.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"

namespace tessera {

class AbilityACtc : public AgentClass<AbilityACtc, AbilityAHtc> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACtc");
    static constexpr const char* kClassName = "ACtc";
    static constexpr AbilityAnswers<4> kAnswers = {1, 0x8000, 1, 0xD011D};

    std::uint32_t GetOrderId() const override { return kAnswers[3]; }
    // Raises blockCount by one. From 0: refreshes the owner's command card and answers what
    // that answers; otherwise answers the count before the raise.
    std::int32_t AddBlock();
    // The framework's block lowering, then its release of an item-bound ability.
    void RemoveBlock();
};

}  // namespace tessera
