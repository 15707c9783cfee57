/*
 * Produces repeatable random words and turns them into uniform, exponential and normal numbers,
 * directions, rotations and shuffles. Everything rests on Next, which advances a running value and
 * four packed table offsets; each other draw consumes words from it, so the number and order of
 * calls decide all later results. Normal numbers come in pairs whose second half waits in a cache,
 * and streams not of kind View share that cache. The scrambling functions at the end seed a stream
 * of their own and XOR its output over a buffer.
 */
#include "base/random_stream.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "base/byte_buffer.h"
#include "base/numeric_approx.h"
#include "base/random_table.h"
#include "base/real_math.h"

namespace tessera {

namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kTwoPi = 6.28318530717958647692;
// With the base-2 logarithm these make the normal values standard and the exponential mean 1.
constexpr double kGaussianFactor = -2.0 * kLn2;
constexpr double kExponentialFactor = -kLn2;

// The lags of the four offsets and how far each steps back per draw.
constexpr uint32_t kLag[4] = {47, 53, 59, 61};
// Each lag is prime and larger than its stride, so an offset visits all its positions before it
// repeats.
constexpr uint32_t kStride[4] = {1, 3, 6, 7};

// Zero means that no second value is waiting. The float and double values are kept apart, so the
// two kinds of draw never hand out each other's halves.
struct SharedGaussianCache {
    float floatValue = 0;
    double doubleValue = 0;
};
SharedGaussianCache& SharedCache() {
    static SharedGaussianCache cache;
    return cache;
}

// The low 23 bits become the fraction under the exponent of 1.0: 0x00400000 gives 1.5. The top
// nine bits are dropped, which leaves bit 31 free to choose a sign.
float FloatFromBits(const uint32_t x) {
    return std::bit_cast<float>(0x3F800000u | (x & 0x007FFFFFu));  // [1, 2)
}

// Takes 20 fraction bits from high and 32 from low, under the biased exponent 1023 that stands for
// a factor of 1.
double DoubleFromBits(const uint32_t high, const uint32_t low) {
    const uint64_t bits = (uint64_t{1023} << 52) | (uint64_t{high & 0x000FFFFFu} << 32) | uint64_t{low};
    return std::bit_cast<double>(bits);  // [1, 2)
}

uint32_t Rotl(const uint32_t v, const int n) {
    return std::rotl(v, n);
}

// Coefficients of the sine and cosine series, 1/n! with alternating signs.
struct TrigSeries {
    double sine[9];    // x, x^3, ..., x^17
    double cosine[9];  // 1, x^2, ..., x^16
};
constexpr TrigSeries MakeTrigSeries() {
    TrigSeries t{};
    double factorial = 1;
    // Even powers go to the cosine and odd ones to the sine, with the sign changing every two
    // steps: n = 2 gives -1/2 for the cosine and n = 3 gives -1/6 for the sine. 17! is below 2^53,
    // so the factorial stays exact in a double.
    for (int n = 0; n <= 17; ++n) {
        if (n > 0) factorial *= n;
        const double sign = (n / 2) % 2 == 0 ? 1.0 : -1.0;
        if (n % 2 == 1) {
            t.sine[n / 2] = sign / factorial;
        } else {
            t.cosine[n / 2] = sign / factorial;
        }
    }
    return t;
}
constexpr TrigSeries kTrig = MakeTrigSeries();

// sin and cos of 2 pi u for u in [0, 1), from + - * / alone so every machine agrees. The reduction
// to an eighth of a turn is exact, and the series then needs only |x| <= pi/4.
void SinCosOfTurn(const double u, double& sine, double& cosine) {
    // For u = 0.3 the quadrant is 1 and r is 0.05, so the series yield about 0.309 and 0.951, and
    // case 1 returns sine 0.951 and cosine -0.309. For u = 0.2 the remainder passes an eighth, so
    // r becomes 0.25 - 0.2 = 0.05 and the two results are swapped instead.
    const int quadrant = static_cast<int>(u * 4.0) & 3;
    double r = u - quadrant * 0.25;
    const bool complement = r > 0.125;
    if (complement) r = 0.25 - r;
    const double x = r * kTwoPi;
    const double x2 = x * x;
    double s = kTrig.sine[8];
    double c = kTrig.cosine[8];
    // Horner's scheme in x squared from the highest power down; the sine is still short of one
    // factor x, which follows the loop.
    for (int k = 7; k >= 0; --k) {
        s = s * x2 + kTrig.sine[k];
        c = c * x2 + kTrig.cosine[k];
    }
    s *= x;
    if (complement) std::swap(s, c);
    switch (quadrant) {
        case 0:
            sine = s;
            cosine = c;
            break;
        case 1:
            sine = c;
            cosine = -s;
            break;
        case 2:
            sine = -s;
            cosine = -c;
            break;
        default:
            sine = -c;
            cosine = s;
            break;
    }
}

// Walks up from the second element and swaps each with one at or before it, itself included, for
// count - 1 draws. With i = 2 and a draw of 0x80000000, j is 3 × 2^31 >> 32 = 1. A count of 0 or 1
// draws nothing.
template <typename T>
void ShuffleElements(RandomStream& stream, T* elements, const uint32_t count) {
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t j = static_cast<uint32_t>((uint64_t{i + 1u} * stream.Next()) >> 32);
        std::swap(elements[i], elements[j]);
    }
}

}  // namespace

