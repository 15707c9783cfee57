/*
 * Checks messages from construction through encoding to the hand-over to the transport. The
 * selection tests create real agents in the object registry, while the send tests install
 * recording objects in the two ports and compare the bytes, record indexes and slots that arrive
 * there.
 */
#include "object/command_message.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/message_buffer.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CommandMessage, InitSetsTheEventCodeAndTheLocalValues) {
    struct Case {
        std::uint8_t id;
        std::uint32_t code;
    };
    // The fields are given other values first, so the checks prove that Init resets them and not
    // just that the constructor did. The id fills the low byte of the code: 22 is 0x16, which
    // gives 0xA0016, and 133 is 0x85, which gives 0xA0085.
    for (const Case c : {Case{1, 0xA0001}, Case{22, 0xA0016}, Case{133, 0xA0085}}) {
        CommandMessage message;
        message.player = 7;
        message.origin = 0;
        message.data = 5;
        message.Init(c.id);
        EXPECT_EQ(message.code, c.code);
        EXPECT_EQ(message.actionId, c.id);
        EXPECT_EQ(message.player, 0) << "built here: player 0";
        EXPECT_EQ(message.origin, kLocalOrigin);
        EXPECT_EQ(message.data, 0);
        EXPECT_EQ(message.referenceCount, 0);
    }
    SpeedCommandMessage speed(132);
    EXPECT_EQ(speed.code, 0xA0084u);
    DirectMessage chat(kChatMessageId);
    EXPECT_EQ(chat.code, 0xB0020u);
    EXPECT_EQ(chat.origin, kLocalOrigin);
    NetMessage inlineBuilt(CommandEventCode(1));
    EXPECT_EQ(inlineBuilt.code, 0xA0001u);
    EXPECT_EQ(inlineBuilt.origin, kLocalOrigin);
}

TEST(CommandMessage, DirectTextsAreCutAtTheirLimit) {
    const std::string longText(300, 'q');
    DirectMessage chat(kChatMessageId);
    EXPECT_FALSE(chat.SetText(longText.data(), 300));
    EXPECT_EQ(chat.text.length, kMaxChatTextBytes);
    DirectMessage lobby(0x10);
    EXPECT_FALSE(lobby.SetText(longText.data(), 300));
    EXPECT_EQ(lobby.text.length, kMaxLobbyTextBytes);
    // The short text goes into the message that still holds the cut one, so a length of 2 shows
    // that SetText replaces and does not append.
    EXPECT_TRUE(lobby.SetText("hi", 2));
    EXPECT_EQ(lobby.text.length, 2);
}

TEST(CommandMessage, EventsAreRecognisedByKind) {
    CommandMessage command(16);
    DirectMessage direct(32);
    // Carries the same code as command 16 but is a bare Event. The lookup goes by the C++ type, so
    // an equal code is not enough to be taken for a command.
    platform::objects::Event plain(0xA0010);
    EXPECT_EQ(AsCommandMessage(&command), &command);
    EXPECT_EQ(AsCommandMessage(&direct), nullptr);
    EXPECT_EQ(AsCommandMessage(&plain), nullptr);
    EXPECT_EQ(AsDirectMessage(&direct), &direct);
    EXPECT_EQ(AsCommandMessage(nullptr), nullptr);
}

using SelectionTest = testing::RegistryTest;

TEST_F(SelectionTest, FifteenSelectedAgentsSendTheFirstTwelveLiveOnes) {
    std::vector<Agent*> agents;
    for (int i = 0; i < 15; ++i) agents.push_back(CreateAgent(testing::Probe::kTypeCode));
    for (Agent* agent : agents) ASSERT_NE(agent, nullptr);

    CommandMessage message(action::kSelectionFirst);
    auto* selection = message.PayloadAs<SelectionPayload>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(SetSelectedAgents(*selection, agents), 12u);
    for (std::uint32_t i = 0; i < 12; ++i) EXPECT_EQ(selection->agents[i], agents[i]->Handle()) << i;

    // A dead link and a missing agent are passed over, and later agents move up.
    MarkAgentDead(agents[2]);
    // With agent 2 dead and agent 4 null, the kept ones are 0, 1, 3 and 5 to 13, twelve in all.
    // Place 2 therefore holds agent 3, place 3 agent 5 and place 11 agent 13; agent 14 is cut.
    std::vector<Agent*> withGap = agents;
    withGap[4] = nullptr;
    EXPECT_EQ(SetSelectedAgents(*selection, withGap), 12u);
    EXPECT_EQ(selection->agents[2], agents[3]->Handle());
    EXPECT_EQ(selection->agents[3], agents[5]->Handle());
    EXPECT_EQ(selection->agents[11], agents[13]->Handle());

    // What goes out is the count then the handles.
    MessageBuffer buffer;
    ASSERT_TRUE(EncodeCommand(message, buffer));
    // One id byte, two payload bytes ahead of the handles and twelve handles of 8 bytes make 99.
    // The count is the last byte before the handles, at index 2.
    EXPECT_EQ(buffer.Length(), 1u + 2u + 12u * 8u);
    EXPECT_EQ(buffer.Data()[2], 12);

    // Fewer live agents than before leave no stale handles behind.
    EXPECT_EQ(SetSelectedAgents(*selection, std::span<Agent* const>(agents.data(), 2)), 2u);
    // This place held agent 3's handle after the previous call.
    EXPECT_EQ(selection->agents[2], kNoHandle);

    // Goes through the original list, since withGap has a null in it.
    for (Agent* agent : agents) RemoveAgent(agent);
}

