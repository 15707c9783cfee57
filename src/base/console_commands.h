#pragma once

#include <cstddef>
#include <cstdint>

#include "base/port.h"

namespace tessera {

namespace platform::objects {
struct CommandArguments;
}

// Console command registry. A command line is tokenised, its first token looked up by the
// 64-bit hash of the name, the rest parsed into the declared arguments, and the handler called.

// Called with the parsed arguments: one 32-bit slot per declared argument in declaration order
// (texts in the arguments' text block). The result is ignored.
using ConsoleCommandHandler = int (*)(const platform::objects::CommandArguments& args);

// Registers a command. The arrays (argCount entries each, any may be null) are copied; a second
// registration of a name shadows the first for dispatch while both stay registered. A null or
// empty group puts the command in the default group.
void RegisterConsoleCommand(const char* name, int argCount, const std::uint32_t* argTypes,
                            const std::uint32_t* argOptions, ConsoleCommandHandler handler,
                            const std::uint32_t* defaults, const char* group);
// The same with a key the caller derived from the typed name with HashString64.
void RegisterConsoleCommandByKey(int argCount, const std::uint32_t* argTypes, std::uint32_t keyLow,
                                 std::uint32_t keyHigh, const std::uint32_t* argOptions,
                                 ConsoleCommandHandler handler, const std::uint32_t* defaults,
                                 const char* group);
// Removes every command with this handler, from its group and from the registry.
void UnregisterConsoleCommands(ConsoleCommandHandler handler);
// Removes the command found for the name (the newest of that name); its group membership stays.
void UnregisterConsoleCommand(const char* name);
// Removes every command and every group; the registry stays usable.
void RemoveAllConsoleCommands();
// Destroys the registry with its last command line, console target, print observer and display
// hooks; the next use makes a fresh one (a new process as far as the console goes).
void DestroyConsoleRegistry();

// 1 when a handler ran, 0 otherwise. Handlers may run lines of their own; past a fixed nesting
// depth a line is refused, so a line that runs itself again ends.
int RunConsoleLine(const char* line);
// Runs every line of a file as a command line; comment lines ("/" or ";") and empty lines are
// skipped. With `echo` each line is first echoed to ConsolePrint. An unreadable file is ignored.
void RunConsoleFile(const char* fileName, int echo);
// Runs command-file text already in memory, as RunConsoleFile does after loading.
void RunConsoleText(const char* text, std::size_t length, int echo);

// The console's feedback output (kind 1 echoed command lines, 0 messages). It shows nothing;
// a test may observe it through SetConsolePrintObserver.
void ConsolePrint(const char* text, int kind);
using ConsolePrintObserver = void (*)(const char* text, int kind);
void SetConsolePrintObserver(ConsolePrintObserver observer);

// The object the console talks to; the object support library is told when there is none.
void SetConsoleTarget(void* target);
void* GetConsoleTarget();
void ClearConsoleTarget();

// What the display hooks reach in the graphics layer, installed by the entry at start-up. The
// defaults do nothing.
class DisplayHookCallbacks {
  public:
    virtual ~DisplayHookCallbacks() = default;
    virtual void RegisterDisplayEventHandlers() const {}
    virtual void UnregisterDisplayEventHandlers() const {}
    virtual void CreateDefaultFonts() const {}
    virtual void ReleaseDefaultFonts() const {}
    virtual void RenderFrame() const {}
};
using DisplayHookPort = Port<const DisplayHookCallbacks>;

// Registers the display event handlers, remembers the flag and creates the default fonts.
void StartDisplayHooks(int enableConsole);
// With the console enabled removes every command and group; then unregisters the display event
// handlers and releases the default fonts.
void StopDisplayHooks();
// Renders one frame at once, as the per-frame render event would.
void DrawFrameNow();

}  // namespace tessera
