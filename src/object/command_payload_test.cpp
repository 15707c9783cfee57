/*
 * Checks the payload code against hand-built byte sequences, then against itself. Wire spells out
 * expected bytes independently of the writers, while Encode produces the real ones through
 * EncodeCommand, so the golden test pins the format and not just agreement between writer and
 * reader. Filled gives the round-trip test a payload for each known id, which is also cut at every
 * length. The remaining tests cover construction values, the set of known ids, refused writes and
 * lengths above the bounds. Several end with a marker byte to prove that the stream stops at the
 * right place.
 */
#include "object/command_payload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using Bytes = std::vector<std::uint8_t>;

// Little-endian byte builder for the expected tables.
struct Wire {
    Bytes bytes;
    Wire& u8(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // The low byte goes first, and u8 drops the higher bits: u16(0x0102) gives 02 01. u32 builds
    // on this in the same way, low half first.
    Wire& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
    Wire& u32(std::uint32_t v) { return u16(v).u16(v >> 16); }
    Wire& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Wire& real(float v) {
        std::uint32_t bits;
        // Copies the float's bits without converting the value: 1.0f is 0x3F800000 and is sent as
        // 00 00 80 3f.
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Wire& handle(ObjectHandle h) { return i32(h.index).i32(h.serial); }
};

// The result starts with the action id byte, so expected bytes must too. A failed encode is
// recorded but does not stop the test.
Bytes Encode(const CommandMessage& message) {
    MessageBuffer buffer;
    EXPECT_TRUE(EncodeCommand(message, buffer));
    return Bytes(buffer.Data(), buffer.Data() + buffer.Length());
}

std::string Hex(const Bytes& bytes) {
    std::string text;
    // Room for two hex digits, the space and the terminator. Comparing text makes a mismatch
    // readable in the test output.
    char part[4];
    for (const std::uint8_t b : bytes) {
        std::snprintf(part, sizeof part, "%02x ", b);
        text += part;
    }
    return text;
}

CommandMessage Make(std::uint8_t id, CommandPayload payload) {
    CommandMessage message(id);
    message.payload = payload;
    return message;
}

// The handles and the record keep their defaults; cases that need them set them afterwards.
OrderPayload Order(CommandFlags flags, std::uint32_t orderId, float x = 0, float y = 0) {
    OrderPayload p;
    p.flags = flags;
    p.orderId = orderId;
    p.x = x;
    p.y = y;
    return p;
}

struct GoldenCase {
    const char* name;
    CommandMessage message;
    Bytes expected;
};

std::vector<GoldenCase> GoldenCases() {
    const ObjectHandle a{7, 3};
    // The index has its top bit set, so it is negative as an int32; on the wire it must appear as
    // 01 00 00 80.
    const ObjectHandle b{static_cast<std::int32_t>(0x80000001u), 9};
    std::vector<GoldenCase> cases;
    cases.push_back({"pause", CommandMessage(1), Wire{}.u8(1).bytes});
    cases.push_back({"speed setting", Make(3, BytePayload{2}), Wire{}.u8(3).u8(2).bytes});
    cases.push_back(
        {"order without target", Make(16, Order(5, 0xD0004)), Wire{}.u8(16).u8(5).u32(0xD0004).bytes});
    cases.push_back({"order at a point", Make(17, Order(5, 0xD0004, 1.0f, -2.0f)),
                     Wire{}.u8(17).u8(5).u32(0xD0004).real(1.0f).real(-2.0f).bytes});
    {
        OrderPayload p = Order(1, 0xD0010, 3.5f, 4.0f);
        p.target = a;
        cases.push_back({"order at a target", Make(18, p),
                         Wire{}.u8(18).u8(1).u32(0xD0010).real(3.5f).real(4.0f).handle(a).bytes});
        // Reuses the payload of the case above, which already holds its own copy, and adds only
        // the second handle.
        p.secondTarget = b;
        cases.push_back({"order at two targets", Make(19, p),
                         Wire{}.u8(19).u8(1).u32(0xD0010).real(3.5f).real(4.0f).handle(a).handle(b).bytes});
    }
    {
        OrderPayload p = Order(2, 0xD0020, 8.0f, 9.0f);
        p.record = TargetRecord{{11, 12, 13}, 14, 8.0f, 9.0f};
        const Wire record = Wire{}.u32(11).u32(12).u32(13).u8(14).real(8.0f).real(9.0f);
        Wire head = Wire{}.u8(20).u8(2).u32(0xD0020).real(8.0f).real(9.0f);
        head.bytes.insert(head.bytes.end(), record.bytes.begin(), record.bytes.end());
        cases.push_back({"order with a target record", Make(20, p), head.bytes});
        p.target = a;
        // The bytes for 20 were copied into their case already, so head can become the start of
        // 21: the id is replaced and the handle appended after the record.
        head.bytes[0] = 21;
        cases.push_back({"order with a target record and handle", Make(21, p), head.handle(a).bytes});
    }
    {
        SelectionPayload p;
        p.mode = 1;
        p.count = 2;
        p.agents[0] = a;
        p.agents[1] = b;
        cases.push_back({"selection", Make(22, p), Wire{}.u8(22).u8(1).u8(2).handle(a).handle(b).bytes});
        SelectionPayload none;
        // Even with nothing selected, the mode and count bytes are sent.
        cases.push_back({"empty selection", Make(23, none), Wire{}.u8(23).u8(0).u8(0).bytes});
    }
    cases.push_back({"control group", Make(24, ControlGroupPayload{3, 7}), Wire{}.u8(24).u8(3).u8(7).bytes});
    cases.push_back({"control group number", Make(25, BytePayload{255}), Wire{}.u8(25).u8(255).bytes});
    cases.push_back(
        {"byte and agent", Make(26, ByteAgentPayload{9, a}), Wire{}.u8(26).u8(9).handle(a).bytes});
    cases.push_back({"agent", Make(28, AgentPayload{b}), Wire{}.u8(28).handle(b).bytes});
    cases.push_back({"flags and word", Make(29, FlagsWordPayload{2, 0x01020304}),
                     Wire{}.u8(29).u8(2).u32(0x01020304).bytes});
    cases.push_back({"hot key with agent", Make(33, AgentPayload{a}), Wire{}.u8(33).handle(a).bytes});
    cases.push_back({"hot key without payload", CommandMessage(34), Wire{}.u8(34).bytes});
    cases.push_back(
        {"hot key with slot", Make(39, SlotWordPayload{3, 0x20}), Wire{}.u8(39).u8(3).u32(0x20).bytes});
    cases.push_back({"hot key with Real", Make(46, RealPayload{1.5f}), Wire{}.u8(46).real(1.5f).bytes});
    cases.push_back(
        {"player relations", Make(80, SlotWordPayload{2, 0x25F}), Wire{}.u8(80).u8(2).u32(0x25F).bytes});
    // The negative amount checks the signed form: -5 is sent as fb ff ff ff.
    cases.push_back({"player amounts", Make(81, SlotAmountsPayload{1, 100, -5}),
                     Wire{}.u8(81).u8(1).i32(100).i32(-5).bytes});
    {
        DataPiecePayload p;
        // Only these 3 bytes may follow the length, not the whole 1021-byte array.
        p.length = 3;
        p.bytes[0] = 'a';
        p.bytes[1] = 'b';
        p.bytes[2] = 'c';
        cases.push_back({"data piece", Make(129, p), Wire{}.u8(129).u16(3).u8('a').u8('b').u8('c').bytes});
        cases.push_back(
            {"compressed data piece", Make(130, p), Wire{}.u8(130).u16(3).u8('a').u8('b').u8('c').bytes});
    }
    cases.push_back({"data block end", CommandMessage(131), Wire{}.u8(131).bytes});
    cases.push_back({"time multiplier up", SpeedCommandMessage(132), Wire{}.u8(132).bytes});
    return cases;
}

TEST(CommandPayload, EachLayoutWritesItsGoldenBytes) {
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Encode(c.message)), Hex(c.expected));
        // And the golden bytes read back to the same payload, consumed exactly.
        MemoryStream in(c.expected.data(), static_cast<std::uint32_t>(c.expected.size()));
        // ReadCommandPayload starts after the id, so the id byte has to be taken off the stream
        // first.
        ASSERT_EQ(in.ReadUInt8(), c.message.actionId);
        CommandPayload read;
        EXPECT_EQ(ReadCommandPayload(c.message.actionId, in, read), PayloadRead::kComplete);
        EXPECT_TRUE(in.AtEnd());
        // Encoding the result again compares just the fields this id carries.
        EXPECT_EQ(Hex(Encode(Make(c.message.actionId, read))), Hex(c.expected));
    }
}

