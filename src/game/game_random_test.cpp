// The synchronized random streams of a game: seeding, the state hash and their place in the context.
#include "game/game_random.h"

#include <gtest/gtest.h>

#include <set>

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

TEST(GameRandom, TheRunningGameLendsItsStreamsToTheContext) {
    CreateGameContext();
    EXPECT_EQ(GetGameRandom(), nullptr);
    SeedGameRandom(5);  // nothing without a game
    Game& game = StartGame();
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

}  // namespace
}  // namespace tessera
