/*
 * Spawns, moves and draws particles as textured quads. UpdateAt places an emitter and steps it,
 * while Tick steps one that UpdateAt has not stepped since the last Tick. Both go through Update,
 * which moves slots of store_ from free_ to live_ as particles are spawned and back as they die.
 * Draw writes the live particles as view-space vertices through FillBatch and WriteQuads, which
 * ask the particle's current ParticleSegment for colour, size and texture cells. The density and
 * the source of random seeds are shared by all emitters.
 */
#include "model/particle_emitter.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "gfx/device_facade.h"
#include "gfx/textures.h"
#include "model/emitter_manager.h"
#include "model/model.h"

namespace tessera {
namespace {

// A count of particles from a rate the model data sets: none for a negative or non-number amount,
// at most an emitter's capacity, so a huge rate cannot overflow the conversion.
std::int64_t WholeParticles(const float amount) {
    // The negated test also catches a NaN, for which every comparison is false; amount <= 0 would
    // let it through to the conversion.
    if (!(amount > 0.0f)) return 0;
    return static_cast<std::int64_t>(std::min(amount, static_cast<float>(kMaxParticlesPerEmitter)));
}

// f runs over [0, 1] across a segment; kept just inside (0, 1) so that truncation gives the first
// and the last cell of an interval their full share, whichever way the interval runs.
constexpr float kSegmentScale = 0.9999f;
constexpr float kSegmentOffset = 0.00005f;
constexpr float kRepeatModulus = 1.0f;

// The quad: corners (cx, cy) and their texture corners; indices (a, a+1, a+2, a+3, a+2, a+1).
// Counter-clockwise as seen from the camera, so the device's face culling keeps them.
constexpr std::array<std::array<float, 2>, 4> kCorners{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
// The texture's v runs downwards while the corner's y runs upwards, so the lower corners take v =
// 1.
constexpr std::array<std::array<float, 2>, 4> kTextureCorners{{{0, 1}, {1, 1}, {0, 0}, {1, 0}}};

constexpr int kVertexFloats = 9;  // position, normal, colour word, u, v

// Scales the rate of every emitter when it spawns. At 0 no new particles appear, but the live ones
// still move and age out.
float gDensity = 1.0f;

RandomStream& SeedSource() {
    static RandomStream stream(RandomStreamKind::View);
    return stream;
}

// Rotates and scales d as a row vector but leaves out the translation in m[12] to m[14], since a
// direction has no place. The result is not normalised, so a scaling matrix also scales a
// velocity's speed.
Vector3 ThroughDirection(const Vector3& d, const Matrix4& m) {
    return {d.x * m.m[0] + d.y * m.m[4] + d.z * m.m[8], d.x * m.m[1] + d.y * m.m[5] + d.z * m.m[9],
            d.x * m.m[2] + d.y * m.m[6] + d.z * m.m[10]};
}

// A zero vector comes back unchanged, which avoids dividing by zero.
Vector3 Normalised(const Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0) return v;
    return {v.x / length, v.y / length, v.z / length};
}

// Signed, so that the difference of two channels can be negative when a colour fades.
std::int32_t Channel(std::uint32_t colour, int shift) {
    return static_cast<std::int32_t>((colour >> shift) & 0xFFu);
}

// Writes the kVertexFloats floats of one vertex, with a constant normal of (0, 0, 1). The colour's
// bits are copied as they are; assigning it to a float would convert the number and change the
// bits.
void PutVertex(float* v, const Vector3& p, std::uint32_t colour, float u, float t) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
    v[3] = 0;
    v[4] = 0;
    v[5] = 1;
    std::memcpy(&v[6], &colour, 4);
    v[7] = u;
    v[8] = t;
}

// The low byte of the cell's integer part; wide enough for any cell numbers a file gives.
std::int32_t CellAt(std::int32_t start, std::int32_t span, float f) {
    const double cell = static_cast<double>(start) + static_cast<double>(f) * static_cast<double>(span);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(cell) & 0xFF);
}

}  // namespace

float GetParticleDensity() {
    return gDensity;
}

bool SetParticleDensity(const float value) {
    // Written so that a NaN is refused too; a refused value leaves the old density in place.
    if (!(value >= 0 && value <= 1.0f)) return false;
    gDensity = value;
    return true;
}

