// The session: the single-player road over the loopback, the turn buffer and its budget, the
// queue and dispatch, peers' messages that are refused, and the hashes participants compare.
#include "net/net_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "game/game_random.h"
#include "net/loopback_provider.h"
#include "net/net_test_support.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using testing::ByteCommand;
using testing::Bytes;
using testing::CommandRecorder;
using testing::Encoded;
using testing::EventCounter;
using testing::RecordingProvider;
using testing::SessionTest;
using testing::Turn;
using testing::ValueMessage;
using testing::Written;

// The bytes are copied out, so the result can be compared after the queue has moved on, and the
// message itself stays queued. Front is read without a check for an empty queue, so the callers
// assert first that something is queued.
Bytes FrontPayload(const NetSession& session) {
    const QueuedMessage& front = session.Queue().Front();
    return Bytes(front.Data(), front.Data() + front.length);
}

// A command of the given length: its id byte and filler (the budget never looks inside).
void QueueRaw(std::uint8_t id, std::uint32_t length) {
    // The id byte counts towards the length, which is why the filler starts at 1: a length of 1 is
    // the id alone. The tests that use this helper look at byte counts and queue sizes and do not
    // process the turns, so the filler need not decode.
    MessageBuffer buffer;
    buffer.WriteUInt8(id);
    for (std::uint32_t i = 1; i < length; ++i) buffer.WriteUInt8(0xEE);
    NetQueueCommand(buffer, kGameRecord);
}

// The assertion returns from this helper only. A command that does not encode marks the test as
// failed and queues nothing, but the calling test goes on.
void QueueCommand(const CommandMessage& command) {
    MessageBuffer buffer;
    ASSERT_TRUE(EncodeCommand(command, buffer));
    NetQueueCommand(buffer, kGameRecord);
}

TEST_F(SessionTest, TheLoopbackPlaysTheWholeRoadOfAGame) {
    // The listener is registered before the game starts, so that it hears the events of the set-up
    // too. Two of the codes, 0x4009007A and the records-idle event, are here to show by their
    // absence from the first list that they do not come early.
    EventCounter events;
    for (const std::uint32_t code :
         {0x40090073u, 0x4009007Du, 0x4009007Eu, 0x4009007Fu, 0x4009007Au, session_event::kRecordsIdle}) {
        NetRegisterHandler(code, 0, &events, kGameRecord);
    }
    StartLoopGame();
    EXPECT_EQ(NetGetProvider(), net_names::kProviderLoop);
    EXPECT_FALSE(NetIsRemoteGame());
    EXPECT_FALSE(session->IsCommandLocked()) << "text commands work in local games";
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 1u);
    EXPECT_EQ(NetGetSlotOfPlayer(0, kGameRecord), 1);
    EXPECT_STREQ(NetGetPlayerName(0, kGameRecord), "solo");
    EXPECT_TRUE(NetCanEditSetup(kGameRecord) == false) << "the game runs";
    EXPECT_EQ(events.codes, (std::vector<std::uint32_t>{0x40090073, 0x4009007D, 0x4009007E, 0x4009007F}));

    // A command sent by the interface comes back to its handler through a loopback turn, and the
    // provider's timed turns drive the clock.
    CommandRecorder recorder;
    RegisterCommandListener(action::kImmediateOrder, 0, &recorder, kGameRecord);
    CommandMessage order(action::kImmediateOrder);
    order.PayloadAs<OrderPayload>()->orderId = 0xD0004;
    ASSERT_TRUE(SendCommand(order));
    EventCounter steps;
    NetRegisterHandler(session_event::kSimulationStep, 0, &steps, kGameRecord);
    // Twenty frames of 20 ms move the fake wall clock on by 400 ms, sixteen slices' worth. How
    // many slices run also depends on the turn time received, so the checks below use proportions
    // instead of a fixed number of steps.
    for (int frame = 0; frame < 20; ++frame) {
        testing::FakeNowMs() += 20;
        session->Update(testing::FakeNow());
    }
    // Comparing the whole list also proves that the order came back exactly once in all those
    // frames. The 0 is the player reference belonging to slot 1, the slot the loopback gave the
    // local player.
    EXPECT_EQ(recorder.seen, (std::vector<testing::SeenCommand>{{16, 0, kGameRecord}}));
    EXPECT_EQ(std::get<OrderPayload>(recorder.payloads[0]).orderId, 0xD0004u);
    // Normal speed: 4 steps of 5 ms in every 25 ms slice.
    EXPECT_GT(steps.codes.size(), 0u);
    // Zero steps would pass this check as well, hence the one before it.
    EXPECT_EQ(steps.codes.size() % 4, 0u);
    // Game time moves only through steps, so the two must agree: 8 steps, for example, are two
    // slices, 50 ms of the clock's time but 40 ms of game time.
    EXPECT_EQ(NetGetGameTime(), steps.codes.size() * kStepMs);

    // Leaving: the loopback answers as a host does, the local player leaves and the record empties.
    EXPECT_TRUE(NetLeaveGame(3, 0, kGameRecord));
    // The leave is known at once, while the record itself is emptied only by the messages that the
    // loop below works off.
    EXPECT_TRUE(NetHasLeft(kGameRecord));
    while (!session->Queue().Empty()) session->ProcessPending(true);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 0u);
    EXPECT_EQ(events.Count(session_event::kRecordsIdle), 1u);
    EXPECT_FALSE(NetHasLeft(kGameRecord)) << "forgotten once both records are idle";
    UnregisterCommandListener(action::kImmediateOrder, &recorder, kGameRecord);
}

