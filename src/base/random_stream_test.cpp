/*
 * Checks the generator from two sides. Exact tests rebuild the expected table step, seed
 * remainders, text hash and float bits by hand, while statistical ones draw many values from fixed
 * seeds, so their result against a tolerance repeats from run to run. Seeded() makes most of the
 * streams, and copying a stream lets a test look ahead without moving the original. Synchronized
 * streams share the normal-value caches, so the fixture empties them around each test and several
 * tests empty them again between cases. MixedDigest() folds a long mixed sequence into one number,
 * which is compared between two processes and with a recorded constant.
 */
#include "base/random_stream.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "base/byte_buffer.h"
#include "base/random_table.h"

namespace tessera {
namespace {

// The moduli are distinct primes, so four indexes that each run through a full cycle meet again
// only after the product: 47 * 53 = 2491, 59 * 61 = 3599, 2491 * 3599 = 8965109.
constexpr uint32_t kPeriod = 8965109u;  // 47 * 53 * 59 * 61

// What one step adds to the value, given the four word indexes after they have moved. Each term is
// rotated differently (1, 2, 3 and 0 bits), so the arguments must come in lag order 47, 53, 59,
// 61.
uint32_t Increment(const uint32_t i, const uint32_t j, const uint32_t k, const uint32_t l) {
    return std::rotl(RandomTable[i], 1) ^ std::rotl(RandomTable[j], 2) ^ std::rotl(RandomTable[k], 3) ^
           RandomTable[l];
}

// Streams made without a second argument are synchronized and so can take each other's cached
// normal values.
RandomStream Seeded(const uint32_t seed, const RandomStreamKind kind = RandomStreamKind::Synchronized) {
    RandomStream s(kind);
    s.Seed(seed);
    return s;
}

// Every test starts with empty shared normal-value caches, as a new game does.
class RandomStreamTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetSharedGaussianCache(); }
    // The caches outlive any one stream, so a second half left by an odd number of draws would
    // otherwise become the first normal value of later code in this process.
    void TearDown() override { ResetSharedGaussianCache(); }
};

TEST_F(RandomStreamTest, SeedZeroAndItsFirstStep) {
    RandomStream s = Seeded(0);
    EXPECT_EQ(s.Value(), 0u);
    EXPECT_EQ(s.Offsets(), 0u);
    // A step moves the indexes first and reads the table afterwards. From 0 they go back by 1, 3,
    // 6 and 7 and wrap: 47 - 1 = 46, 53 - 3 = 50, 59 - 6 = 53, 61 - 7 = 54.
    EXPECT_EQ(s.Next(), Increment(46, 50, 53, 54));
    EXPECT_EQ(s.Offsets(), (46u * 4) << 24 | (50u * 4) << 16 | (53u * 4) << 8 | (54u * 4));
    // The value is a running sum, so the second result still contains the first increment. The
    // indexes go on to 46 - 1 = 45, 50 - 3 = 47, 53 - 6 = 47 and 54 - 7 = 47.
    EXPECT_EQ(s.Next(), Increment(46, 50, 53, 54) + Increment(45, 47, 47, 47));
}

TEST_F(RandomStreamTest, SeedSetsValueAndFourRemainders) {
    // 100 mod 47, 53, 59, 61 = 6, 47, 41, 39.
    const RandomStream s = Seeded(100);
    EXPECT_EQ(s.Value(), 100u);
    // Each remainder is stored times 4: 6, 47, 41 and 39 become 24, 188, 164 and 156. The largest
    // possible index, 60, gives 240, so every offset fits its byte.
    EXPECT_EQ(s.Offsets(), (24u << 24) | (188u << 16) | (164u << 8) | 156u);
    // Remainders are unsigned: the top seed gives 4294967295 mod 47 = 1 (and so on).
    const RandomStream top = Seeded(0xFFFFFFFFu);
    // Read as a signed int the same bits are -1, whose remainders would be -1 and no valid table
    // index.
    EXPECT_EQ(top.Offsets(), ((0xFFFFFFFFu % 47) * 4) << 24 | ((0xFFFFFFFFu % 53) * 4) << 16 |
                                 ((0xFFFFFFFFu % 59) * 4) << 8 | ((0xFFFFFFFFu % 61) * 4));
}

