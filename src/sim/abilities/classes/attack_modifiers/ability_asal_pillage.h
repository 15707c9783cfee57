#pragma once
// "Asal" (below "APas"): a passive that gains gold and lumber for its owner's player while its
// owner's attacks damage acceptable units. Each hit adds the target type's gold and lumber cost
// times (damage x the level's share / the target's maximum life) to two running amounts; each
// amount pays out the level's payout size, as often as it holds it (within kPayoutTolerance).
//
// Field block: the ability base's, then goldAmount and lumberAmount (44 items).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

// What damage on a target of the maximum life adds to an amount for a cost: cost x damage x
// share / maxLife (nothing for a target without life).
Real PillageShare(Real damage, Real share, Real maxLife, std::int32_t cost);
// Takes the payout size from the amount as often as it holds it (within kPayoutTolerance) and
// answers how often: none for a size of 0 or below, and at most as many as fill a player's purse
// (the amount left is then dropped).
std::int32_t TakePayouts(Real& amount, std::int32_t size);

class AbilityAsal : public AgentClass<AbilityAsal, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asal");
    static constexpr const char* kClassName = "Asal";
    static constexpr std::uint32_t kOrderId = 0xD0090;
    // The attack's hit is to be counted: set by the check, taken by the damage dealt.
    static constexpr std::uint32_t kFlagCountHit = 0x200;
    // Added to the target classes for the second look at the target.
    static constexpr std::uint32_t kDealtTargetFlags = 0x3000000;
    // A target with this unit flag yields nothing.
    static constexpr std::uint32_t kTargetFlagYieldsNothing = 0x2000000;
    static constexpr std::uint32_t kOwnerFlagLocked = 0x40000000;
    static constexpr Real kPayoutTolerance = 0.001f;
    // Per-level slots: the share of the cost for damage equal to the maximum life, and the
    // payout size.
    static constexpr std::int32_t kShareSlot = 1;
    static constexpr std::int32_t kPayoutSlot = 2;
    // Among the owner's attack effects one that always applies.
    static constexpr std::int32_t kAttackEffectTier = 17;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    // The attack check: marks the hit when the target is one of the ability's.
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;
    void OnAttackDealt(Agent* target, DamageInfo& info, Real dealt) override;

    void CheckAttack(Agent* target);
    void CountDamage(Agent* target, Real damage);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("goldAmount", self.goldAmount);
        v("lumberAmount", self.lumberAmount);
    }

    RealMember goldAmount;
    RealMember lumberAmount;

  private:
    void PayOut(Unit& owner, std::int32_t size);
};

}  // namespace tessera
