// Turn decoding: framing, refusals, deferral of action 6, replay pieces and player messages.
#include "net/turn_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_event_dispatcher.h"
#include "net/net_test_support.h"

namespace tessera {
namespace {

using testing::Block;
using testing::ByteCommand;
using testing::Bytes;
using testing::CommandRecorder;
using testing::Concat;
using testing::Encoded;
using testing::SeenCommand;
using testing::Turn;
namespace objects = platform::objects;

// Builds action 17 with every field set to a non-zero value, so that comparing payloads after
// decoding would show a field that was lost or shifted.
CommandMessage PointOrder(float x, float y) {
    CommandMessage message(action::kPointOrder);
    auto* order = message.PayloadAs<OrderPayload>();
    order->flags = 2;
    order->orderId = 0xD0012;
    order->x = x;
    order->y = y;
    return message;
}

// Slot s is player s - 1, slot 20 a player without an index yet.
class TestGame final : public TurnContext {
  public:
    // Slot 13 gives player 12, the highest that may issue commands, and slot 14 gives 13, the
    // first refused. Slot 20 gives 0x93 (147), which is far above the limit without being the
    // no-player reference.
    std::uint8_t PlayerOfSlot(std::uint8_t slot, int) const override {
        if (slot == 20) return 0x93;
        return slot == 0 ? kNoPlayerRef : static_cast<std::uint8_t>(slot - 1);
    }
    bool HasGame() const override { return hasGame; }
    // outOfPlay is an int so that -1 can mean nobody: a player reference is 0 to 255 and never
    // equals it.
    bool IsCommandRefused(std::uint8_t player, std::uint8_t id) const override {
        return player == outOfPlay && id != 98 && id != 104 && id != 105;
    }
    bool HasPausingPlayer() const override { return pausing; }
    bool IsCommandLockSet() const override { return locked; }
    // Keeps the action id by value, since the decoder reuses the command object once this returns.
    void DeferCommand(const CommandMessage& command) override { deferred.push_back(command.actionId); }
    void ReceiveReplayPiece(const CommandMessage& command) override { pieces.push_back(command.actionId); }

    bool hasGame = true;
    bool pausing = false;
    bool locked = false;
    int outOfPlay = -1;
    std::vector<std::uint8_t> deferred;
    std::vector<std::uint8_t> pieces;
};

// Joins a real dispatcher and decoder to the fake game. Each test sets the game's flags, decodes a
// turn, and compares what reached the recorder with what was handed to the game instead.
struct TurnDecoderTest : ::testing::Test {
    void SetUp() override {
        SetMessageLogEnabled(0);
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
        // loop. Listening on every id from 1 up means a command dispatched by mistake shows up in
        // the recorder.
        for (int id = 1; id < 256; ++id) {
            dispatcher.RegisterListener(CommandEventCode(static_cast<std::uint8_t>(id)), id, &recorder);
        }
    }
    void TearDown() override { SetMessageLogEnabled(1); }

    // The stream reads the caller's bytes, so the turn must outlive the call; a temporary passed
    // as the argument lives long enough.
    TurnDecodeResult Decode(const Bytes& turn, int record) {
        objects::MemoryStream in(turn.data(), static_cast<std::uint32_t>(turn.size()));
        return decoder.DecodeCommands(in, dispatcher, record);
    }

    NetEventDispatcher dispatcher;
    TestGame game;
    // Holds a reference to game, so game is declared before it and is destroyed after it.
    TurnDecoder decoder{game};
    CommandRecorder recorder;
};

// Slot 3 carries two commands for player 2 and slot 1 carries one for player 0. The expected list
// follows the order in the turn, not the slot numbers.
TEST_F(TurnDecoderTest, DeliversEachCommandWithItsPlayerRecordAndPayload) {
    const Bytes turn = Turn(250, {{3, Concat({Encoded(PointOrder(1.5f, 2.5f)), Encoded(CommandMessage(2))})},
                                  {1, Encoded(CommandMessage(34))}});
    const TurnDecodeResult result = Decode(turn, kGameRecord);
    EXPECT_EQ(result.turnTime, 250);
    EXPECT_EQ(result.blocks, 2u);
    EXPECT_EQ(result.delivered, 3u);
    EXPECT_TRUE(result.intact);
    EXPECT_EQ(recorder.seen,
              (std::vector<SeenCommand>{{17, 2, kGameRecord}, {2, 2, kGameRecord}, {34, 0, kGameRecord}}));
    EXPECT_EQ(recorder.payloads[0], PointOrder(1.5f, 2.5f).payload);
}

// Id 200 hides command 4 behind it in the first block, but the second block is found by its
// length, so 3 and 5 arrive.
TEST_F(TurnDecoderTest, AnUnknownIdSkipsTheRestOfItsBlockOnly) {
    const Bytes turn =
        Turn(1, {{1, Concat({Encoded(ByteCommand(3, 1)), Bytes{200}, Encoded(CommandMessage(4))})},
                 {2, Encoded(CommandMessage(5))}});
    const TurnDecodeResult result = Decode(turn, kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{3, 5}));
    EXPECT_TRUE(result.intact) << "an unknown id is no short read";

