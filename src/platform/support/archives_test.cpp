/*
 * Drives the archive layer, and the file functions that read through it, with real folders and
 * zips written to a temporary folder. A typical test writes its files, sets the base path so that
 * relative archive names resolve, opens archives, and reads names back through Load, which goes by
 * way of LoadFile and so covers both archive lookup and the plain path fallback. Mounts, mode,
 * base path and error callback belong to the library rather than to a test, so the fixture resets
 * the library around each one. Tests of error reports collect the texts in one shared list, which
 * they clear before installing the callback.
 */
#include "platform/support/archives.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/memory.h"
#include "platform/support/signature.h"
#include "platform/support/test_temp_dir.h"
#include "platform/support/test_zip.h"

namespace tessera::platform::support {
namespace {

// Turns a failed load into the text "<missing>", so a test can tell it from an empty file, which
// gives "". The text is built from the pointer and size, so zero bytes inside a file are kept, and
// the buffer is freed once copied.
std::string Load(const char* name) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!LoadFile(name, &data, &size)) return "<missing>";
    // One past the data is still readable: LoadFile promises a zero byte there that size does not
    // count. EXPECT rather than ASSERT, because ASSERT returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_EQ(data[size], '\0');
    std::string text(data, size);
    FreeFileData(data);
    return text;
}

// The reset in SetUp gives a known start whatever ran before. The one in TearDown runs while dir_
// still exists, since members are destroyed only after TearDown, so archives are let go before
// their folder's object is.
class ArchivesTest : public testing::Test {
  protected:
    void SetUp() override { ResetSupportLibrary(); }
    void TearDown() override { ResetSupportLibrary(); }
    TestTempDir dir_;
};

TEST_F(ArchivesTest, HigherPriorityShadowsLowerForFoldersAndZips) {
    dir_.Write("base/Units/UnitData.txt", "from base folder");
    dir_.Write("base/only_base.txt", "base only");
    dir_.Write("patch.zip",
               MakeZip({{"Units/UnitData.txt", "from patch zip"}, {"only_patch.txt", "patch only"}}));
    // Differs from the other two copies in letter case, yet must count as the same name: the index
    // key is units/unitdata.txt for all three.
    dir_.Write("top/units/unitdata.txt", "from top folder");
    SetBasePath(dir_.path().c_str());

    ArchiveHandle base = 0, patch = 0, top = 0;
    ASSERT_TRUE(OpenArchive("base", 0, 2, &base));
    ASSERT_TRUE(OpenArchive("patch.zip", 5, 2, &patch));
    EXPECT_EQ(Load("Units\\UnitData.txt"), "from patch zip");
    ASSERT_TRUE(OpenArchive("top", 15, 2, &top));
    EXPECT_EQ(Load("Units\\UnitData.txt"), "from top folder");
    // Shadowing works name by name: a higher archive that lacks a name does not hide it in the
    // lower ones.
    EXPECT_EQ(Load("only_base.txt"), "base only");
    EXPECT_EQ(Load("only_patch.txt"), "patch only");

    // Closing the top one uncovers the zip again; closing that uncovers the folder.
    ASSERT_TRUE(CloseArchive(top));
    EXPECT_EQ(Load("units/unitdata.txt"), "from patch zip");
    ASSERT_TRUE(CloseArchive(patch));
    EXPECT_EQ(Load("units/unitdata.txt"), "from base folder");
    EXPECT_FALSE(ArchiveFileExists("only_patch.txt"));
    EXPECT_FALSE(CloseArchive(patch));  // stale handle refused
}

TEST_F(ArchivesTest, OrderOfOpeningDoesNotBeatPriority) {
    dir_.Write("low.zip", MakeZip({{"a.txt", "low"}}));
    dir_.Write("high.zip", MakeZip({{"a.txt", "high"}}));
    SetBasePath(dir_.path().c_str());
    ArchiveHandle high = 0, low = 0;
    // The higher priority is opened first on purpose. If the last archive opened simply won, the
    // lookup below would give "low".
    ASSERT_TRUE(OpenArchive("high.zip", 10, 0, &high));
    ASSERT_TRUE(OpenArchive("low.zip", 3, 0, &low));
    EXPECT_EQ(Load("A.TXT"), "high");
}

