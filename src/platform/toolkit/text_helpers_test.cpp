/*
 * Checks the path helpers against a table of paths, then copies small files in a temporary folder
 * and reads them back byte for byte.
 */
#include "platform/toolkit/text_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/support/test_temp_dir.h"

namespace tessera::platform::toolkit {
namespace {

TEST(ToolkitPaths, TheLastComponentAndItsRemoval) {
    struct PathCase {
        const char* path;
        const char* last;
        const char* without;
    };
    // The rows cover both separators, a trailing one, a doubled one, a single component, an empty
    // path and a path of separators alone.
    const PathCase cases[] = {
        {"maps\\campaign\\one", "one", "maps\\campaign"},
        {"maps/campaign/", "campaign", "maps"},
        {"maps//two", "two", "maps"},
        {"single", "single", ""},
        {"", "", ""},
        {"/", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LastPathComponent(c.path), c.last);
        std::string path = c.path;
        RemoveLastPathComponent(path);
        EXPECT_EQ(path, c.without);
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ToolkitFiles, ACopyIsWholeAndAFailedOneLeavesTheTargetAlone) {
    support::TestTempDir dir;
    const std::string from = dir.path() + "/from.bin";
    const std::string to = dir.path() + "/to.bin";
    // The length of 4 keeps the zero byte inside the string; a copy that stopped at a zero would
    // lose bytes.
    const std::string bytes("a\0b\xff", 4);
    std::ofstream(from, std::ios::binary) << bytes;
    std::ofstream(to, std::ios::binary) << "old";
    // The source is missing, so the copy gives up before it reaches the target, which keeps its
    // old text.
    EXPECT_FALSE(CopyFileWhole(dir.path() + "/missing.bin", to));
    EXPECT_EQ(ReadAll(to), "old");
    EXPECT_FALSE(CopyFileWhole(from, dir.path() + "/no/such/folder/to.bin"));
    EXPECT_TRUE(CopyFileWhole(from, to));
    EXPECT_EQ(ReadAll(to), bytes);
}

}  // namespace
}  // namespace tessera::platform::toolkit