void SeedEmitterSeedSource(const std::uint32_t seed) {
    SeedSource().Seed(seed);
}

// Joins the low 16 bits of two draws. The draws are separate statements because the order of calls
// within one expression is not fixed, and the same source seed must give the same emitter seeds.
std::uint32_t NextEmitterSeed() {
    const std::uint32_t high = SeedSource().Next() & 0xFFFFu;
    const std::uint32_t low = SeedSource().Next() & 0xFFFFu;
    return high << 16 | low;
}

// Fills the 23 mantissa bits of a float whose exponent stands for [1, 2), then subtracts 1, which
// gives [0, 1) without a division. Mantissa bits 0x400000 make 1.5, hence 0.5.
float UnitRandomFrom(RandomStream& stream) {
    const std::uint32_t bits = 0x3F800000u | (stream.Next() & 0x007FFFFFu);
    float f;
    std::memcpy(&f, &bits, 4);
    return f - 1.0f;
}

float SignedUnitRandomFrom(RandomStream& stream) {
    const std::uint32_t v = stream.Next();
    const std::uint32_t bits = 0x3F800000u | (v & 0x007FFFFFu);
    float f;
    std::memcpy(&f, &bits, 4);
    // The top bit is not among the mantissa bits, so one draw supplies both sign and size. The
    // result stays strictly between -1 and 1.
    return (v & 0x80000000u) != 0 ? 1.0f - f : f - 1.0f;
}

// --- Segments. ---

void ParticleSegment::SetTimeRange(const float start, const float end, const float repeat) {
    startTime_ = start;
    endTime_ = end;
    repeat_ = repeat > 0 ? repeat : 1.0f;
    // An end at or before the start gives an inverse of 0, so Evaluate stays at the start look
    // instead of dividing by zero.
    inverseDuration_ = end > start ? 1.0f / (end - start) : 0.0f;
}

void ParticleSegment::SetColorRange(const std::uint32_t start, const std::uint32_t end) {
    startColour_ = start;
    endColour_ = end;
    // The deltas run from the top byte down to the lowest, the same order in which Evaluate
    // rebuilds the colour.
    for (int i = 0; i < 4; ++i) deltas_[static_cast<std::size_t>(i)] = Channel(end, 24 - 8 * i) - Channel(start, 24 - 8 * i);
}

void ParticleSegment::StoreCells(const std::int32_t first, const std::int32_t last, std::int32_t& start,
                                 std::int32_t& span) {
    // In 64 bits and saturated: cell numbers come from files.
    const auto saturate = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // The span counts both end cells, and a backward range starts one past its first cell because
    // CellAt truncates. Cells 0 to 3 give start 0, span 4, so f = 0.5 is cell 2. Cells 3 to 0 give
    // start 4, span -4: a small f gives 3.99, cell 3, and f near 1 gives 0.01, cell 0.
    const std::int64_t a = first, b = last;
    if (b >= a) {
        start = saturate(a);
        span = saturate(b - a + 1);
    } else {
        start = saturate(a + 1);
        span = saturate(b - a - 1);
    }
}

void ParticleSegment::SetHeadCellRange(const std::int32_t first, const std::int32_t last) {
    StoreCells(first, last, headStart_, headSpan_);
}

void ParticleSegment::SetTailCellRange(const std::int32_t first, const std::int32_t last) {
    StoreCells(first, last, tailStart_, tailSpan_);
}

void ParticleSegment::SetSizeRange(const float start, const float end) {
    startSize_ = start;
    endSize_ = end;
    sizeDelta_ = end - start;
}

// Gives the look at an age counted from the particle's birth, not from the segment's start. Ages
// outside the segment are held at its ends.
ParticleSegment::Look ParticleSegment::Evaluate(const float age) const {
    float along = (age - startTime_) * inverseDuration_;
    // A segment of no length (an infinite inverse) at its start gives no number.
    if (std::isnan(along)) along = 0;
    float f = std::clamp(along, 0.0f, 1.0f) * kSegmentScale + kSegmentOffset;
    Look look;
    std::uint32_t colour = 0;
    for (int i = 0; i < 4; ++i) {
        const int shift = 24 - 8 * i;
        // Each channel is blended on its own and truncated: from 255 to 0 at f = 0.5 it is 127.5,
        // stored as 127.
        const auto value = static_cast<std::int32_t>(static_cast<float>(Channel(startColour_, shift)) +
                                                     static_cast<float>(deltas_[static_cast<std::size_t>(i)]) * f);
        colour |= (static_cast<std::uint32_t>(value) & 0xFFu) << shift;
    }
    look.colour = colour;
    look.size = startSize_ + sizeDelta_ * f;
    // Only the cells repeat, so this must come after colour and size are taken from f. With a
    // repeat of 2, f = 0.75 becomes 1.5 and wraps to 0.5, the middle of the second run.
    if (repeat_ != 1.0f) f = std::fmod(f * repeat_, kRepeatModulus);
    look.headCell = CellAt(headStart_, headSpan_, f);
    look.tailCell = CellAt(tailStart_, tailSpan_, f);
    return look;
}

