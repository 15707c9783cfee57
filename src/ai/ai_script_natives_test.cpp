// The computer players' natives: the 110 of them declared in their groups with the bodies the
// computer script engine gives them, each answering 0 without a computer player; the hero cost
// rule and the command stack as a script sees them.

#include "ai/ai_script_natives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_script.h"
#include "ai/ai_test_fixture.h"
#include "game/game.h"
#include "game/player.h"
#include "script/script_context.h"
#include "script/script_engine.h"
#include "script/script_native_table.h"
#include "script/script_program.h"
#include "script/script_thread.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

// Both the length of the slice cut from the table and the total the tests expect; a native added
// to or taken from the run changes it, along with the numbers in the groups below.
constexpr std::size_t kComputerNatives = 110;

// The computer players' natives of the table, numbered from 1 in declaration order.
std::vector<ScriptNativeEntry> ComputerNatives() {
    const std::span<const ScriptNativeEntry> table = ScriptNativeTable();
    const auto first = std::find_if(table.begin(), table.end(), [](const ScriptNativeEntry& entry) {
        return std::string(entry.name) == "AINoEffect1";
    });
    // Without the first native the list is empty, and the size check of the first test reports it.
    if (first == table.end()) return {};
    const auto last = std::min(first + static_cast<std::ptrdiff_t>(kComputerNatives), table.end());
    return {first, last};
}

TEST(ComputerNatives, TheHundredAndTenAreDeclaredInTheirGroupsInOrder) {
    const std::vector<ScriptNativeEntry> natives = ComputerNatives();
    // This has to be an ASSERT: the lookups below index the vector by number and would run past a
    // shorter one.
    ASSERT_EQ(natives.size(), kComputerNatives);
    // ComputerNatives finds the start by name; checking the last name as well pins both ends, so a
    // native inserted in between is noticed.
    EXPECT_STREQ(natives.back().name, "AINoEffect6");
    struct Group {
        const char* signature;
        std::vector<int> members;
    };
    // The letters serve only as labels in failure messages. The members count from 1, so number 10
    // is natives[9].
    const std::map<char, Group> groups = {
        {'A', {"() -> integer", {10, 12, 13, 25, 26, 27, 28, 31, 64, 65, 66, 67, 84, 85, 92, 93, 94}}},
        {'B', {"() -> nothing", {42, 45, 47, 48, 49, 54, 59, 72, 73, 75, 79, 95, 96, 97, 109}}},
        {'C', {"(boolean) -> nothing", {15, 52, 58, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107}}},
        {'D', {"() -> boolean", {11, 60, 61, 62, 63, 69, 70, 71, 80}}},
        {'E', {"(integer) -> integer", {16, 19, 20, 21, 22, 23, 24, 91}}},
        {'F', {"() -> unit", {32, 33, 37, 81, 82, 83}}},
        {'G', {"(integer, integer) -> nothing", {6, 43, 44, 88}}},
        {'H', {"(real, real) -> nothing", {51, 53, 57, 86}}},
        {'I', {"(integer) -> boolean", {29, 30, 40}}},
        {'J', {"(unit) -> nothing", {36, 41, 87}}},
        {'K', {"(boolean, boolean) -> nothing", {2, 3}}},
        {'L', {"(callback) -> nothing", {9, 14}}},
        {'M', {"(integer, real, real) -> nothing", {46, 50}}},
        {'N', {"(handle) -> integer", {55, 56}}},
        {'O', {"(unit) -> boolean", {74, 90}}},
        {'P', {"(integer, integer) -> integer", {76, 77}}},
        {'Q', {"(integer) -> nothing", {108, 110}}},
    };
    // Gathers each number as it is checked, from the groups and from the single ones, for the
    // completeness check at the end.
    std::vector<int> grouped;
    for (const auto& [name, group] : groups) {
        for (const int number : group.members) {
            SCOPED_TRACE(std::string(1, name) + " " + natives[static_cast<std::size_t>(number - 1)].name);
            EXPECT_STREQ(natives[static_cast<std::size_t>(number - 1)].signature, group.signature);
            grouped.push_back(number);
        }
    }
    // The others have a signature of their own: none of them shares a group's.
    for (const int number : {1, 4, 5, 7, 8, 17, 18, 34, 35, 38, 39, 68, 78, 89}) {
        const char* const signature = natives[static_cast<std::size_t>(number - 1)].signature;
        // A single one is compared with the groups' signatures only, not with the other single
        // ones.
        for (const auto& [name, group] : groups) EXPECT_STRNE(signature, group.signature) << number;
        grouped.push_back(number);
    }
    // Sorting puts equal numbers side by side, which adjacent_find needs. The groups give 96
    // numbers and the single ones 14; with no duplicate among these 110, each native has been
    // checked exactly once.
    std::sort(grouped.begin(), grouped.end());
    EXPECT_EQ(std::adjacent_find(grouped.begin(), grouped.end()), grouped.end()) << "a native in two groups";
    EXPECT_EQ(grouped.size(), kComputerNatives);
}

