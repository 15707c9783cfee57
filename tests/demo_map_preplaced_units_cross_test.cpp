// The demo map's preplaced objects in a game started as the program starts one: each player's
// hall, hero and troops near its start, the hostile creeps and the item they guard, booked with
// their owners; a placed hero's death counts for its killer and the view side's drains take the
// records of its death.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <map>
#include <string>
#include <vector>

#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "object/type_registry.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

std::vector<Unit*> Units() {
    std::vector<Unit*> units;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            static_cast<std::vector<Unit*>*>(context)->push_back(static_cast<Unit*>(agent));
            return 1;
        },
        &units, true);
    return units;
}

std::uint32_t Items() {
    std::uint32_t count = 0;
    ForEachAgentOfType(
        kItemCode,
        [](Agent*, void* context) {
            ++*static_cast<std::uint32_t*>(context);
            return 1;
        },
        &count, true);
    return count;
}

// "owner:code" -> how many.
std::map<std::string, int> UnitsByOwner() {
    std::map<std::string, int> found;
    for (const Unit* const unit : Units()) {
        char code[5] = {static_cast<char>(unit->typeRecord >> 24), static_cast<char>(unit->typeRecord >> 16),
                        static_cast<char>(unit->typeRecord >> 8), static_cast<char>(unit->typeRecord), 0};
        ++found[std::to_string(unit->ownerIndex) + ":" + code];
    }
    return found;
}

using DemoMapPreplacedUnitsCrossTest = testing::SinglePlayerGameTest;

TEST_F(DemoMapPreplacedUnitsCrossTest, EachPlayerStartsWithItsUnitsAndTheCreepsGuardAnItem) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    std::map<std::string, int> expected;
    for (const char* owner : {"0", "1"}) {
        for (const auto& [code, count] :
             {std::pair{"khal", 1}, {"Kpal", 1}, {"kfot", 2}, {"karc", 2}, {"kwkr", 1}})
            expected[std::string(owner) + ":" + code] = count;
    }
    expected["12:nwlf"] = 2;
    // The gold mines by the two hosts' halls belong to the passive neutral player.
    expected["15:ngol"] = 2;
    // The den's guard: the map's script places the spider its random group draws with the game's
    // fixed seed.
    expected["12:nspd"] = 1;
    // The lost patrol of the rescuable player waits on the north host's plateau.
    expected["2:kfot"] = 1;
    EXPECT_EQ(UnitsByOwner(), expected);
    EXPECT_EQ(Items(), 1u);
    const Player& first = *GetGame()->GetPlayer(0);
    EXPECT_EQ(first.TypeCount1().Get(CodeFromString("kfot")), 2) << "booked as finished units";
    EXPECT_GT(first.Stat(kStatSupplyUsed), 0);
    // Each player's units stand near its own start, far from the other's.
    for (const Unit* const unit : Units()) {
        if (unit->ownerIndex > 1) continue;
        const Real y = unit->position.GetPosition().y;
        EXPECT_TRUE(unit->ownerIndex == 0 ? y > Real(1000) : y < Real(500))
            << unit->ownerIndex << " at " << y;
    }

    // A second start of the same map places the same objects again, nothing left of the first.
    EndSinglePlayerGame();
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_EQ(UnitsByOwner(), expected);
}

TEST_F(DemoMapPreplacedUnitsCrossTest, APlacedHeroKilledInTheGameCountsAndItsRecordsAreDrained) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    SetGameSetting(kSettingFastDecay, true);
    Unit* hero = nullptr;
    Unit* killer = nullptr;
    for (Unit* const unit : Units()) {
        if (unit->ownerIndex == 1 && unit->typeRecord == CodeFromString("Kpal")) hero = unit;
        if (unit->ownerIndex == 0 && unit->typeRecord == CodeFromString("kfot")) killer = unit;
    }
    ASSERT_TRUE(hero != nullptr && killer != nullptr);
    DamageInfo hit = InitDamageInfo(Real(100000), 0, killer, 0, 0);
    ApplyDamageToUnit(*hero, hit);
    Frames(600);
    EXPECT_EQ(GetGame()->GetPlayer(0)->HeroKills(), 1);
    EXPECT_EQ(GetGame()->Events().Size(), 0u) << "the view side drained the death's records";
}

}  // namespace
}  // namespace tessera