// --- The emitter. ---

ParticleEmitterBase::ParticleEmitterBase() {
    random_.Seed(0);
    random_.Seed(NextEmitterSeed());
    SetCells(1, 1);
}

// Copies the settings but no particles: the store, its index lists and the accumulator are not
// taken over. The flags for a pending burst, for having been updated and for being adopted are
// masked out, so the copy is handed to the manager on its own account. It also draws its own seed,
// so it does not repeat the other's random sequence.
ParticleEmitterBase::ParticleEmitterBase(const ParticleEmitterBase& other)
    : RefObject(other),
      kind_(other.kind_),
      matrix_(other.matrix_),
      flags_(other.flags_ & (kParticleEmitting | kParticleEnabled | kParticleHeads | kParticleTails |
                             kParticleSorted | kParticleHold | kParticleReleased | kParticleLocalFrame |
                             kParticleVelocityAligned)),
      priority_(other.priority_),
      rate_(other.rate_),
      lifetime_(other.lifetime_),
      tailLength_(other.tailLength_),
      segments_(other.segments_),
      speed_(other.speed_),
      gravity_(other.gravity_),
      variation_(other.variation_),
      spin_(other.spin_),
      blend_(other.blend_),
      texture_(other.texture_),
      replaceableId_(other.replaceableId_) {
    random_.Seed(0);
    random_.Seed(NextEmitterSeed());
    SetCells(other.rows_, other.columns_);
}

// Both counts are at least 1, which keeps the divisions valid. Columns are rounded down to a power
// of two, so that CellPosition can use a mask and a shift: 6 columns become 4, with a shift of 2.
void ParticleEmitterBase::SetCells(const std::int32_t rows, const std::int32_t columns) {
    rows_ = std::max(rows, 1);
    columns_ = static_cast<std::int32_t>(std::bit_floor(static_cast<std::uint32_t>(std::max(columns, 1))));
    columnShift_ = std::countr_zero(static_cast<std::uint32_t>(columns_));
    cellWidth_ = 1.0f / static_cast<float>(columns_);
    cellHeight_ = 1.0f / static_cast<float>(rows_);
    for (std::size_t k = 0; k < 4; ++k)
        cornerOffsets_[k] = {cellWidth_ * kTextureCorners[k][0], cellHeight_ * kTextureCorners[k][1]};
}

std::array<std::int32_t, 2> ParticleEmitterBase::CellPosition(const std::int32_t cell) const {
    // With 4 columns, cell 6 is column 6 & 3 = 2 in row 6 >> 2 = 1. This holds only while columns_
    // is a power of two and columnShift_ matches it, so both are set together in SetCells.
    return {cell & (columns_ - 1), cell >> columnShift_};
}

void ParticleEmitterBase::SetHeadTail(const bool head, const bool tail, const float tailLength) {
    SetFlag(kParticleHeads, head);
    SetFlag(kParticleTails, tail);
    tailLength_ = tailLength;
}

void ParticleEmitterBase::SetTexture(const TextureBlendState& blend, const TextureRef& texture) {
    texture_ = texture;
    blend_ = blend;
}

void ParticleEmitterBase::SetReplaceableTexture(const TextureRef& texture) {
    texture_ = texture;
    // Only the texture of the first stage changes; the rest of the blend state stays as SetTexture
    // left it.
    blend_.stage0Texture = GetTextureDeviceTexture(texture.Get());
}

