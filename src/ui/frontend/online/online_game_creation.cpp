/*
 * Waits for two independent results of one hosting request: the service's answer and the session's
 * word. Start clears old results, registers the handlers and sends; the screen passes each event
 * to Answer, which stores it and lets Next decide. Next takes the handlers off as soon as the wait
 * is over, whichever way it ends.
 */
#include "ui/frontend/online/online_game_creation.h"

#include "net/net_session.h"
#include "net/online_connection.h"
#include "net/session_message.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/start/provider_game_start.h"

namespace tessera {
namespace {

namespace names = online_game_names;
using platform::objects::Event;
using protocol::OnlineStatus;
using protocol::StatusCode;

// Start and StopWatch both walk this list, so each registration has its matching removal.
constexpr int kRecords[] = {0, 1};

}  // namespace

CreationStep NextCreationStep(const std::optional<std::uint32_t> serviceResult,
                              const std::optional<std::uint32_t> sessionResult) {
    const std::uint32_t ok = StatusCode(OnlineStatus::kOk);
    // A refusal counts without the other result: a session refusal alone gives kFail, while a
    // service kOk alone gives kWait.
    if ((serviceResult && *serviceResult != ok) || (sessionResult && *sessionResult != ok))
        return CreationStep::kFail;
    return serviceResult && sessionResult ? CreationStep::kLobby : CreationStep::kWait;
}

const char* GameCreationFailureString(const std::uint32_t serviceResult) {
    switch (static_cast<OnlineStatus>(serviceResult)) {
        case OnlineStatus::kNameTaken:
            return names::kNameTakenString;
        case OnlineStatus::kNotConnected:
            return names::kNotConnectedString;
        case OnlineStatus::kAlreadyInGame:
            return names::kAlreadyInGameString;
        default:
            return names::kCreateFailedString;
    }
}

OnlineGameCreation::~OnlineGameCreation() {
    Abandon();
}

CreationStep OnlineGameCreation::Start(const GameDescription& entry, const std::uint8_t places,
                                       const std::string& mapPath, const std::uint32_t hostSeat) {
    if (running_) return CreationStep::kWait;
    running_ = true;
    serviceResult_.reset();
    sessionResult_.reset();
    frontend::ExpectServiceGameStart(true);
    // Registered before the request goes out, so that no answer can come before someone listens.
    for (const int record : kRecords)
        NetRegisterHandler(online_event::kGameCreated, handler_, &screen_, record);
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (online == nullptr || online->OnlineCreateGame(entry, places, mapPath, hostSeat) == 0) {
        // Stored as if the service had answered, so Next cleans up as for a refusal and
        // failureString() finds the matching message.
        serviceResult_ = StatusCode(OnlineStatus::kNotConnected);
        return Next();
    }
    return CreationStep::kWait;
}

CreationStep OnlineGameCreation::Answer(Event* const event) {
    // An event that arrives after the wait has ended is dropped here.
    if (!running_) return CreationStep::kWait;
    if (const OnlineEvent* const answer = OnlineEventOf(event)) {
        serviceResult_ = answer->status;
    } else if (const auto* const message = dynamic_cast<const SessionMessage*>(event)) {
        sessionResult_ = message->value;
    }
    return Next();
}

CreationStep OnlineGameCreation::Next() {
    const CreationStep step = NextCreationStep(serviceResult_, sessionResult_);
    switch (step) {
        case CreationStep::kWait:
            return step;
        case CreationStep::kLobby:
            // Unlike a failure, this keeps the expected game start, which the lobby's game still
            // needs.
            StopWatch();
            frontend::GetOnlineState().channelJoined = false;
            NetSetScreenBusy(true);
            return step;
        case CreationStep::kFail:
            break;
    }
    StopWatch();
    frontend::ForgetServiceGameStart();
    // A game the service made but this machine could not: its seat is given up.
    if (serviceResult_ == StatusCode(OnlineStatus::kOk))
        if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineLeaveGame();
    return step;
}

void OnlineGameCreation::Abandon() {
    // After kLobby the flag is already down, so the destructor leaves the expected start alone.
    if (!running_) return;
    StopWatch();
    frontend::ForgetServiceGameStart();
}

void OnlineGameCreation::StopWatch() {
    running_ = false;
    for (const int record : kRecords) NetUnregisterHandler(online_event::kGameCreated, &screen_, record);
}

const char* OnlineGameCreation::failureString() const {
    // When only the session refused, the service's result is empty or kOk; both fall to the
    // generic message.
    return GameCreationFailureString(serviceResult_.value_or(StatusCode(OnlineStatus::kOk)));
}

}  // namespace tessera
