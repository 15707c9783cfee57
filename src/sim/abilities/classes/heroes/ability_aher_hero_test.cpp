// The hero ability on the demo data with a longer level table of the test's own (14 levels): the
// levels and skill points experience gives, the cap, the skills a level opens, the attribute
// bonuses, the carry-over of a change of type and the saved form.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_aomi_decoy_images.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

constexpr const char* kTestConstants =
    "[Limits]\nMaxHeroLevel=14\n"
    "[Heroes]\n"
    "HeroXpThresholds=200,500,900,1400,2000,2700,3500,4400,5400,6500,7700,9000,10400,11900\n"
    "DamagePerPrimary=1\nLifePerPoint=25\nLifeRegenPerPoint=0.5\nArmorBase=-1\nArmorPerPoint=0.5\n"
    "MoveSpeedPerPoint=1\nManaPerPoint=15\nManaRegenPerPoint=0.25\n";

struct HeroAbilityTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        demo.emplace();
        CreateGameContext();
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const std::string base = std::string(source != nullptr ? source : ".") + "/data/base";
        ASSERT_TRUE(platform::support::OpenArchive(base.c_str(), 0, 2, &archive_));
        // The test's own misc constants lie over the demo's.
        std::filesystem::create_directories(std::filesystem::path(folder.path()) / "constants");
        std::ofstream(std::filesystem::path(folder.path()) / "constants" / "misc.txt") << kTestConstants;
        ASSERT_TRUE(platform::support::OpenArchive(folder.path().c_str(), 1, 2, &constants));
        ASSERT_GT(LoadGameConstants(), 0);
    }
    void TearDown() override {
        AbilityWorldTest::TearDown();
        if (constants != 0) platform::support::CloseArchive(constants);
        demo.reset();
    }

    // A Commander with the given skill list and primary attribute, set up as its type sets it.
    AbilityAHer* NewHero(const char* skills = "AKqs,AKbw,AKtf", std::int32_t primary = 1,
                         AttackAbility** attackOut = nullptr) {
        Unit* const unit = PlacedUnit(Vector2{500, 500}, 0);
        unit->typeRecord = Code("Kcmd");
        EXPECT_TRUE(unit->life.Create(unit, 650.0f, 0.0f, 0.0f, 650.0f));
        EXPECT_TRUE(unit->mana.Create(unit, 0.0f, 0.0f, 0.0f, 0.0f));
        if (attackOut != nullptr) {
            auto* const attack = Make<AttackAbility>(Code("Aatk"));
            attack->AttachAbilityToOwner(*unit);
            AddAbility(*unit, *attack);
            SetToLiveAgent(unit->attackAbility, attack);
            *attackOut = attack;
        }
        auto* const hero = Make<AbilityAHer>(AbilityAHer::kTypeCode);
        HeroInitRecord record;
        record.base = {22, 14, 16};
        record.gain = {2.7f, 1.5f, 1.8f};
        record.primaryAttribute = primary;
        record.skillListText = skills;
        hero->HeroSetup(*unit, record);
        AddAbility(*unit, *hero);
        SetToLiveAgent(unit->heroAbility, hero);
        return hero;
    }
    static Unit& OwnerOf(const AbilityAHer& hero) { return *OwnerUnit(hero); }

    std::optional<testing::DemoDataScope> demo;
    platform::support::TestTempDir folder;
    platform::support::ArchiveHandle constants = 0;
};

TEST_F(HeroAbilityTest, ExperienceRaisesLevelsAndPointsUpToTheCap) {
    AbilityAHer* const hero = NewHero();
    EXPECT_EQ(hero->HeroLevel(), 1);
    EXPECT_EQ(hero->skillPoints, 1);
    // Each row adds experience and looks at the hero afterwards.
    const struct {
        std::int32_t add;
        std::int32_t level;
        std::int32_t points;
        std::int32_t experience;
    } steps[] = {
        {199, 1, 1, 199},       {1, 2, 2, 200},
        {1200, 5, 5, 1400},    // three thresholds at once
        {5100, 11, 10, 6500},  // levels 2 to 10 give a point each, 11 none
        {1200, 12, 10, 7700},   {0, 12, 10, 7700},
        {50000, 14, 10, 11900},  // cut to the last threshold at the cap
        {500, 14, 10, 11900},    // ignored at the cap
    };
    for (const auto& step : steps) {
        hero->AddHeroExperience(step.add, false, false, false);
        EXPECT_EQ(hero->HeroLevel(), step.level) << "after +" << step.add;
        EXPECT_EQ(hero->skillPoints, step.points) << "after +" << step.add;
        EXPECT_EQ(hero->experience, step.experience) << "after +" << step.add;
    }
    EXPECT_EQ(AbilityAHer::GetHeroXpForLevel(0), 200);
    EXPECT_EQ(AbilityAHer::GetHeroXpForLevel(19), 11900);
}

