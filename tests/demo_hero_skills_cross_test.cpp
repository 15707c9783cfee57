// Heroes in a single-player game on the demo data: a Commander made from its type is a level-1
// hero with one skill point, its attributes give it life and mana, it learns a skill through the
// skill's order, it gains experience from a kill, it answers its proper name, and an import onto
// a unit of larger maximum life keeps that maximum.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <string>

#include "base/port.h"
#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

using DemoHeroSkillsCrossTest = testing::SinglePlayerGameTest;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

Unit* MakeUnit(std::int32_t player, const char* type, Real x, Real y) {
    Real facing = 0;
    return CreateUnit(player, Code(type), x, y, facing, 0, 0, 0);
}

AbilityAHer* HeroOf(const Unit& unit) {
    return dynamic_cast<AbilityAHer*>(ResolveHandle(unit.heroAbility.Handle()));
}

TEST_F(DemoHeroSkillsCrossTest, AHeroMadeFromItsTypeLearnsFightsAndLevels) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_FALSE(Port<HeroAbilityAccess>::IsDefault()) << "the game installs the hero ability's access";
    Unit* const unit = MakeUnit(0, "Kcmd", 300, 300);
    ASSERT_NE(unit, nullptr);
    AbilityAHer* const hero = HeroOf(*unit);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(GetUnitLevel(*unit), 1);
    EXPECT_EQ(hero->skillPoints, 1);
    // Strength 22 at 25 life a point, intelligence 16 at 15 mana a point.
    EXPECT_EQ(unit->GetLifeMaximum(), Real(650 + 25 * 22));
    EXPECT_EQ(unit->mana.GetMaximum(), Real(300 + 15 * 16));
    EXPECT_EQ(GetHeroAttribute(*unit, 0), 22);
    char name[64];
    EXPECT_TRUE(GetHeroProperName(*unit, name, sizeof name));
    EXPECT_STREQ(name, "Aldric") << "the first of its type takes the first name";
    Unit* const second = MakeUnit(0, "Kcmd", 360, 300);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(GetHeroProperName(*second, name, sizeof name));
    EXPECT_STREQ(name, "Berin");
    Unit* const footman = MakeUnit(0, "kfot", 420, 300);
    ASSERT_NE(footman, nullptr);
    EXPECT_FALSE(GetHeroProperName(*footman, name, sizeof name));
    EXPECT_STREQ(name, "");

    // The skill's order spends the point on it.
    QueueUnitOrder(*unit, CreateOrder(Code("AKbw"), 0), true, true);
    Frames(2);
    EXPECT_NE(FindAbility(*unit, Code("AKbw"), false, true, true, false), nullptr);
    EXPECT_EQ(hero->skillPoints, 0);

    // A kill near the hero gives it the experience of the victim's level.
    Unit* const wolf = MakeUnit(12, "nwlf", 340, 340);
    ASSERT_NE(wolf, nullptr);
    const DamageBand band{64, 5000};
    DamageArea(340, 340, &band, 1, kDamageKindAttack, 0, 1, ParseFlagWords("ground,enemies"), unit, 0);
    Frames(5);
    ASSERT_TRUE(wolf->IsDead());
    EXPECT_GT(GetHeroExperience(*unit), 0);
    EXPECT_EQ(GetHeroExperience(*unit), GetUnitKillExperience(*wolf) / 2) << "shared with the second hero";
    EXPECT_EQ(GetHeroExperience(*second), GetHeroExperience(*unit));
}

TEST_F(DemoHeroSkillsCrossTest, AnImportKeepsTheLargerMaximumLifeAndTakesTheSkills) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const first = MakeUnit(0, "Kcmd", 300, 300);
    ASSERT_NE(first, nullptr);
    AbilityAHer* const from = HeroOf(*first);
    from->AddHeroExperience(900, false, false, false);
    ASSERT_EQ(from->HeroLevel(), 4);
    ASSERT_TRUE(from->LearnSkill(Code("AKqs")));
    ASSERT_TRUE(from->LearnSkill(Code("AKqs")));
    // Something beside the hero raised the old unit's maximum life.
    AdjustUnitMaxLife(*first, 300, 2);
    HeroSnapshot snapshot;
    from->HeroExport(snapshot);
    ASSERT_EQ(snapshot.maxLife, Real(650 + 25 * (22 + 8) + 300));

    // The new unit's own maximum after the import is 650 + 25 x 30 and whatever it had besides.
    const struct {
        Real extraLife;
        Real maximum;
    } cases[] = {{0, 650 + 25 * 30 + 300}, {5000, 650 + 25 * 30 + 5000}};
    for (const auto& c : cases) {
        Unit* const unit = MakeUnit(0, "Kcmd", 400, 300);
        ASSERT_NE(unit, nullptr);
        AdjustUnitMaxLife(*unit, c.extraLife, 2);
        AbilityAHer* const to = HeroOf(*unit);
        to->HeroImport(snapshot);
        EXPECT_EQ(to->HeroLevel(), 4);
        EXPECT_EQ(to->LearnedLevel(0), 2);
        EXPECT_EQ(to->skillPoints, snapshot.skillPoints);
        EXPECT_EQ(unit->GetLifeMaximum(), c.maximum) << c.extraLife;
    }
}

// A hero changing hands moves from the old owner's hero list to the new one's, as it stood.
TEST_F(DemoHeroSkillsCrossTest, AHeroChangingHandsMovesToTheNewOwnersHeroList) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const unit = MakeUnit(0, "Kcmd", 300, 300);
    ASSERT_NE(unit, nullptr);
    Player* const first = GetGame()->GetPlayer(0);
    Player* const second = GetGame()->GetPlayer(1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const Player::HeroEntry entry = HeroListEntry(*unit);
    ASSERT_TRUE(first->AddHero(entry));
    first->ReportDeadHero(entry, 0);
    ChangeUnitOwner(*unit, 1, false);
    EXPECT_EQ(first->StateOfHero(entry), HeroState::kNotListed);
    EXPECT_EQ(second->StateOfHero(entry), HeroState::kFallen);
    ChangeUnitOwner(*unit, 0, false);
    EXPECT_EQ(first->StateOfHero(entry), HeroState::kFallen) << "and back again";
    EXPECT_EQ(second->StateOfHero(entry), HeroState::kNotListed);
}

}  // namespace
}  // namespace tessera
