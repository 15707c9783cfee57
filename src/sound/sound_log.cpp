// The sound code's notes: to the error log by default; while the console chooses the sound log
// file, appended to that file in the user's state folder and shown in the message log.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/message_log.h"
#include "platform/support/debug_log.h"
#include "platform/support/user_folders.h"
#include "sound/sound_manager_state.h"

namespace tessera {
namespace {

using platform::support::LogLevel;

constexpr const char* kSoundLogFileName = "sound.log";
constexpr int kFileSinkMessageLevel = 4;

LogLevel DebugLevel(const int level) {
    if (level <= 1) return LogLevel::kWarning;
    return level <= 4 ? LogLevel::kInfo : LogLevel::kDebug;
}

void AppendToLogFile(const char* line) {
    const std::string folder = platform::support::UserStateFolder();
    if (folder.empty() || !platform::support::MakeFolders(folder)) return;
    const std::string path = folder + "/" + kSoundLogFileName;
    if (std::FILE* const file = std::fopen(path.c_str(), "a")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}

}  // namespace

void SoundNote(const int level, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (SoundState().fileSinkChosen) {
        AppendToLogFile(line);
        LogMessage(line, kFileSinkMessageLevel);
        return;
    }
    platform::support::DebugLog(DebugLevel(level), "%s", line);
}

void ChooseSoundLogFile(const bool on) {
    SoundState().fileSinkChosen = on;
}

bool SoundLogFileChosen() {
    return SoundState().fileSinkChosen;
}

}  // namespace tessera
