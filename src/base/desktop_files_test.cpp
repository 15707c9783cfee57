/*
 * Exercises the file utilities on real files in a temporary folder, with message boxes and the
 * settings registry observed through the DesktopTest fixture. Tests build a small tree with
 * temp_.Write, call one or two functions, then compare both the result and what is left on disk.
 * Messages collect in shown_, and answer_ sets the reply to a question. The base path is shared by
 * the process, so the fixture puts it back after each test.
 */
#include "base/desktop_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/desktop_test_support.h"
#include "base/message_log.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/errors.h"
#include "platform/support/registry.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using platform::objects::MemoryStream;

// Binary mode and a stream copy keep zero bytes. A missing file reads as an empty string, so
// existence is checked separately where it matters.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class DesktopFilesTest : public testing_support::DesktopTest {
  protected:
    void TearDown() override {
        platform::support::SetBasePath(savedBase_.c_str());
        DesktopTest::TearDown();
    }
    // Initialized when the fixture is constructed, before a test body can change the base path.
    std::string savedBase_ = platform::support::GetBasePath();
};

TEST_F(DesktopFilesTest, CopyFileThroughMemoryCopiesWholeFilesOnly) {
    // The length is given because a plain C string would end at the embedded zero: 4 + 1 + 4 + 1 =
    // 10 bytes.
    const std::string bytes("head\0tail\xff", 10);
    const std::string source = temp_.Write("in.bin", bytes);
    const std::string target = Path("out.bin");
    // The longer old content shows that the copy replaces the file instead of overwriting its
    // first 10 bytes.
    temp_.Write("out.bin", "old content");

    EXPECT_EQ(CopyFileThroughMemory(source.c_str(), target.c_str()), 1);
    EXPECT_EQ(ReadAll(target), bytes);

    // A missing source or an unwritable target fails and leaves the target as it was.
    EXPECT_EQ(CopyFileThroughMemory(Path("missing.bin").c_str(), target.c_str()), 0);
    EXPECT_EQ(ReadAll(target), bytes);
    EXPECT_EQ(CopyFileThroughMemory(source.c_str(), Path("no/such/folder/out.bin").c_str()), 0);
    // A directory is not a file to copy.
    EXPECT_EQ(CopyFileThroughMemory(temp_.path().c_str(), target.c_str()), 0);
}

TEST_F(DesktopFilesTest, EnsureDirectoryCreatesParentsAndReportsFailure) {
    const std::string nested = Path("a/b/c");
    EXPECT_NE(EnsureDirectory(nested.c_str(), true), 0);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_NE(EnsureDirectory(nested.c_str(), true), 0);  // already there
    EXPECT_TRUE(shown_.empty());

    // The parent of this path is a regular file, so the directory cannot be created.
    const std::string blocked = temp_.Write("file", "x") + "/sub";
    EXPECT_EQ(EnsureDirectory(blocked.c_str(), false), 0);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(EnsureDirectory(blocked.c_str(), true), 0);
    ASSERT_EQ(shown_.size(), 1u);
    // Only the path is looked for, which leaves the wording of the message free.
    EXPECT_NE(shown_[0].text.find(blocked), std::string::npos);
}

TEST_F(DesktopFilesTest, DeleteDirectoryContentsRecursesOnlyWhenAsked) {
    temp_.Write("d/one.txt", "1");
    temp_.Write("d/sub/two.txt", "2");
    temp_.Write("d/sub/deeper/three.txt", "3");
    const std::string folder = Path("d");

    // Skipping a subfolder is not a failure, so the result is 1 although sub stays.
    EXPECT_EQ(DeleteDirectoryContents(folder.c_str(), false), 1);
    EXPECT_FALSE(fs::exists(Path("d/one.txt")));
    EXPECT_TRUE(fs::exists(Path("d/sub/deeper/three.txt")));
    EXPECT_FALSE(IsDirectoryEmpty(folder.c_str()));

    EXPECT_EQ(DeleteDirectoryContents(folder.c_str(), true), 1);
    // The contents go but the folder itself stays, unlike with RemoveDirectory.
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(IsDirectoryEmpty(folder.c_str()));

    EXPECT_EQ(DeleteDirectoryContents(Path("missing").c_str(), true), 0);
}

