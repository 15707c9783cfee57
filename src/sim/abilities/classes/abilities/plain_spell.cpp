/*
 * Takes a spell's cast order from its data row, both on a data load and on a saved game's load,
 * after the base class has loaded its own part.
 */
#include "sim/abilities/classes/abilities/plain_spell.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"

namespace tessera {

namespace {

// A number outside the order range names no order: the spell stays unorderable.
std::uint32_t OrderIdOfRow(const AbilityDataRow& row) {
    const std::int32_t number = row.GetInt(PlainSpell::kOrderColumn);
    // Number 5 gives 0xD0005; 0, negatives and 1024 upward give kNoOrderId, so kOrderBase itself
    // is never an answer.
    return number > 0 && static_cast<std::uint32_t>(number) < PlainSpell::kOrderNumberLimit
               ? PlainSpell::kOrderBase + static_cast<std::uint32_t>(number)
               : kNoOrderId;
}

}  // namespace

void PlainSpell::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    orderId = OrderIdOfRow(row);
}

void PlainSpell::LoadFields(platform::objects::MemoryStream& stream) {
    AgentClass::LoadFields(stream);
    const AbilityDataRow row(code);
    orderId = OrderIdOfRow(row);
}

TESSERA_BIND_CLASS(PlainSpell, "Aasp")

}  // namespace tessera
