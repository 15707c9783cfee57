#pragma once
// "Aapl" (below "aura"), the damaging aura, and its buff "Bapl" (below "BlDT"): the units around
// the owner that the aura takes carry a damage over time of the level's second value a second,
// lasting the aura's amount in seconds; each refresh restacks it when that deals more. The damage
// is credited to damageSource when it names a unit, otherwise to the owner. When the owner leaves
// play the aura leaves a carrier where it stood: a "uplg" unit whose own damaging aura goes on in
// the owner's name for the level's third value in seconds ("Bplg", its timed life); -1 leaves none.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"

namespace tessera {

class BuffBapl : public AgentClass<BuffBapl, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bapl");
    static constexpr const char* kClassName = "Bapl";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0x1000, 0};
};

class BuffBplg : public AgentClass<BuffBplg, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bplg");
    static constexpr const char* kClassName = "Bplg";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    // Timed life for the duration; the carrier is hidden: it is seen, chosen and met by nobody.
    void CarrierAttach(Unit& carrier, Real duration);
    // The end of its life ends the carrier.
    void DeliverEvent(platform::objects::Event& event) override;
};

class AbilityAapl : public AgentClass<AbilityAapl, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aapl");
    static constexpr const char* kClassName = "Aapl";
    static constexpr AbilityAnswers<2> kAnswers = {3, 1};
    // The second flag word's bit of units this aura never reaches.
    static constexpr std::uint32_t kRefusesDamagingAura = 0x2;
    // Owner flags under which the aura gives nothing: abilities locked, faded out.
    static constexpr std::uint32_t kOwnerGivesNothing = 0x40000000u | 0x1000000u;

    std::uint32_t GetAuraOrderId() const override { return 0xD00E1; }
    TypeCode GetAuraBuffCode() const override { return BuffBapl::kTypeCode; }
    // Refuses while the aura is not live, a unit flagged against it or asleep, and everything
    // while its owner is locked or faded out.
    std::int32_t AuraCheckTarget(Unit& unit) override;
    void AuraRefreshFound(UnitOwnedAgent& found) override;
    void AuraGiveBuff(Unit& unit) override;
    // Leaves the carrier, unless the level's carrier life is -1 or the owner is locked, of the
    // top flag or marked in its agent flags.
    void AuraOwnerLeavesPlay(Unit& owner) override;
    static constexpr TypeCode kCarrierType = CodeFromString("uplg");
    static constexpr Real kNoCarrier = -1.0f;
    // Owner flags under which it leaves none: abilities locked, and the top bit.
    static constexpr std::uint32_t kOwnerLeavesNoCarrier = 0x40000000u | 0x80000000u;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("damageSource", self.damageSource);
    }

    // The unit the damage is credited to; none means the owner.
    AgentHandleField damageSource;

  private:
    Unit* CreditedUnit() const;
    Real DamagePerSecond() const;
};

}  // namespace tessera