void ParticleEmitterBase::EnsureCapacity() {
    const float wanted = std::min(lifetime_ * rate_ * kParticleCapacityFactor, static_cast<float>(kMaxParticlesPerEmitter));
    // A NaN product passes through std::min, fails the comparison and asks for no room. An
    // infinite one has already been cut to the emitter's limit.
    const auto count = static_cast<std::size_t>(wanted > 0 ? wanted : 0);
    GrowParticleStore(store_, live_, free_, count);
}

// Starts the particle at the emitter's origin, in a random direction. In the local frame the
// origin is zero because Draw applies matrix_ later; otherwise it is the matrix's translation, and
// the particle no longer follows the emitter. The random age spreads the particles of one step
// over that step.
void ParticleEmitterBase::SpawnParticle(Particle& particle, const float dt) {
    particle.age = UnitRandom() * dt;
    particle.segment = 0;
    if ((flags_ & kParticleLocalFrame) != 0) particle.position = {};
    else particle.position = {matrix_.m[12], matrix_.m[13], matrix_.m[14]};
    const float s = ParticleSpeed();
    const RandomVector3 d = random_.UnitVector3();
    particle.velocity = {s * d[0], s * d[1], s * d[2]};
}

// Starts the particle on a width_ by length_ rectangle centred on the origin, with a velocity
// tilted away from +z by up to latitude_. With latitude_ 0 it goes straight along z. The order of
// the random draws is part of the result: swapping two gives other particles for the same seed.
void ParticleEmitter::SpawnParticle(Particle& particle, const float dt) {
    particle.age = UnitRandom() * dt;
    particle.segment = 0;
    const float a = SignedUnitRandom();
    const float b = SignedUnitRandom();
    Vector3 p{b * width_ / 2, a * length_ / 2, 0};
    const float polar = SignedUnitRandom() * latitude_;
    const float azimuth = SignedUnitRandom() * longitude_;
    const float s = ParticleSpeed();
    Vector3 v{s * std::sin(polar) * std::cos(azimuth), s * std::sin(polar) * std::sin(azimuth), s * std::cos(polar)};
    // Outside the local frame, position and velocity are taken into the world once, here, so later
    // movement of the emitter leaves the particle alone.
    if ((flags_ & kParticleLocalFrame) == 0) {
        p = TransformPoint(p, matrix_);
        v = ThroughDirection(v, matrix_);
    }
    particle.position = {p.x, p.y, p.z};
    particle.velocity = {v.x, v.y, v.z};
}

// The caller must have checked that free_ is not empty, as back() on an empty vector is undefined.
// A dt of 0 makes the particle start at age 0.
void ParticleEmitterBase::Spawn(const float dt) {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    live_.push_back(index);
    SpawnParticle(store_[index], dt);
}

void ParticleEmitterBase::KillAll() {
    for (const std::uint32_t index : live_) {
        Particle& p = store_[index];
        // ParticleDied runs before the slot goes back to free_, while it still holds this
        // particle's data. Update keeps the same order.
        ParticleDied(p.segment, p);
        free_.push_back(index);
    }
    live_.clear();
}

// An emitter already stepped by UpdateAt is passed over once. Clearing the flags afterwards makes
// both the skip and a hold last until this call and no longer.
void ParticleEmitterBase::Tick(const float dt) {
    if ((flags_ & kParticleUpdatedThisFrame) == 0) Update(dt);
    flags_ &= ~(kParticleUpdatedThisFrame | kParticleHold);
}

void ParticleEmitterBase::UpdateAt(const float dt, const Matrix4& matrix) {
    // Stored before the early return, so a step too small to simulate still moves the emitter. The
    // hold set in that case stops spawning in the next Tick, while live particles go on ageing.
    matrix_ = matrix;
    if (std::fabs(dt) < kTinyParticleStep) {
        flags_ |= kParticleHold;
        return;
    }
    flags_ |= kParticleUpdatedThisFrame;
    Update(dt);
    // The test of kind_ guards the downcast to ParticleEmitter, and the flag makes the hand-over
    // to the manager happen once per emitter.
    if ((flags_ & kParticleAdopted) == 0 && kind_ == 1) {
        flags_ |= kParticleAdopted;
        GetEmitterManager().AdoptParticleEmitter(static_cast<ParticleEmitter*>(this));
    }
}

