#pragma once
// The fixed names of the network session: provider codes, the settings it reads, the names of
// record states in its log lines. Listed in data/README.md.

#include "base/type_code.h"

namespace tessera::net_names {

// Providers.
inline constexpr TypeCode kProviderNone = CodeFromString("NONE");
inline constexpr TypeCode kProviderLoop = CodeFromString("LOOP");
inline constexpr TypeCode kProviderTcp = CodeFromString("TCPN");
inline constexpr TypeCode kProviderOnline = CodeFromString("ZLNK");

// The locale code: one integer (a four-character code written 'xxxx) of a key/value file in the
// data archives; "enUS" when the file or the key is missing.
inline constexpr const char* kLocaleSettingsFile = "settings\\network.txt";
inline constexpr const char* kLocaleSettingsSection = "Network";
inline constexpr const char* kLocaleSettingsKey = "Locale";
// The game password a host asks of joining clients (text, empty when missing): the player's own
// setting in the user's settings file, never a value shipped with the game.
inline constexpr const char* kPasswordSettingsSection = "Tessera\\Network";
inline constexpr const char* kPasswordSettingsKey = "Password";
inline constexpr TypeCode kDefaultLocale = CodeFromString("enUS");

// The player name used when the connect data names none.
inline constexpr const char* kDefaultPlayerName = "Player";

// Replays: the text a replay file begins with, the file the last game's replay is saved to in
// the temporary folder, the extension of replay files (a command-line file with it is played
// back), the folder below the user's state folder and the name format of the replay a fatal error
// saves (the player name and the connect buffer, each reduced to letters, digits, '-' and '_').
inline constexpr const char* kReplayHeadText = "Tessera replay";
inline constexpr const char* kLastReplayFileName = "LastReplay.trpl";
inline constexpr const char* kReplayExtension = ".trpl";
inline constexpr const char* kCrashReplayFolder = "replays";
inline constexpr const char* kCrashReplayNameFormat = "Crash_%s_%s";

// Record states in log lines, by state number; kUnknownStateName for any other value.
inline constexpr const char* kStateNames[] = {"idle",    "joined",  "hosting", "loading",
                                              "running", "pausing", "paused"};
inline constexpr const char* kUnknownStateName = "unknown";

}  // namespace tessera::net_names
