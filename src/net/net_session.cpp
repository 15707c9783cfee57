/*
 * Keeps one network session: what a provider delivers is screened, queued and taken out in order,
 * then applied to one of two connection records, while local commands gather in a turn buffer
 * until they are flushed. OnProviderMessage queues, ProcessPending takes out, and DispatchMessage
 * hands a message to the turn decoder or to a handler from a table. Both records share the queue,
 * the clock values and the provider; the active index says which one the provider's messages
 * reach. Free functions such as NetGetGameTime look the session up when called and answer a plain
 * default without one. NetSessionCreate needs a game context and must come before handlers are
 * registered.
 */
#include "net/net_session.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "base/error_reporter.h"
#include "base/key_value_file.h"
#include "base/message_log.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/player_result_notice.h"
#include "net/connect_request.h"
#include "net/loopback_provider.h"
#include "net/net_names.h"
#include "net/online_provider.h"
#include "net/player_result.h"
#include "net/tcp_provider.h"
#include "platform/app/application.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/registry.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

// Log levels: refused input and desyncs go out at the first, waits for the host and the fatal
// error note at the second.
constexpr int kRefusedLevel = 5;
constexpr int kWaitLevel = 3;

// The owner of the session. As a function-local static it exists from its first use, whatever
// order the program's static objects are built in. Other code goes through GetNetSession, which
// also checks the context entry.
std::unique_ptr<NetSession>& OwnedSession() {
    static std::unique_ptr<NetSession> session;
    return session;
}

// Raised by NetSessionFatalErrorHook before it tries to save, so a save that fails is counted too.
// Atomic, so that it may be raised and read on different threads.
std::atomic<std::uint32_t> gStateFileWrites{0};

// Built on first use, so a provider may register itself even while static objects are still being
// set up. The loopback is not in here; Connect picks it by its code.
std::map<TypeCode, NetProviderFactory>& ProviderFactories() {
    static std::map<TypeCode, NetProviderFactory> factories;
    return factories;
}

// "NONE" counts as local too: a session without a provider is not remote, and its commands take
// the loopback path in FlushCommands.
bool IsLocalProvider(TypeCode code) {
    return code == net_names::kProviderLoop || code == net_names::kProviderNone;
}

// Messages only the host may send: turns (30, the host assembles them and stamps each block's
// slot), and what stalls the clock (34, 36) or removes players (23).
bool IsHostMessage(std::uint8_t id) {
    return id == session_id::kTurn || id == session_id::kPlayerLeft || id == session_id::kAckList ||
           id == session_id::kWaitBegin;
}

// Stops at 0 where plain unsigned subtraction would wrap: 5 less 8 gives 0, not 4294967293.
std::uint32_t SaturatingSub(std::uint32_t a, std::uint32_t b) {
    return a > b ? a - b : 0;
}

// An unsigned sum that wrapped is smaller than either operand. 0xFFFFFFF0 plus 0x20 wraps to 0x10,
// which is below a, so the answer is 0xFFFFFFFF.
std::uint32_t SaturatingAdd(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t sum = a + b;
    return sum < a ? 0xFFFFFFFFu : sum;
}

// The session's own handlers of pause and resume commands, on every participant alike.
int OnPauseCommand(std::int32_t /*argument*/, platform::objects::Event* event) {
    const CommandMessage* const command = AsCommandMessage(event);
    if (command == nullptr) return 0;
    // A player who has used up the pauses of a network game is refused everywhere, so every
    // participant keeps the same state.
    if (!NetCanPlayerPause(command->player, command->origin)) return 0;
    // The command's origin serves as the record index, so a pause falls on the record whose game
    // it came from.
    return NetPauseGame(command->player, command->origin) ? 1 : 0;
}

// A resume is not tied to the player who paused: only the record is passed on, and no pause count
// is checked here.
int OnResumeCommand(std::int32_t /*argument*/, platform::objects::Event* event) {
    const CommandMessage* const command = AsCommandMessage(event);
    if (command == nullptr) return 0;
    return NetResumeGame(command->origin) ? 1 : 0;
}

// A direct message starts as the session's provider begins one.
class ProviderDirectMessages final : public DirectMessagePreparation {
  public:
    void Prepare(MessageBuffer& buffer) override {
        // The session is looked up on each call rather than kept, because this object is static
        // and outlives any session. Without a session or a provider the buffer stays as it was,
        // with no header.
        NetSession* const session = GetNetSession();
        if (session && session->Provider())
            session->Provider()->BeginMessage(buffer, NetMessageKind::kDirect);
    }
};
}  // namespace

DirectMessagePreparation& SessionDirectMessages() {
    static ProviderDirectMessages messages;
    return messages;
}

// Runs once for a new session, from NetSessionCreate. Connect later puts both the locale and the
// password into the connect request.
void NetSession::ReadNetworkSettings() {
    std::int32_t value = 0;
    const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
    if (store && store->Load(net_names::kLocaleSettingsFile))
        store->GetInt(net_names::kLocaleSettingsSection, net_names::kLocaleSettingsKey, value);
    // 0 stands for "not set": it is the starting value, and a 0 written in the file selects the
    // default as well.
    locale_ = value != 0 ? static_cast<TypeCode>(value) : net_names::kDefaultLocale;
    // One byte more than the longest password, for the terminator.
    char password[kConnectPasswordBytes + 1] = {};
    if (!platform::support::RegistryGetText(net_names::kPasswordSettingsSection,
                                            net_names::kPasswordSettingsKey, password, sizeof password))
        password[0] = '\0';
    // A failed read has set the first byte to the terminator by now, so the password becomes empty
    // whatever else the buffer holds.
    SetPassword(std::string(password));
}

namespace {

// The index check the Net functions below rely on: an index other than 0 or 1, or no session,
// gives null. The record belongs to the session, so the pointer must not be kept past
// NetSessionDestroy.
ConnectionRecord* RecordOf(int record) {
    NetSession* const session = GetNetSession();
    return session && (record == 0 || record == 1) ? &session->Record(record) : nullptr;
}

// Finds the entry by player reference, not by slot. Look it up again for each use: a player
// leaving or a reset of the record changes the table.
SlotEntry* EntryOf(std::uint8_t player, int record) {
    ConnectionRecord* const r = RecordOf(record);
    return r ? r->slots.FindReference(player) : nullptr;
}

}  // namespace

// The value ProcessPending adds to the running message hash. A turn is hashed over its whole
// payload, a player-left message over its first three fields. Participants can only compare hashes
// if they all compute this alike, so byte order, rotation and constants must stay as they are.
std::uint32_t MessageHashTerm(std::uint8_t id, std::span<const std::uint8_t> payload) {
    if (id == session_id::kTurn) {
        std::uint32_t h = 0;
        std::size_t i = 0;
        for (; i + 4 <= payload.size(); i += 4) {
            // Built byte by byte, low byte first, so the result does not depend on the machine's
            // own byte order. The top byte is cast before its shift because it would otherwise be
            // a signed int, and a value of 0x80 or more would run into the sign bit.
            const std::uint32_t word = payload[i] | (payload[i + 1] << 8) | (payload[i + 2] << 16) |
                                       (static_cast<std::uint32_t>(payload[i + 3]) << 24);
            h = RotateLeft3(h ^ word);
        }
        // The one to three bytes left over go in singly: a payload of 10 bytes makes two words and
        // then two single steps.
        for (; i < payload.size(); ++i) h = RotateLeft3(h ^ payload[i]);
        return 30 + HashWordTerms(h);
    }
    // Every id but a turn comes here; ProcessPending calls this only for turns and player-left
    // messages. Four bytes, one byte and four bytes are read, and anything behind them does not
    // count.
    MemoryStream in(payload.data(), static_cast<std::uint32_t>(payload.size()));
    const std::uint32_t a = in.ReadUInt32();
    const std::uint8_t b = in.ReadUInt8();
    const std::uint32_t c = in.ReadUInt32();
    return 23 + HashWordTerms(a) + HashByteTerm(b) + HashWordTerms(c);
}

// --- NetSession ---

NetSession::NetSession() : providerCode_(net_names::kProviderNone) {
    // The member needs some action id until DeferCommand gives it a real one.
    deferredCommand_.Init(action::kSessionByte);
    SetGameSpeed(1);
    PrepareTurnBuffer();
}

NetSession::~NetSession() = default;

bool NetSession::IsRemote() const {
    return !IsLocalProvider(providerCode_);
}

// Starts the turn buffer anew with the provider's own header, if it writes one. commandStart_
// marks where the commands begin: after a header of 3 bytes it is 3. The header belongs to the
// provider, so this must run again whenever provider_ changes, and commands still pending are
// dropped.
void NetSession::PrepareTurnBuffer() {
    turnBuffer_.Clear();
    if (provider_) provider_->BeginMessage(turnBuffer_, NetMessageKind::kTurnData);
    commandStart_ = turnBuffer_.Length();
}

void NetSession::ClearTurnBuffer() {
    PrepareTurnBuffer();
}