// These values matter on reading as well, because ReadCommandPayload starts from the same
// construction and leaves fields the id lacks as they are.
TEST(CommandPayload, ConstructionValuesFollowTheActionTable) {
    const auto order = std::get<OrderPayload>(MakeCommandPayload(19));
    EXPECT_EQ(order.flags, 0);
    EXPECT_EQ(order.orderId, kNoCommandOrderId);
    EXPECT_EQ(order.target, kNoHandle);
    EXPECT_EQ(order.secondTarget, kNoHandle);
    EXPECT_EQ(order.x, 0.0f);
    for (const std::uint8_t id : {39, 40, 45, 80}) {
        const auto slot = std::get<SlotWordPayload>(MakeCommandPayload(id));
        // The id is widened to int so that the message shows a number and not a character.
        EXPECT_EQ(slot.slot, 255) << int{id};
        EXPECT_EQ(slot.word, 0u) << int{id};
    }
    EXPECT_EQ(std::get<ByteAgentPayload>(MakeCommandPayload(27)).agent, kNoHandle);
    EXPECT_EQ(std::get<AgentPayload>(MakeCommandPayload(28)).agent, kNoHandle);
    EXPECT_EQ(std::get<AgentPayload>(MakeCommandPayload(33)).agent, kNoHandle);
    EXPECT_EQ(std::get<SelectionPayload>(MakeCommandPayload(22)).count, 0);
    EXPECT_EQ(std::get<DataPiecePayload>(MakeCommandPayload(129)).length, 0);
}