    recorder.Clear();
    Decode(Turn(1, {{1, Concat({Bytes{8}, Encoded(CommandMessage(4))})}, {2, Encoded(CommandMessage(5))}}),
           kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{5})) << "a block that starts with an unknown id";
}

// Runs each case on both records. The replay record refuses nothing, so deliveredOnGame describes
// the game record alone.
TEST_F(TurnDecoderTest, RefusalsOfTheLiveGame) {
    struct Case {
        const char* name;
        std::uint8_t slot;
        std::uint8_t id;
        bool pausing;
        bool locked;
        // -1 puts nobody out of play; 0 is the player of slot 1, which the out-of-play cases use.
        int outOfPlay;
        bool deliveredOnGame;
    };
    // The cases sit on the edges of the guarded ranges: 16, 21, 28 and 29 for the pause, 32 and 50
    // for the lock, players 12 and 13 for the range. Ids just outside, such as 2 and 22, must
    // pass.
    const Case cases[] = {
        {"pause while paused", 1, 1, true, false, -1, false},
        {"order 16 while paused", 1, 16, true, false, -1, false},
        {"point order while paused", 1, 17, true, false, -1, false},
        {"order 21 while paused", 1, 21, true, false, -1, false},
        {"command 28 while paused", 1, 28, true, false, -1, false},
        {"command 29 while paused", 1, 29, true, false, -1, false},
        {"resume while paused", 1, 2, true, false, -1, true},
        {"selection while paused", 1, 22, true, false, -1, true},
        {"text command 32 under the lock", 1, 32, false, true, -1, false},
        {"text command 50 under the lock", 1, 50, false, true, -1, false},
        {"text command 40 in a local game", 1, 40, false, false, -1, true},
        {"order under the lock", 1, 16, false, true, -1, true},
        {"command 80 under the lock", 1, 80, false, true, -1, true},
        {"player 12", 13, 4, false, false, -1, true},
        {"player 13", 14, 4, false, false, -1, false},
        {"no player", 0, 4, false, false, -1, false},
        {"a player without an index", 20, 4, false, false, -1, false},
        {"out of play: order", 1, 16, false, false, 0, false},
        {"out of play: 98", 1, 98, false, false, 0, true},
        {"out of play: 104", 1, 104, false, false, 0, true},
        {"out of play: 105", 1, 105, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.pausing = c.pausing;
        game.locked = c.locked;
        game.outOfPlay = c.outOfPlay;
        for (const int record : {kGameRecord, kReplayRecord}) {
            recorder.Clear();
            // The refused command is read in full: the accepted one after it keeps its payload.
            Decode(Turn(1, {{c.slot, Concat({Encoded(CommandMessage(c.id)), Encoded(ByteCommand(3, 77))})}}),
                   record);
            std::vector<std::uint8_t> expected;
            if (record == kReplayRecord || c.deliveredOnGame) expected.push_back(c.id);
            // Command 3 is guarded by neither pause nor lock, so only the player rules can stop
            // it: no player, a reference above 12 (slots above 13), or a player out of play. In
            // the case "pause while paused", command 1 is refused and 3 still arrives.
            const bool nextRefused =
                record == kGameRecord && (c.slot == 0 || c.slot > 13 || c.outOfPlay == 0);
            if (!nextRefused) expected.push_back(3);
            EXPECT_EQ(recorder.Ids(), expected) << "record " << record;
            if (!nextRefused) {
                // 77 survives only if the command before it was read to its exact end; one byte
                // too many or too few would shift this payload. std::get throws if the payload is
                // of another kind.
                EXPECT_EQ(std::get<BytePayload>(recorder.payloads.back()).value, 77);
            }
        }
    }
}

TEST_F(TurnDecoderTest, ActionSixIsHandedBackNotDispatched) {
    Decode(Turn(1, {{1, Concat({Encoded(ByteCommand(6, 4)), Encoded(CommandMessage(2))})}}), kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(game.deferred, (std::vector<std::uint8_t>{6}));
    game.deferred.clear();
    // Slot 0 has no player, so the refusal is reached before the deferral.
    Decode(Turn(1, {{0, Encoded(ByteCommand(6, 4))}}), kGameRecord);
    EXPECT_TRUE(game.deferred.empty()) << "a refused action 6 is dropped";
}

// The same two pieces are sent three ways: from player 0 and player 1 on the replay record, then
// from player 0 on the game record. Only the first way reaches the game, giving 129 and 131 once.
TEST_F(TurnDecoderTest, ReplayPiecesAreNeverDispatched) {
    CommandMessage piece(action::kDataPiece);
    piece.PayloadAs<DataPiecePayload>()->length = 2;
    const Bytes pieces = Concat({Encoded(piece), Encoded(CommandMessage(action::kDataBlockEnd))});
    Decode(Turn(1, {{1, pieces}, {2, pieces}}), kReplayRecord);
    Decode(Turn(1, {{1, pieces}}), kGameRecord);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(game.pieces, (std::vector<std::uint8_t>{129, 131})) << "record 1, player 0 only";
}

TEST_F(TurnDecoderTest, FramingAndShortReads) {
    EXPECT_EQ(Decode(Bytes{7}, kGameRecord).turnTime, 0) << "no room for the turn time";
    const TurnDecodeResult headerOnly = Decode(Turn(90), kGameRecord);
    EXPECT_EQ(headerOnly.turnTime, 90);
    EXPECT_EQ(headerOnly.blocks, 0u);

    game.hasGame = false;
    EXPECT_EQ(Decode(Turn(90, {{1, Encoded(CommandMessage(2))}}), kGameRecord).turnTime, 0);
    EXPECT_EQ(Decode(Turn(90, {{1, Encoded(CommandMessage(2))}}), kReplayRecord).turnTime, 90)
        << "the replay record decodes without a game";
    game.hasGame = true;
    // The replay turn just decoded did deliver command 2, which would otherwise stand at the front
    // of the next expected list.
    recorder.Clear();

    // A command cut short ends its block; the next block decodes.
    Bytes cut = Encoded(PointOrder(1, 2));
    // Dropping one byte makes the last field of the order short. The block is framed around the
    // shortened bytes, so its own length is right and only the command inside breaks off.
    cut.pop_back();
    TurnDecodeResult result =
        Decode(Turn(5, {{1, Concat({Encoded(CommandMessage(1)), cut})}, {2, Encoded(CommandMessage(2))}}),
               kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_FALSE(result.intact);
    EXPECT_EQ(result.turnTime, 5);

    // A block that claims more than the turn holds ends the turn; the turn time still counts.
    recorder.Clear();
    Bytes turn = Turn(6, {{1, Encoded(CommandMessage(1))}});
    // A raw header for slot 2 whose length claims far more than the two bytes behind it. Those two
    // bytes would be valid commands, so the expected list also shows that nothing of a short block
    // is decoded.
    turn.insert(turn.end(), {2, 0x40, 0x00, 2, 2});
    result = Decode(turn, kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(result.turnTime, 6);
    EXPECT_FALSE(result.intact);
}

TEST_F(TurnDecoderTest, AnOverLongSelectionIsReadWholeAndCutToTwelve) {
    // Written by hand to put 15 agents of 8 bytes each on the wire, more than the payload keeps.
    // If reading stopped after twelve, 24 bytes would be left over and taken for command ids.
    Bytes selection = {22, 1, 15};
    for (int i = 0; i < 15; ++i) selection.insert(selection.end(), {std::uint8_t(i), 0, 0, 0, 1, 0, 0, 0});
    Decode(Turn(1, {{1, Concat({selection, Encoded(CommandMessage(4))})}}), kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{22, 4})) << "the command after it stays aligned";
    // Stops the test here when nothing arrived, as indexing an empty vector below would be
    // undefined.
    ASSERT_FALSE(recorder.payloads.empty());
    const auto& kept = std::get<SelectionPayload>(recorder.payloads[0]);
    EXPECT_EQ(kept.count, kMaxSelectedAgents);
    // Index 11 is the last of the twelve kept, so the first agents survive and the last three are
    // cut.
    EXPECT_EQ(kept.agents[11], (ObjectHandle{11, 1}));
}

TEST_F(TurnDecoderTest, PlayerMessagesAreDeliveredUnderTheirOwnFamily) {
    class TextRecorder final : public objects::EventListener {
      public:
        int OnEvent(std::int32_t, objects::Event* event) override {
            if (const DirectMessage* m = AsDirectMessage(event)) {
                seen.push_back({m->actionId, m->player, m->origin});
                // Copies the text out by its length, because the decoder reuses one message object
                // for the whole block.
                texts.emplace_back(m->text.text.data(), m->text.length);
            }
            return 1;
        }
        std::vector<SeenCommand> seen;
        std::vector<std::string> texts;
    } texts;
    // Listeners are registered per type, so a message of type 17 to 19 would be decoded but not
    // recorded here.
    for (const std::uint8_t type : {16, 20, 32})
        dispatcher.RegisterListener(DirectMessageEventCode(type), 0, &texts);
    DirectMessage chat(kChatMessageId);
    chat.SetText("hello", 5);
    DirectMessage setup(16);
    setup.SetText("ok", 2);
    MessageBuffer messages;
    ASSERT_TRUE(EncodeDirectMessage(chat, messages));
    // Placed between two good messages: the second is found only if exactly this one byte is
    // skipped.
    messages.WriteUInt8(99);  // a type nobody reads: skipped as one byte
    ASSERT_TRUE(EncodeDirectMessage(setup, messages));
    objects::MemoryStream block;
    ASSERT_TRUE(WriteTurnBlock(block, 3, std::span<const std::uint8_t>(messages.Data(), messages.Length())));
    objects::MemoryStream in(block.Data(), block.Length());
    // No sender slot is given, so the block's own slot 3 names the player, which is player 2.
    EXPECT_EQ(decoder.DecodePlayerMessages(in, dispatcher, kGameRecord), 2u);
    EXPECT_EQ(texts.seen, (std::vector<SeenCommand>{{32, 2, kGameRecord}, {16, 2, kGameRecord}}));
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"hello", "ok"}));

    // The header claims 9 bytes but only 4 follow, so the block is rejected whole and no message
    // in it is tried.
    const Bytes cut = {3, 9, 0, 32, 5, 0, 'h'};
    objects::MemoryStream shortIn(cut.data(), static_cast<std::uint32_t>(cut.size()));
    EXPECT_EQ(decoder.DecodePlayerMessages(shortIn, dispatcher, kGameRecord), 0u);
}

