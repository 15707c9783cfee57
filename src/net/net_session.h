#pragma once
// The network session: the one object through which a game is played. It lives in entry 2 of the
// game context and owns the two connection records, the incoming message queue, the outgoing
// turn buffer, the game clock and the provider.
//
// The road of a command: the interface sends it (object/command_message.h) into the turn buffer
// (NetQueueCommand); each clock update flushes the buffer, with the loopback or no provider as a
// turn message posted back into the session's own queue, with a network provider to every
// participant; every participant decodes the same turns in the same order and delivers each
// command to the handlers registered on the record's dispatcher.
//
// The clock (NetSession::Update, once per frame) spends wall time in 25 ms slices, but only as
// far as received turn time allows; each slice fires the simulation step event 1 to 5 times, each
// step 5 ms of game time. The simulation never reads the wall clock: its time arrives only as
// those steps, so it runs the same however fast the clock is driven. The clock's wall time comes
// from one source (NetClockPort, net_clock.h), the application framework's clock unless a test
// installs its own.
//
// Every public Net* function reaches the session through the game context and answers a neutral
// value (0, 0xff, null, "NONE") without one. Failures are never reported to callers: refused
// changes and bad payloads are logged (message log level 5) and dropped.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/game_context.h"
#include "base/game_utilities.h"
#include "base/port.h"
#include "base/real.h"
#include "base/rotate_bits.h"
#include "base/type_code.h"
#include "net/connection_record.h"
#include "net/message_queue.h"
#include "net/net_clock.h"
#include "net/net_limits.h"
#include "net/net_provider.h"
#include "net/replay_mode.h"
#include "net/replay_stream.h"
#include "net/session_message.h"
#include "net/sync_check.h"
#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/message_buffer.h"

namespace tessera {

class Player;
namespace testing {
struct NetSessionProbe;
}

// The event objects the session raises itself.
// 0x40090081 {record, previous state above 2, leave code}, 0x40090084 {record},
// 0x40090092 {record, answer, resume flag}.
class SessionNotice : public platform::objects::Event {
  public:
    SessionNotice(std::uint32_t eventCode, std::int32_t record, std::uint32_t first = 0,
                  std::uint32_t second = 0)
        : Event(eventCode), recordIndex(record), values{first, second} {}
    std::int32_t recordIndex;
    std::uint32_t values[2];
};
// The simulation step (its Real duration in seconds) and the two time events (milliseconds
// scaled to seconds).
class ClockEvent : public platform::objects::Event {
  public:
    ClockEvent(std::uint32_t eventCode, Real eventValue) : Event(eventCode), value(eventValue) {}
    Real value;
};

// The clock's tables.
inline constexpr std::uint32_t kSliceMs = 25;
inline constexpr std::uint32_t kStepMs = 5;
// The most turn credit a clock can hold between slices: less than a slice left over, then one
// turn of the largest turn time.
inline constexpr std::uint32_t kMaxTurnCreditMs = 0xFFFF + kSliceMs - 1;
inline constexpr std::uint32_t kMaxCollectedMs = 4000;
// The most turn time a session's queue can hold: each of its messages a turn of 16-bit time.
inline constexpr std::uint32_t kMaxHeldTurnMs = net_limits::kMaxQueuedMessages * 0xFFFFu;
inline constexpr std::uint32_t kFastForwardBoundMs = 200;
inline constexpr std::uint32_t kCyclicStepLimit = 250;
inline constexpr std::int32_t kMaxTimeMultiplier = 8;
inline constexpr std::uint32_t kTimedPauseMs = 8000;
// Steps per slice by game speed: slow, normal, fast (5 steps: game time runs as fast as real time).
inline constexpr std::array<std::uint32_t, 3> kStepsPerSlice = {3, 4, 5};
// The catch-up factor by how far queued turn time runs ahead (index 3 is neutral).
inline constexpr std::array<float, 7> kCatchUpFactors = {0.5f, 0.75f, 0.9f, 1.0f, 1.1f, 1.25f, 1.5f};
// Only the host sends the messages that stall the clock or remove players.
inline constexpr std::uint8_t kHostSlot = 1;

// A reported difference between this machine's checksum of a turn and a participant's.
struct NetDesync {
    std::uint32_t turn;
    std::uint32_t ours;
    std::uint32_t theirs;
    std::uint8_t slot;  // 0: the recorded checksum of a watched game
};
// Where the differences go (every game); the defaults only count and log them.
class DesyncReports {
  public:
    virtual ~DesyncReports() = default;
    virtual void Report(const NetDesync& /*desync*/) {}
};
using DesyncReportPort = Port<DesyncReports>;

class NetSession final : public ContextEntry, public CommandTransport, private TurnContext {
  public:
    NetSession();
    ~NetSession() override;
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // The session's own part of the context hash: nothing of it is simulation state.
    std::uint32_t Checksum() const override { return 0; }

