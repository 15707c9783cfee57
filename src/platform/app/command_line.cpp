/*
 * Turns an argument vector into one validated, process-wide command line and answers queries about
 * it. A single option table drives the name lookup, the check for a value and the help text.
 * Parsing fills a local CommandLine, checking each option as it is applied and the combinations at
 * the end, and only a complete success is moved into the shared state behind State(). The getters
 * read that state, so they report defaults until a parse has succeeded and again after a reset.
 * Text pointers they return point into it and last only until it is next replaced or reset.
 */
#include "platform/app/command_line.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace tessera::platform::app {
namespace {

// Framework option numbers (kind Framework).
enum FrameworkOption : int { kOptionDataDir, kOptionFrames, kOptionLogLevel, kOptionHelp };

// The number is only meaningful together with the kind: kOptionDataDir and kSwitchDirect3D are
// both 0. A new row needs its array size raised here, and a new switch or value number must also
// fit kSwitchCount or kValueCount, since those numbers index the arrays directly. The help text
// prints the rows in this order.
constexpr std::array<CommandLineOption, 15> kOptions{{
    {"-datadir", "DIR", "folder of the game's data (default: the folder of the program)",
     OptionKind::Framework, kOptionDataDir},
    {"-window", nullptr, "run in a window on the desktop instead of switching the display to the chosen mode",
     OptionKind::Switch, kSwitchWindowed},
    {"-opengl", nullptr, "draw with the OpenGL device", OptionKind::Switch, kSwitchOpenGL},
    {"-d3d", nullptr, "draw with the Direct3D-8-style device (wins over -opengl)", OptionKind::Switch,
     kSwitchDirect3D},
    {"-archive-override", "PATH",
     "folder to look in before the data archives (only when the settings enable it)", OptionKind::Value,
     kValueArchiveOverride},
    {"-launch-text", "MAP", "map of a single-player game started at start-up", OptionKind::Value,
     kValueLaunchText},
    {"-launch-number", "N", "number handed with -launch-text (default 1)", OptionKind::Value,
     kValueLaunchNumber},
    {"-host", "MAP", "host a network game of the map over TCP; it starts once -players have joined",
     OptionKind::Value, kValueHostGame},
    {"-join", "ADDRESS[:PORT]", "join the network game hosted at the numeric address", OptionKind::Value,
     kValueJoinGame},
    {"-port", "N", "port that -host listens on and -join joins when its address names none",
     OptionKind::Value, kValuePort},
    {"-players", "N", "participants of a game hosted with -host, the host included (2 to 12, default 2)",
     OptionKind::Value, kValuePlayers},
    {"-join-save", "PATH", "the saved game that -join continues: this player takes its seat again",
     OptionKind::Value, kValueJoinSave},
    {"-frames", "N", "quit after N frames (scripted runs and tests)", OptionKind::Framework, kOptionFrames},
    {"-loglevel", "LEVEL", "diagnostics on standard error: error, warning, info (default) or debug",
     OptionKind::Framework, kOptionLogLevel},
    {"-help", nullptr, "print the options and exit", OptionKind::Framework, kOptionHelp},
}};

// Switches take the numbers 0 to 2 and values go on from 3, so a value's array index is its number
// minus this. For example, kValuePort is 8 and lives at index 5.
constexpr int kFirstValue = kValueArchiveOverride;
constexpr int kSwitchCount = 3;
// Covers kValueArchiveOverride (3) to kValueJoinSave (10) without gaps; a later number needs a
// higher count or it indexes past the array.
constexpr int kValueCount = 8;
// The limit is also written out as 12 in the error message of CheckNetworkValue and in the
// -players description, so the three must change together.
constexpr long long kMaxPlayers = 12;
// The base directory must fit the library's 260-character path buffers with its separator.
constexpr std::size_t kMaxDataDirectory = 258;

// Everything one parse can set. A default-constructed value means that no option was given; -1
// marks the two integers as absent because 0 is a valid frame count and also the level "error".
struct CommandLine {
    std::array<bool, kSwitchCount> switches{};
    std::array<std::optional<std::string>, kValueCount> values;
    std::optional<std::string> dataDirectory;
    int frames = -1;
    int logLevel = -1;
};

// The static is built on first use, so the getters work before anything was parsed.
CommandLine& State() {
    static CommandLine state;
    return state;
}

// Strips one dash from a "--" prefix, so "--window" matches the table's "-window" while
// "---window" matches nothing. The result points into the constant table and stays valid; null
// means that no option has this name.
const CommandLineOption* FindOption(std::string_view name) {
    if (name.starts_with("--")) {
        name.remove_prefix(1);
    }
    for (const auto& option : kOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// Accepts a decimal number only if it takes up the whole text: "3x" stops at the x and is refused.
// A number too large for long long is caught through errno, which strtoll sets but never clears,
// hence the reset before the call. Empty text needs its own check, because strtoll would return 0
// with the end pointer at the terminator, just as for a full match.
std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// The position in kNames is the level number, from 0 for "error" to 3 for "debug", so the order of
// the names must not change.
std::optional<int> ParseLogLevel(const std::string& text) {
    static constexpr std::array<const char*, 4> kNames{"error", "warning", "info", "debug"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Checks a -datadir folder and makes it absolute, so a later change of the working folder keeps it.
std::string CheckDataDirectory(const std::string& text, std::string* error) {
    std::error_code code;
    // Normalising also folds "." and ".." parts and repeated slashes, without looking at the disk.
    const std::filesystem::path path = std::filesystem::absolute(text, code).lexically_normal();
    if (code || !std::filesystem::is_directory(path, code)) {
        *error = "-datadir: no such folder: " + text;
        // An empty string is the failure signal; it can't be mistaken for a result, since an
        // accepted path is absolute and has at least one character.
        return {};
    }
    std::string result = path.string();
    // Normalising keeps one trailing slash, which is dropped here; the size test keeps the root
    // folder "/" from becoming empty.
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    // Measured after the path was made absolute, so a short relative argument can still be refused
    // in a deep working folder.
    if (result.size() > kMaxDataDirectory) {
        *error = "-datadir: the folder's path is too long (at most " + std::to_string(kMaxDataDirectory) +
                 " characters): " + text;
        return {};
    }
    return result;
}

// Shared by -port and the port part of a join address, so both accept the same range. Port 0 is
// refused.
std::optional<int> ParsePort(const std::string& text) {
    const auto port = ParseInteger(text);
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    return static_cast<int>(*port);
}

// The values of a network game: a port, a player count, a numeric address with an optional port.
bool CheckNetworkValue(const CommandLineOption& option, const std::string& value, CommandLineResult& result) {
    // Called for each option of kind Value; those that match none of the three numbers below pass
    // unchecked.
    const std::string name = option.name;
    if (option.number == kValuePort && !ParsePort(value)) {
        result.error = name + ": not a port (1 to 65535): " + value;
        return false;
    }
    if (option.number == kValuePlayers) {
        const auto players = ParseInteger(value);
        if (!players || *players < 2 || *players > kMaxPlayers) {
            result.error = name + ": not a player count (2 to 12): " + value;
            return false;
        }
    }
    if (option.number == kValueJoinGame) {
        // The split address is thrown away, as only the text is stored; whoever needs the parts
        // must call SplitJoinAddress again.
        JoinAddress address;
        if (!SplitJoinAddress(value.c_str(), kDefaultGamePort, address)) {
            result.error = name + ": not a numeric address with an optional port: " + value;
            return false;
        }
    }
    return true;
}

// Applies one option with its value (null for a switch) to `line`; false with `error` set.
bool ApplyOption(const CommandLineOption& option, const std::string* value, CommandLine& line,
                 CommandLineResult& result) {
    // Switches and values are finished inside this switch. Framework options break out to the
    // second one, because their numbers overlap the switch numbers. An option given twice simply
    // overwrites, so "-frames 3 -frames 5" leaves 5.
    switch (option.kind) {
        case OptionKind::Switch:
            line.switches[option.number] = true;
            return true;
        case OptionKind::Value:
            if (option.number == kValueLaunchNumber) {
                const auto number = ParseInteger(*value);
                // Only the range is checked; the original text is stored and handed out, so
                // readers convert it themselves.
                if (!number || *number < INT32_MIN || *number > INT32_MAX) {
                    result.error = std::string(option.name) + ": not a whole number: " + *value;
                    return false;
                }
            }
            if (!CheckNetworkValue(option, *value, result)) return false;
            line.values[option.number - kFirstValue] = *value;
            return true;
        case OptionKind::Framework:
            break;
    }
    switch (option.number) {
        case kOptionDataDir: {
            std::string directory = CheckDataDirectory(*value, &result.error);
            if (directory.empty()) {
                return false;
            }
            line.dataDirectory = std::move(directory);
            return true;
        }
        case kOptionFrames: {
            const auto frames = ParseInteger(*value);
            if (!frames || *frames < 0 || *frames > INT32_MAX) {
                result.error = "-frames: not a frame count (0 or more): " + *value;
                return false;
            }
            line.frames = static_cast<int>(*frames);
            return true;
        }
        case kOptionLogLevel: {
            const auto level = ParseLogLevel(*value);
            if (!level) {
                result.error = "-loglevel: not one of error, warning, info, debug: " + *value;
                return false;
            }
            line.logLevel = *level;
            return true;
        }
        case kOptionHelp:
            // Parsing goes on after -help, so a bad option behind it still fails the command line.
            // The caller can then see help set while ok is false.
            result.help = true;
            return true;
        default:
            return true;
    }
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() {
    return kOptions;
}

// Null covers both a number outside the value range and an option that was not given: 2 gives
// index -1 and 11 gives index 8, which are both refused before the array is read.
const char* GetCommandLineValue(const int valueNumber) {
    const int index = valueNumber - kFirstValue;
    if (index < 0 || index >= kValueCount || !State().values[index]) {
        return nullptr;
    }
    return State().values[index]->c_str();
}

int HasCommandLineSwitch(const int switchNumber) {
    if (switchNumber < 0 || switchNumber >= kSwitchCount) {
        return 0;
    }
    return State().switches[switchNumber] ? 1 : 0;
}

const char* GetDataDirectoryOption() {
    return State().dataDirectory ? State().dataDirectory->c_str() : nullptr;
}

int GetFramesOption() {
    return State().frames;
}

int GetLogLevelOption() {
    return State().logLevel;
}

namespace {

// Parses argv[1..argc-1] into `line`; the framework's command line is not touched.
CommandLineResult ParseInto(const int argc, const char* const* argv, CommandLine& line) {
    // ok stays false until the very end, so each early return below is a failure with its message
    // in error.
    CommandLineResult result;
    for (int i = 1; i < argc; ++i) {
        // A null argv or a null entry ends the list early and is no error; what came before it
        // still counts.
        if (argv == nullptr || argv[i] == nullptr) {
            break;
        }
        const std::string_view argument = argv[i];
        std::string_view name = argument;
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "-launch-text=a=b" gives the value "a=b". Arguments
        // without a leading dash are left whole.
        if (const auto equals = argument.find('=');
            equals != std::string_view::npos && argument.starts_with('-')) {
            name = argument.substr(0, equals);
            inlineValue = std::string(argument.substr(equals + 1));
        }
        const CommandLineOption* option = argument.starts_with('-') ? FindOption(name) : nullptr;
        // A table name starts with a dash, so a bare word can never be an option and is reported
        // as unexpected rather than unknown.
        if (option == nullptr) {
            result.error = argument.starts_with('-') ? "unknown option: " + std::string(argument)
                                                     : "unexpected argument: " + std::string(argument);
            return result;
        }
        std::string value;
        if (option->argument != nullptr) {
            if (inlineValue) {
                // The following argument serves as the value unless it is exactly an option name.
                // Hence "-launch-number -7" works, while "-launch-text -window" reports a missing
                // MAP. A value spelled like an option can still be given as -launch-text=-window.
                value = *inlineValue;
            } else if (i + 1 < argc && argv[i + 1] != nullptr && FindOption(argv[i + 1]) == nullptr) {
                value = argv[++i];
            } else {
                result.error = std::string(option->name) + ": missing " + option->argument;
                return result;
            }
        } else if (inlineValue) {
            result.error = std::string(option->name) + ": takes no value";
            return result;
        }
        if (!ApplyOption(*option, option->argument != nullptr ? &value : nullptr, line, result)) {
            return result;
        }
    }
    // Combinations are judged after the loop, so the order in which the options were given makes
    // no difference.
    const bool network =
        line.values[kValueHostGame - kFirstValue] || line.values[kValueJoinGame - kFirstValue];
    if (line.values[kValueHostGame - kFirstValue] && line.values[kValueJoinGame - kFirstValue]) {
        result.error = "-host and -join: a game is hosted or joined, not both";
        return result;
    }
    if (network && line.values[kValueLaunchText - kFirstValue]) {
        result.error = "-launch-text: not with a network game (-host or -join)";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

bool SplitJoinAddress(const char* text, int defaultPort, JoinAddress& out) {
    if (text == nullptr) return false;
    std::string address = text;
    int port = defaultPort;
    if (const auto colon = address.rfind(':'); colon != std::string::npos) {
        const auto parsed = ParsePort(address.substr(colon + 1));
        if (!parsed) return false;
        port = *parsed;
        address.resize(colon);
    }
    in_addr numeric{};
    // The range test is repeated for the default port, which did not go through ParsePort.
    if (port < 1 || port > 65535 || inet_pton(AF_INET, address.c_str(), &numeric) != 1) return false;
    out.address = address;
    out.port = static_cast<std::uint16_t>(port);
    return true;
}

CommandLineResult ParseCommandLine(const int argc, const char* const* argv) {
    CommandLine line;
    CommandLineResult result = ParseInto(argc, argv, line);
    // Moving the whole structure replaces the previous command line completely; options of the two
    // are never mixed.
    if (result.ok) State() = std::move(line);
    return result;
}

// Runs the complete parse on a throwaway structure, including the folder check of -datadir, so an
// error in another option also gives -1.
int PeekLogLevelOption(const int argc, const char* const* argv) {
    CommandLine line;
    return ParseInto(argc, argv, line).ok ? line.logLevel : -1;
}

void ResetCommandLine() {
    State() = CommandLine{};
}

std::string CommandLineHelpText() {
    std::string text = "usage: tessera [options]\n\noptions:\n";
    for (const auto& option : kOptions) {
        std::string left = std::string("  ") + option.name;
        if (option.argument != nullptr) {
            left += std::string(" ") + option.argument;
        }
        // Pads the left column to 28 characters, or to two spaces past a longer entry. The widest
        // row now, "  -archive-override PATH", has 24 characters, so the descriptions line up.
        left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
        text += left + option.description + "\n";
    }
    return text;
}

}  // namespace tessera::platform::app
