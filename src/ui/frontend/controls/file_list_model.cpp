/*
 * Turns a folder on disk into the sorted entries of a file list. FileListFolders holds where the
 * user is and whether a new listing is due; ListFileFolder walks that folder, passes each name
 * through MakeFileListEntry, sorts what is kept and puts the up entry in front. File contents are
 * reached only through the readers in FileListChecks. File system errors are taken as error codes,
 * so a folder that is missing or fails midway shortens the list instead of throwing.
 */
#include "ui/frontend/controls/file_list_model.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {
namespace {

namespace fs = std::filesystem;

// The result indexes the folder and extension tables, so it has to stay within 0..2; both -1 and 3
// become 2.
int KindIndex(const int kind) {
    return kind >= kFileKindMaps && kind <= kFileKindReplays ? kind : kFileKindReplays;
}

// The types ordered by number and then name. Saved games are left out because they go by time.
bool IsListedFile(const std::int32_t type) {
    return type == kEntryMapFlagged || type == kEntryMap || type == kEntryFile;
}

int CompareNames(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str());
}

// Where an entry stands: folders, then the files of the list.
int Group(const FileListEntryData& entry) {
    // ListFileFolder adds the up entry after sorting; the 0 keeps it in front for callers that
    // sort a list already holding one.
    if (entry.type == kEntryUp) return 0;
    return entry.type == kEntryFolder ? 1 : 2;
}

}  // namespace

// The root is rebuilt from the table, which also undoes an earlier MakeSubfolderRoot.
void FileListFolders::SetKind(const int kind) {
    kind_ = KindIndex(kind);
    root_ = std::string(kFileListFolders[kind_]) + "/";
    subfolder_.clear();
    depth_ = 0;
    rescan_ = true;
}

void FileListFolders::EnterFolder(const std::string& name) {
    // A name that would leave the folder, or reach into another, is not a subfolder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return;
    // Depth and text change together: depth_ is the number of names in subfolder_, each closed by
    // a '/'. Whether the folder exists is not checked here.
    ++depth_;
    subfolder_ += name + "/";
    rescan_ = true;
}

void FileListFolders::LeaveFolder() {
    if (depth_ == 0) return;
    --depth_;
    // The closing '/' goes first, or rfind would find that one and cut nothing. "a/b/" becomes
    // "a/b", the slash is at 1 and two characters stay: "a/". From "a/" no slash is left and the
    // text ends up empty.
    subfolder_.pop_back();
    const std::size_t cut = subfolder_.rfind('/');
    subfolder_.resize(cut == std::string::npos ? 0 : cut + 1);
    if (depth_ == 0) subfolder_.clear();
    rescan_ = true;
}

// "replays/" with subfolder "a/" becomes the root "replays/a/" at depth 0, so LeaveFolder has
// nothing more to leave.
void FileListFolders::MakeSubfolderRoot() {
    root_ += subfolder_;
    subfolder_.clear();
    depth_ = 0;
    rescan_ = true;
}

// Reading the request also clears it, so several changes before the next call lead to one rescan.
bool FileListFolders::TakeRescan() {
    const bool wanted = rescan_;
    rescan_ = false;
    return wanted;
}

