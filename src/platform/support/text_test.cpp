/*
 * Checks the bounded text routines mostly by tables, where each row gives the input and the exact
 * result expected, and SCOPED_TRACE names the row that fails. The writing routines run inside a
 * guarded buffer, so a write on either side of the stated size is noticed even when the text
 * itself comes out right. The rest covers comparison, tokens, duplicates with their memory tag,
 * and number parsing at the limits of each type.
 */
#include "platform/support/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/support/memory.h"

namespace tessera::platform::support {
namespace {

// A buffer with guard bytes on both sides; any write outside [0, size) shows in Intact().
struct GuardedBuffer {
    static constexpr char kGuard = '#';
    static constexpr std::size_t kSlack = 16;
    // size may be at most 64, the room between the two slack areas. strncpy fills exactly size
    // bytes: "abcdef" in size 3 leaves "abc" without a terminator, while a shorter text is padded
    // with zeros.
    explicit GuardedBuffer(std::size_t size, const char* initial = "") : size(size) {
        std::memset(storage, kGuard, sizeof storage);
        if (size) {
            std::memset(data(), 'x', size);
            std::strncpy(data(), initial, size);  // may leave it unterminated on purpose
        }
    }
    char* data() { return storage + kSlack; }
    bool Intact() const {
        for (std::size_t i = 0; i < kSlack; ++i) {
            if (storage[i] != kGuard) return false;
        }
        // Starts right after the stated size, not after the 64 bytes, so being one byte over is
        // caught for small sizes too.
        for (std::size_t i = kSlack + size; i < sizeof storage; ++i) {
            if (storage[i] != kGuard) return false;
        }
        return true;
    }
    std::size_t size;
    char storage[kSlack + 64 + kSlack];
};

TEST(TextTest, BoundedWritesStayInsideTheirBuffers) {
    enum class Op { kCopy, kAppend, kPrintF };
    struct Case {
        Op op;
        std::size_t size;
        const char* initial;
        const char* source;
        const char* expected;  // null: the buffer must be untouched (size 0)
        std::size_t result;
    };
    // In the append rows size is the whole buffer: with "abc" in 6 bytes, 3 are left, enough for
    // "de" and the terminator, hence a result of 2.
    const Case cases[] = {
        {Op::kCopy, 8, "", "hello", "hello", 5},
        {Op::kCopy, 6, "", "hello", "hello", 5},  // exactly fits with the terminator
        {Op::kCopy, 5, "", "hello", "hell", 4},   // cut, still terminated
        {Op::kCopy, 1, "", "hello", "", 0},
        {Op::kCopy, 0, "", "hello", nullptr, 0},
        {Op::kCopy, 8, "", nullptr, "", 0},
        {Op::kAppend, 10, "abc", "defg", "abcdefg", 4},
        {Op::kAppend, 6, "abc", "defg", "abcde", 2},
        {Op::kAppend, 4, "abc", "defg", "abc", 0},  // full already
        {Op::kAppend, 3, "abcdef", "x", "ab", 0},   // unterminated within size: cut, nothing added
        {Op::kAppend, 0, "", "x", nullptr, 0},
        {Op::kPrintF, 8, "", "%d-%s", "42-long", 7},
        {Op::kPrintF, 4, "", "%d-%s", "42-", 3},
        {Op::kPrintF, 1, "", "%d-%s", "", 0},
        {Op::kPrintF, 0, "", "%d-%s", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " size " << c.size << " source "
                                        << (c.source ? c.source : "(null)"));
        GuardedBuffer buffer(c.size, c.initial);
        // Built with an explicit length, because the buffer may hold no terminator.
        const std::string before(buffer.data(), c.size);
        std::size_t result = 0;
        switch (c.op) {
            case Op::kCopy:
                result = StrCopy(buffer.data(), c.source, c.size);
                break;
            case Op::kAppend:
                result = StrAppend(buffer.data(), c.source, c.size);
                break;
            case Op::kPrintF:
                // source serves as the format here. The full text would be "42-longer text", 14
                // characters, of which size 8 keeps 7 and size 4 keeps 3.
                result = StrPrintF(buffer.data(), c.size, c.source, 42, "longer text");
                break;
        }
        // With size 0 all 96 bytes of storage are guards, so this shows that nothing was written
        // at all.
        EXPECT_TRUE(buffer.Intact());
        EXPECT_EQ(result, c.result);
        if (c.expected) {
            EXPECT_STREQ(buffer.data(), c.expected);
        } else {
            EXPECT_EQ(std::string(buffer.data(), c.size), before);
        }
    }
}

// With kStrUnbounded the routines no longer protect the buffer, so the caller must know that the
// text fits; here 19 characters and a terminator go into 64 bytes.
TEST(TextTest, UnboundedCopyCopiesEverything) {
    char buffer[64];
    EXPECT_EQ(StrCopy(buffer, "a fairly long text", kStrUnbounded), 18u);
    EXPECT_STREQ(buffer, "a fairly long text");
    EXPECT_EQ(StrAppend(buffer, "!", kStrUnbounded), 1u);
    EXPECT_STREQ(buffer, "a fairly long text!");
}

TEST(TextTest, Compare) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t max;
        int exact;   // sign
        int noCase;  // sign
    };
    // Upper case letters have lower codes, so "Units" sorts before "units" until case is folded. A
    // limit of 2 stops before "abc" and "abd" differ, and a limit of 0 compares nothing and gives
    // equal.
    const Case cases[] = {
        {"abc", "abc", kStrUnbounded, 0, 0},
        {"abc", "ABC", kStrUnbounded, 1, 0},
        {"abc", "abd", kStrUnbounded, -1, -1},
        {"abc", "abd", 2, 0, 0},
        {"ab", "abc", kStrUnbounded, -1, -1},
        {"Units\\Foo", "units\\foo", kStrUnbounded, -1, 0},
        {"", nullptr, kStrUnbounded, 0, 0},
        {"\xe9", "a", kStrUnbounded, 1, 1},  // high bytes compare unsigned
        {"x", "y", 0, 0, 0},
    };
    // Callers may rely on the sign alone, so the results are reduced to -1, 0 or 1 before
    // comparing.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << (c.b ? c.b : "(null)") << " max " << c.max);
        EXPECT_EQ(sign(StrCompare(c.a, c.b, c.max)), c.exact);
        EXPECT_EQ(sign(StrCompareNoCase(c.a, c.b, c.max)), c.noCase);
    }
}

