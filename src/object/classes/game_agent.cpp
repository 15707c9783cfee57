#include "object/classes/game_agent.h"

#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

const ModelInstanceSaveHooks*& ModelSaveHooks() {
    static const ModelInstanceSaveHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

void GameAgent::SaveState(platform::objects::MemoryStream& stream) {
    Agent::SaveState(stream);
    for (std::uint32_t id = kFirstOrderId; id < kFirstOrderId + kOrderIdCount; ++id) {
        SaveSubscriptions(stream, id, kOrderBlockLimit);
    }
}

void GameAgent::LoadState(platform::objects::MemoryStream& stream) {
    Agent::LoadState(stream);
    for (std::uint32_t id = kFirstOrderId; id < kFirstOrderId + kOrderIdCount; ++id) {
        if (stream.Failed()) return;
        LoadSubscriptions(stream, id, kOrderBlockLimit);
    }
}

void SetModelInstanceSaveHooks(const ModelInstanceSaveHooks* hooks) {
    ModelSaveHooks() = hooks;
}

void VisibleAgent::SaveState(platform::objects::MemoryStream& stream) {
    GameAgent::SaveState(stream);
    const ModelInstanceSaveHooks* const hooks = ModelSaveHooks();
    if (hooks != nullptr && hooks->save != nullptr) hooks->save(stream, model);
    stream.WriteUInt32(visibleWord);
}

void VisibleAgent::LoadState(platform::objects::MemoryStream& stream) {
    GameAgent::LoadState(stream);
    const ModelInstanceSaveHooks* const hooks = ModelSaveHooks();
    if (hooks != nullptr && hooks->load != nullptr) hooks->load(stream, model);
    visibleWord = stream.ReadUInt32();
}

}  // namespace tessera
