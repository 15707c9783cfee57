// Every ability, buff, missile and effect class of the table in one game: the ability and buff
// classes attached to the units of two armies, the others made into the world, those still
// without a type of their own as their placeholders. The armies walk at each other and fight
// for ten thousand steps; the same seed must give the same game in a second game of the same
// process and in a second process, down to the state hash and the dump of every object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scenario_fixture.h"
#include "second_process.h"

#include "base/crc32.h"
#include "object/classes/agent_class_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kDigestVariable = "TESSERA_EVERY_CLASS_DIGEST";
constexpr Step kSteps = 10000;

// Every class below the ability root, and the other classes of the two groups.
std::vector<const char*> EveryClassCode() {
    static std::vector<std::string> texts;
    texts.clear();
    const TypeCode abilityRoot = CodeFromString("abil");
    for (const ClassTableRow& row : kClassTable) {
        const bool grouped =
            row.family == ClassFamily::kFirstGroup || row.family == ClassFamily::kSecondGroup;
        if (!grouped && !IsTableAncestorOrSelf(row.code, abilityRoot)) continue;
        char text[kTypeCodeTextSize];
        CodeToString(row.code, text);
        texts.emplace_back(text);
    }
    std::vector<const char*> codes;
    for (const std::string& text : texts) codes.push_back(text.c_str());
    return codes;
}

Scenario EveryClassInOneGame() {
    Scenario scenario{
        .name = "every class in one game", .steps = kSteps, .saveAt = kSteps / 2, .compareEvery = kSteps / 5};
    const char* const army[] = {"Kpal", "kwkr", "kfot", "kfot", "kfot", "kfot", "kfot",
                                "kfot", "karc", "karc", "karc", "karc", "khal"};
    std::vector<std::string> west;
    std::vector<std::string> east;
    for (int side = 0; side < 2; ++side) {
        const Real direction = side == 0 ? Real(-1) : Real(1);
        for (int i = 0; i < static_cast<int>(std::size(army)); ++i) {
            const bool hall = i + 1 == static_cast<int>(std::size(army));
            UnitRow unit{.name = std::string(side == 0 ? "west " : "east ") + std::to_string(i),
                         .type = army[i],
                         .owner = side,
                         .at = {direction * (hall ? Real(1300) : Real(500 + 60 * (i % 3))),
                                Real(-300 + 60 * (i / 3))}};
            // Buffs run out at different times over the game.
            unit.classBuffSeconds = static_cast<Real>(5 + 3 * i);
            (side == 0 ? west : east).push_back(unit.name);
            scenario.units.push_back(unit);
        }
    }
    const std::vector<const char*> codes = EveryClassCode();
    for (std::size_t i = 0; i < codes.size(); ++i)
        scenario.units[i % scenario.units.size()].classes.push_back(codes[i]);
    // A spell blocker strips the magic buffs its unit carries as it comes: each unit is given its
    // buffs after its other classes, so that every buff is there to be seen when the game starts.
    constexpr TypeCode kBuffRoot = CodeFromString("buff");
    for (UnitRow& unit : scenario.units) {
        std::stable_partition(unit.classes.begin(), unit.classes.end(), [](const char* const code) {
            return !IsTableAncestorOrSelf(CodeFromString(code), kBuffRoot);
        });
    }

    // The west's army walks to the middle, then attacks the east's hero; later it walks back.
    const std::vector<std::string> westArmy(west.begin(), west.end() - 1);
    scenario.commands = {
        {.step = Seconds(0.5), .select = westArmy, .order = move_plan::kMove, .point = Point{0, 0}},
        {.step = Seconds(8), .select = westArmy, .order = AttackAbility::kOrderAttack, .target = "east 0"},
        {.step = Seconds(30), .select = westArmy, .order = move_plan::kMove, .point = Point{-900, 200}},
    };
    return scenario;
}

using EveryClassScenarioTest = testing::ScenarioTest;

TEST_F(EveryClassScenarioTest, TheSameSeedPlaysTheSameGameInTwoGamesAndTwoProcesses) {
    const Scenario scenario = EveryClassInOneGame();
    if (const char* const output = std::getenv(kDigestVariable)) {
        // The second process: one game, its checkpoints to the file.
        const std::vector<Checkpoint> checkpoints = Run(scenario);
        std::ofstream(output) << DigestLines(checkpoints);
        return;
    }
    testing::SecondProcess other("EveryClassScenarioTest.*", kDigestVariable, folder_ / "other.txt");
    ASSERT_TRUE(other.Started());

    // Every class has an object in the game once it starts.
    Scenario start = scenario;
    start.steps = 5;
    start.saveAt = 0;
    start.commands.clear();
    const std::vector<Checkpoint> started = Run(start);
    ASSERT_FALSE(started.empty());
    // The deferred changes, made without a data row that asks for requirements, make their
    // change two timer steps after they come and leave: their objects are gone by then.
    const std::set<std::string> goneAtOnce = {"Achb", "Acha", "Achl"};
    for (const char* const code : EveryClassCode()) {
        if (goneAtOnce.contains(code)) continue;
        EXPECT_NE(started.back().dump.find(std::string("== ") + code + " "), std::string::npos)
            << "no object of class " << code << " in the game";
    }

    // Saved at the half and loaded again, it goes on as it went (RunScenario compares).
    const std::vector<Checkpoint> first = Run(scenario);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first.back().step, kSteps);
    const std::vector<Checkpoint> second = Run(scenario);
    ExpectSameCheckpoints(first, second, "the second game of the process", Sameness::kSimulationAndClock);

    ASSERT_TRUE(other.Passed()) << "the second process played its game";
    EXPECT_EQ(other.Output(), DigestLines(first)) << "the second process played another game";
}

}  // namespace
}  // namespace tessera
