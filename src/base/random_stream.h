#pragma once
// RandomStream: the simulation's own generator. Two 32-bit words step through RandomTable, so the
// same seed gives the same values on every machine of a lock-step game. On top of the step sit
// uniform values, exponential and normal values, directions, rotations, shuffles and a byte
// scrambler.
//
// Normal values come in pairs (Box-Muller); the second half of a pair is cached. Synchronized
// streams (the game's) share one float and one double cache across all streams, so a stream that
// draws after another stream's first half receives its second half; game code relies on that
// order. ResetSharedGaussianCache() empties the shared caches and must be called when a game
// starts. A stream made with RandomStreamKind::View (effects, sounds, anything only the view
// uses) keeps caches of its own, so its draws never shift a synchronized value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessera {

class ByteBuffer;

enum class RandomStreamKind : uint8_t { Synchronized, View };

using RandomVector2 = std::array<float, 2>;
using RandomVector3 = std::array<float, 3>;
// (cos t, sin t, -sin t, cos t).
using RandomRotation2 = std::array<float, 4>;
// Three rows of three.
using RandomRotation3 = std::array<float, 9>;

// h := first byte; then h := ((h * 31277) ^ h) + b for every further byte. "" gives 0.
uint32_t HashTextForSeed(std::string_view text);

// Empties the float and double normal-value caches that synchronized streams share.
void ResetSharedGaussianCache();
// The shared caches as a saved game keeps them: the second half a synchronized stream's next normal
// draw takes, 0 for none.
struct SharedGaussianState {
    float floatValue = 0;
    double doubleValue = 0;
};
SharedGaussianState GetSharedGaussianState();
void SetSharedGaussianState(const SharedGaussianState& state);

class RandomStream {
  public:
    // A fresh stream is Seed(0).
    explicit RandomStream(RandomStreamKind kind = RandomStreamKind::Synchronized) : kind_(kind) {}

    void Seed(uint32_t seed);
    void SeedFromText(std::string_view text);
    uint32_t Next();
    // Puts back a state that Value and Offsets gave. False, with the stream unchanged, for offsets
    // that no seed or step makes (they would index outside the table).
    bool Restore(uint32_t value, uint32_t offsets);
    static bool ValidOffsets(uint32_t offsets);

    RandomStreamKind Kind() const { return kind_; }
    uint32_t Value() const { return value_; }
    // Four byte offsets (4 x word index): lag 47 in bits 24-31, 53, 59, lag 61 in bits 0-7.
    uint32_t Offsets() const { return offsets_; }

    // Single uniform values. Floats take one step, doubles two.
    float UniformFloat();           // [0, 1)
    float UniformFloatNonZero();    // (0, 1]
    float UniformFloatSigned();     // [-1, 0) or (0, 1], never 0
    double UniformDouble();         // [0, 1)
    double UniformDoubleNonZero();  // (0, 1]
    double UniformDoubleSigned();   // [-1, 0) or (0, 1], never 0
    // Uniform integer in [0, n): the high word of n * Next().
    uint32_t UniformIndex(uint32_t n);

    void FillUInt32(uint32_t* out, std::size_t count);
    void FillUniformFloat(float* out, std::size_t count);
    void FillUniformFloatNonZero(float* out, std::size_t count);
    void FillUniformFloatSigned(float* out, std::size_t count);
    void FillUniformDouble(double* out, std::size_t count);
    void FillUniformDoubleNonZero(double* out, std::size_t count);
    void FillUniformDoubleSigned(double* out, std::size_t count);

    // Exponential with mean 1 (scale: mean `scale`).
    double Exponential();
    float ExponentialFloat();
    double ExponentialScaled(double scale);
    float ExponentialScaled(float scale);
    void FillExponential(double* out, std::size_t count);
    void FillExponential(float* out, std::size_t count);
    void FillExponentialScaled(double* out, std::size_t count, double scale);
    void FillExponentialScaled(float* out, std::size_t count, float scale);

    // Standard normal (scaled: mean + deviation x standard normal).
    double Gaussian();
    float GaussianFloat();
    double GaussianScaled(double mean, double deviation);
    float GaussianScaled(float mean, float deviation);
    void FillGaussian(double* out, std::size_t count);
    void FillGaussian(float* out, std::size_t count);
    void FillGaussianScaled(double* out, std::size_t count, double mean, double deviation);
    void FillGaussianScaled(float* out, std::size_t count, float mean, float deviation);

    RandomVector2 UnitVector2();  // one step
    RandomVector3 UnitVector3();  // two steps, uniform over the sphere
    RandomRotation2 Rotation2();  // one step
    RandomRotation3 Rotation3();  // three steps
    void FillUnitVector2(RandomVector2* out, std::size_t count);
    void FillUnitVector3(RandomVector3* out, std::size_t count);
    void FillRotation2(RandomRotation2* out, std::size_t count);
    void FillRotation3(RandomRotation3* out, std::size_t count);

    // In-place shuffles of count elements; count - 1 steps (none for 0 or 1 elements).
    void ShuffleBytes(uint8_t* buffer, uint32_t count);
    // The text up to its terminating zero; a null text is left alone.
    void ShuffleText(char* text);
    void Shuffle16(uint16_t* elements, uint32_t count);
    void Shuffle32(uint32_t* elements, uint32_t count);
    void Shuffle32(float* elements, uint32_t count);
    void Shuffle64(uint64_t* elements, uint32_t count);
    void Shuffle64(double* elements, uint32_t count);

  private:
    float& FloatCache();
    double& DoubleCache();

    uint32_t value_ = 0;
    uint32_t offsets_ = 0;
    RandomStreamKind kind_;
    // Used only by view streams; synchronized streams use the shared caches.
    float ownFloatCache_ = 0;
    double ownDoubleCache_ = 0;
};

// XORs the first length / 4 bytes from start with the low bytes of successive steps of a stream
// seeded with `seed` (or with HashTextForSeed(key)); the rest stays as it is. Applying it twice
// restores the bytes. The result depends only on the bytes, never on where they sit in memory.
void ScrambleBytes(void* start, std::size_t length, uint32_t seed);
void ScrambleBytesWithText(void* start, std::size_t length, std::string_view key);
// The same over a buffer's usable bytes (its prefix is left alone).
void ScrambleByteBuffer(ByteBuffer& buffer, uint32_t seed);
void ScrambleByteBufferWithText(ByteBuffer& buffer, std::string_view key);

}  // namespace tessera