// The casts to uint8_t make bytes above 127 hash alike whether char is signed or not. "A" gives 65
// and "AB" gives ((65 × 31277) ^ 65) + 66 = 2033006, with overflow wrapping at 32 bits.
uint32_t HashTextForSeed(const std::string_view text) {
    if (text.empty()) return 0;
    uint32_t h = static_cast<uint8_t>(text[0]);
    for (std::size_t i = 1; i < text.size(); ++i) {
        h = ((h * 31277u) ^ h) + static_cast<uint8_t>(text[i]);
    }
    return h;
}

// Value and offsets alone do not fix the next normal number of a stream that shares the cache; to
// resume exactly, this pair has to be kept and put back with them.
SharedGaussianState GetSharedGaussianState() {
    return SharedGaussianState{SharedCache().floatValue, SharedCache().doubleValue};
}

void SetSharedGaussianState(const SharedGaussianState& state) {
    SharedCache() = SharedGaussianCache{state.floatValue, state.doubleValue};
}

void ResetSharedGaussianCache() {
    SharedCache() = SharedGaussianCache{};
}

// Packs four offsets, each four times a table index, with the first in the top byte: seed 100
// leaves 6, 47, 41 and 39, so offsets_ is 0x18BCA49C. The largest, 4 × 60 = 240, still fits a
// byte. The normal caches are not touched, so a second value already waiting is still handed out
// next.
void RandomStream::Seed(const uint32_t seed) {
    value_ = seed;
    offsets_ = 0;
    for (int n = 0; n < 4; ++n) offsets_ = (offsets_ << 8) | (4 * (seed % kLag[n]));
}

// Next relies on this form to stay inside its part of the table. The first byte may reach 4 × 46 =
// 184; 188 would mean index 47 and is refused.
bool RandomStream::ValidOffsets(const uint32_t offsets) {
    for (int n = 0; n < 4; ++n) {
        const uint32_t byte = (offsets >> (24 - 8 * n)) & 0xFFu;
        if (byte % 4 != 0 || byte / 4 >= kLag[n]) return false;
    }
    return true;
}

bool RandomStream::Restore(const uint32_t value, const uint32_t offsets) {
    // Checked before anything is assigned, so a refused state leaves the stream as it was.
    if (!ValidOffsets(offsets)) return false;
    value_ = value;
    offsets_ = offsets;
    return true;
}

void RandomStream::SeedFromText(const std::string_view text) {
    Seed(HashTextForSeed(text));
}