TEST_F(RandomStreamTest, IncrementsRepeatWithThePeriod) {
    for (const uint32_t seed : {0u, 12345u}) {
        RandomStream a = Seeded(seed);
        // kPeriod is a multiple of all four moduli, so adding it leaves the remainders as they are
        // and changes only the starting value.
        RandomStream b = Seeded(seed + kPeriod);
        EXPECT_EQ(a.Offsets(), b.Offsets());
        for (int n = 0; n < 1000; ++n) {
            const uint32_t va = a.Value();
            const uint32_t vb = b.Value();
            // The two values stay kPeriod apart, so only the differences can be equal. Unsigned
            // subtraction keeps them right when a value wraps past 2^32.
            ASSERT_EQ(a.Next() - va, b.Next() - vb) << n;
        }
    }
    // The offsets come back to where they started after exactly one period.
    RandomStream s = Seeded(777);
    const uint32_t start = s.Offsets();
    // Every state before the full period must differ from the start, which rules out a shorter
    // cycle, such as one caused by an index that skips part of its range. This takes almost nine
    // million steps.
    for (uint32_t n = 1; n < kPeriod; ++n) {
        s.Next();
        ASSERT_NE(s.Offsets(), start) << n;
    }
    s.Next();
    EXPECT_EQ(s.Offsets(), start);
}

TEST_F(RandomStreamTest, HashTextForSeed) {
    struct Case {
        std::string text;
        uint32_t hash;
    };
    // The expected hashes are written out step by step. For "ab": 97 * 31277 = 3033869, xor 97
    // gives 3033964, plus 98 gives 3034062. A signed char would turn the last case into 0xFFFFFFFF
    // instead of 255.
    const Case cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", ((97u * 31277u) ^ 97u) + 98u},
        {"abc", ((((((97u * 31277u) ^ 97u) + 98u) * 31277u) ^ (((97u * 31277u) ^ 97u) + 98u)) + 99u)},
        {"\xFF", 255},  // bytes are unsigned
    };
    for (const Case& c : cases) EXPECT_EQ(HashTextForSeed(c.text), c.hash) << c.text;

    RandomStream fromText;
    fromText.SeedFromText("ab");
    const RandomStream fromSeed = Seeded(((97u * 31277u) ^ 97u) + 98u);
    EXPECT_EQ(fromText.Value(), fromSeed.Value());
    EXPECT_EQ(fromText.Offsets(), fromSeed.Offsets());
}

TEST_F(RandomStreamTest, UniformValuesAreBuiltFromTheStepBits) {
    RandomStream s = Seeded(99);
    for (int n = 0; n < 1000; ++n) {
        // The copy runs ahead to show the raw steps that the functions under test are about to
        // consume, while s stays at the start of the draw.
        RandomStream copy = s;
        const uint32_t x = copy.Next();
        // The exponent bits of 1.0 with 23 random mantissa bits give f in [1, 2). So f - 1 can be
        // 0 but never 1, and 2 - f can be 1 but never 0.
        const float f = std::bit_cast<float>(0x3F800000u | (x & 0x7FFFFFu));
        const bool top = (x & 0x80000000u) != 0;
        RandomStream a = s, b = s, c = s;
        ASSERT_EQ(a.UniformFloat(), f - 1.0f);
        ASSERT_EQ(b.UniformFloatNonZero(), 2.0f - f);
        // Bit 31 is not part of the mantissa, so it can choose the sign independently. With all
        // mantissa bits 0, f is 1 and the result is 1 or -1; the largest f, just under 2, still
        // gives a nonzero result.
        ASSERT_EQ(c.UniformFloatSigned(), top ? 2.0f - f : f - 2.0f);

        const uint32_t low = copy.Next();
        // The first step supplies the upper 20 mantissa bits and the second the lower 32. Swapping
        // the two would give different doubles from the same seed. The sign comes from the first
        // step as well.
        const double d = std::bit_cast<double>((uint64_t{1023} << 52) | (uint64_t{x & 0xFFFFFu} << 32) | low);
        RandomStream e = s, g = s, h = s;
        ASSERT_EQ(e.UniformDouble(), d - 1.0);
        ASSERT_EQ(g.UniformDoubleNonZero(), 2.0 - d);
        ASSERT_EQ(h.UniformDoubleSigned(), top ? 2.0 - d : d - 2.0);
        // Moves on by one step only, so the second step of this round's double is the first step
        // of the next round.
        s.Next();
    }
}

