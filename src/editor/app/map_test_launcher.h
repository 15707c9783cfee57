#pragma once
// Testing a map in the game: the map goes into the game's test folder (a copy of its file when
// nothing changed since, else a save that keeps the modified state) and the game program starts
// on it as a child process with its arguments (no shell). The editor does not wait: it reaps the
// game when it has ended.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tessera {

class EditorWorkspace;

// The step a test run stopped at; kStarted when the game runs.
enum class MapTestOutcome { kStarted, kGameRunning, kNoGameProgram, kNotPlaced, kScriptErrors, kStartFailed };

struct MapTestResult {
    MapTestOutcome outcome = MapTestOutcome::kStarted;
    // The path the outcome's message names: the game program or the test map.
    std::string detail;
};

// Editor preference 10: the game program; empty for the game beside the editor's own program.
inline constexpr int kEditorPrefGameProgram = 10;
inline constexpr const char* kGameProgramName = "tessera";
inline constexpr const char* kTestMapFolder = "maps/test";
inline constexpr const char* kTestMapName = "editor-test.tmap";

class MapTestLauncher {
  public:
    MapTestLauncher() = default;
    MapTestLauncher(const MapTestLauncher&) = delete;
    MapTestLauncher& operator=(const MapTestLauncher&) = delete;
    // A game still running is left to run; only its exit status is not collected.
    ~MapTestLauncher() = default;

    // The game program the command starts: preference 10, or the game beside this program.
    static std::string GameProgramPath();
    // The test map's path below the base directory; empty when that does not fit.
    static std::string TestMapPath();
    // The game's command line for the test map: the program, the editor's own data folder,
    // device, window and log level options, then the map as the single-player game to start.
    static std::vector<std::string> GameArguments(const std::string& program, const std::string& map);

    // Places the map and starts the game; the result names the step that stopped it.
    MapTestResult Run(EditorWorkspace& workspace);
    // Collects the game once it has ended: true (and logs its status) when it did just now.
    bool ReapEndedGame();
    bool IsGameRunning() const { return game_ > 0; }
    pid_t GamePid() const { return game_; }

  private:
    bool PlaceMap(EditorWorkspace& workspace, const std::string& map) const;
    bool ScriptFails(EditorWorkspace& workspace, const std::string& map) const;

    pid_t game_ = -1;
};

}  // namespace tessera
