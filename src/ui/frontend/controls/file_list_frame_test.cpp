/*
 * Drives a real file list over a temporary directory, so the tests see what a user would after
 * each key or rescan. The fixture writes a small replay tree, points the list at it and routes
 * activations into a recorder. Folder moves and rescan requests only mark the listing as out of
 * date, so RescanIfNeeded has to run before entries are checked. The later tests add their own
 * files for saved games and maps and switch the kind to list them.
 */
#include "ui/frontend/controls/file_list_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/support/test_temp_dir.h"
#include "ui/frames/frame_keys.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/saves/saved_game_file.h"

namespace tessera::frontend {
namespace {

using platform::objects::RefPtr;

using Activations = testing::ListEventRecorder;

// Every test starts at the replay root with three entries: the folder "old" at 0, "one" at 1 and
// "two" at 2.
class FileListFrameTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        base_.Write("replays/one.trpl", "");
        base_.Write("replays/two.trpl", "");
        base_.Write("replays/old/three.trpl", "");
        list_ = RefPtr<FileListFrame>::Adopt(new FileListFrame(nullptr));
        list_->AddRef();
        list_->SetBaseDirectory(base_.path());
        list_->SetKind(kFileKindReplays);
        list_->SetItemActivateHandler(1, &heard_, true);
        // The files, the base directory and the kind must all be in place by now, because this
        // call builds the first listing.
        list_->RescanIfNeeded();
    }
    void TearDown() override {
        // The list is closed while list_ still holds it, then let go, and only then does the
        // shared front end come down.
        list_->Close(true);
        list_ = nullptr;
        FrontEndFixture::TearDown();
    }
    void Key(const std::uint32_t key) {
        FrameKeyEvent event(kKeyDownEvent, key);
        list_->OnKeyDown(event);
        // A key that enters or leaves a folder changes just the folder state; without this call
        // the old entries would still be listed.
        list_->RescanIfNeeded();
    }

    platform::support::TestTempDir base_;
    RefPtr<FileListFrame> list_;
    Activations heard_;
};

TEST_F(FileListFrameTest, EnterStepsIntoAFolderAndOutByTheUpEntryAndTellsOfFiles) {
    ASSERT_EQ(list_->ItemCount(), 3);
    EXPECT_EQ(list_->FindEntryByName("old"), 0);
    EXPECT_EQ(list_->FindEntryByName("two"), 2);
    // "three" lies one folder down, and a listing covers a single folder.
    EXPECT_EQ(list_->FindEntryByName("three"), -1);

    // At the root there is no up entry, so index 0 is the folder.
    list_->SetSelectedIndex(0, false);
    EXPECT_FALSE(list_->IsFileSelected()) << "a folder is not a file";
    Key(kKeyEnter);
    EXPECT_EQ(list_->GetSubfolder(), "old/");
    EXPECT_TRUE(heard_.heard.empty());
    // The first file is selected, behind the up entry.
    ASSERT_EQ(list_->ItemCount(), 2);
    EXPECT_EQ(list_->GetSelectedName(), "three");
    EXPECT_EQ(list_->GetSelectedPath(), "replays/old/three.trpl");
    Key(kKeyEnter);
    // A single record in all: entering the folder added none, activating the file added this one.
    EXPECT_EQ(heard_.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));

    // Below the root, index 0 is the up entry, so Enter leads back out.
    list_->SetSelectedIndex(0, false);
    Key(kKeyEnter);
    EXPECT_TRUE(list_->IsAtRoot());
    EXPECT_EQ(list_->ItemCount(), 3);
    // Backspace at the root changes nothing; Right enters a folder and Backspace leaves it.
    Key(kKeyBackspace);
    EXPECT_TRUE(list_->IsAtRoot());
    list_->SetSelectedIndex(0, false);
    Key(kKeyRight);
    EXPECT_FALSE(list_->IsAtRoot());
    Key(kKeyBackspace);
    EXPECT_TRUE(list_->IsAtRoot());
}

