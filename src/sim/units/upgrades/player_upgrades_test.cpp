// The upgrade table's queries and the players' upgrades: research level by level, what the units
// of the player receive, the effects given to and taken from one unit, and granting every upgrade.
#include "sim/units/upgrades/player_upgrades.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/game_context.h"
#include "base/table_file.h"
#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_services.h"
#include "sim/units/upgrades/upgrade_objects.h"
#include "sim/units/upgrades/upgrade_table.h"
#include "sim/units/upgrades/upgrade_test_fixture.h"

namespace tessera {
namespace {

using Calls = std::vector<std::string>;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// "Rmel" gives maximum life (base 2, step 1) and the type's armor to kindred units with bit 1,
// up to level 3; its second slot names no effect class and its third is empty. "Rnob" has no
// category bits. "Rfrg" is a forgeborn upgrade that does not count. The last rows cannot be
// granted whole.
const std::vector<std::vector<std::string>> kUpgradeRows = {
    {"upgradeId", "race",     "class",      "bits",       "maxLevel", "enabled",  "extra",
     "goldBase",  "goldStep", "lumberBase", "lumberStep", "timeBase", "timeStep", "effect1",
     "base1",     "step1",    "effect2",    "base2",      "step2",    "effect3",  "base3",
     "step3",     "effect4",  "base4",      "step4"},
    {"Rmel", "kindred", "melee", "1", "3",    "1", "4", "100", "50", "20", "-10", "60",
     "",     "rhpx",    "2",     "1", "xxxx", "9", "9", "_",   "5",  "5",  "rarm"},
    {"Rarm", "kindred", "armor", "2", "2", "1", "", "", "", "", "", "", "", "rmnx", "10", "5"},
    {"Rnob", "kindred", "caster", "0", "2", "1", "", "", "", "", "", "", "", "rhpx", "7", "7"},
    {"Rfrg", "forgeborn", "", "1", "1", "0", "", "", "", "", "", "", "", "rsig", "100", "0"},
    {"R_un", "kindred", "", "1", "5", "1", "", "", "", "", "", "", "", "_rhp"},
    {"Rnon", "kindred", "", "1", "5", "1"},
};

class PlayerUpgradeTest : public testing::UpgradeTest {
  protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        WriteUpgrades(kUpgradeRows);
    }
    // The maximum-life changes the unit received.
    Calls LifeCalls(const Unit* unit) const {
        Calls life;
        for (const std::string& call : services_.CallsOn(unit)) {
            if (call.rfind("AdjustUnitMaxLife", 0) == 0) life.push_back(call);
        }
        return life;
    }
};

TEST_F(PlayerUpgradeTest, TheTableAnswersByCodeAndCountsOnlyRowsThatCount) {
    const TypeCode melee = Code("Rmel");
    EXPECT_TRUE(HasUpgradeRow(melee));
    EXPECT_EQ(GetUpgradeMaxLevel(melee), 3);
    EXPECT_EQ(GetUpgradeEnabled(melee), 1);
    EXPECT_EQ(GetUpgradeExtra(melee), 4);
    EXPECT_EQ(GetUpgradeRace(melee), 1);
    EXPECT_EQ(GetUpgradeBits(melee), 1u);
    EXPECT_STREQ(GetUpgradeClassText(melee), "melee");
    EXPECT_EQ(GetUpgradeClassValue(GetUpgradeClassText(melee)), 3);
    // base + step x (level - 1) for A, B and C.
    const std::int32_t expected[3][3] = {{100, 150, 200}, {20, 10, 0}, {60, 60, 60}};
    for (std::int32_t level = 1; level <= 3; ++level) {
        EXPECT_EQ(GetUpgradeGoldCost(melee, level), expected[0][level - 1]);
        EXPECT_EQ(GetUpgradeLumberCost(melee, level), expected[1][level - 1]);
        EXPECT_EQ(GetUpgradeResearchTime(melee, level), expected[2][level - 1]);
    }
    EXPECT_EQ(GetUpgradeLumberStep(melee), -10);

    // A code without a row: no race, bits or effects, and no highest level.
    const TypeCode none = Code("Rzzz");
    EXPECT_FALSE(HasUpgradeRow(none));
    EXPECT_EQ(GetUpgradeMaxLevel(none), 2147483647);
    EXPECT_EQ(GetUpgradeGoldCost(none, 3), 0);
    EXPECT_EQ(GetUpgradeClassText(none), nullptr);
    EXPECT_EQ(GetUpgradeEffectSlot(none, 0).effect, nullptr);

    EXPECT_EQ(IsUpgradeOfRace(melee, 1), 1);
    EXPECT_EQ(IsUpgradeOfRace(melee, 2), 0);
    EXPECT_EQ(IsUpgradeOfRace(Code("Rfrg"), 2), 0) << "a row that does not count";
    EXPECT_EQ(SumUpgradeMaxLevels(1), 3 + 2 + 2 + 5 + 5);
    EXPECT_EQ(SumUpgradeMaxLevels(2), 0);

    const UpgradeEffectSlot first = GetUpgradeEffectSlot(melee, 0);
    EXPECT_STREQ(first.effect, "rhpx");
    EXPECT_EQ(first.base, 2.0f);
    EXPECT_EQ(first.step, 1.0f);
    EXPECT_STREQ(GetUpgradeEffectSlot(melee, 1).effect, "xxxx");
    EXPECT_EQ(GetUpgradeEffectSlot(melee, 2).effect, nullptr) << "the empty-slot text";
    EXPECT_STREQ(GetUpgradeEffectSlot(melee, 3).effect, "rarm");
    EXPECT_EQ(GetUpgradeEffectSlot(melee, 4).effect, nullptr);
}

TEST_F(PlayerUpgradeTest, TheTableTakesItsPlaceInTheGameContextWhileLoaded) {
    ASSERT_NE(CreateGameContext(), nullptr);
    ReleaseUnitTypeData();
    DataTableRef* const table = GetUpgradeDataTable();
    EXPECT_EQ(GetContextEntry(kContextUpgradeData), table);
    EXPECT_NE(table->Checksum(), 0u);
    ReleaseUnitTypeData();
    EXPECT_EQ(GetContextEntry(kContextUpgradeData), nullptr);
    DestroyGameContext();
}

TEST_F(PlayerUpgradeTest, FirstResearchMakesTheRecordWithTheRowsEffects) {
    EXPECT_EQ(GetPlayerUpgradeLevel(Code("Rmel"), 2), 0);
    EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 2), 1);
    PlayerUpgrade* const record = FindPlayerUpgrades(Code("Rmel"), 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->player, 2);
    EXPECT_EQ(record->code, Code("Rmel"));
    EXPECT_EQ(record->level, 1);
    EXPECT_EQ(record->race, 1);
    EXPECT_EQ(record->bits, 1u);
    ASSERT_NE(record->GetEffect(0), nullptr);
    EXPECT_EQ(record->GetEffect(0)->GetTypeCode(), Code("rhpx"));
    EXPECT_EQ(record->GetEffect(0)->base.Value(), 2.0f);
    EXPECT_EQ(record->GetEffect(0)->step.Value(), 1.0f);
    EXPECT_TRUE(record->effects[1].IsEmpty()) << "no effect class of that code";
    EXPECT_TRUE(record->effects[2].IsEmpty()) << "an empty slot";
    ASSERT_NE(record->GetEffect(3), nullptr);
    EXPECT_EQ(record->GetEffect(3)->GetTypeCode(), Code("rarm"));

    // Records are per player and code.
    EXPECT_EQ(FindPlayerUpgrades(Code("Rmel"), 3), nullptr);
    EXPECT_EQ(FindPlayerUpgrades(Code("Rarm"), 2), nullptr);
    EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 2), 1);
    EXPECT_EQ(FindPlayerUpgrades(Code("Rmel"), 2), record) << "the same record rises";
    EXPECT_EQ(GetPlayerUpgradeLevel(Code("Rmel"), 2), 2);
}

