/*
 * Keeps settings as text in one cached table behind a mutex and writes the whole table back to the
 * settings file when something changes. The free functions at the end all go to a single shared
 * Registry. Reads, sets and deletes first call Load, which reads the file on the first access
 * after the start or a Reset. A change sets dirty_, and Save clears it only once the file has been
 * written; an open batch puts that save off until the outermost batch ends. Numbers are stored as
 * decimal text and parsed when they are read.
 */
#include "platform/support/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/settings_file.h"
#include "platform/support/text.h"
#include "platform/support/user_folders.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kSettingsFileName = "settings.cfg";
// A damaged file is copied to "<file>.corrupt-<n>" (the first free n) before it is rewritten.
constexpr const char* kBackupSuffix = ".corrupt-";
// Skipped lines named one by one; the rest are counted.
constexpr std::size_t kNamedBadLines = 10;

// Whole text as a 32-bit number: an optional '-' and digits; up to 4294967295 wraps.
bool ParseNumber(const std::string& text, std::int32_t* out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Catches both "" and a lone "-", which have no digits.
    if (i == text.size()) return false;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value is at most 4294967295 before the next multiplication
        // and a text of any length cannot overflow 64 bits.
        if (value > 0xffffffffll) return false;
    }
    if (negative) {
        // The negative side reaches one further than INT32_MAX: "-2147483648" passes and
        // "-2147483649" does not.
        if (value > 0x80000000ll) return false;
        value = -value;
    }
    // Going through the unsigned type keeps the low 32 bits: 4294967295 is 0xffffffff and comes
    // out as -1, while -3 stays -3.
    if (out) *out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return true;
}

// Missing and failed are kept apart because Load takes a missing file as an empty table that may
// be saved, while a failed read blocks every save until Reset.
enum class ReadResult { kRead, kMissing, kFailed };

// The whole file; kFailed (errno kept) when it exists but cannot be read: no permission, a
// folder in its place, an I/O error.
ReadResult ReadWhole(const std::string& path, std::string* text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, and Load puts the error of the read into its report.
            const int error = errno;
            ::close(fd);
            errno = error;
            return ReadResult::kFailed;
        }
        if (n == 0) break;
        text->append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::kRead;
}

// Writes `text` to the first free "<path>.corrupt-<n>"; the name, or empty when none could be made.
std::string WriteBackup(const std::string& path, const std::string& text) {
    for (int n = 1; n < 1000; ++n) {
        const std::string backup = path + kBackupSuffix + std::to_string(n);
        // O_EXCL makes the test for a free name and its creation one step, so an earlier copy is
        // never overwritten. Only EEXIST moves on to the next number; another error would most
        // likely hit every name.
        const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        std::size_t done = 0;
        bool ok = true;
        while (ok && done < text.size()) {
            const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            // A write of zero bytes counts as a failure, or the loop could run forever.
            ok = w > 0;
            if (ok) done += static_cast<std::size_t>(w);
        }
        // ok stands last so that fsync and close run even after a failed write and the descriptor
        // is released. A copy that failed at any of these steps is removed, and the empty name
        // tells Save to leave the original alone.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (ok) return backup;
        ::unlink(backup.c_str());
        return {};
    }
    return {};
}

// Twelve bad lines give the first ten numbers, then " and 2 more".
std::string DescribeBadLines(const std::vector<std::size_t>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kNamedBadLines; ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    }
    if (lines.size() > kNamedBadLines)
        text += " and " + std::to_string(lines.size() - kNamedBadLines) + " more";
    return text;
}

// The public methods take mutex_ and the private ones expect it to be held already. The mutex is
// not recursive, so a private method must not call a public one.
class Registry {
  public:
    bool GetText(const char* section, const char* name, std::string* out) {
        if (!section || !name) return false;
        // Declared before the lock, so it is destroyed after the mutex is released; the same order
        // is kept in the other methods that can report.
        DeferredLibraryWarnings reports;
        const std::lock_guard lock(mutex_);
        Load(reports);
        const std::string* value = data_.Find(section, name);
        if (!value) return false;
        *out = *value;
        return true;
    }

