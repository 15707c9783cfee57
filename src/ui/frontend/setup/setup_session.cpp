/*
 * Carries out the setup models' requests on the live network session, mostly by passing them to
 * the Net functions for the record given. The class holds no state of its own, so each answer
 * reflects the session at the time of the call. Publishing depends on IsHost, which stops it once
 * the record starts loading. Player references and network slots are different numbers, and
 * several methods translate between them before they ask for a name or send a message.
 */
#include "ui/frontend/setup/setup_session.h"

#include "base/message_log.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/support/debug_log.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/start/provider_game_start.h"
#include "world/map/map_caches.h"

namespace tessera::frontend {

// Both outputs are written only on success, so the caller's values survive a false return. Of a
// longer text, only the first byte counts.
bool ReadSetupMessageByte(const platform::objects::Event* const event, std::uint8_t& player, std::uint8_t& value) {
    const DirectMessage* const message = AsDirectMessage(event);
    if (message == nullptr || message->text.length < 1) return false;
    player = message->player;
    // Undoes the cast in SendToHost: where char is signed, a value of 200 travels as -56 and
    // becomes 200 again here.
    value = static_cast<std::uint8_t>(message->text.text[0]);
    return true;
}

bool NetSetupSession::MayEdit(int record) {
    return NetCanEditSetup(record);
}

// The record marks this client as the one that edits its setup (the host, or the only player of
// a loopback game) until the game loads.
bool NetSetupSession::IsHost(int record) {
    const NetSession* const session = GetNetSession();
    if (session == nullptr) return false;
    const ConnectionRecord& r = session->Record(record);
    // The comparison relies on the order of the record states: those before loading must have
    // lower values than kRecordLoading.
    return r.mayEditSetup && r.State() < kRecordLoading;
}

void NetSetupSession::StoreGameData(std::span<const std::uint8_t> bytes, int record) {
    const NetSession* const session = GetNetSession();
    // Bytes for a record that is not the active one, or that this client does not host, are
    // dropped and the caller is not told.
    if (session == nullptr || session->ActiveRecord() != record || !IsHost(record)) return;
    NetSetSetupBlob(bytes, record);
}

void NetSetupSession::SetGroupSize(std::uint32_t) {}

// The host's session turns the player away; the player hears why as its game ends.
void NetSetupSession::RefusePlayer(std::uint8_t slot, std::uint32_t reason) {
    // The interface passes no record here, so the refusal goes to the active one. The result only
    // picks the log level and text; the caller does not learn of a failure.
    const bool refused = NetRefusePlayer(slot, reason, NetGetActiveRecord());
    platform::support::DebugLog(
        refused ? platform::support::LogLevel::kInfo : platform::support::LogLevel::kWarning,
        refused ? "setup: slot %u refused (reason %u)" : "setup: slot %u could not be refused (reason %u)",
        unsigned{slot}, unsigned{reason});
}

// Only logged so that a removed player or a setup error is at least visible.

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
    // The session knows the host by its player reference, the player of the host's slot.
    const std::uint8_t host[1] = {NetGetPlayerOfSlot(kHostSlot, record)};
    // The receivers are given as a list of player references, here a list of one.
    SendDirectMessage(host, message, record);
}

std::uint8_t NetSetupSession::LocalSlot(int record) {
    return NetGetSlotOfPlayer(NetGetLocalPlayer(record), record);
}

std::vector<std::uint8_t> NetSetupSession::LocalSessionInfo(const int record) {
    PlayerInfo info;
    // An empty result can mean either that no info was found for the local player or that its info
    // has length 0.
    if (!NetGetPlayerInfo(NetGetLocalPlayer(record), info, record)) return {};
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(info.text.data());
    // The length limits the copy, not a terminator, so a zero byte inside the info is kept.
    return {bytes, bytes + info.textLength};
}

std::uint32_t NetSetupSession::TickCount() {
    return NetTimeNow();
}

std::uint8_t NetSetupSession::SlotOfPlayer(const std::uint8_t player, const int record) {
    return NetGetSlotOfPlayer(player, record);
}

std::string NetSetupSession::NameOfSlot(const std::uint8_t slot, const int record) {
    // Slot 0 gets an empty name without asking the session.
    if (slot == 0) return {};
    const char* const name = NetGetPlayerName(NetGetPlayerOfSlot(slot, record), record);
    // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
    return name != nullptr ? name : "";
}

void NetSetupSession::Subscribe(platform::objects::EventListener& listener, const SessionSubscription& what,
                                const int record) {
    // One counter runs through both loops: with three events and two messages, the events get 0 to
    // 2 and the messages 3 and 4. A model's HandleEvent tells them apart by these numbers, so
    // reordering either list means changing the model too.
    std::int32_t handler = 0;
    for (const std::uint32_t code : what.events) NetRegisterHandler(code, handler++, &listener, record);
    for (const std::uint8_t id : what.messages) RegisterMessageListener(id, handler++, &listener, record);
}

void NetSetupSession::Unsubscribe(platform::objects::EventListener& listener, const SessionSubscription& what,
                                  const int record) {
    // Handler numbers are not needed here; the code or id, the listener and the record name the
    // entry, so pass the same ones as to Subscribe.
    for (const std::uint32_t code : what.events) NetUnregisterHandler(code, &listener, record);
    for (const std::uint8_t id : what.messages) UnregisterMessageListener(id, &listener, record);
}

// The game being started takes the map; what the record's description then says is read back.
bool NetSetupSession::ApplyMapPath(const char* const path, int /*record*/, GameDescription& description,
                                   MapPlayers& players) {
    // The order matters: the path is set first, the description is then read back, and that
    // description is applied to the game. The first failure skips the rest, so after a false
    // return the description may have changed while players is untouched.
    if (!SetGameMapPath(path) || !GetCurrentGameDescription(description) ||
        !ApplyGameDescriptionToGame(description))
        return false;
    // Reads the map by the path the description now holds, not by the argument, so that both
    // outputs speak of the same map.
    players = ReadMapPlayers(description.mapPath.data());
    return true;
}

std::uint32_t NetSetupSession::MapKind(const char* const path) {
    // Only the return value is wanted, so the four outputs are null. Nonzero gives kind 0 and zero
    // gives kind 2; no other kind comes from here.
    return GetCachedMapInfo(MapOfGamePath(path).c_str(), nullptr, nullptr, nullptr, nullptr) != 0 ? 0 : 2;
}

void NetSetupSession::LeaveGame(const std::uint32_t reason, const int record) {
    NetLeaveGame(reason, 0, record);
}

}  // namespace tessera::frontend