// The started game runs only once this machine says it finished loading; the word counts only
// on the loading record.
TEST_F(SessionTest, TheLoopbackGameRunsOnceLoadingFinished) {
    NetConnectData data;
    data.player = PlayerInfo::Make("solo");
    ASSERT_TRUE(NetConnect(net_names::kProviderLoop, data));
    session->ProcessPending(false);
    // The record has joined but is not loading, so this word must have no effect. If it were
    // remembered, the game started further down would run before its own loading had finished.
    NetFinishLoading(kGameRecord);
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordJoined) << "nothing was started";
    EventCounter events;
    for (const std::uint32_t code : {0x4009007Bu, 0x4009007Eu, 0x4009007Fu})
        NetRegisterHandler(code, 0, &events, kGameRecord);
    NetStartActiveRecordRequest(kGameRecord);
    // Several passes are made on purpose: however often the queue is worked off, the record stays
    // in the loading state until this machine says that it has finished.
    for (int frame = 0; frame < 5; ++frame) session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordLoading);
    NetFinishLoading(kReplayRecord);
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordLoading) << "another record's word";
    // The word is given twice before the queue is processed. The expected list below still has one
    // loaded event and one running event, so the repetition must not be told to the listeners.
    NetFinishLoading(kGameRecord);
    NetFinishLoading(kGameRecord);
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordRunning);
    EXPECT_EQ(events.codes, (std::vector<std::uint32_t>{0x4009007E, 0x4009007B, 0x4009007F}))
        << "launched, this machine loaded, running; told once";
}

TEST_F(SessionTest, ThreeCommandsMakeOneLoopbackTurn) {
    StartLoopGame();
    // Encoded, the three commands take 2, 1 and 6 bytes: 19 07, then 02 alone because action 2
    // carries nothing, then 10 with the flags byte 01 and the order id 0xD0003, low byte first, as
    // 03 00 0D 00. Their sum is the 9 that the block's length word holds.
    QueueCommand(ByteCommand(25, 7));
    QueueCommand(CommandMessage(2));
    CommandMessage order(16);
    order.PayloadAs<OrderPayload>()->flags = 1;
    order.PayloadAs<OrderPayload>()->orderId = 0xD0003;
    QueueCommand(order);
    // Commands wait in the turn buffer, not in the queue, until something flushes them. That is
    // what lets several of them share one turn.
    ASSERT_TRUE(session->Queue().Empty());
    session->FlushCommands();
    ASSERT_EQ(session->Queue().Size(), 1u);
    EXPECT_EQ(session->Queue().Front().id, session_id::kTurn);
    EXPECT_EQ(session->Queue().Front().recordFlag, kFromLoopback);
    // Turn time 0, one block: slot 1, 9 bytes, the three commands in order.
    EXPECT_EQ(FrontPayload(*session),
              (Bytes{0x00, 0x00, 0x01, 0x09, 0x00, 0x19, 0x07, 0x02, 0x10, 0x01, 0x03, 0x00, 0x0D, 0x00}));
    EXPECT_EQ(session->PendingCommandBytes(), 0u);
    session->FlushCommands();
    EXPECT_EQ(session->Queue().Size(), 1u) << "no turn without commands";
}

// The numbers here pin the limit: the pending bytes plus the new command must stay below 1024. So
// 1000 + 30 forces a flush, 1023 fits an empty buffer, and 1023 + 1 forces a flush again.
TEST_F(SessionTest, TheTurnBufferBudget) {
    StartLoopGame();
    QueueRaw(4, 1000);
    EXPECT_EQ(session->PendingCommandBytes(), 1000u);
    QueueRaw(5, 30);
    EXPECT_EQ(session->PendingCommandBytes(), 30u) << "flushed first, then appended";
    ASSERT_EQ(session->Queue().Size(), 1u);
    // Two bytes of turn time, then three of block header (the slot and a 16-bit length), then the
    // command bytes. The 30 bytes that caused the flush are not part of this turn.
    EXPECT_EQ(FrontPayload(*session).size(), 2u + 3u + 1000u);

    // The 30 bytes pending from before go out as the second queued turn even though the command
    // that pushed them out is then dropped itself.
    QueueRaw(5, 1024);
    EXPECT_EQ(session->PendingCommandBytes(), 0u) << "1024 bytes never fit: flushed, then dropped";
    EXPECT_EQ(session->Queue().Size(), 2u);
    QueueRaw(5, 1023);
    EXPECT_EQ(session->PendingCommandBytes(), 1023u) << "1023 fit an empty buffer";
    QueueRaw(5, 1);
    EXPECT_EQ(session->PendingCommandBytes(), 1u);

    // A player out of play sends only 98, 104 and 105.
    session->FlushCommands();
    // The flush just before makes the count start from zero. Of the five single-byte commands that
    // follow, 16 and 22 are refused and the other three add up to the 3 bytes expected.
    GetGame()->GetPlayer(0)->SetStat(kStatOutOfPlay, 1);
    for (const std::uint8_t id : {16, 22, 98, 104, 105}) QueueRaw(id, 1);
    EXPECT_EQ(session->PendingCommandBytes(), 3u);
}

TEST_F(SessionTest, CommandsOutsideARunningRecordGoNowhere) {
    QueueRaw(2, 1);
    EXPECT_EQ(session->PendingCommandBytes(), 0u) << "no game";
    StartLoopGame();
    MessageBuffer buffer;
    buffer.WriteUInt8(132);
    // This buffer does hold a command and a game is running, so the record number is the only
    // reason left for dropping it.
    NetQueueCommand(buffer, kReplayRecord);
    EXPECT_EQ(session->PendingCommandBytes(), 0u) << "record 1 is not the active one";
    // A buffer without even an action byte adds nothing, though the record is the active one and
    // its game runs.
    MessageBuffer empty;
    NetQueueCommand(empty, kGameRecord);
    EXPECT_EQ(session->PendingCommandBytes(), 0u);
}

