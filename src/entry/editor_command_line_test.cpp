/*
 * Checks command line parsing and map path resolution through their public functions. Parse stands
 * in for the program's start by putting the program name before the given arguments, so the cases
 * list just what a user would type.
 */
#include "entry/editor_command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tessera {
namespace {

EditorCommandLine Parse(std::vector<const char*> arguments) {
    // The parser takes argv[0] as the program, so the name goes in first and counts towards argc:
    // two typed arguments give argc 3.
    arguments.insert(arguments.begin(), "tessera-editor");
    return ParseEditorCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(EditorCommandLine, TakesTheFrameworkOptionsAndOneMap) {
    const EditorCommandLine line = Parse({"-datadir", "data", "maps\\demo.tmap", "-loglevel=debug"});
    ASSERT_TRUE(line.ok) << line.error;
    EXPECT_EQ(line.mapPath, "maps\\demo.tmap");
    // The map is taken out of the forwarded list, and -window, which was not typed, follows the
    // program name.
    EXPECT_EQ(line.frameworkArguments,
              (std::vector<std::string>{"tessera-editor", "-window", "-datadir", "data", "-loglevel=debug"}));
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(EditorCommandLine, RefusesWhatTheEditorDoesNotTake) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"-launch-text", "maps\\demo.tmap"}, "unknown option: -launch-text"},
        {{"-bogus"}, "unknown option: -bogus"},
        {{"a.tmap", "b.tmap"}, "only one map can be opened: b.tmap"},
        {{"-datadir"}, "-datadir: missing DIR"},
    };
    for (const Case& c : cases) {
        const EditorCommandLine line = Parse(c.arguments);
        EXPECT_FALSE(line.ok);
        EXPECT_EQ(line.error, c.error);
    }
    EXPECT_NE(EditorUsageText().find("usage: tessera-editor"), std::string::npos);
}

TEST(EditorCommandLine, AMapIsFoundBelowTheDataFolderWithBackslashes) {
    const std::string data = (std::filesystem::temp_directory_path() / "editor-command-line-data").string();
    // The test creates no file, so the relative path goes below the data folder, while the
    // absolute one stays as given. With a null folder, only the separators change.
    EXPECT_EQ(ResolveEditorMapPath("maps\\demo.tmap", data.c_str()), data + "/maps/demo.tmap");
    EXPECT_EQ(ResolveEditorMapPath("/abs/x.tmap", data.c_str()), "/abs/x.tmap");
    EXPECT_EQ(ResolveEditorMapPath("maps\\demo.tmap", nullptr), "maps/demo.tmap");
}

}  // namespace
}  // namespace tessera
