/*
 * Keeps one process-wide console state, which holds a count of registrations, the current terrain
 * and the toggle values, and connects it to the command registry. The first registration adds the
 * commands and the last unregistration removes them; between those, handlers look up the current
 * terrain each time they run and do nothing when it is null. Toggles need no terrain at all: a
 * typed toggle reaches ToggleTerrainFlag through its fixed argument, and other code reads the
 * result with GetTerrainToggle.
 */
#include "world/editing/terrain_console.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "base/console_commands.h"
#include "base/desktop_files.h"
#include "platform/objects/command_arguments.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_grid_overlay.h"

namespace tessera {

namespace names = world_names;
using platform::objects::CommandArguments;

namespace {

struct ToggleRow {
    const char* name;
    // The row turns the statistics text on, and installs or removes its hook.
    bool enablesStatistics;
    bool installsHook;
    const char* displayName;
};

// A row's position is its toggle number, matched by the kToggle constants in the header and by
// kToggleNumbers. Moving a row would make its command flip a different switch, so the order must
// stay.
constexpr std::array<ToggleRow, kTerrainToggleCount> kToggles = {{
    {"terraintoggle0", false, false, "Terrain toggle 0"},
    {"terraingridnormals", false, false, "Grid overlay normals"},
    {"terrainpiecenormals", false, false, "Cliff and ramp normals"},
    {"terraintoggle3", false, false, "Terrain toggle 3"},
    {"terrainsmoothnormals", false, false, "Smoothed piece normals"},
    {"terraintoggle5", false, false, "Terrain toggle 5"},
    {"terraintoggle6", false, false, "Terrain toggle 6"},
    {"terrainlevelstop", false, false, "Level step stop"},
    {"terraintoggle8", false, false, "Terrain toggle 8"},
    {"terrainwatermarkers", false, false, "Grid water markers"},
    {"terraintoggle10", false, false, "Terrain toggle 10"},
    {"terrainkeepwater", false, false, "Cliff brush keeps water depth"},
    {"terraintoggle12", false, false, "Terrain toggle 12"},
    {"terraintoggle13", false, false, "Terrain toggle 13"},
    {"terrainstats", true, true, "Render cache statistics"},
    {"terraintoggle15", false, false, "Terrain toggle 15"},
    {"terraintoggle16", false, false, "Terrain toggle 16"},
    {"terraintoggle17", false, false, "Terrain toggle 17"},
}};

// The current terrain is only pointed to, not owned, so it has to be cleared before that terrain
// is destroyed, by unregistering or by ForgetConsoleTerrain.
struct ConsoleState {
    int registrations = 0;
    Terrain* current = nullptr;
    std::array<int, kTerrainToggleCount> toggles{};
    bool statisticsEnabled = false;
    bool hookInstalled = false;
};

// As a function-local static the state is built on first use, so calls made during static
// initialisation also find it ready.
ConsoleState& State() {
    static ConsoleState state;
    return state;
}

constexpr std::uint32_t kFixedArgument[] = {platform::objects::kArgFixed};
// Entry i holds i. Its address is registered as the fixed argument of toggle i's command, which is
// how the one shared ToggleCommand learns which toggle was typed.
constexpr std::array<std::uint32_t, kTerrainToggleCount> kToggleNumbers = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                                                           9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr std::uint32_t kSelectorArgument[] = {platform::objects::kArgOptionalInteger};
// Used when the selector is typed without a number. The -1 travels as an unsigned 0xFFFFFFFF, and
// the cast in HeightSelectorCommand turns it back into -1.
constexpr std::uint32_t kSelectorDefault[] = {static_cast<std::uint32_t>(-1)};

void Print(const char* text) {
    ConsolePrint(text, 0);
}

// Reports twice: the first call sends the report to the log, and the second supplies the total
// that goes into the console line. Any detail above 0 adds one more line, so 1 and 2 print the
// same.
void MemoryReport(const int detail) {
    Terrain* const terrain = State().current;
    if (terrain == nullptr) return;
    terrain->ReportMemoryUsage(kReportToLog);
    char line[names::kConsoleLineSize];
    std::snprintf(line, sizeof line, names::kMemoryTotalConsoleFormat,
                  static_cast<unsigned long long>(terrain->ReportMemoryUsage(-1)));
    Print(line);
    if (detail > 0) Print(names::kMemoryDetailConsoleText);
}

int MemoryCommand0(const CommandArguments&) {
    MemoryReport(0);
    return 1;
}

int MemoryCommand1(const CommandArguments&) {
    MemoryReport(1);
    return 1;
}

int MemoryCommand2(const CommandArguments&) {
    MemoryReport(2);
    return 1;
}

int VertexBufferCommand(const CommandArguments&) {
    Terrain* const terrain = State().current;
    if (terrain == nullptr) return 1;
    // The new value is read from the terrain's own option rather than kept here, so the command
    // still inverts correctly after other code has changed the option.
    const bool on = !terrain->Drawing().vertexBufferOption;
    terrain->SetVertexBufferOption(on);
    char line[names::kConsoleLineSize];
    std::snprintf(line, sizeof line, names::kVertexBufferConsoleFormat,
                  on ? names::kConsoleOn : names::kConsoleOff);
    Print(line);
    return 1;
}

// Returns 1 even with no current terrain, as the other handlers do, so a command left without a
// terrain still counts as run.
int RecordTableCommand(const CommandArguments&) {
    Terrain* const terrain = State().current;
    if (terrain == nullptr) return 1;
    char line[names::kConsoleLineSize];
    std::snprintf(line, sizeof line, names::kRecordTableConsoleFormat,
                  static_cast<unsigned>(terrain->Grid().CellCount()),
                  static_cast<unsigned>(terrain->Water().WaterTypes().size()),
                  static_cast<unsigned>(terrain->TileList().Tiles().size()));
    Print(line);
    return 1;
}

// Every chunk is built again on the next frame.
int RefreshCommand(const CommandArguments&) {
    Terrain* const terrain = State().current;
    if (terrain == nullptr) return 1;
    terrain->RequestFullRefresh();
    Print(names::kRefreshConsoleText);
    return 1;
}

int ToggleCommand(const CommandArguments& args) {
    if (!args.slots.empty()) ToggleTerrainFlag(static_cast<int>(args.slots[0]));
    return 1;
}

int HeightSelectorCommand(const CommandArguments& args) {
    Terrain* const terrain = State().current;
    if (terrain == nullptr || args.slots.empty()) return 1;
    // No range check is needed here, since SetGridHeightSelector ignores values outside -3 to 3
    // and keeps the old one.
    terrain->GridOverlay().SetGridHeightSelector(static_cast<std::int32_t>(args.slots[0]));
    return 1;
}

struct CommandRow {
    const char* name;
    ConsoleCommandHandler handler;
};

constexpr std::array<CommandRow, 6> kCommands = {{
    {names::kMemoryCommand, MemoryCommand0},
    {names::kMemoryDetailCommand, MemoryCommand1},
    {names::kMemoryFullCommand, MemoryCommand2},
    {names::kVertexBufferCommand, VertexBufferCommand},
    {names::kRecordTableCommand, RecordTableCommand},
    {names::kRefreshCommand, RefreshCommand},
}};

bool IsToggle(const int index) {
    return index >= 0 && index < kTerrainToggleCount;
}

}  // namespace

void RegisterTerrainConsoleCommands(Terrain& terrain) {
    ConsoleState& state = State();
    // Only the step from 0 to 1 adds commands, so a second terrain does not register the same
    // names twice; it just becomes the current one.
    if (state.registrations == 0) {
        for (const CommandRow& row : kCommands)
            RegisterConsoleCommand(row.name, 0, nullptr, nullptr, row.handler, nullptr,
                                   names::kTerrainConsoleGroup);
        for (int i = 0; i < kTerrainToggleCount; ++i) RegisterTerrainToggle(i, true);
        RegisterConsoleCommand(names::kGridHeightCommand, 1, kSelectorArgument, nullptr,
                               HeightSelectorCommand, kSelectorDefault, names::kTerrainConsoleGroup);
    }
    ++state.registrations;
    state.current = &terrain;
}

// Counts down and takes the commands away with the last terrain. An earlier terrain does not
// become current again: after registering A then B, unregistering B leaves the count at 1, the
// commands in place and the current terrain null.
void UnregisterTerrainConsoleCommands(Terrain& terrain) {
    ConsoleState& state = State();
    // A call without a matching registration stops here, which keeps the count from going below 0.
    if (state.registrations <= 0) return;
    if (state.registrations == 1) {
        for (const CommandRow& row : kCommands) UnregisterConsoleCommands(row.handler);
        // Toggles are removed one by one by name, because all eighteen share a single handler.
        for (int i = 0; i < kTerrainToggleCount; ++i) RegisterTerrainToggle(i, false);
        UnregisterConsoleCommands(HeightSelectorCommand);
    }
    --state.registrations;
    if (state.current == &terrain) state.current = nullptr;
}

void ForgetConsoleTerrain(const Terrain& terrain) {
    if (State().current == &terrain) State().current = nullptr;
}

void RegisterTerrainToggle(const int index, const bool doRegister) {
    if (!IsToggle(index)) return;
    if (doRegister) {
        RegisterConsoleCommand(kToggles[index].name, 1, kFixedArgument, nullptr, ToggleCommand,
                               &kToggleNumbers[index], names::kTerrainConsoleGroup);
    } else {
        UnregisterConsoleCommand(kToggles[index].name);
    }
}

// Flips the stored value and returns the new one, 1 or 0. It works without a terrain, because the
// values belong to the console state.
int ToggleTerrainFlag(const int index) {
    if (!IsToggle(index)) return 0;
    ConsoleState& state = State();
    int& flag = state.toggles[index];
    flag = flag != 0 ? 0 : 1;
    const ToggleRow& row = kToggles[index];
    char line[names::kConsoleLineSize];
    std::snprintf(line, sizeof line, names::kToggleConsoleFormat, row.displayName,
                  flag != 0 ? names::kConsoleOn : names::kConsoleOff);
    Print(line);
    // The two statistics switches differ: the text stays enabled once it has been turned on, while
    // the hook follows the flag in both directions.
    if (row.enablesStatistics) state.statisticsEnabled = true;
    if (row.installsHook) state.hookInstalled = flag != 0;
    return flag;
}

int GetTerrainToggle(const int index) {
    return IsToggle(index) ? State().toggles[index] : 0;
}

const char* TerrainToggleName(const int index) {
    return IsToggle(index) ? kToggles[index].name : nullptr;
}

Terrain* GetConsoleTerrain() {
    return State().current;
}

bool IsTerrainStatisticsTextEnabled() {
    return State().statisticsEnabled;
}

bool IsTerrainStatisticsHookInstalled() {
    return State().hookInstalled;
}

void CopyTerrainStatisticsText(char* const buffer, const std::size_t size) {
    const ConsoleState& state = State();
    // Every condition is tested before the first write, so a caller's earlier text survives whole.
    // Past this point snprintf cuts the line to size and ends it with a null.
    if (buffer == nullptr || size == 0 || !state.hookInstalled || state.current == nullptr) return;
    std::snprintf(buffer, size, names::kStatisticsLineFormat,
                  static_cast<unsigned>(state.current->Drawing().visibleChunks.size()),
                  static_cast<unsigned>(state.current->Drawing().lastLayerDraws),
                  static_cast<unsigned>(state.current->Drawing().lastTextureBinds));
}

void ResetTerrainConsole() {
    ConsoleState& state = State();
    // With no registrations the registry is left alone and only the state is cleared. Otherwise
    // one call by handler covers all the toggles, and the names are not needed.
    if (state.registrations > 0) {
        for (const CommandRow& row : kCommands) UnregisterConsoleCommands(row.handler);
        UnregisterConsoleCommands(ToggleCommand);
        UnregisterConsoleCommands(HeightSelectorCommand);
    }
    state = ConsoleState{};
}

}  // namespace tessera
