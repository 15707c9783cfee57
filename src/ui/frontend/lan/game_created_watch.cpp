/*
 * Registers one listener for the creation event on both session records and removes it from both
 * again. The listener pointer is set exactly while the registrations stand, so stopping twice does
 * no harm.
 */
#include "ui/frontend/lan/game_created_watch.h"

#include "net/net_session.h"
#include "net/session_message.h"

namespace tessera::frontend {
namespace {

constexpr std::uint32_t kEventGameCreated = 0x40090073;
constexpr int kRecords[] = {0, 1};

}  // namespace

// A null listener just ends the running wait.
void GameCreatedWatch::Start(platform::objects::EventListener* const listener, const std::int32_t handler) {
    Stop();
    if (listener == nullptr) return;
    listener_ = listener;
    for (const int record : kRecords) NetRegisterHandler(kEventGameCreated, handler, listener_, record);
}

void GameCreatedWatch::Stop() {
    if (listener_ == nullptr) return;
    for (const int record : kRecords) NetUnregisterHandler(kEventGameCreated, listener_, record);
    listener_ = nullptr;
}

// A null event or one of another type counts as not created.
bool GameCreatedWatch::Created(const platform::objects::Event* const event) {
    const auto* const message = dynamic_cast<const SessionMessage*>(event);
    return message != nullptr && message->value == 1;
}

}  // namespace tessera::frontend