// Steps each offset back by its stride, wrapping at its lag: the second offset goes from 2 to 2 +
// 53 - 3 = 52. The stepped positions are both read from the table and stored for the next call.
// The rotations differ per word, so equal table words do not simply cancel in the XOR.
uint32_t RandomStream::Next() {
    uint32_t index[4];
    for (int n = 0; n < 4; ++n) {
        const uint32_t word = ((offsets_ >> (24 - 8 * n)) & 0xFFu) / 4;
        index[n] = word >= kStride[n] ? word - kStride[n] : word + kLag[n] - kStride[n];
    }
    value_ += Rotl(RandomTable[index[0]], 1) ^ Rotl(RandomTable[index[1]], 2) ^
              Rotl(RandomTable[index[2]], 3) ^ RandomTable[index[3]];
    offsets_ = (4 * index[0]) << 24 | (4 * index[1]) << 16 | (4 * index[2]) << 8 | (4 * index[3]);
    return value_;
}

// A View keeps its waiting value to itself. Any other kind uses the shared one, so a normal number
// drawn from one such stream can be the half left by another.
float& RandomStream::FloatCache() {
    return kind_ == RandomStreamKind::View ? ownFloatCache_ : SharedCache().floatValue;
}

double& RandomStream::DoubleCache() {
    return kind_ == RandomStreamKind::View ? ownDoubleCache_ : SharedCache().doubleValue;
}

float RandomStream::UniformFloat() {
    return FloatFromBits(Next()) - 1.0f;
}

// The range is (0, 1]: zero cannot occur, which lets the result go into a logarithm.
float RandomStream::UniformFloatNonZero() {
    return 2.0f - FloatFromBits(Next());
}

// Bit 31 is not part of the fraction, so it picks the sign independently: (0, 1] when set, [-1, 0)
// when clear. Zero never comes out.
float RandomStream::UniformFloatSigned() {
    const uint32_t x = Next();
    const float f = FloatFromBits(x);
    return (x & 0x80000000u) != 0 ? 2.0f - f : f - 2.0f;
}

double RandomStream::UniformDouble() {
    // Drawn in a statement of its own because the evaluation order of function arguments is
    // unspecified; the sequence must give the high word first on every compiler.
    const uint32_t high = Next();
    return DoubleFromBits(high, Next()) - 1.0;
}

double RandomStream::UniformDoubleNonZero() {
    const uint32_t high = Next();
    return 2.0 - DoubleFromBits(high, Next());
}

double RandomStream::UniformDoubleSigned() {
    const uint32_t high = Next();
    const double d = DoubleFromBits(high, Next());
    return (high & 0x80000000u) != 0 ? 2.0 - d : d - 2.0;
}

// Scales the draw instead of taking a remainder: n = 10 with a draw of 0xC0000000 gives 7. The
// result is below n, except that n = 0 gives 0 and still uses up a draw.
uint32_t RandomStream::UniformIndex(const uint32_t n) {
    return static_cast<uint32_t>((uint64_t{n} * Next()) >> 32);
}

void RandomStream::FillUInt32(uint32_t* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Next();
}

void RandomStream::FillUniformFloat(float* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UniformFloat();
}

void RandomStream::FillUniformFloatNonZero(float* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UniformFloatNonZero();
}

void RandomStream::FillUniformFloatSigned(float* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UniformFloatSigned();
}

void RandomStream::FillUniformDouble(double* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UniformDouble();
}

void RandomStream::FillUniformDoubleNonZero(double* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UniformDoubleNonZero();
}

void RandomStream::FillUniformDoubleSigned(double* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UniformDoubleSigned();
}

// Multiplying a base-2 logarithm by -ln 2 gives -ln u, so u = 0.5 yields about 0.693 and u = 1
// yields 0.
double RandomStream::Exponential() {
    return kExponentialFactor * Log2Table(UniformDoubleNonZero());
}

float RandomStream::ExponentialFloat() {
    return static_cast<float>(kExponentialFactor * Log2Table(UniformFloatNonZero()));
}

double RandomStream::ExponentialScaled(const double scale) {
    return Log2Table(UniformDoubleNonZero()) * scale * kExponentialFactor;
}

float RandomStream::ExponentialScaled(const float scale) {
    return static_cast<float>(Log2Table(UniformFloatNonZero()) * scale * kExponentialFactor);
}

