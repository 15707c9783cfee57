#include "game/player_requirements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/player.h"

namespace tessera {
namespace {

const TypeCode kKnight = CodeFromString("hkni");
const TypeCode kBarracks = CodeFromString("hbar");
const TypeCode kFarm = CodeFromString("hhou");
const TypeCode kBlades = CodeFromString("Rhme");
const TypeCode kHeroA = CodeFromString("Hpal");
const TypeCode kHeroB = CodeFromString("Hamg");

// The knight wants a barracks and two farms at level 0, and the blades at level 2 besides at
// level 1; the heroes are unit types, the blades are not.
class KnightRequirements final : public TypeRequirements {
  public:
    std::vector<RequiredCode> RequiredAt(const TypeCode code, const std::int32_t level) const override {
        if (code != kKnight) return {};
        std::vector<RequiredCode> required{{kBarracks, 1, false}, {kFarm, 2, false}};
        if (level >= 1) required.push_back({kBlades, 2, true});
        return required;
    }
    bool NamesUnitType(const TypeCode code) const override { return code == kHeroA || code == kHeroB; }
};

class PlayerRequirementsTest : public ::testing::Test {
  protected:
    void SetUp() override { TypeRequirementsPort::Install(requirements_); }
    void TearDown() override { TypeRequirementsPort::TakeBack(); }
    KnightRequirements requirements_;
};

TEST_F(PlayerRequirementsTest, ACodeIsMetWhenThePlayerHoldsEveryRequiredCountAndLevel) {
    struct Case {
        const char* what;
        int barracks;
        int farms;
        int farmsInTraining;
        int bladeLevels;
        std::int32_t level;
        bool met;
    };
    const Case cases[] = {
        {"all held", 1, 2, 0, 0, 0, true},
        {"no barracks", 0, 2, 0, 0, 0, false},
        {"one farm short", 1, 1, 0, 0, 0, false},
        {"a farm still being made does not count", 1, 1, 1, 0, 0, false},
        {"the next level also wants the blades", 1, 2, 0, 1, 1, false},
        {"with the blades' second level", 1, 2, 0, 2, 1, true},
    };
    for (const Case& c : cases) {
        Player player;
        for (int i = 0; i < c.barracks; ++i) player.AddTypeCount1(kBarracks);
        for (int i = 0; i < c.farms; ++i) player.AddTypeCount1(kFarm);
        for (int i = 0; i < c.farmsInTraining; ++i) player.AddTypeCount2(kFarm);
        for (int i = 0; i < c.bladeLevels; ++i) player.AddUpgradeLevel(kBlades);
        const RequirementsAnswer answer = PlayerRequirementsMet(player, kKnight, c.level);
        EXPECT_EQ(answer.met, c.met) << c.what;
        EXPECT_EQ(answer.waivable, !c.met) << c.what << ": what the data asks may be waived";
    }
}

TEST_F(PlayerRequirementsTest, WithoutTheDataNothingIsRequired) {
    TypeRequirementsPort::TakeBack();
    const Player player;
    EXPECT_TRUE(PlayerRequirementsMet(player, kKnight, 3).met);
}

TEST_F(PlayerRequirementsTest, TheHeroCountHoldsListedHeroesAndHeroesInTrainingButNoUpgrades) {
    Player player;
    EXPECT_EQ(PlayerHeroCount(player), 0);
    // An upgrade's levels share the count of things in the making, and its code reads like a hero's.
    player.AddUpgradeLevel(kBlades);
    EXPECT_EQ(PlayerHeroCount(player), 0);
    player.AddTypeCount2(kHeroA);
    EXPECT_EQ(PlayerHeroCount(player), 1);
    // The hero came out and fell: still listed, still counted.
    player.RemoveTypeCount2(kHeroA);
    ASSERT_TRUE(player.AddHero({kHeroA, 7, 1}));
    player.ReportDeadHero({kHeroA, 7, 1}, 0);
    EXPECT_EQ(PlayerHeroCount(player), 1);
    player.AddTypeCount2(kHeroB);
    EXPECT_EQ(PlayerHeroCount(player), 2);
}

// A type's own count, which keeps a second hero of the type out: the fallen one still counts, one
// in training too, another type's do not.
TEST_F(PlayerRequirementsTest, TheHeroesOfATypeCountTheListedOnesAndThoseInTraining) {
    Player player;
    EXPECT_EQ(PlayerHeroesOfType(player, kHeroA), 0);
    player.AddTypeCount2(kHeroA);
    EXPECT_EQ(PlayerHeroesOfType(player, kHeroA), 1);
    player.RemoveTypeCount2(kHeroA);
    ASSERT_TRUE(player.AddHero({kHeroA, 7, 1}));
    player.ReportDeadHero({kHeroA, 7, 1}, 0);
    EXPECT_EQ(PlayerHeroesOfType(player, kHeroA), 1) << "a fallen hero may come back";
    player.AddTypeCount2(kHeroB);
    EXPECT_EQ(PlayerHeroesOfType(player, kHeroA), 1);
    EXPECT_EQ(PlayerHeroesOfType(player, kHeroB), 1);
    ASSERT_TRUE(player.RemoveHero(ObjectHandle{7, 1}));
    EXPECT_EQ(PlayerHeroesOfType(player, kHeroA), 0) << "a hero gone from the game no longer counts";
}

}  // namespace
}  // namespace tessera