    ConnectionRecord& Record(int index) { return records_[index == 1 ? 1 : 0]; }
    const ConnectionRecord& Record(int index) const { return records_[index == 1 ? 1 : 0]; }
    int ActiveRecord() const { return active_; }

    // --- records ---
    void ResetRecord(int index);

    // --- queue and dispatch ---
    bool PostMessageData(std::uint8_t id, PayloadBlock payload, std::uint32_t length, std::uint8_t recordFlag,
                         std::uint8_t senderSlot = 0);
    bool PostMessage(std::uint8_t id, platform::objects::MemoryStream& stream, std::uint8_t recordFlag);
    // A message from the provider: refused with provider "NONE", and for the host's messages (30,
    // 23, 34, 36) from anyone but the host.
    bool OnProviderMessage(std::uint8_t id, std::span<const std::uint8_t> payload, std::uint8_t senderSlot);
    bool ProcessPending(bool allowTurn);
    bool PumpMessages();
    const MessageQueue& Queue() const { return queue_; }

    // --- commands ---
    void QueueCommand(MessageBuffer& buffer, int recordIndex) override;
    void SendToPlayers(MessageBuffer& buffer, std::span<const std::uint8_t> players,
                       int recordIndex) override;
    void FlushCommands();
    // Pending command bytes of the turn buffer.
    std::uint32_t ComparedChecksums() const { return syncCheck_.Compared(); }
    std::uint32_t PendingCommandBytes() const { return turnBuffer_.Length() - commandStart_; }

    // --- clock ---
    int Update(std::uint32_t nowMs);
    void ComputeSyncChecksum();
    // Index 0 to 2 (larger ones are 2); the speed value follows.
    void SetGameSpeed(std::uint32_t index);

    // --- provider ---
    bool Connect(TypeCode code, const NetConnectData& data);
    void ResetProvider();
    TypeCode ProviderCode() const { return providerCode_; }
    NetOnlineConnection* OnlineConnection() const {
        return provider_ ? provider_->OnlineConnection() : nullptr;
    }
    NetProvider* Provider() { return provider_.get(); }
    bool IsRemote() const;
    // The game password of the network settings, sent in the connect request and never logged.
    void SetPassword(std::string password) { password_ = std::move(password); }
    // Reads the locale of the game data and the game password from the player's settings.
    void ReadNetworkSettings();
    const std::string& PlayerName() const { return playerName_; }

    // --- replays ---
    ReplayMode GetReplayMode() const { return replayMode_; }
    // Applies the mode table; false (and a log line) when refused.
    bool SetReplayMode(ReplayMode mode);
    bool IsRecording() const { return recording_; }
    // On only from off; false (and a log line) when refused.
    bool SetRecording(bool on);
    // Reads the file as the session's replay (mode 1); false (logged with the reason) when it
    // cannot be read, and then nothing changes.
    bool OpenReplay(const char* path, std::string* reason = nullptr);
    void CloseReplay();
    const ReplayGameInfo& ReplayInfo() const { return replayInfo_; }
    const ReplayStream& ReplayStreamOf() const { return replayStream_; }
    const ReplayStream& RecordingStream() const { return recordingStream_; }
    // Writes the stream being written to the path, finished with the game time; false when
    // record 0 is not in a game or the write fails (then no path is remembered).
    bool SaveReplay(const char* path);
    // SaveReplay to the last replay's path (NetLastReplayPath), its folder made when missing.
    bool SaveLastReplay();
    const std::string& SavedReplayPath() const { return savedReplayPath_; }
    std::uint32_t SavedReplayTime() const { return savedReplayTimeMs_; }
    // Writes the replay as it was saved, whatever its file holds now: the last replay's file lies
    // in a folder that other running programs write too.
    bool CopySavedReplay(const char* path);
    void DiscardReplay();
    // Posts the next records of the replay stream (up to one turn); true when a turn was posted.
    // With tail, the player-left records up to the stream's end are posted and nothing else (the
    // records after the recorded game's last turn).
    bool ReadReplayMessage(bool tail = false);
    // Serves the next chunk of the replay stream over record 1; true when something was sent.
    bool SendReplayChunk();
    // A chunk that record 1 received (commands 129 and 130).
    void AppendReplayData(std::span<const std::uint8_t> data, bool compressed);
    void RecordMessage(std::uint8_t id, std::span<const std::uint8_t> payload);
    void WriteReplayPreamble();
    void RecordEmptyTurn();
    std::uint32_t OutstandingChunks() const { return outstandingChunks_; }
    std::uint32_t SentPosition() const { return sentPosition_; }
    bool ReplayStreamEnded() const { return endOfStream_; }

