#pragma once
// Six debug switches of the view, each toggled by a console command named after it.

namespace tessera {

namespace platform::objects {
struct CommandArguments;
}

inline constexpr int kDebugFlagCount = 6;
inline constexpr const char kDebugFlagGroup[] = "Debug";

// The command name and help text of a flag; null outside 0..5.
const char* GetDebugFlagName(int n);
const char* GetDebugFlagHelp(int n);

// Registers one command per flag; each takes the flag number as its fixed argument.
void RegisterDebugFlagCommands();
void UnregisterDebugFlagCommands();
// The handler: inverts the flag of the argument and prints its name and new state on the console.
int DebugFlagCommand(const platform::objects::CommandArguments& args);

// 0 or 1; 0 outside 0..5.
int GetDebugFlag(int n);
// The new value; 0 (and nothing changed) outside 0..5.
int ToggleDebugFlag(int n);
// Every flag back to 0.
void ResetDebugFlags();

}  // namespace tessera