// A level gained with the effect asked for shows the hero ability's effect once, however many
// levels the experience brings.
TEST_F(HeroAbilityTest, ALevelGainedWithItsEffectShowsItOnce) {
    AbilityAHer* const hero = NewHero();
    testing::FakeAbilityServices services;
    hero->AddHeroExperience(100, true, false, false);
    EXPECT_TRUE(services.effectsOn.empty()) << "no level gained";
    hero->AddHeroExperience(100, false, false, false);
    EXPECT_TRUE(services.effectsOn.empty()) << "no effect asked for";
    hero->AddHeroExperience(1200, true, false, false);
    EXPECT_EQ(hero->HeroLevel(), 5);
    EXPECT_EQ(services.effectsOn, (std::vector<Unit*>{&OwnerOf(*hero)}));
}

// A hero's mirror images rise with him (the spell's empty image entries are passed over).
TEST_F(HeroAbilityTest, TheMirrorImagesOfAHeroTakeTheLevelsHeGains) {
    AbilityAHer* const hero = NewHero();
    AbilityAHer* const image = NewHero();
    OwnerOf(*image).unitFlags |= kUnitFlagSecondRecord;
    auto* const spell = Make<AbilityAOmi>(AbilityAOmi::kTypeCode);
    spell->AttachAbilityToOwner(OwnerOf(*hero));
    AddAbility(OwnerOf(*hero), *spell);
    SetToLiveAgent(spell->images[3], &OwnerOf(*image));
    hero->AddHeroExperience(900, false, false, false);
    EXPECT_EQ(hero->HeroLevel(), 4);
    EXPECT_EQ(image->HeroLevel(), 4);
    EXPECT_EQ(image->experience, 900);
    // Experience within a level leaves the images as they are.
    hero->AddHeroExperience(100, false, false, false);
    EXPECT_EQ(image->experience, 900);
}

TEST_F(HeroAbilityTest, LockedExperienceIsIgnoredAndScaledExperienceTakesThePlayersRate) {
    AbilityAHer* const hero = NewHero();
    hero->experienceLocked = 1;
    hero->AddHeroExperience(900, false, false, false);
    EXPECT_EQ(hero->experience, 0);
    EXPECT_EQ(hero->HeroLevel(), 1);
    hero->experienceLocked = 0;
    Player* const player = GetOwnerPlayer(OwnerOf(*hero));
    ASSERT_NE(player, nullptr);
    player->SetExperienceRate(0.5f);
    hero->AddHeroExperience(300, false, false, true);
    EXPECT_EQ(hero->experience, 150);
    hero->AddHeroExperience(300, false, false, false);
    EXPECT_EQ(hero->experience, 450) << "unscaled";
}

// A skill needs its required level plus two for each level learned: required level 1 opens the
// levels at hero levels 1, 3 and 5; a refused try keeps the point.
TEST_F(HeroAbilityTest, ASkillOpensItsLevelsAtHeroLevelsOneThreeAndFive) {
    AbilityAHer* const hero = NewHero();
    Unit& unit = OwnerOf(*hero);
    const auto learnedLevel = [&] { return hero->LearnedLevel(hero->SkillPosition(Code("AKqs"))); };
    // The experience total that reaches each hero level.
    const std::int32_t reach[] = {0, 0, 200, 500, 900, 1400, 2000};
    const struct {
        std::int32_t heroLevel;
        bool learns;
        std::int32_t learned;
    } tries[] = {{1, true, 1},  {1, false, 1}, {2, false, 1}, {3, true, 2},
                 {4, false, 2}, {5, true, 3},  {6, false, 3}};
    for (const auto& attempt : tries) {
        hero->AddHeroExperience(reach[attempt.heroLevel] - hero->experience, false, false, false);
        ASSERT_EQ(hero->HeroLevel(), attempt.heroLevel);
        hero->skillPoints = 1;
        EXPECT_EQ(hero->LearnSkill(Code("AKqs")), attempt.learns) << "at level " << attempt.heroLevel;
        EXPECT_EQ(hero->skillPoints, attempt.learns ? 0 : 1) << "at level " << attempt.heroLevel;
        EXPECT_EQ(learnedLevel(), attempt.learned) << "at level " << attempt.heroLevel;
    }
    EXPECT_NE(FindAbility(unit, Code("AKqs"), false, true, true, false), nullptr);
    EXPECT_EQ(hero->GetSkillMaxLevel(Code("AKqs")), 3);
    EXPECT_EQ(hero->GetSkillMaxLevel(Code("AKtf")), 1);
    EXPECT_EQ(hero->GetSkillMaxLevel(Code("Aatk")), -1);
    // The third skill waits for level 6.
    EXPECT_EQ(hero->SkillRequiredLevel(2, 0), 6);
    hero->skillPoints = 1;
    EXPECT_TRUE(hero->LearnSkill(Code("AKtf")));
}

