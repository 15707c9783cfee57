// The running game: its lifetime, its services without and with a game, the day listeners, and
// determinism within one process and across processes.
#include "game/game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/game_context.h"
#include "game/alliance_commands.h"
#include "game/game_fixture.h"
#include "game/game_state_steps.h"
#include "object/command_message.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"

namespace tessera {
namespace {

using testing::SavedGameBytes;

struct RunningGameTest : ::testing::Test {
    void TearDown() override {
        EndGame();
        DestroyGameContext();
    }
};

TEST_F(RunningGameTest, ServicesAnswerNothingWithoutAGame) {
    EndGame();
    EXPECT_EQ(GetGame(), nullptr);
    SetGameSetting(kSettingFastBuild, true);
    SetTargetStatus169Flag(true);
    EXPECT_FALSE(IsGameSettingSet(kSettingFastBuild));
    EXPECT_FALSE(TargetStatus169Flag());
    EXPECT_EQ(GameDaySetWord(), 0u);
    EXPECT_FALSE(NotifyCurrentGame(1, 2));

    Game& game = *StartGame();
    EXPECT_EQ(GetGame(), &game);
    SetGameSetting(kSettingFastBuild | kSettingNoTechTree, true);
    SetGameSetting(kSettingFastBuild, false);
    EXPECT_FALSE(IsGameSettingSet(kSettingFastBuild));
    EXPECT_TRUE(IsGameSettingSet(kSettingNoTechTree | kSettingFastBuild));
    SetTargetStatus169Flag(true);
    EXPECT_TRUE(TargetStatus169Flag());
    game.SetDayState(2);
    EXPECT_EQ(GameDaySetWord(), 2u);
    EXPECT_TRUE(NotifyCurrentGame(1, 2));

    // The stop order ends the game.
    GameStateStopGameStep();
    EXPECT_EQ(GetGame(), nullptr);
}

TEST_F(RunningGameTest, TheGameOffersItsChecksumsToTheContext) {
    CreateGameContext();
    Game& game = *StartGame();
    ASSERT_EQ(GetContextEntry(kContextGameFlagWord), &game.SettingsEntry());
    ASSERT_EQ(GetContextEntry(kContextGameState), &game.StateEntry());
    game.SetSetting(kSettingSeeEverything | kSettingUnchecked, true);
    EXPECT_EQ(game.SettingsEntry().Checksum(), kSettingSeeEverything);
    EXPECT_EQ(game.StateEntry().Checksum(), game.StateHash());

    // A new game takes the entries over; ending it leaves none behind.
    Game& second = *StartGame();
    EXPECT_EQ(GetContextEntry(kContextGameState), &second.StateEntry());
    GameStateFinalStopStep();
    EXPECT_EQ(GetContextEntry(kContextGameFlagWord), nullptr);
    EXPECT_EQ(GetContextEntry(kContextGameState), nullptr);
}

// Refuses allocations that ask not to throw while set, as an exhausted heap would.
bool refuseNoThrowAllocations = false;

TEST_F(RunningGameTest, AGameThatCannotBeMadeDoesNotStartAndLeavesNoEntry) {
    CreateGameContext();
    StartGame();
    refuseNoThrowAllocations = true;
    Game* const refused = StartGame();
    refuseNoThrowAllocations = false;
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(GetGame(), nullptr) << "the earlier game ended all the same";
    EXPECT_EQ(GetContextEntry(kContextGameRandom), nullptr) << "no stream set to be used later";
    EXPECT_EQ(GetContextEntry(kContextGameState), nullptr);
    EXPECT_EQ(GetGameRandom(), nullptr);
    EXPECT_EQ(RollDice(2, 3, 6, 1, 1.0f), 0.0f);
    ASSERT_NE(StartGame(), nullptr) << "the next start works again";
    EXPECT_EQ(GetContextEntry(kContextGameRandom), &GetGame()->Random());
}

TEST_F(RunningGameTest, EveryDrawOfTheStreamsShowsInTheStateHash) {
    Game& game = *StartGame();
    game.Random().SeedAll(8);
    const std::uint32_t before = game.StateHash();
    const std::vector<std::uint8_t> saved = SavedGameBytes(game);
    game.Random().RandomFloatInRange(17);
    EXPECT_NE(SavedGameBytes(game), saved) << "the streams are saved";
    EXPECT_NE(game.StateHash(), before) << "and hashed";
}

TEST_F(RunningGameTest, PlayersAndSlots) {
    Game& game = *StartGame();
    EXPECT_NE(game.GetPlayer(0), nullptr);
    EXPECT_NE(game.GetPlayer(15), nullptr);
    EXPECT_EQ(game.GetPlayer(-1), nullptr);
    EXPECT_EQ(game.GetPlayer(16), nullptr);
    EXPECT_EQ(game.GetPlayer(9)->Index(), 9);

    game.GetPlayer(3)->SetSlotId(2);
    game.GetPlayer(7)->SetSlotId(5);
    EXPECT_EQ(game.PlayerOfSlot(2), 3);
    EXPECT_EQ(game.PlayerOfSlot(5), 7);
    EXPECT_EQ(game.PlayerOfSlot(9), -1);
    EXPECT_EQ(game.PlayerOfSlot(0), -1);  // every unset player has slot 0

    EXPECT_TRUE(game.PlayerSeesPoint(15, -500, 9000));
    EXPECT_FALSE(game.PlayerSeesPoint(16, 0, 0));
    EXPECT_FALSE(game.PlayerSeesPoint(-1, 0, 0));
}

// A listener that records the codes it hears.
struct DayListenerTest : testing::RegistryTest {
    void TearDown() override {
        EndGame();
        testing::RegistryTest::TearDown();
    }
};

TEST_F(DayListenerTest, DayAndNightAreToldOnlyWhenTheyBegin) {
    Game& game = *StartGame();
    auto* listener = static_cast<testing::Probe*>(CreateAgent(testing::Probe::kTypeCode));
    ASSERT_NE(listener, nullptr);
    game.DayListeners().Add(kEventDayBegins, 0, listener->Handle());
    game.DayListeners().Add(kEventNightBegins, 0, listener->Handle());

    for (const std::uint32_t value : {1u, 2u, 0u, 0u, 5u}) game.SetDayState(value);
    EXPECT_EQ(listener->delivered,
              (std::vector<std::uint32_t>{kEventDayBegins, kEventNightBegins, kEventDayBegins}));
    RemoveAgent(listener);
}

// --- Determinism ---

// What a short stretch of play does to the game state, as the command handlers will do it.
// Its dice are of every kind: few dice step their stream, many take normal values, whose second
// halves are shared between streams (and one is left over at the end).
void PlayScript(Game& game) {
    game.Random().SeedAll(4711);
    for (int i = 0; i < kPlayingSlotCount; ++i) {
        Player& player = *game.GetPlayer(i);
        player.SetSlotId(static_cast<std::uint8_t>(i + 1));
        player.SetPlayingState(PlayingState::kPlaying);
        player.SetController(i % 2 == 0 ? Controller::kUser : Controller::kComputer);
        player.AddResource(kStatGold, 500);
        player.AddResource(kStatLumber, 150);
    }
    for (int turn = 0; turn < 200; ++turn) {
        const int p = turn % kPlayingSlotCount;
        Player& player = *game.GetPlayer(p);
        player.AddResource(kStatGold, -(turn % 7));
        const auto dice = static_cast<std::int32_t>(1 + turn % 23);
        player.AddResource(kStatLumber, static_cast<std::int32_t>(
                                            game.Random().RollDice(turn % 24, dice, 1 + turn % 9, 0, 1.0f)));
        if (game.Random().RandomFloatInRange(3) < 0.5f) player.AddResource(kStatGold, 1);
        player.AddResource(kStatSupplyUsed, turn % 3 == 0 ? 2 : -1);
        player.AddTypeCount1(CodeFromString("hfoo") + static_cast<TypeCode>(turn % 5));
        if (turn % 4 == 0) player.RemoveTypeCount1(CodeFromString("hfoo"));
        Selection& selection = player.GetSelection();
        if (!selection.Add({turn, turn + 1}, static_cast<std::uint32_t>(turn % 3)))
            selection.Clear(selection.FirstUnit());
        if (turn % 9 == 0) selection.NextSubgroup();
        const ObjectHandle group[] = {{turn, 1}, {turn + 1, 1}};
        selection.SetGroup(static_cast<std::uint32_t>(turn % 10), group);
        player.SetAlliance(Alliance::kFriendly, (p + 1) % kPlayingSlotCount, turn % 2 == 0);
        player.Listeners().Add(kFirstPlayerUnitEventCode + static_cast<std::uint32_t>(turn % 28), turn,
                               {turn, 3});
        if (turn % 50 == 0) game.SetSetting(1u << (turn / 50), true);
        if (turn % 25 == 0) game.SetDayState(turn % 2 == 0 ? 0 : 1);
        // The alliance commands as the session delivers them, refused ones among them.
        CommandMessage relations(action::kPlayerRelations);
        relations.player = static_cast<std::uint8_t>(p);
        *relations.PayloadAs<SlotWordPayload>() = {static_cast<std::uint8_t>((p + 2) % 13),
                                                   turn % 3 == 0 ? 0x7Fu : 0x21u};
        OnAllianceCommand(0, &relations);
        CommandMessage gift(action::kPlayerAmounts);
        gift.player = static_cast<std::uint8_t>(p);
        *gift.PayloadAs<SlotAmountsPayload>() = {static_cast<std::uint8_t>((p + 5) % kPlayingSlotCount),
                                                 turn % 40, turn % 5 == 0 ? -1 : turn % 11};
        OnAllianceCommand(0, &gift);
    }
    // The script's large rolls come in pairs; one more leaves a normal half waiting, which the
    // next game must not see.
    game.Random().RollDice(5, 17, 4, 0, 1.0f);
}

TEST_F(RunningGameTest, ASecondGameStartsFromTheSameStateAsTheFirst) {
    const std::vector<std::uint8_t> fresh = SavedGameBytes(*StartGame());
    Game& first = *GetGame();
    PlayScript(first);
    testing::FillEveryField(first);
    first.SetLocalPlayerIndex(4);
    first.SetTargetStatus169Flag(true);
    const std::uint32_t firstEnd = first.StateHash();

    Game& second = *StartGame();
    EXPECT_EQ(SavedGameBytes(second), fresh);
    EXPECT_EQ(second.LocalPlayerIndex(), 0);
    EXPECT_FALSE(second.TargetStatus169Flag());
    EXPECT_FALSE(IsGameSettingSet(0xFFFFFFFFu));

    PlayScript(second);
    testing::FillEveryField(second);
    EXPECT_EQ(second.StateHash(), firstEnd);
}

constexpr const char* kChildVariable = "TESSERA_GAME_HASH_CHILD";

std::uint32_t ScriptedHash() {
    Game& game = *StartGame();
    PlayScript(game);
    const std::uint32_t hash = game.StateHash();
    EndGame();
    return hash;
}

// Run by TwoProcessesAgree in a process of its own: plays the script after a number of
// allocations that the parent chooses, so that the two processes lay out their memory apart
// (on top of address randomisation), and prints the hash.
TEST(GameDeterminismChild, PrintsTheScriptedHash) {
    const char* const noise = std::getenv(kChildVariable);
    if (noise == nullptr) GTEST_SKIP() << "run by GameDeterminism.TwoProcessesAgree";
    // Blocks of every size class, so that no allocation of the game lands where it did in the
    // other process, whichever allocator runs.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < std::atoi(noise); ++i) {
        for (std::size_t size = 8; size <= 16384; size += 8) blocks.push_back(std::make_unique<char[]>(size));
    }
    std::printf("STATE_HASH %08x\n", ScriptedHash());
}

std::uint32_t HashFromChild(const std::string& self, int noise) {
    const std::string command = std::string(kChildVariable) + "=" + std::to_string(noise) + " '" + self +
                                "' --gtest_filter=GameDeterminismChild.PrintsTheScriptedHash 2>&1";
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return 0;
    std::string output;
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
    pclose(pipe);
    const std::size_t at = output.find("STATE_HASH ");
    if (at == std::string::npos) {
        ADD_FAILURE() << "child printed no hash:\n" << output;
        return 0;
    }
    return static_cast<std::uint32_t>(std::stoul(output.substr(at + 11, 8), nullptr, 16));
}

TEST(GameDeterminism, TwoProcessesAgree) {
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(length, 0);
    const std::string path(self.data(), static_cast<std::size_t>(length));

    const std::uint32_t a = HashFromChild(path, 0);
    const std::uint32_t b = HashFromChild(path, 2);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, ScriptedHash());
}

}  // namespace
}  // namespace tessera

// The replaceable allocation that asks not to throw, with refusals on request; granted blocks come
// from the ordinary allocation so that the ordinary release frees them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (tessera::refuseNoThrowAllocations) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
