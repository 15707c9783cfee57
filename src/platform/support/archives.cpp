/*
 * Looks up files by name across the open archives, zip files or plain folders mounted through
 * PhysicsFS, with an optional override folder of loose files ahead of them. The free functions
 * pass to one ArchiveSystem, whose mutex guards its tables. An opened archive refers to a Mount
 * that is shared by source and carries a case-insensitive index of names; an opened packed file
 * holds the same Mount, so the source stays mounted until its archives and files are closed.
 * LoadArchiveFile is built on the public calls and takes the lock anew for each step.
 */
#include "platform/support/archives.h"

#include <physfs.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/memory.h"
#include "platform/support/range_io.h"
#include "platform/support/signature.h"
#include "platform/support/text.h"
#include "platform/support/zip_directory.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kFileDataTag = "FileData";

// One mounted directory or zip file. Opening the same file twice shares the mount: the mount
// layer refuses a second mount of one source.
struct Mount {
    // FindMount compares this text to see that a source is already mounted, and PhysicsFS unmounts
    // by it.
    std::string realPath;
    std::string mountPoint;  // "/a<n>", unique per mount
    // Counts open archives only. Open files hold the Mount by shared_ptr instead, so at 0 a file
    // may still keep it mounted.
    int refs = 0;
    // lower-cased '/'-separated name -> real name inside the archive
    std::unordered_map<std::string, std::string> index;
};

struct Archive {
    std::string openName;
    int priority = 0;
    std::uint64_t order = 0;  // later opens win among equal priorities
    std::shared_ptr<Mount> mount;
};

// Once stored in files_, exactly one of packed and loose is set, and mount goes with packed only.
// There is no destructor to close the handle, so CloseFileData has to run before an entry is
// dropped.
struct OpenFile {
    PHYSFS_File* packed = nullptr;  // from an archive
    std::FILE* loose = nullptr;     // from the override folder
    std::shared_ptr<Mount> mount;   // keeps the archive's mount while the file is open
    std::uint64_t size = 0;
    std::string entry;  // the name inside the archive, or the loose file's path
};