TEST_F(PlayerUpgradeTest, EachLevelGivesThePlayersUnitsTheChangeAndTheMaximumAnswersZero) {
    Unit* const affected = MakeUnit(0, "kfot");
    Unit* const otherPlayer = MakeUnit(1, "kfot");
    Unit* const otherRace = MakeUnit(0, "fgru");
    Unit* const otherBits = MakeUnit(0, "kwal");
    ASSERT_NE(affected, nullptr);
    for (int level = 1; level <= 3; ++level) EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 0), 1) << level;
    // Base 2, step 1: the values 2, 3, 4 reach the unit as 2, then 1, then 1.
    EXPECT_EQ(LifeCalls(affected),
              (Calls{"AdjustUnitMaxLife 2 2", "AdjustUnitMaxLife 1 2", "AdjustUnitMaxLife 1 2"}));
    EXPECT_EQ(affected->armor.Value(), 1.5f) << "0.5 of the type's armor per level";
    for (const Unit* unit : {otherPlayer, otherRace, otherBits}) EXPECT_EQ(services_.CallsOn(unit), Calls{});

    const std::vector<std::uint32_t> options = {kSearchIncludeFlags8And10,
                                                kSearchIncludeRefusing,
                                                kSearchOwnedBy,
                                                0,
                                                kSearchRaceIs,
                                                1,
                                                kSearchCategoryIn,
                                                1,
                                                kSearchEndOfOptions};
    ASSERT_EQ(services_.searches.size(), 3u);
    EXPECT_EQ(services_.searches[0], options);

    // At the maximum: no level, no search, no change.
    EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 0), 0);
    EXPECT_EQ(GetPlayerUpgradeLevel(Code("Rmel"), 0), 3);
    EXPECT_EQ(services_.searches.size(), 3u);
    EXPECT_EQ(LifeCalls(affected).size(), 3u);
}

