#pragma once
// "AAat" (below "AAms"): the base of targeted spells that their owner also casts on its own
// (autocast): while the spell is ready it scans the owner's surroundings at intervals, picks a
// target unit by a fixed score and queues its cast order on it, and answers at once an attack
// reported near the owner. Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/abilities/ability_aams_ready_watch_spell_base.h"

namespace tessera {

class AbilityAAat : public AgentClass<AbilityAAat, AbilityAAms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAat");
    static constexpr const char* kClassName = "AAat";
    static constexpr std::uint32_t kTargetKinds = 0x2000008;
    // The one order this base ranks, and its rank.
    static constexpr std::uint32_t kRankedOrderId = 0xD0003;
    static constexpr std::int32_t kRankedOrderRank = 10;
    // The per-level value slot the base answers.
    static constexpr std::int32_t kLevelSlot = 8;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t GetOrderRank(std::uint32_t orderId) const override {
        return orderId == kRankedOrderId ? kRankedOrderRank : 0;
    }
    std::int32_t QueryAttackA() const override { return 1; }
    std::int32_t QueryAttackB() const override { return 1; }
    std::int32_t QueryAttackC() const override { return 1; }
    std::int32_t QueryAttackState() const override { return 0; }
    // The negations of the attack-state query: 1 while it answers 0.
    std::int32_t NegatedStateA() const override { return QueryAttackState() == 0 ? 1 : 0; }
    std::int32_t NegatedStateB() const override { return QueryAttackState() == 0 ? 1 : 0; }
    // The current level's value of castRange (slot 8).
    Real GetLevelSlot8() const { return LevelValue(kLevelSlot); }

    // AAsp's state, then attackTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.attackTimer);
    }

    TimerMember attackTimer;
};

}  // namespace tessera
