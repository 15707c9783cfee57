/*
 * Runs ImportedFiles against real files in temporary folders: a test writes small sources, imports
 * them, then checks the list, the work folder or the number of message boxes. The fixture points
 * the shared base path at a folder of its own during a test and puts the old path back afterwards,
 * so SetUp and TearDown must run as a pair. Lists are written and read through memory streams, and
 * the damaged ones are built word by word with FileBytes.
 */
#include "editor/document/parts/imported_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using platform::objects::MemoryStream;
using testing_support::FileBytes;
using testing_support::ReadingStream;
using testing_support::StreamBytes;

// The work folders go under a base path of the test's own.
class ImportedFilesTest : public testing_support::DocumentTest {
  protected:
    // The old base path is kept before it is replaced. Sources lie in a second temporary folder,
    // so an imported copy cannot be mistaken for its source.
    void SetUp() override {
        DocumentTest::SetUp();
        savedBase_ = platform::support::GetBasePath();
        platform::support::SetBasePath(base_.path().c_str());
        fs::create_directories(Sources());
    }
    // Runs while base_ still exists, so the base path never names a folder whose owner is already
    // destroyed.
    void TearDown() override {
        platform::support::SetBasePath(savedBase_.c_str());
        DocumentTest::TearDown();
    }
    fs::path Sources() const { return fs::path(sources_.path()) / "sounds"; }
    // Writes the file on every call, so the returned path exists; a test that needs a missing file
    // builds its path from Sources() instead.
    std::string Source(const std::string& name, const std::string& bytes = "RIFF") const {
        const fs::path path = Sources() / name;
        testing_support::WriteWhole(path, bytes);
        return path.string();
    }

    platform::support::TestTempDir base_;
    platform::support::TestTempDir sources_;
    std::string savedBase_;
    // Answers each box with its first button and counts it, so a refusal shows as a rise of
    // Count().
    testing_support::MessageAnswers answers_{true};
};

TEST_F(ImportedFilesTest, ANameOf128CharactersIsImportedAndOneOf129IsRefused) {
    ImportedFiles imports;
    // 124 letters and the four characters of ".wav" make 128; the "b" put in front further down
    // makes 129.
    const std::string longest = std::string(124, 'a') + ".wav";
    ASSERT_EQ(longest.size(), 128u);
    EXPECT_TRUE(imports.Import(Source(longest).c_str()));
    EXPECT_TRUE(fs::is_regular_file(fs::path(imports.WorkFolder()) / longest));
    EXPECT_EQ(answers_.Count(), 0);
    EXPECT_FALSE(imports.Import(Source("b" + longest).c_str()));
    EXPECT_EQ(answers_.Count(), 1);
    EXPECT_EQ(imports.GetCount(), 1);
}

TEST_F(ImportedFilesTest, ImportsAreRefusedWithOneMessageEach) {
    ImportedFiles imports;
    ASSERT_TRUE(imports.Import(Source("theme.mp3").c_str()));
    // Cleared after the one good import, so the last check proves that refusals leave the flag
    // alone.
    imports.SetModified(false);
    const fs::path elsewhere = fs::path(sources_.path()) / "other";
    fs::create_directories(elsewhere);
    testing_support::WriteWhole(elsewhere / "theme.mp3", "ID3");
    // A second theme.mp3 from another folder, which exists and so fails on its name alone, then a
    // path without a file, then an empty path.
    const std::vector<std::string> refused = {(elsewhere / "theme.mp3").string(), Sources() / "missing.wav",
                                              ""};
    for (const std::string& source : refused) {
        SCOPED_TRACE(source);
        // The counter runs on across the cases, from 0 to 3, so each case is measured from its own
        // start.
        const int before = answers_.Count();
        EXPECT_FALSE(imports.Import(source.c_str()));
        EXPECT_EQ(answers_.Count(), before + 1);
    }
    EXPECT_EQ(imports.GetCount(), 1);
    EXPECT_FALSE(imports.IsModified());
}