// The turn is held in two places, and the test passes through both: first while the list is still
// a queued message, then while the record it was delivered to has entries left. Covering only one
// of them would let a turn slip out between the two.
TEST_F(SessionTest, AQueuedAcknowledgementListHoldsTheTurn) {
    StartLoopGame();
    EventCounter acknowledged;
    NetRegisterHandler(session_event::kAcknowledged, 0, &acknowledged, kGameRecord);
    SessionMessage list(session_id::kAckList);
    // A game over the loopback has only one player, yet the list is taken as it was sent: the
    // entry for slot 2 has to be acknowledged too before the turn is let go.
    list.list = {{1, 0}, {2, 0}};
    ASSERT_TRUE(PostFromProvider(session_id::kAckList, Written(list), kHostSlot));
    QueueCommand(CommandMessage(2));
    session->FlushCommands();
    EXPECT_EQ(session->PendingCommandBytes(), 1u) << "a queued message 34 holds the turn";
    // Leave to handle a turn is not needed here, since neither the list nor the acknowledgements
    // further down are turns.
    session->ProcessPending(false);
    EXPECT_EQ(session->Record(kGameRecord).ackList.size(), 2u);
    session->FlushCommands();
    EXPECT_EQ(session->PendingCommandBytes(), 1u) << "so does the list it brought";

    SessionMessage ack(session_id::kAck);
    ack.slot = 1;
    PostFromProvider(session_id::kAck, Written(ack));
    ack.slot = 2;
    PostFromProvider(session_id::kAck, Written(ack));
    session->ProcessPending(false);
    EXPECT_TRUE(session->Record(kGameRecord).ackList.empty());
    EXPECT_EQ(acknowledged.codes.size(), 1u) << "told once, when the list empties";
    // With the list empty the same call that twice left the one command byte in the buffer now
    // sends it, so a held command is delayed and not lost.
    session->FlushCommands();
    EXPECT_EQ(session->PendingCommandBytes(), 0u);
}

TEST_F(SessionTest, OnlyTheHostStallsTheClockOrRemovesPlayers) {
    ConnectRecordingProvider();
    StartRunningGame({2, 1, 3});
    for (const std::uint8_t id :
         {session_id::kTurn, session_id::kPlayerLeft, session_id::kAckList, session_id::kWaitBegin}) {
        SCOPED_TRACE(int{id});
        SessionMessage message(id);
        message.slot = 3;
        // A turn has a layout of its own and is built apart from the others. For each id the same
        // bytes are then offered three times, so only the sender's slot can decide the outcome.
        const Bytes payload = id == session_id::kTurn ? Turn(100) : Written(message);
        EXPECT_FALSE(session->OnProviderMessage(id, payload, 3)) << "from a peer";
        EXPECT_TRUE(session->OnProviderMessage(id, payload, kHostSlot));
        EXPECT_TRUE(session->OnProviderMessage(id, payload, 0)) << "from the provider itself";
    }
    EXPECT_TRUE(session->OnProviderMessage(session_id::kAck, Bytes{1}, 3)) << "anyone acknowledges";
    // Four ids were each accepted twice, from the host and from the provider itself, and the
    // acknowledgement makes nine. Nothing is processed in this test, so whatever was accepted is
    // still queued.
    EXPECT_EQ(session->Queue().Size(), 9u);
}

// A peer cannot speak for another player: a turn it sends is refused, and its player messages
// are its own whatever slot their block names.
TEST_F(SessionTest, APeerCannotForgeAnotherPlayersCommandsOrMessages) {
    ConnectRecordingProvider();
    StartRunningGame({2, 1, 3});
    CommandRecorder commands;
    RegisterCommandListener(action::kSessionByte, 0, &commands, kGameRecord);
    // The block names slot 1 while the sender is slot 3. The turn is refused on arrival and not
    // queued, so the check at the end that no command was seen holds even after the queue has been
    // processed.
    const Bytes forgedTurn = Turn(100, {{1, Encoded(ByteCommand(action::kSessionByte, 7))}});
    EXPECT_FALSE(NetDeliverProviderMessage(session_id::kTurn, forgedTurn, 3));
    EXPECT_TRUE(session->Queue().Empty());

    struct Recorder final : platform::objects::EventListener {
        int OnEvent(std::int32_t, platform::objects::Event* event) override {
            // The reference kept is the one the session put on the message at delivery, which is
            // what the test is about. The text of the chat does not matter.
            if (const DirectMessage* m = AsDirectMessage(event)) players.push_back(m->player);
            return 1;
        }
        std::vector<std::uint8_t> players;
    } chats;
    RegisterMessageListener(kChatMessageId, 0, &chats, kGameRecord);
    DirectMessage chat(kChatMessageId);
    chat.SetText("hi", 2);
    MessageBuffer text;
    ASSERT_TRUE(EncodeDirectMessage(chat, text));
    platform::objects::MemoryStream block;
    ASSERT_TRUE(WriteTurnBlock(block, 1, std::span<const std::uint8_t>(text.Data(), text.Length())));
    const Bytes naming1 = testing::BytesOf(block);
    // The same bytes, naming slot 1, are posted with two different senders. From slot 3 the
    // sender's own slot wins and the message counts as player 2's; from 0, the provider itself,
    // the named slot stands and it counts as player 0's.
    ASSERT_TRUE(NetDeliverProviderMessage(session_id::kPlayerMessages, naming1, 3));
    ASSERT_TRUE(NetDeliverProviderMessage(session_id::kPlayerMessages, naming1, 0)) << "the provider's own";
    session->ProcessPending(true);
    EXPECT_EQ(chats.players, (std::vector<std::uint8_t>{2, 0})) << "slot 3 is player 2, slot 1 player 0";
    EXPECT_TRUE(commands.seen.empty());
}

TEST_F(SessionTest, ProviderMessagesAreDroppedWithoutAProvider) {
    EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);
    EXPECT_FALSE(NetDeliverProviderMessage(session_id::kGameStart, ValueMessage(27, 1), 0));
    EXPECT_TRUE(session->Queue().Empty());
    NetConnectData data;
    EXPECT_FALSE(NetConnect(CodeFromString("XXXX"), data)) << "no such provider";
    // The failure message reaches the queue although the provider is still "NONE": the session
    // posts it itself, so the refusal that applies to messages handed in by a provider does not
    // touch it. Its payload is the value 5 as four bytes, low byte first.
    ASSERT_FALSE(session->Queue().Empty());
    EXPECT_EQ(session->Queue().Front().id, session_id::kConnectFailed);
    EXPECT_EQ(FrontPayload(*session), (Bytes{5, 0, 0, 0}));
    EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);
}

