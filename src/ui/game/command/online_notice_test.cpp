/*
 * These tests pin down the three steps that turn a session notice into a chat line: reading its
 * bytes, finding the string key of its kind, and filling the format with the name and the text.
 * The reader is checked from both sides, since a message that reads well is written back and
 * compared byte for byte. The key and format tests share one list of shown kinds, and every other
 * kind tried must give no key and an empty line. Nothing here needs a session or a frame.
 */
#include "ui/game/command/online_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

// A notice's bytes with the text's 16-bit length given apart, so a case can lie about it.
std::vector<std::uint8_t> NoticeBytes(const std::uint32_t kind, const std::string& name,
                                      const std::string& text, const std::uint16_t length) {
    // Written with an empty text, the message ends in its two length bytes, low byte first. They
    // are overwritten with the wanted length before the text is appended, so the length and the
    // real text size can differ.
    std::vector<std::uint8_t> bytes = WriteOnlineNoticeMessage({kind, 0x11, name, ""});
    bytes[bytes.size() - 2] = static_cast<std::uint8_t>(length);
    bytes[bytes.size() - 1] = static_cast<std::uint8_t>(length >> 8);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(OnlineNotice, TheMessageReadsWholeOrNotAtAll) {
    const std::string fullName(kOnlineNoticeNameBytes, 'n');
    const std::string longest(kOnlineNoticeLimit, 't');
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool read;
        const char* name;
        std::string text;
    };
    // Both broken messages claim 5 text bytes: this one carries only 4 and the next one carries 6,
    // so the reader has to refuse too few bytes as well as too many.
    std::vector<std::uint8_t> cut = NoticeBytes(4, "Ann", "hello", 5);
    cut.pop_back();
    std::vector<std::uint8_t> extra = NoticeBytes(4, "Ann", "hello", 5);
    extra.push_back(0);
    const Case cases[] = {
        {"a notice", NoticeBytes(4, "Ann", "hello", 5), true, "Ann", "hello"},
        {"a name of all 48 bytes has no terminator", NoticeBytes(5, fullName, "", 0), true, fullName.c_str(),
         ""},
        {"a zero byte ends the text", NoticeBytes(6, "Bo", std::string("hi\0there", 8), 8), true, "Bo", "hi"},
        {"the longest text", NoticeBytes(10, "C", longest, kOnlineNoticeLimit), true, "C", longest},
        {"a text past the limit", NoticeBytes(10, "C", longest + "t", kOnlineNoticeLimit + 1), false, "", ""},
        {"a length past the bytes", cut, false, "", ""},
        {"bytes left over", extra, false, "", ""},
        {"short of the name", std::vector<std::uint8_t>(20, 1), false, "", ""},
        {"nothing", {}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineNoticeMessage notice;
        // The name is set beforehand to prove that a refused message leaves the caller's notice as
        // it was, not half filled.
        notice.name = "untouched";
        ASSERT_EQ(ReadOnlineNoticeMessage(c.bytes, notice), c.read) << c.what;
        if (!c.read) {
            EXPECT_EQ(notice.name, "untouched") << c.what;
            continue;
        }
        EXPECT_EQ(notice.userFlags, 0x11u) << c.what;
        EXPECT_EQ(notice.name, c.name) << c.what;
        EXPECT_EQ(notice.text, c.text) << c.what;
        // Unless a zero byte cut the text short.
        if (notice.text.size() + kOnlineNoticeNameBytes + 10 == c.bytes.size()) {
            EXPECT_EQ(WriteOnlineNoticeMessage(notice), c.bytes) << c.what << ": written back the same";
        }
    }
}

TEST(OnlineNotice, OnlyTheShownKindsHaveAKeyAndALine) {
    char key[32];
    // The range runs well past 23, the highest shown kind, and covers the gaps between the shown
    // ones.
    for (std::uint32_t kind = 0; kind < 40; ++kind) {
        const bool shown =
            kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 18 || kind == 19 || kind == 23;
        EXPECT_EQ(OnlineNoticeKey(kind, key, sizeof key), shown) << kind;
        EXPECT_EQ(FormatOnlineNotice(kind, "%s: %s", "a", "b").empty(), !shown) << kind;
    }
    ASSERT_TRUE(OnlineNoticeKey(23, key, sizeof key));
    EXPECT_STREQ(key, "ONLINE_NOTICE_23");
    // The key's 16 characters and terminator need 17 bytes, so a buffer of 8 must be refused, not
    // given a shortened key.
    EXPECT_FALSE(OnlineNoticeKey(23, key, 8)) << "a key that does not fit is no key";
}

TEST(OnlineNotice, TheTextsFillThePlaceholdersInOrderAndAreNeverSearchedAgain) {
    struct Case {
        const char* format;
        const char* first;
        const char* second;
        const char* line;
    };
    // Only two texts exist, so a third placeholder stays in the line. With one placeholder the
    // second text is dropped, and an empty text adds no separating space.
    const Case cases[] = {
        {"%s whispers: %s", "Ann", "hello", "Ann whispers: hello"},
        {"%s joined.", "Ann", "ignored", "Ann joined."},
        // A text that holds a placeholder stays as it is.
        {"%s says %s", "%s", "%s%s", "%s says %s%s"},
        {"%s%s%s", "a", "b", "ab%s"},
        // No placeholder (or the missing string's key): the texts follow.
        {"Notice", "a", "b", "Notice a b"},
        {"", "", "b", "b"},
        {"%", "a", "", "% a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOnlineNotice(4, c.format, c.first, c.second), c.line) << c.format;
}

TEST(OnlineNotice, ALineIsCutAtItsLimit) {
    // The first text alone is longer than the limit, so the cut falls before " and " and the line
    // is all x.
    const std::string longText(2000, 'x');
    const std::string line = FormatOnlineNotice(5, "%s and %s", longText, longText);
    EXPECT_EQ(line.size(), kOnlineNoticeLimit);
    EXPECT_EQ(line, std::string(kOnlineNoticeLimit, 'x'));
    EXPECT_EQ(FormatOnlineNotice(5, std::string(3000, '%'), "a", "b").size(), kOnlineNoticeLimit);
}

}  // namespace
}  // namespace tessera
