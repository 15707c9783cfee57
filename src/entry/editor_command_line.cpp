/*
 * Turns the editor's arguments into an argument list for the framework, at most one map path, and
 * either ok or an error text. The parser and the usage text read the same option table, so a new
 * row is accepted and documented at once. Options are passed on as typed; only the help option is
 * also noted here. ResolveEditorMapPath separately turns a map path into a file path.
 */
#include "entry/editor_command_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace tessera {
namespace {

struct EditorOption {
    const char* name;
    // The placeholder in the usage text, which also decides parsing: null marks a switch that
    // takes no value.
    const char* argument;
    const char* description;
};

constexpr std::array<EditorOption, 5> kEditorOptions{{
    {"-datadir", "DIR", "folder of the game's data (default: the folder of the program)"},
    {"-opengl", nullptr, "draw with the OpenGL device"},
    {"-frames", "N", "quit after N frames (scripted runs and tests)"},
    {"-loglevel", "LEVEL", "diagnostics on standard error: error, warning, info (default) or debug"},
    {"-help", nullptr, "print the options and exit"},
}};
// The editor always runs in a window on the desktop.
constexpr const char* kWindowSwitch = "-window";

const EditorOption* FindOption(std::string_view name) {
    // One dash of a double dash is dropped, so "--help" finds "-help". The rest must match in
    // full; "-frame" is unknown.
    if (name.starts_with("--")) name.remove_prefix(1);
    for (const EditorOption& option : kEditorOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

}  // namespace

EditorCommandLine ParseEditorCommandLine(const int argc, const char* const* const argv) {
    EditorCommandLine line;
    line.frameworkArguments.push_back(argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0]
                                                                                        : "tessera-editor");
    line.frameworkArguments.push_back(kWindowSwitch);
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is taken as a map path, not as an option.
        if (!argument.starts_with('-') || argument == "-") {
            if (!line.mapPath.empty()) {
                line.error = "only one map can be opened: " + std::string(argument);
                return line;
            }
            line.mapPath = argument;
            continue;
        }
        // For "-frames=10" the name is "-frames", shorter than the argument, so the value is
        // inline and the whole text goes on as one entry. Without "=" the name is the entire
        // argument.
        const std::string_view name = argument.substr(0, argument.find('='));
        const EditorOption* const option = FindOption(name);
        if (option == nullptr) {
            line.error = "unknown option: " + std::string(argument);
            return line;
        }
        if (std::strcmp(option->name, "-help") == 0) line.help = true;
        line.frameworkArguments.emplace_back(argument);
        const bool inlineValue = name.size() != argument.size();
        if (option->argument != nullptr && !inlineValue) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                line.error = std::string(option->name) + ": missing " + option->argument;
                return line;
            }
            // Stepping i past the value keeps the loop from reading it as a map or an option, even
            // when it begins with a dash.
            line.frameworkArguments.emplace_back(argv[++i]);
        }
    }
    // Set only here, so every error return above leaves it unset.
    line.ok = true;
    return line;
}

std::string EditorUsageText() {
    std::string text =
        "usage: tessera-editor [options] [MAP]\n\nMAP is a map file to open, by its path or below the "
        "data folder (maps\\demo.tmap).\n\noptions:\n";
    for (const EditorOption& option : kEditorOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.argument != nullptr) left += std::string(" ") + option.argument;
        // Descriptions start at column 20, or two spaces after a longer left part: "  -loglevel
        // LEVEL" has 17 characters and is padded to 20.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        text += left + option.description + "\n";
    }
    return text;
}

std::string ResolveEditorMapPath(const std::string& mapPath, const char* const dataFolder) {
    std::string path = mapPath;
    // Backslashes become slashes first, so a path written as maps\demo.tmap also splits into
    // folders where only "/" separates.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code error;
    // A file found by the path as given wins over one below the data folder. The error_code
    // overload reports a failed lookup as false instead of throwing. An absolute path, or one
    // without a data folder, is returned even if no file is there.
    if (std::filesystem::is_regular_file(path, error) || dataFolder == nullptr || dataFolder[0] == '\0' ||
        std::filesystem::path(path).is_absolute()) {
        return path;
    }
    // The joined path is not checked for existence, and lexically_normal tidies "." and ".." by
    // text alone, without looking at the disk.
    return (std::filesystem::path(dataFolder) / path).lexically_normal().string();
}

}  // namespace tessera