TEST_F(ImportedFilesTest, RemovingIgnoresCaseAndTheLastFileTakesTheWorkFolderAlong) {
    ImportedFiles imports;
    ASSERT_TRUE(imports.Import(Source("Wind.wav").c_str()));
    // Copied before the removal, because WorkFolder() is empty once the last file is gone.
    const std::string folder = imports.WorkFolder();
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(imports.Find("imported\\WIND.WAV"), 0);
    // The folder differs from both the source's and the list's, so only the file name can have
    // matched.
    EXPECT_TRUE(imports.Remove("some/where/wind.WAV"));
    EXPECT_EQ(imports.GetCount(), 0);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(imports.WorkFolder().empty());
}

TEST_F(ImportedFilesTest, TwoListsWorkInFoldersOfTheirOwn) {
    ImportedFiles first;
    ImportedFiles second;
    ASSERT_TRUE(first.Import(Source("a.wav").c_str()));
    ASSERT_TRUE(second.Import(Source("a.wav").c_str()));
    EXPECT_NE(first.WorkFolder(), second.WorkFolder());
}

TEST_F(ImportedFilesTest, TheListSavesLoadsAndSavesToTheSameBytes) {
    ImportedFiles imports;
    platform::support::TestTempDir out;
    const std::string base = (fs::path(out.path()) / "map").string();
    // An empty list saves successfully but leaves no file behind.
    EXPECT_TRUE(imports.Save(base));
    EXPECT_TRUE(fs::is_empty(out.path()));

    ASSERT_TRUE(imports.Import(Source("a.wav").c_str()));
    ASSERT_TRUE(imports.Import(Source("Theme.MP3").c_str()));
    MemoryStream written;
    imports.WriteStream(written);
    const std::string first = StreamBytes(written);
    ImportedFiles loaded;
    auto stream = ReadingStream(first);
    ASSERT_TRUE(loaded.ReadStream(stream));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetName(1), "Theme.MP3");
    MemoryStream again;
    loaded.WriteStream(again);
    EXPECT_EQ(StreamBytes(again), first);

    // Asked of the list that did the importing, whose entries carry the four default bytes written
    // by Source().
    const std::vector<ImportedArchiveEntry> entries = imports.CollectForSave();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "imported\\a.wav");
    EXPECT_EQ(entries[0].bytes, "RIFF");
    EXPECT_EQ(entries[0].flag, 0);
    EXPECT_EQ(entries[1].flag, 1);
}

TEST_F(ImportedFilesTest, ADamagedListIsRefusedAndTheListStaysAsItWas) {
    ImportedFiles imports;
    ASSERT_TRUE(imports.Import(Source("kept.wav").c_str()));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case starts with a zero word, followed by the count where there is one. The third
    // promises three names but holds only the two bytes of "a" and its terminator.
    const std::vector<Case> cases = {
        {"no count", FileBytes().U32(0).Bytes()},
        {"negative count", FileBytes().U32(0).I32(-1).Bytes()},
        {"count beyond the file", FileBytes().U32(0).I32(3).Text("a").Bytes()},
        {"name without its end", FileBytes().U32(0).I32(1).Bytes() + "a.wav"},
        // A folder in a name would reach outside the imported folder.
        {"a name with a folder", FileBytes().U32(0).I32(1).Text("../../escape.wav").Bytes()},
        {"an empty name", FileBytes().U32(0).I32(1).Text("").Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = ReadingStream(c.bytes);
        EXPECT_FALSE(imports.ReadStream(stream));
        // One list serves all the cases, so a refusal that changed it would also show in the cases
        // after it.
        ASSERT_EQ(imports.GetCount(), 1);
        EXPECT_EQ(imports.GetName(0), "kept.wav");
    }
}

}  // namespace
}  // namespace tessera
