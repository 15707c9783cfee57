/*
 * Keeps six on/off switches in one shared array and ties each to a console command. The position
 * in the row table is the flag number: it picks the name, the fixed argument given at registration
 * and the array element. A typed command reaches DebugFlagCommand with that number, which toggles
 * the flag and prints the result.
 */
#include "base/debug_flags.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "base/console_commands.h"
#include "platform/objects/command_arguments.h"

namespace tessera {
namespace {

struct DebugFlagRow {
    const char* name;
    const char* help;
};

// Row order must match the flag numbers. Raising kDebugFlagCount without adding a row leaves a
// null name.
constexpr std::array<DebugFlagRow, kDebugFlagCount> kRows = {{
    {"debugpaths", "Shows the paths units plan."},
    {"debugbounds", "Shows the bounds of objects."},
    {"debugfog", "Shows the fog cells."},
    {"debuglights", "Shows the lights chosen for objects."},
    {"debugsounds", "Shows where sounds play."},
    {"debugtimers", "Shows the running timers."},
}};

// The fixed argument of each command is its flag number.
constexpr std::uint32_t kArgTypes[] = {platform::objects::kArgFixed};
// Registration passes addresses of these elements, so they need static storage. An element left
// out would be 0 and toggle flag 0.
constexpr std::array<std::uint32_t, kDebugFlagCount> kFlagNumbers = {0, 1, 2, 3, 4, 5};

constexpr std::size_t kLineSize = 260;

std::array<int, kDebugFlagCount>& Flags() {
    static std::array<int, kDebugFlagCount> flags{};
    return flags;
}

bool IsFlag(const int n) {
    return n >= 0 && n < kDebugFlagCount;
}

}  // namespace

const char* GetDebugFlagName(const int n) {
    return IsFlag(n) ? kRows[n].name : nullptr;
}

const char* GetDebugFlagHelp(const int n) {
    return IsFlag(n) ? kRows[n].help : nullptr;
}

void RegisterDebugFlagCommands() {
    for (int n = 0; n < kDebugFlagCount; ++n) {
        RegisterConsoleCommand(kRows[n].name, 1, kArgTypes, nullptr, DebugFlagCommand, &kFlagNumbers[n],
                               kDebugFlagGroup);
    }
}

void UnregisterDebugFlagCommands() {
    // The shared handler identifies the commands, so one call covers them.
    UnregisterConsoleCommands(DebugFlagCommand);
}

int DebugFlagCommand(const platform::objects::CommandArguments& args) {
    if (args.slots.empty()) return 1;
    const int n = static_cast<int>(args.slots[0]);
    if (!IsFlag(n)) return 1;
    const int value = ToggleDebugFlag(n);
    char line[kLineSize];
    // The longest line, such as "debugbounds off", takes 15 characters plus the terminator.
    std::snprintf(line, sizeof line, "%s %s", kRows[n].name, value != 0 ? "on" : "off");
    ConsolePrint(line, 0);
    return 1;
}

int GetDebugFlag(const int n) {
    return IsFlag(n) ? Flags()[n] : 0;
}

int ToggleDebugFlag(const int n) {
    if (!IsFlag(n)) return 0;
    int& flag = Flags()[n];
    flag = flag != 0 ? 0 : 1;
    return flag;
}

void ResetDebugFlags() {
    Flags().fill(0);
}

}  // namespace tessera
