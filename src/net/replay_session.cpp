// The session's replays: recording what record 0 handles, saving it, reading a replay file and
// playing it back into the queue, and serving or receiving a replay stream in chunks on record 1.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "base/game_utilities.h"
#include "base/message_log.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/replay_chunk_codec.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/files.h"
#include "platform/support/user_folders.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

// Two streams of records carry the work. Messages handled on record 0 are appended to the
// recording stream, and saving writes whichever stream is being written to a file. Playback runs
// the other way: a replay file or received chunks fill the replay stream, and ReadReplayMessage
// posts its records into the queue, stopping after each turn. consumedPosition_ marks how far
// playback has read, sentPosition_ how far the stream has been sent or received; both are offsets
// into the replay stream and must be reset with it. The replay mode decides which of these steps
// may run.
constexpr int kRefusedLevel = 5;
constexpr int kNoticeLevel = 3;
// The reason a game is left for an unreadable replay stream.
constexpr std::uint32_t kReplayLeaveReason = 7;
// Chunks sent and not yet acknowledged before the sender waits.
constexpr std::uint32_t kMaxOutstandingChunks = 5;

// A name part of a file name: letters, digits, '-' and '_' are kept, anything else becomes '_'.
std::string SafeNamePart(const char* text, std::size_t limit) {
    std::string part;
    // Null text counts as empty, and the limit counts bytes of the result.
    for (const char* c = text != nullptr ? text : ""; *c != '\0' && part.size() < limit; ++c) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        const auto u = static_cast<unsigned char>(*c);
        // "a/b.c" becomes "a_b_c", so a name can add neither a folder nor an extension to the
        // path.
        part.push_back(std::isalnum(u) != 0 || u == '-' || u == '_' ? static_cast<char>(u) : '_');
    }
    return part;
}

}  // namespace

bool NetSession::SetReplayMode(ReplayMode mode) {
    // A refused change leaves the mode as it was. Callers that ignore the answer go on in the old
    // mode.
    if (!IsReplayModeChangeAccepted(replayMode_, mode)) {
        LogMessageF(kRefusedLevel, "network session: replay mode %s refused in mode %s", ReplayModeName(mode),
                    ReplayModeName(replayMode_));
        return false;
    }
    replayMode_ = mode;
    return true;
}

bool NetSession::SetRecording(bool on) {
    // Switching on twice is refused, so a restart has to switch off first. Only the flag changes
    // here; the recorded bytes stay until the stream is reset.
    if (on && recording_) {
        LogMessageF(kRefusedLevel, "network session: recording refused: already recording");
        return false;
    }
    recording_ = on;
    return true;
}

// Empties both streams with their positions. The mode, the recording flag and the replay's game
// info are left to the caller.
void NetSession::ResetReplayStreams() {
    replayStream_.Reset();
    recordingStream_.Reset();
    consumedPosition_ = 0;
    sentPosition_ = 0;
    endOfStream_ = false;
    outstandingChunks_ = 0;
}

// --- recording ---

void NetSession::RecordMessage(std::uint8_t id, std::span<const std::uint8_t> payload) {
    if (recordingSuspended_) return;
    if (!recordingStream_.AppendRecord(id, payload)) {
        // A game too long to keep: the recording stops rather than hold unbounded memory.
        LogMessageF(kRefusedLevel, "network session: the replay is full; recording stops");
        // recording_ stays on, so StreamBeingWritten still answers this stream and the part kept
        // so far can be saved. Later records are dropped even if they would fit, which keeps the
        // recording free of gaps.
        recordingSuspended_ = true;
    }
}

void NetSession::WriteReplayPreamble() {
    // A new game's recording starts afresh even if the last one stopped for being full.
    recordingSuspended_ = false;
    pendingEmptyTurnMs_ = 0;
    const ConnectionRecord& game = Record(kGameRecord);
    // The first slot becomes the setup message that also carries the game description; the others
    // become plain joins. Three slots give one kSetupJoined and two kPlayerJoined records,
    // followed by the setup blob and the end of the request.
    bool first = true;
    game.slots.ForEach([&](const SlotEntry& entry) {
        SessionMessage message(first ? session_id::kSetupJoined : session_id::kPlayerJoined);
        message.slot = entry.slotId;
        message.player = entry.info;
        if (first) {
            message.value = 1;
            message.description = game.description;
        }
        first = false;
        MemoryStream out;
        if (WriteSessionMessage(message, out)) RecordMessage(message.id, WrittenBytes(out));
    });
    SessionMessage blob(session_id::kSetupBlob);
    // Only the first blobLength bytes of the record's blob are in use.
    blob.bytes.assign(game.blob.begin(), game.blob.begin() + game.blobLength);
    MemoryStream out;
    if (WriteSessionMessage(blob, out)) RecordMessage(session_id::kSetupBlob, WrittenBytes(out));
    SessionMessage ended(session_id::kRequestEnded);
    ended.value = 1;
    MemoryStream endedOut;
    if (WriteSessionMessage(ended, endedOut)) RecordMessage(session_id::kRequestEnded, WrittenBytes(endedOut));
}

