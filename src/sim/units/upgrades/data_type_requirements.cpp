/*
 * Answers requirement queries from the ability UI records, behind the TypeRequirements interface.
 * Each query builds a fresh list from two pairs of code and level lists, and a code without a
 * record gives an empty one. The single shared instance holds no state.
 */
#include "sim/units/upgrades/data_type_requirements.h"

#include <vector>

#include "game/player_requirements.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {
namespace {

class DataTypeRequirements final : public TypeRequirements {
  public:
    std::vector<RequiredCode> RequiredAt(const TypeCode code, const std::int32_t level) const override {
        std::vector<RequiredCode> required;
        const AbilityUIRecord* const record = GetAbilityUIRecord(code);
        if (record == nullptr) return required;
        Append(AbilityUI::LevelList(record->requiredTypes, level),
               AbilityUI::LevelList(record->requiredLevels, level), required);
        Append(AbilityUI::LevelList(record->requiredTypes2, level),
               AbilityUI::LevelList(record->requiredLevels2, level), required);
        return required;
    }

    bool NamesUnitType(const TypeCode code) const override { return IsUnitTypeCode(code); }

  private:
    static void Append(const std::vector<TypeCode>& codes, const std::vector<std::int32_t>& levels,
                       std::vector<RequiredCode>& out) {
        // Codes and levels pair by index, so a zero code is skipped but still uses up its level.
        // With codes A, 0, B and levels 2, 5 the result is A at 2 and B at 1, the default past the
        // end of the levels.
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (codes[i] == 0) continue;
            const std::int32_t needed = i < levels.size() ? levels[i] : 1;
            out.push_back(RequiredCode{codes[i], needed, HasUpgradeRow(codes[i])});
        }
    }
};

}  // namespace

TypeRequirements& GetDataTypeRequirements() {
    static DataTypeRequirements requirements;
    return requirements;
}

}  // namespace tessera