TEST_F(ArchivesTest, NamesAreFoundWhateverTheirCaseAndSeparators) {
    dir_.Write("data.zip", MakeZip({{"units/foo.txt", "zip foo"}}));
    dir_.Write("folder/units/foo.txt", "folder foo");
    SetBasePath(dir_.path().c_str());
    ArchiveHandle zip = 0;
    ASSERT_TRUE(OpenArchive("DATA.ZIP", 0, 0, &zip));  // the archive's own name too
    // The spellings cover letter case, both separators, a doubled separator and a leading ".\"
    // component; all must reduce to units/foo.txt.
    for (const char* name : {"Units\\Foo.TXT", "UNITS/FOO.TXT", "units//foo.txt", ".\\units\\foo.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ArchiveFileExists(name));
        EXPECT_EQ(Load(name), "zip foo");
    }
    // The zip holds the same name, so it has to go before the folder is tested; otherwise it could
    // answer in the folder's place.
    CloseArchive(zip);
    ArchiveHandle folder = 0;
    ASSERT_TRUE(OpenArchive("Folder", 0, 0, &folder));
    EXPECT_EQ(Load("Units\\Foo.TXT"), "folder foo");
    EXPECT_FALSE(ArchiveFileExists("units"));  // folders are not files
    EXPECT_FALSE(ArchiveFileExists(""));
}

TEST_F(ArchivesTest, ZipAfterAHeaderOpensAndReadsInChunks) {
    const std::string payload(10000, 'p');
    dir_.Write("map.bin", MakeZip({{"war/terrain.dat", payload}}, std::string(512, 'H')));
    ArchiveHandle map = 0;
    ASSERT_TRUE(OpenArchive((dir_ / "map.bin").c_str(), 0, 0, &map));  // absolute name
    char name[16];
    ASSERT_TRUE(GetArchiveFileName(map, name, sizeof name));
    // The 16-byte buffer takes 15 characters and the terminating zero. The call still returns true
    // when it cuts the name short.
    EXPECT_EQ(std::string(name), (dir_ / "map.bin").substr(0, 15));  // bounded

    ArchiveFileHandle file = 0;
    ASSERT_TRUE(OpenArchiveFile("War\\Terrain.dat", &file));
    EXPECT_EQ(GetArchiveFileSize(file), payload.size());
    std::string read;
    // Smaller than the entry, so the position must carry over between calls: 10000 bytes need at
    // least four reads of 3000, and the 0 returned at the end stops the loop.
    char chunk[3000];
    while (const std::size_t n = ReadArchiveFile(file, chunk, sizeof chunk)) read.append(chunk, n);
    EXPECT_EQ(read, payload);
    EXPECT_TRUE(CloseArchiveFile(file));
    EXPECT_FALSE(CloseArchiveFile(file));
    EXPECT_EQ(ReadArchiveFile(file, chunk, sizeof chunk), 0u);
}

// Entries and a directory larger than the block the archive's stream reads ahead, read in pieces
// smaller and larger than that block, two files at once: every byte comes back where it was.
TEST_F(ArchivesTest, EntriesAroundTheReadAheadBlockReadWholeWhateverThePieceSizes) {
    std::vector<std::pair<std::string, std::string>> entries;
    // 16384 with one byte less and one more catches mistakes at the block's edge; 40000 bytes span
    // more than two such blocks, and 1 is the smallest entry with content.
    for (const std::size_t size : {1u, 16383u, 16384u, 16385u, 40000u}) {
        std::string bytes(size, '\0');
        // The letters depend on position and entry size, so misplaced bytes show. The size sets
        // the first letter: 1 gives 'b', 16384 gives 'e' (16384 % 26 = 4). Data from 16384 bytes
        // further on is off by two letters (16384 * 7 % 26 = 2), so a skipped or repeated block
        // cannot pass unnoticed.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + size) % 26);
        entries.emplace_back("big/" + std::to_string(size) + ".dat", bytes);
    }
    // A directory of some 40 KB, so reading it crosses blocks too.
    for (int n = 0; n < 400; ++n)
        entries.emplace_back("small/" + std::string(80, 'n') + std::to_string(n) + ".txt", std::to_string(n));
    dir_.Write("big.map", MakeZip(entries, std::string(700, 'H')));
    ArchiveHandle map = 0;
    ASSERT_TRUE(OpenArchive((dir_ / "big.map").c_str(), 0, 0, &map));

    for (const std::size_t piece : {1u, 7u, 5000u, 16384u, 20000u}) {
        // Pairs each of the first five entries with the next, four pairs in all; e + 1 < 5 keeps
        // the small entries out. The last pair is the 16385 and 40000 byte ones.
        for (std::size_t e = 0; e + 1 < 5; ++e) {
            ArchiveFileHandle first = 0, second = 0;
            ASSERT_TRUE(OpenArchiveFile(entries[e].first.c_str(), &first));
            ASSERT_TRUE(OpenArchiveFile(entries[e + 1].first.c_str(), &second));
            std::string readFirst, readSecond;
            std::vector<char> chunk(piece);
            // Alternates between the two files, so each must keep its own position while the other
            // moves the archive's stream. The shorter one goes on returning 0, which appends
            // nothing, until both return 0 in the same round. One chunk serves both because it is
            // copied out before the next read.
            for (bool more = true; more;) {
                const std::size_t a = ReadArchiveFile(first, chunk.data(), piece);
                readFirst.append(chunk.data(), a);
                const std::size_t b = ReadArchiveFile(second, chunk.data(), piece);
                readSecond.append(chunk.data(), b);
                more = a != 0 || b != 0;
            }
            EXPECT_EQ(readFirst, entries[e].second) << entries[e].first << " in pieces of " << piece;
            EXPECT_EQ(readSecond, entries[e + 1].second) << entries[e + 1].first << " in pieces of " << piece;
            CloseArchiveFile(first);
            CloseArchiveFile(second);
        }
    }
    // The last entry handed to MakeZip, so the whole large directory must have been read correctly
    // to find it.
    EXPECT_EQ(Load(("small/" + std::string(80, 'n') + "399.txt").c_str()), "399");
}

TEST_F(ArchivesTest, SignedFileOpensWithItsTrailerAfterTheZip) {
    // Laid out as the tag followed by the signature. The tag is copied by its array size, not as a
    // C string, so its length does not depend on a terminator. The signature is filler, as only
    // the layout matters here.
    const std::string trailer =
        std::string(kSignatureTag, sizeof kSignatureTag) + std::string(kSignatureSize, '\x5a');
    // An archive is looked for from the file's end, and here the trailer stands between that end
    // and the zip, with a header in front as well.
    dir_.Write("signed.map", MakeZip({{"war/info.dat", "info"}}, std::string(512, 'H')) + trailer);
    dir_.Write("broken.map", std::string(512, 'H') + trailer);  // a trailer, but no archive before it
    SetBasePath(dir_.path().c_str());
    ArchiveHandle map = 0;
    ASSERT_TRUE(OpenArchive("signed.map", 0, 0, &map));
    EXPECT_EQ(Load("war\\info.dat"), "info");
    EXPECT_FALSE(OpenArchive("broken.map", 0, 0, &map));
}

TEST_F(ArchivesTest, OpenFailures) {
    dir_.Write("not_a_zip.zip", "this is plain text, not an archive");
    SetBasePath(dir_.path().c_str());
    // Starts nonzero so that the check below proves a failed open sets the handle to 0, rather
    // than leaving the old value.
    ArchiveHandle handle = 99;
    EXPECT_FALSE(OpenArchive("missing.zip", 0, 0, &handle));
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(GetLastErrorCode(), kErrorFileNotFound);
    EXPECT_FALSE(OpenArchive("not_a_zip.zip", 0, 0, &handle));
    EXPECT_FALSE(OpenArchive(nullptr, 0, 0, &handle));
    ArchiveFileHandle file = 0;
    EXPECT_FALSE(OpenArchiveFile("anything.txt", &file));
    // Filled beforehand to show that an unknown handle also empties the buffer, so a caller that
    // ignores the result reads "" and not old text.
    char name[8] = "x";
    EXPECT_FALSE(GetArchiveFileName(12345, name, sizeof name));
    EXPECT_STREQ(name, "");
}

// The library's own reports that reach the error callback, as texts.
std::vector<std::string>& Reports() {
    // Lives as long as the process and is shared by the tests that record, so they clear it first;
    // texts left from an earlier test would upset their counts.
    static std::vector<std::string> reports;
    return reports;
}
// The callback receives plain integers. The second is read as a C string only for codes that
// IsLibraryTextError accepts, as for others it need not be a pointer, and it is copied into the
// list at once.
int RecordReport(const std::uint32_t code, const std::uintptr_t text, std::uintptr_t, std::uintptr_t,
                 std::uintptr_t) {
    if (IsLibraryTextError(code)) Reports().push_back(reinterpret_cast<const char*>(text));
    return 1;
}

TEST_F(ArchivesTest, ADamagedEntryIsAFailedLoadThatNamesTheEntryAndTheArchive) {
    // The last argument names the entry to damage. The other one stays intact, so reading it shows
    // that the archive itself opens and that damage is confined to one entry.
    dir_.Write("base.zip", MakeZip({{"good.txt", "fine"}, {"constants/combat.txt", "[Combat]\nRange=5\n"}},
                                   "", "constants/combat.txt"));
    // LoadFile falls back to plain paths when no archive has a name. An entry that exists but
    // cannot be read must end the load instead, or damage would pass as an older or different
    // file.
    dir_.Write("constants/combat.txt", "a plain file of the same name must not stand in");
    SetBasePath(dir_.path().c_str());
    Reports().clear();
    SetErrorCallback(RecordReport);
    ArchiveHandle base = 0;
    ASSERT_TRUE(OpenArchive("base.zip", 0, 2, &base));
    EXPECT_EQ(Load("good.txt"), "fine");
    char* data = nullptr;
    // A nonzero start shows that the failed load clears the size.
    std::size_t size = 7;
    EXPECT_FALSE(LoadFile("constants\\combat.txt", &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(GetLastErrorCode(), kErrorReadFault);
    // Exactly one: a failed load must not be reported again on its way up through the calls.
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("constants/combat.txt in " + dir_.path() + "/base.zip"), std::string::npos)
        << Reports()[0];
}

TEST_F(ArchivesTest, AnArchiveThatCannotBeOpenedIsReportedWhileAMissingOneIsNot) {
    // A plain text file without an extension, so it is found but is neither a folder nor a zip.
    dir_.Write("patch", "this is plain text, not an archive");
    SetBasePath(dir_.path().c_str());
    Reports().clear();
    SetErrorCallback(RecordReport);
    ArchiveHandle handle = 0;
    // A missing archive only sets the error code, so a caller can try optional ones without
    // raising reports. One that is there but unreadable gives kErrorBadFormat and a report with
    // its full path.
    EXPECT_FALSE(OpenArchive("expansion", 15, 2, &handle));
    EXPECT_EQ(GetLastErrorCode(), kErrorFileNotFound);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(OpenArchive("patch", 5, 2, &handle));
    EXPECT_EQ(GetLastErrorCode(), kErrorBadFormat);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find(dir_.path() + "/patch"), std::string::npos) << Reports()[0];
}

TEST_F(ArchivesTest, AZipThatListsAFolderInsideItselfStillOpens) {
    // An entry whose name is "/" and zero bytes made the walk over the archive's folders enter the
    // root again and again.
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes: the name is 7 characters long, whereas a plain literal
    // converted to std::string would stop at the first zero and give just "/".
    dir_.Write("looped.zip", MakeZip({{"a.txt", "kept"}, {"/\0\0Atxt"s, "root"}, {"dir/c.txt", "c"}}));
    SetBasePath(dir_.path().c_str());
    ArchiveHandle handle = 0;
    // Returning at all is part of the check, since an endless walk would hang here.
    ASSERT_TRUE(OpenArchive("looped.zip", 0, 2, &handle));
    EXPECT_EQ(Load("a.txt"), "kept");
    EXPECT_TRUE(CloseArchive(handle));
}

TEST_F(ArchivesTest, AZipThatHoldsASymbolicLinkIsRefused) {
    // The mount layer would resolve the link by allocating whatever size its entry declares.
    const std::string zip = MakeZip({{"a.txt", "kept"}, {"dir/link", "../a.txt"}}, "", "", "dir/link");
    dir_.Write("linked.zip", zip);
    const std::string header(512, 'H');
    const std::string trailer =
        std::string(kSignatureTag, sizeof kSignatureTag) + std::string(kSignatureSize, '\x5a');
    dir_.Write("signed.map",
               MakeZip({{"a.txt", "kept"}, {"dir/link", "../a.txt"}}, header, "", "dir/link") + trailer);
    dir_.Write("plain.map", MakeZip({{"a.txt", "kept"}}, header) + trailer);
    SetBasePath(dir_.path().c_str());
    Reports().clear();
    SetErrorCallback(RecordReport);
    ArchiveHandle handle = 0;
    EXPECT_FALSE(OpenArchive("linked.zip", 0, 2, &handle));
    EXPECT_EQ(GetLastErrorCode(), kErrorBadFormat);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("\"dir/link\" is a symbolic link"), std::string::npos) << Reports()[0];
    // Found in a map file too, after its header and before its trailer.
    EXPECT_FALSE(OpenArchive("signed.map", 0, 2, &handle));
    // The control for the case above: with the same header and trailer but no link the file opens,
    // so the refusal came from the link and not from the layout.
    ASSERT_TRUE(OpenArchive("plain.map", 0, 2, &handle));
    // The same archive without the mark opens.
    dir_.Write("plain.zip", MakeZip({{"a.txt", "kept"}, {"dir/link", "../a.txt"}}));
    ASSERT_TRUE(OpenArchive("plain.zip", 0, 2, &handle));
    // Without the mark the entry is an ordinary file, so its content comes back as text and is not
    // followed to a.txt. Only plain.zip has this name; plain.map, still open, holds a.txt alone.
    EXPECT_EQ(Load("dir/link"), "../a.txt");
}