void NetSession::RecordEmptyTurn() {
    MemoryStream turn;
    // The turn consists of its 16-bit time alone, without commands. The pending time is cleared
    // afterwards so that it is not recorded twice.
    turn.WriteUInt16(pendingEmptyTurnMs_);
    RecordMessage(session_id::kTurn, WrittenBytes(turn));
    pendingEmptyTurnMs_ = 0;
}

bool NetSession::RecordBeforeHandling(int recordIndex, const QueuedMessage& message) {
    if (recordIndex != kGameRecord || !recording_) return false;
    const std::uint8_t id = message.id;
    // Once this machine's player has asked to leave, what follows is the game's end here, not a
    // part of the game: a leave the game heard while it still ran (its host went away) is.
    if (id == session_id::kPlayerLeft && Record(kGameRecord).leftGame) return false;
    // doNotRecord_ holds back only the kGameRunning record here; turns, checksum records and
    // leaves are appended regardless.
    const bool recorded = id == session_id::kPlayerLeft ||
                          (id == session_id::kGameRunning && !doNotRecord_) || id == session_id::kTurn ||
                          id == session_id::kChecksumRecord;
    if (!recorded) return false;
    RecordMessage(id, std::span<const std::uint8_t>(message.Data(), message.length));
    // True for a turn only, the case in which RecordAfterHandling has a checksum to add.
    return id == session_id::kTurn;
}

void NetSession::RecordAfterHandling(int recordIndex, std::uint8_t id, bool recordedTurn) {
    if (recordIndex != kGameRecord || !recording_) return;
    // The preamble has to come before the start record, because playback posts the records in
    // stream order and the players must have joined before the game starts.
    if (id == session_id::kGameStart && !doNotRecord_) {
        WriteReplayPreamble();
        MemoryStream start;
        start.WriteUInt32(1);
        RecordMessage(session_id::kGameStart, WrittenBytes(start));
    }
    if (recordedTurn) {
        // Taken after the turn was handled, so the checksum record lies behind its turn.
        // ReadReplayMessage stops at a turn and therefore posts this checksum on its next call,
        // ahead of the following turn.
        SessionMessage checksum(session_id::kChecksum);
        MemoryStream value;
        value.WriteUInt32(syncChecksum_);
        checksum.bytes.assign(value.Data(), value.Data() + value.Length());
        MemoryStream out;
        if (WriteSessionMessage(checksum, out)) RecordMessage(session_id::kChecksum, WrittenBytes(out));
    }
}

void NetSession::BeginReplayOnGameStart(int recordIndex) {
    if (recordIndex == kReplayRecord) {
        ConnectionRecord& watched = Record(kReplayRecord);
        if (watched.joined) {
            // This machine serves the replay file it opened; alone, it reads it all at once.
            SetReplayMode(ReplayMode::kServing);
            consumedPosition_ = 0;
            if (watched.slots.Count() == 1) {
                // With nobody to send to, the whole stream counts as sent, which lifts the limit
                // ReadReplayMessage puts on a joined machine. With more slots the position starts
                // at 0 and grows chunk by chunk.
                sentPosition_ = replayStream_.Size();
                ReadReplayMessage();
            } else {
                sentPosition_ = 0;
            }
            outstandingChunks_ = 0;
        } else {
            SetReplayMode(ReplayMode::kReceiving);
            // The receiver starts with an empty stream that AppendReplayData fills.
            replayStream_.Reset();
            consumedPosition_ = 0;
            sentPosition_ = 0;
        }
        endOfStream_ = false;
        if (sessionFlags_[1] != 0) {
            // Off before on, since SetRecording refuses to switch on a running recording.
            SetRecording(false);
            SetRecording(true);
            recordingStream_.Reset();
        }
    } else if (active_ == kReplayRecord && sessionFlags_[1] == 0) {
        // A replay being played is not recorded again: that would put a copy, cut where the
        // viewer stopped, over the last game's replay.
        SetRecording(false);
    } else {
        SetRecording(false);
        SetRecording(true);
        // With doNotRecord_ set, the stream keeps its contents, and the return below leaves its
        // head alone too.
        if (!doNotRecord_) recordingStream_.Reset();
    }
    if (doNotRecord_) return;
    ReplayStream* const written = StreamBeingWritten();
    if (written == nullptr) return;
    ReplayHead head;
    // The build number and the network flag share one word; the flag is set when commandLock_ is
    // not 0.
    head.buildWord = static_cast<std::uint32_t>(kBuildNumber) | (commandLock_ != 0 ? kReplayNetworkFlag : 0u);
    // SaveReplay refuses a stream without a head, so this step is what makes the stream savable.
    written->BeginHead(head);
}