// Call the provider's turns A and B and the loopback's L1 and L2. They are posted as A, 29, L1, B,
// L2 but must stand in the queue as A, 29, L1, L2, B: a loopback turn goes behind the last one
// already queued, and to the tail when there is none.
TEST_F(SessionTest, TheQueueOrderAndTheStopInFrontOfATurn) {
    StartLoopGame();
    CommandRecorder recorder;
    RegisterCommandListener(3, 0, &recorder, kGameRecord);
    PostFromProvider(session_id::kTurn, Turn(100));
    PostFromProvider(29, ValueMessage(29, 0));
    QueueCommand(ByteCommand(3, 1));
    session->FlushCommands();
    // The loopback turn (none queued before it) goes to the tail, behind the provider's.
    PostFromProvider(session_id::kTurn, Turn(100));
    QueueCommand(ByteCommand(3, 2));
    session->FlushCommands();
    // The second loopback turn goes right behind the first, in front of the provider turn after it.
    EXPECT_EQ(testing::NetSessionProbe::QueuedTurnMs(*session), 200u);

    // The queue holds 200 ms of turn time, 100 each from A and B, as loopback turns carry none. A
    // stands at the head, so a call without leave for a turn handles nothing, not even message 29
    // behind it.
    EXPECT_FALSE(session->ProcessPending(false));
    EXPECT_EQ(session->Queue().Size(), 5u) << "a turn at the head stays without leave";
    EXPECT_TRUE(session->ProcessPending(true));
    EXPECT_EQ(session->Queue().Size(), 4u) << "one turn, and it stops behind it";
    // The turn's 100 ms move from the queued total to the record's credit as it is handled, so the
    // same time is not counted in both places.
    EXPECT_EQ(session->Record(kGameRecord).turnCredit, 100u);
    EXPECT_EQ(testing::NetSessionProbe::QueuedTurnMs(*session), 100u);
    EXPECT_FALSE(session->ProcessPending(false));
    EXPECT_EQ(session->Queue().Size(), 3u) << "message 29 before the next turn";
    // Each call handles one turn and stops, so two are needed for L1 and L2. What is left at the
    // head is B, the provider's second turn.
    session->ProcessPending(true);
    session->ProcessPending(true);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{3, 3}));
    EXPECT_EQ(session->Queue().Front().recordFlag, kFromProvider);
    UnregisterCommandListener(3, &recorder, kGameRecord);
}

TEST_F(SessionTest, ActionSixIsDeliveredAfterTheWholeTurn) {
    StartLoopGame();
    // The handler type is a plain function pointer, so the lambda cannot capture anything and
    // writes to a static list instead. The list is cleared because it would outlive a repeated run
    // of the test in the same process.
    static std::vector<std::uint8_t> order;
    order.clear();
    const platform::objects::EventHandlerFn note = [](std::int32_t, platform::objects::Event* event) {
        order.push_back(AsCommandMessage(event)->actionId);
        return 1;
    };
    for (const std::uint8_t id : {2, 6, 22}) RegisterCommandHandler(id, note, 0, kGameRecord);
    CommandMessage selection(22);
    // Action 6 is put first in the block on purpose. In any other place but the first, an ordinary
    // delivery in sequence could look more like the deferred one.
    const Bytes turn = Turn(
        0,
        {{1, testing::Concat({Encoded(ByteCommand(6, 9)), Encoded(CommandMessage(2)), Encoded(selection)})}});
    PostFromProvider(session_id::kTurn, turn);
    session->ProcessPending(true);
    // Only action 6 changes its place: 2 and 22 keep the order they had in the turn.
    EXPECT_EQ(order, (std::vector<std::uint8_t>{2, 22, 6}));
}

TEST_F(SessionTest, PausesAreRefusedToAPlayerWhoUsedThemUp) {
    ConnectRecordingProvider();
    StartRunningGame({1, 2});
    EXPECT_TRUE(NetIsRemoteGame());
    EXPECT_FALSE(session->IsCommandLocked()) << "set by a joined setup, not by StartRunningGame";
    // Slot 2 is player 1 on this record, which is why the block names 2 while the pause counts are
    // asked for 1. The turn time is 0, so these turns give the clock nothing to play.
    const Bytes pause = Turn(0, {{2, Encoded(CommandMessage(action::kPause))}});
    const Bytes resume = Turn(0, {{2, Encoded(CommandMessage(action::kResume))}});
    for (int n = 1; n <= 3; ++n) {
        PostFromProvider(session_id::kTurn, pause);
        session->ProcessPending(true);
        EXPECT_EQ(NetGetPausingPlayer(kGameRecord), 1) << n;
        EXPECT_EQ(session->Record(kGameRecord).State(), kRecordPauseRequested);
        // While it pauses, another pause is refused by the decoder; the resume is not.
        PostFromProvider(session_id::kTurn, pause);
        PostFromProvider(session_id::kTurn, resume);
        // Two turns are queued, the second pause and the resume, and a call stops behind one turn.
        // The count checked below rises by one per round, so the refused pause does not use up one
        // of the player's three.
        session->ProcessPending(true);
        session->ProcessPending(true);
        EXPECT_EQ(session->Record(kGameRecord).State(), kRecordRunning);
        EXPECT_EQ(NetGetPauseCount(1, kGameRecord), static_cast<std::uint32_t>(n));
    }
    // The limit is kept per player: player 1 has used three pauses and player 0 none.
    EXPECT_FALSE(NetCanPlayerPause(1, kGameRecord));
    EXPECT_TRUE(NetCanPlayerPause(0, kGameRecord));
    PostFromProvider(session_id::kTurn, pause);
    session->ProcessPending(true);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordRunning) << "a fourth pause in a network game";
    EXPECT_EQ(NetGetPauseCount(1, kGameRecord), 3u);
}