TEST(NetEventDispatcher, CallsSubscriptionsInOrderAndForgetsRemovedOnes) {
    // Static so that the handlers can reach it without capturing anything. It outlives the test
    // body, so it is cleared first in case the test runs again in the same process.
    static std::vector<int> calls;
    calls.clear();
    NetEventDispatcher dispatcher;
    const objects::EventHandlerFn first = [](std::int32_t argument, objects::Event*) {
        calls.push_back(argument);
        return 1;
    };
    const objects::EventHandlerFn second = [](std::int32_t argument, objects::Event*) {
        // The factor of ten tells the two handlers apart: the second, registered with 2, records
        // 20.
        calls.push_back(argument * 10);
        return 1;
    };
    dispatcher.RegisterCallback(CommandEventCode(16), first, 1);
    dispatcher.RegisterCallback(CommandEventCode(16), second, 2);
    CommandMessage order(16);
    EXPECT_TRUE(dispatcher.Dispatch(order));
    EXPECT_TRUE(dispatcher.UnregisterCallback(CommandEventCode(16), first));
    EXPECT_TRUE(dispatcher.Dispatch(order));
    // The first dispatch gives 1 and then 20, in order of registration; after the removal the
    // second dispatch gives 20 alone.
    EXPECT_EQ(calls, (std::vector<int>{1, 20, 20}));
    CommandMessage other(17);
    // Dispatch answers false because nothing is subscribed to 17 yet, although 16 still has a
    // handler.
    EXPECT_FALSE(dispatcher.Dispatch(other));

    CommandRecorder recorder;
    dispatcher.RegisterListener(CommandEventCode(17), 3, &recorder);
    EXPECT_TRUE(dispatcher.HasSubscribers(CommandEventCode(17)));
    // Needs only the listener, not the code it was registered under; the false that follows shows
    // that its subscription to 17 is gone.
    dispatcher.UnregisterListenerEverywhere(&recorder);
    EXPECT_FALSE(dispatcher.Dispatch(other));
}

}  // namespace
}  // namespace tessera
