/*
 * Supplies the default behaviour of the effect services, used while no other services are
 * installed in the port. Models do not load and emitters stay idle, but the factories still return
 * real manager objects, so callers can create, update and destroy effects without special cases.
 * The textured-effect manager does keep records and runs their callbacks.
 */
#include "world/effects/world_effect_services.h"

#include <map>
#include <string>

namespace tessera {
namespace {

using platform::objects::RefObject;
using platform::objects::RefPtr;

// Keeps each effect's end points, following its callback on every update.
class StandInTexturedEffects final : public TexturedEffectManager {
  public:
    // Keeps only the end points and the texture. Ids count up from 0 and are not given out again
    // after Destroy, so an old id does not reach a newer effect.
    std::int32_t Create(const Vector3& from, const Vector3& to, float, float, std::uint32_t, float, float,
                        float, RefPtr<RefObject> texture) override {
        const std::int32_t id = nextId_++;
        effects_[id] = Effect{from, to, std::move(texture), nullptr, nullptr};
        return id;
    }
    void SetCallback(const std::int32_t id, const TexturedEffectCallback callback,
                     void* const context) override {
        const auto found = effects_.find(id);
        // An unknown or destroyed id is ignored; indexing the map instead would add an empty
        // effect.
        if (found == effects_.end()) return;
        found->second.callback = callback;
        found->second.context = context;
    }
    void Destroy(const std::int32_t id) override { effects_.erase(id); }
    void Operation(std::int32_t) override {}
    void Operation3(float, float, float) override {}
    void Update(float) override {
        for (auto& [id, effect] : effects_) {
            // The callback gets references to the stored points and so writes straight into the
            // record. It must not destroy its own effect, since that would erase the map entry the
            // loop stands on.
            if (effect.callback != nullptr) effect.callback(effect.context, effect.from, effect.to);
        }
    }
    void Draw() override {}

  private:
    struct Effect {
        Vector3 from;
        Vector3 to;
        RefPtr<RefObject> texture;
        TexturedEffectCallback callback;
        void* context;
    };
    std::map<std::int32_t, Effect> effects_;
    std::int32_t nextId_ = 0;
};

class StandInWorldText final : public WorldTextManager {
  public:
    void Create(float, float, float, float, float, float, float, float) override {}
    void Update(float) override {}
    void Draw() override {}
};

}  // namespace

RefPtr<EffectModel> WorldEffectServices::LoadEffectModel(const char*) {
    return nullptr;
}

void WorldEffectServices::UpdateEmitters(float, const Vector3&, const Vector3&) {}

std::int32_t WorldEffectServices::SetEmitterDensityScale(const float scale) {
    // Both ends count as inside: 0 and 1 give 1, while 1.5 gives 0. The scale is only checked, not
    // stored.
    return scale >= 0.0f && scale <= 1.0f ? 1 : 0;
}

std::unique_ptr<TexturedEffectManager> WorldEffectServices::CreateTexturedEffectManager() {
    return std::make_unique<StandInTexturedEffects>();
}

std::unique_ptr<WorldTextManager> WorldEffectServices::CreateWorldTextManager(const char*, float) {
    return std::make_unique<StandInWorldText>();
}

WorldEffectServices& GetWorldEffectServices() {
    return WorldEffectPort::Get();
}

}  // namespace tessera
