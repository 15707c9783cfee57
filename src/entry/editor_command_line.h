#pragma once
// The editor program's command line: the framework's options that make sense for the editor
// (-datadir, -opengl, -frames, -loglevel, -help) and at most one map to open. The game's own
// options are refused with the usage line, so a mistyped command does not start the wrong thing.

#include <string>
#include <vector>

namespace tessera {

struct EditorCommandLine {
    bool ok = false;
    bool help = false;
    std::string error;
    // The map to open, as given (may use backslashes); empty when none.
    std::string mapPath;
    // What the application framework parses: the options, with the editor's window switch added.
    std::vector<std::string> frameworkArguments;
};

// argv[0] is the program.
EditorCommandLine ParseEditorCommandLine(int argc, const char* const* argv);
std::string EditorUsageText();
// The map's file: the path with backslashes as folder separators, taken as it is when it names a
// file, else below the data folder.
std::string ResolveEditorMapPath(const std::string& mapPath, const char* dataFolder);

}  // namespace tessera