ReplayStream* NetSession::StreamBeingWritten() {
    // Recording goes first: a watched game that is also recorded is saved from the recording. A
    // replay that is merely served has no stream being written, so there is nothing to save.
    if (recording_) return &recordingStream_;
    if (replayMode_ == ReplayMode::kReceiving) return &replayStream_;
    return nullptr;
}

// --- saving ---

bool NetSession::SaveReplay(const char* path) {
    // The previous save is forgotten before anything can fail, so after a failed save
    // NetHasSavedReplay answers false.
    savedReplayPath_.clear();
    savedReplayBytes_.clear();
    savedReplayTimeMs_ = 0;
    if (Record(kGameRecord).State() < kRecordLoading) return false;
    ReplayStream* const stream = StreamBeingWritten();
    bool saved = false;
    if (stream != nullptr && stream->HasHead() && path != nullptr && path[0] != '\0') {
        // The length is known only now. It is the time at which ReachedRecordedEnd later ends the
        // playback.
        stream->Head().gameTimeMs = gameTimeMs_;
        std::vector<std::uint8_t> bytes = ReplayFileBytes(stream->Head(), stream->Bytes());
        saved = platform::support::WriteFileWhole(path, bytes.data(), bytes.size());
        if (saved) {
            savedReplayPath_ = path;
            // Kept in memory so that CopySavedReplay can write the file again after the streams
            // have been reset.
            savedReplayBytes_ = std::move(bytes);
        } else {
            LogMessageF(kRefusedLevel, "network session: the replay cannot be written to %s", path);
        }
    }
    // Set even when nothing was written; it stays 0 only when record 0 had not reached loading.
    savedReplayTimeMs_ = gameTimeMs_;
    return saved;
}

bool NetSession::SaveLastReplay() {
    const std::string path = NetLastReplayPath();
    // The folder may not exist yet. An empty path goes on to SaveReplay, which writes nothing but
    // still clears the earlier save.
    if (!path.empty()) platform::support::MakeFolders(platform::support::UserDataFolder());
    return SaveReplay(path.c_str());
}

bool NetSession::CopySavedReplay(const char* path) {
    if (savedReplayPath_.empty() || path == nullptr || path[0] == '\0') return false;
    if (!platform::support::WriteFileWhole(path, savedReplayBytes_.data(), savedReplayBytes_.size()))
        return false;
    // The copy becomes the remembered file; when writing fails, the old path stays.
    savedReplayPath_ = path;
    return true;
}

void NetSession::DiscardReplay() {
    MarkMessageHash();
    // Asked before the flags are cleared, because the answer depends on them. With no stream being
    // written, an opened or served replay stays as it is.
    if (StreamBeingWritten() != nullptr) {
        recording_ = false;
        replayMode_ = ReplayMode::kNone;
        ResetReplayStreams();
    }
    savedReplayPath_.clear();
    savedReplayBytes_.clear();
    savedReplayTimeMs_ = 0;
}

// --- reading a replay file ---

void NetSession::CloseReplay() {
    // Assigned directly, as kNone is accepted from each mode. Unlike ResetReplayStreams, closing
    // leaves the recording untouched.
    replayMode_ = ReplayMode::kNone;
    replayStream_.Reset();
    replayInfo_ = ReplayGameInfo{};
    consumedPosition_ = 0;
    sentPosition_ = 0;
    endOfStream_ = false;
    outstandingChunks_ = 0;
}

