// The attribute item's report on the hero's card, on a small world with the demo's constants (a
// point of agility is worth 0.3 armor and no speed, a point of the primary attribute 1 damage):
// its three bonuses, and the armor, speed and damage that follow from them.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/bonuses/ability_aiab_attribute_bonus.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {
namespace {

constexpr std::int32_t kStrength = 1;
constexpr std::int32_t kIntelligence = 2;
constexpr std::int32_t kAgility = 3;

struct AttributeBonusTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // A hero at level 1 whose totals, the item's bonuses among them, are those given.
    Unit* Hero(const std::int32_t primary, const std::int32_t strength, const std::int32_t agility,
               const std::int32_t intelligence) {
        Unit* const unit = PlacedUnit({500, 500}, 0);
        unit->typeRecord = CodeFromString("Kpal");
        auto* const hero = static_cast<AbilityAHer*>(CreateAgent(AbilityAHer::kTypeCode));
        hero->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *hero);
        SetToLiveAgent(unit->heroAbility, hero);
        hero->primaryAttribute = primary;
        hero->lifeBase = strength;
        hero->speedBase = agility;
        hero->manaBase = intelligence;
        return unit;
    }
    static AbilityAIab& Give(Unit& unit, const std::int32_t agility, const std::int32_t intelligence,
                             const std::int32_t strength) {
        auto* const bonus = static_cast<AbilityAIab*>(CreateAgent(AbilityAIab::kTypeCode));
        bonus->agilityBonus = agility;
        bonus->intelligenceBonus = intelligence;
        bonus->strengthBonus = strength;
        bonus->AttachAbilityToOwner(unit);
        AddAbility(unit, *bonus);
        return *bonus;
    }
};

TEST_F(AttributeBonusTest, TheCardShowsTheBonusesAndWhatFollowsFromThem) {
    struct Case {
        const char* what;
        std::int32_t primary;
        // The hero's totals with the item: strength, agility, intelligence.
        std::int32_t totals[3];
        // The item's agility, intelligence and strength.
        std::int32_t bonus[3];
        bool locked;
        Real armor;
        std::int32_t damage;
    };
    const Case cases[] = {
        {"strength first, 3 of each", kStrength, {22, 16, 19}, {3, 3, 3}, false, 0.9f, 3},
        {"no agility: no armor", kStrength, {22, 16, 19}, {0, 3, 3}, false, 0, 3},
        {"agility first", kAgility, {22, 16, 19}, {4, 0, 0}, false, 1.2f, 4},
        {"intelligence first without its bonus", kIntelligence, {22, 16, 19}, {2, 0, 5}, false, 0.6f, 0},
        {"nothing of the primary but the bonus", kStrength, {2, 16, 19}, {0, 0, 2}, false, 0, 2},
        {"a primary total of nothing with the bonus", kStrength, {0, 16, 19}, {0, 0, -2}, false, 0, 0},
        {"no primary attribute", 0, {22, 16, 19}, {3, 3, 3}, false, 0.9f, 0},
        {"a locked owner reports in the second record", kStrength, {22, 16, 19}, {3, 3, 3}, true, 0.9f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Hero(c.primary, c.totals[0], c.totals[1], c.totals[2]);
        if (c.locked) unit->unitFlags |= kUnitFlagSecondRecord;
        AbilityAIab& bonus = Give(*unit, c.bonus[0], c.bonus[1], c.bonus[2]);
        AbilityBonusRecord shown;
        AbilityBonusRecord extra;
        bonus.ReportBonuses(shown, extra);
        const AbilityBonusRecord& record = c.locked ? extra : shown;
        const AbilityBonusRecord& other = c.locked ? shown : extra;
        EXPECT_EQ(record.agility, c.bonus[0]);
        EXPECT_EQ(record.intelligence, c.bonus[1]);
        EXPECT_EQ(record.strength, c.bonus[2]);
        EXPECT_NEAR(record.armor, c.armor, 1e-5);
        EXPECT_EQ(record.moveSpeed, 0) << "a point of agility is worth no speed";
        EXPECT_EQ(record.weapons[0].amount, c.damage);
        EXPECT_EQ(record.weapons[1].amount, c.damage);
        EXPECT_EQ(other.strength + other.weapons[0].amount, 0) << "the other record stays empty";
    }
}

// A unit without a hero ability reports nothing at all.
TEST_F(AttributeBonusTest, AUnitWithoutAHeroAbilityReportsNothing) {
    Unit* const unit = PlacedUnit({500, 500}, 0);
    unit->typeRecord = CodeFromString("kfot");
    AbilityAIab& bonus = Give(*unit, 3, 3, 3);
    AbilityBonusRecord shown;
    AbilityBonusRecord extra;
    bonus.ReportBonuses(shown, extra);
    EXPECT_EQ(shown.agility + shown.intelligence + shown.strength + shown.weapons[0].amount, 0);
    EXPECT_EQ(shown.armor, 0);
}

}  // namespace
}  // namespace tessera