    bool Set(const char* section, const char* name, const std::string& text) {
        if (!section || !name || !IsUsableSectionName(section) || !IsUsableValueName(name)) return false;
        DeferredLibraryWarnings reports;
        const std::lock_guard lock(mutex_);
        Load(reports);
        if (data_.Set(section, name, text)) dirty_ = true;
        // A change left over from a failed save keeps dirty_ set, so even a Set that alters
        // nothing tries the write again.
        return !dirty_ || SaveUnlessBatched(reports);
    }

    bool Delete(const char* section, const char* name) {
        if (!section || !name) return false;
        DeferredLibraryWarnings reports;
        const std::lock_guard lock(mutex_);
        Load(reports);
        // Deleting a value that does not exist returns false and starts no save, even when an
        // older change is pending.
        if (!data_.Erase(section, name)) return false;
        dirty_ = true;
        return SaveUnlessBatched(reports);
    }

    void BeginBatch() {
        const std::lock_guard lock(mutex_);
        ++batchDepth_;
    }
    bool EndBatch() {
        DeferredLibraryWarnings reports;
        const std::lock_guard lock(mutex_);
        if (batchDepth_ > 0) --batchDepth_;
        return batchDepth_ > 0 || !dirty_ || Save(reports);
    }

    bool Flush() {
        DeferredLibraryWarnings reports;
        const std::lock_guard lock(mutex_);
        // Writes at once even inside a batch. No Load is needed, because dirty_ can only be set
        // after one.
        return !dirty_ || Save(reports);
    }

    std::string Path() {
        const std::lock_guard lock(mutex_);
        return FilePath();
    }

    // batchDepth_ is left alone, so a batch that is alive across a reset still pairs its end with
    // its beginning.
    void Reset(const char* folder) {
        const std::lock_guard lock(mutex_);
        folder_ = folder ? folder : "";
        data_.Clear();
        loaded_ = false;
        dirty_ = false;
        unreadable_ = false;
        damagedText_.clear();
        saveWarned_ = false;
    }

  private:
    std::string Folder() const {
        return folder_.empty() ? UserConfigFolder() : NormalizePath(folder_.c_str());
    }

    std::string FilePath() const {
        const std::string folder = Folder();
        return folder.empty() ? std::string() : folder + "/" + kSettingsFileName;
    }

    void Load(DeferredLibraryWarnings& reports) {
        if (loaded_) return;
        // Set before the work, so that a missing folder or an unreadable file is not tried and
        // reported again at each access; only Reset clears it.
        loaded_ = true;
        const std::string folder = Folder();
        if (folder.empty()) return;
        const std::string path = folder + "/" + kSettingsFileName;
        RemoveStaleTemporaries(folder, kSettingsFileName);
        std::string text;
        const ReadResult read = ReadWhole(path, &text);
        if (read == ReadResult::kMissing) return;
        if (read == ReadResult::kFailed) {
            const int error = errno;
            // Never overwritten: what it holds may be the user's only copy.
            unreadable_ = true;
            reports.Add(kLibraryErrorSettingsUnreadable,
                        "settings: cannot read " + path + " (" + std::strerror(error) +
                            "); running on defaults, and the file is left as it is");
            return;
        }
        const SettingsParseReport report = ParseSettingsText(text, data_);
        if (report.Clean() || text.empty()) return;
        damagedText_ = std::move(text);
        std::string what;
        if (!report.headerFound) what = "no settings header on line 1";
        if (!report.badLines.empty()) {
            what += (what.empty() ? "" : "; ") +
                    std::string(report.badLines.size() == 1 ? "line " : "lines ") +
                    DescribeBadLines(report.badLines) + " skipped";
        }
        reports.Add(kLibraryErrorSettingsDamaged,
                    "settings: " + path + " is damaged (" + what +
                        "); the rest is read, and a copy is kept before it is written again");
    }

