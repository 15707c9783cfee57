/*
 * Draws uniform values and dice totals from a game's numbered streams, and seeds, saves, loads and
 * hashes those streams. The normal values behind large rolls also use a cached half that lives
 * outside the object and is shared by the streams, so seeding, saving and loading handle it
 * together with streams_. The free functions at the end work on the running game's streams; a seed
 * given while there is no game waits in Pending until it is taken.
 */
#include "game/game_random.h"

#include <bit>
#include <cmath>

#include "base/message_log.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "game/game.h"

namespace tessera {

// Only the streams are set here; the shared normal half is reset in SeedAll.
GameRandom::GameRandom() {
    for (RandomStream& stream : streams_) stream.Seed(0);
}

void GameRandom::SeedAll(const std::uint32_t seed) {
    RandomStream source;
    source.Seed(seed);
    // Stream k takes the seed stream's draw number k, so the order of this loop is part of what a
    // seed means.
    for (RandomStream& stream : streams_) stream.Seed(source.Next());
    ResetSharedGaussianCache();
}

Real GameRandom::RandomFloatInRange(const std::uint32_t n) {
    // The exponent bits of 1.0 with 23 random fraction bits give a float in [1, 2). Fraction bits
    // 0x400000 make 0x3FC00000, which is 1.5, so the result is 0.5; the largest result is 1 -
    // 2^-23.
    const std::uint32_t bits = (Stream(n).Next() & 0x7FFFFFu) | 0x3F800000u;
    return std::bit_cast<float>(bits) - 1.0f;
}

// Both branches leave in sum the dice counted from 0, and the last line adds count to make them
// start at 1. Three dice of 6 with bonus 2 give 0 to 15 in sum and 5 to 20 in total, before the
// factor.
Real GameRandom::RollDice(const std::uint32_t n, const std::int32_t count, const std::int32_t sides,
                          const std::int32_t bonus, const Real factor) {
    // Returns before the stream is touched, and the bonus is not paid either.
    if (count <= 0) {
        LogMessageF(5, "Dice roll refused: %d dice of %d sides", count, sides);
        return kRealZero;
    }
    // A die of no sides (or fewer) shows its one face: as many dice, the normal value below
    // would otherwise take (sides - 1) x count as a huge unsigned spread.
    const std::uint64_t faces = sides < 1 ? 1u : static_cast<std::uint64_t>(sides);
    RandomStream& stream = Stream(n);
    std::int64_t sum = 0;
    if (count <= 16) {
        // The high word of step x faces is a face from 0 to faces - 1: with 6 faces, a step of
        // 0x80000000 gives 3. A one-sided die still takes its step, so the number of steps depends
        // on count alone.
        for (std::int32_t i = 0; i < count; ++i)
            sum += static_cast<std::int64_t>((stream.Next() * faces) >> 32);
    } else {
        // Kept in 64 bits: many dice of many sides pass 2^32.
        const std::uint64_t most = (faces - 1) * static_cast<std::uint64_t>(count);
        const Real spread = static_cast<Real>(most);
        // For 40 dice of 6 the spread is 200 and the centre 100, which count lifts to 140. The
        // added 0.5 makes the truncation below round to the nearest.
        const Real rounded = stream.GaussianScaled(spread * 0.5f, RealSqrt(spread)) + 0.5f;
        // Written as a negation so that a NaN, which fails every ordered comparison, lands here
        // and never reaches the integer cast.
        if (!(rounded >= 1.0f)) {
            sum = 0;  // below 1 (or no number) truncates to 0 or is negative
        } else if (rounded >= spread) {
            sum = static_cast<std::int64_t>(most);
        } else {
            sum = static_cast<std::int64_t>(rounded);
        }
    }
    // sum stands first so that both additions are done in 64 bits.
    return static_cast<Real>(sum + count + bonus) * factor;
}

void GameRandom::Save(platform::objects::MemoryStream& stream) const {
    for (const RandomStream& one : streams_) {
        stream.WriteUInt32(one.Value());
        stream.WriteUInt32(one.Offsets());
    }
    const SharedGaussianState shared = GetSharedGaussianState();
    stream.WriteFloat(shared.floatValue);
    const auto bits = std::bit_cast<std::uint64_t>(shared.doubleValue);
    stream.WriteUInt32(static_cast<std::uint32_t>(bits));
    stream.WriteUInt32(static_cast<std::uint32_t>(bits >> 32));
}

// Everything is read into locals and stored only at the end, so a failure halfway leaves both the
// streams and the shared half as they were.
bool GameRandom::Load(platform::objects::MemoryStream& stream) {
    std::array<RandomStream, kGameRandomStreamCount> loaded;
    for (RandomStream& one : loaded) {
        const std::uint32_t value = stream.ReadUInt32();
        const std::uint32_t offsets = stream.ReadUInt32();
        // Words from a failed read are not offered to Restore. A state that Restore refuses fails
        // the stream itself, so later reads by the caller see it too.
        if (!stream.Failed() && !one.Restore(value, offsets)) stream.MarkFailed();
    }
    SharedGaussianState shared;
    shared.floatValue = stream.ReadFloat();
    // Both halves are 64 bits wide because shifting a 32-bit word by 32 is undefined.
    const std::uint64_t low = stream.ReadUInt32();
    const std::uint64_t high = stream.ReadUInt32();
    shared.doubleValue = std::bit_cast<double>(low | (high << 32));
    // No normal draw leaves an infinite or undefined half.
    if (!std::isfinite(shared.floatValue) || !std::isfinite(shared.doubleValue)) stream.MarkFailed();
    if (stream.Failed()) return false;
    streams_ = loaded;
    SetSharedGaussianState(shared);
    return true;
}

bool GameRandom::DumpRandomState(std::FILE* const file) const {
    if (file == nullptr) return false;
    for (std::uint32_t n = 0; n < kGameRandomStreamCount; ++n) {
        if (std::fprintf(file, "stream %2u: %08x\n", n, HashStreamState(streams_[n])) < 0) return false;
    }
    // Output is buffered, so a write error may show only at the flush. The file stays open for the
    // caller.
    return std::fflush(file) == 0;
}

std::uint32_t HashStreamState(const RandomStream& stream) {
    return HashWordTerms(stream.Value()) + HashWordTerms(stream.Offsets());
}

// A plain sum that wraps, so the hashes printed by DumpRandomState add up to it.
std::uint32_t GameRandom::HashRandomState() const {
    std::uint32_t hash = 0;
    for (const RandomStream& stream : streams_) hash += HashStreamState(stream);
    return hash;
}

// The pointer is into the game object, so it must not be kept past that game's end.
GameRandom* GetGameRandom() {
    Game* const game = GetGame();
    return game != nullptr ? &game->Random() : nullptr;
}

namespace {

// The flag is separate because 0 is a valid seed.
struct PendingSeed {
    bool waiting = false;
    std::uint32_t seed = 0;
};

PendingSeed& Pending() {
    static PendingSeed pending;
    return pending;
}

}  // namespace

void SeedGameRandom(const std::uint32_t seed) {
    if (GameRandom* const random = GetGameRandom()) {
        random->SeedAll(seed);
        return;
    }
    // Replaces a seed already waiting, so the last choice counts.
    Pending() = {true, seed};
}

// The seed argument is left untouched when none waits. Clearing the pending one keeps it from
// reaching a second game.
bool TakePendingGameSeed(std::uint32_t& seed) {
    PendingSeed& pending = Pending();
    if (!pending.waiting) return false;
    seed = pending.seed;
    pending = {};
    return true;
}

Real RandomFloatInRange(const std::uint32_t n) {
    GameRandom* const random = GetGameRandom();
    return random != nullptr ? random->RandomFloatInRange(n) : kRealZero;
}

Real RollDice(const std::uint32_t n, const std::int32_t count, const std::int32_t sides,
              const std::int32_t bonus, const Real factor) {
    GameRandom* const random = GetGameRandom();
    return random != nullptr ? random->RollDice(n, count, sides, bonus, factor) : kRealZero;
}

}  // namespace tessera
