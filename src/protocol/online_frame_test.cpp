/*
 * Checks the frame code by encoding messages, damaging the bytes and looking at the exact reason
 * DecodeFrame gives. Most damaged frames get their length word corrected afterwards, because a
 * wrong length is refused before the fields are looked at. The offsets used to reach into a frame
 * are counted by hand from the header size and the order in each message's Fields, so changing
 * either means recounting them. The last test feeds FrameSplitter directly.
 */
#include "protocol/online_frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "protocol/wire_codec.h"

namespace tessera::protocol {
namespace {

// Marks both the first and the last of the 16 bytes, so a token that is shifted or copied short
// does not compare equal.
SessionToken TokenOf(const std::uint8_t first) {
    SessionToken token{};
    token[0] = first;
    token[15] = 0xEE;
    return token;
}

// The messages together cover texts, lists, byte fields, a fixed block, a negative number and a
// message with no fields at all.
TEST(OnlineFrame, EveryKindOfFieldReadsBackAsWritten) {
    ReportResult report;
    report.gameId = 77;
    report.outcomes = {{"alice", 1}, {"bob", 0}};
    report.record = {3, 1, 2, 3};
    CreateGame create;
    create.entry[0] = 'g';
    // The last byte of the 184-byte entry; with byte 0 set as well, both ends of the block are
    // covered.
    create.entry[183] = 9;
    create.places = 4;
    ProfileReply profile{1, "carol", "hi there", 3, 4, -20};
    const std::vector<OnlineMessage> messages = {
        LogIn{"alice", "secret"}, report, create, profile, StartNews{}, ChannelList{{{"Lobby"}, {"Arena"}}}};
    for (const OnlineMessage& message : messages) {
        const auto bytes = EncodeFrame(message, 42, TokenOf(7));
        const DecodedFrame decoded = DecodeFrame(bytes);
        // Must be an ASSERT: the message is dereferenced below, and it is set only when there is
        // no error.
        ASSERT_EQ(decoded.error, FrameError::kNone) << MessageType(message);
        ASSERT_TRUE(decoded.message.has_value());
        EXPECT_EQ(decoded.header.requestNumber, 42u);
        EXPECT_EQ(decoded.header.token, TokenOf(7));
        // Writing what was read gives the same bytes.
        EXPECT_EQ(EncodeFrame(*decoded.message, 42, TokenOf(7)), bytes) << MessageType(message);
    }
    // Equal bytes cannot show a member that Fields leaves out both ways, so some values are also
    // compared directly.
    const auto again = DecodeFrame(EncodeFrame(report, 1, {}));
    const auto& read = std::get<ReportResult>(*again.message);
    EXPECT_EQ(read.outcomes[1].name, "bob");
    EXPECT_EQ(read.record, report.record);
}

// Frames that must be refused, each for its reason.
TEST(OnlineFrame, DamagedFramesAreRefusedWithTheirReason) {
    // 43 bytes: the 28-byte header, then 2 + 5 for the name and 2 + 6 for the password.
    const auto good = EncodeFrame(LogIn{"alice", "secret"}, 1, {});
    auto setLength = [](std::vector<std::uint8_t> bytes, std::uint32_t length) {
        // Copies the number in the machine's own byte order, which matches the wire's only on a
        // little-endian machine.
        std::memcpy(bytes.data(), &length, 4);
        return bytes;
    };
    auto withByte = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    // With the length raised to 40 to match the 44 bytes, the frame passes the length check and
    // fails only because a byte is left unread.
    trailing = setLength(trailing, static_cast<std::uint32_t>(trailing.size() - 4));
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
    // The password still claims 6 bytes, but only 3 follow.
    cut = setLength(cut, static_cast<std::uint32_t>(cut.size() - 4));
    // The name's length claims more bytes than follow.
    auto longName = withByte(good, kFrameHeaderBytes, 200);
    // A control character inside a name.
    auto controlInName = withByte(good, kFrameHeaderBytes + 2, '\n');
    // In the cases below, byte 4 is the low byte of the version and byte 6 the low byte of the
    // type. The 10-byte cut ends inside the request number.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        FrameError error;
    } cases[] = {
        {"empty", {}, FrameError::kTooShort},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 10), FrameError::kTooShort},
        {"length disagrees", setLength(good, 9999), FrameError::kTooShort},
        {"fields cut", cut, FrameError::kBadFields},
        {"byte after the fields", trailing, FrameError::kBadFields},
        {"text longer than what follows", longName, FrameError::kBadFields},
        {"control character in a text", controlInName, FrameError::kBadFields},
        {"other version", withByte(good, 4, 9), FrameError::kVersion},
        {"unknown type", withByte(good, 6, 250), FrameError::kUnknownType},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeFrame(c.bytes).error, c.error) << c.what;
}

TEST(OnlineFrame, ListCountsAndByteLengthsBeyondTheirBoundsAreRefused) {
    ReportResult report;
    report.outcomes.resize(kMaxGamePlayers);
    auto bytes = EncodeFrame(report, 1, {});
    // The outcome count sits after the game id: one more than the bound.
    bytes[kFrameHeaderBytes + 4] = kMaxGamePlayers + 1;
    EXPECT_EQ(DecodeFrame(bytes).error, FrameError::kBadFields);
    GameData data{2, std::vector<std::uint8_t>(8, 1)};
    auto relay = EncodeFrame(data, 1, {});
    // The length follows the one-byte slot. Added in 32 bits to the position after it, 33, this
    // value would wrap to 17 and seem to fit.
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(relay.data() + kFrameHeaderBytes + 1, &huge, 4);
    EXPECT_EQ(DecodeFrame(relay).error, FrameError::kBadFields);
}