// Without category bits an upgrade concerns no unit: a level change gives nothing that taking
// the effects off could not take back.
TEST_F(PlayerUpgradeTest, AnUpgradeWithoutBitsRisesButReachesNoUnit) {
    Unit* const unit = MakeUnit(0, "kfot");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(ResearchUpgrade(Code("Rnob"), 0), 1);
    EXPECT_EQ(GetPlayerUpgradeLevel(Code("Rnob"), 0), 1);
    EXPECT_TRUE(services_.searches.empty());
    ApplyUpgradesToUnit(*unit);
    RemoveUpgradesFromUnit(*unit);
    EXPECT_EQ(services_.CallsOn(unit), Calls{});
}

TEST_F(PlayerUpgradeTest, AUnitReceivesItsOwnersLevelsAtOnceAndGivesThemBack) {
    EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 0), 1);
    EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 0), 1);
    EXPECT_EQ(ResearchUpgrade(Code("Rarm"), 0), 1);
    struct Case {
        std::int32_t owner;
        const char* type;
        Calls calls;
        Real armor;
    };
    // "Rmel" at level 2 gives life 3 and armor 1 to bit 1; "Rarm" at level 1 gives mana 10 to bit 2.
    const Case cases[] = {
        {0, "kfot", {"AdjustUnitMaxLife 3 2", "AdjustUnitTimedValue 10 1"}, 1.0f},
        {0, "kknt", {"AdjustUnitMaxLife 3 2", "AdjustUnitTimedValue 10 1"}, 0.0f},
        {1, "kfot", {}, 0.0f},
        {0, "fgru", {}, 0.0f},
        {0, "kwal", {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + " " + c.type);
        Unit* const unit = MakeUnit(c.owner, c.type);
        ASSERT_NE(unit, nullptr);
        unit->armor.SetValue(2.0f);
        ApplyUpgradesToUnit(*unit);
        EXPECT_EQ(services_.CallsOn(unit), c.calls);
        EXPECT_EQ(unit->armor.Value(), 2.0f + c.armor);

        services_.calls.clear();
        RemoveUpgradesFromUnit(*unit);
        Calls back;
        for (const std::string& call : c.calls) {
            const std::size_t at = call.find(' ');
            back.push_back(call.substr(0, at + 1) + "-" + call.substr(at + 1));
        }
        EXPECT_EQ(services_.CallsOn(unit), back);
        EXPECT_EQ(unit->armor.Value(), 2.0f);
        services_.calls.clear();
    }
}

