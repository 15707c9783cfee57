/*
 * Answers questions about object types from the unit and ability data tables, which are fetched
 * anew for each question. Unit numbers pass through UnitInt and UnitFloat; MaxHitPoints and
 * MaxMana add to the base column what LevelGain computes for a hero. A missing table gives zero,
 * false or an empty list.
 */
#include "editor/dialogs/placed_type_facts.h"

#include <cmath>

#include "base/game_constants.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"

namespace tessera::placed_type_facts {

namespace {

// Ability list entries read until the first empty one, at most this many.
constexpr int kListLimit = 32;
constexpr int kHeroSkillCount = 5;

std::int32_t UnitInt(const TypeCode code, const char* const column) {
    const UnitDataTable* const units = GetUnitDataTable();
    return units != nullptr ? units->GetIntFieldByName(code, column, -1) : 0;
}

float UnitFloat(const TypeCode code, const char* const column) {
    const UnitDataTable* const units = GetUnitDataTable();
    return units != nullptr ? units->GetFloatFieldByName(code, column, -1) : 0.0f;
}

// What the levels above the first add through the hero's attribute gain per level.
std::int32_t LevelGain(const TypeCode code, const std::int32_t level, const char* const perLevel,
                       const char* const perPointKey) {
    // The base column already describes level 1, so only a hero above it gains anything.
    if (!IsHero(code) || level <= 1) return 0;
    // Points are cut to whole ones before multiplying: a gain of 2.5 at level 4 is 2.5 * 3 = 7.5,
    // so 7 points, which at 25 each add 175. Without the floor it would be 187.
    const float points = std::floor(UnitFloat(code, perLevel) * static_cast<float>(level - 1));
    return static_cast<std::int32_t>(points * GetGameConstFloat("Heroes", perPointKey));
}

}  // namespace

std::int32_t MaxHitPoints(const TypeCode code, const std::int32_t level) {
    return UnitInt(code, "hitPoints") + LevelGain(code, level, "strengthPerLevel", "LifePerPoint");
}

std::int32_t MaxMana(const TypeCode code, const std::int32_t level) {
    return UnitInt(code, "mana") + LevelGain(code, level, "intelPerLevel", "ManaPerPoint");
}

std::int32_t DefaultMana(const TypeCode code) {
    const std::int32_t initial = UnitInt(code, "manaInitial");
    // Zero or less falls back to the full mana at level 1, where LevelGain adds nothing.
    return initial > 0 ? initial : MaxMana(code, 1);
}

std::int32_t MaxHeroLevel() {
    const std::int32_t level = GetGameConstInt("Limits", "MaxHeroLevel");
    return level > 0 ? level : 1;
}

bool IsHero(const TypeCode code) {
    return IsHeroCode(code);
}

std::vector<TypeCode> AbilitiesOf(const TypeCode code) {
    std::vector<TypeCode> abilities;
    const UnitDataTable* const units = GetUnitDataTable();
    if (units == nullptr) return abilities;
    if (IsHero(code)) {
        // All five slots are read and an empty one is skipped, so a gap does not hide the skills
        // after it.
        for (int k = 0; k < kHeroSkillCount; ++k) {
            const TypeCode skill = units->GetHeroListCode(code, k);
            if (skill != 0) abilities.push_back(skill);
        }
    }
    for (int k = 0; k < kListLimit; ++k) {
        const TypeCode ability = units->GetListCode(code, k);
        // Here the first empty entry ends the list, unlike the slots above. An ability found in
        // both places is returned twice.
        if (ability == 0) break;
        abilities.push_back(ability);
    }
    return abilities;
}

bool IsHeroAbility(const TypeCode ability) {
    const AbilityDataTable* const table = GetAbilityDataTable();
    return table != nullptr && table->GetBoolField2(ability);
}

std::int32_t LevelCount(const TypeCode ability) {
    const AbilityDataTable* const table = GetAbilityDataTable();
    return table != nullptr ? table->GetIntField1(ability) : 0;
}

std::int32_t RequiredLevel(const TypeCode ability) {
    const AbilityDataTable* const table = GetAbilityDataTable();
    return table != nullptr ? table->GetIntField3(ability) : 0;
}

bool HasOnOffCommand(const TypeCode ability) {
    const AbilityDataTable* const table = GetAbilityDataTable();
    // Both keys are needed; one alone answers false.
    return table != nullptr && table->HasProfileKey(ability, "Orderon") &&
           table->HasProfileKey(ability, "Orderoff");
}

std::int32_t ButtonOrder(const TypeCode ability) {
    const AbilityDataTable* const table = GetAbilityDataTable();
    return table != nullptr ? table->GetButtonPosition(ability) : 0;
}

// Without the unit table the hit points read as zero, so the answer is false.
bool CanCarryDrops(const TypeCode code) {
    // Every unit and building can hold what it drops; a type without life cannot die to drop it.
    return UnitInt(code, "hitPoints") > 0;
}

}  // namespace tessera::placed_type_facts
