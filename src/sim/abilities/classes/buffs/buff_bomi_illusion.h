#pragma once
// "BOmi" (below "BTLF"): the illusion buff: it scales the damage that passes through the illusion
// and ends the illusion's life after a time.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

struct DamageInfo;
class Unit;

class BuffBOmi : public AgentClass<BuffBOmi, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOmi");
    static constexpr const char* kClassName = "BOmi";
    static constexpr AbilityAnswers<7> kAnswers = {1, 3, 2, 0x10, 1, 1, 0};
    // The GameAgent flags its three setters own, one each.
    static constexpr std::uint32_t kFlagA = 0x2;
    static constexpr std::uint32_t kFlagB = 0x4;
    static constexpr std::uint32_t kFlagC = 0x8;

    // Each sets (on) or clears its own flag, leaves the other bits, and answers the new flags.
    std::uint32_t SetFlagA(bool on) { return SetOwnFlag(kFlagA, on); }
    std::uint32_t SetFlagB(bool on) { return SetOwnFlag(kFlagB, on); }
    std::uint32_t SetFlagC(bool on) { return SetOwnFlag(kFlagC, on); }

    // Scales the hit's amount and its extra amount by factor (the share of its damage an
    // illusion deals); answers 0.
    std::int32_t PreDamage(DamageInfo& damage) const;

    // Every hit the illusion deals is scaled by factor; the tier that always applies.
    std::int32_t AttackEffectTier() const override { return 16; }
    bool ApplyAttackEffect(Agent* /*target*/, DamageInfo& damage) override {
        PreDamage(damage);
        return true;
    }
    // The timed life for the duration; factor is the damage dealt, secondValue the damage taken.
    void Start(Unit& unit, Real duration, Real first, Real second);
    // Every hit on the illusion is scaled by secondValue, after the first handler pass.
    std::int32_t DamageHandlerTier() const override { return 2; }
    void HandleDamage(DamageInfo& damage) override;
    // The illusion's time is up (or the buff is taken off): it plays its death and goes, leaving
    // the ability's ground effect where it stood. A unit already dead is left to its death.
    void OnBuffRemove() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("factor", self.factor);
        v("secondValue", self.secondValue);
    }

    RealMember factor;
    RealMember secondValue;

  private:
    std::uint32_t SetOwnFlag(std::uint32_t flag, bool on) {
        SetFlags(on ? (flags | flag) : (flags & ~flag));
        return flags;
    }
};

}  // namespace tessera