// Ends the game on a record and puts it back to idle. A record already idle is left alone, so a
// repeated call does nothing and saves no second replay. The replay is saved first, while the
// record and the recording still hold the game's data.
void NetSession::ResetRecord(int index) {
    ConnectionRecord& record = Record(index);
    if (record.State() == kRecordIdle) return;
    if (index == kGameRecord) {
        // The game just played stays as the last replay.
        SaveLastReplay();
        // The mark holds for one game only, so the next game on this record starts without it.
        doNotRecord_ = false;
    }
    record.ResetFields();
    // The hash, clock, turn and checksum values belong to the game record alone, so they start
    // over only with it. Resetting the replay record restores just the speed multiplier and the
    // frozen clock, and a game still on the other record keeps its time and turn numbers.
    if (index == kGameRecord) {
        messageHash_ = 0;
        messageHashMark_ = 0;
        firstUpdate_ = true;
        lastUpdateMs_ = collectedMs_ = smoothedTurnMs_ = queuedTurnMs_ = 0;
        heldAtSaveMs_.reset();
        sessionFlags_ = {};
        gameTimeMs_ = 0;
        commandLock_ = 0;
        turnCounter_ = 0;
        syncChecksum_ = 0;
        cyclicStep_ = 0;
        SetGameSpeed(1);
        syncCheck_.Clear();
        pendingEmptyTurnMs_ = 0;
        recording_ = false;
        replayMode_ = ReplayMode::kNone;
        ResetReplayStreams();
    } else {
        timeMultiplier_ = 1;
        clockFrozen_ = false;
    }
    if (index == active_) {
        // Commands still waiting were meant for the game that just ended and must not go out in
        // the next one.
        ClearTurnBuffer();
    } else {
        // Messages of the replay stream that still wait in the queue would otherwise be applied
        // after the reset.
        queue_.RemoveReplayMessages();
    }
    // 1 - index is the other record: 0 gives 1 and 1 gives 0. With both idle the game record is
    // active again, ready for the setup message of the next game.
    if (Record(1 - index).State() == kRecordIdle) active_ = kGameRecord;
}

// --- queue ---

bool NetSession::PostMessageData(std::uint8_t id, PayloadBlock payload, std::uint32_t length,
                                 std::uint8_t recordFlag, std::uint8_t senderSlot) {
    std::uint16_t turnTime = 0;
    // A turn begins with its time in milliseconds, 16 bits with the low byte first: the bytes 0x2C
    // 0x01 mean 300. It must be read here, before the payload moves into the queue; a turn shorter
    // than two bytes counts as no time.
    const bool isTurn = id == session_id::kTurn && payload && length >= 2;
    if (isTurn) turnTime = static_cast<std::uint16_t>(payload.get()[0] | (payload.get()[1] << 8));
    QueuedMessage message;
    message.id = id;
    message.recordFlag = recordFlag;
    message.senderSlot = senderSlot;
    message.payload = std::move(payload);
    message.length = length;
    const MessageQueue::PostResult result = queue_.Post(std::move(message));
    if (result != MessageQueue::PostResult::kQueued) {
        LogMessageF(kRefusedLevel, "network session: message %u of %u bytes refused (%s)", unsigned{id},
                    length,
                    result == MessageQueue::PostResult::kBadId      ? "id"
                    : result == MessageQueue::PostResult::kTooLarge ? "too large"
                                                                    : "queue full");
        return false;
    }
    // Added only once the queue has taken the turn, so a refused one leaves no time behind.
    // ReceiveTurn takes the same amount off again when the turn is handled.
    if (isTurn) queuedTurnMs_ = SaturatingAdd(queuedTurnMs_, turnTime);
    return true;
}

bool NetSession::PostMessage(std::uint8_t id, MemoryStream& stream, std::uint8_t recordFlag) {
    std::uint32_t length = 0;
    PayloadBlock payload = TakePayload(stream, length);
    return PostMessageData(id, std::move(payload), length, recordFlag);
}

// The gate for what a provider delivers. Sender slot 0 is the provider itself and kHostSlot the
// host; a turn from slot 3 is logged and dropped, while a chat or checksum message from there goes
// on.
bool NetSession::OnProviderMessage(std::uint8_t id, std::span<const std::uint8_t> payload,
                                   std::uint8_t senderSlot) {
    if (providerCode_ == net_names::kProviderNone) return false;
    if (IsHostMessage(id) && senderSlot != 0 && senderSlot != kHostSlot) {
        LogMessageF(kRefusedLevel, "network session: message %u from slot %u refused: only the host sends it",
                    unsigned{id}, unsigned{senderSlot});
        return false;
    }
    // Checked on the full size, before it is narrowed to 32 bits and before anything is copied, so
    // an oversized message costs no allocation.
    if (payload.size() > net_limits::kMaxMessageBytes) {
        LogMessageF(kRefusedLevel, "network session: message %u of %zu bytes refused", unsigned{id},
                    payload.size());
        return false;
    }
    const auto length = static_cast<std::uint32_t>(payload.size());
    // The queue gets a copy, because the span's bytes are the provider's own and the message is
    // handled later.
    return PostMessageData(id, CopyPayload(payload.data(), length), length, kFromProvider, senderSlot);
}

// Handles queued messages in order until one turn of a running game has been handled (true), or
// until the queue is empty, the session is held, or a turn has to wait (false). At most one such
// turn runs per call, so the caller can advance the clock between turns.
bool NetSession::ProcessPending(bool allowTurn) {
    // The hold is tested before every message because a handler may set it; the messages behind
    // then stay queued.
    while (!queue_.Empty() && !hold_) {
        const QueuedMessage& front = queue_.Front();
        if (front.id >= session_id::kFirstEventMessage) {
            // Taken out before it is handled: a handler may post messages or clear some from the
            // queue, which would leave a reference to its front dangling.
            const QueuedMessage message = queue_.PopFront();
            DispatchEventMessage(message);
            continue;
        }
        // Says whether the message drives the game on record 0: live messages do while that record
        // is active, replayed ones while a recorded game is watched. A live turn that arrives
        // during watching goes to record 1, so it is not hashed and does not end the loop.
        const bool ofGame = (front.recordFlag != kFromReplay && active_ == kGameRecord) ||
                            (front.recordFlag == kFromReplay && active_ == kReplayRecord);
        const bool hashed = ofGame && Record(0).State() >= kRecordRunning &&
                            (front.id == session_id::kTurn || front.id == session_id::kPlayerLeft);
        if (hashed) {
            // Without leave, the clock stops in front of the next turn or player-left message.
            if (!allowTurn) return false;
            // Hashed while the message is still in the queue, since the span points into its
            // payload.
            const std::uint32_t e =
                MessageHashTerm(front.id, std::span<const std::uint8_t>(front.Data(), front.length));
            messageHash_ += HashWordTerms(e);
        }
        const QueuedMessage message = queue_.PopFront();
        DispatchMessage(message);
        // Only a turn ends the call. A player-left message is hashed too, but the loop goes on
        // behind it.
        if (hashed && message.id == session_id::kTurn) return true;
    }
    return false;
}

bool NetSession::PumpMessages() {
    if (ProcessPending(true)) return true;
    // With no turn waiting, a replay stream feeds its next records.
    const std::uint32_t queued = queue_.Size();
    const bool postedTurn = ReadReplayMessage();
    // The stream may post messages that are not turns, so the queue's size is compared as well.
    // Only when nothing at all was added is there no need for a second pass.
    if (!postedTurn && queue_.Size() == queued) return false;
    return ProcessPending(true);
}

// Callers drop a message that does not read, so its handler never sees one that is only partly
// filled.
bool NetSession::ReadMessage(MemoryStream& in, SessionMessage& message) {
    if (ReadSessionMessage(in, message)) return true;
    LogMessageF(kRefusedLevel, "network session: message %u does not read as its layout",
                unsigned{message.id});
    return false;
}

void NetSession::Deliver(ConnectionRecord& record, platform::objects::Event& event) {
    record.Dispatcher().Dispatch(event);
}

// --- what each message of a layout does on its record ---

const NetSession::InboundHandlers& NetSession::InboundHandlerTable() {
    // Built once, on first use. It is filled with DeliverInbound first, so a message without a
    // line of its own still reaches the record's listeners; one that must change the record needs
    // an entry here. DispatchMessage makes sure the id lies below the event messages and has a
    // layout before it indexes the table.
    static const InboundHandlers table = [] {
        InboundHandlers handlers;
        handlers.fill(&NetSession::DeliverInbound);
        handlers[session_id::kSetupJoined] = &NetSession::ReceiveSetupJoined;
        handlers[session_id::kSetupJoinedNoEdit] = &NetSession::ReceiveSetupJoined;
        handlers[session_id::kPlayerJoined] = &NetSession::ReceivePlayerJoined;
        handlers[session_id::kPlayerLeft] = &NetSession::ReceivePlayerLeft;
        handlers[session_id::kSetupBlob] = &NetSession::ReceiveSetupBlob;
        handlers[session_id::kGameStart] = &NetSession::ReceiveGameStart;
        handlers[session_id::kPlayerLoaded] = &NetSession::ReceivePlayerLoaded;
        handlers[session_id::kGameRunning] = &NetSession::ReceiveGameRunning;
        handlers[session_id::kChecksum] = &NetSession::ReceiveChecksum;
        // Validated by its read; nothing acts on it.
        handlers[session_id::kChecksumRecord] = &NetSession::IgnoreInbound;
        handlers[session_id::kAckList] = &NetSession::ReceiveAckList;
        handlers[session_id::kAck] = &NetSession::ReceiveAck;
        handlers[session_id::kWaitBegin] = &NetSession::ReceiveWaitBegin;
        handlers[session_id::kWaitEnd] = &NetSession::ReceiveWaitEnd;
        handlers[session_id::kPlayerValues] = &NetSession::ReceivePlayerValues;
        return handlers;
    }();
    return table;
}

