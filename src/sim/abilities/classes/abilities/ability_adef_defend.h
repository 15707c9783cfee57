#pragma once
// "Adef" (below "AAbt"): the defensive stance, switched on by its first order and off by its
// second. While on, piercing hits on the owner (attack type 3) are scaled by the damage factor,
// the owner's own attacks by the attack factor, and the owner walks slower by the speed penalty.
// The three values come from the first level of the data row and do not change with the level.
// A computer player's unit (whose abilities are active) takes the stance under piercing fire: the
// first such hit switches it on, and an off timer that each such hit starts again switches it off
// three seconds after the last one.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAdef : public AgentClass<AbilityAdef, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adef");
    static constexpr const char* kClassName = "Adef";
    static constexpr std::uint32_t kOnOrderId = 0xD0057;
    static constexpr std::uint32_t kOffOrderId = 0xD0058;
    // Piercing attacks: the only hits the stance answers.
    static constexpr std::int32_t kPiercingAttackType = 3;
    // The attack-effect tier in which the owner's attacks are scaled (the check takes no attack).
    static constexpr std::int32_t kAttackEffectTier = 9;
    static constexpr std::uint32_t kEventOffTimer = 0xD01BF;
    static constexpr Real kOffDelay = 3.0f;
    // The owner's animation tag while the stance is on, and the animation played at each change.
    static constexpr std::uint32_t kStanceAnimTag = 21;
    static constexpr std::int32_t kStanceAnimation = 4;

    std::uint32_t GetOrderId() const override { return kOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kOffOrderId; }
    std::uint32_t GetAlternateOrderId() const override { return kOffOrderId; }
    bool UsesOrder(OrderId orderId) const override { return orderId == kOnOrderId || orderId == kOffOrderId; }
    bool SwitchedOn() const { return AutocastOn(); }

    // Attached to the unit (without the general data load), the three values from the row's
    // first level, and a listener for the owner leaving play.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    void OnAutocastOn() override;
    void OnAutocastOff() override;
    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;
    std::int32_t DamageHandlerTier() const override { return 1; }
    void HandleDamage(DamageInfo& info) override;
    void DeliverEvent(platform::objects::Event& event) override;
    // Off now and the off timer cancelled.
    void Deactivate() override;
    void OnRemoval() override;

    // A piercing hit while the ability is active: on when the off timer is idle, and the timer
    // restarted either way.
    void HeardPiercingHit();
    bool OffTimerRunning() const { return defendTimer.IsScheduled(); }

    // The ability base's items, then the three values.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("defendDamageFactor", self.defendDamageFactor);
        v("defendAttackFactor", self.defendAttackFactor);
        v("defendSpeedPenalty", self.defendSpeedPenalty);
    }
    // The ability base's state, then the off timer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.defendTimer);
    }

    RealMember defendDamageFactor;
    RealMember defendAttackFactor;
    RealMember defendSpeedPenalty;
    TimerMember defendTimer;

  private:
    void ExecuteOwnOrder(std::uint32_t orderId);
    void ShiftOwnerSpeed(Real delta);
    void PlayStanceChange(bool on);
};

}  // namespace tessera
