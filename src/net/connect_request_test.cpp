// The connect request: its golden bytes, and the requests a host refuses to read.
#include "net/connect_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the bytes of a written request. The password goes in without its terminator, so "open"
// counts 4 bytes. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
Bytes Request(const char* name, const char* password) {
    platform::objects::MemoryStream out;
    const auto* pw = reinterpret_cast<const std::uint8_t*>(password);
    EXPECT_TRUE(WriteConnectRequest(
        MakeConnectRequest(CodeFromString("enUS"), name, std::span<const std::uint8_t>(pw, std::strlen(password))),
        out));
    return Bytes(out.Data(), out.Data() + out.Length());
}

// The 32-bit FNV-1a hash, which relies on unsigned multiplication wrapping around.
std::uint32_t Fnv1a(const Bytes& bytes) {
    std::uint32_t h = 0x811c9dc5u;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 0x01000193u;
    return h;
}

// The copy allows any offset, aligned or not. The word comes out in the machine's own byte order,
// so the expected values hold on a little-endian machine.
std::uint32_t WordAt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

TEST(ConnectRequest, GoldenBytes) {
    const Bytes bytes = Request("host", "open");
    ASSERT_EQ(bytes.size(), 664u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{'V', 'A', 'R', 'D'})) << "first character highest";
    EXPECT_EQ(WordAt(bytes, 12), 1u);
    EXPECT_EQ(WordAt(bytes, 16), CodeFromString("enUS"));
    EXPECT_EQ(WordAt(bytes, 20), 4482u) << "the build";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 36)), "host");
    // The three zero words start where the text field ends, 36 + 256 = 292. The password length
    // follows at 304, and the marker at 308 + 64 = 372.
    EXPECT_EQ(WordAt(bytes, 292) | WordAt(bytes, 296) | WordAt(bytes, 300), 0u);
    EXPECT_EQ(WordAt(bytes, 304), 4u) << "the password's length";
    EXPECT_EQ(WordAt(bytes, 372), 12u);
    // The hash also covers bytes with no check of their own, such as the two fixed texts. A change
    // to the build number or the message limit changes it as well.
    EXPECT_EQ(Fnv1a(bytes), 0xf44d9cdau);

    ConnectRequest read;
    ASSERT_TRUE(ReadConnectRequest(bytes, read));
    EXPECT_STREQ(read.playerName.data(), "host");
    EXPECT_EQ(read.passwordLength, 4u);
    EXPECT_EQ(std::memcmp(read.password.data(), "open", 4), 0);
}

// The session info (a saved game's seat) travels in the text field's second half, zero bytes
// included; a length past its room is refused.
TEST(ConnectRequest, TheSessionInfoGoesWithTheNameAndALengthPastItsRoomIsRefused) {
    // The leading 0 shows that the length byte, not a terminator, says how much session info there
    // is.
    const std::uint8_t info[] = {0, 3};
    platform::objects::MemoryStream out;
    ASSERT_TRUE(WriteConnectRequest(MakeConnectRequest(CodeFromString("enUS"), "guest", {}, info), out));
    Bytes bytes(out.Data(), out.Data() + out.Length());
    ASSERT_EQ(bytes.size(), 664u);
    ConnectRequest read;
    ASSERT_TRUE(ReadConnectRequest(bytes, read));
    EXPECT_STREQ(read.playerName.data(), "guest");
    ASSERT_EQ(read.sessionInfoLength, 2);
    EXPECT_EQ(read.sessionInfo[0], 0);
    EXPECT_EQ(read.sessionInfo[1], 3);
    EXPECT_EQ(WordAt(bytes, 292) | WordAt(bytes, 296) | WordAt(bytes, 300), 0u);

    // Offset 36 + 128 = 164 is the length byte; 9 is the first value past the room of 8.
    bytes[36 + kConnectNameBytes] = kConnectSessionInfoBytes + 1;
    EXPECT_FALSE(ReadConnectRequest(bytes, read));
}

TEST(ConnectRequest, AHostRefusesWhatIsNotOneWholeRequest) {
    const Bytes good = Request("p", "");
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each offset is the lowest byte of its little-endian word, so one byte sets the whole value:
    // the password length becomes 65, one more than fits, and the marker 13.
    for (const Case& c : {Case{"maker tag", 0, 'X'}, Case{"version", 12, 2}, Case{"unterminated name", 36, 0},
                          Case{"zero word", 296, 1}, Case{"password length", 304, 65},
                          Case{"block marker", 372, 13}}) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        if (std::strcmp(c.what, "unterminated name") == 0) {
            // One byte cannot take the terminator away, so the whole text field is filled and the
            // case's own offset and value go unused. The name is checked before the length byte
            // behind it.
            std::fill(bad.begin() + 36, bad.begin() + 36 + 256, 'a');
        } else {
            bad[c.offset] = c.value;
        }
        ConnectRequest read;
        EXPECT_FALSE(ReadConnectRequest(bad, read));
    }
    ConnectRequest read;
    EXPECT_FALSE(ReadConnectRequest(Bytes(good.begin(), good.end() - 1), read)) << "short";
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ReadConnectRequest(longer, read)) << "bytes after it";
}

}  // namespace
}  // namespace tessera