TEST_F(RandomStreamTest, UniformRanges) {
    RandomStream s = Seeded(4242);
    std::vector<float> f(200000);
    std::vector<double> d(200000);
    s.FillUniformFloat(f.data(), f.size());
    EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](float v) { return v >= 0 && v < 1; }));
    s.FillUniformFloatNonZero(f.data(), f.size());
    EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](float v) { return v > 0 && v <= 1; }));
    s.FillUniformFloatSigned(f.data(), f.size());
    EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](float v) { return v != 0 && v >= -1 && v <= 1; }));
    EXPECT_TRUE(std::any_of(f.begin(), f.end(), [](float v) { return v < 0; }));
    EXPECT_TRUE(std::any_of(f.begin(), f.end(), [](float v) { return v > 0; }));
    s.FillUniformDouble(d.data(), d.size());
    EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](double v) { return v >= 0 && v < 1; }));
    s.FillUniformDoubleNonZero(d.data(), d.size());
    EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](double v) { return v > 0 && v <= 1; }));
    s.FillUniformDoubleSigned(d.data(), d.size());
    EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](double v) { return v != 0 && v >= -1 && v <= 1; }));

    // The index form covers [0, n) evenly.
    std::vector<int> counts(7, 0);
    // at() throws for an index of 7 or more, so the upper bound is checked along with the spread.
    // Each count should be 70000 / 7 = 10000 with a standard deviation of about 93, which makes
    // 500 a wide margin.
    for (int n = 0; n < 70000; ++n) ++counts.at(s.UniformIndex(7));
    for (const int c : counts) EXPECT_NEAR(c, 10000, 500);
}