// The new file sorts between the folder and "one", which moves "two" from index 2 to 3; a rescan
// that kept the index instead of the name would end up on "one".
TEST_F(FileListFrameTest, ARescanKeepsTheSelectedNameAndAMissingRootIsMade) {
    list_->SetSelectedIndex(list_->FindEntryByName("two"), false);
    base_.Write("replays/a new one.trpl", "");
    list_->RequestRescan();
    list_->RescanIfNeeded();
    EXPECT_EQ(list_->ItemCount(), 4);
    EXPECT_EQ(list_->GetSelectedName(), "two");

    list_->SetKind(kFileKindSavedGames);
    // Nothing has written below "saves" and no rescan has run since, so the folder can only come
    // from SetKind.
    EXPECT_TRUE(std::filesystem::is_directory(base_ / "saves"));
    list_->RescanIfNeeded();
    EXPECT_EQ(list_->ItemCount(), 0);
}

// The list reads each saved game's own part: a file of a newer build or one that is no saved
// game is left out.
TEST_F(FileListFrameTest, SavedGamesAreListedByTheBuildTheirFileNames) {
    const auto save = [&](const char* name, const std::uint32_t build) {
        // The build is the only thing that differs between the three files, so it alone decides
        // which of them are listed.
        const std::vector<std::uint8_t> bytes = WriteSavedGameBytes(SavedGameHeader{}, {}, build);
        base_.Write(std::string("saves/") + name, std::string(bytes.begin(), bytes.end()));
    };
    save("this build.tsav", kNewestListedBuild);
    save("older.tsav", kNewestListedBuild - 1);
    save("newer.tsav", kNewestListedBuild + 1);
    // Four characters with the right extension: the name passes, so it is the reader that has to
    // turn the file down.
    base_.Write("saves/not a save.tsav", "TSAV");
    list_->SetKind(kFileKindSavedGames);
    list_->RescanIfNeeded();
    EXPECT_EQ(list_->ItemCount(), 2);
    // Saved games sort by file time and these are written in quick succession, so the test asks
    // whether they are present, not where they stand.
    EXPECT_GE(list_->FindEntryByName("this build"), 0);
    EXPECT_GE(list_->FindEntryByName("older"), 0);
    EXPECT_EQ(list_->FindEntryByName("newer"), -1);
    EXPECT_EQ(list_->FindEntryByName("not a save"), -1);
}

// A copy of the demo map cut short keeps its header, so it would show under the good map's name:
// it is listed by its file name, marked damaged, and shows no player slots.
TEST_F(FileListFrameTest, ACutCopyOfTheDemoMapIsListedByItsFileNameAsDamaged) {
    // Without the variable the path is taken from the working directory. If the map cannot be
    // opened, bytes stays empty and the size check below stops the test.
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream demo(std::string(root != nullptr ? root : ".") + "/data/maps/demo.tmap", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(demo)), std::istreambuf_iterator<char>());
    // More than 2048 bytes means that the first 1024 are less than half of the map, so the copy is
    // truly cut.
    ASSERT_GT(bytes.size(), 2048u);
    base_.Write("maps/demo.tmap", bytes);
    base_.Write("maps/demo copy.tmap", bytes.substr(0, 1024));
    list_->SetKind(kFileKindMaps);
    list_->RescanIfNeeded();
    ASSERT_EQ(list_->ItemCount(), 2);
    const std::int32_t copy = list_->FindEntryByName("demo copy");
    ASSERT_GE(copy, 0);
    list_->SetSelectedIndex(copy, false);
    EXPECT_EQ(list_->GetSelectedPath(), "maps/demo copy.tmap");
    const FileListEntryData* const entry = list_->GetSelectedEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->damaged);
    // The good map keeps the name its header gives.
    const std::int32_t good = copy == 0 ? 1 : 0;
    list_->SetSelectedIndex(good, false);
    EXPECT_NE(list_->GetSelectedName(), "demo copy");
    const FileListEntryData* const goodEntry = list_->GetSelectedEntry();
    ASSERT_NE(goodEntry, nullptr);
    EXPECT_FALSE(goodEntry->damaged);
}

}  // namespace
}  // namespace tessera::frontend
