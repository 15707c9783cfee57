#include "net/turn_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace objects = platform::objects;

// What a handler saw of one delivered message.
struct Delivery {
    std::int32_t handlerNumber;
    std::uint32_t code;
    std::uint8_t actionId;
    std::uint8_t player;
    std::int32_t origin;
    CommandPayload payload;
};

class Recorder final : public objects::EventListener {
  public:
    int OnEvent(std::int32_t value, objects::Event* event) override {
        const CommandMessage* message = AsCommandMessage(event);
        if (message) {
            seen.push_back({value, message->code, message->actionId, message->player, message->origin,
                            message->payload});
        } else if (const DirectMessage* direct = AsDirectMessage(event)) {
            seen.push_back(
                {value, direct->code, direct->actionId, direct->player, direct->origin, NoPayload{}});
            texts.emplace_back(direct->text.text.data(), direct->text.length);
        }
        return 1;
    }
    std::vector<std::uint8_t> Ids() const {
        std::vector<std::uint8_t> ids;
        for (const Delivery& d : seen) ids.push_back(d.actionId);
        return ids;
    }
    std::vector<Delivery> seen;
    std::vector<std::string> texts;
};

class TestPolicy final : public CommandPolicy {
  public:
    std::uint8_t PlayerOfSlot(std::uint8_t slot) const override { return slot == 3 ? 5 : slot; }
    bool IsPlayerOutOfPlay(std::uint8_t player) const override { return player == outOfPlay; }
    bool HasPausingPlayer() const override { return pausing; }
    bool IsCommandLockSet() const override { return locked; }
    bool pausing = false;
    bool locked = false;
    int outOfPlay = -1;
};

Bytes Encoded(const CommandMessage& message) {
    MessageBuffer buffer;
    EXPECT_TRUE(EncodeCommand(message, buffer));
    return Bytes(buffer.Data(), buffer.Data() + buffer.Length());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

CommandMessage PointOrder(float x, float y) {
    CommandMessage message(action::kPointOrder);
    auto* order = message.PayloadAs<OrderPayload>();
    order->flags = 2;
    order->orderId = 0xD0012;
    order->x = x;
    order->y = y;
    return message;
}

struct Run {
    std::uint8_t slot;
    Bytes commands;
};

Bytes Turn(std::uint16_t time, std::initializer_list<Run> runs) {
    objects::MemoryStream out;
    EXPECT_TRUE(WriteTurnHeader(out, time));
    for (const Run& run : runs) EXPECT_TRUE(WriteTurnRun(out, run.slot, run.commands));
    return Bytes(out.Data(), out.Data() + out.Length());
}

void CollectError(void* context, const TurnDecodeError& error) {
    static_cast<std::vector<TurnDecodeError>*>(context)->push_back(error);
}

struct TurnDecoderTest : ::testing::Test {
    void SetUp() override {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        for (int id = 1; id < 256; ++id) {
            dispatcher.RegisterCommandListener(static_cast<std::uint8_t>(id), &recorder, 700 + id);
        }
        decoder.SetErrorCallback(CollectError, &errors);
    }
    void TearDown() override { platform::support::SetDebugLogLevel(platform::support::LogLevel::kInfo); }

    TurnDecodeStats Decode(const Bytes& turn, int record) { return decoder.DecodeCommands(turn, record); }

    CommandDispatcher dispatcher;
    TestPolicy policy;
    TurnDecoder decoder{dispatcher, &policy};
    Recorder recorder;
    std::vector<TurnDecodeError> errors;
};

TEST_F(TurnDecoderTest, DeliversEachCommandWithItsSenderAndRecord) {
    const Bytes turn = Turn(250, {{3, Concat({Encoded(PointOrder(1.5f, 2.5f)), Encoded(CommandMessage(2))})},
                                  {1, Encoded(CommandMessage(34))}});
    const TurnDecodeStats stats = Decode(turn, kReplayRecord);
    EXPECT_EQ(decoder.LastTurnTime(), 250);
    EXPECT_EQ(stats.runs, 2u);
    EXPECT_EQ(stats.posted, 3u);
    ASSERT_EQ(recorder.seen.size(), 3u);
    const Delivery& order = recorder.seen[0];
    EXPECT_EQ(order.code, 0xA0011u);
    EXPECT_EQ(order.handlerNumber, 700 + 17);
    EXPECT_EQ(order.player, 5) << "the slot's player";
    EXPECT_EQ(order.origin, kReplayRecord);
    EXPECT_EQ(order.payload, PointOrder(1.5f, 2.5f).payload);
    EXPECT_EQ(recorder.seen[1].actionId, 2);
    EXPECT_EQ(recorder.seen[2].player, 1);
    EXPECT_EQ(recorder.seen[2].origin, kReplayRecord);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TurnDecoderTest, AnUnknownIdEndsOnlyThatPlayersRun) {
    const Bytes turn =
        Turn(1, {{0, Concat({Encoded(CommandMessage(3)), Bytes{200}, Encoded(CommandMessage(1))})},
                 {2, Encoded(CommandMessage(4))}});
    Decode(turn, kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{3, 4}));
    EXPECT_TRUE(errors.empty()) << "skipped silently";
}

