// The synchronized random streams of a game: seeding, the state hash and their place in the context.
#include "game/game_random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/game.h"

namespace tessera {
namespace {

TEST(GameRandom, FreshStreamsHashToZeroAndSeedingIsRepeatable) {
    GameRandom first;
    EXPECT_EQ(first.HashRandomState(), 0u);
    first.SeedAll(1234);
    GameRandom second;
    second.SeedAll(1234);
    EXPECT_EQ(first.HashRandomState(), second.HashRandomState());
    EXPECT_NE(first.HashRandomState(), 0u);
    std::set<std::uint32_t> values;
    for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n) {
        EXPECT_EQ(first.Stream(n).Value(), second.Stream(n).Value());
        values.insert(first.Stream(n).Value());
    }
    EXPECT_EQ(values.size(), kGameRandomStreamCount) << "each stream gets the next value of the seed stream";

    // One draw on one stream changes the hash; the same draw on the twin makes them equal again.
    first.Stream(5).Next();
    EXPECT_NE(first.HashRandomState(), second.HashRandomState());
    second.Stream(5).Next();
    EXPECT_EQ(first.HashRandomState(), second.HashRandomState());
}

TEST(GameRandom, TheHashIsTheSumOfTheByteTermsOfEveryStream) {
    GameRandom random;
    random.Stream(0).Seed(0x01020304);
    // Stream 0: value 0x01020304, offsets (4 x seed mod 47, 53, 59, 61) = 0x2CB838AC; the rest 0.
    EXPECT_EQ(random.Stream(0).Offsets(), 0x2CB838ACu);
    EXPECT_EQ(random.HashRandomState(), 0x00DE6698u);
    EXPECT_EQ(HashStreamState(random.Stream(0)), 0x00DE6698u);
}

TEST(GameRandom, UniformValuesStayInTheUnitInterval) {
    GameRandom random;
    random.SeedAll(99);
    for (int n = 0; n < 1000; ++n) {
        const Real value = random.RandomFloatInRange(3);
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
}

// How many steps took `before` to `after`; -1 when none of the first 64 does.
int StepsBetween(RandomStream before, const RandomStream& after) {
    for (int steps = 0; steps <= 64; ++steps) {
        if (before.Value() == after.Value() && before.Offsets() == after.Offsets()) return steps;
        before.Next();
    }
    return -1;
}

TEST(GameRandomDice, TotalsAndStepsOfEachKindOfRoll) {
    struct Case {
        const char* name;
        std::int32_t count, sides, bonus;
        Real factor;
        int steps;       // of the stream, with no normal half waiting
        Real low, high;  // the total lies in [low, high]
    };
    const Case cases[] = {
        {"no dice", 0, 6, 5, 1.0f, 0, 0.0f, 0.0f},
        {"negative count", -3, 6, 5, 1.0f, 0, 0.0f, 0.0f},
        {"one die of one side", 1, 1, 4, 1.0f, 1, 5.0f, 5.0f},
        {"sixteen dice step sixteen times", 16, 6, 0, 1.0f, 16, 16.0f, 96.0f},
        {"seventeen dice take one normal pair", 17, 6, 0, 1.0f, 2, 17.0f, 102.0f},
        {"many one-sided dice show their count", 20, 1, 3, 1.0f, 2, 23.0f, 23.0f},
        {"many dice of no sides count one each", 20, 0, 0, 1.0f, 2, 20.0f, 20.0f},
        {"many dice of negative sides count one each", 30, -4, 1, 1.0f, 2, 31.0f, 31.0f},
        {"few dice of no sides count one each", 3, 0, 0, 1.0f, 3, 3.0f, 3.0f},
        {"the factor scales the total", 1, 1, 1, 2.5f, 1, 5.0f, 5.0f},
        // (sides - 1) x count passes 2^32: the spread must not wrap.
        {"a spread beyond 32 bits", 100000, 100000, 0, 1.0f, 2, 100000.0f, 1.0e10f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRandom random;
        random.SeedAll(77);  // also drops any normal half left by an earlier case
        const RandomStream before = random.Stream(2);
        const Real total = random.RollDice(2, c.count, c.sides, c.bonus, c.factor);
        EXPECT_EQ(StepsBetween(before, random.Stream(2)), c.steps);
        EXPECT_GE(total, c.low);
        EXPECT_LE(total, c.high);
    }
}

TEST(GameRandomDice, FewDiceCoverEveryTotalAndNoOther) {
    GameRandom random;
    random.SeedAll(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(static_cast<int>(random.RollDice(0, 3, 6, 0, 1.0f)));
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(*seen.begin(), 3);
    EXPECT_EQ(*seen.rbegin(), 18);
}

TEST(GameRandomDice, ManyDiceCentreOnTheMeanOfTheDice) {
    GameRandom random;
    random.SeedAll(11);
    double sum = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i) sum += random.RollDice(3, 40, 6, 0, 1.0f);
    // 40 dice of 6: mean 140, spread of the mean about sqrt(40 x 5) / sqrt(4000).
    EXPECT_NEAR(sum / kRolls, 140.0, 1.5);
}

TEST(GameRandomDice, TheWaitingNormalHalfIsSharedAndDroppedBySeeding) {
    GameRandom random;
    random.SeedAll(9);
    random.RollDice(4, 17, 6, 0, 1.0f);
    // The second half of the pair serves the next large roll, whatever its stream.
    const RandomStream before = random.Stream(12);
    random.RollDice(12, 17, 6, 0, 1.0f);
    EXPECT_EQ(StepsBetween(before, random.Stream(12)), 0);

    // A half left over when the game is seeded must not reach the seeded game.
    random.RollDice(4, 17, 6, 0, 1.0f);
    random.SeedAll(9);
    const Real afterSeeding = random.RollDice(4, 17, 6, 0, 1.0f);
    GameRandom fresh;
    fresh.SeedAll(9);
    EXPECT_EQ(fresh.RollDice(4, 17, 6, 0, 1.0f), afterSeeding);
}

TEST(GameRandom, TheDumpHoldsEachStreamsShareOfTheHash) {
    GameRandom random;
    random.SeedAll(31);
    std::FILE* const file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(random.DumpRandomState(file));
    std::rewind(file);
    std::uint32_t total = 0;
    unsigned number = 0;
    unsigned hash = 0;
    std::uint32_t lines = 0;
    while (std::fscanf(file, " stream %u: %x", &number, &hash) == 2) {
        EXPECT_EQ(number, lines);
        EXPECT_EQ(hash, HashStreamState(random.Stream(number)));
        total += hash;
        ++lines;
    }
    std::fclose(file);
    EXPECT_EQ(lines, kGameRandomStreamCount);
    EXPECT_EQ(total, random.HashRandomState());
    EXPECT_FALSE(random.DumpRandomState(nullptr));
}

TEST(GameRandom, DrawsWithoutAGameAnswerZero) {
    EndGame();
    EXPECT_EQ(RandomFloatInRange(3), 0.0f);
    EXPECT_EQ(RollDice(2, 3, 6, 1, 1.0f), 0.0f);
}

TEST(GameRandom, TheRunningGameLendsItsStreamsToTheContext) {
    CreateGameContext();
    EXPECT_EQ(GetGameRandom(), nullptr);
    Game& game = *StartGame();
    EXPECT_EQ(GetContextEntry(kContextGameRandom), &game.Random());
    SeedGameRandom(5);
    const std::uint32_t seeded = GetGameRandom()->HashRandomState();
    GetGameRandom()->Stream(2).Next();
    StartGame();
    EXPECT_EQ(GetGameRandom()->HashRandomState(), 0u) << "a new game starts from fresh streams";
    SeedGameRandom(5);
    EXPECT_EQ(GetGameRandom()->HashRandomState(), seeded);
    EndGame();
    EXPECT_EQ(GetContextEntry(kContextGameRandom), nullptr);
    DestroyGameContext();
}

TEST(GameRandom, ASeedChosenBeforeTheGameStartsIsTheNextGamesOnly) {
    EndGame();
    StartGame();
    SeedGameRandom(77);
    const std::uint32_t seeded = GetGameRandom()->HashRandomState();
    EndGame();

    SeedGameRandom(3);
    SeedGameRandom(77);  // the last choice counts
    StartGame();
    EXPECT_EQ(GetGameRandom()->HashRandomState(), seeded);
    StartGame();
    EXPECT_EQ(GetGameRandom()->HashRandomState(), 0u) << "the seed is taken once";
    EndGame();
}

}  // namespace
}  // namespace tessera
