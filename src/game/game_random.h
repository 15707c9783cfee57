#pragma once
// The synchronized random streams of a running game: 24 numbered streams that every participant
// seeds with the same value and steps in the same order. Each kind of decision draws from its own
// stream, so more draws of one kind never shift the values another kind sees.
//
// The running game owns them and lends them to entry 3 of the game context while it runs, so the
// context's synchronisation hash covers them; a new game starts them again from seed 0. The
// streams are a part of the game object, so a game that exists always has them.

#include <array>
#include <cstdint>
#include <cstdio>

#include "base/game_context.h"
#include "base/random_stream.h"
#include "base/real.h"
#include "base/sync_random.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

inline constexpr std::uint32_t kGameRandomStreamCount = 24;

class GameRandom final : public SyncRandomSource {
  public:
    // Every stream seeded with 0.
    GameRandom();

    // Stream n; a number of 24 or more names stream n mod 24, so a bad caller cannot step past
    // the streams.
    RandomStream& Stream(std::uint32_t n) { return streams_[n % kGameRandomStreamCount]; }
    const RandomStream& Stream(std::uint32_t n) const { return streams_[n % kGameRandomStreamCount]; }
    RandomStream& SyncStream(std::uint32_t n) override { return Stream(n); }

    // A temporary stream seeded with the seed gives, step by step, the seed of stream 0, 1, ...
    // The normal-value half that the streams share is dropped too: a seeded game starts with
    // nothing left over from draws made before.
    void SeedAll(std::uint32_t seed);
    // A uniform value in [0, 1) from stream n: the step's low 23 bits as the fraction of [1, 2),
    // less 1.
    Real RandomFloatInRange(std::uint32_t n);
    // (count dice of `sides` sides + count + bonus) x factor, each die counting 0 to sides - 1
    // before the count adds 1 to each. Up to 16 dice step the stream once per die; more take one
    // rounded normal value (mean and variance of the dice, clamped to what they can show), which
    // costs two steps or none when another Gaussian draw left its second half. A count of 0 or
    // below logs and answers 0 without a step; sides below 1 count each die as 1.
    Real RollDice(std::uint32_t n, std::int32_t count, std::int32_t sides, std::int32_t bonus, Real factor);

    // Sum over every byte x of every stream's state (value word, then offsets word) of
    // (x * 31277) ^ x, modulo 2^32. 0 for fresh streams.
    std::uint32_t HashRandomState() const;
    std::uint32_t Checksum() const override { return HashRandomState(); }

    // The saved form: every stream's value and offsets words, then the normal-value halves the
    // synchronized streams share (float, then double as its low and high words), so a loaded game
    // draws on exactly where the saved one stopped.
    void Save(platform::objects::MemoryStream& stream) const;
    // Reads what Save wrote; on an overrun or a state no stream can have, the stream is failed
    // and false returned with nothing changed.
    bool Load(platform::objects::MemoryStream& stream);
    // One line per stream: its number and the random-state hash of that stream alone. False when
    // the file could not take them.
    bool DumpRandomState(std::FILE* file) const;

  private:
    std::array<RandomStream, kGameRandomStreamCount> streams_;
};

// The byte term of the random-state hash and of the session's synchronisation hashes.
constexpr std::uint32_t HashByteTerm(std::uint32_t byte) {
    return (byte * 31277u) ^ byte;
}
// The sum of HashByteTerm over the four bytes of a word.
constexpr std::uint32_t HashWordTerms(std::uint32_t word) {
    return HashByteTerm(word & 0xFFu) + HashByteTerm((word >> 8) & 0xFFu) +
           HashByteTerm((word >> 16) & 0xFFu) + HashByteTerm(word >> 24);
}
// The sum of HashByteTerm over the 8 bytes of one stream's state.
std::uint32_t HashStreamState(const RandomStream& stream);

// The running game's streams, or null outside a game.
GameRandom* GetGameRandom();
// Reseeds the running game's streams. Without a game the seed waits for the next game to start
// (the game setup chooses it before the game exists), which starts from it instead of seed 0.
void SeedGameRandom(std::uint32_t seed);
// The waiting seed, taken once: false when none waits.
bool TakePendingGameSeed(std::uint32_t& seed);
// The draws of the simulation's rules on the running game's streams; without a game they answer
// 0 and draw nothing.
Real RandomFloatInRange(std::uint32_t n);
Real RollDice(std::uint32_t n, std::int32_t count, std::int32_t sides, std::int32_t bonus, Real factor);

}  // namespace tessera
