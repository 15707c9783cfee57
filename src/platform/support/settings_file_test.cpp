/*
 * Checks parsing, writing and the name rules through the public functions. The tests compare exact
 * line numbers and exact file text, so a change to the format or to the order of sections shows up
 * here.
 */
#include "platform/support/settings_file.h"

#include <gtest/gtest.h>

namespace tessera::platform::support {
namespace {

TEST(SettingsFileTest, AParseNamesTheLinesItSkips) {
    const std::string text =
        "[Video]\n"           // 1: no header, read anyway
        "Width=800\n"         // 2
        "Height\n"            // 3: no '='
        "=5\n"                // 4: no name
        "\n"                  // 5: blank
        "# a comment\n"       // 6
        "[Sound\n"            // 7: broken section
        "Volume=3\n"          // 8: belongs to the broken section
        "[]\n"                // 9: no name
        "[Misc]\r\n"          // 10: CR LF ends a line too
        "Path=C:\\\\x\\n\n";  // 11
    SettingsData data;
    const SettingsParseReport report = ParseSettingsText(text, data);
    EXPECT_FALSE(report.headerFound);
    EXPECT_EQ(report.badLines, (std::vector<std::size_t>{3, 4, 7, 8, 9}));
    ASSERT_NE(data.Find("VIDEO", "width"), nullptr);
    EXPECT_EQ(*data.Find("Video", "Width"), "800");
    EXPECT_EQ(data.Find("Sound", "Volume"), nullptr);
    ASSERT_NE(data.Find("Misc", "Path"), nullptr);
    // In the file the text is C:, two backslashes, x, a backslash and n; unescaping leaves one
    // backslash and a real line feed.
    EXPECT_EQ(*data.Find("Misc", "Path"), "C:\\x\n");
}

TEST(SettingsFileTest, WhatIsWrittenReadsBackTheSame) {
    SettingsData data;
    data.Set("Video", "Width", "800");
    // Ends in a backslash followed by 'n', which must not come back as a line feed.
    data.Set("Interface", "Name", "a\\b\r\nc\\n");
    data.Set("video", "WIDTH", "1024");  // the same value in other letter case
    data.Set("Empty", "Gone", "x");
    EXPECT_TRUE(data.Erase("empty", "gone"));
    SettingsData again;
    const std::string text = WriteSettingsText(data);
    EXPECT_TRUE(ParseSettingsText(text, again).Clean());
    // Video keeps its first spelling and place with the later text, and the emptied section is
    // left out.
    EXPECT_EQ(text, "# tessera settings 1\n[Video]\nWidth=1024\n[Interface]\nName=a\\\\b\\r\\nc\\\\n\n");
    EXPECT_EQ(WriteSettingsText(again), text);
}

TEST(SettingsFileTest, NamesThatCannotBeReadBackAreUnusable) {
    for (const char* name : {"", "a\nb", "a\rb", "a=b", "[x", "#x"}) {
        EXPECT_FALSE(IsUsableValueName(name)) << name;
    }
    for (const char* name : {"", "a]", "a\nb"}) {
        EXPECT_FALSE(IsUsableSectionName(name)) << name;
    }
    EXPECT_TRUE(IsUsableValueName("Log File"));
    EXPECT_TRUE(IsUsableSectionName("Tessera\\Video"));
}

}  // namespace
}  // namespace tessera::platform::support
