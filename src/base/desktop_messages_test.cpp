/*
 * Checks the message functions through recorded boxes: the fixture fills the string table, a test
 * sets answer_ as the button to return, and shown_ then holds the style, text and caption that
 * reached the box.
 */
#include "base/desktop_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "base/desktop_test_support.h"

namespace tessera {
namespace {

class DesktopMessagesTest : public testing_support::DesktopTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because it loads the string table that Strings parses into.
        DesktopTest::SetUp();
        Strings(
            "[Strings]\n"
            "MESSAGE_CAPTION=Notice\n"
            "QUESTION_CAPTION=Question\n"
            "STRINGREF_HELLO=Hello |cFFFF0000there|r\n"
            "STRINGREF_TITLE=Map editor\n"
            "STRINGREF_FILE_OPEN_FAILED=Cannot open the file:\n");
    }
};

TEST_F(DesktopMessagesTest, TextsAreResolvedExpandedAndCaptionedByDefault) {
    // A non-zero answer shows that ShowMessageText hands the button back unchanged, where the
    // styled call would reduce it to 0.
    answer_ = 2;
    EXPECT_EQ(ShowMessageText("STRINGREF_HELLO", nullptr), 2);
    EXPECT_EQ(ShowMessageText("Plain", "STRINGREF_TITLE"), 2);
    EXPECT_EQ(ShowMessageText("Plain", ""), 2);
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_EQ(shown_[0].style, 0);
    EXPECT_EQ(shown_[0].text, "Hello there");
    EXPECT_EQ(shown_[0].caption, "Notice");
    EXPECT_EQ(shown_[1].caption, "Map editor");
    EXPECT_EQ(shown_[2].caption, "Notice");

    // Captions keep at most 59 characters, texts 2047.
    const std::string longCaption(100, 'c');
    // Longer than the 2048-byte buffer, which holds 2047 characters and the terminator.
    const std::string longText(2100, 't');
    ShowMessageText(longText.c_str(), longCaption.c_str());
    EXPECT_EQ(shown_.back().caption, std::string(59, 'c'));
    EXPECT_EQ(shown_.back().text, std::string(2047, 't'));
}

TEST_F(DesktopMessagesTest, StyledMessageAnswersWhetherTheFirstButtonWasChosen) {
    struct Case {
        bool flag;
        int button;
        int expectedStyle;
        int expected;
    };
    const Case cases[] = {{true, 0, 1, 1}, {true, 1, 1, 0}, {false, 0, 2, 1}, {false, 1, 2, 0}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the size of 1 and index 0 below refer to this case's box
        // alone.
        shown_.clear();
        answer_ = c.button;
        EXPECT_EQ(ShowMessageTextStyled("Sure?", nullptr, c.flag), c.expected);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].style, c.expectedStyle);
        EXPECT_EQ(shown_[0].caption, "Question");
    }
}

TEST_F(DesktopMessagesTest, OpenFileOrWarnNamesThePathWhenItFails) {
    const std::string path = temp_.Write("present.txt", "x");
    std::FILE* file = OpenFileOrWarn(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // On success the caller owns the file and has to close it.
    std::fclose(file);
    EXPECT_TRUE(shown_.empty());

    // The %s in the file name shows that the path is inserted as an argument and not read as a
    // format.
    const std::string missing = Path("missing %s.txt");
    EXPECT_EQ(OpenFileOrWarn(missing.c_str(), "rb"), nullptr);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "Cannot open the file:\n" + missing);
    EXPECT_EQ(shown_[0].caption, "Notice");
}

}  // namespace
}  // namespace tessera
