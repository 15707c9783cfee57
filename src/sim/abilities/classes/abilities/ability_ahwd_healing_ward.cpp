/*
 * Reads the ward's value from the ability data table and binds the class to its type code.
 */
#include "sim/abilities/classes/abilities/ability_ahwd_healing_ward.h"

#include "base/object_data_tables.h"
#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

Real AbilityAhwd::GetWardValue() const {
    // Type data reads never fail: no table, row or column reads zero.
    const ObjectDataTableInterface* const table = GetObjectDataTable(ObjectDataTableKind::kAbility);
    float value = 0.0f;
    // The row is that of kDataAbilityCode, not of this ability, and index 0 picks "DataA1"
    // whatever level this ability has.
    if (table == nullptr || !table->GetFieldValue(kDataAbilityCode, kValueColumns[0], value))
        return kRealZero;
    return value;
}

TESSERA_BIND_CLASS(AbilityAhwd, "Ahwd")

}  // namespace tessera