// Both sides are lists of numbers in text form, so a failure shows which id was gained or lost.
// The ranges add up to 65 ids; adding a row for a new id to the action table requires a change
// here.
TEST(CommandPayload, KnownIdsAreExactlyTheDecodedOnes) {
    std::string known;
    // An int counter is needed, since an 8-bit one could never reach 256.
    for (int id = 0; id < 256; ++id) {
        if (IsKnownActionId(static_cast<std::uint8_t>(id))) known += std::to_string(id) + " ";
    }
    std::string expected;
    for (int id = 1; id <= 7; ++id) expected += std::to_string(id) + " ";
    for (int id = 16; id <= 29; ++id) expected += std::to_string(id) + " ";
    for (int id = 32; id <= 50; ++id) expected += std::to_string(id) + " ";
    expected += "80 81 ";
    for (int id = 96; id <= 113; ++id) expected += std::to_string(id) + " ";
    for (int id = 129; id <= 133; ++id) expected += std::to_string(id) + " ";
    EXPECT_EQ(known, expected);
}

// Every field the id carries gets a distinct non-zero value, so a field the reader skips or
// swaps shows up when the result is written again.
CommandPayload Filled(std::uint8_t id) {
    // Construction picks the alternative for the id and the visitor then changes it in place.
    // NoPayload matches no branch and stays as it is.
    CommandPayload payload = MakeCommandPayload(id);
    std::visit(
        [](auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, BytePayload>) {
                p.value = 0xA1;
            } else if constexpr (std::is_same_v<T, OrderPayload>) {
                // All order fields are filled whatever the id; WriteOrder leaves out those the id
                // does not carry.
                p = OrderPayload{
                    0x81, 0xD0123, 1.25f, -7.5f, {11, 12}, {13, 14}, {{15, 16, 17}, 18, 2.5f, 3.5f}};
            } else if constexpr (std::is_same_v<T, SelectionPayload>) {
                p.mode = 3;
                // A full selection exercises the largest count that is kept without skipping.
                p.count = kMaxSelectedAgents;
                for (std::uint32_t i = 0; i < kMaxSelectedAgents; ++i) {
                    // Handles run from {100, 200} to {111, 211}, so a swapped pair or a wrong
                    // position changes the bytes.
                    p.agents[i] = {static_cast<std::int32_t>(100 + i), static_cast<std::int32_t>(200 + i)};
                }
            } else if constexpr (std::is_same_v<T, ControlGroupPayload>) {
                p = {1, 9};
            } else if constexpr (std::is_same_v<T, ByteAgentPayload>) {
                p = {5, {21, 22}};
            } else if constexpr (std::is_same_v<T, AgentPayload>) {
                p = {{23, 24}};
            } else if constexpr (std::is_same_v<T, FlagsWordPayload>) {
                p = {0x42, 0xCAFEBABE};
            } else if constexpr (std::is_same_v<T, SlotWordPayload>) {
                p = {6, 0x12345678};
            } else if constexpr (std::is_same_v<T, RealPayload>) {
                p = {-0.375f};
            } else if constexpr (std::is_same_v<T, SlotAmountsPayload>) {
                p = {4, -1000, 2000};
            } else if constexpr (std::is_same_v<T, DataPiecePayload>) {
                p.length = kMaxDataPieceBytes;
                // The bytes go 1, 8, 15 and so on, modulo 256. As 7 is odd, the pattern repeats
                // only after 256 bytes, so a copy shifted by a few bytes would differ.
                for (std::uint32_t i = 0; i < kMaxDataPieceBytes; ++i)
                    p.bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
            }
        },
        payload);
    return payload;
}