void NetSession::DeliverInbound(const Inbound& inbound) {
    Deliver(inbound.record, inbound.message);
}

void NetSession::IgnoreInbound(const Inbound& /*inbound*/) {}

void NetSession::ReceiveSetupJoined(const Inbound& inbound) {
    ConnectionRecord& record = inbound.record;
    SessionMessage& message = inbound.message;
    // Only 1 means the join worked. Any other value closes the connection and tells the listeners,
    // and the record's slots and state stay as they were.
    if (message.value != 1) {
        if (provider_) provider_->Close(4, 0, message.words[0]);
        Deliver(record, message);
        return;
    }
    const SlotEntry* const entry = record.slots.Add(message.slot, message.player);
    if (entry == nullptr) {
        LogMessageF(kRefusedLevel, "network session: setup names slot %u, which is refused",
                    unsigned{message.slot});
        return;
    }
    // The other id shares this handler but gives neither the joined mark nor the right to edit the
    // setup.
    if (message.id == session_id::kSetupJoined) {
        record.joined = true;
        record.mayEditSetup = true;
    }
    record.description = message.description;
    record.localPlayer = entry->reference;
    record.SetState(kRecordJoined);
    // Delivered last, so that listeners already find the local player, the description and the
    // joined state in the record.
    Deliver(record, message);
}

void NetSession::ReceivePlayerJoined(const Inbound& inbound) {
    // The player is added before the event goes out, so a listener can look up the name. A slot
    // the table refuses raises no event.
    if (inbound.record.slots.Add(inbound.message.slot, inbound.message.player) == nullptr) {
        LogMessageF(kRefusedLevel, "network session: player joined on slot %u, which is refused",
                    unsigned{inbound.message.slot});
        return;
    }
    Deliver(inbound.record, inbound.message);
}

// Takes a player out, and with the last one ends the record's game. The order is the reverse of
// joining: listeners hear first, while the slot still answers for the player's name, and the entry
// goes afterwards.
void NetSession::ReceivePlayerLeft(const Inbound& inbound) {
    ConnectionRecord& record = inbound.record;
    SessionMessage& message = inbound.message;
    Deliver(record, message);
    const int index = record.Index();
    const SlotEntry* const entry = record.slots.FindSlot(message.slot);
    const std::uint8_t player = entry ? entry->reference : kNoPlayerRef;
    // Acknowledges a timed pause on behalf of the leaving player, while its entry is still in the
    // table.
    if (player != kNoPlayerRef) NetAckTimedPause(player, 0, index);
    record.slots.Remove(message.slot);
    // The one who left is this machine's player: the leave code is kept for the idle notice below,
    // and on the active record the leave report goes out before the provider is closed.
    if (player != kNoPlayerRef && player == record.localPlayer) {
        record.mayEditSetup = false;
        record.localPlayer = kNoPlayerRef;
        record.leaveCode = message.words[0];
        if (index == active_) {
            NetSendLeaveReport(index);
            if (provider_) provider_->Close(1, 0, message.words[1]);
        }
    }
    if (record.slots.Count() != 0) return;
    ResetRecord(index);
    ConnectionRecord& other = Record(1 - index);
    if (other.State() == kRecordIdle) {
        // Both records are now idle, and both get the notice before either leave state is cleared.
        // Its value is 1 when the record had got as far as loading, otherwise 0. The previous
        // state and the leave code are read after the reset, so ResetFields must leave them alone.
        for (const int r : {kReplayRecord, kGameRecord}) {
            ConnectionRecord& each = Record(r);
            SessionNotice idle(session_event::kRecordsIdle, r,
                               each.PreviousState() > kRecordHosting ? 1u : 0u, each.leaveCode);
            Deliver(each, idle);
        }
        for (const int r : {kReplayRecord, kGameRecord}) Record(r).ClearLeaveState();
        return;
    }
    // The watched game is over but the record that watches it is still in use, so the provider is
    // asked to close.
    if (index == kGameRecord) {
        if (provider_) provider_->Close(7, 0, 0);
        return;
    }
    // The watched stream ended: every player still in record 0's game leaves it in turn.
    queue_.RemoveReplayMessages();
    std::vector<std::uint8_t> remaining;
    Record(kGameRecord).slots.ForEach([&](const SlotEntry& e) { remaining.push_back(e.slotId); });
    // The messages are queued, not handled here, and marked as from the replay so that they reach
    // record 0. With slots 1 and 2 left, two are posted; the second empties the record and brings
    // control back to this handler, which then sends the idle notices.
    for (const std::uint8_t slot : remaining) {
        SessionMessage left(session_id::kPlayerLeft);
        left.value = 12;
        left.slot = slot;
        left.words[0] = 4;
        MemoryStream out;
        if (WriteSessionMessage(left, out)) PostMessage(session_id::kPlayerLeft, out, kFromReplay);
    }
}

void NetSession::ReceiveSetupBlob(const Inbound& inbound) {
    ConnectionRecord& record = inbound.record;
    SessionMessage& message = inbound.message;
    record.blobLength = static_cast<std::uint16_t>(message.bytes.size());
    // Zeroed first, so a shorter blob leaves no tail of the one before it.
    record.blob.fill(0);
    std::copy(message.bytes.begin(), message.bytes.end(), record.blob.begin());
    Deliver(record, message);
}

void NetSession::ReceiveGameStart(const Inbound& inbound) {
    if (inbound.message.value == 1) {
        MarkMessageHash();
        // Tested before the state changes: only a record that was just joined begins a replay, and
        // a second start message on a loading record begins none.
        if (inbound.record.State() == kRecordJoined) BeginReplayOnGameStart(inbound.recordIndex);
        inbound.record.SetState(kRecordLoading);
    }
    Deliver(inbound.record, inbound.message);
}

void NetSession::ReceivePlayerLoaded(const Inbound& inbound) {
    // The loading screen's rows go by the slot.
    inbound.message.slot = static_cast<std::uint8_t>(inbound.message.value);
    Deliver(inbound.record, inbound.message);
}

void NetSession::ReceiveGameRunning(const Inbound& inbound) {
    // Once record 0 is running, ProcessPending hashes its turns and stops for the clock at each of
    // them.
    if (inbound.message.value == 1) inbound.record.SetState(kRecordRunning);
    Deliver(inbound.record, inbound.message);
}

// Compares a checksum with this machine's own. The payload is the checksum in 4 bytes and, in the
// longer form, the turn it belongs to in 4 more. Both ways of checking gather their mismatches in
// one list, which is reported at the end.
void NetSession::ReceiveChecksum(const Inbound& inbound) {
    SessionMessage& message = inbound.message;
    if (message.bytes.size() < 4) {
        LogMessageF(kRefusedLevel, "network session: checksum message too short");
        return;
    }
    MemoryStream in(message.bytes.data(), static_cast<std::uint32_t>(message.bytes.size()));
    const std::uint32_t theirs = in.ReadUInt32();
    if (inbound.recordIndex != kGameRecord) return;
    std::vector<SyncCheck::Mismatch> mismatches;
    // A replayed checksum comes right behind its turn, so it is compared at once with the value
    // ReceiveTurn has just computed. Session flags 1 and 2 must both be 0, the same condition
    // under which ReceiveTurn computes one while watching.
    if (inbound.queued.recordFlag == kFromReplay) {
        // A recorded checksum follows its turn in the stream of a watched game.
        if (active_ != kReplayRecord || sessionFlags_[0] != 0 || sessionFlags_[1] != 0) return;
        if (theirs != syncChecksum_) mismatches.push_back({turnCounter_, syncChecksum_, theirs, 0});
    } else {
        // A participant's report names its turn; older reports name none and mean the latest.
        const std::uint32_t turn = message.bytes.size() >= 8 ? in.ReadUInt32() : turnCounter_;
        // A live report may name a turn this machine has not reached or has already passed, so it
        // goes to syncCheck_ with its turn and sender instead of being compared with the latest
        // value.
        syncCheck_.Receive(inbound.queued.senderSlot, turn, theirs, mismatches);
    }
    for (const SyncCheck::Mismatch& m : mismatches) desyncs_.push_back({m.turn, m.ours, m.theirs, m.slot});
    ReportDesyncs();
}