TEST_F(TurnDecoderTest, SpeedCommandsArriveAsTheirOwnKind) {
    static bool sawSpeedKind = false;
    sawSpeedKind = false;
    dispatcher.RegisterCommandHandler(action::kRaiseTimeMultiplier, [](std::int32_t, objects::Event* event) {
        sawSpeedKind = dynamic_cast<SpeedCommandMessage*>(event) != nullptr;
        return 1;
    });
    Decode(Turn(1, {{0, Encoded(SpeedCommandMessage(132))}}), kReplayRecord);
    EXPECT_TRUE(sawSpeedKind);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{132}));
}

TEST_F(TurnDecoderTest, RefusalsApplyToTheLiveGameOnly) {
    struct Case {
        const char* name;
        std::uint8_t slot;
        std::uint8_t id;
        bool pausing;
        bool locked;
        int outOfPlay;
        bool postedOnGame;
    };
    const Case cases[] = {
        {"pause during a pause", 0, 1, true, false, -1, false},
        {"point order during a pause", 0, 17, true, false, -1, false},
        {"order 29 during a pause", 0, 29, true, false, -1, false},
        {"resume during a pause", 0, 2, true, false, -1, true},
        {"selection during a pause", 0, 22, true, false, -1, true},
        {"hot key under the lock", 0, 33, false, true, -1, false},
        {"order under the lock", 0, 16, false, true, -1, true},
        {"slot above 12", 13, 3, false, false, -1, false},
        {"slot 12", 12, 3, false, false, -1, true},
        {"out of play: order", 0, 16, false, false, 0, false},
        {"out of play: 98", 0, 98, false, false, 0, true},
        {"out of play: 104", 0, 104, false, false, 0, true},
        {"out of play: 105", 0, 105, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        policy.pausing = c.pausing;
        policy.locked = c.locked;
        policy.outOfPlay = c.outOfPlay;
        for (const int record : {kGameRecord, kReplayRecord}) {
            recorder.seen.clear();
            // The refused command is read in full: the one after it (98, which no rule here refuses)
            // decodes normally.
            Decode(Turn(1, {{c.slot, Concat({Encoded(CommandMessage(c.id)), Encoded(CommandMessage(98))})}}),
                   record);
            const bool expectPosted = record == kReplayRecord || c.postedOnGame;
            std::vector<std::uint8_t> expected;
            if (expectPosted) expected.push_back(c.id);
            if (record == kReplayRecord || c.slot <= 12) expected.push_back(98);
            EXPECT_EQ(recorder.Ids(), expected) << "record " << record;
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TurnDecoderTest, AnOverLongSelectionOrPieceIsReadWholeAndDropped) {
    // A peer's selection of 15 handles.
    Bytes selection = {22, 1, 15};
    for (int i = 0; i < 15; ++i) selection.insert(selection.end(), {std::uint8_t(i), 0, 0, 0, 1, 0, 0, 0});
    // A piece of 1022 bytes.
    Bytes piece = {129, 0xFE, 0x03};
    piece.resize(piece.size() + 1022, 0xAB);
    for (const int record : {kGameRecord, kReplayRecord}) {
        recorder.seen.clear();
        errors.clear();
        const TurnDecodeStats stats = Decode(
            Turn(1,
                 {{0, Concat({selection, Encoded(CommandMessage(4)), piece, Encoded(CommandMessage(5))})}}),
            record);
        EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{4, 5})) << record;
        EXPECT_EQ(stats.dropped, 2u);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].kind, TurnDecodeError::Kind::kOverLimit);
        EXPECT_EQ(errors[0].actionId, 22);
        EXPECT_EQ(errors[1].actionId, 129);
    }
}

