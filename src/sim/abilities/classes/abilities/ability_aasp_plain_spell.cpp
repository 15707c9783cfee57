#include "sim/abilities/classes/abilities/ability_aasp_plain_spell.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// A number outside the order range names no order: the spell stays unorderable.
std::uint32_t OrderIdOfRow(const AbilityDataRow& row) {
    const std::int32_t number = row.GetInt(PlainSpell::kOrderColumn);
    return number > 0 && static_cast<std::uint32_t>(number) < PlainSpell::kOrderNumberLimit
               ? PlainSpell::kOrderBase + static_cast<std::uint32_t>(number)
               : kNoOrderId;
}

// A negative cost would heal the caster: it reads as none.
std::array<std::int32_t, 3> LifeCostOfRow(const AbilityDataRow& row) {
    std::array<std::int32_t, 3> costs{};
    for (std::size_t i = 0; i < costs.size(); ++i) {
        const std::int32_t cost = row.GetInt(PlainSpell::kLifeCostColumns[i]);
        costs[i] = cost > 0 ? cost : 0;
    }
    return costs;
}

}  // namespace

void PlainSpell::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    orderId = OrderIdOfRow(row);
    lifeCost = LifeCostOfRow(row);
}

void PlainSpell::LoadFields(platform::objects::MemoryStream& stream) {
    AgentClass::LoadFields(stream);
    const AbilityDataRow row(code);
    orderId = OrderIdOfRow(row);
    lifeCost = LifeCostOfRow(row);
}

std::int32_t PlainSpell::LevelLifeCost() const {
    return level >= 0 && static_cast<std::size_t>(level) < lifeCost.size()
               ? lifeCost[static_cast<std::size_t>(level)]
               : 0;
}

bool PlainSpell::AbilityCostCheck(bool* showAnyway) {
    if (showAnyway != nullptr) *showAnyway = true;
    const std::int32_t cost = LevelLifeCost();
    if (cost == 0) return true;
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr && owner->GetLife() > static_cast<Real>(cost);
}

// The caster may have lost life during the cast time: what is left of its life then bounds the
// cost, so that the spell still never kills it.
void PlainSpell::SpellEffect() {
    const std::int32_t cost = LevelLifeCost();
    Unit* const owner = OwnerUnitOfAbility();
    if (cost <= 0 || owner == nullptr) return;
    const Real life = owner->GetLife();
    const Real taken = std::min(static_cast<Real>(cost), life - kLeastLifeLeft);
    if (taken > kRealZero) owner->AddLife(-taken);
}

TESSERA_BIND_CLASS(PlainSpell, "Aasp")

}  // namespace tessera
