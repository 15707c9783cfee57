#pragma once
// The one owner of the emitters that run on their own clock. It makes the particle emitters of
// models and keeps them in lists, ticks them every frame, and lets their particles live on after
// their model is gone: a released emitter stops emitting but stays ticked until its last particle
// has died. It also ticks free-standing model emitters.
#include <vector>

#include "base/vector3.h"
#include "model/model_emitter.h"
#include "model/particle_emitter.h"

namespace tessera {

class EmitterManager {
  public:
    // Held by the manager and, through the answer, by the caller (the model).
    // A copy of source's settings, or a new emitter for null.
    ParticleEmitterRef CreateParticleEmitter(const ParticleEmitter* source = nullptr);
    ModelEmitterRef CreateModelEmitter();
    void UpdateAll(float dt, const Vector3& vectorA, const Vector3& vectorB);
    // The first update of an emitter moves it to the running list.
    void AdoptParticleEmitter(ParticleEmitter* emitter);
    // The model's release: drops the model's reference. A running emitter is ticked until its
    // particles die; one that never ran goes at once.
    void ReleaseParticleEmitter(ParticleEmitterRef& emitter);
    void ReleaseModelEmitter(ModelEmitterRef& emitter);
    // Queues the draws of the released emitters' live particles (their models are gone), for the
    // flush that follows in the same frame.
    void QueueDyingEmitterDraws();
    // Drops the manager's reference on every emitter.
    void ClearAll();

    // Tests.
    std::size_t WaitingCount() const { return waiting_.size(); }
    std::size_t RunningCount() const { return running_.size(); }
    std::size_t DyingCount() const { return dying_.size(); }
    std::size_t ModelEmitterCount() const { return modelEmitters_.size() + releasedModelEmitters_.size(); }

  private:
    std::vector<ModelEmitterRef> modelEmitters_;
    std::vector<ParticleEmitterRef> running_;
    std::vector<ModelEmitterRef> releasedModelEmitters_;
    std::vector<ParticleEmitterRef> dying_;
    std::vector<ParticleEmitterRef> waiting_;
};

// Made on the first call.
EmitterManager& GetEmitterManager();
// Null before the first GetEmitterManager and after DestroyEmitterManager.
EmitterManager* FindEmitterManager();
void DestroyEmitterManager();

}  // namespace tessera