    // --- state the public functions read and change ---
    std::uint32_t GameTime() const { return gameTimeMs_; }
    std::uint32_t SyncChecksum() const { return syncChecksum_; }
    // Turns handled on record 0 since its game started.
    std::uint32_t TurnCount() const { return turnCounter_; }
    // Text commands are refused while set (a network game, or a watched one that was).
    bool IsCommandLocked() const { return commandLock_ != 0; }
    std::uint32_t GameSpeed() const { return gameSpeed_; }
    TypeCode Locale() const { return locale_; }
    bool IsHeld() const { return hold_; }
    void SetHold(bool hold) { hold_ = hold; }
    // Flags 1 to 3; others read 0 and are not kept.
    std::uint32_t SessionFlag(int flag) const;
    void SetSessionFlag(int flag, std::uint32_t value);
    std::uint32_t TimeMultiplier() const { return timeMultiplier_; }
    // 1 to kMaxTimeMultiplier; nothing while the clock is frozen.
    void SetTimeMultiplier(std::int32_t value);
    bool IsClockFrozen() const { return clockFrozen_; }
    void ToggleClockFreeze() { clockFrozen_ = !clockFrozen_; }
    std::uint32_t MessageHash() const { return messageHash_; }
    void MarkMessageHash() { messageHashMark_ = messageHash_; }
    // A front-end screen change or a modal front-end question is under way.
    bool IsScreenBusy() const { return screenBusy_; }
    void SetScreenBusy(bool busy) { screenBusy_ = busy; }
    std::uint32_t DesyncCount() const { return desyncCount_; }
    // The session's share of a saved game: the game time and the command lock.
    bool SaveGameState(platform::objects::MemoryStream& stream) const;
    bool LoadGameState(platform::objects::MemoryStream& stream);
    // The clock's pace beside the rest of a turn (NetSaveTurnCredit): the turn time received and
    // not yet played, the smoothed turn length and the time collected towards the next slice.
    bool SavePace(platform::objects::MemoryStream& stream) const;
    // Takes the pace back; the turn time then held is handed once to TakeTurnTimeHeldAtSave.
    bool LoadPace(platform::objects::MemoryStream& stream);
    // The turn time a loaded game held queued when it was saved, once after the load, so that a
    // local turn source starts the game as far ahead as it stood then; nothing otherwise.
    std::optional<std::uint32_t> TakeTurnTimeHeldAtSave();

  private:
    // The turn buffer goes back to its prepared state without giving up its inline storage.
    class TurnBuffer : public MessageBuffer {
      public:
        void Clear() { ResetToInline(); }
    };

    // TurnContext.
    std::uint8_t PlayerOfSlot(std::uint8_t slot, int recordIndex) const override;
    bool HasGame() const override;
    bool IsCommandRefused(std::uint8_t playerRef, std::uint8_t actionId) const override;
    bool HasPausingPlayer() const override;
    bool IsCommandLockSet() const override { return commandLock_ != 0; }
    void DeferCommand(const CommandMessage& command) override;
    void ReceiveReplayPiece(const CommandMessage& command) override;