// How many steps each operation takes, seen from the stream's state afterwards.
TEST_F(RandomStreamTest, StepsPerOperation) {
    struct Case {
        const char* name;
        std::function<void(RandomStream&)> draw;
        int steps;
    };
    // A normal pair takes two uniform values: two steps for floats, four for doubles. Three
    // doubles therefore cost 8 steps, because the third value starts a second pair whose other
    // half stays cached.
    const Case cases[] = {
        {"UniformFloat", [](RandomStream& s) { s.UniformFloat(); }, 1},
        {"UniformDoubleSigned", [](RandomStream& s) { s.UniformDoubleSigned(); }, 2},
        {"FillUInt32 x5",
         [](RandomStream& s) {
             uint32_t v[5];
             s.FillUInt32(v, 5);
         },
         5},
        {"FillUniformDouble x3",
         [](RandomStream& s) {
             double v[3];
             s.FillUniformDouble(v, 3);
         },
         6},
        {"ExponentialFloat", [](RandomStream& s) { s.ExponentialFloat(); }, 1},
        {"Exponential", [](RandomStream& s) { s.Exponential(); }, 2},
        {"GaussianFloat pair",
         [](RandomStream& s) {
             s.GaussianFloat();
             s.GaussianFloat();
         },
         2},
        {"Gaussian pair",
         [](RandomStream& s) {
             s.Gaussian();
             s.Gaussian();
         },
         4},
        {"Gaussian three",
         [](RandomStream& s) {
             double v[3];
             s.FillGaussian(v, 3);
         },
         8},
        {"UnitVector2", [](RandomStream& s) { s.UnitVector2(); }, 1},
        {"UnitVector3", [](RandomStream& s) { s.UnitVector3(); }, 2},
        {"Rotation2", [](RandomStream& s) { s.Rotation2(); }, 1},
        {"Rotation3", [](RandomStream& s) { s.Rotation3(); }, 3},
        {"FillRotation3 x2",
         [](RandomStream& s) {
             RandomRotation3 r[2];
             s.FillRotation3(r, 2);
         },
         6},
    };
    for (const Case& c : cases) {
        // An earlier case may leave a cached half behind, and the next normal draw would then take
        // no steps and fail the count.
        ResetSharedGaussianCache();
        RandomStream drawn = Seeded(31);
        RandomStream stepped = Seeded(31);
        c.draw(drawn);
        for (int n = 0; n < c.steps; ++n) stepped.Next();
        EXPECT_EQ(drawn.Value(), stepped.Value()) << c.name;
        // Equal value and offsets mean both streams will also agree on every later step, so a draw
        // that takes one step too many or too few shows up here.
        EXPECT_EQ(drawn.Offsets(), stepped.Offsets()) << c.name;
    }
}

TEST_F(RandomStreamTest, GaussianPairIsCosineThenSineOfOneDraw) {
    for (const uint32_t seed : {1u, 2u, 3u, 1000u}) {
        ResetSharedGaussianCache();
        RandomStream s = Seeded(seed);
        RandomStream copy = s;
        // The radius value is drawn before the angle value, and the order is part of the sequence.
        // It comes from the nonzero form because log(0) would make the radius infinite.
        const double v = copy.UniformDoubleNonZero();
        const double u = copy.UniformDouble();
        const double r = std::sqrt(-2.0 * std::log(v));
        const double t = 2.0 * M_PI * u;
        EXPECT_NEAR(s.Gaussian(), r * std::cos(t), 1e-12) << seed;
        EXPECT_NEAR(s.Gaussian(), r * std::sin(t), 1e-12) << seed;

        ResetSharedGaussianCache();
        RandomStream sf = Seeded(seed);
        RandomStream copyF = sf;
        const float vf = copyF.UniformFloatNonZero();
        const float uf = copyF.UniformFloat();
        const double rf = std::sqrt(-2.0 * std::log(static_cast<double>(vf)));
        const double tf = 2.0 * M_PI * uf;
        // The rounding error of a float result grows with its size, so the tolerance grows with
        // the radius: at rf = 3 it is 8e-6.
        EXPECT_NEAR(sf.GaussianFloat(), rf * std::cos(tf), 2e-6 * (1 + rf)) << seed;
        EXPECT_NEAR(sf.GaussianFloat(), rf * std::sin(tf), 2e-6 * (1 + rf)) << seed;
    }
}

TEST_F(RandomStreamTest, SynchronizedStreamsShareTheSecondHalf) {
    RandomStream a = Seeded(5);
    RandomStream b = Seeded(6);
    // A third stream with a's seed gives both halves in advance. The caches are then emptied so
    // that a starts a pair of its own.
    RandomStream pair = Seeded(5);
    const double first = pair.Gaussian();
    const double second = pair.Gaussian();
    ResetSharedGaussianCache();

    EXPECT_EQ(a.Gaussian(), first);
    const uint32_t before = b.Value();
    EXPECT_EQ(b.Gaussian(), second);  // a's second half, drawn without a step of b
    EXPECT_EQ(b.Value(), before);
}

