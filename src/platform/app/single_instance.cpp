#include "platform/app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/support/debug_log.h"

namespace tessera::platform::app {
namespace {

using support::DebugLog;
using support::LogLevel;

constexpr std::size_t kMaxNameLength = 64;

// Claimed names and the descriptors that hold their locks.
std::map<std::string, int>& Claims() {
    static std::map<std::string, int> claims;
    return claims;
}

// The name becomes one file-name component: no separators, no leading dot, bounded length.
std::string SafeName(const char* name) {
    std::string safe;
    for (const char* c = name != nullptr ? name : ""; *c != '\0' && safe.size() < kMaxNameLength; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '-' || ch == '_' || (ch == '.' && !safe.empty());
        safe += plain ? static_cast<char>(ch) : '_';
    }
    return safe.empty() ? std::string("instance") : safe;
}

// A folder of this user only: $XDG_RUNTIME_DIR, else /tmp/tessera-<uid>, made on demand. A
// fallback folder that exists but is not ours (or not a real folder) is refused.
std::string LockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    const std::string folder = "/tmp/tessera-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        DebugLog(LogLevel::kWarning, "single instance: %s is not a private folder", folder.c_str());
        return {};
    }
    return folder;
}

std::string LockPath(const std::string& safeName) {
    const std::string folder = LockFolder();
    return folder.empty() ? std::string() : folder + "/" + safeName + ".lock";
}

}  // namespace

int IsOtherInstanceRunning(const char* name) {
    const std::string safe = SafeName(name);
    if (Claims().contains(safe)) {
        return 0;
    }
    const std::string path = LockPath(safe);
    if (path.empty()) {
        return 0;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;  // no lock file: nobody ever ran
    }
    // A file without a lock holder is left over from a finished run.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held ? 1 : 0;
}

int ClaimSingleInstance(const char* name) {
    const std::string safe = SafeName(name);
    if (Claims().contains(safe)) {
        return 1;
    }
    const std::string path = LockPath(safe);
    if (path.empty()) {
        DebugLog(LogLevel::kWarning, "single instance: no private folder for the lock; running unguarded");
        return kClaimUnavailable;
    }
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        DebugLog(LogLevel::kWarning, "single instance: cannot open %s; running unguarded", path.c_str());
        return kClaimUnavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        if (held) {
            return 0;
        }
        DebugLog(LogLevel::kWarning, "single instance: cannot lock %s; running unguarded", path.c_str());
        return kClaimUnavailable;
    }
    // The process id helps a person find the holder; the lock alone decides.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = write(fd, pid.data(), pid.size());
    }
    Claims().emplace(safe, fd);
    return 1;
}

void ReleaseSingleInstance(const char* name) {
    const auto found = Claims().find(SafeName(name));
    if (found == Claims().end()) {
        return;
    }
    // The file stays: removing it could let two processes lock two different files of one name.
    close(found->second);
    Claims().erase(found);
}

void ReleaseAllSingleInstances() {
    for (const auto& [name, fd] : Claims()) {
        close(fd);
    }
    Claims().clear();
}

}  // namespace tessera::platform::app