TEST_F(DesktopFilesTest, RecursiveDeletionRemovesLinksWithoutEnteringThem) {
    // The link targets lie beside d, not in it, so following either link would destroy a file that
    // is checked below.
    const std::string keep = temp_.Write("outside/keep.txt", "precious");
    const std::string keepFile = temp_.Write("outside2/file.txt", "also precious");
    temp_.Write("d/own.txt", "mine");
    fs::create_directory_symlink(Path("outside"), Path("d/link_to_dir"));
    fs::create_symlink(keepFile, Path("d/link_to_file"));

    EXPECT_EQ(RemoveDirectory(Path("d").c_str(), true), 1);
    EXPECT_FALSE(fs::exists(Path("d")));
    EXPECT_EQ(ReadAll(keep), "precious");
    EXPECT_EQ(ReadAll(keepFile), "also precious");

    // A link to a folder is not a folder to clear or remove.
    fs::create_directory_symlink(Path("outside"), Path("top_link"));
    EXPECT_EQ(DeleteDirectoryContents(Path("top_link").c_str(), true), 0);
    EXPECT_EQ(RemoveDirectory(Path("top_link").c_str(), true), 0);
    EXPECT_EQ(ReadAll(keep), "precious");
}

TEST_F(DesktopFilesTest, RemoveDirectoryNeedsEmptyFolderWithoutContentsFlag) {
    temp_.Write("d/file.txt", "1");
    // A folder with a file in it is refused, and the file must survive the attempt.
    EXPECT_EQ(RemoveDirectory(Path("d").c_str(), false), 0);
    EXPECT_TRUE(fs::exists(Path("d/file.txt")));
    EXPECT_EQ(RemoveDirectory(Path("d").c_str(), true), 1);
    EXPECT_FALSE(fs::exists(Path("d")));

    EXPECT_FALSE(IsDirectoryEmpty(Path("d").c_str()));  // missing is not empty
    fs::create_directory(Path("e"));
    EXPECT_TRUE(IsDirectoryEmpty(Path("e").c_str()));
    // A subfolder counts as an entry even when it is empty itself.
    fs::create_directory(Path("e/sub"));
    EXPECT_FALSE(IsDirectoryEmpty(Path("e").c_str()));
}

TEST_F(DesktopFilesTest, ListFilesFiltersBySuffixAndRecursesInNameOrder) {
    temp_.Write("maps/b.map", "");
    temp_.Write("maps/a.map", "");
    // Contains ".map" but does not end with it, so only the search without a suffix may list it.
    temp_.Write("maps/a.map.bak", "");
    temp_.Write("maps/notes.txt", "");
    temp_.Write("maps/sub/c.map", "");
    // Differs from c.map in case only, which shows that the suffix compare is exact.
    temp_.Write("maps/sub/C.MAP", "");
    // If this link were followed, the recursive searches would list the files of sub a second
    // time.
    fs::create_directory_symlink(Path("maps/sub"), Path("maps/zlink"));
    const std::string root = Path("maps");

    struct Case {
        bool recurse;
        const char* suffix;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, ".map", {root + "/a.map", root + "/b.map"}},
        {true, ".map", {root + "/a.map", root + "/b.map", root + "/sub/c.map"}},
        {false, nullptr, {root + "/a.map", root + "/a.map.bak", root + "/b.map", root + "/notes.txt"}},
        {true, ".MAP", {root + "/sub/C.MAP"}},
    };
    for (const Case& c : cases) {
        // The entry already in the list must survive, since ListFiles appends and does not clear.
        std::vector<std::string> list{"kept"};
        ListFiles(root.c_str(), list, c.recurse, c.suffix);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(list, expected) << c.recurse << " " << (c.suffix ? c.suffix : "null");
    }
}