void NetSession::ReportDesyncs() {
    // The list is moved out before anything is reported, so a report that leads back into the
    // session can add entries without disturbing this loop. The clear is there because a
    // moved-from vector has no guaranteed content.
    std::vector<NetDesync> desyncs = std::move(desyncs_);
    desyncs_.clear();
    for (const NetDesync& desync : desyncs) {
        // ResetRecord does not touch this count, so it runs on from game to game.
        ++desyncCount_;
        LogMessageF(kRefusedLevel, "network session: desync at turn %u: ours %08x, slot %u has %08x",
                    desync.turn, desync.ours, unsigned{desync.slot}, desync.theirs);
        DesyncReportPort::Get().Report(desync);
    }
}

void NetSession::ReceiveAckList(const Inbound& inbound) {
    // A new list replaces the old one, answered or not, and the held time starts over with it.
    inbound.record.ackList = inbound.message.list;
    inbound.record.ackHeldMs = 0;
    Deliver(inbound.record, inbound.message);
}

// Strikes the sender's slot off the list and raises kAcknowledged only at the step from some
// entries to none. With slots 2 and 3 listed, the word from 2 raises nothing, the one from 3
// raises the notice, and another from 3 raises nothing again.
void NetSession::ReceiveAck(const Inbound& inbound) {
    ConnectionRecord& record = inbound.record;
    Deliver(record, inbound.message);
    const bool hadEntries = !record.ackList.empty();
    std::erase_if(record.ackList, [&](const SlotValue& entry) { return entry.slot == inbound.message.slot; });
    if (hadEntries && record.ackList.empty()) {
        SessionNotice acknowledged(session_event::kAcknowledged, inbound.recordIndex);
        Deliver(record, acknowledged);
    }
}

void NetSession::ReceiveWaitBegin(const Inbound& inbound) {
    // Set before the listeners hear of the wait and cleared in ReceiveWaitEnd after they hear of
    // its end, so the flag is on during both events.
    inbound.record.waitFlag = true;
    inbound.record.waitHeldMs = 0;
    LogMessageF(kWaitLevel, "network session: waiting for the host (record %d)", inbound.recordIndex);
    Deliver(inbound.record, inbound.message);
}

void NetSession::ReceiveWaitEnd(const Inbound& inbound) {
    Deliver(inbound.record, inbound.message);
    inbound.record.waitFlag = false;
    LogMessageF(kWaitLevel, "network session: the host's wait ended (record %d)", inbound.recordIndex);
}

// Stores a value for each named slot. An entry must hold exactly 3 bytes; one of another length,
// or for a slot nobody holds, is skipped and the rest still count.
void NetSession::ReceivePlayerValues(const Inbound& inbound) {
    for (const PlayerValueEntry& entry : inbound.message.values) {
        MemoryStream data(entry.data.data(), entry.length);
        const std::uint8_t low = data.ReadUInt8();
        const std::uint16_t high = data.ReadUInt16();
        if (data.Failed() || !data.AtEnd()) continue;
        if (SlotEntry* const slot = inbound.record.slots.FindSlot(entry.slot)) {
            // The byte goes to the low end and the 16-bit number to the top half: 0x05 and 0x0012
            // give 0x00120005. Bits 8 to 15 stay 0.
            slot->value = low | (static_cast<std::uint32_t>(high) << 16);
        }
    }
    Deliver(inbound.record, inbound.message);
}

// Applies one message to its record: replayed messages go to the game record, all others to the
// active one. Turns and player messages go to the decoder, messages with a layout to their
// handler, and other ids change nothing on the record.
void NetSession::DispatchMessage(const QueuedMessage& queued) {
    int recordIndex = queued.recordFlag != kFromReplay ? active_ : kGameRecord;
    const std::uint8_t id = queued.id;
    MemoryStream in(queued.Data(), queued.length);
    SessionMessage message(id);
    bool hasLayout = false;
    SessionLayout(id, &hasLayout);

    // A setup message on an idle record opens a new game, and its watch flags decide which record
    // the game plays on. That must be known before the message is handled, so it is read once
    // ahead.
    if (recordIndex == active_ && (id == session_id::kSetupJoined || id == session_id::kSetupJoinedNoEdit) &&
        Record(recordIndex).State() == kRecordIdle) {
        SessionMessage ahead(id);
        if (!ReadMessage(in, ahead)) return;
        active_ = kGameRecord;
        commandLock_ = IsRemote() ? 1 : 0;
        if (ahead.watchFlags & 1) {
            // A watched game: its stream plays on record 1, locked as the recorded game was.
            commandLock_ = replayStream_.HasHead() && replayStream_.Head().IsNetworkGame() ? 1 : 0;
            active_ = kReplayRecord;
            // From here the provider's messages reach the replay record, while those of the
            // recorded stream go to the game record.
            recordIndex = kReplayRecord;
        }
        // The read ahead used up the stream, so it is set to the start of the payload again for
        // the real read.
        in.Borrow(queued.Data(), queued.length);
    }
    ConnectionRecord& record = Record(recordIndex);
    // Each way out of this function must put the phase back to 0, the early return for an
    // unreadable message included.
    deliveryPhase_ = 2;
    const bool recordedTurn = RecordBeforeHandling(recordIndex, queued);

    if (id == session_id::kTurn) {
        ReceiveTurn(in, recordIndex);
    } else if (id == session_id::kPlayerMessages) {
        deliveryPhase_ = 0;
        // A peer's player messages speak for the peer's own slot, whatever slot their block names.
        decoder_.DecodePlayerMessages(in, record.Dispatcher(), recordIndex, queued.senderSlot);
    } else if (id != 0 && id < session_id::kFirstEventMessage && hasLayout) {
        message.origin = recordIndex;
        // The origin is set before the read and names the record, so listeners can tell which game
        // the event is about.
        if (!ReadMessage(in, message)) {
            deliveryPhase_ = 0;
            return;
        }
        (this->*InboundHandlerTable()[id])(Inbound{record, recordIndex, queued, message});
    }
    deliveryPhase_ = 0;
    RecordAfterHandling(recordIndex, id, recordedTurn);
    // A command put off during the turn is delivered only now, with the turn fully decoded and
    // recorded. The flag is cleared first, so a command deferred by a handler of this one is not
    // lost.
    if (deferredAction_) {
        deferredAction_ = false;
        MarkMessageHash();
        Deliver(record, deferredCommand_);
    }
}

// Event messages only reach the listeners: they do not choose the active record, are not recorded
// here and are not hashed. An id without an event code is dropped.
void NetSession::DispatchEventMessage(const QueuedMessage& queued) {
    const int recordIndex = queued.recordFlag != kFromReplay ? active_ : kGameRecord;
    if (SessionEventCode(queued.id) == 0) return;
    MemoryStream in(queued.Data(), queued.length);
    SessionMessage message(queued.id);
    message.origin = recordIndex;
    if (!ReadMessage(in, message)) return;
    Deliver(Record(recordIndex), message);
}

// --- turn decoding ---

std::uint8_t NetSession::PlayerOfSlot(std::uint8_t slot, int recordIndex) const {
    const SlotEntry* const entry = Record(recordIndex).slots.FindSlot(slot);
    return entry ? entry->reference : kNoPlayerRef;
}

bool NetSession::HasGame() const {
    return GetGame() != nullptr;
}

bool NetSession::IsCommandRefused(std::uint8_t playerRef, std::uint8_t actionId) const {
    const Game* const game = GetGame();
    // The qualified name is needed because the member of the same name hides the free function.
    // Without a game the player is null, and the command is refused.
    return tessera::IsCommandRefused(game ? game->GetPlayer(playerRef) : nullptr, actionId);
}

bool NetSession::HasPausingPlayer() const {
    return Record(kGameRecord).pausingPlayer != kNoPlayerRef;
}

// There is room for one deferred command: a second one in the same turn replaces the first.
// DispatchMessage delivers it after the turn.
void NetSession::DeferCommand(const CommandMessage& command) {
    deferredCommand_.Init(command.actionId);
    deferredCommand_.player = command.player;
    deferredCommand_.origin = command.origin;
    deferredCommand_.payload = command.payload;
    deferredAction_ = true;
}