// Outside a computer player's run every native finds no computer player: each answers 0, the
// player's own index -1, and none of them touches anything.
TEST(ComputerNatives, WithoutAComputerPlayerEachAnswersZeroAndTheOwnIndexMinusOne) {
    // The empty program is never run. It is there to yield a context and a thread, since a native
    // call needs a thread to be made on.
    ScriptEngine& engine = ComputerScriptEngine();
    const std::shared_ptr<const ScriptProgram> program =
        engine.Compile({{"empty.tsl", "routine Main()\nend routine\n"}}, nullptr, nullptr);
    ASSERT_NE(program, nullptr);
    const std::shared_ptr<ScriptContext> context = ScriptContext::Make(program);
    ASSERT_NE(context, nullptr);
    const std::unique_ptr<ScriptThread> thread = context->MakeThread();
    // Zero words stand for every argument: no handle, no code, a Real of 0.
    const std::uint32_t arguments[4] = {};
    std::size_t bound = 0;
    for (const ScriptNativeEntry& native : ComputerNatives()) {
        SCOPED_TRACE(native.name);
        const ScriptNativeDeclaration* const declared = engine.FindNative(native.name);
        ASSERT_NE(declared, nullptr);
        ASSERT_NE(declared->body, nullptr);
        // Every native must have a body, but the shared stub counts as one; this tallies those
        // that have something else.
        bound += declared->body != &ScriptNativeStub ? 1 : 0;
        ScriptNativeCall call(*thread, arguments, 4, nullptr);
        // A marker in the result tells a native that returns nothing from one that returns 0: if
        // the marker is still there after the call, the body set no result.
        call.ReturnWord(0xDEADBEEF);
        declared->body(call);
        const bool untouched = call.Result() == 0xDEADBEEF;
        const std::int32_t expected = std::string(native.name) == "AIOwnPlayerIndex" ? -1 : 0;
        EXPECT_TRUE(untouched || static_cast<std::int32_t>(call.Result()) == expected) << call.Result();
    }
    // The engine is shared, and this plain TEST has no fixture whose TearDown would reset it.
    ResetComputerScriptEngine();
    // Half of 110 is 55, so at least 56 natives need a body other than the stub.
    EXPECT_GT(bound, kComputerNatives / 2) << "most natives have bodies of their own";
}

// Started is for scripts that need nothing set on the player beforehand. It lets half a second
// pass so that the script's first globals can be read on return, and gives null if no script
// context came up. OpenScripts must have been called first, as the script is found by name.
struct NativeScriptTest : ComputerPlayerTest {
    AIPlayer* Started(const std::int32_t index, const char* const name) {
        AIPlayer* const player = CreateAIPlayer(index);
        if (player == nullptr) return nullptr;
        player->StartScript(name);
        AdvanceFirstClock(0.5f);
        return player->script.context != nullptr ? player : nullptr;
    }
};