TEST_F(DesktopFilesTest, WorkDirectoryLivesBelowTheBasePath) {
    // The trailing slash checks that the work path is joined without a doubled one.
    platform::support::SetBasePath((temp_.path() + "/").c_str());
    char buffer[512];
    EXPECT_EQ(ClearWorkDirectory(true), 1);  // none yet
    EXPECT_EQ(GetWorkDirectory(buffer, sizeof buffer, false), 0);
    // The path is delivered although the folder does not exist and the result is 0.
    EXPECT_EQ(std::string(buffer), Path(kWorkSubFolder));
    EXPECT_NE(GetWorkDirectory(buffer, sizeof buffer, true), 0);
    EXPECT_TRUE(fs::is_directory(buffer));

    temp_.Write(std::string(kWorkSubFolder) + "/scratch.tmp", "x");
    // With keepIfNotEmpty the scratch file protects the folder; the next call without it removes
    // both.
    EXPECT_EQ(ClearWorkDirectory(true), 0);
    EXPECT_TRUE(fs::exists(buffer));
    EXPECT_EQ(ClearWorkDirectory(false), 1);
    EXPECT_FALSE(fs::exists(buffer));

    char tiny[4];
    // Four bytes cannot hold the path. The buffer becomes an empty string and no folder is made,
    // even with create set.
    EXPECT_EQ(GetWorkDirectory(tiny, sizeof tiny, true), 0);
    EXPECT_STREQ(tiny, "");
    EXPECT_FALSE(fs::exists(buffer));
}

struct Record {
    std::uint32_t number = 0;
    std::string name;
};

// Writes the number, then the name, in the order ReadRecord takes them back.
int WriteRecord(MemoryStream& stream, const int writing, void* user) {
    EXPECT_EQ(writing, 1);
    const auto* record = static_cast<const Record*>(user);
    stream.WriteUInt32(record->number);
    stream.WriteText(record->name.c_str());
    return 1;
}

int ReadRecord(MemoryStream& stream, const int writing, void* user) {
    EXPECT_EQ(writing, 0);
    auto* record = static_cast<Record*>(user);
    record->number = stream.ReadUInt32();
    char name[64];
    stream.ReadText(name, sizeof name);
    record->name = name;
    // The 7 is neither 0 nor 1, so the test can tell that LoadFileAsStream hands on the callback's
    // own result.
    return stream.Failed() ? 0 : 7;
}

// Puts bytes into the stream before refusing, so a save that ignored the answer would leave a file
// of 4 bytes.
int RefuseToWrite(MemoryStream& stream, int, void*) {
    stream.WriteUInt32(1);
    return 0;
}

TEST_F(DesktopFilesTest, StreamsRoundTripThroughFiles) {
    const std::string base = Path("save");
    Record out{0xA1B2C3D4u, "Hall"};
    ASSERT_EQ(SaveStreamToFile(base.c_str(), ".dat", &WriteRecord, &out), 1);
    // The number is stored low byte first, 0xA1B2C3D4 as D4 C3 B2 A1, followed by the name and its
    // terminator: 4 + 4 + 1 = 9 bytes.
    EXPECT_EQ(ReadAll(base + ".dat"), std::string("\xD4\xC3\xB2\xA1Hall\0", 9));

    Record in;
    EXPECT_EQ(LoadFileAsStream(base.c_str(), ".dat", &ReadRecord, &in), 7);
    EXPECT_EQ(in.number, out.number);
    EXPECT_EQ(in.name, "Hall");

    // A callback that refuses writes nothing and keeps the old file.
    EXPECT_EQ(SaveStreamToFile(base.c_str(), ".dat", &RefuseToWrite, nullptr), 0);
    EXPECT_EQ(ReadAll(base + ".dat").size(), 9u);
    EXPECT_EQ(SaveStreamToFile(Path("new").c_str(), ".dat", &RefuseToWrite, nullptr), 0);
    EXPECT_FALSE(fs::exists(Path("new.dat")));

    // Missing files never reach the callback; a short file reaches it as a failing stream.
    EXPECT_EQ(LoadFileAsStream(Path("missing").c_str(), ".dat", &ReadRecord, &in), 0);
    temp_.Write("short.dat", "ab");
    // Two bytes are too few for the 4-byte number, so the stream fails and ReadRecord answers 0.
    EXPECT_EQ(LoadFileAsStream(Path("short").c_str(), ".dat", &ReadRecord, &in), 0);
    temp_.Write("empty.dat", "");
    // An empty file loads successfully; the 0 comes from the callback's failed read.
    EXPECT_EQ(LoadFileAsStream(Path("empty").c_str(), ".dat", &ReadRecord, &in), 0);
}