TEST_F(PlayerUpgradeTest, ACodeWithoutARowRisesWithoutEffects) {
    EXPECT_EQ(ResearchUpgrade(Code("Rzzz"), 4), 1);
    const PlayerUpgrade* const record = FindPlayerUpgrades(Code("Rzzz"), 4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->race, 0);
    EXPECT_EQ(record->bits, 0u);
    for (std::int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(record->GetEffect(slot), nullptr);
    EXPECT_EQ(ResearchUpgrade(Code("Rzzz"), 4), 1);
    EXPECT_EQ(record->level, 2);
}

TEST_F(PlayerUpgradeTest, GrantingGivesEveryGrantableRowALevelAndCountsIt) {
    StartGame();
    GrantAllUpgrades(5);
    for (const char* code : {"Rmel", "Rarm", "Rnob", "Rfrg"}) {
        EXPECT_EQ(GetPlayerUpgradeLevel(Code(code), 5), 1) << code;
        EXPECT_EQ(GetGame()->GetPlayer(5)->TypeCount2().Get(Code(code)), 1) << code;
    }
    for (const char* code : {"R_un", "Rnon"}) {
        EXPECT_EQ(FindPlayerUpgrades(Code(code), 5), nullptr) << code;
        EXPECT_EQ(GetGame()->GetPlayer(5)->TypeCount2().Get(Code(code)), 0) << code;
    }
    EXPECT_EQ(GetPlayerUpgradeLevel(Code("Rmel"), 4), 0) << "another player";
    // Rows are taken from the last to the first: the records come in that order.
    std::vector<TypeCode> order;
    ForEachAgentOfType(
        kPlayerUpgradeCode,
        [](Agent* agent, void* userData) {
            static_cast<std::vector<TypeCode>*>(userData)->push_back(
                static_cast<PlayerUpgrade*>(agent)->code);
            return 1;
        },
        &order, false);
    EXPECT_EQ(order, (std::vector<TypeCode>{Code("Rfrg"), Code("Rnob"), Code("Rarm"), Code("Rmel")}));

    // "Rfrg" is at its maximum: a second grant does not count it again.
    GrantAllUpgrades(5);
    EXPECT_EQ(GetGame()->GetPlayer(5)->TypeCount2().Get(Code("Rfrg")), 1);
    EXPECT_EQ(GetGame()->GetPlayer(5)->TypeCount2().Get(Code("Rmel")), 2);
    EndGame();
}

// "kfot" names "Rmel" (up to level 3) and "Rarm" (up to level 2); "kwal" names "Rwal", which the
// table lacks.
TEST_F(PlayerUpgradeTest, ANewOwnerGainsTheLevelsItLacksAsFarAsTheUpgradeAllows) {
    struct Case {
        const char* type;
        std::int32_t oldLevels;
        std::int32_t newLevels;
        std::int32_t after;
        const char* code;
    };
    const Case cases[] = {
        {"kfot", 3, 1, 3, "Rmel"},  // two levels change hands
        {"kfot", 1, 2, 2, "Rmel"},  // the new owner has more: nothing is taken
        {"kfot", 3, 3, 3, "Rmel"},
        {"kfot", 5, 0, 2, "Rarm"},  // counted beyond the maximum: only the levels the upgrade has
        {"kwal", 3, 0, 0, "Rwal"},  // no row: no upgrade to hand over
        {"fgru", 3, 0, 0, "Rarm"},  // the type does not name it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.code + " " + std::to_string(c.oldLevels) + " to " +
                     std::to_string(c.newLevels));
        StartGame();
        Player* const from = GetGame()->GetPlayer(2);
        Player* const to = GetGame()->GetPlayer(7);
        for (std::int32_t n = 0; n < c.oldLevels; ++n) from->AddTypeCount2(Code(c.code));
        for (std::int32_t n = 0; n < c.newLevels; ++n) to->AddTypeCount2(Code(c.code));
        TransferUpgradeLevels(2, 7, Code(c.type));
        EXPECT_EQ(to->TypeCount2().Get(Code(c.code)), c.after);
        EXPECT_EQ(from->TypeCount2().Get(Code(c.code)), c.oldLevels) << "the old owner keeps its levels";
        EndGame();
    }
}

TEST_F(PlayerUpgradeTest, TheEffectValueOfASlotFollowsTheLevelAsked) {
    EXPECT_EQ(GetUpgradeEffectValue(Code("Rmel"), 0, 2, 0), 0.0f) << "no record";
    EXPECT_EQ(ResearchUpgrade(Code("Rmel"), 0), 1);
    struct Case {
        std::int32_t level;
        std::int32_t slot;
        Real value;
    };
    const Case cases[] = {{0, 0, 0.0f}, {1, 0, 2.0f}, {3, 0, 4.0f}, {2, 1, 0.0f}, {2, 3, 0.0f}, {2, 7, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetUpgradeEffectValue(Code("Rmel"), 0, c.level, c.slot), c.value)
            << c.level << " " << c.slot;
    }
}

}  // namespace
}  // namespace tessera