// A hero type (its code begins with an upper-case letter) costs nothing while the player holds
// its third resource; any other type costs what its table says.
TEST_F(NativeScriptTest, AHeroCostsNothingWhileThePlayerHoldsItsThirdResource) {
    // The globals start at -1 so that a cost of 0 can only come from the native. CostedType is
    // declared in a line put before this text for each case. The long sleep leaves the script
    // waiting while the test reads its globals.
    const char* const script = R"(
integer Gold = -1
integer Lumber = -1

routine ComputerMain()
    set Gold = AIGoldCostOf(CostedType)
    set Lumber = AILumberCostOf(CostedType)
    do AISleepFor(1000.0)
end routine
)";
    struct Case {
        const char* code;
        std::int32_t thirdResource;
        bool free;
    };
    // The first case meets both conditions, the other two miss one each: a hero without the
    // resource, and a type with a lower-case code whose player holds it.
    const Case cases[] = {{"Kpal", 1, true}, {"Kpal", 0, false}, {"kfot", 1, false}};
    std::vector<std::pair<std::string, std::string>> scripts;
    // The names come out as cost1.tsl, cost2.tsl and cost3.tsl, so a script's number equals the
    // index of the player that runs it.
    for (const Case c : cases)
        scripts.emplace_back("cost" + std::to_string(scripts.size() + 1) + ".tsl",
                             "fixed integer CostedType = '" + std::string(c.code) + "'\n" + script);
    OpenScripts(scripts);
    std::int32_t index = 1;
    for (const Case c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.thirdResource));
        const TypeCode code = CodeFromString(c.code);
        // If the type were priced at 0, the free case would pass without the rule being applied at
        // all.
        ASSERT_GT(GetUnitTypeGoldCost(code), 0) << "the demo data prices the type";
        // The script asks for the costs as soon as it runs, so the resource must be set before
        // Started.
        GetGame()->GetPlayer(index)->SetStat(3, c.thirdResource);
        AIPlayer* const player = Started(index, scripts[static_cast<std::size_t>(index - 1)].first.c_str());
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(static_cast<std::int32_t>(Global(*player, "Gold")), c.free ? 0 : GetUnitTypeGoldCost(code));
        EXPECT_EQ(static_cast<std::int32_t>(Global(*player, "Lumber")),
                  c.free ? 0 : GetUnitTypeLumberCost(code));
        // Each case has a player of its own, so the resource given in one does not reach the next.
        ++index;
    }
}