// Cuts are tried at each length short of the full payload, since a cut between two fields could
// otherwise pass for a shorter layout.
TEST(CommandPayload, EveryKnownIdRoundTripsAndEveryCutIsAnUnderrun) {
    for (int value = 0; value < 256; ++value) {
        const auto id = static_cast<std::uint8_t>(value);
        if (!IsKnownActionId(id)) continue;
        SCOPED_TRACE(value);
        const Bytes bytes = Encode(Make(id, Filled(id)));
        MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        ASSERT_EQ(in.ReadUInt8(), id);
        CommandPayload read;
        ASSERT_EQ(ReadCommandPayload(id, in, read), PayloadRead::kComplete);
        EXPECT_TRUE(in.AtEnd()) << "reader left bytes of its own writer";
        EXPECT_EQ(Encode(Make(id, read)), bytes);
        // A payload cut anywhere is never taken as complete.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            // Starts past the id byte, which ReadCommandPayload does not expect.
            MemoryStream part(bytes.data() + 1, static_cast<std::uint32_t>(cut - 1));
            CommandPayload partial;
            ASSERT_EQ(ReadCommandPayload(id, part, partial), PayloadRead::kUnderrun) << "cut " << cut;
        }
    }
}

TEST(CommandPayload, WritersRefuseAForeignLayoutOrAnUnknownId) {
    // One buffer serves all the refusals, so a byte left by any of them shows up in the length
    // check at the end.
    MessageBuffer out;
    EXPECT_FALSE(WriteCommandPayload(16, BytePayload{1}, out));
    EXPECT_FALSE(WriteCommandPayload(200, NoPayload{}, out));
    DataPiecePayload tooLong;
    // One above the bound, 1022, still fits the 16-bit length field; only the explicit test can
    // refuse it.
    tooLong.length = kMaxDataPieceBytes + 1;
    EXPECT_FALSE(WriteCommandPayload(129, tooLong, out));
    // Here the id byte must not remain either, although the refusal concerns the payload.
    EXPECT_FALSE(EncodeCommand(Make(16, BytePayload{1}), out));
    EXPECT_EQ(out.Length(), 0u) << "a refused command leaves no bytes";
}