TEST_F(TurnDecoderTest, AnUnderrunIsReportedAndNotPosted) {
    Bytes cut = Encoded(PointOrder(1, 2));
    cut.pop_back();
    Decode(Turn(1, {{0, Concat({Encoded(CommandMessage(1)), cut})}, {1, Encoded(CommandMessage(2))}}),
           kGameRecord);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{1, 2})) << "the next run still decodes";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, TurnDecodeError::Kind::kUnderrun);
    EXPECT_EQ(errors[0].slot, 0);
    EXPECT_EQ(errors[0].actionId, 17);
}

TEST_F(TurnDecoderTest, BrokenFramingKeepsTheRunsBeforeIt) {
    Bytes turn = Turn(1, {{0, Encoded(CommandMessage(1))}});
    // A second run that claims more bytes than the message holds.
    turn.insert(turn.end(), {1, 0x40, 0x00, 2, 2});
    const TurnDecodeStats stats = Decode(turn, kGameRecord);
    EXPECT_FALSE(stats.framingIntact);
    EXPECT_EQ(recorder.Ids(), (std::vector<std::uint8_t>{1}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, TurnDecodeError::Kind::kBadFraming);

    errors.clear();
    EXPECT_FALSE(Decode(Bytes{7}, kGameRecord).framingIntact) << "no room for the turn time";
    EXPECT_TRUE(Decode(Turn(9, {}), kGameRecord).framingIntact) << "a turn with no runs";
}

TEST_F(TurnDecoderTest, DirectMessagesArePostedUnderTheirOwnFamily) {
    DirectMessage chat(kChatMessageId);
    chat.SetText("hello", 5);
    MessageBuffer buffer;
    ASSERT_TRUE(EncodeDirectMessage(chat, buffer));
    const Bytes bytes(buffer.Data(), buffer.Data() + buffer.Length());

    // No listener for 0xB0020 yet: nothing posted, even though 0xA0020 has one.
    EXPECT_FALSE(decoder.DecodeDirectMessage(bytes, 3, kGameRecord));
    dispatcher.RegisterMessageListener(kChatMessageId, &recorder, 42);
    EXPECT_TRUE(decoder.DecodeDirectMessage(bytes, 3, kGameRecord));
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].code, 0xB0020u);
    EXPECT_EQ(recorder.seen[0].handlerNumber, 42);
    EXPECT_EQ(recorder.seen[0].player, 5);
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"hello"}));

    // Over its limit or cut short: reported, not posted.
    Bytes tooLong = {kChatMessageId, 129, 0};
    tooLong.resize(tooLong.size() + 129, 'x');
    EXPECT_FALSE(decoder.DecodeDirectMessage(tooLong, 3, kGameRecord));
    EXPECT_FALSE(decoder.DecodeDirectMessage(Bytes{kChatMessageId, 5, 0, 'h'}, 3, kGameRecord));
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(CommandDispatcher, CallsSubscriptionsInOrderAndForgetsRemovedOnes) {
    static std::vector<int> calls;
    calls.clear();
    CommandDispatcher dispatcher;
    const objects::EventHandlerFn first = [](std::int32_t, objects::Event*) {
        calls.push_back(1);
        return 1;
    };
    const objects::EventHandlerFn second = [](std::int32_t, objects::Event*) {
        calls.push_back(2);
        return 1;
    };
    dispatcher.RegisterCommandHandler(16, first);
    dispatcher.RegisterCommandHandler(16, second);
    CommandMessage order(16);
    EXPECT_TRUE(dispatcher.Post(order));
    EXPECT_TRUE(dispatcher.UnregisterHandler(CommandEventCode(16), first));
    EXPECT_TRUE(dispatcher.Post(order));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    CommandMessage other(17);
    EXPECT_FALSE(dispatcher.Post(other));

    Recorder recorder;
    dispatcher.RegisterCommandListener(17, &recorder, 3);
    EXPECT_TRUE(dispatcher.HasSubscribers(CommandEventCode(17)));
    dispatcher.UnregisterListener(&recorder);
    EXPECT_FALSE(dispatcher.HasSubscribers(CommandEventCode(17)));
    EXPECT_FALSE(dispatcher.Post(other));
}

}  // namespace
}  // namespace tessera
