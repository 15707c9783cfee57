#pragma once
// Model emitters: each particle is its own copy of one small model that plays a randomly chosen
// sequence, flies away from the emitter's node under gravity and is posed and drawn like any
// model until its life runs out. Composite models hold theirs inline; free-standing ones live in
// the emitter manager. View-side: the draws come from the model emitters' own view stream.
#include <cstdint>
#include <vector>

#include "base/vector3.h"
#include "model/model_loader.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Model;
class RandomStream;
using ModelRef = platform::objects::RefPtr<Model>;

inline constexpr float kModelEmitterCapacityFactor = 1.5f;
// Radians either way; what a spread left unset gives.
inline constexpr float kModelEmitterDefaultSpread = 0.0f;
// One emitter keeps at most this many particle models.
inline constexpr std::size_t kMaxModelParticles = 1024;

struct ModelParticle {
    float life = 0;
    float age = 0;
    Float3 position{};
    Float3 velocity{};
    float scale = 1;
    ModelRef model;
};

class ModelEmitter : public platform::objects::RefObject {
  public:
    ModelEmitter();
    // The settings and a new copy of the particle model; no particles.
    ModelEmitter(const ModelEmitter& other);
    ModelEmitter& operator=(const ModelEmitter&) = delete;
    ~ModelEmitter() override;

    void SetVisible(bool on) { visible_ = on; }
    bool IsVisible() const { return visible_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }
    void SetSpeed(float v) { speed_ = v; }
    float GetSpeed() const { return speed_; }
    void SetGravity(float v) { gravity_ = v; }
    float GetGravity() const { return gravity_; }
    void SetParticleScale(float v) { scale_ = v; }
    float GetParticleScale() const { return scale_; }
    void SetLatitude(float v) { latitude_ = v; }
    float GetLatitude() const { return latitude_; }
    void SetLongitude(float v) { longitude_ = v; }
    float GetLongitude() const { return longitude_; }
    void SetEmissionRate(float v) { rate_ = v > 0 ? v : 0; }
    float GetEmissionRate() const { return rate_; }
    void SetLifetime(float v) { lifetime_ = v > 0 ? v : 0; }
    float GetLifetime() const { return lifetime_; }
    void SetParticleModel(const Model* model);
    Model* GetParticleModel() const { return particleModel_.Get(); }

    void ExpireAll();
    // The emitter's node transform is on top of the matrix stack.
    void Update(float dt, const Vector3& vectorA, const Vector3& vectorB);
    void Draw();

    std::size_t LiveCount() const { return live_.size(); }
    std::size_t Capacity() const { return store_.size(); }
    const ModelParticle& LiveParticle(std::size_t i) const { return store_[live_[i]]; }

  private:
    void EnsureCapacity();
    void SpawnModelParticle(ModelParticle& particle, float dt);
    void Move(ModelParticle& particle, float dt) const;

    float accumulator_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    float rate_ = 0, lifetime_ = 0, speed_ = 0, gravity_ = 0, scale_ = 1;
    float latitude_ = kModelEmitterDefaultSpread, longitude_ = kModelEmitterDefaultSpread;
    ModelRef particleModel_;
    std::vector<ModelParticle> store_;
    std::vector<std::uint32_t> live_, free_;
};
using ModelEmitterRef = platform::objects::RefPtr<ModelEmitter>;

// The sequence a particle model plays: each sequence whose weight is at most a unit random is a
// candidate, one picked uniformly; 0 without sequences or candidates.
std::int32_t ChooseParticleSequence(const Model& model, RandomStream& stream);
// The stream every model emitter draws from; reseeded with 0 when the models start.
RandomStream& ModelEmitterRandom();
void ResetModelEmitterRandom();

}  // namespace tessera
