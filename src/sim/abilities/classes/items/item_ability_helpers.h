#pragma once
// What the mana and restoration items and the armor area ability share: the columns their data
// loads read, mana gains and the search around the owner.

#include <bit>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

class AbilityDataRow;

// Column names of the values the data loads read.
struct ItemValueColumns {
    static constexpr const char* kAmount[3] = {"DataA1", "DataA2", "DataA3"};
    static constexpr const char* kSecond[3] = {"DataB1", "DataB2", "DataB3"};
    static constexpr const char* kThird[3] = {"DataC1", "DataC2", "DataC3"};
    static constexpr const char* kAreaRadius[3] = {"Area1", "Area2", "Area3"};
};

// Units whose maximum mana is below this in magnitude have no mana to restore.
inline const Real kLeastMaximumMana = std::bit_cast<Real>(0x3456BF95u);

// Read from the row itself unless services of their own are installed (the framework's defaults
// keep no rows).
inline Real LevelOneReal(const AbilityDataRow* row, const char* const (&columns)[3]) {
    const char* const column = PickLevelValue(1, columns);
    if (AbilityServicesPort::IsDefault()) return row != nullptr ? row->GetReal(column) : kRealZero;
    return GetAbilityServices().GetRowReal(row, column);
}

inline void AddMana(Unit& unit, Real amount) {
    unit.mana.SetValue(unit.mana.GetValue() + amount);
}

// The search around the owner that the area items and "AIda" run.
template <typename Caster>
inline void SearchAroundOwner(Caster& caster, Real radius) {
    Unit* const owner = OwnerUnit(caster);
    if (owner == nullptr) return;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    UnitSearch search;
    search.radius = radius;
    search.x = at.x;
    search.y = at.y;
    search.abilityWord = caster.targetFlags;
    search.owner = owner;
    GetUnitServices().FindUnits(
        search, [](Unit& unit, void* context) { return static_cast<Caster*>(context)->OnUnitFound(unit); },
        &caster);
}

}  // namespace tessera
