#pragma once
// "Adda" (below "abil"): the death burst. When its unit dies and the ability could pay its cost,
// the unit bursts instead of leaving a corpse, and everything its target kinds allow around the
// place it fell takes damage in two bands (dataA/dataB the inner radius and amount, dataC/dataD
// the outer), after the level's duration when that is above 0. A land mine carries it so that
// its blast hurts what stands near.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAdda : public AgentClass<AbilityAdda, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adda");
    static constexpr const char* kClassName = "Adda";
    // After the revivals (2): a unit that comes back does not burst.
    static constexpr std::int32_t kDeathPass = 3;
    static constexpr std::uint32_t kBlastKind = 16;
    static constexpr std::int32_t kBlastAttackType = 1;
    static constexpr std::int32_t kInnerRadiusSlot = 1;
    static constexpr std::int32_t kInnerAmountSlot = 2;
    static constexpr std::int32_t kOuterRadiusSlot = 3;
    static constexpr std::int32_t kOuterAmountSlot = 4;
    static constexpr std::int32_t kDelaySlot = 5;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnRemoval() override;
    // The owner leaving play: it is marked to burst when the cost can be paid.
    void DeliverEvent(platform::objects::Event& event) override;
    std::int32_t Phase() const override { return kDeathPass; }
    // The blast at the place the owner fell.
    void RunPhase() override;
};

}  // namespace tessera