// Applies one turn: its commands go to the listeners, its time becomes credit for the clock, and
// the checksum is computed and reported behind it. The turn number is raised before decoding, so a
// checksum computed here belongs to the turn just counted.
void NetSession::ReceiveTurn(MemoryStream& in, int recordIndex) {
    ConnectionRecord& record = Record(recordIndex);
    // A turn that comes in once its game has left (its record idle, which no reset touches) is no
    // turn of the next game: counted, it would set that game's turn numbers apart from its peers'.
    if (recordIndex == kGameRecord && record.State() != kRecordIdle) ++turnCounter_;
    deferredAction_ = false;
    const std::uint32_t t = decoder_.DecodeCommands(in, record.Dispatcher(), recordIndex).turnTime;
    // The turn's time moves from the queue's total to the record's credit: a turn of 100 ms lowers
    // one by 100 and raises the other by 100. Both stop at their limits instead of wrapping.
    record.turnCredit = SaturatingAdd(record.turnCredit, t);
    queuedTurnMs_ = SaturatingSub(queuedTurnMs_, t);
    // A turn without time, such as the ones LoopbackTurn makes, carries commands only: no average,
    // no pause countdown and no checksum.
    if (t == 0) return;
    // A running average in which the new turn weighs one eighth: 80 followed by a turn of 160
    // gives (560 + 160) / 8 = 90.
    smoothedTurnMs_ = (7 * smoothedTurnMs_ + t) / 8;
    // The pause runs down by turn time and not by the machine's own clock, so it ends at the same
    // turn for every participant.
    if (record.timedPauseMs != 0) {
        record.timedPauseMs = SaturatingSub(record.timedPauseMs, t);
        if (record.timedPauseMs == 0) NetEndTimedPause(recordIndex, 0);
    }
    // A recorded game keeps its checksum after every turn, so that its replay can be checked.
    if (recordIndex == kGameRecord &&
        ((sessionFlags_[0] == 0 && sessionFlags_[1] == 0 && active_ == kReplayRecord) ||
         (IsRemote() && active_ == kGameRecord) || recording_)) {
        ComputeSyncChecksum();
    }
    if (recordIndex == active_ && provider_) {
        // Every participant reports its checksum after every turn that carried time: the value,
        // then the turn it belongs to.
        MessageBuffer report;
        provider_->BeginMessage(report, NetMessageKind::kChecksum);
        // The number of bytes that follow, two values of 4 bytes each. ReceiveChecksum reads them
        // in this order.
        report.WriteUInt8(8);
        report.WriteUInt32(syncChecksum_);
        report.WriteUInt32(turnCounter_);
        provider_->Send(report);
    }
}

// --- commands ---

bool IsCommandRefused(const Player* player, std::uint8_t actionId) {
    // No player means refused, and a player who may act is never refused. For one who may not,
    // only the three actions listed below still pass.
    if (player == nullptr) return true;
    if (player->MayAct()) return false;
    return actionId != 98 && actionId != 104 && actionId != 105;
}

// Adds a local command to the turn buffer. It is dropped without a word when the record is not
// active, has not reached loading, or when the local player may not give the command; the first
// byte of the buffer is the action id.
void NetSession::QueueCommand(MessageBuffer& buffer, int recordIndex) {
    if (recordIndex != active_ || Record(recordIndex).State() < kRecordLoading) return;
    const std::uint8_t* const data = buffer.Data();
    const std::uint32_t length = buffer.Length();
    if (length == 0 || data == nullptr) return;
    if (recordIndex == kGameRecord) {
        if (const Game* const game = GetGame()) {
            if (tessera::IsCommandRefused(game->GetPlayer(game->LocalPlayerIndex()), data[0])) return;
        }
    }
    constexpr std::uint32_t kBudget = 1024;
    // Pending bytes must stay below 1024. With 1000 waiting, a command of 30 flushes them first
    // and then fits; one of 1024 bytes or more is never taken.
    if (PendingCommandBytes() + length >= kBudget) FlushCommands();
    // Checked again because a flush may leave the buffer full: LoopbackTurn keeps the commands
    // while an acknowledgement is outstanding.
    if (PendingCommandBytes() + length >= kBudget) return;
    turnBuffer_.WriteBytes(data, length);
}

// A network provider is sent the buffer even when no command waits in it, whereas the local path
// posts nothing then.
void NetSession::FlushCommands() {
    if (IsLocalProvider(providerCode_)) {
        LoopbackTurn();
        return;
    }
    if (provider_) provider_->Send(turnBuffer_);
    ClearTurnBuffer();
}

// Plays the host's part for a local game: the pending commands are made into a turn and queued as
// if received. While an acknowledge list is open, or one is still queued, nothing is made and the
// commands stay in the buffer for a later flush.
void NetSession::LoopbackTurn() {
    const ConnectionRecord& record = Record(active_);
    if (!record.ackList.empty()) return;
    if (queue_.CountOf(session_id::kAckList, active_ == kReplayRecord) != 0) return;
    const std::uint32_t pending = PendingCommandBytes();
    if (pending == 0) return;
    // The block's slot is this machine's own player, never anything a peer wrote.
    const SlotEntry* const local = record.slots.FindReference(record.localPlayer);
    const std::uint8_t slot = local ? local->slotId : 0;
    MemoryStream turn;
    // The turn's time is 0, so ReceiveTurn handles the commands and adds nothing to the clock.
    WriteTurnHeader(turn, 0);
    WriteTurnBlock(turn, slot, std::span<const std::uint8_t>(turnBuffer_.Data() + commandStart_, pending));
    // Cleared only after the commands were written into the turn, which reads them straight from
    // this buffer.
    ClearTurnBuffer();
    PostMessage(session_id::kTurn, turn, kFromLoopback);
}

void NetSession::SendToPlayers(MessageBuffer& buffer, std::span<const std::uint8_t> players,
                               int recordIndex) {
    NetSendToPlayers(players, buffer, recordIndex);
}

// --- provider ---

bool NetSession::Connect(TypeCode code, const NetConnectData& data) {
    NetProviderFactory factory =
        code == net_names::kProviderLoop ? MakeLoopbackProvider : FindNetProvider(code);
    std::unique_ptr<NetProvider> provider = factory ? factory() : nullptr;
    if (provider == nullptr) {
        PostConnectFailed();
        return false;
    }
    // A provider still in place is let go without its goodbye, which would reach the new game;
    // it comes back when the new one cannot start.
    std::unique_ptr<NetProvider> previous = std::move(provider_);
    const TypeCode previousCode = providerCode_;
    // Set before Start, because the provider may deliver messages while it starts and
    // OnProviderMessage refuses them under "NONE".
    provider_ = std::move(provider);
    providerCode_ = code;
    PrepareTurnBuffer();
    // A copy, since the connect request is filled in here and the caller's data must stay as it
    // is.
    NetConnectData started = data;
    const std::string previousName = playerName_;
    playerName_ = data.player.name[0] != '\0' ? data.player.name.data() : net_names::kDefaultPlayerName;
    // Only a provider that talks to other machines sends the connect request.
    if (!IsLocalProvider(code)) {
        MemoryStream request;
        // The session info (a saved game's seat) reaches the host with the request.
        WriteConnectRequest(
            MakeConnectRequest(locale_, playerName_.c_str(),
                               std::span<const std::uint8_t>(
                                   reinterpret_cast<const std::uint8_t*>(password_.data()), password_.size()),
                               SessionInfoOf(data.player)),
            request);
        started.connectRequest.assign(request.Data(), request.Data() + request.Length());
    }
    if (provider_->Start(started)) return true;
    provider_ = std::move(previous);
    providerCode_ = previousCode;
    playerName_ = previousName;
    // The buffer was prepared by the provider that failed, so it needs the header of the one put
    // back.
    PrepareTurnBuffer();
    PostConnectFailed();
    return false;
}

// The failure is queued and not raised at once, so listeners hear of it when the messages are next
// processed, after Connect has returned. It goes straight to the queue, because OnProviderMessage
// would drop it when no provider is set.
void NetSession::PostConnectFailed() {
    MemoryStream failed;
    failed.WriteUInt32(5);
    PostMessage(session_id::kConnectFailed, failed, kFromProvider);
}

void NetSession::ResetProvider() {
    // What the provider says on closing (a host's word that the local player left) still arrives.
    if (provider_) provider_->Close(0, 0, 0);
    provider_.reset();
    // Changed only after the goodbye, since OnProviderMessage drops whatever comes in under
    // "NONE".
    providerCode_ = net_names::kProviderNone;
    PrepareTurnBuffer();
}

// --- life cycle ---

NetSession* GetNetSession() {
    NetSession* const owned = OwnedSession().get();
    // Only the session made here counts; the entry may be gone with its context.
    return owned != nullptr && GetContextEntry(kContextNetSession) == owned ? owned : nullptr;
}

bool NetSessionExists() {
    return GetNetSession() != nullptr;
}

// Does nothing without a game context or when a session already exists, so repeated calls register
// nothing twice.
void NetSessionCreate() {
    TraceStep("NetSessionCreate");
    if (GetGameContext() == nullptr) return;
    if (GetNetSession() == nullptr) {
        // If a session is still owned but its context entry is gone, this assignment frees it.
        OwnedSession() = std::make_unique<NetSession>();
        NetSession& session = *OwnedSession();
        // Must come before the handlers below: their registration finds the session through this
        // entry and would otherwise do nothing.
        SetContextEntry(kContextNetSession, &session);
        session.ReadNetworkSettings();
        RegisterNetProvider(net_names::kProviderTcp, MakeTcpProvider);
        RegisterNetProvider(net_names::kProviderOnline, MakeOnlineProvider);
        for (const int record : {kGameRecord, kReplayRecord}) {
            RegisterCommandHandler(action::kPause, OnPauseCommand, 0, record);
            RegisterCommandHandler(action::kResume, OnResumeCommand, 0, record);
        }
        platform::objects::RegisterLibraryEventHandler(platform::objects::kLibraryEventElapsedTime,
                                                       NetSessionUpdateCallback);
    }
}