TEST_F(HeroAbilityTest, LearningRefusesWithoutPointsOrSkillAndKeepsThePointWhenNothingIsMade) {
    // "Aaur" has a data row but no class that can be made from it.
    AbilityAHer* const hero = NewHero("AKqs,,Aaur");
    EXPECT_EQ(hero->skillCodes[0], static_cast<std::int32_t>(Code("AKqs")));
    EXPECT_EQ(hero->skillCodes[1], 0) << "an empty entry leaves its position empty";
    EXPECT_EQ(hero->skillCodes[2], static_cast<std::int32_t>(Code("Aaur")));
    EXPECT_FALSE(hero->LearnSkill(Code("Aaur")));
    EXPECT_EQ(hero->skillPoints, 1) << "the point stays when the skill's ability is not made";
    EXPECT_FALSE(hero->LearnSkill(0));
    EXPECT_FALSE(hero->LearnSkill(Code("AKbw"))) << "not one of this hero's skills";
    EXPECT_EQ(hero->skillPoints, 1);
    EXPECT_TRUE(hero->LearnSkill(Code("AKqs")));
    EXPECT_EQ(hero->skillPoints, 0);
    hero->AddHeroExperience(500, false, false, false);
    hero->skillPoints = 0;
    EXPECT_FALSE(hero->LearnSkill(Code("AKqs"))) << "no points";
    EXPECT_EQ(hero->LearnedLevel(0), 1);
}

// The learn order reaches the ability through the unit's order queue; without a point it is
// refused.
TEST_F(HeroAbilityTest, TheSkillsOrderLearnsItThroughTheOrderQueue) {
    AbilityAHer* const hero = NewHero();
    Unit& unit = OwnerOf(*hero);
    EXPECT_EQ(CheckOrderWithAbilities(unit, Code("AKbw"), unit.ownerIndex), order_status::kAccepted);
    QueueUnitOrder(unit, CreateOrder(Code("AKbw"), unit.ownerIndex), true, true);
    EXPECT_EQ(hero->LearnedLevel(1), 1);
    EXPECT_EQ(hero->skillPoints, 0);
    EXPECT_NE(CheckOrderWithAbilities(unit, Code("AKqs"), unit.ownerIndex), order_status::kAccepted);
}

// Damage follows the primary attribute: 1 the life attribute (22), 2 the mana attribute (16),
// any other value the speed attribute (14); each level re-applies only the difference.
TEST_F(HeroAbilityTest, DamageFollowsThePrimaryAttribute) {
    const struct {
        std::int32_t primary;
        std::int32_t atLevel1;
        std::int32_t atLevel2;
    } cases[] = {{1, 22, 24}, {2, 16, 17}, {3, 14, 15}, {0, 14, 15}};
    for (const auto& c : cases) {
        AttackAbility* attack = nullptr;
        AbilityAHer* const hero = NewHero("AKqs", c.primary, &attack);
        EXPECT_EQ(attack->damageBonus[0], c.atLevel1) << c.primary;
        EXPECT_EQ(attack->damageBonus[1], c.atLevel1) << c.primary;
        hero->AddHeroExperience(200, false, false, false);
        EXPECT_EQ(attack->damageBonus[0], c.atLevel2) << c.primary;
        EXPECT_EQ(hero->damageBonus.Value(), static_cast<Real>(c.atLevel2)) << c.primary;
    }
}

