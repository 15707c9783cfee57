// Replays: the chunk codec, the records and the file, recording a loopback game and playing it
// back, streamed chunks, and what a damaged replay does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "net/net_test_support.h"
#include "net/replay_chunk_codec.h"
#include "net/replay_stream.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::Bytes;
using testing::SessionTest;

// The seed makes the bytes the same on every run, so whether they compress or decompress does not
// vary from one run to the next.
Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// ASSERT_TRUE returns from this helper only: after a failed encoding nothing is queued, but the
// calling test carries on.
void QueueCommand(const CommandMessage& command) {
    MessageBuffer buffer;
    ASSERT_TRUE(EncodeCommand(command, buffer));
    NetQueueCommand(buffer, kGameRecord);
}

// Goes through a fresh ReplayStream, so the tests get the same framing as a recording: a turn has
// its length, other ids have none. Records built this way can simply be concatenated.
Bytes Record(std::uint8_t id, const Bytes& payload) {
    ReplayStream stream;
    EXPECT_TRUE(stream.AppendRecord(id, payload));
    return stream.Bytes();
}

Bytes ChecksumPayload(std::uint32_t value) {
    SessionMessage message(session_id::kChecksum);
    // Lowest byte first: 0x12345678 becomes 78 56 34 12.
    message.bytes = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return testing::Written(message);
}

// The setup of a one-player game (slot 1).
Bytes JoinedRecord() {
    SessionMessage joined(session_id::kSetupJoined);
    joined.value = 1;
    joined.slot = 1;
    joined.player = PlayerInfo::Make("rec");
    return Record(16, testing::Written(joined));
}

// The first records of a one-player game: setup, blob, request ended, start, running.
Bytes GameSetupRecords() {
    SessionMessage blob(session_id::kSetupBlob);
    // Several tests look for these three bytes to show that the setup was read, or that this
    // replay is still the open one.
    blob.bytes = {1, 2, 3};
    return testing::Concat({JoinedRecord(), Record(25, testing::Written(blob)),
                            Record(26, testing::ValueMessage(26, 1)), Record(27, testing::ValueMessage(27, 1)),
                            Record(28, testing::ValueMessage(28, 1))});
}

ReplayHead HeadOf(std::uint32_t gameTimeMs) {
    ReplayHead head;
    // Bit 31 is clear, so the head describes a game that was not a network game and Build() gives
    // 4482 back unchanged.
    head.buildWord = 4482;
    head.gameTimeMs = gameTimeMs;
    return head;
}

// --- the chunk codec ---

TEST(ReplayChunkCodecTest, ChunksRoundTripAndWhatDoesNotShrinkIsNotCompressed) {
    // A full chunk of one repeated byte is the easy case for a compressor; the random chunk at the
    // end of the test is the opposite case.
    const Bytes plain(kMaxReplayChunkBytes, 0x41);
    const std::vector<std::uint8_t> packed = CompressReplayChunk(plain);
    // An empty result is how the codec says that a chunk did not shrink, so it must be ruled out
    // before the round trip means anything.
    ASSERT_FALSE(packed.empty());
    EXPECT_LT(packed.size(), plain.size());
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(DecompressReplayChunk(packed, back));
    EXPECT_EQ(back, plain);

    EXPECT_TRUE(CompressReplayChunk(RandomBytes(kMaxReplayChunkBytes, 1)).empty()) << "random bytes do not shrink";
}

TEST(ReplayChunkCodecTest, DecompressionRefusesGarbageAndWhatInflatesBeyondItsCap) {
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(DecompressReplayChunk(RandomBytes(200, 2), out));
    EXPECT_FALSE(DecompressReplayChunk({}, out));
    // The 1000 zeros inflate to exactly 1000 bytes, so a cap of 999 misses by one and tests the
    // boundary itself.
    const std::vector<std::uint8_t> packed = CompressReplayChunk(Bytes(1000, 0));
    EXPECT_FALSE(DecompressReplayChunk(packed, out, 999)) << "a zip bomb stops at the cap";
    // A refused chunk must leave no partial output for a caller to append.
    EXPECT_TRUE(out.empty());
    // The last byte alone is missing, so nearly all the data could be inflated and the refusal has
    // to come from the unfinished end.
    EXPECT_FALSE(DecompressReplayChunk(std::span(packed).first(packed.size() - 1), out)) << "cut short";
}

