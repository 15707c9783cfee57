#pragma once
// "Aasp" (below "AAsp"): the spell base as a class of its own, for spells whose whole effect is in
// their data (cost, cooldown, cast time) and the base's handling. Its cast order id is the one
// its data row names; without one the spell answers no order.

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

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // A loaded spell takes its order from its data row again.
    void LoadFields(platform::objects::MemoryStream& stream) override;
    std::uint32_t GetOrderId() const override { return orderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }

    // Not saved: the data row gives it again on a data load and on a saved game's load.
    std::uint32_t orderId = kNoOrderId;
};

}  // namespace tessera