// Folds ASCII letters only, independent of the locale; the bytes of other characters stay as they
// are. Index keys and looked-up names both go through it, so the two agree.
std::string LowerKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// The form names take inside an archive: '/'-separated, no leading "/" or "./".
std::string ArchiveKeyPath(const char* name) {
    std::string path = NormalizePath(name);
    // One prefix can uncover another, so both are tried until neither fits: ".//./maps/" goes
    // through "/./maps/" and "./maps/" to "maps/", and the last slash goes below.
    while (true) {
        if (path.rfind("./", 0) == 0)
            path.erase(0, 2);
        else if (!path.empty() && path.front() == '/')
            path.erase(0, 1);
        else
            break;
    }
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class ArchiveSystem {
  public:
    ~ArchiveSystem() { CloseAll(); }

    void SetMode(const int mode) {
        const std::lock_guard lock(mutex_);
        mode_ = mode;
    }
    int Mode() {
        const std::lock_guard lock(mutex_);
        return mode_;
    }
    void SetOverride(const char* path) {
        const std::lock_guard lock(mutex_);
        overridePath_ = path ? path : "";
    }

    bool Open(const char* name, const int priority, ArchiveHandle* handle) {
        if (handle) *handle = 0;
        if (!name || !*name || !handle) {
            SetLastErrorCode(kErrorInvalidParameter);
            return false;
        }
        const std::string realPath = FindPathNoCase(ResolveAgainstBasePath(name).c_str());
        if (realPath.empty()) {
            SetLastErrorCode(kErrorFileNotFound);
            return false;
        }
        // Declared before the lock, so it is destroyed after the mutex is released. Swapping the
        // two lines would run its destructor under the lock.
        DeferredLibraryWarnings warnings;
        const std::lock_guard lock(mutex_);
        // This also finds a mount whose archives are all closed but which an open file keeps
        // alive; raising refs from 0 takes it back into use.
        std::shared_ptr<Mount> mount = FindMount(realPath);
        if (!mount) mount = MountSource(realPath, warnings);
        if (!mount) {
            SetLastErrorCode(kErrorBadFormat);
            return false;
        }
        ++mount->refs;
        const ArchiveHandle id = nextHandle_++;
        archives_[id] = Archive{name, priority, nextOrder_++, mount};
        *handle = id;
        return true;
    }

    bool Close(const ArchiveHandle handle) {
        const std::lock_guard lock(mutex_);
        const auto it = archives_.find(handle);
        if (it == archives_.end()) {
            SetLastErrorCode(kErrorInvalidHandle);
            return false;
        }
        // A copy of the pointer, since erasing the entry drops the archive's own reference while
        // refs and Unmount still need the Mount.
        const std::shared_ptr<Mount> mount = it->second.mount;
        archives_.erase(it);
        if (--mount->refs == 0) Unmount(*mount);
        return true;
    }

    void CloseAll() {
        const std::lock_guard lock(mutex_);
        // Files go first: Unmount leaves a mount in place while files_ still refers to it, and
        // PhysicsFS will not unmount a source with open files.
        for (auto& [id, file] : files_) CloseFileData(file);
        files_.clear();
        for (auto& [id, archive] : archives_) {
            if (--archive.mount->refs == 0) Unmount(*archive.mount);
        }
        archives_.clear();
        // Mounts that were kept by open files alone have no archive in the loop above, so they are
        // dropped here and PHYSFS_deinit releases them. The handle counter is not reset, so new
        // handles do not start over at old numbers.
        mounts_.clear();
        if (PHYSFS_isInit()) PHYSFS_deinit();
        mode_ = kArchiveModeNormal;
        overridePath_.clear();
    }

    bool FileName(const ArchiveHandle handle, char* buffer, const std::size_t size) {
        const std::lock_guard lock(mutex_);
        const auto it = archives_.find(handle);
        if (it == archives_.end()) {
            if (buffer && size) buffer[0] = '\0';
            return false;
        }
        StrCopy(buffer, it->second.openName.c_str(), size);
        return true;
    }

    bool Exists(const char* name) {
        const std::lock_guard lock(mutex_);
        return !FindLoose(name).empty() || !FindPacked(name).second.empty();
    }

    // Follows the same lookup order as OpenFileHandle, so the text tells which file an open would
    // take now. The prefix "loose " or a mount path such as "/a1/" keeps equal files from
    // different places apart.
    std::string Source(const char* name) {
        const std::lock_guard lock(mutex_);
        if (const std::string loose = FindLoose(name); !loose.empty())
            return "loose " + PlainFileSource(loose);
        const auto [mount, path] = FindPacked(name);
        if (!mount) return {};
        // A folder's files may be rewritten while it is mounted; a zip's entries are what its
        // directory said when it was mounted.
        struct stat folder {};
        if (::stat(mount->realPath.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)) {
            // The path begins with the mount point, so for "/a3/x/y.txt" the part from index 3 on
            // is "/x/y.txt", which goes straight behind realPath.
            const std::string plain =
                PlainFileSource(mount->realPath + path.substr(mount->mountPoint.size()));
            return plain.empty() ? std::string() : path + " " + plain;
        }
        PHYSFS_Stat info{};
        if (!PHYSFS_stat(path.c_str(), &info)) return {};
        return path + " " + std::to_string(info.filesize) + " " + std::to_string(info.modtime);
    }

    bool OpenFileHandle(const char* name, ArchiveFileHandle* handle) {
        if (handle) *handle = 0;
        if (!name || !*name || !handle) {
            SetLastErrorCode(kErrorInvalidParameter);
            return false;
        }
        const std::lock_guard lock(mutex_);
        OpenFile file;
        // A loose file that is found settles the matter: if it cannot be opened, no archive is
        // tried and the call ends with file not found.
        if (const std::string loose = FindLoose(name); !loose.empty()) {
            file.entry = loose;
            file.loose = std::fopen(loose.c_str(), "rb");
            struct stat info {};
            if (file.loose && ::fstat(fileno(file.loose), &info) == 0)
                file.size = static_cast<std::uint64_t>(info.st_size);
        } else if (auto [mount, path] = FindPacked(name); mount) {
            file.entry = path.substr(mount->mountPoint.size() + 1);
            file.packed = PHYSFS_openRead(path.c_str());
            file.mount = mount;
            const PHYSFS_sint64 length = file.packed ? PHYSFS_fileLength(file.packed) : -1;
            file.size = length > 0 ? static_cast<std::uint64_t>(length) : 0;
        }
        if (!file.loose && !file.packed) {
            SetLastErrorCode(kErrorFileNotFound);
            return false;
        }
        // Archives and files draw from one counter, so an archive opened first and a file opened
        // next get 1 and 2, and one kind of handle is not found in the other's table.
        const ArchiveFileHandle id = nextHandle_++;
        files_[id] = std::move(file);
        *handle = id;
        return true;
    }

    // "<entry> in <archive>" for messages; the loose file's path for an override file.
    std::string Describe(const ArchiveFileHandle handle) {
        const std::lock_guard lock(mutex_);
        const auto it = files_.find(handle);
        if (it == files_.end()) return {};
        return it->second.mount ? it->second.entry + " in " + it->second.mount->realPath : it->second.entry;
    }

    std::uint64_t FileSize(const ArchiveFileHandle handle) {
        const std::lock_guard lock(mutex_);
        const auto it = files_.find(handle);
        return it == files_.end() ? 0 : it->second.size;
    }

    // Reads on from the file's current position. 0 stands for the end of the file as well as for a
    // failure, and fewer bytes than asked may come back, so callers loop.
    std::size_t Read(const ArchiveFileHandle handle, void* buffer, const std::size_t size) {
        const std::lock_guard lock(mutex_);
        const auto it = files_.find(handle);
        if (it == files_.end() || !buffer) {
            SetLastErrorCode(kErrorInvalidHandle);
            return 0;
        }
        if (it->second.loose) return std::fread(buffer, 1, size, it->second.loose);
        const PHYSFS_sint64 n = PHYSFS_readBytes(it->second.packed, buffer, size);
        if (n < 0) {
            SetLastErrorCode(kErrorReadFault);
            return 0;
        }
        return static_cast<std::size_t>(n);
    }

    bool CloseFileHandle(const ArchiveFileHandle handle) {
        const std::lock_guard lock(mutex_);
        const auto it = files_.find(handle);
        if (it == files_.end()) {
            SetLastErrorCode(kErrorInvalidHandle);
            return false;
        }
        // Moving the pointer out keeps the Mount alive past the erase and also empties the entry's
        // own reference, so the scan in Unmount no longer counts this file. PhysicsFS needs the
        // file closed before its source can be unmounted.
        std::shared_ptr<Mount> mount = std::move(it->second.mount);
        CloseFileData(it->second);
        files_.erase(it);
        // An archive closed while this file was open is unmounted now.
        if (mount && mount->refs == 0) Unmount(*mount);
        return true;
    }

  private:
    std::shared_ptr<Mount> FindMount(const std::string& realPath) const {
        for (const std::shared_ptr<Mount>& mount : mounts_) {
            if (mount->realPath == realPath) return mount;
        }
        return nullptr;
    }

    // The source exists: a failure means it is not an archive, or a damaged one.
    std::shared_ptr<Mount> MountSource(const std::string& realPath, DeferredLibraryWarnings& warnings) {
        if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
            DebugLog(LogLevel::kError, "archives: cannot start: %s",
                     PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
            return nullptr;
        }
        if (const std::optional<std::string> link = FindZipSymbolicLink(realPath.c_str())) {
            warnings.Add(kLibraryErrorArchiveDamaged,
                         "archives: cannot open " + realPath + ": its entry \"" + *link +
                             "\" is a symbolic link, which data archives never hold");
            return nullptr;
        }
        auto mount = std::make_shared<Mount>();
        mount->realPath = realPath;
        // Each source gets a path of its own, "/a1" then "/a2", so a lookup can ask one archive at
        // a time and FindPacked, not the PhysicsFS search path, decides which wins. Numbers are
        // not used again, even after a failed mount.
        mount->mountPoint = "/a" + std::to_string(nextMount_++);
        if (!MountWhole(*mount)) {
            // Fetched before the second try, whose own PhysicsFS calls could replace the stored
            // error; the message gives the reason of the plain mount.
            const char* const reason = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
            if (!MountSignedFile(*mount)) {
                warnings.Add(kLibraryErrorArchiveDamaged, "archives: cannot open " + realPath +
                                                              ": not an archive, or a damaged one (" +
                                                              (reason ? reason : "unknown reason") + ")");
                return nullptr;
            }
        }
        IndexFolder(*mount);
        mounts_.push_back(mount);
        return mount;
    }

    // A file is mounted through a buffered stream: the archive readers read a directory entry by
    // entry in a few bytes at a time, which unbuffered took a system call each (over a hundred for
    // a small map). A folder is mounted by its path.
    static bool MountWhole(const Mount& mount) {
        struct stat info {};
        if (::stat(mount.realPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return PHYSFS_mount(mount.realPath.c_str(), mount.mountPoint.c_str(), 1) != 0;
        PHYSFS_Io* io = OpenFileRangeIo(mount.realPath.c_str(), 0, static_cast<std::uint64_t>(info.st_size));
        if (!io) return PHYSFS_mount(mount.realPath.c_str(), mount.mountPoint.c_str(), 1) != 0;
        if (PHYSFS_mountIo(io, mount.realPath.c_str(), mount.mountPoint.c_str(), 1)) return true;
        // A successful PHYSFS_mountIo takes io over and destroys it at unmount; after a failure it
        // still belongs to this function.
        io->destroy(io);
        return false;
    }

    // A signed file carries its trailer after the archive, where the zip reader expects the end of
    // the archive: mount the part before the trailer.
    static bool MountSignedFile(const Mount& mount) {
        std::FILE* file = std::fopen(mount.realPath.c_str(), "rb");
        if (!file) return false;
        char tag[sizeof(kSignatureTag)] = {};
        struct stat info {};
        // The tag stands at the start of the trailer, kSignatureTrailerSize bytes before the end.
        // The size test comes before the seek because the subtraction would go below 0 for a
        // shorter file. Each step runs only if those before it held.
        const bool hasTrailer =
            ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uint64_t>(info.st_size) >= kSignatureTrailerSize &&
            fseeko(file, info.st_size - static_cast<off_t>(kSignatureTrailerSize), SEEK_SET) == 0 &&
            std::fread(tag, 1, sizeof tag, file) == sizeof tag &&
            std::memcmp(tag, kSignatureTag, sizeof tag) == 0;
        std::fclose(file);
        if (!hasTrailer) return false;
        PHYSFS_Io* io = OpenFileRangeIo(mount.realPath.c_str(), 0,
                                        static_cast<std::uint64_t>(info.st_size) - kSignatureTrailerSize);
        if (!io) return false;
        if (PHYSFS_mountIo(io, mount.realPath.c_str(), mount.mountPoint.c_str(), 1)) return true;
        io->destroy(io);
        return false;
    }

    // Every file of the archive, folder by folder. A damaged archive may list a folder inside
    // itself (an empty or "." name): each folder is walked once, and never deeper than a data
    // file's path can go.
    static void IndexFolder(Mount& mount) {
        // The root has depth 0 and a folder is queued only below 64, so the deepest folders walked
        // are at 63; their files are still indexed, their subfolders are not.
        constexpr std::size_t kMaxFolderDepth = 64;
        std::vector<std::pair<std::string, std::size_t>> pending{{"", 0}};
        std::unordered_set<std::string> walked;
        while (!pending.empty()) {
            const auto [relative, depth] = std::move(pending.back());
            pending.pop_back();
            if (!walked.insert(relative).second) continue;
            const std::string folder =
                relative.empty() ? mount.mountPoint : mount.mountPoint + "/" + relative;
            char** names = PHYSFS_enumerateFiles(folder.c_str());
            if (!names) continue;
            for (char** name = names; *name; ++name) {
                const std::string_view leaf = *name;
                if (leaf.empty() || leaf == "." || leaf == "..") continue;
                const std::string real =
                    relative.empty() ? std::string(leaf) : relative + "/" + std::string(leaf);
                PHYSFS_Stat info{};
                if (!PHYSFS_stat((mount.mountPoint + "/" + real).c_str(), &info)) continue;
                if (info.filetype == PHYSFS_FILETYPE_DIRECTORY) {
                    if (depth + 1 < kMaxFolderDepth) pending.emplace_back(real, depth + 1);
                } else {
                    // try_emplace keeps the first entry: when "A.txt" and "a.txt" are both
                    // present, the one listed first answers for either spelling.
                    mount.index.try_emplace(LowerKey(real), real);
                }
            }
            PHYSFS_freeList(names);
        }
    }

    // Still referenced by open files: those keep the mount until they close.
    void Unmount(Mount& mount) {
        for (const auto& [id, file] : files_) {
            if (file.mount.get() == &mount) return;
        }
        if (PHYSFS_isInit()) PHYSFS_unmount(mount.realPath.c_str());
        std::erase_if(mounts_, [&mount](const std::shared_ptr<Mount>& m) { return m.get() == &mount; });
    }

    static void CloseFileData(OpenFile& file) {
        if (file.packed) PHYSFS_close(file.packed);
        if (file.loose) std::fclose(file.loose);
        file.packed = nullptr;
        file.loose = nullptr;
    }

    std::string FindLoose(const char* name) const {
        if (mode_ != kArchiveModeOverride || overridePath_.empty()) return {};
        // The tests below refuse ".." as a whole path part: "../x", "a/../x" and "a/.." are turned
        // away, while "..x" and "a..b" pass.
        const std::string key = ArchiveKeyPath(name);
        // Names stay inside the override folder.
        if (key.empty() || key == ".." || key.rfind("../", 0) == 0 || key.find("/../") != std::string::npos ||
            (key.size() >= 3 && key.compare(key.size() - 3, 3, "/..") == 0)) {
            return {};
        }
        const std::string root = ResolveAgainstBasePath(overridePath_.c_str());
        const std::string path = FindPathNoCase((root + "/" + key).c_str());
        return !path.empty() && IsRegularFile(path) ? path : std::string();
    }

    // The mount and mount-layer path of the best match, or {null, ""}.
    std::pair<std::shared_ptr<Mount>, std::string> FindPacked(const char* name) const {
        const std::string keyPath = ArchiveKeyPath(name);
        if (keyPath.empty()) return {};
        const std::string key = LowerKey(keyPath);
        std::vector<const Archive*> order;
        order.reserve(archives_.size());
        for (const auto& [id, archive] : archives_) order.push_back(&archive);
        // Higher priority first, then the later open: archives with priority 1, 5 and 5, opened in
        // that order, are searched third, second, first. No two share an order value, so there are
        // no ties.
        std::sort(order.begin(), order.end(), [](const Archive* a, const Archive* b) {
            return a->priority != b->priority ? a->priority > b->priority : a->order > b->order;
        });
        for (const Archive* archive : order) {
            const Mount& mount = *archive->mount;
            if (const auto it = mount.index.find(key); it != mount.index.end()) {
                return {archive->mount, mount.mountPoint + "/" + it->second};
            }
            // A folder may have gained files since it was indexed.
            const std::string direct = mount.mountPoint + "/" + keyPath;
            // This try uses the name with the caller's letter case, so on a case-sensitive file
            // system a new file is found only under its exact name.
            PHYSFS_Stat info{};
            if (PHYSFS_stat(direct.c_str(), &info) && info.filetype == PHYSFS_FILETYPE_REGULAR) {
                return {archive->mount, direct};
            }
        }
        return {};
    }

    // Not recursive. The public methods take it and the private helpers expect it to be held, so
    // code that holds it must not call a public method.
    std::mutex mutex_;
    int mode_ = kArchiveModeNormal;
    std::string overridePath_;
    std::map<ArchiveHandle, Archive> archives_;
    std::map<ArchiveFileHandle, OpenFile> files_;
    std::vector<std::shared_ptr<Mount>> mounts_;  // mounted now, also those kept by open files only
    // Starts at 1 because 0 is what a failed open writes to the caller's handle.
    std::uint32_t nextHandle_ = 1;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t nextMount_ = 1;
};

ArchiveSystem& Archives() {
    static ArchiveSystem system;
    return system;
}

}  // namespace

void SetArchiveMode(const int mode) {
    Archives().SetMode(mode);
}
int GetArchiveMode() {
    return Archives().Mode();
}
void SetArchiveOverridePath(const char* path) {
    Archives().SetOverride(path);
}

namespace {
// Counts calls that open or close archives, failed ones included. It lies outside the mutex, hence
// atomic; changes of mode or override path leave it alone.
std::atomic<std::uint32_t> gArchiveGeneration{0};
}  // namespace

bool OpenArchive(const char* name, const int priority, std::uint32_t /*flags*/, ArchiveHandle* handle) {
    ++gArchiveGeneration;
    return Archives().Open(name, priority, handle);
}
bool CloseArchive(const ArchiveHandle handle) {
    ++gArchiveGeneration;
    return Archives().Close(handle);
}
void CloseAllArchives() {
    ++gArchiveGeneration;
    Archives().CloseAll();
}
std::uint32_t GetArchiveGeneration() {
    return gArchiveGeneration;
}
bool GetArchiveFileName(const ArchiveHandle handle, char* buffer, const std::size_t size) {
    return Archives().FileName(handle, buffer, size);
}
// Null and empty names stop here, because the lookup helpers pass name on without a check.
bool ArchiveFileExists(const char* name) {
    return name && *name && Archives().Exists(name);
}
bool OpenArchiveFile(const char* name, ArchiveFileHandle* handle) {
    return Archives().OpenFileHandle(name, handle);
}
std::uint64_t GetArchiveFileSize(const ArchiveFileHandle handle) {
    return Archives().FileSize(handle);
}
std::size_t ReadArchiveFile(const ArchiveFileHandle handle, void* buffer, const std::size_t size) {
    return Archives().Read(handle, buffer, size);
}
bool CloseArchiveFile(const ArchiveFileHandle handle) {
    return Archives().CloseFileHandle(handle);
}

std::string ArchiveFileSource(const char* name) {
    return name && *name ? Archives().Source(name) : std::string();
}

// Gives the caller a block with the whole file and a zero byte behind it that size does not count;
// FreeFileData releases it. On failure the outputs are null and 0, never a part of the file.
bool LoadArchiveFile(const char* name, char** data, std::size_t* size) {
    if (size) *size = 0;
    if (!data) return false;
    *data = nullptr;
    ArchiveFileHandle file = 0;
    if (!OpenArchiveFile(name, &file)) return false;
    const std::uint64_t expected = GetArchiveFileSize(file);
    // Leaves room for the extra byte: capacity + 1 must not wrap to 0.
    if (expected >= SIZE_MAX) {
        CloseArchiveFile(file);
        SetLastErrorCode(kErrorNotEnoughMemory);
        return false;
    }
    // The size an entry declares is not trusted with memory: the block grows with what is really
    // read, so a damaged entry that claims gigabytes costs no more than its bytes.
    constexpr std::size_t kFirstBlock = std::size_t{1} << 20;
    // An entry of 3 MiB starts with 1 MiB, then grows to 2 and 3; one of 0 bytes gets a single
    // byte for the terminator.
    std::size_t capacity = static_cast<std::size_t>(std::min<std::uint64_t>(expected, kFirstBlock));
    auto* block = static_cast<char*>(MemAlloc(capacity + 1, kFileDataTag, __LINE__));
    if (!block) {
        CloseArchiveFile(file);
        SetLastErrorCode(kErrorNotEnoughMemory);
        return false;
    }
    std::size_t got = 0;
    // A full block is grown first, so each pass asks for at least one byte and a read of 0 means
    // the end or an error.
    while (got < expected) {
        if (got == capacity) {
            capacity =
                static_cast<std::size_t>(std::min<std::uint64_t>(expected, std::uint64_t{capacity} * 2));
            auto* const grown = static_cast<char*>(MemRealloc(block, capacity + 1, kFileDataTag, __LINE__));
            if (!grown) {
                CloseArchiveFile(file);
                // The old block is still owned here when growing it fails.
                MemFree(block, kFileDataTag, kMemLinePlainFree);
                SetLastErrorCode(kErrorNotEnoughMemory);
                return false;
            }
            block = grown;
        }
        const std::size_t n = ReadArchiveFile(file, block + got, capacity - got);
        if (n == 0) break;
        got += n;
    }
    if (got < expected) {
        // Damaged bytes are a failed load: a short file would pass for a whole one.
        const std::string what = Archives().Describe(file);
        // The name for the message is fetched above while the handle is open, since Describe
        // returns an empty string for a closed one.
        CloseArchiveFile(file);
        MemFree(block, kFileDataTag, kMemLinePlainFree);
        ReportLibraryWarning(kLibraryErrorArchiveRead, "archives: cannot read %s (%zu of %llu bytes read)",
                             what.c_str(), got, static_cast<unsigned long long>(expected));
        // Set last, so that no error code recorded by the cleanup or the warning takes its place.
        SetLastErrorCode(kErrorReadFault);
        return false;
    }
    CloseArchiveFile(file);
    block[got] = '\0';
    *data = block;
    if (size) *size = got;
    return true;
}

}  // namespace tessera::platform::support