TEST_F(RandomStreamTest, ViewStreamDrawsNeverShiftSynchronizedValues) {
    auto synchronizedSequence = [](const bool withViewDraws) {
        ResetSharedGaussianCache();
        RandomStream game = Seeded(11);
        RandomStream effects = Seeded(12, RandomStreamKind::View);
        std::vector<double> out;
        for (int n = 0; n < 9; ++n) {
            out.push_back(game.Gaussian());
            out.push_back(game.GaussianFloat());
            // On even rounds the game stream has just drawn a first half of each type, so the
            // second halves are waiting. If the view stream used the shared caches it would take
            // them here and change the game's next values.
            if (withViewDraws && n % 2 == 0) {
                effects.Gaussian();
                effects.GaussianFloat();
            }
        }
        return out;
    };
    EXPECT_EQ(synchronizedSequence(true), synchronizedSequence(false));

    // A view stream's pair stays its own: its second call returns the sine half without a step.
    ResetSharedGaussianCache();
    RandomStream view = Seeded(13, RandomStreamKind::View);
    RandomStream synchronized = Seeded(13);
    // The kind decides only where the second half is kept, so equal seeds still give equal first
    // halves.
    EXPECT_EQ(view.Gaussian(), synchronized.Gaussian());
    const uint32_t before = view.Value();
    ResetSharedGaussianCache();  // does not touch the view stream's own cache
    const double viewSecond = view.Gaussian();
    EXPECT_EQ(view.Value(), before);
    // 0 marks an empty cache, so a nonzero value here, with no step taken, is a half that survived
    // the reset.
    EXPECT_NE(viewSecond, 0.0);
}

TEST_F(RandomStreamTest, DistributionMoments) {
    struct Case {
        const char* name;
        std::function<double(RandomStream&)> draw;
        double mean, variance;
    };
    const Case cases[] = {
        {"Gaussian", [](RandomStream& s) { return s.Gaussian(); }, 0, 1},
        {"GaussianFloat", [](RandomStream& s) { return s.GaussianFloat(); }, 0, 1},
        {"GaussianScaled", [](RandomStream& s) { return s.GaussianScaled(3.0, 2.0); }, 3, 4},
        {"Exponential", [](RandomStream& s) { return s.Exponential(); }, 1, 1},
        {"ExponentialFloat", [](RandomStream& s) { return s.ExponentialFloat(); }, 1, 1},
        {"ExponentialScaled", [](RandomStream& s) { return s.ExponentialScaled(0.5f); }, 0.5, 0.25},
        {"UniformDouble", [](RandomStream& s) { return s.UniformDouble(); }, 0.5, 1.0 / 12},
    };
    // An even number, so the normal cases finish their last pair and leave no half for the next
    // case.
    constexpr int kDraws = 400000;
    for (const Case& c : cases) {
        RandomStream s = Seeded(2024);
        double sum = 0;
        double squares = 0;
        for (int n = 0; n < kDraws; ++n) {
            const double v = c.draw(s);
            sum += v;
            squares += v * v;
        }
        const double mean = sum / kDraws;
        const double variance = squares / kDraws - mean * mean;
        // The tolerance follows the spread: GaussianScaled has deviation 2 and gets 0.03,
        // UniformDouble about 0.013. The variance is checked as a ratio for the same reason.
        EXPECT_NEAR(mean, c.mean, 0.01 * (1 + std::sqrt(c.variance))) << c.name;
        EXPECT_NEAR(variance / c.variance, 1.0, 0.02) << c.name;
    }
}

