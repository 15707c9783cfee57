#pragma once
// "AIab" (below "APbo", item_bonus.h): an item that raises its carrying hero's agility, intelligence and
// strength (the level-1 first, second and third values, as integers) while it is carried, and
// reports the three on the hero's card. A unit that is no hero by its type code (a code not
// beginning with "A" to "Z"), or whose abilities are locked, keeps its attributes.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/bonuses/item_bonus.h"

namespace tessera {

class AbilityAIab : public ItemBonus<AbilityAIab> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIab");
    static constexpr const char* kClassName = "AIab";

    void LoadBonusValues(const AbilityDataRow& row) override;
    void ApplyBonus(Unit& owner) override { AddToHero(owner, 1); }
    void RemoveBonus(Unit& owner) override { AddToHero(owner, -1); }
    // The three bonuses, in the second record for a locked owner, with the armor and speed that
    // the agility bonus brings and the damage that the primary attribute's bonus brings; nothing
    // without a hero ability.
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bonusAmount", self.bonusAmount);
        v("agilityBonus", self.agilityBonus);
        v("intelligenceBonus", self.intelligenceBonus);
        v("strengthBonus", self.strengthBonus);
    }

    std::int32_t agilityBonus = 0;
    std::int32_t intelligenceBonus = 0;
    std::int32_t strengthBonus = 0;

  private:
    void AddToHero(Unit& owner, std::int32_t sign) const;
};

}  // namespace tessera
