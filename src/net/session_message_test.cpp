// The layouts of session and event messages: what one side writes the other reads back whole,
// and a peer's lengths beyond their fields are refused.
#include "net/session_message.h"

#include <gtest/gtest.h>

#include <cstring>

#include "net/net_test_support.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using testing::Bytes;
namespace objects = platform::objects;

// The message is copied to out even when the read fails, so out may then hold only some of the
// fields; check the result first.
bool Reads(std::uint8_t id, const Bytes& payload, SessionMessage* out = nullptr) {
    SessionMessage message(id);
    objects::MemoryStream in(payload.data(), static_cast<std::uint32_t>(payload.size()));
    const bool ok = ReadSessionMessage(in, message);
    if (out) *out = message;
    return ok;
}

// Fills fields of many layouts whatever id is given, so one helper serves each id in the round
// trip. The 256-character text is one short of the 257 refused further down.
SessionMessage Filled(std::uint8_t id) {
    SessionMessage m(id);
    m.value = 0x01020304;
    m.watchFlags = 1;
    m.slot = 7;
    m.player = PlayerInfo::Make("a-name-of-16-chr", "eight ch");
    m.description.bytes[0] = 'd';
    m.description.bytes[100] = 0x55;
    m.words[0] = 11;
    m.words[1] = 12;
    m.texts = {"one", std::string(256, 't'), "three"};
    m.list = {{2, 20}, {3, 30}};
    m.bytes = {9, 8, 7, 6};
    m.values = {PlayerValueEntry{4, 3, {1, 2, 3}}};
    return m;
}

TEST(SessionMessageLayout, EveryLaidOutIdReadsBackWhatWasWritten) {
    int laidOut = 0;
    for (int value = 0; value < 128; ++value) {
        const auto id = static_cast<std::uint8_t>(value);
        bool hasLayout = false;
        const std::span<const SessionField> layout = SessionLayout(id, &hasLayout);
        if (!hasLayout) continue;
        ++laidOut;
        SCOPED_TRACE(value);
        SessionMessage sent = Filled(id);
        const std::uint8_t rest[] = {1, 2, 3};
        sent.rest = rest;
        const Bytes bytes = testing::Written(sent);
        SessionMessage got(id);
        ASSERT_TRUE(Reads(id, bytes, &got));
        // Bytes are compared rather than fields, because Filled also sets fields the id's layout
        // does not carry, and those are lost in a correct read.
        EXPECT_EQ(testing::Written(got), bytes) << "the read form writes the same bytes";
        // An empty message has no last byte to cut off, and back() on an empty layout would be
        // undefined.
        if (!bytes.empty()) {
            Bytes longer = bytes;
            longer.push_back(0);
            // A layout ending in kRest takes whatever remains: an extra byte is accepted and a
            // missing one only shortens the rest, so the short read is checked for the other
            // layouts alone.
            const bool restTakesAll = layout.back() == SessionField::kRest;
            EXPECT_EQ(Reads(id, longer), restTakesAll) << "a byte left over";
            Bytes shorter(bytes.begin(), bytes.end() - 1);
            if (!restTakesAll) {
                EXPECT_FALSE(Reads(id, shorter)) << "a byte short";
            }
        }
    }
    // Keeps the loop from passing with nothing tested, as it would if SessionLayout found no
    // layouts and each id were skipped.
    EXPECT_GT(laidOut, 40);
    EXPECT_FALSE(Reads(30, {0, 0})) << "turns have their own reader";
    EXPECT_FALSE(Reads(67, {})) << "an ignored id";
}

TEST(SessionMessageLayout, EventCodesFollowTheirIds) {
    struct Case {
        std::uint8_t id;
        std::uint32_t code;
    };
    // No single offset gives the codes: 35 ends in 0x83 but 36 in 0x85, and 68 and 69 run in
    // reverse order. Ids without an event code give 0.
    const Case cases[] = {
        {1, 0x40090064},  {16, 0x40090073}, {29, 0x40090080},  {30, 0},          {33, 0},
        {34, 0x40090082}, {35, 0x40090083}, {36, 0x40090085},  {38, 0x40090087}, {43, 0x4009008C},
        {65, 0x400900C8}, {66, 0x400900C9}, {67, 0},           {68, 0x400900CB}, {69, 0x400900CA},
        {70, 0x400900CC}, {82, 0x400900D8}, {104, 0x400900E2}, {90, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SessionEventCode(c.id), c.code) << int{c.id};
}

TEST(SessionMessageLayout, LengthsBeyondTheirFieldsAreRefused) {
    // Setup blob: u16 length above 128.
    Bytes blob = {129, 0};
    // All 129 bytes are present, so the refusal comes from the length bound and not from running
    // out of input.
    blob.resize(2 + 129, 1);
    EXPECT_FALSE(Reads(25, blob));
    Bytes fits = {128, 0};
    fits.resize(2 + 128, 1);
    EXPECT_TRUE(Reads(25, fits));

    // Player joined: the text after the name has a u8 length above 8.
    Bytes joined = {3};
    joined.resize(1 + 16, 'n');
    joined.push_back(9);
    joined.resize(joined.size() + 9, 't');
    EXPECT_FALSE(Reads(22, joined));

    // Player values: an entry's length above its 16 bytes.
    Bytes values = {1, 4, 17};
    values.resize(3 + 16, 0);
    EXPECT_FALSE(Reads(44, values));
    values[2] = 16;
    EXPECT_TRUE(Reads(44, values));

    // A list of more entries than the bound, and one whose count passes its bytes.
    EXPECT_FALSE(Reads(34, {65}));
    // The count promises two entries, but only five bytes follow it.
    EXPECT_FALSE(Reads(34, {2, 1, 0, 0, 0, 0}));
    // A text longer than its bound.
    Bytes text = {0x01, 0x01};
    // The length bytes are little-endian, 0x0101 = 257, and all 257 characters follow, so only the
    // bound can refuse the text.
    text.resize(2 + 257, 'x');
    EXPECT_FALSE(Reads(18, text));
}

TEST(SessionMessageLayout, NamesAndDescriptionTextsKeepTheirTerminators) {
    SessionMessage sent(16);
    sent.value = 1;
    sent.slot = 2;
    std::memcpy(sent.player.name.data(), "sixteen-letters!", 16);
    // No zero byte is left in the description, so the terminators expected at 31, 47 and 183 have
    // to come from writing or reading it.
    std::memset(sent.description.bytes.data(), 'z', kGameDescriptionBytes);
    Bytes bytes = testing::Written(sent);
    SessionMessage got;
    ASSERT_TRUE(Reads(16, bytes, &got));
    EXPECT_EQ(std::strlen(got.player.name.data()), 16u);
    EXPECT_EQ(got.description.bytes[31], 0) << "first text ends before the second";
    EXPECT_EQ(got.description.bytes[47], 0);
    EXPECT_EQ(got.description.bytes[183], 0);
    EXPECT_EQ(got.description.bytes[30], 'z');
}

}  // namespace
}  // namespace tessera
