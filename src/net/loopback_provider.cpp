#include "net/loopback_provider.h"

#include <algorithm>

#include "net/net_limits.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

// The local player's slot in a game of one machine.
constexpr std::uint8_t kLocalSlot = kHostSlot;

void DeliverValue(std::uint8_t id, std::uint32_t value) {
    SessionMessage message(id);
    message.value = value;
    NetDeliverSessionMessage(message, 0);
}

}  // namespace

TypeCode LoopbackProvider::Code() const {
    return net_names::kProviderLoop;
}

bool LoopbackProvider::Start(const NetConnectData& data) {
    started_ = true;
    SessionMessage joined(session_id::kSetupJoined);
    joined.value = 1;
    joined.slot = kLocalSlot;
    joined.player = data.player;
    joined.description = data.description;
    joined.watchFlags = data.watchFlags;
    NetDeliverSessionMessage(joined, 0);
    // Nobody has to fetch the map: it is ready as soon as the game is.
    if (data.mapPath.empty()) return true;
    SessionMessage ready(session_id::kMapReady);
    ready.texts = {data.mapPath, "1"};
    NetDeliverSessionMessage(ready, 0);
    return true;
}

void LoopbackProvider::Close(std::uint32_t reason, std::uint32_t value, std::uint32_t /*extra*/) {
    if (!started_) return;
    started_ = false;
    loading_ = false;
    pacer_.Stop();
    // The host's word that the local player left ends the game.
    SessionMessage left(session_id::kPlayerLeft);
    left.slot = kLocalSlot;
    left.words[0] = reason;
    left.words[1] = value;
    NetDeliverSessionMessage(left, 0);
}

bool LoopbackProvider::SendToSlots(std::span<const std::uint8_t> slots, MessageBuffer& buffer) {
    if (std::find(slots.begin(), slots.end(), kLocalSlot) == slots.end()) return false;
    platform::objects::MemoryStream out;
    if (!WriteTurnBlock(out, kLocalSlot, std::span<const std::uint8_t>(buffer.Data(), buffer.Length())))
        return false;
    return NetDeliverProviderMessage(session_id::kPlayerMessages, WrittenBytes(out), 0);
}

void LoopbackProvider::Request(NetProviderRequest request) {
    if (!started_ || request != NetProviderRequest::kStartGame) return;
    DeliverValue(session_id::kRequestEnded, 1);
    DeliverValue(session_id::kGameStart, 1);
    loading_ = true;
    // A replay's viewer loads nothing on its own record: the replay's game opens once it runs.
    if (NetIsReplayRecordActive()) FinishLoading();
}

void LoopbackProvider::FinishLoading() {
    // The only machine: its word that it loaded starts the game.
    if (!started_ || !loading_) return;
    loading_ = false;
    DeliverValue(session_id::kPlayerLoaded, kLocalSlot);
    DeliverValue(session_id::kGameRunning, 1);
}

void LoopbackProvider::SendTurns(std::uint32_t count) {
    for (std::uint32_t n = 0; n < count; ++n) {
        platform::objects::MemoryStream turn;
        WriteTurnHeader(turn, net_limits::kLoopTurnMs);
        NetDeliverProviderMessage(session_id::kTurn, WrittenBytes(turn), 0);
        ++turnsSent_;
    }
}

void LoopbackProvider::Update(std::uint32_t nowMs) {
    if (!started_) return;
    // A loaded game starts as far ahead as it stood when it was saved, not a fresh game's lead
    // on top of what it kept: else its orders reach it a turn later than the saved game's.
    if (!pacer_.Running())
        if (const auto held = NetTakeTurnTimeHeldAtSave())
            pacer_.LeadNextStartWith(*held / net_limits::kLoopTurnMs);
    SendTurns(pacer_.Due(nowMs));
}

std::unique_ptr<NetProvider> MakeLoopbackProvider() {
    return std::make_unique<LoopbackProvider>();
}

}  // namespace tessera