TEST_F(DesktopFilesTest, WriteReportLineGoesToLogNowhereOrFile) {
    // Collects the text of console lines and ignores the other two arguments.
    struct Console : ConsoleFrameSink {
        void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
        void ClearLines() override {}
        std::vector<std::string> lines;
    } console;
    FlushMessageLogQueue();
    ResetMessageLog();
    SetMessageLogEnabled(1);
    SetMessageLogFilter(0, 0);
    ConsoleFramePort::Install(console);

    const std::string file = Path("report.txt");
    // The log and nowhere calls are given the file name too, so the exact file content checked
    // below proves that neither wrote to it.
    WriteReportLine("100% done %s", kReportToLog, file.c_str());  // a text, not a format
    WriteReportLine("ignored", kReportNowhere, file.c_str());
    WriteReportLine("first", kReportToFile, file.c_str());
    WriteReportLine("second %d", kReportToFile, file.c_str());
    // Without a file name the line is dropped.
    WriteReportLine("no file", kReportToFile, nullptr);

    // The sink is a local object, so it has to leave the port before the test returns.
    ConsoleFramePort::TakeBack();
    FlushMessageLogQueue();
    ResetMessageLog();
    // The percent signs come through unchanged, and the lines for the file and for nowhere do not
    // show up.
    EXPECT_EQ(console.lines, std::vector<std::string>{"100% done %s"});
    EXPECT_EQ(ReadAll(file), "first\nsecond %d\n");
}

TEST_F(DesktopFilesTest, RegisterFileTypeAsksBeforeReplacingAnotherRegistration) {
    namespace support = platform::support;
    // The %s in this text is replaced by the registry section, as the check of the shown question
    // expects.
    Strings("[Strings]\nFILE_TYPE_REPLACE=Another program opens %s. Replace it?\n");
    char command[1024];
    EXPECT_EQ(RegisterFileType(true), 1);  // nothing registered: no question
    EXPECT_TRUE(shown_.empty());
    ASSERT_TRUE(support::RegistryGetText(kFileTypeSection, "OpenCommand", command, sizeof command));
    // Kept as the reference, since the command contains the path of the running test program.
    const std::string ours = command;
    EXPECT_NE(ours.find("\"%1\""), std::string::npos);
    EXPECT_EQ(RegisterFileType(true), 1);  // ours already: no question
    EXPECT_TRUE(shown_.empty());

    // Plays the part of another program's registration, which differs from ours and so brings up
    // the question.
    ASSERT_TRUE(support::RegistrySetText(kFileTypeSection, "OpenCommand", "other %1"));
    answer_ = 1;  // no
    EXPECT_EQ(RegisterFileType(true), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, std::string("Another program opens ") + kFileTypeSection + ". Replace it?");
    support::RegistryGetText(kFileTypeSection, "OpenCommand", command, sizeof command);
    // After a "no" the other command must still be stored.
    EXPECT_STREQ(command, "other %1");

    answer_ = 0;  // yes
    EXPECT_EQ(RegisterFileType(true), 1);
    support::RegistryGetText(kFileTypeSection, "OpenCommand", command, sizeof command);
    EXPECT_EQ(ours, command);

    ASSERT_TRUE(support::RegistrySetText(kFileTypeSection, "OpenCommand", "other %1"));
    EXPECT_EQ(RegisterFileType(false), 1);  // not asked: replaced
    // Two questions in all, one declined and one accepted; the call without ask added none.
    EXPECT_EQ(shown_.size(), 2u);
    // Everything stayed inside our own settings file.
    support::ResetRegistry(temp_.path().c_str());
    support::RegistryGetText(kFileTypeSection, "OpenCommand", command, sizeof command);
    EXPECT_EQ(ours, command);
}

}  // namespace
}  // namespace tessera
