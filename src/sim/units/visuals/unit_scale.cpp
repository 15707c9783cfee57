/*
 * Adds up a unit's type scale and its abilities' growth and gives the sum to the model.
 * RefreshUnitScale decides how: a function is bound while some ability reports growth, and a plain
 * value is set when none does. It has to be called again when that answer changes, since nothing
 * here watches the abilities.
 */
#include "sim/units/visuals/unit_scale.h"

#include "object/classes/visible_model.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"

namespace tessera {

namespace {

float ModelScaleNow(const Unit& unit) {
    return static_cast<float>(UnitModelScale(unit));
}

bool AnyAbilityScales(const Unit& unit) {
    bool scales = false;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ability) {
        Real growth = kRealZero;
        scales = ability.ModelScaleGrowth(growth);
        // One scaling ability settles the answer, so the walk goes on only while none has been
        // found.
        return !scales;
    });
    return scales;
}

}  // namespace

Real UnitTypeModelScale(const Unit& unit) {
    const UnitDataTable* const table = GetUnitDataTable();
    const Real scale = table != nullptr ? table->GetFloatField(static_cast<TypeCode>(unit.typeRecord),
                                                               UnitDataTable::kModelScaleSlot)
                                        : kRealZero;
    return scale > kRealZero ? scale : 1.0f;
}

Real UnitModelScale(const Unit& unit) {
    Real scale = UnitTypeModelScale(unit);
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ability) {
        Real growth = kRealZero;
        // Growth is added, not multiplied: type scale 1.5 with growths 0.25 and 0.5 gives 2.25.
        if (ability.ModelScaleGrowth(growth)) scale += growth;
        return true;
    });
    return scale;
}

void RefreshUnitScale(Unit& unit) {
    ModelInstance* const model = unit.GetModel();
    if (model == nullptr) return;
    if (AnyAbilityScales(unit)) {
        GetUnitModelBinder().BindModelScale(unit, &ModelScaleNow);
        return;
    }
    // The binding is released before the value is set, so a function left from an earlier growth
    // no longer drives the model.
    GetUnitModelBinder().BindModelScale(unit, nullptr);
    model->SetScaledSetting(static_cast<float>(UnitModelScale(unit)));
}

}  // namespace tessera
