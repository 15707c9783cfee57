/*
 * Checks the listing rules without any frame: which names become entries, in what order, and how
 * the folder state moves. Where files are needed they are written to a temporary directory as
 * short text that ContentChecks can parse, so no real map or saved game is involved. The other
 * cases call MakeFileListEntry, SortFileListEntries or FileListFolders directly with values made
 * up for the purpose.
 */
#include "ui/frontend/controls/file_list_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/support/test_temp_dir.h"

namespace tessera::frontend {
namespace {

// Map files whose header is their content: "name slots flags".
FileListChecks ContentChecks(const std::string& base) {
    FileListChecks checks;
    // The base path is captured by value, so the readers stay usable after the argument is gone.
    checks.readMap = [base](const std::string& path, MapHeaderFacts& out) {
        std::ifstream file(base + "/" + path);
        std::uint32_t flags = 0;
        // "A 4 4" gives name A, 4 slots and flags 4. An empty file fails at the first read, which
        // is how a broken map is played here.
        if (!(file >> out.name >> out.players >> flags)) return false;
        out.flags = flags;
        return true;
    };
    checks.readSavedGame = [base](const std::string& path, std::uint32_t& build) {
        std::ifstream file(base + "/" + path);
        return static_cast<bool>(file >> build);
    };
    return checks;
}

// Reduces a listing to its names in order, so one comparison checks both the selection and the
// sorting.
std::vector<std::string> Names(const std::vector<FileListEntryData>& entries) {
    std::vector<std::string> names;
    for (const FileListEntryData& entry : entries) names.push_back(entry.name);
    return names;
}

TEST(FileListModelTest, FoldersComeFirstThenMapsBySlotsAndName) {
    const platform::support::TestTempDir base;
    base.Write("maps/b.tmap", "B 2 0");
    base.Write("maps/a.tmap", "A 4 4");
    // The upper-case extension has to match as well.
    base.Write("maps/c.TMAP", "C 2 0");
    base.Write("maps/broken.tmap", "");
    // Neither this file nor the folder starting with a dot below may show up in the listing.
    base.Write("maps/notes.txt", "N 1 0");
    base.Write("maps/Zone/z.tmap", "Z 1 0");
    base.Write("maps/.hidden/h.tmap", "H 1 0");
    FileListFolders folders;
    folders.SetKind(kFileKindMaps);
    const auto entries = ListFileFolder(folders, base.path(), ContentChecks(base.path()), "up");
    // The map that does not read is listed by its file name, marked damaged, with no slots.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Zone", "broken", "B", "C", "A"}));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].type, kEntryFolder);
    EXPECT_TRUE(entries[1].damaged);
    // The name loses its extension but the path keeps it, since the path is what leads back to the
    // file.
    EXPECT_EQ(entries[1].path, "maps/broken.tmap");
    EXPECT_EQ(entries[2].type, kEntryMap);
    EXPECT_FALSE(entries[2].damaged);
    EXPECT_EQ(entries[4].type, kEntryMapFlagged) << "header flag 0x4";
    EXPECT_EQ(entries[4].path, "maps/a.tmap");
    EXPECT_EQ(entries[4].number, 4);

    // Below the root the up entry stands first.
    folders.EnterFolder("Zone");
    // The same folder state, now one level down, gives both the up entry and the longer path
    // below.
    const auto inner = ListFileFolder(folders, base.path(), ContentChecks(base.path()), "up");
    EXPECT_EQ(Names(inner), (std::vector<std::string>{"up", "Z"}));
    EXPECT_EQ(inner[0].type, kEntryUp);
    EXPECT_EQ(inner[1].path, "maps/Zone/z.tmap");
}

TEST(FileListModelTest, OnlyNamesWithMoreThanTheExtensionAndShortPathsAreListed) {
    FileListFolders folders;
    folders.SetKind(kFileKindReplays);
    // Replays are never read, so empty checks are enough, and the names need no files on disk.
    const FileListChecks none;
    struct Case {
        std::string name;
        bool folder;
        bool listed;
    };
    // Each case bends one rule: extension alone, upper case, a cut or foreign extension, no name,
    // a dot folder, a plain folder, and the longest path on either side of the limit.
    for (const Case& c : {Case{".trpl", false, false}, Case{"a.trpl", false, true}, Case{"A.TRPL", false, true},
                          Case{"a.trp", false, false}, Case{"a.tmap", false, false}, Case{"", false, false},
                          Case{".git", true, false}, Case{"games", true, true},
                          // "replays/" and the name: 73 characters in all are listed, 74 are not.
                          Case{std::string(60, 'x') + ".trpl", false, true},
                          Case{std::string(61, 'x') + ".trpl", false, false}}) {
        FileListEntryData entry;
        EXPECT_EQ(MakeFileListEntry(folders, {c.name, c.folder, 0}, none, entry), c.listed) << c.name;
        if (c.listed && !c.folder) {
            // 5 is the length of ".trpl"; the expected name keeps its case and loses just that.
            EXPECT_EQ(entry.name, c.name.substr(0, c.name.size() - 5)) << "the name without its extension";
        }
    }
}

TEST(FileListModelTest, SavedGamesOfANewerBuildAreLeftOutAndTheNewestComesFirst) {
    const platform::support::TestTempDir base;
    FileListFolders folders;
    folders.SetKind(kFileKindSavedGames);
    const FileListChecks checks = ContentChecks(base.path());
    // The two builds sit on either side of the limit: 4482 is the newest one listed.
    base.Write("saves/old.tsav", "4482");
    base.Write("saves/new.tsav", "4483");
    FileListEntryData entry;
    EXPECT_TRUE(MakeFileListEntry(folders, {"old.tsav", false, 1}, checks, entry));
    EXPECT_EQ(entry.type, kEntrySavedGame);
    EXPECT_EQ(entry.number, 2);
    EXPECT_FALSE(MakeFileListEntry(folders, {"new.tsav", false, 1}, checks, entry)) << "build 4483";
    // The same file was accepted above, so only the missing reader can make the difference.
    EXPECT_FALSE(MakeFileListEntry(folders, {"old.tsav", false, 1}, FileListChecks{}, entry))
        << "no reader, no saved game";

    // The times are set by hand, because files written one after another could carry the same one.
    // 30, 20, 10 is the order wanted, and "A" stands before "b" although it was added last.
    std::vector<FileListEntryData> games = {{kEntrySavedGame, "", "first", 2, 10},
                                            {kEntrySavedGame, "", "second", 2, 30},
                                            {kEntryFolder, "", "b", 0, 0},
                                            {kEntrySavedGame, "", "third", 2, 20},
                                            {kEntryFolder, "", "A", 0, 0}};
    SortFileListEntries(games);
    EXPECT_EQ(Names(games), (std::vector<std::string>{"A", "b", "second", "third", "first"}));
}

TEST(FileListModelTest, TheFolderStateStepsDownAndUpAndStaysBelowItsRoot) {
    FileListFolders folders;
    folders.SetKind(kFileKindReplays);
    // A new state and a new kind both ask for a rescan, yet the first call takes the request and
    // the second finds none.
    EXPECT_TRUE(folders.TakeRescan());
    EXPECT_FALSE(folders.TakeRescan());
    folders.LeaveFolder();
    EXPECT_FALSE(folders.TakeRescan()) << "at the root there is nothing to leave";
    folders.EnterFolder("a");
    folders.EnterFolder("b");
    EXPECT_EQ(folders.subfolder(), "a/b/");
    EXPECT_EQ(folders.depth(), 2);
    // Each of these would climb out, stay in place or span two folders, so each has to leave both
    // text and depth alone.
    for (const char* const bad : {"..", ".", "x/y", "x\\y", ""}) folders.EnterFolder(bad);
    EXPECT_EQ(folders.subfolder(), "a/b/") << "no name leads out of the folder";
    folders.LeaveFolder();
    EXPECT_EQ(folders.subfolder(), "a/");
    // The remaining "a/" moves into the root, so the depth drops to 0 without the folder being
    // left.
    folders.MakeSubfolderRoot();
    EXPECT_EQ(folders.root(), "replays/a/");
    EXPECT_TRUE(folders.IsAtRoot());
    // Choosing a kind starts again from that kind's own root and forgets the moved one.
    folders.SetKind(kFileKindMaps);
    EXPECT_EQ(folders.root(), "maps/");
}

TEST(FileListModelTest, AThousandMapsAreListedInOrder) {
    std::vector<FileListEntryData> maps;
    for (int i = 0; i < 1000; ++i)
        maps.push_back({kEntryMap, "", "m" + std::to_string(999 - i), (i * 7) % 12 + 1, 0});
    SortFileListEntries(maps);
    for (std::size_t i = 1; i < maps.size(); ++i) {
        ASSERT_LE(maps[i - 1].number, maps[i].number);
        if (maps[i - 1].number == maps[i].number) {
            // Strictly less, as no name occurs twice. Names compare as text, so "m10" comes before
            // "m9"; with lower-case letters and digits alone this matches the sort's own
            // comparison.
            ASSERT_LT(maps[i - 1].name, maps[i].name);
        }
    }
}

}  // namespace
}  // namespace tessera::frontend