TEST_F(HeroAbilityTest, AttributesGiveLifeManaArmorAndRegeneration) {
    AbilityAHer* const hero = NewHero();
    Unit& unit = OwnerOf(*hero);
    EXPECT_EQ(unit.GetLifeMaximum(), Real(650 + 25 * 22));
    EXPECT_EQ(unit.GetLife(), unit.GetLifeMaximum()) << "the life moves with its maximum";
    EXPECT_EQ(unit.mana.GetMaximum(), Real(15 * 16));
    EXPECT_FLOAT_EQ(unit.armor.Value(), -1 + 0.5f * 14);
    EXPECT_FLOAT_EQ(unit.lifeRegenRate.Value(), 0.5f * 22);
    EXPECT_FLOAT_EQ(unit.manaRegenRate.Value(), 0.25f * 16);

    // One more point of speed without a move ability: armor changes, the move bonus waits.
    hero->AddHeroSpeedAttribute(1, false);
    EXPECT_FLOAT_EQ(unit.armor.Value(), -1 + 0.5f * 15);
    EXPECT_EQ(hero->moveSpeedBonus.Value(), kRealZero);
    hero->AddHeroLifeAttribute(-2, false);
    EXPECT_EQ(unit.GetLifeMaximum(), Real(650 + 25 * 20));
    EXPECT_FLOAT_EQ(unit.lifeRegenRate.Value(), 0.5f * 20);
    // Switched off, the hero keeps its regeneration; switched on, it is not added twice.
    for (const bool on : {false, true, true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        if (on) {
            hero->Activate();
        } else {
            hero->Deactivate();
        }
        EXPECT_FLOAT_EQ(unit.lifeRegenRate.Value(), 0.5f * 20);
        EXPECT_FLOAT_EQ(unit.manaRegenRate.Value(), 0.25f * 16);
    }
}

TEST_F(HeroAbilityTest, AnImportTakesLevelsAndSkillsAndKeepsTheLargerMaximumLife) {
    AbilityAHer* const old = NewHero();
    old->AddHeroExperience(900, false, false, false);
    old->skillPoints = 2;
    ASSERT_TRUE(old->LearnSkill(Code("AKqs")));
    ASSERT_TRUE(old->LearnSkill(Code("AKbw")));
    old->skillPoints = 3;
    HeroSnapshot snapshot;
    old->HeroExport(snapshot);
    ASSERT_EQ(snapshot.skillCount, 2);
    const Real oldMaximum = OwnerOf(*old).GetLifeMaximum();

    const struct {
        Real extraLife;
        Real expectedMaximum;
    } cases[] = {{0, oldMaximum}, {2000, 650 + 25 * (22 + 8) + 2000}};
    for (const auto& c : cases) {
        AbilityAHer* const fresh = NewHero();
        Unit& unit = OwnerOf(*fresh);
        AdjustUnitMaxLife(unit, c.extraLife, 2);
        fresh->HeroImport(snapshot);
        EXPECT_EQ(fresh->HeroLevel(), 4);
        EXPECT_EQ(fresh->skillPoints, 3);
        EXPECT_EQ(fresh->LearnedLevel(0), 1);
        EXPECT_EQ(fresh->LearnedLevel(1), 1);
        EXPECT_EQ(unit.GetLifeMaximum(), c.expectedMaximum) << c.extraLife;
    }
}

TEST_F(HeroAbilityTest, TheSavedFieldsGiveTheHeroBackAndABadSkillCountFailsTheStream) {
    AbilityAHer* const hero = NewHero();
    hero->AddHeroExperience(1400, false, false, false);
    hero->properName = 0x20001;
    hero->experienceLocked = 1;
    MemoryStream saved;
    hero->SaveFields(saved);

    auto* const copy = Make<AbilityAHer>(AbilityAHer::kTypeCode);
    MemoryStream in(saved.Data(), saved.Length());
    copy->LoadFields(in);
    ASSERT_FALSE(in.Failed());
    MemoryStream again;
    copy->SaveFields(again);
    ASSERT_EQ(again.Length(), saved.Length());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.Data()), again.Length()),
              std::string(reinterpret_cast<const char*>(saved.Data()), saved.Length()));
    EXPECT_EQ(copy->HeroLevel(), 5);
    EXPECT_EQ(copy->skillPoints, 5);
    EXPECT_EQ(copy->manaBase, 16);

    // A skill array longer than five cannot be read.
    MemoryStream bad;
    copy->skillCodes.count = 5;
    hero->skillCodes.count = 5;
    hero->SaveFields(bad);
    std::string bytes(reinterpret_cast<const char*>(bad.Data()), bad.Length());
    // The count of skillCodes is the 22nd word from the end.
    const std::size_t at = bytes.size() - (3 * 6 + 2 + 2) * 4;
    ASSERT_EQ(bytes[at], 5);
    bytes[at] = 6;
    MemoryStream badIn(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                       static_cast<std::uint32_t>(bytes.size()));
    auto* const other = Make<AbilityAHer>(AbilityAHer::kTypeCode);
    other->LoadFields(badIn);
    EXPECT_TRUE(badIn.Failed());
}

}  // namespace
}  // namespace tessera