TEST_F(RandomStreamTest, DirectionsAndRotations) {
    RandomStream s = Seeded(8);
    double zSum = 0;
    for (int n = 0; n < 20000; ++n) {
        const RandomVector2 v2 = s.UnitVector2();
        ASSERT_NEAR(std::hypot(v2[0], v2[1]), 1.0, 1e-6);
        const RandomVector3 v3 = s.UnitVector3();
        ASSERT_NEAR(std::sqrt(v3[0] * v3[0] + v3[1] * v3[1] + v3[2] * v3[2]), 1.0, 1e-6);
        zSum += v3[2];
        const RandomRotation2 r2 = s.Rotation2();
        // Exact equality is meant: the matrix holds one cosine and one sine, each used twice, not
        // values computed separately.
        ASSERT_EQ(r2[0], r2[3]);
        ASSERT_EQ(r2[1], -r2[2]);
        ASSERT_NEAR(r2[0] * r2[0] + r2[1] * r2[1], 1.0, 1e-6);

        const RandomRotation3 m = s.Rotation3();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Dot product of rows i and j: 1 for a row with itself and 0 for two different
                // rows, so the rows are unit length and perpendicular.
                const float dot =
                    m[3 * i] * m[3 * j] + m[3 * i + 1] * m[3 * j + 1] + m[3 * i + 2] * m[3 * j + 2];
                ASSERT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-5) << n;
            }
        }
        const float det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                          m[2] * (m[3] * m[7] - m[4] * m[6]);
        // A mirrored matrix would pass the row test too, but its determinant is -1.
        ASSERT_NEAR(det, 1.0, 1e-5) << n;
    }
    EXPECT_NEAR(zSum / 20000, 0.0, 0.02);  // z is uniform in [-1, 1]: no pole is favoured
}

TEST_F(RandomStreamTest, ShufflesDrawOneStepPerElementAfterTheFirst) {
    // 0 and 1 must take no step at all, and 257 goes past what a byte can number.
    for (const uint32_t count : {0u, 1u, 2u, 10u, 257u}) {
        std::vector<uint8_t> bytes(count);
        std::vector<uint16_t> w16(count);
        std::vector<uint32_t> w32(count);
        std::vector<uint64_t> w64(count);
        std::vector<double> doubles(count);
        // With 257 elements the byte values wrap, so the last one is 0 again. The comparison below
        // narrows the 64-bit values in the same way, and 256 becomes 0 there too.
        std::iota(bytes.begin(), bytes.end(), uint8_t{0});
        std::iota(w16.begin(), w16.end(), uint16_t{0});
        std::iota(w32.begin(), w32.end(), 0u);
        std::iota(w64.begin(), w64.end(), uint64_t{0});
        std::iota(doubles.begin(), doubles.end(), 0.0);
        const std::vector<uint64_t> identity = w64;

        const std::function<void(RandomStream&)> shuffles[] = {
            [&](RandomStream& s) { s.ShuffleBytes(bytes.data(), count); },
            [&](RandomStream& s) { s.Shuffle16(w16.data(), count); },
            [&](RandomStream& s) { s.Shuffle32(w32.data(), count); },
            [&](RandomStream& s) { s.Shuffle64(w64.data(), count); },
            [&](RandomStream& s) { s.Shuffle64(doubles.data(), count); },
        };
        for (const auto& shuffle : shuffles) {
            // Each array is shuffled by a new stream with the same seed, which is what makes the
            // results comparable element by element.
            RandomStream s = Seeded(3);
            RandomStream stepped = Seeded(3);
            shuffle(s);
            for (uint32_t n = 1; n < count; ++n) stepped.Next();
            EXPECT_EQ(s.Value(), stepped.Value()) << count;
        }
        // Every width applies the same swaps.
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(w16[i], static_cast<uint16_t>(w64[i]));
            EXPECT_EQ(w32[i], static_cast<uint32_t>(w64[i]));
            EXPECT_EQ(doubles[i], static_cast<double>(w64[i]));
            EXPECT_EQ(bytes[i], static_cast<uint8_t>(w64[i]));
        }
        std::vector<uint64_t> sorted = w64;
        std::sort(sorted.begin(), sorted.end());
        // Sorting must give back 0 to count - 1, so no element was lost or doubled by a swap.
        EXPECT_EQ(sorted, identity);
    }
}

