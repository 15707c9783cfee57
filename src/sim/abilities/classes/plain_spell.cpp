#include "sim/abilities/classes/plain_spell.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"

namespace tessera {

void PlainSpell::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    const std::int32_t number = row.GetInt(kOrderColumn);
    // A number outside the order range names no order: the spell stays unorderable.
    orderId = number > 0 && static_cast<std::uint32_t>(number) < kOrderNumberLimit
                  ? kOrderBase + static_cast<std::uint32_t>(number)
                  : kNoOrderId;
}

TESSERA_BIND_CLASS(PlainSpell, "Aasp")

}  // namespace tessera