void ParticleEmitterBase::Update(float dt) {
    dt = std::clamp(dt, 0.0f, kLargestParticleStep);
    const bool emitting = (flags_ & (kParticleEmitting | kParticleEnabled)) == (kParticleEmitting | kParticleEnabled);
    const bool stopped = (flags_ & (kParticleHold | kParticleReleased)) != 0;
    // Room is made before anything spawns, because Spawn takes its slots from free_ and both loops
    // below stop when that is empty.
    if (emitting || (flags_ & kParticleBurst) != 0) EnsureCapacity();
    if ((flags_ & kParticleBurst) != 0 && !stopped) {
        const std::int64_t count = WholeParticles(GetParticleDensity() * rate_);
        for (std::int64_t i = 0; i < count && !free_.empty(); ++i) Spawn(0);
    }
    // Cleared whether or not the burst ran, so a burst asked for while the emitter is held or
    // released is not kept for later.
    flags_ &= ~kParticleBurst;
    if (emitting && !stopped) {
        // Fractions of a particle carry over between steps. A rate of 20 at density 0.5 over a
        // step of 0.02 adds 0.2, so about every fifth step spawns one.
        accumulator_ += GetParticleDensity() * rate_ * dt;
        // An infinite sum would become NaN once its whole part is subtracted, and would then stay
        // so; starting again from 0 avoids that.
        if (!std::isfinite(accumulator_)) accumulator_ = 0.0f;
        const float whole = std::trunc(accumulator_);
        const std::int64_t wanted = WholeParticles(accumulator_);
        std::int64_t spawned = 0;
        while (spawned < wanted && !free_.empty()) {
            Spawn(dt);
            ++spawned;
        }
        // What could not be spawned for want of room, or beyond an emitter's capacity, is not owed
        // later.
        const bool dropRest = spawned < wanted || whole > static_cast<float>(wanted);
        // With 3.4 accumulated and two free slots, two particles spawn, the third is dropped and
        // 0.4 is kept. With enough room three spawn, which leaves the same 0.4.
        accumulator_ = dropRest ? accumulator_ - whole : accumulator_ - static_cast<float>(spawned);
    }
    // There is no increment in the header: i moves on only past a survivor. A dead particle's
    // place is taken by the last index, which has yet to be stepped, so the same i must be visited
    // again. This also means that live_ is not in order of birth.
    for (std::size_t i = 0; i < live_.size();) {
        Particle& p = store_[live_[i]];
        // A long step can pass the ends of both segments, hence a loop below and not a single
        // test. Reaching segment 2 ends the particle just as reaching lifetime_ does.
        p.age += dt;
        while (p.segment < 2 && p.age > segments_[static_cast<std::size_t>(p.segment)].EndTime()) ++p.segment;
        if (p.age < lifetime_ && p.segment < 2) {
            p.position[0] += dt * p.velocity[0];
            p.position[1] += dt * p.velocity[1];
            // Uses the velocity from before the step, so it must precede the velocity's own
            // update. With velocity 10, gravity 10 and dt 0.5 the particle rises 0.5 * (10 - 2.5)
            // = 3.75 and keeps velocity 5, exact for constant gravity.
            p.position[2] += dt * (p.velocity[2] - dt * gravity_ / 2);
            p.velocity[2] -= dt * gravity_;
            ++i;
            continue;
        }
        ParticleDied(p.segment, p);
        free_.push_back(live_[i]);
        live_[i] = live_.back();
        live_.pop_back();
    }
    // Emission has to be asked for again before each Update, whereas kParticleEnabled stays set.
    flags_ &= ~kParticleEmitting;
}

