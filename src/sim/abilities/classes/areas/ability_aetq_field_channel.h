#pragma once
// "AEtq" (below "AAsp") and "AEsf" (below "AEtq"): channelled spells cast without a target that
// put a field around the caster for as long as the caster channels: "XEtq" heals the units inside,
// "XEsf" strikes them from above. The channel lasts the duration plus durationBonus; whatever ends
// it early (a stun, a new order, the caster's death) ends the field at once, and the field lets
// every unit go.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAEtq : public AgentClass<AbilityAEtq, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEtq");
    static constexpr const char* kClassName = "AEtq";
    static constexpr std::uint32_t kOrderId = 0xD00D8;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Without a target, but cast through the owner's cast task: the channel holds the caster.
    static constexpr std::uint32_t kTargetKinds = 0x1;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The field this spell puts down.
    virtual TypeCode FieldCode() const;
    // The channel time follows the duration whenever the data loads and the cost is checked.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    bool AbilityCostCheck(bool* showAnyway) override;
    void OnCastStarted() override;
    void SpellEffect() override;
    // The end of the channel, whatever ended it, ends the field.
    void OnCastInterrupted() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("effect", self.effect);
        v("spareWord", self.spareWord);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.useTimer);
    }

    AgentHandleField effect;
    // Cleared with each field; the computer player's use of the spell counts in it.
    std::int32_t spareWord = 0;
    // Started by the computer player's use of the spell; saved with it.
    TimerMember useTimer;

  private:
    void SetChannelTime();
};

class AbilityAEsf : public AgentClass<AbilityAEsf, AbilityAEtq> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEsf");
    static constexpr const char* kClassName = "AEsf";
    static constexpr std::uint32_t kOrderId = 0xD00D7;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    TypeCode FieldCode() const override;
};

}  // namespace tessera