// One hand-over to the transport; slots stays empty for a queued command.
struct Sent {
    Bytes bytes;
    int record;
    std::vector<std::uint8_t> slots;
};

class RecordingTransport final : public CommandTransport {
  public:
    void QueueCommand(MessageBuffer& buffer, int recordIndex) override {
        // The bytes are copied because the buffer is a local of SendCommand and is gone once that
        // returns.
        sent.push_back({Bytes(buffer.Data(), buffer.Data() + buffer.Length()), recordIndex, {}});
        inlineStorage.push_back(buffer.UsesInlineStorage());
    }
    void SendToPlayers(MessageBuffer& buffer, std::span<const std::uint8_t> slots, int recordIndex) override {
        sent.push_back({Bytes(buffer.Data(), buffer.Data() + buffer.Length()), recordIndex,
                        std::vector<std::uint8_t>(slots.begin(), slots.end())});
    }
    std::vector<Sent> sent;
    std::vector<bool> inlineStorage;
};

class RecordingPreSend final : public CommandPreSend {
  public:
    void BeforeSend(const std::uint8_t actionId) override { log.push_back(actionId); }
    std::vector<std::uint8_t> log;
};

// The ports refer to the fixture's own members, so TearDown takes both back before the members are
// destroyed. Each test gets a new fixture and so starts with empty logs.
struct SendTest : ::testing::Test {
    void SetUp() override {
        CommandTransportPort::Install(transport);
        CommandPreSendPort::Install(preSend);
    }
    void TearDown() override {
        CommandTransportPort::TakeBack();
        CommandPreSendPort::TakeBack();
    }
    RecordingTransport transport;
    RecordingPreSend preSend;
};

TEST_F(SendTest, CommandsGoOutAsIdAndPayloadOnTheirRecord) {
    CommandMessage order(action::kImmediateOrder);
    // Points into the message itself, so the writes below change what is sent.
    auto* p = order.PayloadAs<OrderPayload>();
    p->flags = 4;
    p->orderId = 0xD0003;
    ASSERT_TRUE(SendCommand(order));
    ASSERT_TRUE(SendCommand(CommandMessage(action::kSetSpeed)));
    ASSERT_TRUE(SendCommand(SpeedCommandMessage(action::kLowerTimeMultiplier)));

    ASSERT_EQ(transport.sent.size(), 3u);
    // Id 16, one byte of flags, then the order id 0xD0003 as four bytes with the lowest first. The
    // set-speed command below has a single zero byte as payload, and command 133 has none.
    EXPECT_EQ(transport.sent[0].bytes, (Bytes{16, 4, 0x03, 0x00, 0x0D, 0x00}));
    EXPECT_EQ(transport.sent[0].record, kGameRecord);
    EXPECT_EQ(transport.sent[1].bytes, (Bytes{3, 0}));
    EXPECT_EQ(transport.sent[2].bytes, (Bytes{133}));
    EXPECT_EQ(transport.sent[2].record, kReplayRecord);
    EXPECT_EQ(transport.inlineStorage, (std::vector<bool>{true, true, true}));
    // Only the order ran the game state's pre-send step.
    EXPECT_EQ(preSend.log, (std::vector<std::uint8_t>{16}));
}

TEST_F(SendTest, PreSendStepRunsForOrdersAndHotKeysOnly) {
    // The ids sit on the edges of the accepted ranges (16, 21, 28, 29, 32, 50) and outside them;
    // 22 and 24 fall in the gap between 21 and 28. Each send must still succeed, with or without
    // the step.
    for (const std::uint8_t id : {16, 21, 28, 29, 32, 50, 1, 22, 24, 80, 132}) {
        ASSERT_TRUE(SendCommand(CommandMessage(id))) << int{id};
    }
    EXPECT_EQ(preSend.log, (std::vector<std::uint8_t>{16, 21, 28, 29, 32, 50}));
}

TEST_F(SendTest, NothingIsQueuedWithoutATransportOrForAForeignPayload) {
    CommandMessage broken(action::kPointOrder);
    // Order 17 does not take this payload type. The transport is still installed at this point, so
    // the false answer comes from the encoder; the pause command below has a fitting payload and
    // fails only because the transport was taken back.
    broken.payload = BytePayload{1};
    EXPECT_FALSE(SendCommand(broken));
    CommandTransportPort::TakeBack();
    EXPECT_FALSE(SendCommand(CommandMessage(action::kPause)));
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(SendTest, DirectMessagesGoToTheListedSlots) {
    DirectMessage chat(kChatMessageId);
    chat.SetText("gg", 2);
    const std::uint8_t everyone[] = {kEveryOtherPlayer};
    ASSERT_TRUE(SendDirectMessage(everyone, chat, kGameRecord));
    ASSERT_EQ(transport.sent.size(), 1u);
    // Id 32, the text length as two bytes with the low one first, then the characters without a
    // closing zero.
    EXPECT_EQ(transport.sent[0].bytes, (Bytes{32, 2, 0, 'g', 'g'}));
    EXPECT_EQ(transport.sent[0].slots, (std::vector<std::uint8_t>{253}));
    EXPECT_FALSE(SendDirectMessage({}, chat, kGameRecord)) << "no slots, nothing sent";
}

}  // namespace
}  // namespace tessera