    void DispatchMessage(const QueuedMessage& message);
    void DispatchEventMessage(const QueuedMessage& message);
    // Reads the message into its event object and, when the read ends at the payload's end,
    // delivers it; false (logged) otherwise.
    bool ReadMessage(platform::objects::MemoryStream& in, SessionMessage& message);
    void Deliver(ConnectionRecord& record, platform::objects::Event& event);
    // The online connection's events since the last update, on record 0.
    void DeliverOnlineEvents();
    // A message of a layout, read, on the record it is handled on.
    struct Inbound {
        ConnectionRecord& record;
        int recordIndex;
        const QueuedMessage& queued;
        SessionMessage& message;
    };
    // What each id below the event messages does on its record; most deliver it and nothing
    // more. A refused setup or join is logged and not delivered.
    using InboundHandler = void (NetSession::*)(const Inbound& inbound);
    using InboundHandlers = std::array<InboundHandler, session_id::kFirstEventMessage>;
    static const InboundHandlers& InboundHandlerTable();
    void DeliverInbound(const Inbound& inbound);
    void IgnoreInbound(const Inbound& inbound);
    void ReceiveSetupJoined(const Inbound& inbound);
    void ReceivePlayerJoined(const Inbound& inbound);
    void ReceivePlayerLeft(const Inbound& inbound);
    void ReceiveSetupBlob(const Inbound& inbound);
    void ReceiveGameStart(const Inbound& inbound);
    void ReceivePlayerLoaded(const Inbound& inbound);
    void ReceiveGameRunning(const Inbound& inbound);
    void ReceiveChecksum(const Inbound& inbound);
    void ReceiveAckList(const Inbound& inbound);
    void ReceiveAck(const Inbound& inbound);
    void ReceiveWaitBegin(const Inbound& inbound);
    void ReceiveWaitEnd(const Inbound& inbound);
    void ReceivePlayerValues(const Inbound& inbound);
    void ReceiveTurn(platform::objects::MemoryStream& in, int recordIndex);
    void LoopbackTurn();
    void PrepareTurnBuffer();
    void ClearTurnBuffer();
    void ReportDesyncs();
    // The clock holds on an acknowledgement list or a wait; gives them up after their limits.
    void HoldOnPeers(ConnectionRecord& record, std::uint32_t elapsedMs);
    std::uint32_t RunSlices(std::uint32_t& stepsFired);
    void DispatchClockEvent(std::uint32_t code, Real value);
    // Message 27 on a record that has joined: where the replay stream comes from and whether this
    // game is recorded.
    void BeginReplayOnGameStart(int recordIndex);
    // Records what record 0 handles while recording (before and after handling).
    bool RecordBeforeHandling(int recordIndex, const QueuedMessage& message);
    void RecordAfterHandling(int recordIndex, std::uint8_t id, bool recordedTurn);
    // A replay file plays to the game time it was saved at, and no further; what the game heard
    // after its last turn is handled once it gets there.
    bool ReachedRecordedEnd();
    ReplayStream* StreamBeingWritten();
    void LeaveUnreadableReplay();
    void ResetReplayStreams();
    // Sends a command message (a chunk or the end of the stream) through the provider.
    void SendReplayCommand(std::uint8_t actionId, std::span<const std::uint8_t> data);
    // Message 1 {5}: its listeners learn that a connect failed.
    void PostConnectFailed();

    std::array<ConnectionRecord, 2> records_{ConnectionRecord(0), ConnectionRecord(1)};
    int active_ = 0;
    MessageQueue queue_;
    TurnDecoder decoder_{*this};
    bool deferredAction_ = false;
    CommandMessage deferredCommand_;
    TurnBuffer turnBuffer_;
    std::uint32_t commandStart_ = 0;
    TypeCode providerCode_;
    std::unique_ptr<NetProvider> provider_;
    std::string password_;
    std::string playerName_;
    // Replays.
    ReplayMode replayMode_ = ReplayMode::kNone;
    ReplayStream replayStream_;
    ReplayGameInfo replayInfo_;
    std::uint32_t consumedPosition_ = 0;
    std::uint32_t sentPosition_ = 0;
    bool endOfStream_ = false;
    std::uint32_t outstandingChunks_ = 0;
    bool recording_ = false;
    ReplayStream recordingStream_;
    std::string savedReplayPath_;
    std::vector<std::uint8_t> savedReplayBytes_;
    std::uint32_t savedReplayTimeMs_ = 0;
    SyncCheck syncCheck_;
    std::vector<NetDesync> desyncs_;
    bool doNotRecord_ = false;
    bool recordingSuspended_ = false;
    std::uint16_t pendingEmptyTurnMs_ = 0;