TEST(OnlineFrame, ProfileTextsReadBackAndACutOrOverlongOneIsRefused) {
    // Exactly at the bound, so it must still be accepted.
    const std::string longest(kMaxProfileTextBytes, 'x');
    const std::vector<OnlineMessage> messages = {
        GetProfileTexts{"alice", {{"about"}, {"location"}, {"title"}}},
        SetProfileTexts{"alice", {{"about", "likes ramps"}, {"location", longest}}},
        ProfileTexts{1, "alice", {{"about", "likes ramps"}, {"location", ""}, {"title", "champion"}}},
    };
    for (const OnlineMessage& message : messages) {
        const auto bytes = EncodeFrame(message, 5, TokenOf(3));
        const DecodedFrame decoded = DecodeFrame(bytes);
        ASSERT_EQ(decoded.error, FrameError::kNone) << MessageType(message);
        EXPECT_EQ(EncodeFrame(*decoded.message, 5, TokenOf(3)), bytes) << MessageType(message);
        // Every shorter frame (its length word put right) is refused, never read in part.
        for (std::size_t cut = kFrameHeaderBytes; cut < bytes.size(); ++cut) {
            // Cuts run from the bare header to one byte short of the whole frame.
            std::vector<std::uint8_t> shorter(bytes.begin(),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            const auto length = static_cast<std::uint32_t>(shorter.size() - 4);
            std::memcpy(shorter.data(), &length, 4);
            // The corrected length agrees with the size, so the refusal has to come from the
            // fields and not be kTooShort.
            ASSERT_EQ(DecodeFrame(shorter).error, FrameError::kBadFields)
                << MessageType(message) << " at " << cut;
        }
    }
    const DecodedFrame set = DecodeFrame(EncodeFrame(messages[1], 1, {}));
    const auto& read = std::get<SetProfileTexts>(*set.message);
    ASSERT_EQ(read.texts.size(), 2u);
    EXPECT_EQ(read.texts[1].value, longest);
    // A text one byte over its bound, and a list longer than its bound, do not read.
    auto overlong = EncodeFrame(SetProfileTexts{"alice", {{"about", "y"}}}, 1, {});
    // Position of the value's length word: header 28, name 2 + 5, list count 2, key 2 + 5, which
    // makes 44.
    const std::size_t valueLength = kFrameHeaderBytes + 2 + 5 + 2 + 2 + 5;
    const std::uint16_t tooLong = kMaxProfileTextBytes + 1;
    std::memcpy(overlong.data() + valueLength, &tooLong, 2);
    // With the "y" already there the value really has 512 bytes, so nothing is missing and only
    // the bound of 511 can refuse it.
    overlong.insert(overlong.end(), kMaxProfileTextBytes, 'y');
    const auto overlongLength = static_cast<std::uint32_t>(overlong.size() - 4);
    std::memcpy(overlong.data(), &overlongLength, 4);
    EXPECT_EQ(DecodeFrame(overlong).error, FrameError::kBadFields);
    std::vector<ProfileTextKey> manyKeys(kMaxProfileTexts + 1, ProfileTextKey{"k"});
    auto many = EncodeFrame(GetProfileTexts{"alice", {}}, 1, {});
    // The empty list is just its two-byte count at the end of the frame. It is cut off and
    // replaced by a count of 9 with nine real keys, one more than the bound.
    many.resize(many.size() - 2);
    WireWriter list;
    list.U16(static_cast<std::uint16_t>(manyKeys.size()));
    for (const ProfileTextKey& key : manyKeys) ProfileTextKey::Fields(list, key);
    many.insert(many.end(), list.Data().begin(), list.Data().end());
    const auto manyLength = static_cast<std::uint32_t>(many.size() - 4);
    std::memcpy(many.data(), &manyLength, 4);
    EXPECT_EQ(DecodeFrame(many).error, FrameError::kBadFields);
}

TEST(OnlineFrame, SplitterCutsFramesAcrossReadsAndStopsAtAHugeLength) {
    const auto first = EncodeFrame(Hello{1, "test", ""}, 1, {});
    const auto second = EncodeFrame(JoinChannel{"Lobby"}, 2, {});
    std::vector<std::uint8_t> stream = first;
    stream.insert(stream.end(), second.begin(), second.end());
    FrameSplitter splitter;
    // One byte at a time: no frame comes out early or twice.
    std::vector<std::vector<std::uint8_t>> frames;
    for (const std::uint8_t byte : stream) {
        // The span covers a loop variable that is gone after this pass, which works because Append
        // copies the bytes.
        splitter.Append(std::span<const std::uint8_t>(&byte, 1));
        while (auto frame = splitter.Next()) frames.push_back(*frame);
    }
    // Stops the test before frames[0] and frames[1] are read from a list that may be too short.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], second);

    // One past the upper bound, a length whose sum with 4 wraps around, and one below the 24 bytes
    // that the rest of a header needs.
    for (const std::uint32_t length : {kMaxFrameBytes + 1, 0xFFFFFFFFu, 3u}) {
        // A new splitter for each length, since a broken one stays broken.
        FrameSplitter broken;
        std::uint8_t header[4];
        std::memcpy(header, &length, 4);
        // Only the four length bytes are given, so the refusal must come without waiting for a
        // body.
        broken.Append(header);
        EXPECT_FALSE(broken.Next().has_value());
        EXPECT_TRUE(broken.Broken()) << length;
    }
}

}  // namespace
}  // namespace tessera::protocol
