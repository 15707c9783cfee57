#pragma once
// "AIte" (below "AAsm"): cast at a hall, it takes the caster and the units of his player around
// him (the integer part of dataA less one of them, workers staying behind) at once to the hall,
// each keeping its place relative to him. A point stands for the nearest hall within 1000 that
// it may be cast at.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/teleports/aimed_item_spell.h"

namespace tessera {

class Unit;

class AbilityAIte : public AimedItemSpell<AbilityAIte> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIte");
    static constexpr const char* kClassName = "AIte";
    static constexpr std::uint32_t kOrderId = 0xD013E;
    static constexpr AbilityAnswers<2> kAnswers = {kOrderId, 166};
    // The class word of a hall.
    static constexpr std::uint32_t kHallClass = 0x40;
    // A hall still being built.
    static constexpr std::uint32_t kUnitFlagUnderConstruction = 0x2000000;
    // The refusals of a target: no hall, a hall still being built, and no hall near a point.
    static constexpr std::int32_t kStatusNotAHall = 82;
    static constexpr std::int32_t kStatusHallUnfinished = 46;
    static constexpr std::int32_t kStatusNoTarget = 84;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The hall's check among the target rules.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The spell base's point check, then a hall must stand near the point.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // At the target hall, or at the nearest one to the target point.
    void SpellEffect() override;
    // How many go besides the caster.
    std::int32_t CompanionCount() const;

  private:
    void MoveTo(Unit& caster, const Unit& hall);
};

}  // namespace tessera