// --- records and files ---

TEST(ReplayStreamTest, ARecordReadsWholeWaitsWhenCutShortOrIsDamaged) {
    // The layout is the id, two length bytes, then the payload. Two bytes of it therefore hold
    // only half the length, and dropping the last byte leaves the payload one short.
    const Bytes turn = Record(30, testing::Turn(100));
    const Bytes joined = JoinedRecord();
    // The cut setup record reads once zeros stand in for its 50 missing bytes, which makes it
    // short. The blob's length of 255 is refused even with zeros supplied after it, which makes it
    // damaged.
    struct Case {
        const char* what;
        Bytes bytes;
        ReplayRead expected;
    } cases[] = {
        {"a whole turn", turn, ReplayRead::kWhole},
        {"a turn without all its bytes", Bytes(turn.begin(), turn.end() - 1), ReplayRead::kShort},
        {"a turn without its length", Bytes(turn.begin(), turn.begin() + 2), ReplayRead::kShort},
        {"a setup record cut short", Bytes(joined.begin(), joined.end() - 50), ReplayRead::kShort},
        {"an id no record has", Bytes{99, 0, 0, 0, 0}, ReplayRead::kDamaged},
        {"a blob longer than a blob", Bytes{25, 0xFF, 0x00}, ReplayRead::kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayRecord record;
        EXPECT_EQ(ReadReplayRecord(c.bytes, 0, static_cast<std::uint32_t>(c.bytes.size()), record), c.expected);
        // The end is compared only for a whole record, since ReadReplayRecord leaves the output
        // untouched otherwise.
        if (c.expected == ReplayRead::kWhole) {
            EXPECT_EQ(record.end, c.bytes.size());
        }
    }
}

// The first half reads a good file and one with a cut last turn; the table then breaks one thing
// at a time and matches a piece of the reason, so each refusal must come from the intended check.
TEST(ReplayStreamTest, AReplayFileReadsItsGameAndRefusesWhatItCannotRead) {
    const Bytes records = testing::Concat({GameSetupRecords(), Record(30, testing::Turn(100))});
    ReplayGameInfo info;
    std::vector<std::uint8_t> read;
    std::string error;
    ASSERT_TRUE(ParseReplayFile(ReplayFileBytes(HeadOf(1234), records), info, read, error)) << error;
    EXPECT_EQ(read, records);
    EXPECT_EQ(info.head.gameTimeMs, 1234u);
    EXPECT_EQ(info.head.Build(), 4482u);
    EXPECT_EQ(info.firstSlot, 1);
    EXPECT_STREQ(info.firstPlayer.name.data(), "rec");
    EXPECT_EQ(info.blob, (Bytes{1, 2, 3}));

    // The turn announces 9 bytes and has one. The file's own length word counts these cut bytes,
    // so the head check still passes and only the record is short.
    Bytes cutTurn = ReplayFileBytes(HeadOf(1), testing::Concat({GameSetupRecords(), Bytes{30, 9, 0, 1}}));
    EXPECT_TRUE(ParseReplayFile(cutTurn, info, read, error)) << "a last turn cut short opens (and waits)";

    Bytes wrongText = ReplayFileBytes(HeadOf(1), records);
    wrongText[0] = 'X';
    Bytes longer = ReplayFileBytes(HeadOf(1), records);
    // The length word was written before this byte was added, so it is now one less than what
    // follows the head.
    longer.push_back(0);
    // The whole body is walked before the setup is decoded. The unknown id after a good setup is
    // thus reported as damage, while the lone turn and the lone setup record pass the walk and
    // fail in the setup.
    const struct {
        const char* what;
        Bytes file;
        const char* error;
    } bad[] = {
        {"empty", {}, "too short"},
        {"another kind of file", wrongText, "not a replay"},
        {"bytes after its records", longer, "length does not match"},
        {"a turn first", ReplayFileBytes(HeadOf(1), Record(30, testing::Turn(100))), "does not begin"},
        {"an unknown record", ReplayFileBytes(HeadOf(1), testing::Concat({GameSetupRecords(), Bytes{99}, records})),
         "damaged"},
        {"nothing after the first player", ReplayFileBytes(HeadOf(1), JoinedRecord()), "incomplete"},
        {"no setup blob before the start",
         ReplayFileBytes(HeadOf(1), testing::Concat({JoinedRecord(), Record(27, testing::ValueMessage(27, 1))})),
         "out of order"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        // info, read and error are reused from case to case, which works because the parser resets
        // the first two and sets a new reason at each failure.
        EXPECT_FALSE(ParseReplayFile(c.file, info, read, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// --- the session ---

struct ReplaySessionTest : SessionTest {
    // The old value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer that getenv gave.
    void SetUp() override {
        SessionTest::SetUp();
        // The last game's replay and crash replays go into this test's own folders.
        if (const char* const data = getenv("XDG_DATA_HOME")) oldDataHome = data;
        setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
        setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    }
    void TearDown() override {
        // The base class ends first, while the variables still point into this test's folder, so a
        // file written during its shutdown would land there.
        SessionTest::TearDown();
        // The optional keeps a variable that was not set apart from one set to an empty value, so
        // the former is removed again rather than left empty.
        if (oldDataHome) {
            setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        unsetenv("XDG_STATE_HOME");
    }
    // A new session and no game, as in another process.
    void Restart() {
        // The ports come out before the session is destroyed and go in again only once the new one
        // exists. The session pointer must be fetched anew because the old object is gone.
        testing::RemoveSessionPorts();
        NetSessionDestroy();
        EndGame();
        NetSessionCreate();
        testing::InstallSessionPorts();
        session = GetNetSession();
        ASSERT_NE(session, nullptr);
    }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Each frame moves the fake clock by 20 ms, so 7 frames are 140 ms and 50 frames are
            // one second, whatever the real time taken.
            testing::FakeNowMs() += 20;
            session->Update(testing::FakeNow());
        }
    }
    // The default name is the same each time, so a second call in one test replaces the first file
    // unless it passes a name. EXPECT_TRUE is used because the ASSERT macros cannot return from a
    // function with a result.
    std::string WriteReplay(const Bytes& records, std::uint32_t gameTimeMs, const char* name = "made.trpl") {
        const std::string path = folder / name;
        EXPECT_TRUE(WriteReplayFile(path.c_str(), HeadOf(gameTimeMs), records));
        return path;
    }
    platform::support::TestTempDir folder;
    std::optional<std::string> oldDataHome;
};

TEST_F(ReplaySessionTest, ALoopbackGameReplaysToTheSameCommandsAndChecksums) {
    // Records a game, checks the order of its records, saves it, then plays the file in a new
    // session and compares commands, payloads, end time and checksum with the first run.
    StartLoopGame();
    testing::CommandRecorder recorded;
    RegisterCommandListener(25, 0, &recorded, kGameRecord);
    // Each command carries its own number, so a lost, doubled or reordered one would show in the
    // payloads.
    for (std::uint8_t n = 0; n < 6; ++n) {
        QueueCommand(testing::ByteCommand(25, n));
        RunFrames(7);
    }
    // The extra 200 ms let the last command reach the listener before the end values are taken.
    RunFrames(10);
    const std::uint32_t endTime = NetGetGameTime();
    const std::uint32_t endChecksum = NetGetSyncChecksum();
    ASSERT_EQ(recorded.seen.size(), 6u);

    // After the preamble and the start, every turn is followed by its checksum record.
    const std::vector<std::uint8_t>& stream = session->RecordingStream().Bytes();
    std::vector<std::uint8_t> ids;
    // The walk asserts kWhole at each step, which both proves that the recording ends on a record
    // boundary and keeps the loop advancing.
    for (std::uint32_t at = 0; at < stream.size();) {
        ReplayRecord record;
        ASSERT_EQ(ReadReplayRecord(stream, at, static_cast<std::uint32_t>(stream.size()), record), ReplayRead::kWhole);
        ids.push_back(record.id);
        at = record.end;
    }
    // More than eight ids guarantee the five of the preamble and at least four more, so the loop
    // below really compares turns and checksums.
    ASSERT_GT(ids.size(), 8u);
    EXPECT_EQ(Bytes(ids.begin(), ids.begin() + 5), (Bytes{16, 25, 26, 27, 28}));
    // Turns stand at 5, 7, 9 and so on, each with its checksum one place later; the last turn may
    // have none, hence the inner bound.
    for (std::size_t i = 5; i < ids.size(); i += 2) {
        EXPECT_EQ(ids[i], 30) << i;
        if (i + 1 < ids.size()) {
            EXPECT_EQ(ids[i + 1], 32) << i;
        }
    }

    // The game's end saves it as the last replay, with its game time in the head.
    session->ResetRecord(kGameRecord);
    ASSERT_TRUE(NetHasSavedReplay());
    const std::string last = NetLastReplayPath();
    EXPECT_EQ(session->SavedReplayPath(), last);
    EXPECT_EQ(last, folder / "tessera/LastReplay.trpl") << "the user's data folder, made for it";
    EXPECT_EQ(NetGetSavedReplayTime(), endTime);
    // The listener goes before the restart, but the recorder itself stays, as its contents are
    // compared with the replay further down.
    UnregisterCommandListener(25, &recorded, kGameRecord);

    Restart();
    testing::StartLoopbackReplay(*session, last.c_str());
    EXPECT_EQ(NetGetReplayHeadValue(), endTime);
    EXPECT_TRUE(NetIsReplayRecordActive());
    testing::CommandRecorder replayed;
    RegisterCommandListener(25, 0, &replayed, kGameRecord);
    // 200 frames offer 4000 ms, well over the 52 frames this test ran while recording, so the
    // replay reaches its end and the remaining frames show that the time then stands still.
    RunFrames(200);
    EXPECT_EQ(session->GetReplayMode(), ReplayMode::kFinished);
    EXPECT_EQ(NetGetGameTime(), endTime) << "the replay ends where the game ended";
    EXPECT_EQ(replayed.seen, recorded.seen);
    EXPECT_EQ(replayed.payloads, recorded.payloads);
    // Equal commands alone would not show an equal game; the checksum compares the state they led
    // to.
    EXPECT_EQ(NetGetSyncChecksum(), endChecksum);
    EXPECT_EQ(NetGetDesyncCount(), 0u);
    EXPECT_FALSE(session->IsRecording()) << "a replay is not recorded over the last game's replay";
    UnregisterCommandListener(25, &replayed, kGameRecord);
}

TEST_F(ReplaySessionTest, ASavedReplayCopiesAndADiscardedOneIsNeitherKeptNorSaved) {
    StartLoopGame();
    RunFrames(10);
    const std::string first = folder / "first.trpl";
    ASSERT_TRUE(session->SaveReplay(first.c_str()));
    const auto bytesOf = [](const std::string& path) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(platform::support::ReadFileStart(path.c_str(), 1u << 24, bytes)) << path;
        return bytes;
    };
    // The file's contents are kept in memory now, because the path is about to be given to another
    // replay.
    const std::vector<std::uint8_t> saved = bytesOf(first);
    // Another program's game ends and writes its own replay where this one was saved (the last
    // replay's folder is shared): the copy is still this game's replay.
    const std::string other = WriteReplay(Bytes{}, 1234, "other.trpl");
    // The rename puts a different file at the path the session remembers, so a copy made by
    // reading that path again would differ from the bytes kept above.
    std::filesystem::rename(other, first);
    const std::string copy = folder / "copy.trpl";
    ASSERT_TRUE(NetCopySavedReplay(copy.c_str()));
    EXPECT_EQ(session->SavedReplayPath(), copy);
    EXPECT_EQ(bytesOf(copy), saved);
    // Matching bytes show a faithful copy; opening it shows as well that those bytes parse. It is
    // closed again so that the discard below starts with no replay open.
    EXPECT_TRUE(NetOpenReplay(copy.c_str())) << "the copy reads as a replay";
    NetCloseReplay();

    NetDiscardReplay();
    EXPECT_FALSE(NetHasSavedReplay());
    EXPECT_FALSE(session->IsRecording());
    EXPECT_EQ(session->RecordingStream().Size(), 0u);
    // In the loopback test this call is what saves the last replay. After a discard it must find
    // nothing to write.
    session->ResetRecord(kGameRecord);
    EXPECT_FALSE(NetHasSavedReplay()) << "nothing was left to save";
    EXPECT_FALSE(std::filesystem::exists(NetLastReplayPath()));
    EXPECT_FALSE(NetCopySavedReplay((folder / "again.trpl").c_str()));
}

// The entry is a 32-bit byte count followed by that many bytes of a replay file. The test reads it
// with no replay open, then with one, and parses the second back.
TEST_F(ReplaySessionTest, TheReplayInfoEntryHoldsTheOpenReplaysGameAndIsEmptyOtherwise) {
    MemoryStream none;
    EXPECT_FALSE(NetWriteReplayInfo(none));
    // Even without a replay the count is written, so a reader of the entry finds four bytes
    // holding zero instead of nothing.
    EXPECT_EQ(none.Length(), 4u);
    EXPECT_EQ(MemoryStream(none.Data(), none.Length()).ReadUInt32(), 0u);

    StartLoopGame();
    RunFrames(10);
    session->ResetRecord(kGameRecord);
    Restart();
    ASSERT_TRUE(NetOpenReplay(NetLastReplayPath().c_str()));
    ReplayGameInfo opened;
    ASSERT_TRUE(NetGetReplayGameInfo(opened));
    MemoryStream entry;
    ASSERT_TRUE(NetWriteReplayInfo(entry));
    MemoryStream in(entry.Data(), entry.Length());
    const std::uint32_t count = in.ReadUInt32();
    // The count leaves out its own four bytes, and nothing may follow the replay file.
    ASSERT_EQ(count, entry.Length() - 4);
    ReplayGameInfo read;
    std::vector<std::uint8_t> records;
    std::string error;
    // The embedded bytes go through the ordinary file parser, so the entry must have a valid head,
    // an exact length and its setup records in order.
    ASSERT_TRUE(ParseReplayFile(std::span(entry.Data() + 4, count), read, records, error)) << error;
    EXPECT_EQ(read.head.gameTimeMs, opened.head.gameTimeMs);
    EXPECT_EQ(read.head.buildWord, opened.head.buildWord);
    EXPECT_EQ(read.firstSlot, opened.firstSlot);
    EXPECT_STREQ(read.firstPlayer.name.data(), opened.firstPlayer.name.data());
    EXPECT_EQ(read.players.size(), opened.players.size());
    EXPECT_EQ(read.blob, opened.blob);
    EXPECT_EQ(read.description, opened.description);
}

TEST_F(ReplaySessionTest, AReplayedChecksumThatDiffersIsADesync) {
    // The checksum record follows a turn, as in a real recording, but holds a made-up value. One
    // such record must count as exactly one desync.
    const Bytes records = testing::Concat({GameSetupRecords(), Record(30, testing::Turn(100)),
                                           Record(32, ChecksumPayload(0x12345678)), Record(30, testing::Turn(100))});
    testing::StartLoopbackReplay(*session, WriteReplay(records, 200).c_str());
    RunFrames(30);
    EXPECT_EQ(NetGetDesyncCount(), 1u);
}

TEST_F(ReplaySessionTest, AReplayWhoseLastTurnIsCutShortPlaysItsWholeTurnsAndWaits) {
    // The last turn announces 4 bytes and has one, so it never becomes whole.
    const Bytes records = testing::Concat({GameSetupRecords(), Record(30, testing::Turn(100)),
                                           Record(30, testing::Turn(100)), Bytes{30, 4, 0, 100}});
    // The head promises 60000 ms and the frames offer 2000 ms. Neither limit is near, so only the
    // missing bytes can stop the game at 160.
    testing::StartLoopbackReplay(*session, WriteReplay(records, 60'000).c_str());
    RunFrames(100);
    EXPECT_EQ(NetGetGameTime(), 160u) << "eight slices of the two whole turns of 100 ms";
    EXPECT_EQ(session->GetReplayMode(), ReplayMode::kServing) << "still waiting for the rest";
}

TEST_F(ReplaySessionTest, OpeningWhatIsNoReplayFailsAndLeavesTheModeAsItWas) {
    // The text has 37 characters, more than the 32 bytes of a file head, so it passes the size
    // check and is refused for its head text.
    const std::string notReplay = folder.Write("turn.trpl", "not a replay at all, nothing like one");
    std::string reason;
    EXPECT_FALSE(NetOpenReplay(notReplay.c_str(), &reason));
    EXPECT_NE(reason.find("not a replay"), std::string::npos) << reason;
    EXPECT_FALSE(NetOpenReplay((folder / "missing.trpl").c_str(), &reason));
    EXPECT_NE(reason.find("cannot be opened"), std::string::npos) << reason;
    // This file has a proper head and one readable turn; it fails only because its first record is
    // not the setup.
    const std::string turnFirst = WriteReplay(Record(30, testing::Turn(100)), 100, "turn-first.trpl");
    EXPECT_FALSE(NetOpenReplay(turnFirst.c_str()));
    EXPECT_EQ(session->GetReplayMode(), ReplayMode::kNone);

    // The second half repeats a failure with a replay already open: the mode must stay open, and
    // the blob shows that the earlier replay is still the one held.
    ASSERT_TRUE(NetOpenReplay(WriteReplay(GameSetupRecords(), 100).c_str()));
    EXPECT_FALSE(NetOpenReplay(turnFirst.c_str()));
    EXPECT_EQ(session->GetReplayMode(), ReplayMode::kOpen);
    ReplayGameInfo info;
    ASSERT_TRUE(NetGetReplayGameInfo(info));
    EXPECT_EQ(info.blob, (Bytes{1, 2, 3}));
}

// A watched game received over the network: record 1 joined from the host (slot 1), started, its
// host playing as player reference 0, so that its turns may carry replay chunks.
struct WatchedGameTest : ReplaySessionTest {
    void StartWatching() {
        // Fetched on each call, since a test may restart the session and watch again.
        provider = &ConnectRecordingProvider();
        SessionMessage joined(session_id::kSetupJoinedNoEdit);
        joined.value = 1;
        joined.watchFlags = 1;
        joined.slot = 2;
        joined.player = PlayerInfo::Make("watcher");
        ASSERT_TRUE(PostFromProvider(21, testing::Written(joined), 1));
        SessionMessage host(session_id::kPlayerJoined);
        host.slot = 1;
        host.player = PlayerInfo::Make("host");
        ASSERT_TRUE(PostFromProvider(22, testing::Written(host), 1));
        ASSERT_TRUE(PostFromProvider(27, testing::ValueMessage(27, 1), 1));
        session->ProcessPending(false);
        // These assertions return from the helper alone. They pin down the state that the tests
        // build on, so a broken setup shows here before the chunks do.
        ASSERT_EQ(session->ActiveRecord(), kReplayRecord);
        ASSERT_EQ(session->GetReplayMode(), ReplayMode::kReceiving);
        ASSERT_TRUE(NetAssignPlayerIndex(NetGetPlayerOfSlot(1, kReplayRecord), 0, kReplayRecord));
    }
    // A host turn carrying one command for slot 1.
    void ReceivePiece(std::uint8_t actionId, const Bytes& data) {
        // A piece is the action id, a 16-bit length with the low byte first, and the data; the end
        // of the stream is the id alone.
        Bytes command{actionId};
        if (actionId != action::kDataBlockEnd) {
            command.push_back(static_cast<std::uint8_t>(data.size()));
            command.push_back(static_cast<std::uint8_t>(data.size() >> 8));
            command.insert(command.end(), data.begin(), data.end());
        }
        // The turn itself lasts 0 ms, so it brings the command without moving the watched game's
        // time.
        ASSERT_TRUE(PostFromProvider(30, testing::Turn(0, {{1, command}}), 1));
        session->ProcessPending(true);
    }
    testing::RecordingProvider* provider = nullptr;
};

TEST_F(WatchedGameTest, ReceivedChunksBecomeTheStreamThatRecordZeroPlays) {
    StartWatching();
    const Bytes records = testing::Concat({GameSetupRecords(), Record(30, testing::Turn(100))});
    // The cut falls wherever half the bytes end, with no regard for records, so the receiver has
    // to cope with a record split between two pieces.
    const std::size_t half = records.size() / 2;
    ReceivePiece(action::kDataPiece, Bytes(records.begin(), records.begin() + half));
    // The halves take different routes, one plain and one compressed, and must still join into the
    // original bytes. This half has to shrink, or the codec would return nothing to send.
    const std::vector<std::uint8_t> packed =
        CompressReplayChunk(std::span<const std::uint8_t>(records).subspan(half));
    ASSERT_FALSE(packed.empty());
    ReceivePiece(action::kCompressedDataPiece, packed);
    EXPECT_EQ(session->ReplayStreamOf().Bytes(), records);
    // The bytes have only been stored so far; the start is checked after this further pass over
    // the pending messages.
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordRunning) << "the stream's setup started record 0";
    ReceivePiece(action::kDataBlockEnd, {});
    EXPECT_TRUE(session->ReplayStreamEnded());
    // These bytes would be refused as a record, since 1 is no record id, so the unchanged size and
    // the absence of a close show that they were dropped unread.
    ReceivePiece(action::kDataPiece, Bytes{1, 2, 3});
    EXPECT_EQ(session->ReplayStreamOf().Size(), records.size()) << "nothing after the end";
    EXPECT_TRUE(provider->closes.empty());
}

TEST_F(WatchedGameTest, AnUnreadableStreamLeavesTheGameWithReasonSeven) {
    // One case arrives intact but is no record; the other fails before there are any bytes to look
    // at. Both must end the same way.
    const struct {
        const char* what;
        std::uint8_t actionId;
        Bytes data;
    } cases[] = {
        {"an unknown record id", action::kDataPiece, Bytes{99, 1, 2, 3}},
        {"a chunk that does not decompress", action::kCompressedDataPiece, RandomBytes(100, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWatching();
        ReceivePiece(c.actionId, c.data);
        // Comparing the whole list shows that the provider was closed once, not once for each
        // failed check.
        EXPECT_EQ(provider->closes, (std::vector<std::uint32_t>{7}));
        EXPECT_EQ(session->GetReplayMode(), ReplayMode::kFinished);
        // The failed session cannot be used for the next case, so each case starts from a new one.
        Restart();
    }
}

// The session plays the serving side with one watcher. The test checks the limit on chunks under
// way, the form of each chunk, and the end marker after the last.
TEST_F(ReplaySessionTest, AServedReplayGoesInChunksAndWaitsOnFiveOutstanding) {
    // Compressible setup records first, then a turn of random bytes that no compressor shrinks.
    const Bytes records = testing::Concat({GameSetupRecords(), Record(30, RandomBytes(8000, 4))});
    // The random turn is no real turn, but opening the file checks only its length, not what the
    // payload holds.
    ASSERT_TRUE(NetOpenReplay(WriteReplay(records, 100).c_str()));
    testing::RecordingProvider& provider = ConnectRecordingProvider();
    SessionMessage joined(session_id::kSetupJoined);
    joined.value = 1;
    joined.watchFlags = 1;
    joined.slot = 1;
    joined.player = PlayerInfo::Make("server");
    ASSERT_TRUE(PostFromProvider(16, testing::Written(joined)));
    SessionMessage watcher(session_id::kPlayerJoined);
    watcher.slot = 2;
    watcher.player = PlayerInfo::Make("watcher");
    ASSERT_TRUE(PostFromProvider(22, testing::Written(watcher)));
    ASSERT_TRUE(PostFromProvider(27, testing::ValueMessage(27, 1)));
    session->ProcessPending(false);
    ASSERT_EQ(session->GetReplayMode(), ReplayMode::kServing);
    EXPECT_EQ(session->SentPosition(), 0u) << "a watcher waits for the chunks";

    // Clears what joining and starting sent, so that index 0 below is the first chunk.
    provider.sent.clear();
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(session->SendReplayChunk()) << n;
    EXPECT_FALSE(session->SendReplayChunk()) << "five chunks outstanding";
    ASSERT_EQ(provider.sent.size(), 5u);
    EXPECT_EQ(provider.sent[0][0], action::kCompressedDataPiece);
    std::vector<std::uint8_t> first;
    // Three bytes precede the data: the action id and its 16-bit length.
    ASSERT_TRUE(DecompressReplayChunk(std::span<const std::uint8_t>(provider.sent[0]).subspan(3), first));
    EXPECT_EQ(first, Bytes(records.begin(), records.begin() + kMaxReplayChunkBytes));
    const Bytes& second = provider.sent[1];
    // The chunk size counts replay bytes only; the three bytes in front come on top of it.
    ASSERT_EQ(second.size(), 3u + kMaxReplayChunkBytes);
    EXPECT_EQ(second[0], action::kDataPiece) << "an incompressible chunk goes as it is";
    EXPECT_EQ(second[1] | (second[2] << 8), static_cast<int>(kMaxReplayChunkBytes));
    EXPECT_EQ(Bytes(second.begin() + 3, second.end()),
              Bytes(records.begin() + kMaxReplayChunkBytes, records.begin() + 2 * kMaxReplayChunkBytes));

    // Each acknowledgement (the chunk coming back on record 1) lets one more go, and the last is
    // followed by the end of the stream.
    while (session->SentPosition() < records.size()) session->AppendReplayData(Bytes{0}, false);
    // The end marker is a single byte, without a length, and must come after all the data.
    EXPECT_EQ(provider.sent.back(), Bytes{action::kDataBlockEnd});
    // The acknowledgements above passed a byte each to AppendReplayData; while serving, those
    // bytes must not reach the stream.
    EXPECT_EQ(session->ReplayStreamOf().Bytes(), records) << "a served stream is not appended to";
}

TEST_F(ReplaySessionTest, AFatalErrorSavesTheRunningGamesReplayUnderASafeName) {
    // Each of the six characters in ../../ becomes an underscore, as do the space and the slashes,
    // so the result is one file name inside the replays folder.
    EXPECT_EQ(NetCrashReplayPath("../../etc/x y", "a/b"), folder / "tessera/replays/Crash_______etc_x_y_a_b.trpl");
    StartLoopGame();
    RunFrames(10);
    // Called directly in place of a real fatal error, with the game still running and its
    // recording not yet closed.
    NetSessionFatalErrorHook();
    const std::string crash = NetCrashReplayPath("solo", "");
    EXPECT_TRUE(std::filesystem::exists(crash));
    EXPECT_EQ(session->SavedReplayPath(), crash);
}

// Covers both the parsing of the provider's buffer and the permission to edit, which the test
// switches by hand on the record.
TEST_F(SessionTest, TheSetupBlobTakesWhatTheProviderFilledWithinItsBounds) {
    StartLoopGame();
    NetSession& s = *session;
    s.Record(kGameRecord).mayEditSetup = true;
    // The first two bytes give the length 3, so 7, 8, 9 are the blob and the final 0 is left out.
    Bytes buffer{3, 0, 7, 8, 9, 0};
    ASSERT_TRUE(NetUpdateSetupBlob(buffer, kGameRecord));
    std::uint16_t length = 0;
    // The caller's buffer is larger than the blob; only the first length bytes of it count.
    Bytes blob(128);
    ASSERT_TRUE(NetGetSetupBlob(length, blob, kGameRecord));
    EXPECT_EQ(Bytes(blob.begin(), blob.begin() + length), (Bytes{7, 8, 9}));
    // The first announces 5 bytes and has 2, the second announces 200 and has none, and the third
    // is too short for the length itself.
    for (Bytes bad : {Bytes{5, 0, 1, 2}, Bytes{200, 0}, Bytes{1}}) EXPECT_FALSE(NetUpdateSetupBlob(bad, kGameRecord));
    s.Record(kGameRecord).mayEditSetup = false;
    // This is the buffer that was accepted above, so only the changed flag can explain the
    // refusal.
    EXPECT_FALSE(NetUpdateSetupBlob(buffer, kGameRecord)) << "only while the setup may be edited";
}

TEST_F(SessionTest, TheStateReportIsOneLineOfValuesAfterTheSeparator) {
    char text[256];
    NetFormatStateReport(text, sizeof text, ";");
    // rfind from position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(std::string(text).rfind(";4482;", 0), 0u) << text;
    // The separator stands before each value, the first included, so ten of them mean ten values.
    EXPECT_EQ(std::count(text, text + std::strlen(text), ';'), 10);
    // Five bytes hold four characters and the terminator, so the text breaks off inside 4482 but
    // still ends properly.
    char small[5];
    NetFormatStateReport(small, sizeof small, ";");
    EXPECT_STREQ(small, ";448");
}

}  // namespace
}  // namespace tessera
