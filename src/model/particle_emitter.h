#pragma once
// Particle emitters of models: textured quads emitted from a point or a rectangle at a node, moved
// under gravity, changing colour, size and texture cell over two segments of their life, drawn as
// one batch of camera-facing (or velocity-aligned) quads. The emitter manager owns them beside
// their model and ticks them while their particles live.
//
// Everything here is view-side: each emitter's random stream is a view stream seeded from the
// emitter seed source, never from a simulation stream.
#include <array>
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/matrix4.h"
#include "base/random_stream.h"
#include "model/model_loader.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// Emitter flags.
inline constexpr std::uint32_t kParticleEmitting = 0x1;
inline constexpr std::uint32_t kParticleEnabled = 0x2;
inline constexpr std::uint32_t kParticleHeads = 0x4;
inline constexpr std::uint32_t kParticleTails = 0x8;
inline constexpr std::uint32_t kParticleSorted = 0x10;
inline constexpr std::uint32_t kParticleBurst = 0x20;
inline constexpr std::uint32_t kParticleUpdatedThisFrame = 0x40;
inline constexpr std::uint32_t kParticleHold = 0x80;
inline constexpr std::uint32_t kParticleReleased = 0x100;
inline constexpr std::uint32_t kParticleLocalFrame = 0x200;
inline constexpr std::uint32_t kParticleVelocityAligned = 0x400;
inline constexpr std::uint32_t kParticleAdopted = 0x800;

// One batch holds 16-bit indices: with heads and tails a particle takes 8 vertices, so at most
// 8,192 particles keep every index below 65,536.
inline constexpr std::size_t kMaxParticlesPerEmitter = 8192;
// Seconds; a longer frame moves particles by this much.
inline constexpr float kLargestParticleStep = 0.1f;
inline constexpr float kTinyParticleStep = 1e-5f;
// The store holds lifetime * rate times this many particles.
inline constexpr float kParticleCapacityFactor = 1.5f;

// A unit float in [0, 1) from the low 23 bits of the stream's next value; the signed form takes
// the sign from the value's top bit.
float UnitRandomFrom(RandomStream& stream);
float SignedUnitRandomFrom(RandomStream& stream);

// Grows a particle store to count records (never shrinks it); the new indices go on the free list.
template <typename Store>
void GrowParticleStore(Store& store, std::vector<std::uint32_t>& live, std::vector<std::uint32_t>& free,
                       std::size_t count) {
    if (store.size() >= count) return;
    const std::size_t before = store.size();
    store.resize(count);
    live.reserve(count);
    free.reserve(count);
    for (std::size_t i = before; i < count; ++i) free.push_back(static_cast<std::uint32_t>(i));
}

struct Particle {
    Float3 position{};
    // 0 or 1; 2 when expired.
    std::int32_t segment = 0;
    Float3 velocity{};
    float age = 0;
};

class ParticleSegment {
  public:
    void SetTimeRange(float start, float end, float repeat);
    void SetColorRange(std::uint32_t start, std::uint32_t end);
    void SetHeadCellRange(std::int32_t first, std::int32_t last);
    void SetTailCellRange(std::int32_t first, std::int32_t last);
    void SetSizeRange(float start, float end);
    float StartTime() const { return startTime_; }
    float EndTime() const { return endTime_; }
    float Repeat() const { return repeat_; }
    std::uint32_t StartColor() const { return startColour_; }
    std::uint32_t EndColor() const { return endColour_; }
    float StartSize() const { return startSize_; }
    float EndSize() const { return endSize_; }

    struct Look {
        std::uint32_t colour = 0;
        float size = 0;
        std::int32_t headCell = 0, tailCell = 0;
    };
    Look Evaluate(float age) const;

  private:
    static void StoreCells(std::int32_t first, std::int32_t last, std::int32_t& start, std::int32_t& span);
    std::array<std::int32_t, 4> deltas_{};
    std::int32_t headStart_ = 0, headSpan_ = 0, tailStart_ = 0, tailSpan_ = 0;
    float sizeDelta_ = 0;
    float inverseDuration_ = 1, startTime_ = 0, endTime_ = 0;
    std::uint32_t startColour_ = 0xFFFFFFFFu, endColour_ = 0xFFFFFFFFu;
    float startSize_ = 1, endSize_ = 1;
    float repeat_ = 1;
};

class ParticleEmitterBase : public platform::objects::RefObject {
  public:
    ParticleEmitterBase();
    // Settings only: no particles, no accumulator, a fresh stream, not adopted.
    ParticleEmitterBase(const ParticleEmitterBase& other);
    ParticleEmitterBase& operator=(const ParticleEmitterBase&) = delete;

