#pragma once
// What a file list shows: the files of one kind (maps, saved games or replays) in a folder below
// the kind's root folder of the base directory, with the subfolders to step into and, below the
// root, an entry that steps back up. Maps are listed by the name and player slots their header
// gives (a map that cannot be read by its file name, marked damaged), saved games newest first
// when their header reads and their build is not newer than this one, replays by file name. The folder state
// and the listing are plain values; the list frame shows them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessera::frontend {

inline constexpr int kFileKindMaps = 0;
inline constexpr int kFileKindSavedGames = 1;
inline constexpr int kFileKindReplays = 2;

// Entry types.
inline constexpr std::int32_t kEntryMapFlagged = 0;  // a map whose header flags have 0x4 set
inline constexpr std::int32_t kEntryMap = 1;
inline constexpr std::int32_t kEntryFile = 2;
inline constexpr std::int32_t kEntrySavedGame = 3;
inline constexpr std::int32_t kEntryFolder = 4;
inline constexpr std::int32_t kEntryUp = 5;

// Paths longer than this (relative to the base directory) are not listed.
inline constexpr std::size_t kMaxListedPath = 73;
// The newest saved-game build listed.
inline constexpr std::uint32_t kNewestListedBuild = 4482;

struct FileListEntryData {
    std::int32_t type = kEntryFile;
    // Root folder, subfolder and file name, '/'-separated; empty for folders and the up entry.
    std::string path;
    std::string name;
    // Player slots of a map, 2 for a saved game, else 0.
    std::int32_t number = 0;
    // Saved games only: the file's time, newer is larger.
    std::int64_t fileTime = 0;
    // A map that cannot be read: listed by its file name, so that it is not taken for the map
    // its header may still name.
    bool damaged = false;
};

struct MapHeaderFacts {
    std::string name;
    std::uint32_t flags = 0;
    std::int32_t players = 0;
    // The header reads but the map behind it does not.
    bool damaged = false;
};

// How files are checked; a reader that is not set fails every file of its kind.
struct FileListChecks {
    // Reads the header of the map at the base-relative path.
    std::function<bool(const std::string& path, MapHeaderFacts& out)> readMap;
    // Reads the build number of the saved game at the base-relative path.
    std::function<bool(const std::string& path, std::uint32_t& build)> readSavedGame;
};

// One name from the directory walk.
struct FileListCandidate {
    std::string name;
    bool folder = false;
    std::int64_t fileTime = 0;
};

// The root, the subfolder below it and its depth. Every change asks for a rescan.
class FileListFolders {
  public:
    // Kinds outside 0..2 count as replays.
    void SetKind(int kind);
    void EnterFolder(const std::string& name);
    void LeaveFolder();
    // The subfolder becomes the root: the user can no longer go above it.
    void MakeSubfolderRoot();
    bool IsAtRoot() const { return depth_ == 0; }
    int kind() const { return kind_; }
    const std::string& root() const { return root_; }
    // Ends with a '/' when not empty.
    const std::string& subfolder() const { return subfolder_; }
    int depth() const { return depth_; }
    bool TakeRescan();

  private:
    int kind_ = kFileKindMaps;
    std::string root_ = "maps/";
    std::string subfolder_;
    int depth_ = 0;
    bool rescan_ = true;
};

// The entry of a candidate in the kind's folder; false when it is left out (a folder starting
// with '.', a file with another extension or just the extension, too long a path, or a failed
// check). A map whose check fails is listed all the same, by its file name and marked damaged.
bool MakeFileListEntry(const FileListFolders& folders, const FileListCandidate& candidate,
                       const FileListChecks& checks, FileListEntryData& out);
// Folders first by name, then maps by player slots and name, replays by name, saved games newest
// first; names compare without regard to case, and equal ones keep their order.
void SortFileListEntries(std::vector<FileListEntryData>& entries);
// The listing of the current folder below the base directory, the up entry first when below the
// root. A folder that cannot be read lists nothing but the up entry.
std::vector<FileListEntryData> ListFileFolder(const FileListFolders& folders, const std::string& baseDirectory,
                                              const FileListChecks& checks, const std::string& upText);
// The folder of the kind exists below the base directory (made when missing).
bool MakeFileListFolder(const std::string& baseDirectory, const std::string& relative);

}  // namespace tessera::frontend
