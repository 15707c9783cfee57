/*
 * Keeps the open files in one table for the whole process and hands out numbers for them. Writing
 * or flushing one file looks its handle up under the table's lock, releases that lock, then works
 * under the file's own lock, so a slow write does not hold up other files. Flushing all files
 * holds both locks, table first; no path takes them in the opposite order, which rules out a
 * deadlock. Closing drops the table's reference, and the file itself closes with the last
 * reference.
 */
#include "platform/support/text_file.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kLoggingSection = "Debug";
constexpr const char* kLoggingValue = "Logging";
constexpr std::size_t kLineSize = 4096;

struct TextFile {
    std::mutex mutex;
    std::FILE* file = nullptr;
    // Runs when the last holder lets go, so no other thread can be using the file and no lock is
    // needed.
    ~TextFile() {
        if (file) std::fclose(file);
    }
};

class TextFiles {
  public:
    TextFileHandle Add(std::FILE* file) {
        auto entry = std::make_shared<TextFile>();
        entry->file = file;
        const std::lock_guard lock(mutex_);
        const TextFileHandle id = nextHandle_++;
        files_[id] = std::move(entry);
        return id;
    }
    // Shared so that a close on another thread cannot pull the file from under a writer.
    std::shared_ptr<TextFile> Get(const TextFileHandle handle) {
        const std::lock_guard lock(mutex_);
        const auto it = files_.find(handle);
        return it == files_.end() ? nullptr : it->second;
    }
    bool Remove(const TextFileHandle handle) {
        const std::lock_guard lock(mutex_);
        return files_.erase(handle) > 0;
    }
    void FlushAll() {
        const std::lock_guard lock(mutex_);
        for (auto& [id, entry] : files_) {
            const std::lock_guard fileLock(entry->mutex);
            std::fflush(entry->file);
        }
    }
    void Clear() {
        const std::lock_guard lock(mutex_);
        files_.clear();
    }

  private:
    std::mutex mutex_;
    std::map<TextFileHandle, std::shared_ptr<TextFile>> files_;
    // Starts at 1 because 0 means no file. Ids count up, so a handle just closed is not given to
    // the next file opened.
    TextFileHandle nextHandle_ = 1;
};

TextFiles& Files() {
    static TextFiles files;
    return files;
}

}  // namespace

bool OpenTextFileForWriting(const char* name, std::uint32_t /*flags*/, TextFileHandle* handle) {
    // Cleared first, so that a failed open leaves the caller with "none" and not an old handle.
    if (handle) *handle = 0;
    if (!name || !*name || !handle) {
        SetLastErrorCode(kErrorInvalidParameter);
        return false;
    }
    std::FILE* file = std::fopen(NormalizePath(name).c_str(), "w");
    if (!file) {
        SetLastErrorCode(kErrorFileNotFound);
        return false;
    }
    *handle = Files().Add(file);
    return true;
}

bool WriteTextFileLine(const TextFileHandle handle, const char* format, ...) {
    const std::shared_ptr<TextFile> entry = Files().Get(handle);
    if (!entry) {
        SetLastErrorCode(kErrorInvalidHandle);
        return false;
    }
    char line[kLineSize];
    std::va_list args;
    va_start(args, format);
    std::size_t length = StrPrintFV(line, sizeof line - 1, format, args);
    va_end(args);
    // The formatting size is one less than the array, so length is at most 4094, and a line end at
    // 4094 and the terminator at 4095 still fit. Testing for 0 first keeps the index in range.
    if (length == 0 || line[length - 1] != '\n') {
        line[length++] = '\n';
        line[length] = '\0';
    }
    const std::lock_guard lock(entry->mutex);
    // Text and line end go out in one call under the file's lock; this keeps lines from different
    // threads from mixing.
    if (std::fwrite(line, 1, length, entry->file) != length) {
        SetLastErrorCode(kErrorWriteFault);
        return false;
    }
    return true;
}

bool FlushTextFile(const TextFileHandle handle) {
    const std::shared_ptr<TextFile> entry = Files().Get(handle);
    if (!entry) {
        SetLastErrorCode(kErrorInvalidHandle);
        return false;
    }
    const std::lock_guard lock(entry->mutex);
    return std::fflush(entry->file) == 0;
}

bool CloseTextFile(const TextFileHandle handle) {
    if (Files().Remove(handle)) return true;
    SetLastErrorCode(kErrorInvalidHandle);
    return false;
}

void FlushAllTextFiles() {
    Files().FlushAll();
}
void CloseAllTextFiles() {
    Files().Clear();
}

bool IsLoggingAllowed() {
    std::int32_t allowed = 1;
    // A number that cannot be read leaves logging on, as does a stored value other than 0.
    return !RegistryGetNumber(kLoggingSection, kLoggingValue, &allowed) || allowed != 0;
}

}  // namespace tessera::platform::support