    bool Save(DeferredLibraryWarnings& reports) {
        const std::string folder = Folder();
        if (folder.empty()) {
            WarnNotSaved(reports, "no folder for the settings (neither XDG_CONFIG_HOME nor HOME names one)");
            return false;
        }
        const std::string path = folder + "/" + kSettingsFileName;
        // Tested before the folder or any file is touched. The cached table lacks what the unread
        // file holds, so saving it would wipe those values out.
        if (unreadable_) {
            WarnNotSaved(reports, path + " could not be read, so it is left as it is");
            return false;
        }
        if (!MakeFolders(folder)) {
            WarnNotSaved(reports, "cannot make the folder " + folder + " (" + std::strerror(errno) + ")");
            return false;
        }
        if (!damagedText_.empty()) {
            // Every damaged version gets its own copy: an earlier one may be the last good one.
            if (WriteBackup(path, damagedText_).empty()) {
                WarnNotSaved(reports, "cannot keep a copy of the damaged " + path);
                return false;
            }
            // Cleared as soon as the copy exists: if the write below fails, the next try does not
            // make a second copy of the same text.
            damagedText_.clear();
        }
        const std::string text = WriteSettingsText(data_);
        if (!WriteFileWhole(path.c_str(), text.data(), text.size())) {
            WarnNotSaved(reports, "cannot write " + path);
            return false;
        }
        dirty_ = false;
        saveWarned_ = false;
        return true;
    }

    // Once until a save succeeds again: a failure repeats with every change.
    void WarnNotSaved(DeferredLibraryWarnings& reports, const std::string& why) {
        if (saveWarned_) return;
        saveWarned_ = true;
        reports.Add(kLibraryErrorSettingsNotSaved, "settings: changes are not saved: " + why);
    }

    // Inside a batch this returns true without touching the disk, so true does not yet mean saved.
    bool SaveUnlessBatched(DeferredLibraryWarnings& reports) { return batchDepth_ > 0 || Save(reports); }

    std::mutex mutex_;
    // Empty means that the folder comes from the environment, which Folder asks again at each
    // call.
    std::string folder_;
    SettingsData data_;
    bool loaded_ = false;
    bool dirty_ = false;
    // While positive, changes stay in the cache; the end of the outermost batch writes them once.
    int batchDepth_ = 0;
    // The file exists but could not be read: it is never written.
    bool unreadable_ = false;
    // The text of a damaged file, copied aside before the first write.
    std::string damagedText_;
    bool saveWarned_ = false;
};

Registry& TheRegistry() {
    // Built at first use, and only once even when several threads arrive together.
    static Registry registry;
    return registry;
}

}  // namespace

bool RegistryGetNumber(const char* section, const char* name, std::int32_t* out) {
    std::string text;
    // The text is fetched under the lock and parsed after it. On a missing value or a text that is
    // no number, out keeps its old content.
    return TheRegistry().GetText(section, name, &text) && ParseNumber(text, out);
}

bool RegistryGetText(const char* section, const char* name, char* buffer, const std::size_t size) {
    std::string text;
    if (!TheRegistry().GetText(section, name, &text)) {
        // Emptied on a miss, so a caller that ignores the result does not read old text.
        if (buffer && size) buffer[0] = '\0';
        return false;
    }
    StrCopy(buffer, text.c_str(), size);
    return true;
}

bool RegistrySetNumber(const char* section, const char* name, const std::int32_t value) {
    return TheRegistry().Set(section, name, std::to_string(value));
}

bool RegistrySetText(const char* section, const char* name, const char* text) {
    // A null text is stored as an empty one: the value then exists and reads as "".
    return TheRegistry().Set(section, name, text ? text : "");
}

bool RegistryDeleteValue(const char* section, const char* name) {
    return TheRegistry().Delete(section, name);
}
bool RegistryFlush() {
    return TheRegistry().Flush();
}

RegistryBatch::RegistryBatch() {
    TheRegistry().BeginBatch();
}
RegistryBatch::~RegistryBatch() {
    // A destructor cannot return the result; after a failed save dirty_ stays set, and
    // RegistryFlush can tell the caller.
    TheRegistry().EndBatch();
}
std::string RegistryFilePath() {
    return TheRegistry().Path();
}
void ResetRegistry(const char* folder) {
    TheRegistry().Reset(folder);
}

}  // namespace tessera::platform::support
