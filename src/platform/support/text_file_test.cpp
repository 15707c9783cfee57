/*
 * Checks the line writer through real files in a temporary folder, reading back what reached the
 * disk. Since output is buffered, each test that reads a file flushes or closes it first. The
 * cases cover line ends, cutting, stale handles, failed opens, several threads on one handle and
 * the logging setting.
 */
#include "platform/support/text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/support/errors.h"
#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TextFileTest, WritesFormattedLinesAndRefusesStaleHandles) {
    TestTempDir dir;
    const std::string path = dir / "log.txt";
    TextFileHandle file = 0;
    ASSERT_TRUE(OpenTextFileForWriting(path.c_str(), 0, &file));
    EXPECT_TRUE(WriteTextFileLine(file, "error %#x: %s", 0x85100000u, "first"));
    EXPECT_TRUE(WriteTextFileLine(file, "%s", "already ends\n"));  // no second line end
    EXPECT_TRUE(WriteTextFileLine(file, "%s", ""));
    EXPECT_TRUE(WriteTextFileLine(file, "%s", std::string(10000, 'L').c_str()));  // cut, not overrun
    EXPECT_TRUE(FlushTextFile(file));
    const std::string text = ReadWhole(path);
    // The first three lines take 24, 13 and 1 bytes, so 7 of the 45 compared come from the long
    // line.
    EXPECT_EQ(text.substr(0, 45), "error 0x85100000: first\nalready ends\n\nLLLLLLL");
    EXPECT_EQ(text.back(), '\n');
    // The long line is cut to 4094 characters plus its line end, which makes 4133 bytes in all.
    EXPECT_LT(text.size(), 5000u);

    EXPECT_TRUE(CloseTextFile(file));
    EXPECT_FALSE(CloseTextFile(file));
    EXPECT_FALSE(WriteTextFileLine(file, "late"));
    EXPECT_EQ(GetLastErrorCode(), kErrorInvalidHandle);
    EXPECT_FALSE(FlushTextFile(file));
}

TEST(TextFileTest, OpenFailsCleanly) {
    TestTempDir dir;
    // Starts at a nonzero value so that the reset to 0 on failure can be seen.
    TextFileHandle file = 5;
    // Opening creates the file but not the folders above it.
    EXPECT_FALSE(OpenTextFileForWriting((dir / "missing/folder/log.txt").c_str(), 0, &file));
    EXPECT_EQ(file, 0u);
    EXPECT_FALSE(OpenTextFileForWriting("", 0, &file));
}

TEST(TextFileTest, LinesOfManyThreadsStayWhole) {
    TestTempDir dir;
    TextFileHandle file = 0;
    ASSERT_TRUE(OpenTextFileForWriting((dir / "log.txt").c_str(), 0, &file));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([file, t] {
            for (int i = 0; i < 200; ++i) WriteTextFileLine(file, "thread %d line %03d end", t, i);
        });
    }
    // All writers must be done before the close, or their later lines would be refused.
    for (std::thread& thread : threads) thread.join();
    CloseTextFile(file);
    std::istringstream lines(ReadWhole(dir / "log.txt"));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // The order of lines between threads is left open; only their wholeness counts. Passing
        // this check also means the line has at least 7 characters, so size() - 4 below cannot
        // wrap.
        ASSERT_EQ(line.rfind("thread ", 0), 0u) << line;
        ASSERT_EQ(line.substr(line.size() - 4), " end") << line;
    }
    // Four threads with 200 lines each.
    EXPECT_EQ(count, 800);
}

TEST(TextFileTest, LoggingIsAllowedUnlessASettingTurnsItOff) {
    TestTempDir config;
    ResetRegistry(config.path().c_str());
    EXPECT_TRUE(IsLoggingAllowed());
    ASSERT_TRUE(RegistrySetNumber("Debug", "Logging", 0));
    EXPECT_FALSE(IsLoggingAllowed());
    // A nonzero value must turn logging on again, so the answer has to follow the setting and not
    // be remembered from the first call.
    ASSERT_TRUE(RegistrySetNumber("Debug", "Logging", 1));
    EXPECT_TRUE(IsLoggingAllowed());
    ResetRegistry();
}

}  // namespace
}  // namespace tessera::platform::support