    std::uint32_t gameTimeMs_ = 0;
    std::uint32_t syncChecksum_ = 0;
    std::uint32_t turnCounter_ = 0;
    std::uint32_t commandLock_ = 0;
    std::uint8_t deliveryPhase_ = 0;
    bool hold_ = false;
    std::array<std::uint32_t, 3> sessionFlags_{};
    std::uint32_t gameSpeed_ = 1;
    float speedValue_ = 0;
    float catchUpFactor_ = 1.0f;
    std::uint32_t timeMultiplier_ = 1;
    bool clockFrozen_ = false;
    std::uint32_t cyclicStep_ = 0;
    TypeCode locale_ = 0;
    std::uint32_t messageHash_ = 0;
    std::uint32_t messageHashMark_ = 0;
    bool screenBusy_ = false;
    // Clock state.
    bool firstUpdate_ = true;
    std::uint32_t lastUpdateMs_ = 0;
    std::uint32_t collectedMs_ = 0;
    std::uint32_t smoothedTurnMs_ = 0;
    std::uint32_t queuedTurnMs_ = 0;
    std::optional<std::uint32_t> heldAtSaveMs_;
    std::uint32_t desyncCount_ = 0;

    // The unit tests set up and read the clock's inner state.
    friend struct testing::NetSessionProbe;
};

// --- life cycle ---
// Creates the session in context entry 2 (needs the game context): reads the locale, registers
// the clock for the library's elapsed-time event and registers its own handlers of actions 1 and
// 2 (pause and resume) on both records. The program then installs it as the senders' command
// transport, with its direct messages' preparation.
void NetSessionCreate();
// Resets both records, closes the provider, unregisters and destroys the session; safe without one.
void NetSessionDestroy();
bool NetSessionExists();
NetSession* GetNetSession();
// A direct message's buffer starts as the session's provider begins one (nothing without a
// session or a provider).
DirectMessagePreparation& SessionDirectMessages();
// The error reporter's hook for the fatal codes: saves the running game's replay
// (NetSaveReplayAfterFatalError) and counts.
void NetSessionFatalErrorHook();
std::uint32_t GetNetSessionStateFileWrites();

// The library's elapsed-time callback: the clock with the installed wall clock's time.
int NetSessionUpdateCallback(std::int32_t value, platform::objects::Event* event);
std::uint32_t NetTimeNow();

// --- records (9.101) ---
int NetGetActiveRecord();
bool NetIsReplayRecordActive();
bool NetIsRecordInUse(int record);
bool NetIsGameRunning(int record);
// This machine finished loading the game the record started: the provider is told, and the game
// runs once every machine has. Nothing on another record than the active one or one not loading.
void NetFinishLoading(int record);
bool NetHasLeft(int record);
std::uint8_t NetGetLocalPlayer(int record);
std::uint8_t NetGetPausingPlayer(int record);
std::uint32_t NetGetPlayerCount(int record);
std::uint8_t NetGetPlayerOfSlot(std::uint8_t slot, int record);
std::uint8_t NetGetSlotOfPlayer(std::uint8_t player, int record);
const char* NetGetPlayerName(std::uint8_t player, int record);
bool NetGetPlayerInfo(std::uint8_t player, PlayerInfo& out, int record);
bool NetGetPlayerValue(std::uint8_t player, std::uint32_t& out, int record);
std::uint32_t NetGetPauseCount(std::uint8_t player, int record);
bool NetCanPlayerPause(std::uint8_t player, int record);
std::uint32_t NetGetPlayerReady(std::uint8_t player, int record);
void NetSetPlayerReady(std::uint8_t player, std::uint32_t value, int record);
bool NetAssignPlayerIndex(std::uint8_t oldReference, std::uint8_t index, int record);
bool NetGetGameDescription(GameDescription& out, int record);
bool NetSetGameDescription(const GameDescription& description, int record);
// The blob's length and bytes (at most 128).
bool NetGetSetupBlob(std::uint16_t& length, std::span<std::uint8_t> out, int record);
bool NetSetSetupBlob(std::span<const std::uint8_t> blob, int record);
// The provider fills the buffer {u16 length, bytes}, which becomes the active record's setup
// blob; only while the local player may edit the setup. A length beyond the blob or the buffer is
// refused.
bool NetUpdateSetupBlob(std::span<std::uint8_t> buffer, int record);
bool NetHostGame(const GameDescription& description, const PlayerInfo& host, int record);
bool NetCancelHost(int record);
bool NetCanEditSetup(int record);
std::uint32_t NetGetGameTime();
bool NetGetHold();
void NetSetHold(bool hold);
// The locale code; a buffer of at least 5 bytes also gets its four characters and a terminator,
// a smaller one an empty text.
TypeCode NetGetLocale(char* buffer, std::size_t size);
void NetSetDeepSyncCheck(bool on, int record);
void NetSetSessionFlag(int flag, std::uint32_t value);  // flag 1 to 3
std::uint32_t NetGetSessionFlag(int flag);
void NetSetPlayerResult(std::uint8_t player, std::uint32_t first, std::uint32_t second, int record);
std::uint32_t NetGetPlayerResult(std::uint8_t player, int record);
// The session's share of a saved game: the game time and the command lock.
bool NetSaveGameState(platform::objects::MemoryStream& stream);
bool NetLoadGameState(platform::objects::MemoryStream& stream);
// The rest of the turn the live game stood in (record 0's turn credit), kept with a saved game:
// a game saved part way through a turn plays that rest before its first new turn, as the game
// that was not saved did, so the commands after the load reach the same steps. The load adds the
// saved rest to the credit and refuses one that no turn could leave (above a turn's 16-bit time
// and a slice). After the rest come the clock's pace (NetSession::SavePace), so that a loaded
// single-player game holds as many turns in hand as the saved one did; a rest written without
// them loads as before.
bool NetSaveTurnCredit(platform::objects::MemoryStream& stream);
bool NetLoadTurnCredit(platform::objects::MemoryStream& stream);
// NetSession::TakeTurnTimeHeldAtSave of the session, nothing without one.
std::optional<std::uint32_t> NetTakeTurnTimeHeldAtSave();
std::uint32_t NetGetMessageHash();
void NetNotifyMessageHash();

// --- commands (9.103, 9.104) ---
void NetQueueCommand(MessageBuffer& buffer, int record);
// 1 (refused) without a player; a player who may act sends anything, any other only 98, 104, 105.
bool IsCommandRefused(const Player* player, std::uint8_t actionId);
bool NetSendToPlayers(std::span<const std::uint8_t> players, MessageBuffer& buffer, int record);

void NetRegisterHandler(std::uint32_t eventCode, std::int32_t handlerNumber,
                        platform::objects::EventListener* listener, int record);
void NetUnregisterHandler(std::uint32_t eventCode, platform::objects::EventListener* listener, int record);
void NetRegisterCallback(std::uint32_t eventCode, platform::objects::EventHandlerFn callback,
                         std::int32_t argument, int record);
void NetUnregisterCallback(std::uint32_t eventCode, platform::objects::EventHandlerFn callback, int record);
void RegisterCommandListener(std::uint8_t actionId, std::int32_t handlerNumber,
                             platform::objects::EventListener* listener, int record);
void UnregisterCommandListener(std::uint8_t actionId, platform::objects::EventListener* listener, int record);
void RegisterCommandHandler(std::uint8_t actionId, platform::objects::EventHandlerFn callback,
                            std::int32_t argument, int record);
void UnregisterCommandHandler(std::uint8_t actionId, platform::objects::EventHandlerFn callback, int record);
void RegisterMessageListener(std::uint8_t type, std::int32_t handlerNumber,
                             platform::objects::EventListener* listener, int record);
void UnregisterMessageListener(std::uint8_t type, platform::objects::EventListener* listener, int record);
void RegisterMessageHandler(std::uint8_t type, platform::objects::EventHandlerFn callback,
                            std::int32_t argument, int record);
void UnregisterMessageHandler(std::uint8_t type, platform::objects::EventHandlerFn callback, int record);

// --- clock, speed and pause (9.105) ---
void NetSetTimeMultiplier(std::int32_t value);
std::uint32_t NetGetTimeMultiplier();
void NetToggleClockFreeze();
bool NetIsClockFrozen();
bool NetIsObserverFastForward();
void NetSetGameSpeed(std::uint32_t index);
float NetGetSimulationRate();
bool NetPauseGame(std::uint8_t player, int record);
bool NetResumeGame(int record);
bool NetBeginTimedPause(std::uint8_t player, int record);
void NetAckTimedPause(std::uint8_t player, std::uint32_t answer, int record);
void NetEndTimedPause(int record, std::uint32_t answer);
void NetComputeSyncChecksum();
std::uint32_t NetGetSyncChecksum();
std::uint32_t NetCountLiveObjects();
std::uint32_t NetComputeStateDigest();
// One line for a state report: the build, the handle table's used count and next serial, the live
// objects, and the checksums of the first six game-context entries, each after the separator.
// Cut to the buffer's size (always terminated).
void NetFormatStateReport(char* text, std::size_t size, const char* separator);
std::uint32_t NetGetDesyncCount();

// --- replays (9.106) ---
// Opens the file as the session's replay (mode 1). False when it cannot be read (the reason, for
// the one who asked, in reason when given); then nothing changes.
bool NetOpenReplay(const char* path, std::string* reason = nullptr);
// Forgets a replay that was opened or played (mode 0, its stream emptied); a recording stays.
void NetCloseReplay();
// The replay file's game; only in replay mode 1.
bool NetGetReplayGameInfo(ReplayGameInfo& out);
// The game time the replay's head records, and the game time at which a replay was last saved.
std::uint32_t NetGetReplayHeadValue();
std::uint32_t NetGetSavedReplayTime();
bool NetHasSavedReplay();
bool NetCopySavedReplay(const char* path);
void NetDiscardReplay();
// While a replay is open, served or finished: writes an entry of its game (u32 byte count, then
// the head and game-setup records in the replay file's form) and answers true; otherwise writes
// the empty entry (count 0) and answers false.
bool NetWriteReplayInfo(platform::objects::MemoryStream& out);
// Where the last game's replay is saved when its record ends: a fixed name in the user's data
// folder (platform/support/user_folders.h); empty when there is none.
std::string NetLastReplayPath();
// The replay a fatal error leaves: the fixed folder below the user's state folder and a name made
// of the player name and the connect buffer, each reduced to safe characters. Empty when no
// folder is known.
std::string NetCrashReplayPath(const char* playerName, const char* connectBuffer);
bool NetSaveReplayAfterFatalError();

// --- providers (9.107) ---
// Starts the provider of the code ("LOOP" is built in); a code without a provider, or one whose
// provider cannot start, posts message 1 {5} so that its listeners learn the connect failed, and
// leaves the provider as it was.
bool NetConnect(TypeCode code, const NetConnectData& data);
void NetResetProvider();
// The front end says whether a screen change (or a question that holds the screens) is under way.
void NetSetScreenBusy(bool busy);
bool NetIsScreenBusy();
TypeCode NetGetProvider();
bool NetIsRemoteGame();
// Hands the provider under way the number the front end keeps for it (the user's network port
// setting); nothing without one.
void NetSetProviderNumber(std::uint32_t number);
// The online service's connection while that service is the provider; null for every other
// provider, even one that keeps a connection object.
NetOnlineConnection* NetGetOnlineConnection();
// Adds to the list the player reference, on the active record, of every machine whose "loaded"
// word (message 24) is received and not yet handed over, each once, in the order received.
void NetCollectPendingSenders(std::vector<std::uint8_t>& players);
bool NetLeaveGame(std::uint32_t reason, std::uint32_t value, int record);
// The host of the active record refuses the player of the slot (not its own) with the reason;
// false when this machine is not that host or nobody holds the slot.
bool NetRefusePlayer(std::uint8_t slot, std::uint32_t reason, int record);
void NetStartActiveRecordRequest(int record);
void NetProviderRequest1(int record);
void NetProviderRequest2(int record);
void NetProviderRequest3(int record);

// The running-hash contribution of one turn or player-left payload (ids 30 and 23).
std::uint32_t MessageHashTerm(std::uint8_t id, std::span<const std::uint8_t> payload);

}  // namespace tessera
