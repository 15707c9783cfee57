/*
 * Follows a loopback game through two session events, keeping itself registered for just the one
 * it waits for. Host registers for the creation on both records; OnEvent then trades that for the
 * end of the start request on the active record, and starts the request. Success and failure both
 * drop the registrations before the client hears of them.
 */
#include "ui/frontend/start/loopback_game_host.h"

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "ui/frontend/menus/main_menu_names.h"
#include "ui/frontend/start/provider_game_start.h"

namespace tessera::frontend {
namespace {

constexpr std::uint32_t kEventGameCreated = 0x40090073;
constexpr std::uint32_t kEventRequestEnded = 0x4009007d;
constexpr int kLiveRecord = 0;
constexpr int kObserverRecord = 1;
enum : std::int32_t { kGameCreated = 1, kRequestEnded = 2 };

}  // namespace

// The session's handlers hold this object's address, so none may outlive it.
LoopbackGameHost::~LoopbackGameHost() {
    Unregister();
}

bool LoopbackGameHost::Host(const HostedGameRequest& request) {
    Unregister();
    if (!HostGame(net_names::kProviderLoop, request)) {
        NetResetProvider();
        return false;
    }
    NetRegisterHandler(kEventGameCreated, kGameCreated, this, kLiveRecord);
    NetRegisterHandler(kEventGameCreated, kGameCreated, this, kObserverRecord);
    return true;
}

void LoopbackGameHost::Unregister() {
    for (const int record : {kLiveRecord, kObserverRecord}) {
        NetUnregisterHandler(kEventGameCreated, this, record);
        NetUnregisterHandler(kEventRequestEnded, this, record);
    }
}

// The client is called last, and nothing of this object is touched afterwards.
void LoopbackGameHost::Fail(const char* const stringName) {
    Unregister();
    NetResetProvider();
    client_.OnHostedGameFailed(stringName);
}

int LoopbackGameHost::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (value == kGameCreated) {
        NetUnregisterHandler(kEventGameCreated, this, kLiveRecord);
        NetUnregisterHandler(kEventGameCreated, this, kObserverRecord);
        const auto* const message = dynamic_cast<const SessionMessage*>(event);
        // Value 1 means created and 0 a refused creation; another value or event type counts as a
        // failed connection.
        if (message == nullptr || message->value != 1) {
            Fail(message != nullptr && message->value == 0 ? main_menu_names::kGameCreateFailedString
                                                           : main_menu_names::kConnectFailedString);
            return 1;
        }
        const int record = NetGetActiveRecord();
        // Registered before the request starts, so that its end cannot be missed.
        NetRegisterHandler(kEventRequestEnded, kRequestEnded, this, record);
        NetStartActiveRecordRequest(record);
        return 1;
    }
    if (value == kRequestEnded) {
        Unregister();
        client_.OnHostedGameReady();
    }
    return 1;
}

}  // namespace tessera::frontend