void RandomStream::FillExponential(double* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Exponential();
}

void RandomStream::FillExponential(float* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = ExponentialFloat();
}

void RandomStream::FillExponentialScaled(double* out, const std::size_t count, const double scale) {
    for (std::size_t i = 0; i < count; ++i) out[i] = ExponentialScaled(scale);
}

void RandomStream::FillExponentialScaled(float* out, const std::size_t count, const float scale) {
    for (std::size_t i = 0; i < count; ++i) out[i] = ExponentialScaled(scale);
}

// The Box-Muller method: two uniform numbers give a radius and an angle, whose cosine part is
// returned and whose sine part waits for the next call. A fresh pair uses four words and the
// waiting half none. A sine part of exactly 0 looks like an empty cache, so the next call then
// draws a new pair.
double RandomStream::Gaussian() {
    double& cache = DoubleCache();
    if (cache != 0) {
        const double second = cache;
        cache = 0;
        return second;
    }
    const double v = UniformDoubleNonZero();
    const double u = UniformDouble();
    const double square = kGaussianFactor * Log2Table(v);
    // When v is 1 its logarithm is 0; the test gives radius 0 there and keeps a negative value out
    // of the root.
    const double r = square > 0 ? std::sqrt(square) : 0.0;
    double sine;
    double cosine;
    SinCosOfTurn(u, sine, cosine);
    cache = r * sine;
    return r * cosine;
}

// Same method at float precision with two words per pair and its own cache, so it does not follow
// the sequence of Gaussian.
float RandomStream::GaussianFloat() {
    float& cache = FloatCache();
    if (cache != 0) {
        const float second = cache;
        cache = 0;
        return second;
    }
    const float v = UniformFloatNonZero();
    const float u = UniformFloat();
    const double square = kGaussianFactor * Log2Table(v);
    const float r = square > 0 ? static_cast<float>(std::sqrt(square)) : 0.0f;
    const float t = u * kRealTwoPi;
    cache = r * RealSin(t);
    return r * RealCos(t);
}

double RandomStream::GaussianScaled(const double mean, const double deviation) {
    return mean + deviation * Gaussian();
}

float RandomStream::GaussianScaled(const float mean, const float deviation) {
    return mean + deviation * GaussianFloat();
}

// Starts with a half still waiting from an earlier call, if there is one, and may leave one
// behind; the words used therefore depend on more than count.
void RandomStream::FillGaussian(double* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Gaussian();
}

void RandomStream::FillGaussian(float* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = GaussianFloat();
}

void RandomStream::FillGaussianScaled(double* out, const std::size_t count, const double mean,
                                      const double deviation) {
    for (std::size_t i = 0; i < count; ++i) out[i] = GaussianScaled(mean, deviation);
}

void RandomStream::FillGaussianScaled(float* out, const std::size_t count, const float mean,
                                      const float deviation) {
    for (std::size_t i = 0; i < count; ++i) out[i] = GaussianScaled(mean, deviation);
}

RandomVector2 RandomStream::UnitVector2() {
    const float t = UniformFloat() * kRealTwoPi;
    return {RealCos(t), RealSin(t)};
}

// A height spread evenly over -1..1 with an even angle around the axis covers the sphere evenly.
// Since |z| is at most 1, the root never sees a negative number. The height is drawn before the
// angle.
RandomVector3 RandomStream::UnitVector3() {
    const float z = UniformFloatSigned();
    const float r = std::sqrt(1.0f - z * z);
    const float t = UniformFloat() * kRealTwoPi;
    return {r * RealCos(t), r * RealSin(t), z};
}

RandomRotation2 RandomStream::Rotation2() {
    const float t = UniformFloat() * kRealTwoPi;
    const float c = RealCos(t);
    const float s = RealSin(t);
    return {c, s, -s, c};
}