TEST_F(RandomStreamTest, ShuffleReachesEveryOrderEvenly) {
    // An off-by-one in the swap index would make some orders impossible.
    std::map<std::string, int> seen;
    RandomStream s = Seeded(17);
    for (int n = 0; n < 60000; ++n) {
        // Declared inside the loop so that each shuffle starts from "abc" while the stream runs
        // on. A swap that could never leave an element in place would reach only 2 of the 6
        // orders.
        char text[] = "abc";
        s.ShuffleText(text);
        ++seen[text];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 60000 / 6 = 10000 times with a standard deviation of about 91.
    for (const auto& [order, times] : seen) EXPECT_NEAR(times, 10000, 450) << order;

    char empty[] = "";
    s.ShuffleText(empty);
    s.ShuffleText(nullptr);
    EXPECT_STREQ(empty, "");
}

TEST_F(RandomStreamTest, ScramblingChangesAQuarterAndTwiceRestores) {
    const std::vector<uint8_t> original = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    std::vector<uint8_t> bytes = original;
    ScrambleBytes(bytes.data(), bytes.size(), 1234);
    RandomStream key = Seeded(1234);
    // Ten bytes give 10 / 4 = 2 changed bytes, the first two in the buffer and not one in each
    // group of four. Each takes the low byte of its own step.
    EXPECT_EQ(bytes[0], original[0] ^ static_cast<uint8_t>(key.Next()));
    EXPECT_EQ(bytes[1], original[1] ^ static_cast<uint8_t>(key.Next()));
    EXPECT_TRUE(std::equal(bytes.begin() + 2, bytes.end(), original.begin() + 2));
    EXPECT_NE(bytes, original);
    // The second call seeds a new stream, so the same key bytes are applied again and the two XORs
    // cancel.
    ScrambleBytes(bytes.data(), bytes.size(), 1234);
    EXPECT_EQ(bytes, original);

    std::vector<uint8_t> withText = original;
    ScrambleBytesWithText(withText.data(), withText.size(), "key");
    std::vector<uint8_t> withSeed = original;
    ScrambleBytes(withSeed.data(), withSeed.size(), HashTextForSeed("key"));
    EXPECT_EQ(withText, withSeed);

    uint8_t three[3] = {1, 2, 3};
    ScrambleBytes(three, 3, 99);  // under 4 bytes nothing changes
    EXPECT_EQ(three[0], 1);
    // A length of 0 gives no bytes to change, so the null start must never be read.
    ScrambleBytes(nullptr, 0, 99);
}

TEST_F(RandomStreamTest, ScramblingIgnoresWhereTheBytesSit) {
    std::vector<uint8_t> data(37);
    std::iota(data.begin(), data.end(), uint8_t{1});
    // The alignment makes shift the real distance from an 8-byte boundary. The largest use is 3 +
    // 37 = 40 of the 48 bytes.
    alignas(8) uint8_t storage[48];
    std::vector<uint8_t> first;
    for (int shift = 0; shift < 4; ++shift) {
        // Copies the plain data again for each shift, since the scrambling works in place. Of the
        // 37 bytes, 37 / 4 = 9 are changed.
        std::memcpy(storage + shift, data.data(), data.size());
        ScrambleBytesWithText(storage + shift, data.size(), "session");
        const std::vector<uint8_t> result(storage + shift, storage + shift + data.size());
        if (shift == 0) {
            first = result;
        } else {
            EXPECT_EQ(result, first) << shift;
        }
    }
}

TEST_F(RandomStreamTest, ByteBufferFormsLeaveThePrefixAlone) {
    ByteBuffer buffer(12, 4);
    for (uint32_t i = 0; i < buffer.TotalSize(); ++i) buffer.Block()[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> expected(buffer.Data(), buffer.Data() + 12);
    // The expected bytes come from the plain form over the 12 usable bytes, so 3 of them change.
    // Counting the 4 prefix bytes in the length would change 4.
    ScrambleBytes(expected.data(), expected.size(), 55);

    ScrambleByteBuffer(buffer, 55);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(buffer.Block()[i], i);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.Data()));

    ScrambleByteBufferWithText(buffer, "x");
    ScrambleByteBufferWithText(buffer, "x");
    // Two passes with the same text cancel, which leaves the result of the earlier seeded pass.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.Data()));

    ByteBuffer empty;
    // Nothing to compare: the call only has to return for a default-made buffer.
    ScrambleByteBuffer(empty, 1);
}

