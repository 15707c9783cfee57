/*
 * Starts the game on the edited map and keeps track of that one child process. Run goes through
 * its checks in order and returns at the first that fails: no game running, an executable program,
 * a placed map, a script that passes, then the spawn. The process id in game_ is the only state
 * kept between calls; a successful spawn sets it and ReapEndedGame clears it. ReapEndedGame has to
 * be called repeatedly, since it never blocks.
 */
#include "editor/app/map_test_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/editor_support/editor_preferences.h"
#include "base/fixed_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/triggers/map_script_check.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/single_instance.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/text_helpers.h"

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the game the
// editor's own environment.
extern char** environ;

namespace tessera {
namespace {

namespace fs = std::filesystem;
using platform::support::DebugLog;
using platform::support::LogLevel;

constexpr std::size_t kPathSize = 4096;
// Indexed by the numeric log level, so the order matters: 2 gives "info".
constexpr std::array<const char*, 4> kLogLevelNames{"error", "warning", "info", "debug"};

// The folder of the running program (the editor's host), where the game's host sits beside it.
fs::path ProgramFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing; the fallback "." then means the
    // current directory.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(".") : program.parent_path();
}

}  // namespace

std::string MapTestLauncher::GameProgramPath() {
    char preference[kPathSize] = {};
    GetEditorPrefText(kEditorPrefGameProgram, preference, sizeof preference, false);
    // A set preference wins even if it names nothing runnable; Run finds that out.
    if (preference[0] != '\0') return preference;
    return (ProgramFolder() / kGameProgramName).string();
}

std::string MapTestLauncher::TestMapPath() {
    char base[kPathSize] = {};
    if (platform::app::GetBaseDirectory(base, sizeof base) == 0) return {};
    return (fs::path(base) / kTestMapFolder / kTestMapName).string();
}

std::vector<std::string> MapTestLauncher::GameArguments(const std::string& program, const std::string& map) {
    namespace app = platform::app;
    // The first entry becomes the child's argv[0], which by convention names the program.
    std::vector<std::string> arguments{program};
    if (const char* const data = app::GetDataDirectoryOption())
        arguments.insert(arguments.end(), {"-datadir", data});
    if (app::HasCommandLineSwitch(app::kSwitchOpenGL) != 0) arguments.emplace_back("-opengl");
    if (app::HasCommandLineSwitch(app::kSwitchWindowed) != 0) arguments.emplace_back("-window");
    const int level = app::GetLogLevelOption();
    // A level outside 0 to 3 adds no option, leaving the game to its own default.
    if (level >= 0 && static_cast<std::size_t>(level) < kLogLevelNames.size())
        arguments.insert(arguments.end(), {"-loglevel", kLogLevelNames[static_cast<std::size_t>(level)]});
    arguments.insert(arguments.end(), {"-launch-text", map});
    return arguments;
}

MapTestResult MapTestLauncher::Run(EditorWorkspace& workspace) {
    // Reaping comes first, or a game that has already ended would still count as running and block
    // this test.
    ReapEndedGame();
    // The process id covers a game started here; the instance name covers one started elsewhere.
    if (IsGameRunning() || platform::app::IsOtherInstanceRunning(fixed_names::kInstanceName) != 0)
        return {MapTestOutcome::kGameRunning, {}};
    const std::string program = GameProgramPath();
    // Tested before placing the map, so a missing program leaves the test folder untouched.
    if (access(program.c_str(), X_OK) != 0) return {MapTestOutcome::kNoGameProgram, program};
    const std::string map = TestMapPath();
    if (map.empty() || !PlaceMap(workspace, map)) return {MapTestOutcome::kNotPlaced, map};
    // The check takes the placed file's path, so it follows PlaceMap; on failure that file stays
    // there.
    if (ScriptFails(workspace, map)) return {MapTestOutcome::kScriptErrors, map};

    std::vector<std::string> arguments = GameArguments(program, map);
    // These pointers lead into the strings of arguments, which must stay alive and unchanged until
    // the spawn; the closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns its error number instead of setting errno, and takes the path as given
    // without searching PATH.
    const int failed = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        DebugLog(LogLevel::kWarning, "editor: cannot start the game %s: %s", program.c_str(),
                 std::strerror(failed));
        return {MapTestOutcome::kStartFailed, program};
    }
    game_ = child;
    DebugLog(LogLevel::kInfo, "editor: started the game on the test map %s (process %d)", map.c_str(),
             static_cast<int>(child));
    return {MapTestOutcome::kStarted, map};
}

bool MapTestLauncher::ReapEndedGame() {
    // Also keeps waitpid from getting -1, which would collect any child of the editor.
    if (game_ <= 0) return false;
    int status = 0;
    const pid_t ended = waitpid(game_, &status, WNOHANG);
    // Zero means still running; an interrupted call is left for the next try. Other errors count
    // as ended, so game_ cannot stay stuck.
    if (ended == 0 || (ended < 0 && errno == EINTR)) return false;
    // Exit status 3 is logged as 3; a game killed by a signal is logged as -1.
    const int code = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    DebugLog(LogLevel::kInfo, "editor: the test game (process %d) ended with status %d",
             static_cast<int>(game_), code);
    // Once reaped, the system may give this id to another process, so it must be forgotten.
    game_ = -1;
    return true;
}

bool MapTestLauncher::PlaceMap(EditorWorkspace& workspace, const std::string& map) const {
    std::error_code error;
    // An existing folder is no error here, so repeated runs pass.
    fs::create_directories(fs::path(map).parent_path(), error);
    if (error) {
        DebugLog(LogLevel::kWarning, "editor: cannot make the test folder for %s: %s", map.c_str(),
                 error.message().c_str());
        return false;
    }
    MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return false;
    // Copying needs a file that matches the document; a map without a file name is saved instead,
    // even if unmodified.
    if (!workspace.IsModified() && !workspace.MapFileName().empty()) {
        // The copy is written anew, so it is writable even when the original is not.
        if (platform::toolkit::CopyFileWhole(workspace.MapFileName(), map)) return true;
        DebugLog(LogLevel::kWarning, "editor: cannot copy %s to %s", workspace.MapFileName().c_str(),
                 map.c_str());
        return false;
    }
    return document->SaveKeepingState(map.c_str());
}

bool MapTestLauncher::ScriptFails(EditorWorkspace& workspace, const std::string& map) const {
    const MapDocument* const document = workspace.GetDocument();
    // Only kFails stops the run; any other result lets the game start.
    return document != nullptr && CheckMapDocumentScript(*document, map.c_str()) == MapScriptCheck::kFails;
}

}  // namespace tessera