TEST_F(ArchivesTest, SameArchiveOpenedTwiceStaysUntilBothClose) {
    dir_.Write("a.zip", MakeZip({{"x.txt", "x"}}));
    SetBasePath(dir_.path().c_str());
    ArchiveHandle first = 0, second = 0;
    ASSERT_TRUE(OpenArchive("a.zip", 0, 0, &first));
    // A second open of the same file gives its own handle. Closing the first must leave the
    // contents reachable through the second, whose priority differs.
    ASSERT_TRUE(OpenArchive("a.zip", 4, 0, &second));
    EXPECT_NE(first, second);
    ASSERT_TRUE(CloseArchive(first));
    EXPECT_EQ(Load("x.txt"), "x");
    ASSERT_TRUE(CloseArchive(second));
    EXPECT_FALSE(ArchiveFileExists("x.txt"));
}

TEST_F(ArchivesTest, FileOpenAcrossArchiveCloseStaysReadable) {
    dir_.Write("a.zip", MakeZip({{"x.txt", "contents"}}));
    SetBasePath(dir_.path().c_str());
    ArchiveHandle archive = 0;
    ASSERT_TRUE(OpenArchive("a.zip", 0, 0, &archive));
    ArchiveFileHandle file = 0;
    ASSERT_TRUE(OpenArchiveFile("x.txt", &file));
    // Closing hides the archive's names at once, but the file opened earlier still needs its data,
    // so the mount has to outlast the archive handle until that file closes.
    ASSERT_TRUE(CloseArchive(archive));
    EXPECT_FALSE(ArchiveFileExists("x.txt"));
    char buffer[16] = {};
    // The entry has 8 bytes and 16 are asked for, so the count is what was there. The buffer was
    // zeroed, which ends the string for the comparison below.
    EXPECT_EQ(ReadArchiveFile(file, buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "contents");
    EXPECT_TRUE(CloseArchiveFile(file));
    // Opening it again after the lingering mount went works normally.
    ASSERT_TRUE(OpenArchive("a.zip", 0, 0, &archive));
    EXPECT_EQ(Load("x.txt"), "contents");
}

TEST_F(ArchivesTest, OverrideFolderWinsOnlyInOverrideMode) {
    dir_.Write("data.zip", MakeZip({{"ui/frame.txt", "packed"}}));
    dir_.Write("loose/UI/Frame.txt", "loose");
    SetBasePath(dir_.path().c_str());
    ArchiveHandle data = 0;
    ASSERT_TRUE(OpenArchive("data.zip", 0, 0, &data));
    SetArchiveOverridePath("loose");
    // A set override path has no effect by itself: the mode is still normal, so the packed file
    // wins.
    EXPECT_EQ(Load("ui\\frame.txt"), "packed");
    SetArchiveMode(kArchiveModeOverride);
    EXPECT_EQ(Load("ui\\frame.txt"), "loose");
    // Clears the path but leaves the mode on override, which then has no folder to search and
    // falls through to the archives.
    SetArchiveOverridePath(nullptr);
    EXPECT_EQ(Load("ui\\frame.txt"), "packed");
}

TEST_F(ArchivesTest, LoadFileFallsBackToPlainPathsAndFailsCleanly) {
    dir_.Write("Plain/Readme.TXT", "plain file");
    dir_.Write("empty.txt", "");
    // Only the part below the temporary folder has the wrong case, plus backslashes, so the lookup
    // must match folder and file names on disk without regard to case.
    const std::string mixedCase = dir_.path() + "\\plain\\readme.txt";
    EXPECT_EQ(Load(mixedCase.c_str()), "plain file");
    // An empty file is a successful load of size 0, not a missing one.
    EXPECT_EQ(Load((dir_ / "empty.txt").c_str()), "");
    EXPECT_TRUE(FileExists(mixedCase.c_str()));

    // A non-null value that is never followed; it makes the reset to null on failure visible.
    char* data = reinterpret_cast<char*>(1);
    std::size_t size = 7;
    EXPECT_FALSE(LoadFile((dir_ / "nope.txt").c_str(), &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(GetLastErrorCode(), kErrorFileNotFound);
    EXPECT_FALSE(LoadFile(dir_.path().c_str(), &data, &size));  // a folder is not a file
    EXPECT_FALSE(LoadFile("", &data, &size));
    EXPECT_TRUE(LoadFile((dir_ / "empty.txt").c_str(), &data, nullptr));  // size is optional
    FreeFileData(data);
    // Covers the buffers freed inside Load as well as this one, and shows that the failed loads
    // left no block behind.
    EXPECT_EQ(GetMemTagCounts("FileData").liveBlocks, 0u);
}

// A name's source stays the same over another archive's opening that lacks the name, and changes
// whenever the name could read as other bytes: another archive gives it, its file is rewritten,
// its archive is opened anew.
TEST_F(ArchivesTest, ANamesSourceChangesWheneverItMayReadAsOtherBytes) {
    dir_.Write("data/Textures/t.tga", "data bytes");
    dir_.Write("map/other.txt", "x");
    dir_.Write("other.zip", MakeZip({{"textures/T.tga", "zip bytes"}}));
    dir_.Write("Plain/Readme.TXT", "plain file");
    SetBasePath(dir_.path().c_str());
    constexpr const char* kName = "textures\\t.tga";
    // No archive is open and no plain file matches, so the source is empty.
    EXPECT_EQ(FileSource(kName), "");

    ArchiveHandle data = 0, map = 0, zip = 0;
    ASSERT_TRUE(OpenArchive("data", 0, 2, &data));
    const std::string fromData = FileSource(kName);
    EXPECT_NE(fromData, "");
    ASSERT_TRUE(OpenArchive("map", 5, 2, &map));
    // The map archive ranks higher but lacks the name. Were the source tied to the archive
    // generation, it would change here and readers would reload for nothing.
    EXPECT_EQ(FileSource(kName), fromData);
    ASSERT_TRUE(OpenArchive("other.zip", 10, 2, &zip));
    const std::string fromZip = FileSource(kName);
    EXPECT_NE(fromZip, fromData);
    ASSERT_TRUE(CloseArchive(zip));
    EXPECT_EQ(FileSource(kName), fromData);
    ASSERT_TRUE(OpenArchive("other.zip", 10, 2, &zip));
    // The same zip with the same bytes still gives a new source once mounted anew. Equal sources
    // mean unchanged bytes, but different ones do not prove a change.
    EXPECT_NE(FileSource(kName), fromZip);
    ASSERT_TRUE(CloseArchive(zip));

    // Grows the file from 10 to 21 bytes, so the source differs through the size even if both
    // writes carry the same file time.
    dir_.Write("data/Textures/t.tga", "data bytes, rewritten");
    EXPECT_NE(FileSource(kName), fromData);
    ASSERT_TRUE(CloseArchive(map));
    ASSERT_TRUE(CloseArchive(data));

    // A plain path, whatever the case of its components, until its file changes.
    const std::string plain = dir_.path() + "\\plain\\readme.txt";
    const std::string fromPlain = FileSource(plain.c_str());
    EXPECT_NE(fromPlain, "");
    // The source names the file found, not the spelling asked for, so both spellings compare
    // equal.
    EXPECT_EQ(FileSource((dir_ / "Plain/Readme.TXT").c_str()), fromPlain);
    dir_.Write("Plain/Readme.TXT", "plain file, longer");
    EXPECT_NE(FileSource(plain.c_str()), fromPlain);
    EXPECT_EQ(FileSource(dir_.path().c_str()), "");  // a folder is no file
}

TEST_F(ArchivesTest, ReadFileStartTakesOnlyTheFirstBytesOfAFileFoundAsLoadFileFindsIt) {
    dir_.Write("Saves/Game.SAV", "0123456789abcdef");
    dir_.Write("short.sav", "abc");
    std::vector<std::uint8_t> bytes;
    // Asks for 12 of 16 bytes, so the result ends at 'b'.
    ASSERT_TRUE(ReadFileStart((dir_.path() + "\\saves\\game.sav").c_str(), 12, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789ab");
    // Uses the same vector again: earlier content is replaced, not appended to.
    ASSERT_TRUE(ReadFileStart((dir_ / "short.sav").c_str(), 12, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc") << "a shorter file gives what it has";
    EXPECT_FALSE(ReadFileStart((dir_ / "nope.sav").c_str(), 12, bytes));
    // The vector still held "abc" from the call before, so a failure must empty it.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileStart(dir_.path().c_str(), 12, bytes));  // a folder is not a file
    EXPECT_FALSE(ReadFileStart("", 12, bytes));
}

TEST_F(ArchivesTest, WriteFileWholeReplacesAtomically) {
    const std::string path = dir_ / "save.dat";
    ASSERT_TRUE(WriteFileWhole(path.c_str(), "first", 5));
    // Replaces a file that already exists; the load below must see the new content whole.
    ASSERT_TRUE(WriteFileWhole(path.c_str(), "second", 6));
    EXPECT_EQ(Load(path.c_str()), "second");
    // A folder that does not exist: nothing is written, nothing is left behind.
    EXPECT_FALSE(WriteFileWhole((dir_ / "no/such/save.dat").c_str(), "x", 1));
    EXPECT_EQ(GetLastErrorCode(), kErrorWriteFault);
    // Counts the top level of the folder. One entry means save.dat alone: the two good writes left
    // no helper file, and the failed one created neither a file nor the folder "no".
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tessera::platform::support
