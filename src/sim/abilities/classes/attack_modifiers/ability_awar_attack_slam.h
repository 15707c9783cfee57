#pragma once
// "Awar" (below "APas"): a passive that now and then turns its owner's attack into a slam that
// hurts everything around the owner: the full damage within the inner radius, half of it out to
// the outer one. Each attack start rolls on synchronized stream 3 with attacksSinceSlam times the
// step of the nominal chance (attack_chance.h), so slams come at nearly regular intervals; a
// cancelled attack drops a pending slam.
//
// Field block: the ability base's, then chanceStep and attacksSinceSlam (44 items).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAwar : public AgentClass<AbilityAwar, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Awar");
    static constexpr const char* kClassName = "Awar";
    static constexpr std::uint32_t kOrderId = 0xD0094;
    static constexpr std::uint32_t kRollStream = 3;
    // The owner's animation tag while a slam is pending.
    static constexpr std::uint32_t kPendingAnimTag = 14;
    static constexpr std::uint32_t kFlagSlamPending = 0x80;
    // The slam's damage kind and attack type.
    static constexpr std::uint32_t kSlamDamageKind = 32;
    static constexpr std::int32_t kSlamAttackType = 1;
    // Per-level slots: the damage, the inner and the outer radius.
    static constexpr std::int32_t kDamageSlot = 2;
    static constexpr std::int32_t kInnerRadiusSlot = 3;
    static constexpr std::int32_t kOuterRadiusSlot = 4;
    static constexpr std::int32_t kAttackEffectTier = 17;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The root's load; the level-1 chance becomes the step, and the next attack is the first.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnUnitNotification(Agent* /*target*/) override { OnAttackStart(); }
    void OnUnitAttackStopped(Agent* /*target*/) override { OnAttackCancel(); }
    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    // The attack lands: a pending slam hurts the area around the owner. True when it slammed.
    bool ApplyAttackEffect(Agent* target, DamageInfo& info) override;

    void OnAttackStart();
    void OnAttackCancel();
    bool SlamPending() const { return (flags & kFlagSlamPending) != 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("chanceStep", self.chanceStep);
        v("attacksSinceSlam", self.attacksSinceSlam);
    }

    RealMember chanceStep;
    // The attacks since the last slam, the coming one counted.
    std::int32_t attacksSinceSlam = 0;

  private:
    void ClearPending();
};

}  // namespace tessera
