#pragma once
// The spin, cast without a target:
//   "AOww" (below "AAsp")  for the duration its owner spins: five times a second every unit
//                          around it (within 100 beyond its attack's reach) takes a share of the
//                          damage, its other abilities wait (but its attack, its walk, its spell
//                          shield and its detection), its own attacks deal nothing, spells aimed at
//                          it are refused, and its buffs are stripped as it starts
//   "BOww" (below "BAOE")  the mark of a unit hit in the current tick, so that a second spinner
//                          passes it over

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;
class Widget;

class BuffBOww : public AgentClass<BuffBOww, BuffBAOE> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOww");
    static constexpr const char* kClassName = "BOww";
};

class AbilityAOww : public AgentClass<AbilityAOww, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOww");
    static constexpr const char* kClassName = "AOww";
    static constexpr std::uint32_t kOrderId = 0xD00A0;
    // Without a target and without holding the owner: it walks and fights while it spins.
    static constexpr std::uint32_t kTargetKinds = 0x3;
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    static constexpr std::uint32_t kFlagSpinning = 0x8000;
    static constexpr std::int32_t kTicksPerSecond = 5;
    static constexpr Real kTickInterval = 0.2f;
    // Beyond the owner's longest weapon reach.
    static constexpr Real kReachMargin = 100;
    static constexpr std::uint32_t kDamageKind = 0x20;
    static constexpr std::int32_t kAttackEffectTier = 9;
    static constexpr std::uint32_t kSpinAnimTag = 18;
    static constexpr std::int32_t kStatusRefusedMagic = 50;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    bool AbilityCostCheck(bool* showAnyway) override;
    void SpellEffect() override;
    void DeliverEvent(platform::objects::Event& event) override;
    // The owner's shutdown ends a spin.
    void Deactivate() override;
    bool ShieldStateQuery() const override { return IsSpinning(); }
    std::int32_t GetActiveState() const override { return IsSpinning() ? 1 : 0; }
    // The owner's attacks deal nothing while it spins.
    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;
    // Spells aimed at a spinning owner are refused.
    std::int32_t HandleOffer(std::uint32_t code, void* data) override;

    bool IsSpinning() const { return (flags & kFlagSpinning) != 0; }
    // The spin's count of ticks, their damage and the reach, from the level's values.
    void Recompute();
    void SpinTick();
    // Ends the spin at once; nothing when it is not spinning.
    void SpinEnd();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spinTickCount", self.spinTickCount);
        v("spinTicksLeft", self.spinTicksLeft);
        v("spinTickDamage", self.spinTickDamage);
        v("spinRadius", self.spinRadius);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.spinTimer);
    }

    TimerMember spinTimer;
    std::int32_t spinTickCount = 0;
    // Positive exactly while spinning.
    std::int32_t spinTicksLeft = 0;
    RealMember spinTickDamage;
    RealMember spinRadius;

  private:
    static bool MarkAndHit(Widget& widget, std::uintptr_t spin);
    // The abilities that keep their use while the owner spins: this one, the attack, the walk,
    // the spell shield and the detection.
    void ChangeKeptAbilities(Unit& owner, bool release);
};

}  // namespace tessera
