#pragma once
// The auras that regenerate a pool of the units around their owner, each buff holding one share of
// the pool's rate (pool_rate_share.h):
// - "AHab"/"BHab": mana at the amount times the unit's own mana regeneration (a hero's with its
//   mana attribute), for units that have mana;
// - "Aarm"/"Barm": mana at the amount times the maximum mana, for units short of mana;
// - "Aoar"/"Boar": life at the amount times the maximum life, for units short of life.
// The two share auras have no button; their buffs follow a new maximum when the unit changes type.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"

namespace tessera {

class LinearValueRef;
class Unit;

class BuffBHab : public AgentClass<BuffBHab, BuffBAUR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHab");
    static constexpr const char* kClassName = "BHab";

    // The share is the amount times the unit's mana regeneration (a hero's with its mana attribute
    // times the per-point regeneration), unless the unit's abilities are locked.
    void ApplyChangedAmount(Real amount) override;
    // A hero whose mana attribute changed takes a new share at once, even at the same amount.
    void RefreshWithAttribute(Real amount);
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("attributeSeen", self.attributeSeen);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rateRef);
    }

    std::int32_t attributeSeen = 0;
    platform::objects::RefPtr<ThresholdListenerRef> rateRef;

  private:
    Real RateBase(Unit& unit);
};

// "Barm" and "Boar": the share is the amount times the pool's maximum; a change of type takes the
// new maximum. Self::Pool names the pool.
template <typename Self>
class MaximumShareAuraBuff : public AgentClass<Self, BuffBAUR> {
  public:
    void ApplyChangedAmount(Real amount) override;
    void RemoveBuff() override;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Owner, typename Visitor>
    static void OwnState(Owner& self, Visitor& v) {
        v(self.rateRef);
    }

    platform::objects::RefPtr<ThresholdListenerRef> rateRef;
};

class BuffBarm : public MaximumShareAuraBuff<BuffBarm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Barm");
    static constexpr const char* kClassName = "Barm";
    static LinearValueRef& Pool(Unit& unit);
};

class BuffBoar : public MaximumShareAuraBuff<BuffBoar> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Boar");
    static constexpr const char* kClassName = "Boar";
    static LinearValueRef& Pool(Unit& unit);
};

class AbilityAHab : public AgentClass<AbilityAHab, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHab");
    static constexpr const char* kClassName = "AHab";

    std::uint32_t GetAuraOrderId() const override { return 0xD0074; }
    TypeCode GetAuraBuffCode() const override { return BuffBHab::kTypeCode; }
    // Refuses a unit without mana.
    std::int32_t AuraCheckTarget(Unit& unit) override;
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateAttachedBuff(unit); }
    void AuraRefreshBuff(BuffBAUR& buff) override;
};

// Hands its buff only to units whose mana is short of its maximum.
class AbilityAarm : public AgentClass<AbilityAarm, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aarm");
    static constexpr const char* kClassName = "Aarm";

    TypeCode GetAuraBuffCode() const override { return BuffBarm::kTypeCode; }
    std::int32_t AuraCheckTarget(Unit& unit) override;
    BuffBAUR* AuraCreateBuff(Unit& unit) override;
};

// Hands its buff only to units whose life is short of its maximum.
class AbilityAoar : public AgentClass<AbilityAoar, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aoar");
    static constexpr const char* kClassName = "Aoar";

    TypeCode GetAuraBuffCode() const override { return BuffBoar::kTypeCode; }
    std::int32_t AuraCheckTarget(Unit& unit) override;
    BuffBAUR* AuraCreateBuff(Unit& unit) override;
};

}  // namespace tessera