// Takes the session down in order: the records first, which saves the last replay, then the
// provider, whose closing words can still be delivered. The context entry goes last, because until
// then these steps may look the session up.
void NetSessionDestroy() {
    TraceStep("NetSessionDestroy");
    if (NetSession* const session = GetNetSession()) {
        session->ResetRecord(kGameRecord);
        session->ResetRecord(kReplayRecord);
        session->ResetProvider();
        platform::objects::UnregisterLibraryEventHandler(platform::objects::kLibraryEventElapsedTime,
                                                         NetSessionUpdateCallback);
        // No sender may reach a session that is gone, whoever forgot to take it back.
        if (&CommandTransportPort::Get() == session) CommandTransportPort::TakeBack();
        // Taken back only when the port still points to this session's own object; one that
        // somebody else has set stays.
        if (&PlayerResultNoticePort::Get() == &SessionPlayerResults()) PlayerResultNoticePort::TakeBack();
        SetContextEntry(kContextNetSession, nullptr);
    }
    // Outside the condition, so a session whose context entry has already gone is freed as well.
    OwnedSession().reset();
}

void NetSessionFatalErrorHook() {
    gStateFileWrites.fetch_add(1);
    const bool saved = NetSaveReplayAfterFatalError();
    LogMessageF(kWaitLevel, "network session: fatal error noted%s",
                saved ? "; the game's replay is saved" : "");
}

std::uint32_t GetNetSessionStateFileWrites() {
    return gStateFileWrites.load();
}

std::uint32_t NetClock::NowMs() {
    return platform::app::GetTimeMs();
}

// Asks the port and not the platform, so a clock put in its place drives the session's updates
// too.
std::uint32_t NetTimeNow() {
    return NetClockPort::Get().NowMs();
}

int NetSessionUpdateCallback(std::int32_t /*value*/, platform::objects::Event* /*event*/) {
    NetSession* const session = GetNetSession();
    return session ? session->Update(NetTimeNow()) : 0;
}

void RegisterNetProvider(TypeCode code, NetProviderFactory factory) {
    // A second registration under a code replaces the first, and a null factory takes the code
    // out.
    if (factory) {
        ProviderFactories()[code] = factory;
    } else {
        ProviderFactories().erase(code);
    }
}

NetProviderFactory FindNetProvider(TypeCode code) {
    // find and not the index operator, which would add an empty entry for every unknown code asked
    // about.
    const auto found = ProviderFactories().find(code);
    return found != ProviderFactories().end() ? found->second : nullptr;
}

bool NetDeliverProviderMessage(std::uint8_t id, std::span<const std::uint8_t> payload,
                               std::uint8_t senderSlot) {
    NetSession* const session = GetNetSession();
    if (session == nullptr) return false;
    // Session messages come in as themselves, event messages likewise; anything else is refused.
    return session->OnProviderMessage(id < 128 ? id : session_id::kNotQueued, payload, senderSlot);
}

bool NetDeliverSessionMessage(const SessionMessage& message, std::uint8_t senderSlot) {
    MemoryStream out;
    // A message that cannot be written by its layout is not delivered at all.
    return WriteSessionMessage(message, out) &&
           NetDeliverProviderMessage(message.id, WrittenBytes(out), senderSlot);
}

// --- records ---

int NetGetActiveRecord() {
    const NetSession* const session = GetNetSession();
    return session ? session->ActiveRecord() : 0;
}

bool NetIsReplayRecordActive() {
    return NetGetActiveRecord() == kReplayRecord;
}

bool NetIsRecordInUse(int record) {
    const ConnectionRecord* const r = RecordOf(record);
    return r && r->State() != kRecordIdle;
}

// A paused game counts as running, since the states pausing and paused come after running.
bool NetIsGameRunning(int record) {
    const ConnectionRecord* const r = RecordOf(record);
    return r && r->State() > kRecordLoading;
}

// Passes the word on only while the active record is loading, so a call too early or after the
// start does nothing. The state does not change here: the record runs when the game-running
// message arrives.
void NetFinishLoading(int record) {
    NetSession* const session = GetNetSession();
    const ConnectionRecord* const r = RecordOf(record);
    if (session == nullptr || r == nullptr || record != session->ActiveRecord() ||
        r->State() != kRecordLoading)
        return;
    if (NetProvider* const provider = session->Provider()) provider->FinishLoading();
}

bool NetHasLeft(int record) {
    const ConnectionRecord* const r = RecordOf(record);
    return r && r->leftGame;
}

std::uint8_t NetGetLocalPlayer(int record) {
    const ConnectionRecord* const r = RecordOf(record);
    return r ? r->localPlayer : kNoPlayerRef;
}

std::uint8_t NetGetPausingPlayer(int record) {
    const ConnectionRecord* const r = RecordOf(record);
    return r ? r->pausingPlayer : kNoPlayerRef;
}

std::uint32_t NetGetPlayerCount(int record) {
    const ConnectionRecord* const r = RecordOf(record);
    return r ? r->slots.Count() : 0;
}

std::uint8_t NetGetPlayerOfSlot(std::uint8_t slot, int record) {
    const ConnectionRecord* const r = RecordOf(record);
    const SlotEntry* const entry = r ? r->slots.FindSlot(slot) : nullptr;
    return entry ? entry->reference : kNoPlayerRef;
}

// 255 stands for all players and 0 for a player without a slot. Without a session the answer is 0
// even for kAnyPlayerRef.
std::uint8_t NetGetSlotOfPlayer(std::uint8_t player, int record) {
    if (!NetSessionExists()) return 0;
    if (player == kAnyPlayerRef) return 255;
    const SlotEntry* const entry = EntryOf(player, record);
    return entry ? entry->slotId : 0;
}

const char* NetGetPlayerName(std::uint8_t player, int record) {
    const SlotEntry* const entry = EntryOf(player, record);
    // Points into the slot entry, so copy the text if it is needed after the player may have left.
    // NetGetPlayerInfo gives a copy.
    return entry ? entry->info.name.data() : nullptr;
}

bool NetGetPlayerInfo(std::uint8_t player, PlayerInfo& out, int record) {
    const SlotEntry* const entry = EntryOf(player, record);
    if (entry == nullptr) return false;
    out = entry->info;
    return true;
}

bool NetGetPlayerValue(std::uint8_t player, std::uint32_t& out, int record) {
    const SlotEntry* const entry = EntryOf(player, record);
    if (entry == nullptr) return false;
    out = entry->value;
    return true;
}

std::uint32_t NetGetPauseCount(std::uint8_t player, int record) {
    const SlotEntry* const entry = EntryOf(player, record);
    return entry ? entry->pauseCount : 0;
}

bool NetCanPlayerPause(std::uint8_t player, int record) {
    if (!NetIsRemoteGame()) return true;
    // Pause counts of 0, 1 and 2 still allow a pause and 3 does not. A local game has no limit,
    // and a player not found counts as 0.
    return NetGetPauseCount(player, record) <= 2;
}

std::uint32_t NetGetPlayerReady(std::uint8_t player, int record) {
    const SlotEntry* const entry = EntryOf(player, record);
    return entry ? entry->ready : 0;
}

void NetSetPlayerReady(std::uint8_t player, std::uint32_t value, int record) {
    if (SlotEntry* const entry = EntryOf(player, record)) entry->ready = value;
}

bool NetAssignPlayerIndex(std::uint8_t oldReference, std::uint8_t index, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || !r->slots.AssignIndex(oldReference, index)) return false;
    // The local player is kept by reference, so it must follow the new index; otherwise lookups
    // for this machine's own player, such as the one in LoopbackTurn, would miss.
    if (r->localPlayer == oldReference) r->localPlayer = index;
    return true;
}

bool NetGetGameDescription(GameDescription& out, int record) {
    const ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->State() < kRecordJoined) return false;
    out = r->description;
    return true;
}

bool NetSetGameDescription(const GameDescription& description, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->State() < kRecordJoined) return false;
    r->description.Assign(description.bytes);
    return true;
}

bool NetGetSetupBlob(std::uint16_t& length, std::span<std::uint8_t> out, int record) {
    const ConnectionRecord* const r = RecordOf(record);
    // The caller's space must hold the whole blob. On false neither the length nor the bytes have
    // been written.
    if (r == nullptr || r->State() < kRecordJoined || out.size() < r->blobLength) return false;
    length = r->blobLength;
    std::copy_n(r->blob.begin(), r->blobLength, out.begin());
    return true;
}

bool NetSetSetupBlob(std::span<const std::uint8_t> blob, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->State() < kRecordJoined || blob.size() > net_limits::kSetupBlobBytes) return false;
    r->blob.fill(0);
    std::copy(blob.begin(), blob.end(), r->blob.begin());
    r->blobLength = static_cast<std::uint16_t>(blob.size());
    return true;
}