bool NetSession::OpenReplay(const char* path, std::string* reason) {
    // The file is read into locals, so a replay that is already open survives a failed attempt to
    // open another.
    ReplayGameInfo info;
    std::vector<std::uint8_t> records;
    std::string error;
    if (!IsReplayModeChangeAccepted(replayMode_, ReplayMode::kOpen)) {
        LogMessageF(kRefusedLevel, "network session: a replay cannot be opened in replay mode %s",
                    ReplayModeName(replayMode_));
        if (reason) *reason = std::string("a replay is already in mode ") + ReplayModeName(replayMode_);
        return false;
    }
    if (!ReadReplayFile(path, info, records, error)) {
        LogMessageF(kRefusedLevel, "network session: the replay %s cannot be played: %s", path ? path : "",
                    error.c_str());
        if (reason) *reason = error;
        return false;
    }
    LogMessageF(kNoticeLevel, "network session: replay %s of build %u, %u ms of game", path, info.head.Build(),
                info.head.gameTimeMs);
    // From here on info is moved from, so the head is taken from replayInfo_.
    replayInfo_ = std::move(info);
    replayStream_.Assign(replayInfo_.head, std::move(records));
    consumedPosition_ = 0;
    sentPosition_ = 0;
    endOfStream_ = false;
    outstandingChunks_ = 0;
    // Cannot be refused: the same change was checked at the top and the mode has not moved since.
    return SetReplayMode(ReplayMode::kOpen);
}

bool NetSession::ReachedRecordedEnd() {
    if (replayMode_ == ReplayMode::kFinished) return true;
    // Only a served replay ends by time. With a head time of 60000, the game goes on at 59999 ms
    // and ends at 60000 ms.
    if (replayMode_ != ReplayMode::kServing || gameTimeMs_ < replayInfo_.head.gameTimeMs) return false;
    // The players the recorded game heard leave after its last turn (as its host went away)
    // belong to the state it ended in.
    ReadReplayMessage(true);
    // Must follow the tail read, because ReadReplayMessage returns at once in mode kFinished.
    SetReplayMode(ReplayMode::kFinished);
    ProcessPending(true);
    LogMessageF(kNoticeLevel, "network session: the replay played to its end at %u ms", gameTimeMs_);
    return true;
}

void NetSession::LeaveUnreadableReplay() {
    // Nothing more is read from this stream.
    replayMode_ = ReplayMode::kFinished;
    NetLeaveGame(kReplayLeaveReason, 0, active_);
}

// Posts records up to and including the next turn and answers whether it posted one. With tail
// set, turns are skipped, so it runs to the limit and answers false.
bool NetSession::ReadReplayMessage(const bool tail) {
    if (replayMode_ != ReplayMode::kServing && replayMode_ != ReplayMode::kReceiving) return false;
    const std::vector<std::uint8_t>& bytes = replayStream_.Bytes();
    // The serving machine plays no further than it has sent, so it does not run ahead of its
    // viewers; a receiver may read all it has.
    const std::uint32_t limit = Record(kReplayRecord).joined ? sentPosition_ : replayStream_.Size();
    std::uint32_t position = consumedPosition_;
    bool postedTurn = false;
    while (position < limit && !postedTurn) {
        ReplayRecord record;
        const ReplayRead read = ReadReplayRecord(bytes, position, limit, record);
        // A record cut off at the limit, as at a chunk boundary, is not consumed. The next call
        // tries it again from its first byte.
        if (read == ReplayRead::kShort) break;
        if (read == ReplayRead::kDamaged) {
            LogMessageF(kRefusedLevel, "network session: replay record %u at byte %u is unknown; the game is left",
                        unsigned{bytes[position]}, position);
            LeaveUnreadableReplay();
            return false;
        }
        position = record.end;
        // Advanced before posting, so a record is not read twice, and records skipped in the tail
        // count as consumed too.
        consumedPosition_ = position;
        // After the last turn only the players who left count: a turn the recorded game never
        // played (and its checksum) is not played after its end either.
        if (tail && record.id != session_id::kPlayerLeft) continue;
        if (record.id == session_id::kTurn) {
            const auto length = static_cast<std::uint32_t>(record.payload.size());
            // Turns are posted with their bytes as recorded. The queue gets a copy, since the
            // stream's storage can move when more chunks are appended.
            PostMessageData(session_id::kTurn, CopyPayload(record.payload.data(), length), length, kFromReplay);
            postedTurn = true;
            continue;
        }
        // Rewritten by the message's writer: what is posted is what the layout reads.
        MemoryStream in(record.payload.data(), static_cast<std::uint32_t>(record.payload.size()));
        SessionMessage message(record.id);
        MemoryStream out;
        // A payload its layout cannot read is dropped without a message, and reading goes on with
        // the next record.
        if (ReadSessionMessage(in, message) && WriteSessionMessage(message, out))
            PostMessage(record.id, out, kFromReplay);
    }
    return postedTurn;
}

