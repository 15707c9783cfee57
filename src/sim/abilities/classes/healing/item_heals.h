#pragma once
// "AIhe" and "AIha" (below "AAsm"): the items that heal, used from their slot: "AIhe" heals its
// carrier, "AIha" every unit its target words allow around the carrier.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAIhe : public ItemSlotSpell<AbilityAIhe> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIhe");
    static constexpr const char* kClassName = "AIhe";
    static constexpr std::uint32_t kOrderId = 0xD0130;
    static constexpr std::uint32_t kTargetKinds = 2;
    // Refused: the carrier's life is whole.
    static constexpr std::int32_t kStatusLifeFull = 23;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // healAmount from the dataA column's first level.
    void LoadData(Unit& unit, const AbilityDataRow* row);
    std::int32_t AbilityCanCastNow() override;
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("healAmount", self.healAmount);
    }

    RealMember healAmount;
};

class AbilityAIha : public ItemSlotSpell<AbilityAIha> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIha");
    static constexpr const char* kClassName = "AIha";
    static constexpr std::uint32_t kOrderId = 0xD0131;
    static constexpr std::uint32_t kTargetKinds = 2;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    void LoadData(Unit& /*unit*/, const AbilityDataRow* /*row*/) {}
    // dataA life to each unit within dataB of the carrier that no ability of its own keeps out.
    void SpellEffect() override;
    // Always 1: the search goes on.
    std::int32_t OnUnitFound(Unit& unit);
};

}  // namespace tessera