// Builds three perpendicular unit vectors: v at random, u level and at right angles to it, and w
// as their cross product v × u. Turning v and u by a random angle within their plane gives the
// first two triples of the result, and w is the third, so the matrix is a pure rotation without
// mirroring. Uses three draws.
RandomRotation3 RandomStream::Rotation3() {
    RandomVector3 v = UnitVector3();
    float e = v[0] * v[0] + v[1] * v[1];
    // When v points straight along the z axis, root would be 0 and the divisions below would fail,
    // so the x axis takes its place. The negated test catches NaN as well.
    if (!(e > 0)) {
        v = {1.0f, 0.0f, 0.0f};
        e = 1.0f;
    }
    const float root = std::sqrt(e);
    const RandomVector3 u = {v[1] / root, -v[0] / root, 0.0f};
    const RandomVector3 w = {v[2] * v[0] / root, v[2] * v[1] / root, -root};
    const float a = UniformFloat() * kRealTwoPi;
    const float c = RealCos(a);
    const float s = RealSin(a);
    return {c * v[0] + s * u[0],
            c * v[1] + s * u[1],
            c * v[2] + s * u[2],
            c * u[0] - s * v[0],
            c * u[1] - s * v[1],
            c * u[2] - s * v[2],
            w[0],
            w[1],
            w[2]};
}

void RandomStream::FillUnitVector2(RandomVector2* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UnitVector2();
}

void RandomStream::FillUnitVector3(RandomVector3* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = UnitVector3();
}

void RandomStream::FillRotation2(RandomRotation2* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Rotation2();
}

void RandomStream::FillRotation3(RandomRotation3* out, const std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = Rotation3();
}

// The draws depend only on the count, so streams in the same state rearrange bytes, text and wider
// elements in the same way.
void RandomStream::ShuffleBytes(uint8_t* buffer, const uint32_t count) {
    ShuffleElements(*this, buffer, count);
}

void RandomStream::ShuffleText(char* text) {
    if (text == nullptr) return;
    // The terminator is not counted and so stays at the end of the text.
    const std::size_t length = std::strlen(text);
    const uint32_t count = length > std::numeric_limits<uint32_t>::max()
                               ? std::numeric_limits<uint32_t>::max()
                               : static_cast<uint32_t>(length);
    ShuffleElements(*this, text, count);
}

void RandomStream::Shuffle16(uint16_t* elements, const uint32_t count) {
    ShuffleElements(*this, elements, count);
}

void RandomStream::Shuffle32(uint32_t* elements, const uint32_t count) {
    ShuffleElements(*this, elements, count);
}

void RandomStream::Shuffle32(float* elements, const uint32_t count) {
    ShuffleElements(*this, elements, count);
}

void RandomStream::Shuffle64(uint64_t* elements, const uint32_t count) {
    ShuffleElements(*this, elements, count);
}

void RandomStream::Shuffle64(double* elements, const uint32_t count) {
    ShuffleElements(*this, elements, count);
}

// XOR undoes itself, so a second call with the same length and seed restores the bytes. Each
// changed byte takes the low eight bits of one whole draw. A length of 10 changes the first 2
// bytes, and one below 4 changes none.
void ScrambleBytes(void* start, const std::size_t length, const uint32_t seed) {
    if (start == nullptr) return;
    RandomStream stream;
    stream.Seed(seed);
    // A quarter of the bytes from the start change, counted from the buffer's own start rather
    // than from an aligned address, so the result never depends on where the bytes sit.
    auto* bytes = static_cast<uint8_t*>(start);
    const std::size_t changed = length / 4;
    for (std::size_t i = 0; i < changed; ++i) bytes[i] ^= static_cast<uint8_t>(stream.Next());
}

void ScrambleBytesWithText(void* start, const std::size_t length, const std::string_view key) {
    ScrambleBytes(start, length, HashTextForSeed(key));
}

// The quarter is taken from the buffer's usable size, so undoing the change needs the same usable
// size as well as the same seed.
void ScrambleByteBuffer(ByteBuffer& buffer, const uint32_t seed) {
    ScrambleBytes(buffer.Data(), buffer.UsableSize(), seed);
}

void ScrambleByteBufferWithText(ByteBuffer& buffer, const std::string_view key) {
    ScrambleBytes(buffer.Data(), buffer.UsableSize(), HashTextForSeed(key));
}

}  // namespace tessera