// Writes one quad for the head, one for the tail, or both, in that order. The matrix m leads to
// view space, where x and y lie in the screen plane. The buffers need room for QuadsPerParticle
// quads, and first is the batch number of the first vertex written.
void ParticleEmitterBase::WriteQuads(const Particle& particle, const Matrix4& m, float* vertices,
                                     std::uint16_t* indices, std::uint16_t first) const {
    const ParticleSegment::Look look =
        segments_[static_cast<std::size_t>(std::min(particle.segment, 1))].Evaluate(particle.age);
    const Vector3 p = TransformPoint(Vector3{particle.position[0], particle.position[1], particle.position[2]}, m);
    auto quadIndices = [&](std::uint16_t a) {
        const std::uint16_t pattern[6] = {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 2),
                                          static_cast<std::uint16_t>(a + 3), static_cast<std::uint16_t>(a + 2),
                                          static_cast<std::uint16_t>(a + 1)};
        std::memcpy(indices, pattern, sizeof pattern);
        // Moves the captured pointer itself, so the tail's indices land after the head's.
        indices += 6;
    };
    auto origin = [&](std::int32_t cell) {
        const auto at = CellPosition(cell);
        return std::array<float, 2>{static_cast<float>(at[0]) * cellWidth_, static_cast<float>(at[1]) * cellHeight_};
    };
    if ((flags_ & kParticleHeads) != 0) {
        const auto cell = origin(look.headCell);
        Vector3 axis1{}, axis2{};
        const bool aligned = (flags_ & kParticleVelocityAligned) != 0;
        if (aligned) {
            // One axis follows the velocity's x and y part, the other is that part turned by a
            // quarter, (vy, -vx), so the top of the texture points along the movement.
            axis1 = Normalised(ThroughDirection(Vector3{particle.velocity[0], particle.velocity[1], 0}, m));
            axis2 = Normalised(ThroughDirection(Vector3{particle.velocity[1], -particle.velocity[0], 0}, m));
        }
        const float angle = spin_ * particle.age;
        const float c = std::cos(angle), s = std::sin(angle);
        for (std::size_t k = 0; k < 4; ++k) {
            const float cx = kCorners[k][0], cy = kCorners[k][1];
            Vector3 q;
            // A spin takes precedence over alignment to the velocity. In each case size is half an
            // edge: size 3 gives a quad 6 wide.
            if (spin_ != 0) q = {p.x + look.size * (cx * c - cy * s), p.y + look.size * (cy * c + cx * s), p.z};
            else if (aligned)
                q = {p.x + look.size * (cx * axis2.x + cy * axis1.x), p.y + look.size * (cx * axis2.y + cy * axis1.y),
                     p.z + look.size * (cx * axis2.z + cy * axis1.z)};
            else q = {p.x + look.size * cx, p.y + look.size * cy, p.z};
            PutVertex(vertices, q, look.colour, cell[0] + cornerOffsets_[k][0], cell[1] + cornerOffsets_[k][1]);
            vertices += kVertexFloats;
        }
        quadIndices(first);
        first = static_cast<std::uint16_t>(first + 4);
    }
    if ((flags_ & kParticleTails) != 0) {
        const auto cell = origin(look.tailCell);
        // The tail points back along the velocity, from the particle towards where it came from,
        // and its length grows with speed.
        Vector3 t = ThroughDirection(Vector3{-particle.velocity[0], -particle.velocity[1], -particle.velocity[2]}, m);
        t = {t.x * tailLength_, t.y * tailLength_, t.z * tailLength_};
        const Vector3 e{p.x + t.x, p.y + t.y, p.z + t.z};
        // Dividing by the tail's length on screen makes side exactly look.size long: t = (3, 4, 0)
        // with size 10 gives w = 2 and side (-8, 6, 0). The minimum of 1 prevents a division by
        // zero when the tail points at the camera, and narrows tails shorter than 1.
        const float w = look.size / std::sqrt(std::max(t.x * t.x + t.y * t.y, 1.0f));
        const Vector3 side{-w * t.y, w * t.x, 0};
        const Vector3 corners[4] = {{p.x + side.x, p.y + side.y, p.z},
                                    {p.x - side.x, p.y - side.y, p.z},
                                    {e.x + side.x, e.y + side.y, e.z},
                                    {e.x - side.x, e.y - side.y, e.z}};
        for (std::size_t k = 0; k < 4; ++k) {
            PutVertex(vertices, corners[k], look.colour, cell[0] + cornerOffsets_[k][0], cell[1] + cornerOffsets_[k][1]);
            vertices += kVertexFloats;
        }
        quadIndices(first);
    }
}

int ParticleEmitterBase::QuadsPerParticle() const {
    return ((flags_ & kParticleHeads) != 0 ? 1 : 0) + ((flags_ & kParticleTails) != 0 ? 1 : 0);
}

