// "BBAR": the buff that shows itself on its owner's unit card, with a text and a bar, and lets the
// owner's abilities know when it goes.

#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"

namespace tessera {

const char* BuffBBAR::BarBuffText() const {
    const TypeUIRecord* const record = GetTypeUIRecord(AbilityDataCode());
    return record != nullptr ? record->displayName : nullptr;
}

void BuffBBAR::OnBuffAfterRemove() {
    // Taken off through the owner's list, the buff is off it by now and does not hear this itself.
    if (const Unit* const owner = OwnerUnitOfAbility()) NotifyUnitAbilities(*owner, nullptr);
}

}  // namespace tessera