// The sweep against a player ranks that player's hall and structures first; with a value it sets
// out only with a group marked ready.
TEST_F(NativeScriptTest, TheSweepAgainstAPlayerRanksItFirstAndMayWaitForAReadyGroup) {
    // The order of the calls matters: NotReady is asked before AICaptainSetFlag marks the group,
    // Ready after it. Either passes 0 and so succeeds while the group is still unmarked.
    OpenScripts({{"sweep.tsl", R"(
integer NotReady = -1
integer Ready = -1
integer Either = -1

routine ComputerMain()
    set NotReady = AISweepAgainst(PlayerOf(2), 1)
    set Either = AISweepAgainst(PlayerOf(2), 0)
    do AICaptainSetFlag()
    set Ready = AISweepAgainst(PlayerOf(3), 1)
    do AISleepFor(1000.0)
end routine
)"}});
    AIPlayer* const player = CreateAIPlayer(1);
    ASSERT_NE(player, nullptr);
    // The captain must be in place before the script starts, because its first calls already need
    // one; that is why Started is not used here.
    AICaptain* const captain = CreateAICaptain(1, AICaptain::kModeAttack, 0, 0);
    ASSERT_NE(captain, nullptr);
    SetToLiveAgent(player->attackCaptain, captain);
    player->StartScript("sweep.tsl");
    AdvanceFirstClock(0.5f);
    ASSERT_NE(player->script.context, nullptr);
    EXPECT_EQ(Global(*player, "NotReady"), 0u);
    EXPECT_EQ(Global(*player, "Either"), 1u);
    EXPECT_EQ(Global(*player, "Ready"), 1u);
    // The sweep against player 2 was accepted earlier, so a 3 here shows that the later call
    // replaced its player.
    EXPECT_EQ(captain->sweepPlayer, 3);
    EXPECT_NE(captain->captainFlags & AICaptain::kFlagSweepRankPlayer, 0u);
    EXPECT_EQ(captain->captainFlags & AICaptain::kFlagSweepOwnedOnly, 0u);
}

// The script asks whether any relic (race 8) stands: a soldier is none, a gold mine is one.
TEST_F(NativeScriptTest, AnyUnitMatchesOnlyOnceARelicStands) {
    // Any starts as true, so the first 0 proves that the native was asked and answered. The script
    // asks again every half second, and the test lets a full second pass after each new unit.
    OpenScripts({{"relics.tsl", R"(
boolean Any = true

routine ComputerMain()
    repeat
        set Any = AIAnyUnitMatches()
        do AISleepFor(0.5)
    end repeat
end routine
)"}});
    AIPlayer* const player = Started(1, "relics.tsl");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Global(*player, "Any"), 0u) << "an empty field";
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    ASSERT_NE(CreateUnit(1, CodeFromString("kfot"), x, y, facing, kCreateCountFinished, 0, 0), nullptr);
    AdvanceFirstClock(1.0f);
    EXPECT_EQ(Global(*player, "Any"), 0u) << "a soldier is no relic";
    x = y = 800;
    // The mine belongs to player 15 while the script runs for player 1: the search must not be
    // limited to the asking player's own units.
    ASSERT_NE(CreateUnit(15, CodeFromString("ngol"), x, y, facing, kCreateCountFinished, 0, 0), nullptr);
    AdvanceFirstClock(1.0f);
    EXPECT_EQ(Global(*player, "Any"), 1u) << "a gold mine is one";
}

// The newest command is read first; dropping it shows the one before; an empty stack answers -1.
TEST_F(NativeScriptTest, TheCommandStackIsLastInFirstOut) {
    // There are three drops for two commands, so the last one meets an empty stack and must leave
    // it at a count of 0.
    OpenScripts({{"commands.tsl", R"(
integer First = 0
integer FirstData = 0
integer Second = 0
integer SecondData = 0
integer Empty = 0

routine ComputerMain()
    set First = AINewestCommand()
    set FirstData = AINewestCommandData()
    do AIDropNewestCommand()
    set Second = AINewestCommand()
    set SecondData = AINewestCommandData()
    do AIDropNewestCommand()
    do AIDropNewestCommand()
    set Empty = AINewestCommand() + AINewestCommandData() + AICommandCount()
    do AISleepFor(1000.0)
end routine
)"}});
    AIPlayer* const player = CreateAIPlayer(2);
    ASSERT_NE(player, nullptr);
    // Both commands are pushed before the script starts, since it reads them at once without
    // waiting for any. The pair (2, 20) goes in last and so must come out first.
    player->PushCommand(1, 10);
    player->PushCommand(2, 20);
    player->StartScript("commands.tsl");
    AdvanceFirstClock(0.5f);
    ASSERT_NE(player->script.context, nullptr);
    EXPECT_EQ(Global(*player, "First"), 2u);
    EXPECT_EQ(Global(*player, "FirstData"), 20u);
    EXPECT_EQ(Global(*player, "Second"), 1u);
    EXPECT_EQ(Global(*player, "SecondData"), 10u);
    // Had the extra drop taken the count to -1, the sum would be -3.
    EXPECT_EQ(static_cast<std::int32_t>(Global(*player, "Empty")), -2) << "-1, -1 and a count of 0";
    EXPECT_EQ(player->commandCount, 0);
}

}  // namespace
}  // namespace tessera
