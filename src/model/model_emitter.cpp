/*
 * Runs emitters whose particles are whole models held in the slots of one store, with live_ and
 * free_ listing slot indices. Update sizes the store, spawns from the matrix on top of the
 * transform stack, then ages, moves and poses the live particles in world space; Draw afterwards
 * draws the models so posed. Emitters share one random stream, so the order in which they are
 * updated affects what each one draws from it.
 */
#include "model/model_emitter.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/particle_emitter.h"

namespace tessera {

RandomStream& ModelEmitterRandom() {
    static RandomStream stream(RandomStreamKind::View);
    return stream;
}

void ResetModelEmitterRandom() {
    ModelEmitterRandom().Seed(0);
}

std::int32_t ChooseParticleSequence(const Model& model, RandomStream& stream) {
    const std::int32_t count = model.GetSequenceCount();
    if (count <= 0) return 0;
    const float r = UnitRandomFrom(stream);
    std::vector<std::int32_t> candidates;
    for (std::int32_t i = 0; i < count; ++i) {
        SequenceInfo info;
        if (model.GetSequenceInfo(i, info) && info.weight <= r) candidates.push_back(i);
    }
    if (candidates.empty()) return 0;
    // Scales a 32-bit random to an index, widened first so the product cannot overflow: with 2
    // candidates, 0x80000000 * 2 >> 32 = 1.
    const std::uint64_t pick = (std::uint64_t{stream.Next()} * candidates.size()) >> 32;
    return candidates[static_cast<std::size_t>(pick)];
}

ModelEmitter::ModelEmitter() = default;

ModelEmitter::ModelEmitter(const ModelEmitter& other)
    : RefObject(other),
      visible_(other.visible_),
      enabled_(other.enabled_),
      rate_(other.rate_),
      lifetime_(other.lifetime_),
      speed_(other.speed_),
      gravity_(other.gravity_),
      scale_(other.scale_),
      latitude_(other.latitude_),
      longitude_(other.longitude_),
      particleModel_(Model::Copy(other.particleModel_.Get())) {}

ModelEmitter::~ModelEmitter() = default;

void ModelEmitter::SetParticleModel(const Model* const model) {
    particleModel_.Reset();
    particleModel_ = Model::Copy(model);
}

void ModelEmitter::ExpireAll() {
    // Draw skips these at once; their slots return to free_ in the next Update.
    for (ModelParticle& p : store_) p.life = 0;
}

void ModelEmitter::EnsureCapacity() {
    const float wanted = std::min(lifetime_ * rate_ * kModelEmitterCapacityFactor, static_cast<float>(kMaxModelParticles));
    // The comparison also turns a NaN product into 0 before the cast.
    const auto count = static_cast<std::size_t>(wanted > 0 ? wanted : 0);
    GrowParticleStore(store_, live_, free_, count);
}

void ModelEmitter::Move(ModelParticle& p, const float dt) const {
    p.position[0] += dt * p.velocity[0];
    p.position[1] += dt * p.velocity[1];
    // Uses the velocity from before this step; with the two lines swapped, gravity would count one
    // and a half times.
    p.position[2] += dt * p.velocity[2] - dt * dt * gravity_ / 2;
    p.velocity[2] -= dt * gravity_;
}

void ModelEmitter::SpawnModelParticle(ModelParticle& p, const float dt) {
    RandomStream& random = ModelEmitterRandom();
    // A random part of the step spreads births over the frame, so particles of one frame do not
    // fly as a clump.
    const float age = UnitRandomFrom(random) * dt;
    p.age = age < lifetime_ ? age : 0;
    p.life = lifetime_ - p.age;
    const Matrix4& top = MatrixStackTop();
    const Vector3 origin = TransformPoint(Vector3{}, top);
    p.position = {origin.x, origin.y, origin.z};
    const float polar = (2 * UnitRandomFrom(random) - 1) * latitude_;
    const float azimuth = (2 * UnitRandomFrom(random) - 1) * longitude_;
    const Vector3 local{speed_ * std::sin(polar) * std::cos(azimuth), speed_ * std::sin(polar) * std::sin(azimuth),
                        speed_ * std::cos(polar)};
    const Vector3 through = TransformPoint(local, top);
    // Subtracting the transformed origin removes the translation and leaves the node's rotation
    // and scale in the velocity.
    p.velocity = {through.x - origin.x, through.y - origin.y, through.z - origin.z};
    Move(p, p.age);
    p.scale = scale_;
    // A reused slot keeps its model, so a copy is made only when the slot has none.
    if (!p.model) p.model = Model::Copy(particleModel_.Get());
    if (p.model) p.model->SetSequence(ChooseParticleSequence(*p.model, random), 0);
}

void ModelEmitter::Update(float dt, const Vector3& vectorA, const Vector3& vectorB) {
    // Written as a negation so that NaN becomes 0 as well as negative steps.
    if (!(dt > 0)) dt = 0;
    EnsureCapacity();
    if (visible_ && enabled_) {
        accumulator_ += GetParticleDensity() * rate_ * dt;
        const auto wanted = static_cast<std::int64_t>(accumulator_);
        std::int64_t spawned = 0;
        while (spawned < wanted && !free_.empty()) {
            const std::uint32_t index = free_.back();
            free_.pop_back();
            live_.push_back(index);
            SpawnModelParticle(store_[index], dt);
            ++spawned;
        }
        // Emission with no room left is not owed later.
        accumulator_ -= static_cast<float>(wanted);
    }
    // The particles are placed in world space.
    PushMatrixStack();
    // Spawning has to be finished by now, since it reads the node matrix that this replaces.
    LoadIdentityMatrixStack();
    for (std::size_t i = 0; i < live_.size();) {
        ModelParticle& p = store_[live_[i]];
        p.life -= dt;
        if (p.life <= 0) {
            p.life = 0;
            free_.push_back(live_[i]);
            // The last live index takes the expired one's place and i stays put, so the moved
            // particle is still handled in this pass.
            live_[i] = live_.back();
            live_.pop_back();
            continue;
        }
        Move(p, dt);
        p.age += dt;
        if (p.model) {
            p.model->AdvanceAnimationFrozen();
            p.model->DrawAt(Vector3{p.position[0], p.position[1], p.position[2]}, 0, Vector3{0, 0, 1}, p.scale,
                            vectorA, vectorB);
        }
        ++i;
    }
    PopMatrixStack();
}

void ModelEmitter::Draw() {
    for (const std::uint32_t index : live_) {
        ModelParticle& p = store_[index];
        // Skips particles that ExpireAll has ended since the last Update.
        if (p.life != 0 && p.model) p.model->DrawImmediate();
    }
}

}  // namespace tessera
