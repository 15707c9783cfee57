// A computer player's hero spends its points on the skills the script's chooser names: one choice
// a point, the loop ending at a choice that spends nothing, and again when the hero gains a level.

#include "ai/heroes/ai_hero_skills.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/heroes/hero_access.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr TypeCode kHeroType = CodeFromString("Kpal");
constexpr TypeCode kHeal = CodeFromString("Ahea");

// The chooser answers as its text says and counts the calls.
std::string ChooserScript(const std::string& answers) {
    return "integer Asked = 0\n"
           "routine Choose() gives integer\n"
           "    set Asked = Asked + 1\n" +
           answers +
           "    answer 0\n"
           "end routine\n"
           "routine ComputerMain()\n"
           "    do AISetHeroSkillChooser(@Choose)\n"
           "    do AISleepFor(1000.0)\n"
           "end routine\n";
}

struct HeroSkillTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        // The demo's level table: the skills a level opens, the experience a level takes.
        UseDemoConstants();
        HeroAbilityAccessPort::Install(GetHeroAbilityClassAccess());
    }
    void TearDown() override {
        ListenForComputerHeroLevels(false);
        HeroAbilityAccessPort::TakeBack();
        ComputerPlayerTest::TearDown();
    }
    // The computer player runs the chooser script; its hero has the points.
    AbilityAHer* HeroWithPoints(const std::string& answers, const std::int32_t points,
                                const std::int32_t level = 1) {
        OpenScripts({{"chooser.tsl", ChooserScript(answers)}});
        player = CreateAIPlayer(kComputer);
        EXPECT_NE(player, nullptr);
        if (player == nullptr) return nullptr;
        player->StartScript("chooser.tsl");
        AdvanceFirstClock(0.5f);
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        hero = CreateUnit(kComputer, kHeroType, x, y, facing, 0, 0, 0);
        EXPECT_NE(hero, nullptr);
        if (hero == nullptr) return nullptr;
        auto* const ability = ResolveAs<AbilityAHer>(hero->heroAbility);
        EXPECT_NE(ability, nullptr);
        if (ability == nullptr) return nullptr;
        ability->skillPoints = points;
        ability->heroLevel = level - 1;
        return ability;
    }
    std::int32_t LevelOf(const AbilityAHer& ability, const TypeCode skill) const {
        return ability.LearnedLevel(ability.SkillPosition(skill));
    }

    AIPlayer* player = nullptr;
    Unit* hero = nullptr;
};

TEST_F(HeroSkillTest, EachPointGoesToTheChoiceAndAChoiceThatSpendsNothingEndsTheTurn) {
    struct Case {
        const char* what;
        std::string answers;
        std::int32_t points;
        std::int32_t heroLevel;
        std::uint32_t asked;
        std::int32_t left;
        std::int32_t heal;
    };
    const std::string heal = "    answer 'Ahea'\n";
    const Case cases[] = {
        {"two points on the heal at level 3", heal, 2, 3, 2, 0, 2},
        // Its second level wants a hero of level 3: the second try spends nothing.
        {"two points on the heal at level 1", heal, 2, 1, 2, 1, 1},
        {"a code that is no skill of the hero", "    answer 'hfoo'\n", 2, 1, 1, 2, 0},
        {"no point", heal, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityAHer* const ability = HeroWithPoints(c.answers, c.points, c.heroLevel);
        ASSERT_NE(ability, nullptr);
        AILearnHeroSkills(*ability);
        EXPECT_EQ(Global(*player, "Asked"), c.asked) << "choices asked";
        EXPECT_EQ(ability->skillPoints, c.left) << "points left";
        EXPECT_EQ(LevelOf(*ability, kHeal), c.heal);
        EndComputerPlayers();
        ResetComputerScriptEngine();
    }
}

// A level gained is heard and its point spent on the chooser's skill.
TEST_F(HeroSkillTest, AHeroThatGainsALevelLearnsTheChosenSkill) {
    AbilityAHer* const ability = HeroWithPoints("    answer 'Ahea'\n", 0);
    ASSERT_NE(ability, nullptr);
    ListenForComputerHeroLevels(true);
    const std::int32_t before = ability->heroLevel;
    ability->AddHeroExperience(ability->GetHeroXpForLevel(before + 1), false, false, false);
    ASSERT_GT(ability->heroLevel, before) << "the hero gained a level";
    EXPECT_EQ(ability->skillPoints, 0);
    EXPECT_EQ(LevelOf(*ability, kHeal), 1);

    // Another player's hero is none of the computer's business.
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const other = CreateUnit(kComputer + 1, kHeroType, x, y, facing, 0, 0, 0);
    ASSERT_NE(other, nullptr);
    auto* const otherAbility = ResolveAs<AbilityAHer>(other->heroAbility);
    ASSERT_NE(otherAbility, nullptr);
    const std::int32_t points = otherAbility->skillPoints;
    otherAbility->AddHeroExperience(otherAbility->GetHeroXpForLevel(otherAbility->heroLevel + 1), false,
                                    false, false);
    EXPECT_EQ(otherAbility->skillPoints, points + 1);
}

}  // namespace
}  // namespace tessera
