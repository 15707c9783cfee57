#pragma once
// The two speed auras, whose buffs (below "BAUR") make the units around the owner move faster by
// the first number of the aura's level: "AOae"/"BOae" also makes them attack faster by the
// second, "AUau"/"BUau" regenerates their life by it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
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

class BuffBUau : public AgentClass<BuffBUau, BuffBAUR>, public TwoNumberAuraBuff {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUau");
    static constexpr const char* kClassName = "BUau";

    void ApplyFirstNumbers(Real move, Real regen) override;
    void ApplyChangedNumbers(Real move, Real regen) override;
    Real FirstNumber() const override { return speedBonus.Value(); }
    Real SecondNumber() const override { return regenBonus.Value(); }
    // The move change comes off and the life share goes, then the buff's normal removal.
    void RemoveBuff() override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("speedBonus", self.speedBonus);
        v("regenBonus", self.regenBonus);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rateRef);
    }

    RealMember speedBonus;
    RealMember regenBonus;
    // The life share (pool_rate_share.h).
    platform::objects::RefPtr<ThresholdListenerRef> rateRef;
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

class AbilityAUau : public AgentClass<AbilityAUau, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUau");
    static constexpr const char* kClassName = "AUau";

    std::uint32_t GetAuraOrderId() const override { return 0xD00F7; }
    TypeCode GetAuraBuffCode() const override { return BuffBUau::kTypeCode; }
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateAttachedBuff(unit); }
    void AuraApplyNewBuff(BuffBAUR& buff) override { TwoNumberAura::ApplyNew(*this, buff); }
    void AuraRefreshBuff(BuffBAUR& buff) override { TwoNumberAura::Refresh(*this, buff); }
};

}  // namespace tessera
