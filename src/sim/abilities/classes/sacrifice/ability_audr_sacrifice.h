#pragma once
// The sacrifice of an undead unit for its caster's mana and life:
//   "AUdr" (below "AAsm")  the target loses all its life (and leaves no corpse to raise); the caster
//                          gains mana (value 1) and life (value 2) for each point of life the
//                          target had. A value of 0 turns its half, and its refusal, off.
//   "AUdp" (below "AUdr")  the same under another order
//   "BUdp" (below "buff")  a mark with one value and no behaviour

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Agent;

class AbilityAUdr : public AgentClass<AbilityAUdr, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUdr");
    static constexpr const char* kClassName = "AUdr";
    static constexpr std::uint32_t kOrderId = 0xD00FB;
    // The refusals of a caster that has nothing to gain.
    static constexpr std::int32_t kStatusLifeFull = 23;
    static constexpr std::int32_t kStatusManaFull = 24;
    static constexpr std::int32_t kStatusBothFull = 25;
    // A target that is no undead unit, and one that may not be spent.
    static constexpr std::int32_t kStatusWrongTarget = 111;
    static constexpr std::int32_t kStatusNotSpendable = 147;
    // The classification bit of the units it takes.
    static constexpr std::uint32_t kUndeadBit = 0x2;
    // The unit flag that keeps a spent unit from being raised.
    static constexpr std::uint32_t kSpentFlag = 0x1000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Refused while the caster is already full of what the sacrifice would give.
    std::int32_t AbilityCanCastNow() override;
    // Only an undead unit, before any other target rule.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.spareTimer);
    }

    // Saved with the ability; nothing here starts it.
    TimerMember spareTimer;
};

class AbilityAUdp : public AgentClass<AbilityAUdp, AbilityAUdr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUdp");
    static constexpr const char* kClassName = "AUdp";
    static constexpr std::uint32_t kOrderId = 0xD00FF;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

class BuffBUdp : public AgentClass<BuffBUdp, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUdp");
    static constexpr const char* kClassName = "BUdp";

    // Not saved.
    RealMember markValue;
};

}  // namespace tessera
