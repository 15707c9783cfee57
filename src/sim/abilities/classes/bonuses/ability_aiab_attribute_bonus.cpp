#include "sim/abilities/classes/bonuses/ability_aiab_attribute_bonus.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/abilities/classes/tomes/hero_attributes.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

namespace {

bool HasHeroAbility(const Unit& unit) {
    return ResolveHandle(unit.heroAbility.Handle()) != nullptr;
}

}  // namespace

void AbilityAIab::LoadBonusValues(const AbilityDataRow& row) {
    agilityBonus = RealToInt32(LevelOneReal(&row, ItemValueColumns::kAmount));
    intelligenceBonus = RealToInt32(LevelOneReal(&row, ItemValueColumns::kSecond));
    strengthBonus = RealToInt32(LevelOneReal(&row, ItemValueColumns::kThird));
}

void AbilityAIab::AddToHero(Unit& owner, const std::int32_t sign) const {
    if ((owner.unitFlags & kUnitFlagSecondRecord) != 0) return;
    if (!IsHeroTypeCode(static_cast<TypeCode>(owner.typeRecord)) || !HasHeroAbility(owner)) return;
    AddHeroAttributes(owner, sign * agilityBonus, sign * intelligenceBonus, sign * strengthBonus);
}

void AbilityAIab::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !HasHeroAbility(*owner)) return;
    AbilityBonusRecord& record = (owner->unitFlags & kUnitFlagSecondRecord) != 0 ? extra : shown;
    record.agility += agilityBonus;
    record.intelligence += intelligenceBonus;
    record.strength += strengthBonus;
}

TESSERA_BIND_CLASS(AbilityAIab, "AIab")

}  // namespace tessera
