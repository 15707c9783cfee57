#pragma once
// "AIan" (below "AUan"): the item form of the raise-dead spell "AUan": used by its slot's order,
// it raises the dead around its carrier for the carrier's player.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAIan : public ItemSlotSpell<AbilityAIan, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIan");
    static constexpr const char* kClassName = "AIan";
    static constexpr AbilityAnswers<1> kAnswers = {0xD0122};

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
    std::int32_t RaiseForCaster() const override { return 1; }
    void LoadData(Unit& unit, const AbilityDataRow* row);
};

}  // namespace tessera