void ParticleEmitterBase::FillBatch(const Matrix4& m, void* const vertices, std::uint16_t* const indices) const {
    const int quads = QuadsPerParticle();
    // Sorting works on a copy, since live_ must not change in a const method.
    std::vector<std::uint32_t> order(live_);
    if ((flags_ & kParticleSorted) != 0) {
        // Farthest first: the largest view-space depth.
        std::vector<std::pair<float, std::uint32_t>> keyed;
        keyed.reserve(order.size());
        for (const std::uint32_t i : order) {
            const Particle& p = store_[i];
            keyed.push_back({TransformPoint(Vector3{p.position[0], p.position[1], p.position[2]}, m).z, i});
        }
        // Stable, so particles of equal depth keep their order in live_.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
    }
    auto* v = static_cast<float*>(vertices);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With heads and tails, particle 2 starts at vertex 2 * 4 * 2 = 16, which is float 144,
        // and at index 24. Draw reserves the buffers by the same factors, so the two must change
        // together.
        const auto first = static_cast<std::uint16_t>(i * 4 * static_cast<std::size_t>(quads));
        WriteQuads(store_[order[i]], m, v + i * 4 * static_cast<std::size_t>(quads) * kVertexFloats,
                   indices + i * 6 * static_cast<std::size_t>(quads), first);
    }
}

void ParticleEmitterBase::Draw() {
    if (live_.empty()) return;
    const int quads = QuadsPerParticle();
    if (quads == 0) return;
    const Matrix4 world = GetWorldMatrix();
    const Matrix4 view = GetViewMatrix();
    // The vertices are already in view space, so the device must not transform them again. Both
    // matrices were saved above and are put back at the end, even when no buffers were given.
    SetWorldMatrix(Matrix4::Identity());
    SetViewMatrix(Matrix4::Identity());
    SetVertexMode(0);
    SetVertexLayout(3);
    SetTextureBlendState(&blend_);
    Matrix4 m = view;
    // Particles in the local frame go through the emitter's current matrix first and then the
    // view, so they follow the emitter as it moves.
    if ((flags_ & kParticleLocalFrame) != 0) MultiplyMatrix4(matrix_, view, m);
    const auto count = static_cast<int>(live_.size());
    void* vertices = nullptr;
    std::uint16_t* indices = nullptr;
    DrawUserPrimitives(count * 4 * quads, 3, count * 6 * quads, &vertices, &indices);
    if (vertices != nullptr && indices != nullptr) {
        FillBatch(m, vertices, indices);
        DrawInterleavedBatch();
    }
    SetWorldMatrix(world);
    SetViewMatrix(view);
}

void ApplyParticleSettings(const ParticleEmitterSettings& s, ParticleEmitter& e) {
    e.SetSpeed(s.speed);
    e.SetVariation(s.variation);
    e.SetGravity(s.gravity);
    e.SetLatitude(s.latitude);
    e.SetLongitude(s.longitude);
    e.SetEmissionRate(s.rate);
    e.SetLifetime(s.lifetime);
    e.SetWidth(s.width);
    e.SetLength(s.length);
    e.SetCells(s.rows, s.columns);
    e.SetSortPriority(s.priority);
    e.SetReplaceableTextureId(s.replaceableId);
    // 0 gives heads only, 1 tails only, and 2 or more both.
    e.SetHeadTail(s.headOrTail != 1, s.headOrTail >= 1, s.tailLength);
    e.SetTexture(s.blend, s.texture);
    for (const std::uint32_t bit : {kParticleSorted, kParticleLocalFrame, kParticleVelocityAligned})
        e.SetFlag(bit, (s.flags & bit) != 0);
    // The first segment ends where the second begins, within the lifetime: lifetime 4 and middle 1
    // give 0 to 1 and 1 to 4.
    const float middle = std::clamp(s.middle, 0.0f, s.lifetime);
    for (std::size_t i = 0; i < 2; ++i) {
        ParticleSegment segment;
        const auto& head = s.headCells[i];
        const auto& tail = s.tailCells[i];
        segment.SetTimeRange(i == 0 ? 0.0f : middle, i == 0 ? middle : s.lifetime, static_cast<float>(head[2]));
        // Three keys serve two segments. The middle one ends the first and starts the second, so
        // colour and size do not jump between them.
        segment.SetColorRange(s.colours[i], s.colours[i + 1]);
        segment.SetSizeRange(s.sizes[i], s.sizes[i + 1]);
        segment.SetHeadCellRange(head[0], head[1]);
        segment.SetTailCellRange(tail[0], tail[1]);
        e.SetSegment(i, segment);
    }
}

}  // namespace tessera
