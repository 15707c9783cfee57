/*
 * Gives game agents their base behaviour: wrapping count operations, release of the blocks handed
 * to them, and a saved record built in layers. GameAgent adds its subscription blocks after
 * Agent's record, and VisibleAgent adds the model, through the installed port, and then the colour
 * index.
 */
#include "object/classes/game_agent.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/memory.h"

namespace tessera {

namespace {

// Wraps as the 32-bit words these counts are, without signed overflow.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined, so the sum is taken modulo 2^32 on unsigned words: INT32_MAX +
    // 1 gives INT32_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t GameAgent::CountPlusOne(std::int32_t /*context*/, std::int32_t count) {
    return WrappingAdd(count, 1);
}

std::int32_t GameAgent::AddCountAndFreeBlock(std::int32_t /*context*/, std::int32_t count, void* block,
                                             std::int32_t total) {
    // The block is released whatever the count is, so the caller must not use it after the call.
    if (block != nullptr) platform::support::MemFree(block);
    return count != 0 ? WrappingAdd(total, count) : total;
}

void GameAgent::FreeBlock(std::int32_t /*context*/, std::int32_t /*count*/, void* block) {
    if (block != nullptr) platform::support::MemFree(block);
}

void GameAgent::IgnoreValues(std::int32_t /*first*/, std::int32_t /*second*/) {}

void GameAgent::SaveState(platform::objects::MemoryStream& stream) {
    Agent::SaveState(stream);
    SaveSubscriptionBlocks(stream, kFirstOrderId, kOrderIdCount, kOrderBlockLimit);
}

void GameAgent::LoadState(platform::objects::MemoryStream& stream) {
    Agent::LoadState(stream);
    LoadSubscriptionBlocks(stream, kFirstOrderId, kOrderIdCount, kOrderBlockLimit);
}

void SaveModelInstance(platform::objects::MemoryStream& stream, const ModelInstance* model) {
    ModelInstanceSavePort::Get().Save(stream, model);
}

void LoadModelInstance(platform::objects::MemoryStream& stream,
                       platform::objects::RefPtr<ModelInstance>& model) {
    ModelInstanceSavePort::Get().Load(stream, model);
}

void VisibleAgent::SaveState(platform::objects::MemoryStream& stream) {
    GameAgent::SaveState(stream);
    SaveModelInstance(stream, model.Get());
    stream.WriteUInt32(colourIndex);
}

void VisibleAgent::LoadState(platform::objects::MemoryStream& stream) {
    GameAgent::LoadState(stream);
    // Stopping here leaves model and colourIndex as they were when the base record was cut short.
    if (stream.Failed()) return;
    // With the default records this reads nothing, and colourIndex follows GameAgent's state
    // directly.
    LoadModelInstance(stream, model);
    StateLoader{stream}(colourIndex);
}

TESSERA_BIND_CLASS(VisibleAgent, "+q5i")

}  // namespace tessera