// Lets the provider fill in its part and then stores the blob. The buffer starts with the length
// in two bytes, low byte first; a provider that adds nothing leaves what the caller put there.
bool NetUpdateSetupBlob(std::span<std::uint8_t> buffer, int record) {
    NetSession* const session = GetNetSession();
    ConnectionRecord* const r = RecordOf(record);
    if (session == nullptr || r == nullptr || record != session->ActiveRecord() || !r->mayEditSetup)
        return false;
    // Makes sure the length can be read and keeps size() - 2 below from wrapping.
    if (buffer.size() < 2) return false;
    if (session->Provider()) session->Provider()->FillSetupBlob(buffer);
    const std::uint32_t length = buffer[0] | (std::uint32_t{buffer[1]} << 8);
    // The length comes from the buffer's content, so it is held against both the record's limit
    // and the room behind it: a buffer of 10 bytes can carry at most 8.
    if (length > net_limits::kSetupBlobBytes || length > buffer.size() - 2) {
        LogMessageF(kRefusedLevel, "network session: a setup blob of %u bytes is refused", length);
        return false;
    }
    return NetSetSetupBlob(buffer.subspan(2, length), record);
}

// Sets up a hosted game on an idle record with the host in kHostSlot; no provider takes part yet.
// A refused host leaves the record idle, as the state changes last.
bool NetHostGame(const GameDescription& description, const PlayerInfo& host, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->State() != kRecordIdle) return false;
    const SlotEntry* const entry = r->slots.Add(kHostSlot, host);
    if (entry == nullptr) return false;
    r->joined = true;
    r->mayEditSetup = true;
    r->description.Assign(description.bytes);
    r->localPlayer = entry->reference;
    return r->SetState(kRecordHosting);
}

bool NetCancelHost(int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || r->State() != kRecordHosting) return false;
    // The fields are cleared directly and not through ResetRecord: no game was played, so there is
    // no replay to save and the shared clock and queue stay as they are.
    r->ResetFields();
    return true;
}

bool NetCanEditSetup(int record) {
    const NetSession* const session = GetNetSession();
    const ConnectionRecord* const r = RecordOf(record);
    if (session == nullptr || r == nullptr) return false;
    // Without a provider the setup may be edited in any state; with one, only before loading and
    // only by a participant that was given the right.
    if (session->ProviderCode() == net_names::kProviderNone) return true;
    return r->State() < kRecordLoading && r->mayEditSetup;
}

std::uint32_t NetGetGameTime() {
    const NetSession* const session = GetNetSession();
    return session ? session->GameTime() : 0;
}

bool NetGetHold() {
    const NetSession* const session = GetNetSession();
    return session && session->IsHeld();
}

void NetSetHold(bool hold) {
    if (NetSession* const session = GetNetSession()) session->SetHold(hold);
}

TypeCode NetGetLocale(char* buffer, std::size_t size) {
    const NetSession* const session = GetNetSession();
    const TypeCode code = session ? session->Locale() : 0;
    // The code is returned in any case. A buffer of 1 to 4 bytes cannot hold the text and gets an
    // empty one.
    if (buffer == nullptr || size == 0) return code;
    buffer[0] = '\0';
    // Four characters and the terminator.
    if (session == nullptr || size < 5) return code;
    // The highest byte comes first: for n = 0 the shift is 24, for n = 3 it is 0, so "enUS" comes
    // out in reading order.
    for (int n = 0; n < 4; ++n) buffer[n] = static_cast<char>((code >> (24 - 8 * n)) & 0xFFu);
    buffer[4] = '\0';
    return code;
}

void NetSetDeepSyncCheck(bool on, int record) {
    if (ConnectionRecord* const r = RecordOf(record)) r->deepCheck = on;
}

void NetSetSessionFlag(int flag, std::uint32_t value) {
    if (NetSession* const session = GetNetSession()) session->SetSessionFlag(flag, value);
}

std::uint32_t NetGetSessionFlag(int flag) {
    const NetSession* const session = GetNetSession();
    return session ? session->SessionFlag(flag) : 0;
}

// Results are kept by slot, one entry for each: setting one again overwrites it. Only the active
// record takes results.
void NetSetPlayerResult(std::uint8_t player, std::uint32_t first, std::uint32_t second, int record) {
    ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || record != NetGetActiveRecord()) return;
    const std::uint8_t slot = NetGetSlotOfPlayer(player, record);
    for (PlayerResult& result : r->results) {
        if (result.slot == slot) {
            result.first = first;
            result.second = second;
            return;
        }
    }
    r->results.push_back({slot, first, second});
}

std::uint32_t NetGetPlayerResult(std::uint8_t player, int record) {
    const ConnectionRecord* const r = RecordOf(record);
    if (r == nullptr || record != NetGetActiveRecord()) return 0;
    const std::uint8_t slot = NetGetSlotOfPlayer(player, record);
    for (auto it = r->results.rbegin(); it != r->results.rend(); ++it) {
        if (it->slot == slot) return it->first;
    }
    return 0;
}

// Flags are numbered from 1 and stored from 0, so flag 3 is sessionFlags_[2]. Other numbers read
// as 0 and are ignored when set.
std::uint32_t NetSession::SessionFlag(const int flag) const {
    return flag >= 1 && flag <= 3 ? sessionFlags_[flag - 1] : 0;
}

void NetSession::SetSessionFlag(const int flag, const std::uint32_t value) {
    if (flag >= 1 && flag <= 3) sessionFlags_[flag - 1] = value;
}

// The game time first and the lock second; LoadGameState must read them in the same order.
bool NetSession::SaveGameState(MemoryStream& stream) const {
    return platform::objects::StreamWriteInt(stream, static_cast<std::int32_t>(gameTimeMs_)) &&
           platform::objects::StreamWriteInt(stream, static_cast<std::int32_t>(commandLock_));
}

bool NetSession::LoadGameState(MemoryStream& stream) {
    const auto gameTime = static_cast<std::uint32_t>(platform::objects::StreamReadInt(stream));
    const auto lock = static_cast<std::uint32_t>(platform::objects::StreamReadInt(stream));
    // Both values are read before either is kept, so a stream that ends early leaves the session
    // as it was.
    if (stream.Failed()) return false;
    gameTimeMs_ = gameTime;
    commandLock_ = lock != 0 ? 1 : 0;
    return true;
}

bool NetSession::SavePace(MemoryStream& stream) const {
    stream.WriteUInt32(queuedTurnMs_);
    stream.WriteUInt32(smoothedTurnMs_);
    stream.WriteUInt32(collectedMs_);
    return !stream.Failed();
}

bool NetSession::LoadPace(MemoryStream& stream) {
    const std::uint32_t queued = stream.ReadUInt32();
    const std::uint32_t smoothed = stream.ReadUInt32();
    const std::uint32_t collected = stream.ReadUInt32();
    // No clock holds more than the queue's turns of 16-bit time, a smoothed length above one
    // turn's time or more collected than its cap.
    if (stream.Failed() || queued > kMaxHeldTurnMs || smoothed > 0xFFFF || collected > kMaxCollectedMs)
        return false;
    // Kept apart and not put into queuedTurnMs_, which counts the turns that really wait in this
    // session's queue. TakeTurnTimeHeldAtSave hands it out.
    heldAtSaveMs_ = queued;
    smoothedTurnMs_ = smoothed;
    collectedMs_ = collected;
    return true;
}

std::optional<std::uint32_t> NetSession::TakeTurnTimeHeldAtSave() {
    // Can be taken once: the exchange empties the value, so a second call answers nothing.
    return std::exchange(heldAtSaveMs_, std::nullopt);
}

bool NetSaveTurnCredit(MemoryStream& stream) {
    const NetSession* const session = GetNetSession();
    if (session == nullptr) return false;
    stream.WriteUInt32(session->Record(kGameRecord).turnCredit);
    return !stream.Failed() && session->SavePace(stream);
}

bool NetLoadTurnCredit(MemoryStream& stream) {
    NetSession* const session = GetNetSession();
    const std::uint32_t credit = stream.ReadUInt32();
    if (session == nullptr || stream.Failed() || credit > kMaxTurnCreditMs) return false;
    // The pace first, so that a part refused leaves the clock as it was.
    if (!stream.AtEnd() && !session->LoadPace(stream)) return false;
    std::uint32_t& kept = session->Record(kGameRecord).turnCredit;
    // Added to the credit already there instead of replacing it, so turns that arrived before
    // loading keep their time.
    kept = SaturatingAdd(kept, credit);
    return true;
}

std::optional<std::uint32_t> NetTakeTurnTimeHeldAtSave() {
    NetSession* const session = GetNetSession();
    return session != nullptr ? session->TakeTurnTimeHeldAtSave() : std::nullopt;
}

bool NetSaveGameState(MemoryStream& stream) {
    const NetSession* const session = GetNetSession();
    return session != nullptr && session->SaveGameState(stream);
}

bool NetLoadGameState(MemoryStream& stream) {
    NetSession* const session = GetNetSession();
    return session != nullptr && session->LoadGameState(stream);
}

std::uint32_t NetGetMessageHash() {
    const NetSession* const session = GetNetSession();
    return session ? session->MessageHash() : 0;
}

void NetNotifyMessageHash() {
    if (NetSession* const session = GetNetSession()) session->MarkMessageHash();
}

// --- commands ---

void NetQueueCommand(MessageBuffer& buffer, int record) {
    if (NetSession* const session = GetNetSession()) session->QueueCommand(buffer, record);
}

