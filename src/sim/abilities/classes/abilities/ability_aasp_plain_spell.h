#pragma once
// "Aasp" (below "AAsp"): the spell base as a class of its own, for spells whose whole effect is in
// their data (cost, cooldown, cast time) and the base's handling. Its cast order id is the one
// its data row names; without one the spell answers no order. A row may also ask the caster for
// life, given up in the effect step beside the mana.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class PlainSpell : public AgentClass<PlainSpell, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aasp");
    static constexpr const char* kClassName = "Aasp";
    // The data column naming the cast order (its number n of 0xD0000 + n), and the target
    // kinds the spell is cast with: no target.
    static constexpr const char* kOrderColumn = "orderNumber";
    static constexpr std::uint32_t kOrderBase = 0xD0000;
    static constexpr std::uint32_t kOrderNumberLimit = 1024;
    // The life the caster gives up per level (levels 1 to 3).
    static constexpr const char* kLifeCostColumns[3] = {"lifeCost1", "lifeCost2", "lifeCost3"};
    // What the life cost leaves a caster at least.
    static constexpr Real kLeastLifeLeft = 1.0f;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // A loaded spell takes its order from its data row again.
    void LoadFields(platform::objects::MemoryStream& stream) override;
    std::uint32_t GetOrderId() const override { return orderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    // Refused (164) while the caster's life is not above the life cost: the spell never kills
    // its caster.
    bool AbilityCostCheck(bool* showAnyway) override;
    // The life cost, taken with the mana.
    void SpellEffect() override;
    std::int32_t LevelLifeCost() const;

    // Not saved: the data row gives them again on a data load and on a saved game's load.
    std::uint32_t orderId = kNoOrderId;
    std::array<std::int32_t, 3> lifeCost{};
};

}  // namespace tessera