TEST(TextTest, TokenizeWalksTokensAndCutsLongOnes) {
    const char* cursor = "  set\t speed  0123456789 ";
    // Room for five characters and the terminator: "speed" just fits, and the ten digits are cut.
    char token[6];
    EXPECT_EQ(StrTokenize(&cursor, token, sizeof token, " \t"), 3u);
    EXPECT_STREQ(token, "set");
    EXPECT_STREQ(cursor, "\t speed  0123456789 ");  // rest of the line after the token
    EXPECT_EQ(StrTokenize(&cursor, token, sizeof token, " \t"), 5u);
    EXPECT_STREQ(token, "speed");
    // Cut to the buffer, but the cursor still passes the whole token.
    EXPECT_EQ(StrTokenize(&cursor, token, sizeof token, " \t"), 5u);
    EXPECT_STREQ(token, "01234");
    EXPECT_STREQ(cursor, " ");
    // Only a separator is left, so the call skips it, reaches the end and yields an empty token.
    EXPECT_EQ(StrTokenize(&cursor, token, sizeof token, " \t"), 0u);
    EXPECT_STREQ(token, "");

    const char* none = nullptr;
    // Old contents show that the buffer is emptied even when there is no text to read.
    std::strcpy(token, "old");
    EXPECT_EQ(StrTokenize(&none, token, sizeof token, " "), 0u);
    EXPECT_STREQ(token, "");
}

TEST(TextTest, DupAndFind) {
    char* copy = StrDup("text", "TextTest.Dup", __LINE__);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    // The tag is used by this test's block alone, so the count goes from 1 to 0 exactly when the
    // copy is freed.
    EXPECT_EQ(GetMemTagCounts("TextTest.Dup").liveBlocks, 1u);
    EXPECT_EQ(StrFindChar(copy, 'x'), copy + 2);
    EXPECT_EQ(StrFindChar(copy, 'q'), nullptr);
    // The cast picks the const overload; a bare nullptr would fit both and not compile.
    EXPECT_EQ(StrFindChar(static_cast<const char*>(nullptr), 'q'), nullptr);
    MemFree(copy, "TextTest.Dup", __LINE__);
    EXPECT_EQ(GetMemTagCounts("TextTest.Dup").liveBlocks, 0u);
}

TEST(TextTest, TextToNumbers) {
    struct IntCase {
        const char* text;
        std::int64_t as32;
        std::int64_t as64;
    };
    // Both widths read the same text, so one row can saturate in 32 bits and still be exact in 64,
    // as 99999999999 does. The last two rows sit at the 64-bit limits: the positive one is one too
    // large and saturates, the negative one is just reachable.
    const IntCase ints[] = {
        {"42", 42, 42},
        {"  -17abc", -17, -17},
        {"+8", 8, 8},
        {"abc", 0, 0},
        {"", 0, 0},
        {nullptr, 0, 0},
        {"0x1F", 0, 0},  // decimal only
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483648ll, -2147483648ll},
        {"99999999999", 2147483647, 99999999999ll},
        {"-99999999999", -2147483648ll, -99999999999ll},
        {"9223372036854775808", 2147483647, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", -2147483648ll, std::numeric_limits<std::int64_t>::min()},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(TextToInt(c.text), c.as32);
        EXPECT_EQ(TextToInt64(c.text), c.as64);
    }

    struct FloatCase {
        const char* text;
        float value;
    };
    // These values are exact in binary, so plain equality is enough. "--1" gives 0 because a
    // second sign is refused, and "1e-60" is too small for a float and becomes zero.
    const FloatCase floats[] = {
        {"1.5", 1.5f}, {" -0.25xyz", -0.25f}, {"+3", 3.0f},    {"2e3", 2000.0f}, {".5", 0.5f},
        {"abc", 0.0f}, {"--1", 0.0f},         {nullptr, 0.0f}, {"1e-60", 0.0f},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(TextToFloat(c.text), c.value);
    }
    // The two rows take different paths: 1e60 fits a double and overflows on narrowing, while
    // 1e999 is too large for a double as well and is decided by its exponent.
    EXPECT_TRUE(std::isinf(TextToFloat("1e60")));
    EXPECT_TRUE(std::isinf(TextToFloat("1e999")));
}

}  // namespace
}  // namespace tessera::platform::support
