#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessera::platform::app {

// Numbers of the command-line switches and values the library asks for.
enum CommandLineSwitch : int {
    kSwitchDirect3D = 0,  // -d3d: the Direct3D-8-shaped device (wins over -opengl)
    kSwitchOpenGL = 1,    // -opengl: the OpenGL device
    kSwitchWindowed = 2,  // -window: clears the full-screen device flag
};
enum CommandLineValue : int {
    kValueArchiveOverride = 3,  // -archive-override PATH
    kValueLaunchText = 4,       // -launch-text MAP
    kValueLaunchNumber = 5,     // -launch-number N
    // A network game over TCP, from the command line.
    kValueHostGame = 6,   // -host MAP
    kValueJoinGame = 7,   // -join ADDRESS[:PORT]
    kValuePort = 8,       // -port N
    kValuePlayers = 9,    // -players N
    kValueJoinSave = 10,  // -join-save PATH
};
// The port a network game listens on and joins when -port and -join name none.
inline constexpr int kDefaultGamePort = 26500;

enum class OptionKind { Switch, Value, Framework };

// One row of the option table; the help text and the documentation are written from it.
struct CommandLineOption {
    const char* name;      // with its leading '-'
    const char* argument;  // name of the value, or null for a switch
    const char* description;
    OptionKind kind;
    int number;  // switch or value number; -1 for framework options
};
std::span<const CommandLineOption> CommandLineOptions();

// Text of value 3, 4 or 5, or null when absent.
const char* GetCommandLineValue(int valueNumber);
// Non-zero when switch 0, 1 or 2 was given.
int HasCommandLineSwitch(int switchNumber);

// -join's value: a numeric IPv4 address and, after a colon, a port (else the given default).
// False for anything else.
struct JoinAddress {
    std::string address;
    std::uint16_t port = 0;
};
bool SplitJoinAddress(const char* text, int defaultPort, JoinAddress& out);

// Result of parsing; `error` is empty on success.
struct CommandLineResult {
    bool ok = false;
    bool help = false;
    std::string error;
};
// Parses argv[1..argc-1] into the framework's command line (replacing the previous one). On
// failure the previous command line is kept. Options may also be written with two dashes, and
// value options as -name=value.
CommandLineResult ParseCommandLine(int argc, const char* const* argv);
// The -loglevel of a command line as a support::LogLevel number, or -1 (none, or a command line
// that does not parse); the framework's command line is not touched.
int PeekLogLevelOption(int argc, const char* const* argv);
void ResetCommandLine();

// Framework options of the parsed command line.
const char* GetDataDirectoryOption();  // absolute folder of -datadir, or null
int GetFramesOption();                 // -frames N, or -1
int GetLogLevelOption();               // -loglevel as a support::LogLevel number, or -1
// The help text: every option with a one-line description.
std::string CommandLineHelpText();

}  // namespace tessera::platform::app