    void SetEmissionRate(float rate) { rate_ = rate > 0 ? rate : 0; }
    float GetEmissionRate() const { return rate_; }
    void SetLifetime(float seconds) { lifetime_ = seconds > 0 ? seconds : 0; }
    float GetLifetime() const { return lifetime_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float GetSpeed() const { return speed_; }
    void SetGravity(float gravity) { gravity_ = gravity; }
    float GetGravity() const { return gravity_; }
    void SetVariation(float variation) { variation_ = variation; }
    float GetVariation() const { return variation_; }
    void SetSpin(float radiansPerSecond) { spin_ = radiansPerSecond; }
    void SetSortPriority(std::int32_t priority) { priority_ = priority; }
    std::int32_t GetSortPriority() const { return priority_; }
    void SetReplaceableTextureId(std::int32_t id) { replaceableId_ = id; }
    std::int32_t GetReplaceableTextureId() const { return replaceableId_; }
    void SetSortByDepth(bool on) { SetFlag(kParticleSorted, on); }
    void SetEmitting(bool on) { SetFlag(kParticleEmitting, on); }
    void SetEnabled(bool on) { SetFlag(kParticleEnabled, on); }
    void SetFlag(std::uint32_t bit, bool on) { flags_ = on ? flags_ | bit : flags_ & ~bit; }
    std::uint32_t GetFlags() const { return flags_; }

    // Rows and columns below 1 count as 1; columns round down to a power of two (the cell index
    // splits into a column mask and a row shift).
    void SetCells(std::int32_t rows, std::int32_t columns);
    std::int32_t GetRows() const { return rows_; }
    std::int32_t GetColumns() const { return columns_; }
    // The column and row of a cell.
    std::array<std::int32_t, 2> CellPosition(std::int32_t cell) const;
    void SetHeadTail(bool head, bool tail, float tailLength);
    void SetSegment(std::size_t i, const ParticleSegment& segment) { segments_[i & 1] = segment; }
    const ParticleSegment& GetSegment(std::size_t i) const { return segments_[i & 1]; }
    void SetTexture(const TextureBlendState& blend, const TextureRef& texture);
    void SetReplaceableTexture(const TextureRef& texture);
    const TextureBlendState& GetBlendState() const { return blend_; }
    void Burst() { flags_ |= kParticleBurst; }
    void KillAll();

    // The manager's tick: an update unless one ran this frame.
    void Tick(float dt);
    // The model's update with its node's matrix.
    void UpdateAt(float dt, const Matrix4& matrix);
    void Update(float dt);
    void Draw();
    // The batch of the live particles seen through m (view, or emitter times view): per
    // particle 4 vertices of 36 bytes and 6 indices for each of its head and tail quads.
    void FillBatch(const Matrix4& m, void* vertices, std::uint16_t* indices) const;
    int QuadsPerParticle() const;

    std::size_t LiveCount() const { return live_.size(); }
    std::size_t Capacity() const { return store_.size(); }
    const Particle& LiveParticle(std::size_t i) const { return store_[live_[i]]; }
    const Matrix4& GetMatrix() const { return matrix_; }
    std::int32_t Kind() const { return kind_; }
    // Tests: the emitter's stream.
    RandomStream& Stream() { return random_; }

  protected:
    virtual void EnsureCapacity();
    virtual void SpawnParticle(Particle& particle, float dt);
    virtual void ParticleDied(std::int32_t /*segment*/, Particle& /*particle*/) {}
    float UnitRandom() { return UnitRandomFrom(random_); }
    float SignedUnitRandom() { return SignedUnitRandomFrom(random_); }
    float ParticleSpeed() { return speed_ * (1 + variation_ * SignedUnitRandom()); }
    ~ParticleEmitterBase() override = default;

    std::int32_t kind_ = 0;
    Matrix4 matrix_ = Matrix4::Identity();
    std::uint32_t flags_ = kParticleEnabled | kParticleHeads;

  private:
    void Spawn(float dt);
    void WriteQuads(const Particle& particle, const Matrix4& m, float* vertices, std::uint16_t* indices,
                    std::uint16_t first) const;

    float accumulator_ = 0;
    std::int32_t columnShift_ = 0;
    float cellWidth_ = 1, cellHeight_ = 1;
    std::array<std::array<float, 2>, 4> cornerOffsets_{};
    std::int32_t priority_ = 0;
    RandomStream random_{RandomStreamKind::View};
    std::vector<Particle> store_;
    std::vector<std::uint32_t> live_, free_;
    float rate_ = 0, lifetime_ = 0, tailLength_ = 1;
    std::array<ParticleSegment, 2> segments_{};
    float speed_ = 0, gravity_ = 0, variation_ = 0.1f, spin_ = 0;
    TextureBlendState blend_;
    std::int32_t rows_ = 1, columns_ = 1;
    TextureRef texture_;
    std::int32_t replaceableId_ = 0;
};

// Emits from a width by length rectangle within latitude and longitude limits.
class ParticleEmitter final : public ParticleEmitterBase {
  public:
    ParticleEmitter() { kind_ = 1; }
    ParticleEmitter(const ParticleEmitter& other) = default;
    void SetWidth(float width) { width_ = width; }
    float GetWidth() const { return width_; }
    void SetLength(float length) { length_ = length; }
    float GetLength() const { return length_; }
    void SetLatitude(float radians) { latitude_ = radians; }
    float GetLatitude() const { return latitude_; }
    void SetLongitude(float radians) { longitude_ = radians; }
    float GetLongitude() const { return longitude_; }

  protected:
    void SpawnParticle(Particle& particle, float dt) override;

  private:
    ~ParticleEmitter() override = default;
    float width_ = 0, length_ = 0, latitude_ = 0, longitude_ = 0;
};
using ParticleEmitterRef = platform::objects::RefPtr<ParticleEmitter>;

struct ParticleEmitterSettings;
// Fills an emitter with a model file's settings.
void ApplyParticleSettings(const ParticleEmitterSettings& settings, ParticleEmitter& emitter);

// The global density factor (0 to 1) that scales every emitter's rate and burst; a value outside
// is refused (false, the old value kept).
float GetParticleDensity();
bool SetParticleDensity(float value);

// Where new emitters take their seeds: a view stream, so drawing effects never draws from the
// simulation's streams. Tests reseed it for stable pictures.
void SeedEmitterSeedSource(std::uint32_t seed);
std::uint32_t NextEmitterSeed();

}  // namespace tessera