TEST(CommandPayload, AnOverLongSelectionKeepsItsFirstTwelveAndIsConsumedWhole) {
    // Begins at the mode byte, with no id; the count of 15 is three above the bound.
    Wire wire = Wire{}.u8(1).u8(15);
    for (int i = 0; i < 15; ++i) wire.handle({i, i + 50});
    wire.u8(0xEE);  // the next command's first byte
    MemoryStream in(wire.bytes.data(), static_cast<std::uint32_t>(wire.bytes.size()));
    CommandPayload read;
    EXPECT_EQ(ReadCommandPayload(22, in, read), PayloadRead::kComplete);
    const auto& selection = std::get<SelectionPayload>(read);
    EXPECT_EQ(selection.count, kMaxSelectedAgents);
    // The last kept handle was built from i = 11, so its serial is 11 + 50 = 61.
    EXPECT_EQ(selection.agents[11], (ObjectHandle{11, 61}));
    // Reached only if the 3 surplus handles, 24 bytes, were skipped exactly.
    EXPECT_EQ(in.ReadUInt8(), 0xEE) << "the stream stays aligned";
}

TEST(CommandPayload, AnOverLongPieceIsConsumedWholeAndFlagged) {
    struct Case {
        std::uint16_t length;
        PayloadRead expected;
    };
    // The lengths are the largest accepted, the first refused and the largest a u16 can hold.
    for (const Case c :
         {Case{kMaxDataPieceBytes, PayloadRead::kComplete},
          Case{kMaxDataPieceBytes + 1, PayloadRead::kOverLimit}, Case{0xFFFF, PayloadRead::kOverLimit}}) {
        Wire wire = Wire{}.u16(c.length);
        // Grows the two length bytes by c.length filler bytes, so the announced piece is really
        // there.
        wire.bytes.resize(wire.bytes.size() + c.length, 0x5A);
        wire.u8(0xEE);
        MemoryStream in(wire.bytes.data(), static_cast<std::uint32_t>(wire.bytes.size()));
        CommandPayload read;
        EXPECT_EQ(ReadCommandPayload(130, in, read), c.expected) << c.length;
        EXPECT_EQ(in.ReadUInt8(), 0xEE) << c.length;
    }
    // A length that runs past the bytes is an underrun, not an over-long piece.
    const Bytes cut = Wire{}.u16(2000).u8(1).bytes;
    MemoryStream in(cut.data(), static_cast<std::uint32_t>(cut.size()));
    CommandPayload read;
    // 2000 is above the bound too, but only one byte follows it, and running out of bytes takes
    // precedence.
    EXPECT_EQ(ReadCommandPayload(129, in, read), PayloadRead::kUnderrun);
}

TEST(CommandPayload, DirectTextsAreBoundedPerMessageId) {
    struct Case {
        std::uint8_t id;
        std::uint16_t length;
        PayloadRead expected;
    };
    // Each id is tried at its limit and one above: 128 and 129 for chat, 256 and 257 for another
    // id.
    for (const Case c : {Case{32, 128, PayloadRead::kComplete}, Case{32, 129, PayloadRead::kOverLimit},
                         Case{0x10, 256, PayloadRead::kComplete}, Case{0x10, 257, PayloadRead::kOverLimit}}) {
        Wire wire = Wire{}.u16(c.length);
        wire.bytes.resize(wire.bytes.size() + c.length, 'x');
        wire.u8(0xEE);
        MemoryStream in(wire.bytes.data(), static_cast<std::uint32_t>(wire.bytes.size()));
        DirectTextPayload text;
        EXPECT_EQ(ReadDirectPayload(c.id, in, text), c.expected) << int{c.id} << " " << c.length;
        // Must hold for refused texts too: they are consumed whole, so the marker is next in all
        // four cases.
        EXPECT_EQ(in.ReadUInt8(), 0xEE);
        // The writer keeps the same bound.
        DirectTextPayload out;
        // Kept within the text's storage, so the 257 case writes 256 bytes and is accepted. Only
        // id 32 with 129 is refused by the writer here.
        out.length = c.length <= kMaxLobbyTextBytes ? c.length : kMaxLobbyTextBytes;
        MessageBuffer buffer;
        EXPECT_EQ(WriteDirectPayload(c.id, out, buffer), out.length <= DirectTextLimit(c.id));
    }
}

}  // namespace
}  // namespace tessera
