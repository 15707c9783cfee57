/*
 * Runs the recent-files functions against a settings folder owned by the fixture and compares all
 * nine stored entries with an expected list. Most tests fill the list through AddRecentFile, make
 * one change, restart the settings and only then read, so the comparison covers what outlives a
 * restart. In the expected lists "-" is an entry that is not stored and "" is one that is stored
 * but empty.
 */
#include "base/editor_support/recent_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/support/registry.h"
#include "platform/support/test_settings.h"

namespace tessera {
namespace {

using Entries = std::vector<std::string>;

class RecentFilesTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running without a settings folder.
    void SetUp() override { ASSERT_FALSE(settings_.path().empty()); }
    void TearDown() override {}
    void ClearSettings() {
        // One fixture serves every row of a case table, so each row has to start by clearing what
        // the row before it stored. The file goes first, so the restart finds none.
        std::filesystem::remove(platform::support::RegistryFilePath());
        settings_.Restart();
    }

    // Adds the paths oldest first, so the list reads as given.
    static void Fill(const Entries& newestFirst) {
        // For {"a", "b"} this adds b and then a, which lands on entry 0 and pushes b to entry 1.
        for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) AddRecentFile(it->c_str());
    }

    // All nine entries as stored: "-" for a missing one.
    static Entries Stored() {
        Entries entries;
        for (int i = 0; i < kRecentFileCapacity; ++i) {
            char text[256];
            entries.push_back(GetRecentFileAt(i, text, sizeof text) != 0 ? text : "-");
        }
        return entries;
    }

    std::string MakeFile(const char* name) const {
        const std::string path = settings_ / name;
        // The temporary stream is closed at the end of the statement, so the file exists before
        // its path is returned.
        std::ofstream(path) << "map";
        return path;
    }

    platform::support::TestSettingsFolder settings_;
};

TEST_F(RecentFilesTest, AddingPutsThePathFirst) {
    struct Case {
        const char* name;
        Entries before;
        const char* path;
        Entries after;
    };
    // "j" on a full list pushes out "i", while adding "i" again only moves entry 8 to the top, so
    // no path is lost.
    const Case cases[] = {
        {"empty list", {}, "a", {"a", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"new path", {"a", "b"}, "c", {"c", "a", "b", "-", "-", "-", "-", "-", "-"}},
        {"entry 3 moves to the top",
         {"a", "b", "c", "d", "e"},
         "d",
         {"d", "a", "b", "c", "e", "-", "-", "-", "-"}},
        {"entry 0 again", {"a", "b"}, "a", {"a", "b", "-", "-", "-", "-", "-", "-", "-"}},
        {"full list drops the oldest",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
         "j",
         {"j", "a", "b", "c", "d", "e", "f", "g", "h"}},
        {"full list, the oldest again",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
         "i",
         {"i", "a", "b", "c", "d", "e", "f", "g", "h"}},
        {"paths compare exactly", {"a", "B"}, "b", {"b", "a", "B", "-", "-", "-", "-", "-", "-"}},
        {"empty path", {"a"}, "", {"a", "-", "-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSettings();
        Fill(c.before);
        AddRecentFile(c.path);
        settings_.Restart();
        EXPECT_EQ(Stored(), c.after);
    }
}

TEST_F(RecentFilesTest, CountStopsAtTheFirstGap) {
    EXPECT_EQ(GetRecentFileCount(), 0);
    Fill({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    EXPECT_EQ(GetRecentFileCount(), 9);
    AddRecentFile("j");
    EXPECT_EQ(GetRecentFileCount(), 9);
    // Entries 1 to 8 move to 0 to 7 and entry 8 becomes empty, which is where the count now stops.
    RemoveRecentFileAt(0);
    EXPECT_EQ(GetRecentFileCount(), 8);

    // The old text shows that a failed read overwrites the buffer with an empty string.
    char text[4] = "xyz";
    EXPECT_EQ(GetRecentFileAt(9, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetRecentFileAt(-1, text, sizeof text), 0);
    // Four bytes hold three characters and the terminator; the shortened read still reports the
    // entry as stored.
    AddRecentFile("/a/long/path");
    EXPECT_NE(GetRecentFileAt(0, text, sizeof text), 0);
    EXPECT_STREQ(text, "/a/") << "bounded by the buffer";
}

TEST_F(RecentFilesTest, RemovingClosesTheGap) {
    struct Case {
        int n;
        Entries after;
    };
    // Removing entry 0 of a, b, c, d leaves entry 3 stored as "", while entries 4 to 8 stay
    // unstored. Index 4 equals the count and -1 lies below the range, so both leave the list
    // alone.
    const Case cases[] = {
        {0, {"b", "c", "d", "", "-", "-", "-", "-", "-"}},
        {2, {"a", "b", "d", "", "-", "-", "-", "-", "-"}},
        {3, {"a", "b", "c", "", "-", "-", "-", "-", "-"}},
        {4, {"a", "b", "c", "d", "-", "-", "-", "-", "-"}},
        {-1, {"a", "b", "c", "d", "-", "-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ClearSettings();
        Fill({"a", "b", "c", "d"});
        RemoveRecentFileAt(c.n);
        settings_.Restart();
        EXPECT_EQ(Stored(), c.after);
    }
}

TEST_F(RecentFilesTest, CompactingDropsMissingFilesAndRepeats) {
    const std::string a = MakeFile("a.map");
    const std::string b = MakeFile("b.map");
    const std::string c = MakeFile("c.map");
    // Only the path is built; no file is made for it.
    const std::string gone = settings_ / "gone.map";
    // Adding would move a repeat to the top, so the list is stored directly.
    const Entries stored = {a, gone, b, a, c, b};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        ASSERT_TRUE(platform::support::RegistrySetText(
            "Tessera\\Editor\\RecentFiles", ("File" + std::to_string(i)).c_str(), stored[i].c_str()));
    }
    // The count looks at the stored text alone, so the missing file and the repeats are included.
    ASSERT_EQ(GetRecentFileCount(), 6);

    CompactRecentFiles();
    settings_.Restart();
    // Entries 1 (missing), 3 (repeat of a) and 5 (repeat of b) go. Entries 6 to 8 were not stored
    // before and are expected as stored empty ones afterwards.
    EXPECT_EQ(Stored(), (Entries{a, b, c, "", "", "", "", "", ""}));
    EXPECT_EQ(GetRecentFileCount(), 3);
}

}  // namespace
}  // namespace tessera