TEST_F(SessionTest, SetupMessagesFillTheRecord) {
    ConnectRecordingProvider();
    SessionMessage joined(session_id::kSetupJoined);
    joined.value = 1;
    joined.slot = 4;
    joined.player = PlayerInfo::Make("me", "clan");
    joined.description.bytes[32] = 'm';
    PostFromProvider(session_id::kSetupJoined, Written(joined), kHostSlot);
    SessionMessage other(session_id::kPlayerJoined);
    other.slot = 4;  // a second entry for the same slot is refused
    PostFromProvider(session_id::kPlayerJoined, Written(other), kHostSlot);
    // Slot 0 is refused as well. Together with the repeated slot 4 this leaves two players, slots
    // 4 and 6, which is the count checked below.
    other.slot = 0;
    PostFromProvider(session_id::kPlayerJoined, Written(other), kHostSlot);
    other.slot = 6;
    other.player = PlayerInfo::Make("you");
    PostFromProvider(session_id::kPlayerJoined, Written(other), kHostSlot);
    SessionMessage blob(session_id::kSetupBlob);
    blob.bytes = {1, 2, 3};
    PostFromProvider(session_id::kSetupBlob, Written(blob), kHostSlot);
    SessionMessage values(session_id::kPlayerValues);
    // An entry is a slot, a length and the bytes. For slot 6 the first byte, 0x11, becomes the low
    // byte of the value, and 34 12, low byte first, fills its upper half: 0x12340011.
    values.values = {PlayerValueEntry{6, 3, {0x11, 0x34, 0x12}}, PlayerValueEntry{4, 2, {0x22, 0x01}}};
    PostFromProvider(session_id::kPlayerValues, Written(values), kHostSlot);
    session->ProcessPending(false);

    const ConnectionRecord& record = session->Record(kGameRecord);
    EXPECT_EQ(record.State(), kRecordJoined);
    EXPECT_TRUE(session->IsCommandLocked()) << "a network game";
    EXPECT_TRUE(NetCanEditSetup(kGameRecord));
    // In the setup a player's reference follows from the slot as 0x80 plus the slot less one: slot
    // 4 gives 0x83, slot 6 gives 0x85, and slot 9 further down gives 0x88.
    EXPECT_EQ(NetGetLocalPlayer(kGameRecord), 0x83);
    EXPECT_EQ(NetGetPlayerCount(kGameRecord), 2u);
    EXPECT_EQ(NetGetPlayerOfSlot(6, kGameRecord), 0x85);
    PlayerInfo info;
    ASSERT_TRUE(NetGetPlayerInfo(0x83, info, kGameRecord));
    EXPECT_STREQ(info.text.data(), "clan");
    GameDescription description;
    ASSERT_TRUE(NetGetGameDescription(description, kGameRecord));
    EXPECT_EQ(description.bytes[32], 'm');
    std::uint16_t length = 0;
    std::array<std::uint8_t, 128> bytes{};
    ASSERT_TRUE(NetGetSetupBlob(length, bytes, kGameRecord));
    EXPECT_EQ(length, 3);
    std::uint32_t value = 0;
    ASSERT_TRUE(NetGetPlayerValue(0x85, value, kGameRecord));
    EXPECT_EQ(value, 0x12340011u);
    // The lookup succeeds because the player exists. A value that was refused shows as 0 and not
    // as a failed call.
    ASSERT_TRUE(NetGetPlayerValue(0x83, value, kGameRecord));
    EXPECT_EQ(value, 0u) << "an entry whose length is not exactly its data";

    // A second setup for a record in use skips the set-up of the session and re-applies the rest.
    joined.slot = 9;
    PostFromProvider(session_id::kSetupJoined, Written(joined), kHostSlot);
    session->ProcessPending(false);
    EXPECT_EQ(NetGetLocalPlayer(kGameRecord), 0x88);
    EXPECT_EQ(record.State(), kRecordJoined);
}

TEST_F(SessionTest, ResettingRecords) {
    // The message is marked as coming from the replay stream, since that mark is what the second
    // reset acts on. A message without any payload is accepted.
    ASSERT_TRUE(session->PostMessageData(41, nullptr, 0, kFromReplay));
    session->ResetRecord(kReplayRecord);
    EXPECT_EQ(session->Queue().Size(), 1u) << "an idle record is left alone, the queue too";
    // The state is set by hand, because a reset returns early for an idle record and would
    // otherwise leave the queue as it is.
    ASSERT_TRUE(session->Record(kReplayRecord).SetState(kRecordJoined));
    session->ResetRecord(kReplayRecord);
    EXPECT_TRUE(session->Queue().Empty()) << "the inactive record's reset drops the replay stream's messages";
    StartLoopGame();
    // Game time, speed and a pending command are all moved away from their starting values first.
    // Without that, the checks after the reset would pass even if it did nothing.
    testing::NetSessionProbe::GameTimeMs(*session) = 500;
    NetSetGameSpeed(2);
    QueueCommand(CommandMessage(2));
    session->ResetRecord(kGameRecord);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
    EXPECT_EQ(testing::NetSessionProbe::GameTimeMs(*session), 0u);
    EXPECT_EQ(session->GameSpeed(), 1u);
    EXPECT_EQ(session->PendingCommandBytes(), 0u) << "the active record's turn buffer is emptied";
    EXPECT_EQ(NetGetActiveRecord(), kGameRecord);
}