// A digest of a long mixed sequence of every kind of draw.
uint64_t MixedDigest() {
    ResetSharedGaussianCache();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, const std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        // Multiplying after each XOR makes the position of a byte matter, not just its value. Raw
        // bytes are mixed, so a float that differs in its last bit already changes the digest.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    RandomStream a;
    a.SeedFromText("digest");
    RandomStream b = Seeded(0xDEADBEEFu);
    RandomStream view = Seeded(7, RandomStreamKind::View);
    for (int round = 0; round < 2000; ++round) {
        const uint32_t x = a.Next();
        const float f[3] = {a.UniformFloat(), b.UniformFloatSigned(), a.ExponentialFloat()};
        // The elements of a braced list are evaluated from left to right, so the order of the
        // draws is fixed; as function arguments they could run in any order. Here b's normal value
        // is the second half of a's pair, while view alternates between the halves of its own.
        const double d[5] = {b.UniformDouble(), a.Gaussian(), b.Gaussian(), view.Gaussian(),
                             b.ExponentialScaled(2.5)};
        const float g[3] = {a.GaussianFloat(), b.GaussianScaled(1.0f, 3.0f), view.GaussianFloat()};
        const RandomVector3 v = b.UnitVector3();
        const RandomRotation3 r = a.Rotation3();
        uint16_t shuffled[6] = {1, 2, 3, 4, 5, 6};
        b.Shuffle16(shuffled, 6);
        mix(&x, sizeof x);
        mix(f, sizeof f);
        mix(d, sizeof d);
        mix(g, sizeof g);
        mix(v.data(), sizeof(float) * v.size());
        mix(r.data(), sizeof(float) * r.size());
        mix(shuffled, sizeof shuffled);
    }
    return h;
}

TEST_F(RandomStreamTest, IdenticalSequencesInTwoProcesses) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses no test macros and reports only through the pipe and its exit code. _exit
        // ends it without running the exit handlers and output buffers it inherited from the test
        // program.
        close(pipeEnds[0]);
        const uint64_t digest = MixedDigest();
        const bool written = write(pipeEnds[1], &digest, sizeof digest) == sizeof digest;
        _exit(written ? 0 : 1);
    }
    // The parent must close its write end before reading. Otherwise a child that died without
    // writing would leave read() waiting forever instead of returning 0.
    close(pipeEnds[1]);
    uint64_t childDigest = 0;
    const ssize_t got = read(pipeEnds[0], &childDigest, sizeof childDigest);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof childDigest));
    // MixedDigest() empties the shared caches first, so the parent starts from the same state as
    // the child did.
    EXPECT_EQ(childDigest, MixedDigest());
}

TEST_F(RandomStreamTest, SequenceIsFixedAcrossBuildsAndMachines) {
    // Recorded once; replays and lock-step peers depend on these values never changing.
    RandomStream s = Seeded(12345);
    // The raw steps are pinned apart from the digest: if these hold and the digest does not, the
    // change lies in a distribution, a shuffle, the text seeding or the draw order, not in the
    // plain step.
    const uint32_t expected[4] = {0x449D8AB1u, 0x8BDF55EDu, 0xC2E94F5Eu, 0x6172783Fu};
    for (const uint32_t value : expected) EXPECT_EQ(s.Next(), value);
    EXPECT_EQ(MixedDigest(), 0x3485F257867674E3ull);
}

}  // namespace
}  // namespace tessera