// --- streamed games ---

void NetSession::SendReplayCommand(std::uint8_t actionId, std::span<const std::uint8_t> data) {
    if (provider_ == nullptr) return;
    MessageBuffer buffer;
    provider_->BeginMessage(buffer, NetMessageKind::kTurnData);
    buffer.WriteUInt8(actionId);
    // The end marker is the action id alone; the pieces add a 16-bit length, which holds any chunk
    // of up to 1021 bytes.
    if (actionId != action::kDataBlockEnd) {
        buffer.WriteUInt16(static_cast<std::uint16_t>(data.size()));
        buffer.WriteBytes(data.data(), static_cast<std::uint32_t>(data.size()));
    }
    provider_->Send(buffer);
}

bool NetSession::SendReplayChunk() {
    if (replayMode_ != ReplayMode::kServing) return false;
    const std::uint32_t end = replayStream_.Size();
    if (outstandingChunks_ >= kMaxOutstandingChunks || sentPosition_ >= end) return false;
    // A stream of 2500 bytes goes out as chunks of 1021, 1021 and 458 bytes.
    const std::uint32_t count = std::min(end - sentPosition_, kMaxReplayChunkBytes);
    const std::span<const std::uint8_t> chunk(replayStream_.Bytes().data() + sentPosition_, count);
    const std::vector<std::uint8_t> compressed = CompressReplayChunk(chunk);
    // An empty answer means the chunk did not shrink. The action id tells the receiver which form
    // it gets.
    if (!compressed.empty()) {
        SendReplayCommand(action::kCompressedDataPiece, compressed);
    } else {
        SendReplayCommand(action::kDataPiece, chunk);
    }
    ++outstandingChunks_;
    // Advances by the uncompressed count, because positions are offsets into the stream and not
    // bytes on the wire.
    sentPosition_ += count;
    // The end marker follows the last chunk directly, without waiting for outstanding ones.
    if (sentPosition_ >= end) SendReplayCommand(action::kDataBlockEnd, {});
    return true;
}

void NetSession::AppendReplayData(std::span<const std::uint8_t> data, bool compressed) {
    if (endOfStream_) return;
    if (replayMode_ == ReplayMode::kServing) {
        // On the serving side an arriving piece acts as the acknowledgement of one chunk: it frees
        // a place among the five and sends the next chunk.
        if (outstandingChunks_ > 0) --outstandingChunks_;
        SendReplayChunk();
    }
    // A joined machine already holds the whole stream from its file; appending the piece would
    // double it.
    if (!Record(kReplayRecord).joined) {
        // Declared out here because piece points into it until the append below.
        std::vector<std::uint8_t> inflated;
        std::span<const std::uint8_t> piece = data;
        if (compressed) {
            if (!DecompressReplayChunk(data, inflated)) {
                LogMessageF(kRefusedLevel, "network session: a replay chunk does not decompress; the game is left");
                LeaveUnreadableReplay();
                return;
            }
            piece = inflated;
        }
        if (!replayStream_.Append(piece)) {
            LogMessageF(kRefusedLevel, "network session: the watched game's stream is too long; the game is left");
            LeaveUnreadableReplay();
            return;
        }
        sentPosition_ += static_cast<std::uint32_t>(piece.size());
    }
    // While a turn still waits in the queue nothing more is read, which keeps playback from piling
    // up turns.
    if (queue_.CountOf(session_id::kTurn, true) == 0) ReadReplayMessage();
}

