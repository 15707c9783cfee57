#include "game/game_random.h"

#include <bit>

#include "game/game.h"

namespace tessera {

GameRandom::GameRandom() {
    for (RandomStream& stream : streams_) stream.Seed(0);
}

void GameRandom::SeedAll(const std::uint32_t seed) {
    RandomStream source;
    source.Seed(seed);
    for (RandomStream& stream : streams_) stream.Seed(source.Next());
}

Real GameRandom::RandomFloatInRange(const std::uint32_t n) {
    const std::uint32_t bits = (Stream(n).Next() & 0x7FFFFFu) | 0x3F800000u;
    return std::bit_cast<float>(bits) - 1.0f;
}

std::uint32_t HashStreamState(const RandomStream& stream) {
    return HashWordTerms(stream.Value()) + HashWordTerms(stream.Offsets());
}

std::uint32_t GameRandom::HashRandomState() const {
    std::uint32_t hash = 0;
    for (const RandomStream& stream : streams_) hash += HashStreamState(stream);
    return hash;
}

GameRandom* GetGameRandom() {
    Game* const game = GetGame();
    return game != nullptr ? &game->Random() : nullptr;
}

void SeedGameRandom(const std::uint32_t seed) {
    if (GameRandom* const random = GetGameRandom()) random->SeedAll(seed);
}

}  // namespace tessera
