#pragma once
// "AIva" (below "APbo", item_bonus.h): an item that heals its carrier by the bonus amount's share
// of the damage each of its attacks deals to an acceptable unit. The check before the hit marks
// the attack; the damage dealt then heals (nothing for no damage). A locked owner, or a locked
// target, takes no part; a target one of whose abilities claims the offer kNoOrderId is spared.
//
// Field block: the ability base's, then effectContext, bonusAmount and slotNumber (45 items).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/item_carried_ability.h"
#include "sim/abilities/classes/bonuses/item_bonus.h"

namespace tessera {

class AbilityAIva : public ItemBonus<AbilityAIva>, public ItemCarriedAbility {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIva");
    static constexpr const char* kClassName = "AIva";
    // The attack is marked for the life steal.
    static constexpr std::uint32_t kFlagMarked = 0x80;
    static constexpr std::uint32_t kFlagLocked = 0x40000000;
    static constexpr std::int32_t kAttackEffectTier = 17;

    std::int32_t AttackEffectTier() const override { return kAttackEffectTier; }
    bool ApplyAttackEffect(Agent* target, DamageInfo& /*info*/) override {
        CheckAttack(target);
        return false;
    }
    void OnAttackDealt(Agent* target, DamageInfo& /*info*/, Real dealt) override { StealLife(target, dealt); }
    void TakeItemSlot(std::int32_t slot) override { slotNumber = slot; }

    // True when the attack was marked.
    bool CheckAttack(Agent* target);
    void StealLife(Agent* target, Real damage);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bonusAmount", self.bonusAmount);
        v("slotNumber", self.slotNumber);
    }

    // The carrying item's slot, as the orbs keep it.
    std::int32_t slotNumber = 0;

  private:
    bool TargetAllowed(const Unit& owner, Agent* target) const;
};

}  // namespace tessera
