#pragma once
// "AOae" (below "aura"), the speed aura, and its buff "BOae" (below "BAUR"): the units around the
// owner move faster by the first number of the aura's level and attack faster by the second.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"
#include "sim/abilities/classes/auras/two_number_aura_buff.h"

namespace tessera {

class BuffBOae : public AgentClass<BuffBOae, BuffBAUR>, public TwoNumberAuraBuff {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOae");
    static constexpr const char* kClassName = "BOae";

    void ApplyFirstNumbers(Real move, Real rate) override;
    void ApplyChangedNumbers(Real move, Real rate) override;
    Real FirstNumber() const override { return speedBonus.Value(); }
    Real SecondNumber() const override { return rateBonus.Value(); }
    // Both changes come off again, then the buff's normal removal.
    void RemoveBuff() override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("speedBonus", self.speedBonus);
        v("rateBonus", self.rateBonus);
    }

    RealMember speedBonus;
    RealMember rateBonus;

  private:
    void ChangeBy(Real move, Real rate);
};

// The two-number auras hand their buffs the level's first and second values in place of the
// amount.
class TwoNumberAura {
  public:
    static void ApplyNew(AuraAbility& aura, BuffBAUR& buff);
    static void Refresh(AuraAbility& aura, BuffBAUR& buff);
};

class AbilityAOae : public AgentClass<AbilityAOae, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOae");
    static constexpr const char* kClassName = "AOae";

    std::uint32_t GetAuraOrderId() const override { return 0xD0096; }
    TypeCode GetAuraBuffCode() const override { return BuffBOae::kTypeCode; }
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateAttachedBuff(unit); }
    void AuraApplyNewBuff(BuffBAUR& buff) override { TwoNumberAura::ApplyNew(*this, buff); }
    void AuraRefreshBuff(BuffBAUR& buff) override { TwoNumberAura::Refresh(*this, buff); }
};

}  // namespace tessera
