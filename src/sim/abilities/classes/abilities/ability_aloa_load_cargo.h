#pragma once
// "Aloa" (below "AAsm"): the order that loads a unit into its owner's cargo hold ("Acar"), or only
// units of one type. A transport that moves goes to the unit and takes it in; one that cannot
// (a building) has the unit walk in. The default order on an allied unit the hold may take is the
// load. Its field block has 59 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAcar;

class AbilityAloa : public AgentClass<AbilityAloa, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aloa");
    static constexpr const char* kClassName = "Aloa";
    static constexpr std::uint32_t kOrderId = 0xD004E;
    // The default order on a target, taken as the load on an ally.
    static constexpr std::uint32_t kDefaultTargetOrder = 0xD0003;
    static constexpr std::int32_t kStatusRefused = 170;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The spell's load, then the one type it loads from the first data column (as text).
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The load on a unit, or the default order on an ally: the spell's target checks, then the
    // hold's load check. The default order is refused (170) whenever the load would be, so that
    // it goes on to the unit's other abilities.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    // The default order starts the load's targeted cast.
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Before the move ability's following, which also answers the default order.
    std::int32_t OrderPriority(OrderId orderId) const override;
    void SpellEffect() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("allowedUnitType", self.allowedUnitType);
    }

    // The one unit type the ability may load (a type code); 0 loads any.
    std::uint32_t allowedUnitType = 0;

  private:
    AbilityAcar* OwnersHold() const;
};

}  // namespace tessera