void NetSession::ReceiveReplayPiece(const CommandMessage& command) {
    if (command.actionId == action::kDataBlockEnd) {
        endOfStream_ = true;
        return;
    }
    const DataPiecePayload* const piece = command.PayloadAs<DataPiecePayload>();
    if (piece == nullptr) return;
    // The stated length is cut to the payload's array, so the span cannot reach past it.
    const std::size_t length = std::min<std::size_t>(piece->length, piece->bytes.size());
    AppendReplayData(std::span<const std::uint8_t>(piece->bytes.data(), length),
                     command.actionId == action::kCompressedDataPiece);
}

// --- public functions ---

bool NetOpenReplay(const char* path, std::string* reason) {
    NetSession* const session = GetNetSession();
    return session && session->OpenReplay(path, reason);
}

void NetCloseReplay() {
    if (NetSession* const session = GetNetSession()) session->CloseReplay();
}

bool NetGetReplayGameInfo(ReplayGameInfo& out) {
    const NetSession* const session = GetNetSession();
    // Answers in mode kOpen only, so not once serving has begun.
    if (session == nullptr || session->GetReplayMode() != ReplayMode::kOpen) return false;
    out = session->ReplayInfo();
    return true;
}

bool NetWriteReplayInfo(MemoryStream& out) {
    const NetSession* const session = GetNetSession();
    const ReplayMode mode = session != nullptr ? session->GetReplayMode() : ReplayMode::kNone;
    // Also covers a missing session, whose mode was set to kNone above; past this check session is
    // not null. The zero length gives the reader a length field in either case.
    if (mode != ReplayMode::kOpen && mode != ReplayMode::kServing && mode != ReplayMode::kFinished) {
        out.WriteUInt32(0);
        return false;
    }
    const std::vector<std::uint8_t> entry = ReplayInfoBytes(session->ReplayInfo());
    out.WriteUInt32(static_cast<std::uint32_t>(entry.size()));
    out.WriteBytes(entry.data(), static_cast<std::uint32_t>(entry.size()));
    return true;
}

std::uint32_t NetGetReplayHeadValue() {
    const NetSession* const session = GetNetSession();
    // The mode is not checked; after CloseReplay this is the time of an empty ReplayGameInfo.
    return session ? session->ReplayInfo().head.gameTimeMs : 0;
}

std::uint32_t NetGetSavedReplayTime() {
    const NetSession* const session = GetNetSession();
    return session ? session->SavedReplayTime() : 0;
}

bool NetHasSavedReplay() {
    const NetSession* const session = GetNetSession();
    return session && !session->SavedReplayPath().empty();
}

bool NetCopySavedReplay(const char* path) {
    NetSession* const session = GetNetSession();
    return session && session->CopySavedReplay(path);
}

void NetDiscardReplay() {
    if (NetSession* const session = GetNetSession()) session->DiscardReplay();
}

std::string NetLastReplayPath() {
    const std::string folder = platform::support::UserDataFolder();
    // Without a user data folder the path is empty, which SaveReplay takes as nothing to write.
    return folder.empty() ? std::string() : folder + "/" + net_names::kLastReplayFileName;
}

std::string NetCrashReplayPath(const char* playerName, const char* connectBuffer) {
    const std::string state = platform::support::UserStateFolder();
    if (state.empty()) return {};
    constexpr std::size_t kPathLimit = 260;
    char name[kPathLimit];
    // snprintf cuts the name to 259 characters and ends it with a zero; each part brings at most
    // 64.
    std::snprintf(name, sizeof name, net_names::kCrashReplayNameFormat,
                  SafeNamePart(playerName, 64).c_str(), SafeNamePart(connectBuffer, 64).c_str());
    const std::string path = state + "/" + net_names::kCrashReplayFolder + "/" + name + net_names::kReplayExtension;
    // The whole path must leave room for a terminator within 260, so 259 characters pass and 260
    // give an empty path.
    return path.size() < kPathLimit ? path : std::string();
}

bool NetSaveReplayAfterFatalError() {
    NetSession* const session = GetNetSession();
    if (session == nullptr) return false;
    const std::string path = NetCrashReplayPath(session->PlayerName().c_str(), "");
    if (path.empty()) return false;
    // Creates the crash replay folder itself, since it is the parent of the file.
    platform::support::MakeFolders(std::filesystem::path(path).parent_path().string());
    // SaveReplay still applies its own conditions, so an error before the game was loading saves
    // nothing.
    return session->SaveReplay(path.c_str());
}

}  // namespace tessera
