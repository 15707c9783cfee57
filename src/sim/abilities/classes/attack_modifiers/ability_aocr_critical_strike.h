#pragma once
// "AOcr" (below "APas"): a passive that gives its owner's attacks a chance to hit harder. Each
// attack start rolls on synchronized stream 3 with a chance that grows with every failed attempt
// (attack_chance.h); the hit of a successful roll deals its damage times the level's multiplier,
// floats the multiplied amount over the attacker, may hold the target with "BPSE" for a time and
// deals the level's extra damage in a hit of its own.
//
// Field block: the ability base's, then attemptCount (43 items). The attempt count is saved so
// that a loaded game rolls on exactly as the saved one would have.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAOcr : public AgentClass<AbilityAOcr, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOcr");
    static constexpr const char* kClassName = "AOcr";
    static constexpr std::uint32_t kOrderId = 0xD0098;
    // The random stream of the rolls.
    static constexpr std::uint32_t kRollStream = 3;
    // The owner's animation tag while a multiplied attack is pending.
    static constexpr std::uint32_t kPendingAnimTag = 14;
    // The ability lock of the owner: the number still shows, the damage stays as it is.
    static constexpr std::uint32_t kOwnerFlagLocked = 0x40000000;
    // Offered to the target's abilities with this one: an answer keeps the hold off it.
    static constexpr std::uint32_t kOfferedOrderId = 0xD0142;
    // Its tier among the owner's attack effects (one that always applies).
    static constexpr std::int32_t kAttackEffectTier = 16;
    // Per-level slots: the chance (an increment after loading), the multiplier, the extra damage,
    // the hold time on others and on heroes.
    static constexpr std::int32_t kChanceSlot = 1;
    static constexpr std::int32_t kMultiplierSlot = 2;
    static constexpr std::int32_t kExtraDamageSlot = 3;
    static constexpr std::int32_t kHoldSlot = 5;
    static constexpr std::int32_t kHeroHoldSlot = 6;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The root's load, then attemptCount 1 and each level's chance turned into its increment.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The roll before the attack.
    void OnUnitNotification(Agent* target) override { OnAttackStart(target); }
    void OnUnitAttackStopped(Agent* /*target*/) override { OnAttackCancel(); }
    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;

    void OnAttackStart(Agent* target);
    // A pending multiplied attack is dropped with its tag.
    void OnAttackCancel();
    // The multiplier of the level (its dataB).
    Real GetDamageMultiplier(std::int32_t levelIndex) const;
    bool MultipliedAttackPending() const { return (flags & kAbilityFlagAutocast) != 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("attemptCount", self.attemptCount);
    }

    // The attempt since the last success: 1 after loading and after a success.
    std::int32_t attemptCount = 0;

  private:
    void ClearPending();
    void HoldTarget(Unit& target, Unit& owner);
};

}  // namespace tessera