TEST_F(SessionTest, AccessorsWithoutASession) {
    NetSessionDestroy();
    EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);
    EXPECT_FALSE(NetIsRemoteGame());
    EXPECT_EQ(NetGetLocalPlayer(0), kNoPlayerRef);
    // The same question answers 255 once a session exists, as the next test shows, so 0 here means
    // that there was no session to ask.
    EXPECT_EQ(NetGetSlotOfPlayer(kAnyPlayerRef, 0), 0);
    EXPECT_EQ(NetGetPlayerName(0, 0), nullptr);
    // The neutral answers are not all refusals: without a session a player may pause and resuming
    // succeeds, while a pause itself fails.
    EXPECT_TRUE(NetCanPlayerPause(0, 0));
    EXPECT_TRUE(NetResumeGame(0));
    EXPECT_FALSE(NetPauseGame(0, 0));
    EXPECT_EQ(NetGetTimeMultiplier(), 0u);
    char text[8] = "x";
    // Eight bytes would be room enough for the code, yet without a session the text is emptied, so
    // the caller does not read what the buffer held before.
    EXPECT_EQ(NetGetLocale(text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
}

TEST_F(SessionTest, SmallAccessors) {
    EXPECT_EQ(NetGetSlotOfPlayer(kAnyPlayerRef, kGameRecord), 255) << "no lookup for 0xfe";
    // The returned code does not depend on the buffer. One that is too small gets an empty text in
    // place of a cut one.
    char three[3] = "xy";
    EXPECT_EQ(NetGetLocale(three, sizeof three), CodeFromString("enUS"));
    EXPECT_STREQ(three, "");
    char five[5];
    EXPECT_EQ(NetGetLocale(five, sizeof five), CodeFromString("enUS"));
    EXPECT_STREQ(five, "enUS");
    char four[4] = "abc";
    NetGetLocale(four, sizeof four);
    EXPECT_STREQ(four, "") << "four characters and a terminator need five bytes";

    // Sending to every other player of a game of one sends nothing.
    RecordingProvider& provider = ConnectRecordingProvider();
    StartRunningGame({1});
    MessageBuffer buffer;
    buffer.WriteUInt8(32);
    // The reference stands for every player but the local one. In a game of one it stands for
    // nobody, so the call reports false and the provider is not asked to send anything.
    const std::uint8_t everyone[] = {kEveryOtherPlayerRef};
    EXPECT_FALSE(NetSendToPlayers(everyone, buffer, kGameRecord));
    EXPECT_TRUE(provider.sent.empty());
}

// The rest of a turn kept with a saved game: what the clock had left is written with its pace, a
// load adds it to the clock's credit and hands the turn time held once, and a rest no turn could
// leave, a pace no clock could hold or a cut one is refused without a change.
TEST_F(SessionTest, TheRestOfATurnGoesIntoASavedGameAndBackOnItsClock) {
    // This is a reference to the record's own credit, so each assignment below changes what the
    // clock has left, and each check reads it directly.
    std::uint32_t& credit = GetNetSession()->Record(kGameRecord).turnCredit;
    credit = 75;
    platform::objects::MemoryStream saved;
    ASSERT_TRUE(NetSaveTurnCredit(saved));
    // The rest, then the clock's pace: no turn queued, no smoothed length, nothing collected.
    EXPECT_EQ(saved.Length(), 16u);
    // A load adds to the credit, so it is set to zero before each successful load and the sum is
    // the saved rest alone.
    credit = 0;
    platform::objects::MemoryStream in(saved.Data(), saved.Length());
    EXPECT_TRUE(NetLoadTurnCredit(in));
    EXPECT_EQ(credit, 75u);
    EXPECT_EQ(NetTakeTurnTimeHeldAtSave(), std::optional<std::uint32_t>(0u));
    EXPECT_EQ(NetTakeTurnTimeHeldAtSave(), std::nullopt) << "handed once";

    // A rest written before the pace was kept loads alone and hands no held turn time.
    const std::uint8_t restAlone[] = {0x4B, 0x00, 0x00, 0x00};
    credit = 0;
    platform::objects::MemoryStream old(restAlone, sizeof restAlone);
    EXPECT_TRUE(NetLoadTurnCredit(old));
    EXPECT_EQ(credit, 75u);
    EXPECT_EQ(NetTakeTurnTimeHeldAtSave(), std::nullopt);

    // A pace of 200 ms queued comes back as the turn time held.
    const std::uint8_t paced[] = {0x19, 0, 0, 0, 0xC8, 0, 0, 0, 0x64, 0, 0, 0, 0x03, 0, 0, 0};
    credit = 0;
    platform::objects::MemoryStream withPace(paced, sizeof paced);
    EXPECT_TRUE(NetLoadTurnCredit(withPace));
    EXPECT_EQ(credit, 25u);
    EXPECT_EQ(NetTakeTurnTimeHeldAtSave(), std::optional<std::uint32_t>(200u));

    // Several cases lie just past their limit. The largest rest is 0xFFFF + 24 = 65559 and the
    // first case holds 65560; the smoothed length is 65536, one above a 16-bit time; the collected
    // time is 4001 against a cap of 4000.
    const struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } refused[] = {
        {"more than a turn and a slice", {0x18, 0x00, 0x01, 0x00}},
        {"the largest word", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"cut short", {0x4B, 0x00}},
        {"empty", {}},
        {"a pace cut short", {0x4B, 0x00, 0x00, 0x00, 0xC8, 0x00}},
        {"more queued than a queue holds",
         {0x4B, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x64, 0, 0, 0, 0, 0, 0, 0}},
        {"a smoothed length above a turn's", {0x4B, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x01, 0x00, 0, 0, 0, 0}},
        {"more collected than the clock's cap", {0x4B, 0, 0, 0, 0, 0, 0, 0, 0x64, 0, 0, 0, 0xA1, 0x0F, 0, 0}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Starting from 10 shows up a partial load. Where the rest of 75 is fine and only the pace
        // is bad, a load that added the rest before checking the pace would leave 85.
        credit = 10;
        platform::objects::MemoryStream bad(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        EXPECT_FALSE(NetLoadTurnCredit(bad));
        EXPECT_EQ(credit, 10u);
        EXPECT_EQ(NetTakeTurnTimeHeldAtSave(), std::nullopt);
    }
}

TEST_F(SessionTest, OnlyTheOnlineServiceGivesItsConnection) {
    EXPECT_EQ(NetGetOnlineConnection(), nullptr);
    ConnectRecordingProvider();
    EXPECT_EQ(NetGetOnlineConnection(), nullptr)
        << "a network provider's connection object is not the service's";
    // The same kind of provider, with the same connection object, now runs under the online
    // service's code. The code alone decides whether the connection is given out.
    RecordingProvider& online = ConnectRecordingProvider(net_names::kProviderOnline);
    EXPECT_EQ(NetGetOnlineConnection(), &online.connection);
    NetResetProvider();
    EXPECT_EQ(NetGetOnlineConnection(), nullptr);
}

TEST_F(SessionTest, PendingSendersAreThePlayersWhoseLoadedWordIsQueued) {
    ConnectRecordingProvider();
    StartRunningGame({1, 2, 3});
    // The references are read from the slot table and not written as numbers. Both lookups are
    // dereferenced directly, which holds because slots 2 and 3 were seated by the line above.
    const SlotTable& slots = session->Record(kGameRecord).slots;
    const std::uint8_t two = slots.FindSlot(2)->reference;
    const std::uint8_t three = slots.FindSlot(3)->reference;
    Bytes longer = ValueMessage(session_id::kPlayerLoaded, 1);
    longer.push_back(0);
    ASSERT_TRUE(PostFromProvider(session_id::kPlayerLoaded, ValueMessage(session_id::kPlayerLoaded, 3)));
    ASSERT_TRUE(PostFromProvider(session_id::kPlayerLoaded, longer))
        << "read but not consumed whole: left out";
    ASSERT_TRUE(PostFromProvider(session_id::kPlayerLoaded, ValueMessage(session_id::kPlayerLoaded, 9)));
    ASSERT_TRUE(PostFromProvider(session_id::kPlayerLeft, ValueMessage(session_id::kPlayerLeft, 1)));
    ASSERT_TRUE(PostFromProvider(session_id::kPlayerLoaded, ValueMessage(session_id::kPlayerLoaded, 2)));
    ASSERT_TRUE(PostFromProvider(session_id::kPlayerLoaded, ValueMessage(session_id::kPlayerLoaded, 3)));
    const std::uint32_t queued = session->Queue().Size();

    // The list already holds slot 2's player, so that its queued word adds nothing. Of the rest,
    // slot 1's word has a byte too many, nobody holds slot 9, the player-left message is of
    // another kind, and slot 3 counts once for its two words.
    std::vector<std::uint8_t> players{two};
    NetCollectPendingSenders(players);
    EXPECT_EQ(players, (std::vector<std::uint8_t>{two, three})) << "each player once, in the order received";
    EXPECT_EQ(session->Queue().Size(), queued) << "the messages are only looked at";
}

TEST_F(SessionTest, GoldenMessageHash) {
    StartLoopGame();
    const Bytes turn = {0x00, 0x00, 0x01, 0x09, 0x00, 0x19, 0x07, 0x02, 0x10, 0x01, 0x03, 0x00, 0x0D, 0x00};
    // The first two constants pin what a single payload contributes, the later two the running
    // hash after the turn and then after the player-left message. The turn has the same bytes that
    // the three-command test builds.
    EXPECT_EQ(MessageHashTerm(session_id::kTurn, turn), 0x0139136Eu);
    SessionMessage left(session_id::kPlayerLeft);
    left.value = 12;
    left.slot = 3;
    left.words[0] = 4;
    EXPECT_EQ(MessageHashTerm(session_id::kPlayerLeft, Written(left)), 0x0009115Bu);

    PostFromProvider(session_id::kTurn, turn);
    session->ProcessPending(true);
    EXPECT_EQ(NetGetMessageHash(), 0x00593EE4u);
    PostFromProvider(session_id::kPlayerLeft, Written(left), kHostSlot);
    session->ProcessPending(true);
    EXPECT_EQ(NetGetMessageHash(), 0x00911510u);
}

// A context entry with a constant checksum, so that the session's checksum can be compared with a
// fixed number.
class FixedEntry final : public ContextEntry {
  public:
    explicit FixedEntry(std::uint32_t value) : value_(value) {}
    std::uint32_t Checksum() const override { return value_; }

  private:
    std::uint32_t value_;
};

TEST_F(SessionTest, GoldenSyncChecksum) {
    GameRandom random;
    random.Stream(0).Seed(0x01020304);
    FixedEntry five(0x12345678);
    FixedEntry seven(0x0BADF00D);
    SetContextEntry(kContextGameRandom, &random);
    SetContextEntry(5, &five);
    SetContextEntry(7, &seven);
    const HandleTable table;
    testing::NetSessionProbe::GameTimeMs(*session) = 12345;
    NetComputeSyncChecksum();
    EXPECT_EQ(NetGetSyncChecksum(), 0xCE7EE49Au);
    // The entries are locals of this test, so they have to be taken out before it ends; otherwise
    // the context would go on pointing at objects that no longer exist.
    SetContextEntry(kContextGameRandom, nullptr);
    SetContextEntry(5, nullptr);
    SetContextEntry(7, nullptr);
}

// The reports are kept outside the receiver, in a static that is built on first use. It lives as
// long as the process, so a test that reads it has to clear it first.
std::vector<NetDesync>& SeenDesyncs() {
    static std::vector<NetDesync> seen;
    return seen;
}
struct CollectedDesyncs final : DesyncReports {
    void Report(const NetDesync& desync) override { SeenDesyncs().push_back(desync); }
} gCollectedDesyncs;

TEST_F(SessionTest, ParticipantsChecksumsAreComparedInEveryNetworkGame) {
    SeenDesyncs().clear();
    DesyncReportPort::Install(gCollectedDesyncs);
    RecordingProvider& provider = ConnectRecordingProvider();
    StartRunningGame({1, 2, 3});
    // A report for a turn this machine has not reached yet waits for it.
    SessionMessage early(session_id::kChecksum);
    // The payload is the checksum and then the turn number, each low byte first: 0xDEADBEEF for
    // turn 2, while this machine has not handled a turn yet.
    early.bytes = {0xEF, 0xBE, 0xAD, 0xDE, 2, 0, 0, 0};
    PostFromProvider(session_id::kChecksum, Written(early), 3);
    session->ProcessPending(true);
    PostFromProvider(session_id::kTurn, Turn(100));
    session->ProcessPending(true);
    ASSERT_EQ(provider.sent.size(), 1u) << "the checksum report after a turn with time";
    const Bytes& report = provider.sent[0];
    ASSERT_EQ(report.size(), 9u);
    EXPECT_EQ(report[0], 8);
    std::uint32_t ours = 0;
    // The checksum follows the id byte and so starts at offset 1, which is not aligned for a
    // 32-bit read; copying the bytes avoids that.
    std::memcpy(&ours, report.data() + 1, 4);
    EXPECT_EQ(ours, NetGetSyncChecksum());
    EXPECT_EQ(report[5], 1) << "turn 1";

    SessionMessage same(session_id::kChecksum);
    // What this machine sent, less its leading id byte, has the layout of an incoming checksum
    // message, so sending it back is a participant who agrees.
    same.bytes = Bytes(report.begin() + 1, report.end());
    PostFromProvider(session_id::kChecksum, Written(same), 2);
    session->ProcessPending(true);
    EXPECT_TRUE(SeenDesyncs().empty());
    SessionMessage differs = same;
    // One bit of the checksum changes and the turn number stays, so this is still compared with
    // turn 1 and reported as a difference.
    differs.bytes[0] ^= 1;
    PostFromProvider(session_id::kChecksum, Written(differs), 3);
    session->ProcessPending(true);
    ASSERT_EQ(SeenDesyncs().size(), 1u);
    EXPECT_EQ(SeenDesyncs()[0].turn, 1u);
    EXPECT_EQ(SeenDesyncs()[0].slot, 3);

    // Turn 2 releases the early report. The total is then two, the changed checksum and the early
    // one: the report that agreed was not counted.
    PostFromProvider(session_id::kTurn, Turn(100));
    session->ProcessPending(true);
    ASSERT_EQ(SeenDesyncs().size(), 2u) << "the early report, once turn 2 is reached";
    EXPECT_EQ(SeenDesyncs()[1].turn, 2u);
    EXPECT_EQ(SeenDesyncs()[1].theirs, 0xDEADBEEFu);
    EXPECT_EQ(NetGetDesyncCount(), 2u);
    DesyncReportPort::TakeBack();
}

// The last turn of a game that has left can come in after its record went idle: the next game's
// turns are numbered from 1 all the same, as its peers number them, or every checksum compares
// with another turn's.
TEST_F(SessionTest, ATurnHeardWhileNoGameRunsLeavesTheNextGamesTurnNumbers) {
    RecordingProvider& provider = ConnectRecordingProvider();
    // The provider is connected but no game has started, so this turn must not count towards a
    // game. Its time is 0, and it causes no checksum report either.
    PostFromProvider(session_id::kTurn, Turn(0));
    session->ProcessPending(true);
    StartRunningGame({1, 2});
    PostFromProvider(session_id::kTurn, Turn(100));
    session->ProcessPending(true);
    ASSERT_EQ(provider.sent.size(), 1u) << "the checksum report after a turn with time";
    // Index 5 is the low byte of the turn number, after the id byte and four bytes of checksum. It
    // would be 2 if the earlier turn had been counted.
    EXPECT_EQ(provider.sent[0][5], 1) << "turn 1";
}

TEST_F(SessionTest, AMessageThatDoesNotReadWholeIsNotDelivered) {
    ConnectRecordingProvider();
    EventCounter events;
    NetRegisterHandler(0x4009007E, 0, &events, kGameRecord);
    // This message carries one 32-bit value. Three bytes are too few and five leave one unread;
    // only the third message, with exactly four, is delivered.
    PostFromProvider(session_id::kGameStart, Bytes{1, 0, 0});
    PostFromProvider(session_id::kGameStart, Bytes{1, 0, 0, 0, 0});
    PostFromProvider(session_id::kGameStart, ValueMessage(27, 1));
    session->ProcessPending(false);
    EXPECT_EQ(events.codes.size(), 1u);
    EXPECT_TRUE(session->PostMessageData(200, nullptr, 0, kFromProvider) == false) << "ids of 128 and more";
    std::uint32_t length = net_limits::kMaxMessageBytes + 1;
    // The block is passed by value and moved in, so ownership leaves this test whether the message
    // is taken or refused.
    PayloadBlock big(static_cast<std::uint8_t*>(platform::support::MemAlloc(length, "test", 1)));
    EXPECT_FALSE(session->PostMessageData(41, std::move(big), length, kFromProvider))
        << "over the message cap";
}

TEST_F(SessionTest, TheQueueCapsWhatPeersCanPileUp) {
    ConnectRecordingProvider();
    // Payloads of the largest size let the byte cap be reached in few messages, and the number
    // accepted must be the whole quotient of the two limits. Nothing is processed meanwhile, so no
    // room is freed.
    const Bytes payload(net_limits::kMaxMessageBytes, 0);
    std::uint32_t queued = 0;
    while (PostFromProvider(41, payload)) ++queued;
    EXPECT_EQ(queued, net_limits::kMaxQueuedBytes / net_limits::kMaxMessageBytes);
    EXPECT_LE(session->Queue().QueuedBytes(false), net_limits::kMaxQueuedBytes);
    EXPECT_TRUE(session->PostMessageData(41, nullptr, 0, kFromReplay)) << "the other group has its own cap";
}

}  // namespace
}  // namespace tessera