bool NetSendToPlayers(std::span<const std::uint8_t> players, MessageBuffer& buffer, int record) {
    NetSession* const session = GetNetSession();
    if (session == nullptr || record != session->ActiveRecord() || session->Provider() == nullptr)
        return false;
    ConnectionRecord& r = session->Record(record);
    std::vector<std::uint8_t> slots;
    // The special reference counts only as the sole entry and means everyone but the local player.
    // In a longer list each reference is looked up, and those without a slot are left out.
    if (players.size() == 1 && players[0] == kEveryOtherPlayerRef) {
        r.slots.ForEach([&](const SlotEntry& entry) {
            if (entry.reference != r.localPlayer) slots.push_back(entry.slotId);
        });
    } else {
        for (const std::uint8_t player : players) {
            if (const SlotEntry* const entry = r.slots.FindReference(player)) slots.push_back(entry->slotId);
        }
    }
    // With nobody to send to, the provider is not called.
    if (slots.empty()) return false;
    return session->Provider()->SendToSlots(slots, buffer);
}

namespace {

// Gives null without a session or for a bad index, and the functions below then do nothing: a
// listener registered before NetSessionCreate is not remembered.
NetEventDispatcher* DispatcherOf(int record) {
    ConnectionRecord* const r = RecordOf(record);
    return r ? &r->Dispatcher() : nullptr;
}

}  // namespace

void NetRegisterHandler(std::uint32_t eventCode, std::int32_t handlerNumber,
                        platform::objects::EventListener* listener, int record) {
    if (NetEventDispatcher* const d = DispatcherOf(record))
        d->RegisterListener(eventCode, handlerNumber, listener);
}

void NetUnregisterHandler(std::uint32_t eventCode, platform::objects::EventListener* listener, int record) {
    if (NetEventDispatcher* const d = DispatcherOf(record)) d->UnregisterListener(eventCode, listener);
}

void NetRegisterCallback(std::uint32_t eventCode, platform::objects::EventHandlerFn callback,
                         std::int32_t argument, int record) {
    if (NetEventDispatcher* const d = DispatcherOf(record))
        d->RegisterCallback(eventCode, callback, argument);
}

void NetUnregisterCallback(std::uint32_t eventCode, platform::objects::EventHandlerFn callback, int record) {
    if (NetEventDispatcher* const d = DispatcherOf(record)) d->UnregisterCallback(eventCode, callback);
}

// Commands, direct messages and session events all use the record's one dispatcher; the event code
// made from the action id or message type tells them apart. Unregister with the same id and record
// that were used to register.
void RegisterCommandListener(std::uint8_t actionId, std::int32_t handlerNumber,
                             platform::objects::EventListener* listener, int record) {
    NetRegisterHandler(CommandEventCode(actionId), handlerNumber, listener, record);
}

void UnregisterCommandListener(std::uint8_t actionId, platform::objects::EventListener* listener,
                               int record) {
    NetUnregisterHandler(CommandEventCode(actionId), listener, record);
}

void RegisterCommandHandler(std::uint8_t actionId, platform::objects::EventHandlerFn callback,
                            std::int32_t argument, int record) {
    NetRegisterCallback(CommandEventCode(actionId), callback, argument, record);
}

void UnregisterCommandHandler(std::uint8_t actionId, platform::objects::EventHandlerFn callback, int record) {
    NetUnregisterCallback(CommandEventCode(actionId), callback, record);
}

void RegisterMessageListener(std::uint8_t type, std::int32_t handlerNumber,
                             platform::objects::EventListener* listener, int record) {
    NetRegisterHandler(DirectMessageEventCode(type), handlerNumber, listener, record);
}

void UnregisterMessageListener(std::uint8_t type, platform::objects::EventListener* listener, int record) {
    NetUnregisterHandler(DirectMessageEventCode(type), listener, record);
}

void RegisterMessageHandler(std::uint8_t type, platform::objects::EventHandlerFn callback,
                            std::int32_t argument, int record) {
    NetRegisterCallback(DirectMessageEventCode(type), callback, argument, record);
}

void UnregisterMessageHandler(std::uint8_t type, platform::objects::EventHandlerFn callback, int record) {
    NetUnregisterCallback(DirectMessageEventCode(type), callback, record);
}

// --- providers ---

bool NetConnect(TypeCode code, const NetConnectData& data) {
    NetSession* const session = GetNetSession();
    return session && session->Connect(code, data);
}

void NetResetProvider() {
    if (NetSession* const session = GetNetSession()) session->ResetProvider();
}

void NetSetScreenBusy(const bool busy) {
    if (NetSession* const session = GetNetSession()) session->SetScreenBusy(busy);
}

bool NetIsScreenBusy() {
    const NetSession* const session = GetNetSession();
    return session != nullptr && session->IsScreenBusy();
}

TypeCode NetGetProvider() {
    const NetSession* const session = GetNetSession();
    return session ? session->ProviderCode() : net_names::kProviderNone;
}

bool NetIsRemoteGame() {
    const NetSession* const session = GetNetSession();
    return session && session->IsRemote();
}

void NetSetProviderNumber(const std::uint32_t number) {
    NetSession* const session = GetNetSession();
    if (NetProvider* const provider = session ? session->Provider() : nullptr) provider->SetNumber(number);
}

NetOnlineConnection* NetGetOnlineConnection() {
    NetSession* const session = GetNetSession();
    return session != nullptr && session->ProviderCode() == net_names::kProviderOnline
               ? session->OnlineConnection()
               : nullptr;
}

// Adds the players whose loaded message is still waiting in the queue, without taking any message
// out. What the list already holds stays, no player is added twice, and messages that do not read
// to their exact end or name an unknown slot are passed over.
void NetCollectPendingSenders(std::vector<std::uint8_t>& players) {
    const NetSession* const session = GetNetSession();
    if (session == nullptr) return;
    const SlotTable& slots = session->Record(session->ActiveRecord()).slots;
    session->Queue().ForEach([&](const QueuedMessage& queued) {
        if (queued.id != session_id::kPlayerLoaded) return;
        MemoryStream in(queued.Data(), queued.length);
        SessionMessage message(queued.id);
        if (!ReadSessionMessage(in, message) || in.Remaining() != 0) return;
        const SlotEntry* const entry = slots.FindSlot(static_cast<std::uint8_t>(message.value));
        if (entry == nullptr || entry->reference == kNoPlayerRef) return;
        if (std::find(players.begin(), players.end(), entry->reference) == players.end())
            players.push_back(entry->reference);
    });
}

// Leaves the game on a record. A game still being hosted is only cancelled, and that is tested
// before the active record because hosting does not make a record active.
bool NetLeaveGame(std::uint32_t reason, std::uint32_t value, int record) {
    NetSession* const session = GetNetSession();
    ConnectionRecord* const r = RecordOf(record);
    if (session == nullptr || r == nullptr) return false;
    if (r->State() == kRecordHosting) return NetCancelHost(record);
    if (record != session->ActiveRecord()) return false;
    NetProvider* const provider = session->Provider();
    if (r->State() >= kRecordLoading) {
        // The commands still pending go out before the player leaves (a local game has nobody
        // to send them to).
        if (session->IsRemote()) session->FlushCommands();
        // The report goes out before Close, while there is still a provider to tell. The left mark
        // is set even when there is none, though the answer is then false.
        NetSendLeaveReport(record);
        r->leftGame = true;
    }
    if (provider == nullptr) return false;
    provider->Close(reason, value, 0);
    return true;
}

bool NetRefusePlayer(std::uint8_t slot, std::uint32_t reason, int record) {
    NetSession* const session = GetNetSession();
    ConnectionRecord* const r = RecordOf(record);
    if (session == nullptr || r == nullptr || record != session->ActiveRecord() ||
        session->Provider() == nullptr)
        return false;
    // Only the host of a game still being set up turns players away, and never itself.
    const SlotEntry* const own = r->slots.FindSlot(kHostSlot);
    if (own == nullptr || own->reference != r->localPlayer || r->State() >= kRecordLoading ||
        slot == kHostSlot || r->slots.FindSlot(slot) == nullptr)
        return false;
    // The slot is not freed here: the entry stays until the player-left message arrives and
    // ReceivePlayerLeft removes it.
    session->Provider()->RefusePlayer(slot, reason);
    return true;
}

namespace {

// A request for a record that is not active, or without a provider, is dropped without an answer.
void ProviderRequest(int record, NetProviderRequest request) {
    NetSession* const session = GetNetSession();
    if (session && record == session->ActiveRecord() && session->Provider())
        session->Provider()->Request(request);
}

}  // namespace

void NetStartActiveRecordRequest(int record) {
    ProviderRequest(record, NetProviderRequest::kStartGame);
}

void NetProviderRequest1(int record) {
    ProviderRequest(record, NetProviderRequest::kRequest1);
}

void NetProviderRequest2(int record) {
    ProviderRequest(record, NetProviderRequest::kRequest2);
}

void NetProviderRequest3(int record) {
    ProviderRequest(record, NetProviderRequest::kRequest3);
}

std::uint32_t NetGetDesyncCount() {
    const NetSession* const session = GetNetSession();
    return session ? session->DesyncCount() : 0;
}

}  // namespace tessera
