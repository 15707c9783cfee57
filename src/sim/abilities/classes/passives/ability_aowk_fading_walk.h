#pragma once
// The fading walk: "AOwk" (below "AAsp") fades its own owner out of sight and speeds it up for a
// time by "BOwk" (below "Binv"), whose bonus is added to the owner's move speed factor from the
// attach to the removal. While the buff lasts the ability is blocked.
// "BOwk"'s field block: the buff's, then walkBonus.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/passives/buff_binv_fading_invisibility.h"

namespace tessera {

class Unit;

class BuffBOwk : public AgentClass<BuffBOwk, BuffBinv> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOwk");
    static constexpr const char* kClassName = "BOwk";

    // Attached for the duration, fading over `fade`, the owner faster by `bonus`.
    void WalkAttach(Unit& unit, Real duration, Real fade, Real bonus);
    // The owner walks at its own speed again.
    void RemoveBuff() override;
    // The bonus as the card's move speed bonus.
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("walkBonus", self.walkBonus);
    }

    RealMember walkBonus;

  private:
    void AddBonus(Unit& unit, Real sign) const;
};

class AbilityAOwk : public AgentClass<AbilityAOwk, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOwk");
    static constexpr const char* kClassName = "AOwk";
    static constexpr std::uint32_t kOrderId = 0xD00A1;
    static constexpr AbilityAnswers<2> kAnswers = {2, 1};
    static constexpr std::int32_t kFadeSlot = 1;
    static constexpr std::int32_t kBonusSlot = 2;
    static constexpr std::int32_t kDurationSlot = 5;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Cast without a target.
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    void SpellEffect() override;
    // The end of its buff lifts the block.
    void OnAbilityRemoved(const Agent& ability) override;
};

}  // namespace tessera
