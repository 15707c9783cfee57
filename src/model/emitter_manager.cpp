/*
 * Moves emitters between lists of counted references, where the list an emitter is in is its
 * state. A particle emitter starts in waiting_, goes to running_ when adopted, and on release goes
 * from there to dying_ until its last particle is gone. Model emitters go from modelEmitters_
 * straight to releasedModelEmitters_. Removal fills the gap with the last entry, so the order
 * within a list carries no meaning. One manager, kept in Slot(), serves all callers of the free
 * functions at the end.
 */
#include "model/emitter_manager.h"

#include <algorithm>
#include <memory>

#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"

namespace tessera {
namespace {

std::unique_ptr<EmitterManager>& Slot() {
    static std::unique_ptr<EmitterManager> manager;
    return manager;
}

// The list's last entry takes the freed place.
template <typename List, typename T> bool RemoveFrom(List& list, const T* object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() != object) continue;
        list[i] = std::move(list.back());
        list.pop_back();
        return true;
    }
    return false;
}

// Drops the references one at a time from the end, so the entry added last is let go first.
template <typename List> void ClearBackwards(List& list) {
    while (!list.empty()) list.pop_back();
}

}  // namespace

ParticleEmitterRef EmitterManager::CreateParticleEmitter(const ParticleEmitter* const source) {
    ParticleEmitterRef emitter(source != nullptr ? new ParticleEmitter(*source) : new ParticleEmitter());
    // The list and the caller each hold a reference from here on. A waiting emitter is not ticked
    // by UpdateAll until AdoptParticleEmitter moves it.
    waiting_.push_back(emitter);
    return emitter;
}

ModelEmitterRef EmitterManager::CreateModelEmitter() {
    ModelEmitterRef emitter(new ModelEmitter());
    modelEmitters_.push_back(emitter);
    return emitter;
}

void EmitterManager::UpdateAll(const float dt, const Vector3& vectorA, const Vector3& vectorB) {
    for (std::size_t i = modelEmitters_.size(); i-- > 0;) modelEmitters_[i]->Update(dt, vectorA, vectorB);
    // A released model emitter flies its particles out and then goes, like a dying particle emitter.
    for (std::size_t i = releasedModelEmitters_.size(); i-- > 0;) {
        releasedModelEmitters_[i]->Update(dt, vectorA, vectorB);
        if (releasedModelEmitters_[i]->LiveCount() != 0) continue;
        releasedModelEmitters_[i] = std::move(releasedModelEmitters_.back());
        releasedModelEmitters_.pop_back();
    }
    // Going from the end makes removal safe in the loops that drop entries: the entry moved into
    // the gap came from a higher index and has already had its tick. With three entries, dropping
    // index 1 puts the old index 2 there, and the loop goes on to 0.
    for (std::size_t i = running_.size(); i-- > 0;) running_[i]->Tick(dt);
    for (std::size_t i = dying_.size(); i-- > 0;) {
        dying_[i]->Tick(dt);
        if (dying_[i]->LiveCount() != 0) continue;
        dying_[i] = std::move(dying_.back());
        dying_.pop_back();
    }
}

void EmitterManager::QueueDyingEmitterDraws() {
    for (const ParticleEmitterRef& emitter : dying_) {
        if (emitter->LiveCount() == 0) continue;
        const Matrix4& at = emitter->GetMatrix();
        const Vector3& eye = GetDrawCameraPosition();
        const float dx = at.m[12] - eye.x, dy = at.m[13] - eye.y, dz = at.m[14] - eye.z;
        SortedQueueEntry entry;
        entry.kind = kSortedParticleEmitter;
        entry.priority = emitter->GetSortPriority();
        // The squared distance is enough for sorting, as it grows with the real one: offsets 3, 4
        // and 0 give 25, not 5.
        entry.distance = dx * dx + dy * dy + dz * dz;
        // The queue entry gets a plain pointer from Get(), so dying_ has to keep the emitter until
        // the queue has been drawn.
        entry.object = emitter.Get();
        AppendSortedEntry(entry);
    }
}

void EmitterManager::AdoptParticleEmitter(ParticleEmitter* const emitter) {
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        // An emitter that is not waiting is left where it is, so adopting it twice does not list
        // it twice.
        if (waiting_[i].Get() != emitter) continue;
        running_.push_back(std::move(waiting_[i]));
        waiting_[i] = std::move(waiting_.back());
        waiting_.pop_back();
        return;
    }
}

void EmitterManager::ReleaseParticleEmitter(ParticleEmitterRef& emitter) {
    ParticleEmitter* const e = emitter.Get();
    if (e == nullptr) return;
    // Kept alive here while it moves between the lists.
    const ParticleEmitterRef hold(e);
    emitter.Reset();
    if (RemoveFrom(running_, e)) {
        e->SetFlag(kParticleReleased, true);
        dying_.push_back(hold);
        return;
    }
    // One that never ran has no place in dying_: its list reference goes here and the local one at
    // return. An emitter found in neither list, as after ClearAll, only loses the caller's
    // reference.
    if (RemoveFrom(waiting_, e)) e->SetFlag(kParticleReleased, true);
}

void EmitterManager::ReleaseModelEmitter(ModelEmitterRef& emitter) {
    ModelEmitter* const e = emitter.Get();
    if (e == nullptr) return;
    ModelEmitterRef hold(e);
    emitter.Reset();
    e->SetVisible(false);
    // Only an emitter still in the active list moves on, so it cannot enter the released list
    // twice.
    if (RemoveFrom(modelEmitters_, e)) releasedModelEmitters_.push_back(std::move(hold));
}

void EmitterManager::ClearAll() {
    ClearBackwards(modelEmitters_);
    ClearBackwards(running_);
    ClearBackwards(releasedModelEmitters_);
    ClearBackwards(dying_);
    ClearBackwards(waiting_);
}

EmitterManager& GetEmitterManager() {
    if (!Slot()) Slot() = std::make_unique<EmitterManager>();
    return *Slot();
}

EmitterManager* FindEmitterManager() {
    return Slot().get();
}

void DestroyEmitterManager() {
    if (!Slot()) return;
    // The lists are emptied while Slot() still holds the manager, so a model destroyed along the
    // way can still find it.
    Slot()->ClearAll();
    Slot().reset();
}

}  // namespace tessera
