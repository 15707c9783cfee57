#include "ui/frontend/setup_session.h"

#include "base/message_log.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {

bool NetSetupSession::MayEdit(int record) {
    return NetCanEditSetup(record);
}

// The record marks this client as the one that edits its setup (the host, or the only player of
// a loopback game) until the game loads.
bool NetSetupSession::IsHost(int record) {
    const NetSession* const session = GetNetSession();
    if (session == nullptr) return false;
    const ConnectionRecord& r = session->Record(record);
    return r.mayEditSetup && r.State() < kRecordLoading;
}

void NetSetupSession::StoreGameData(std::span<const std::uint8_t> bytes, int record) {
    const NetSession* const session = GetNetSession();
    if (session == nullptr || session->ActiveRecord() != record || !IsHost(record)) return;
    NetSetSetupBlob(bytes, record);
}

// The session has no provider call for these yet; until it does they are logged so that a
// refused or removed player is at least visible.
void NetSetupSession::SetGroupSize(std::uint32_t) {}

void NetSetupSession::RefusePlayer(std::uint8_t slot, std::uint32_t reason) {
    LogMessageF(5, "setup: refusing slot %u (reason %u)", slot, reason);
}

void NetSetupSession::KickPlayer(std::uint8_t slot, std::uint32_t reason) {
    LogMessageF(5, "setup: removing slot %u (reason %u)", slot, reason);
}

void NetSetupSession::ReportSetupError(std::uint32_t code) {
    LogMessageF(5, "setup: error %u", code);
}

void NetSetupSession::SendToHost(std::uint8_t messageId, std::uint8_t value, int record) {
    DirectMessage message(messageId);
    const char text[1] = {static_cast<char>(value)};
    message.SetText(text, 1);
    const std::uint8_t host[1] = {kHostPlayerRef};
    SendDirectMessage(host, message, record);
}

std::uint8_t NetSetupSession::LocalSlot(int record) {
    return NetGetSlotOfPlayer(NetGetLocalPlayer(record), record);
}

std::uint32_t NetSetupSession::TickCount() {
    return NetTimeNow();
}

}  // namespace tessera::frontend