// The name is judged before the content, so a reader runs only for files whose extension and path
// length already fit. When the result is false, out is left as it was.
bool MakeFileListEntry(const FileListFolders& folders, const FileListCandidate& candidate,
                       const FileListChecks& checks, FileListEntryData& out) {
    const std::string& name = candidate.name;
    if (name.empty()) return false;
    if (candidate.folder) {
        if (name[0] == '.') return false;
        out = FileListEntryData{kEntryFolder, "", name, 0, 0};
        return true;
    }
    const int kind = folders.kind();
    const char* const extension = kFileListExtensions[kind];
    const std::size_t extensionLength = std::char_traits<char>::length(extension);
    // The size test drops a bare ".trpl" and also keeps the subtraction from wrapping below zero
    // for shorter names.
    if (name.size() <= extensionLength || strcasecmp(name.c_str() + name.size() - extensionLength, extension) != 0)
        return false;
    const std::string path = folders.root() + folders.subfolder() + name;
    // Root and subfolder count towards the limit, so the deeper the folder, the shorter the names
    // that still fit.
    if (path.size() > kMaxListedPath) return false;
    const std::string bare = name.substr(0, name.size() - extensionLength);
    switch (kind) {
        case kFileKindMaps: {
            MapHeaderFacts facts;
            // With no reader at all the maps are left out, rather than all being listed as
            // damaged.
            if (!checks.readMap) return false;
            if (!checks.readMap(path, facts) || facts.damaged) {
                out = FileListEntryData{kEntryMap, path, bare, 0, 0};
                out.damaged = true;
                return true;
            }
            // Only the one bit counts: flags 4 and 6 give the flagged type, 2 does not. The name
            // shown is the header's, which may differ from the file's.
            out = FileListEntryData{(facts.flags & 0x4) != 0 ? kEntryMapFlagged : kEntryMap, path, facts.name,
                                    facts.players, 0};
            return true;
        }
        case kFileKindSavedGames: {
            std::uint32_t build = 0;
            // The build is compared only after the reader has filled it; 4482 is still listed,
            // 4483 is not.
            if (!checks.readSavedGame || !checks.readSavedGame(path, build) || build > kNewestListedBuild)
                return false;
            out = FileListEntryData{kEntrySavedGame, path, bare, 2, candidate.fileTime};
            return true;
        }
        default:
            // Replays are not opened, so even an empty file with the right extension is listed.
            out = FileListEntryData{kEntryFile, path, bare, 0, 0};
            return true;
    }
}

void SortFileListEntries(std::vector<FileListEntryData>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const FileListEntryData& a, const FileListEntryData& b) {
        const int ga = Group(a);
        const int gb = Group(b);
        if (ga != gb) return ga < gb;
        if (a.type == kEntryFolder) return CompareNames(a.name, b.name) < 0;
        if (a.type == kEntrySavedGame && b.type == kEntrySavedGame) return a.fileTime > b.fileTime;
        if (IsListedFile(a.type) && IsListedFile(b.type)) {
            // Damaged maps have number 0 and so stand before maps with slots. Replays all have 0,
            // which leaves the name to decide.
            if (a.number != b.number) return a.number < b.number;
            return CompareNames(a.name, b.name) < 0;
        }
        return false;
    });
}

std::vector<FileListEntryData> ListFileFolder(const FileListFolders& folders, const std::string& baseDirectory,
                                              const FileListChecks& checks, const std::string& upText) {
    std::vector<FileListEntryData> entries;
    std::error_code error;
    const fs::path folder = fs::path(baseDirectory) / (folders.root() + folders.subfolder());
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        FileListCandidate candidate;
        candidate.name = it->path().filename().string();
        // Kept apart from the walk's own error, so that one entry that cannot be examined does not
        // end the loop.
        std::error_code kindError;
        candidate.folder = it->is_directory(kindError);
        if (!candidate.folder && !it->is_regular_file(kindError)) continue;
        if (folders.kind() == kFileKindSavedGames) {
            const auto time = it->last_write_time(kindError);
            // The count serves only to compare files with each other, as its starting point is up
            // to the library. If the time cannot be read it stays 0.
            if (!kindError) candidate.fileTime = static_cast<std::int64_t>(time.time_since_epoch().count());
        }
        FileListEntryData entry;
        if (MakeFileListEntry(folders, candidate, checks, entry)) entries.push_back(std::move(entry));
    }
    SortFileListEntries(entries);
    // Added after sorting and whatever the walk found, so an unreadable subfolder can still be
    // left.
    if (!folders.IsAtRoot()) entries.insert(entries.begin(), FileListEntryData{kEntryUp, "", upText, 0, 0});
    return entries;
}

bool MakeFileListFolder(const std::string& baseDirectory, const std::string& relative) {
    std::error_code error;
    const fs::path folder = fs::path(baseDirectory) / relative;
    fs::create_directories(folder, error);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the path. A plain file of that name gives false.
    return fs::is_directory(folder, error);
}

}  // namespace tessera::frontend
