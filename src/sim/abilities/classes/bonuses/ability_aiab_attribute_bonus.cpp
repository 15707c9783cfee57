/*
 * Gives an item's three attribute bonuses to the hero carrying it and works out what the hero's
 * card shows for them. LoadBonusValues reads the amounts, and AddToHero adds them with sign 1 and
 * takes them off with -1, so they must stay the same in between. ReportBonuses leaves the hero
 * untouched: it adds this item's share to one of two records, comparing armor, speed and damage
 * with and without the bonus.
 */
#include "sim/abilities/classes/bonuses/ability_aiab_attribute_bonus.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/heroes/hero_constants.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/abilities/classes/tomes/hero_attributes.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

namespace {

bool HasHeroAbility(const Unit& unit) {
    return ResolveHandle(unit.heroAbility.Handle()) != nullptr;
}

// The hero ability's primary attribute codes.
constexpr std::int32_t kPrimaryStrength = 1;
// These codes follow another order than the data values, where agility comes first and strength
// third.
constexpr std::int32_t kPrimaryIntelligence = 2;
constexpr std::int32_t kPrimaryAgility = 3;

}  // namespace

void AbilityAIab::LoadBonusValues(const AbilityDataRow& row) {
    agilityBonus = RealToInt32(LevelOneReal(&row, ItemValueColumns::kAmount));
    intelligenceBonus = RealToInt32(LevelOneReal(&row, ItemValueColumns::kSecond));
    strengthBonus = RealToInt32(LevelOneReal(&row, ItemValueColumns::kThird));
}

void AbilityAIab::AddToHero(Unit& owner, const std::int32_t sign) const {
    // ReportBonuses tests the same flag to choose the record and to decide whether the totals
    // already hold the bonus, so the two methods must keep agreeing on it.
    if ((owner.unitFlags & kUnitFlagSecondRecord) != 0) return;
    if (!IsHeroTypeCode(static_cast<TypeCode>(owner.typeRecord)) || !HasHeroAbility(owner)) return;
    // A bonus of 6 goes on as 6 and comes off as -6; no earlier attribute value is stored or
    // restored.
    AddHeroAttributes(owner, sign * agilityBonus, sign * intelligenceBonus, sign * strengthBonus);
}

void AbilityAIab::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !HasHeroAbility(*owner)) return;
    const bool second = (owner->unitFlags & kUnitFlagSecondRecord) != 0;
    AbilityBonusRecord& record = second ? extra : shown;
    record.agility += agilityBonus;
    record.intelligence += intelligenceBonus;
    record.strength += strengthBonus;
    const auto* const hero = dynamic_cast<const AbilityAHer*>(ResolveHandle(owner->heroAbility.Handle()));
    if (hero == nullptr) return;
    // The hero's totals without this item: a locked owner never took its bonus.
    const std::int32_t kept = second ? 0 : 1;
    // With a bonus of 6, an unlocked hero's total of 20 already holds it, so 14 is the value
    // without. A locked hero's total of 14 never did, so kept is 0 and 14 stands.
    const std::int32_t agility = hero->SpeedTotal() - kept * agilityBonus;
    const std::int32_t intelligence = hero->ManaTotal() - kept * intelligenceBonus;
    const std::int32_t strength = hero->LifeTotal() - kept * strengthBonus;
    namespace hc = hero_constants;
    if (agilityBonus != 0) {
        const Real base = hc::Get(hc::kArmorBaseKey);
        const Real perPoint = hc::Get(hc::kArmorPerPointKey);
        const Real with = static_cast<Real>(agility + agilityBonus);
        const Real without = static_cast<Real>(agility);
        // The base cancels out, leaving the gain alone: at 0.5 armor per point, a bonus of 6 adds
        // 3 whatever the hero's agility.
        record.armor += (base + perPoint * with) - (base + perPoint * without);
        const Real speed = hc::Get(hc::kMoveSpeedPerPointKey);
        record.moveSpeed += speed * with - speed * without;
    }
    std::int32_t withBonus = 0;
    std::int32_t withoutBonus = 0;
    // Only the primary attribute's bonus brings damage. If the item raises just the other two,
    // both values come out equal and the damage added below is 0.
    if (hero->primaryAttribute == kPrimaryStrength) {
        withBonus = strength + strengthBonus;
        withoutBonus = strength;
    } else if (hero->primaryAttribute == kPrimaryIntelligence) {
        withBonus = intelligence + intelligenceBonus;
        withoutBonus = intelligence;
    } else if (hero->primaryAttribute == kPrimaryAgility) {
        withBonus = agility + agilityBonus;
        withoutBonus = agility;
    }
    // Also the way out when primaryAttribute is none of the three codes, as both values are then
    // still 0.
    if (withBonus == 0) return;
    const Real perPrimary = hc::Get(hc::kDamagePerPrimaryKey);
    // The conversion to a whole number comes after the subtraction, so it acts on the gain and not
    // on each total: at 0.5 per point, going from 14 to 17 gives 8.5 - 7 = 1.5 to convert.
    const std::int32_t damage =
        RealToInt32(perPrimary * static_cast<Real>(withBonus) - perPrimary * static_cast<Real>(withoutBonus));
    // Each weapon entry gets the full amount; it is not shared out between them.
    for (AbilityBonusRecord::Weapon& weapon : record.weapons) weapon.amount += damage;
}

TESSERA_BIND_CLASS(AbilityAIab, "AIab")

}  // namespace tessera
