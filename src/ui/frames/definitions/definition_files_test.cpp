// Loading the listed files from the data archives, includes, merging and the registry's lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/definitions/definition_test_support.h"

namespace tessera {
namespace {

using definition_test::RecordingSink;
using platform::support::TestTempDir;

// Each test runs against a temporary folder that is opened as an archive, so the names given to
// the load functions are relative to that folder. The tables and the sink used by the tests come
// from the base fixture.
class DefinitionFiles : public definition_test::DefinitionTest {
  protected:
    // The support library is reset before the archive is opened, so that nothing an earlier test
    // left behind is searched as well. TearDown undoes the steps in the opposite order.
    void SetUp() override {
        DefinitionTest::SetUp();
        platform::support::ResetSupportLibrary();
        platform::support::ArchiveHandle handle = 0;
        ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 0, &handle));
    }
    void TearDown() override {
        platform::support::CloseAllArchives();
        platform::support::ResetSupportLibrary();
        DefinitionTest::TearDown();
    }
    // Files written after the archive was opened are found as well: reopen it.
    void Write(const char* name, const std::string& text) {
        // The handle is not kept: closing goes through CloseAllArchives, which also closes the
        // archive SetUp opened, so one archive at a time is open on the folder.
        dir_.Write(name, text);
        platform::support::CloseAllArchives();
        platform::support::ArchiveHandle handle = 0;
        ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 0, &handle));
    }

    // Being a member, the folder is destroyed after TearDown has run, when the archive over it is
    // closed already.
    TestTempDir dir_;
};

TEST_F(DefinitionFiles, UnreadableListedFileLeavesTheOthers) {
    Write("ui/one.frames", "Define \"Frame\" \"One\" { }");
    Write("ui/three.frames", "Strings { Three \"3\", } Define \"Frame\" \"Three\" { }");
    // The list mixes both line endings, a blank line, leading spaces and a last line without a
    // newline. The missing file stands in the middle, so the good last file decides the answer.
    Write("ui/list.txt", "ui\\one.frames\r\n\r\n  ui\\missing.frames\nui\\three.frames");
    EXPECT_TRUE(LoadDefinitionFiles("ui\\list.txt", &strings, &definitions, &sink));
    EXPECT_NE(definitions.Find("One"), nullptr);
    EXPECT_NE(definitions.Find("Three"), nullptr);
    // Stored as Three and looked up as three: string names are found whatever their case.
    ASSERT_NE(strings.Find("three"), nullptr);
    EXPECT_EQ(sink.CountContaining("ui\\missing.frames"), 1u) << sink.All();

    // With the missing file last, the answer turns false although one.frames still loads.
    Write("ui/list.txt", "ui\\one.frames\nui\\missing.frames\n");
    EXPECT_FALSE(LoadDefinitionFiles("ui\\list.txt", &strings, &definitions, &sink));  // the last one's answer
    EXPECT_FALSE(LoadDefinitionFiles("ui\\nolist.txt", &strings, &definitions, &sink));
    EXPECT_FALSE(LoadDefinitionFiles(nullptr, &strings, &definitions, &sink));
}

TEST_F(DefinitionFiles, FirstLoadedDefinitionWinsAndTheSecondIsReported) {
    // Width and Title differ between the two files, so the values found later tell which file's
    // entry was kept.
    Write("a.frames", "ImageLayer \"Face\" { } Define \"Frame\" \"Menu\" { Width 1, } Strings { Title \"first\", }");
    Write("b.frames", "Define \"Frame\" \"Menu\" { Width 2, } Strings { Title \"second\", }");
    Write("list.txt", "a.frames\nb.frames\n");
    ASSERT_TRUE(LoadDefinitionFiles("list.txt", &sink));
    EXPECT_EQ(dynamic_cast<FrameDefinition&>(*FindDefinition("Menu")).width, 1.0f);
    EXPECT_EQ(sink.CountContaining("\"Menu\" defined again"), 1u) << sink.All();
    // The buffer starts filled to show whether a call wrote to it. A size of 4 leaves room for
    // three characters and the terminator, hence "fir"; an unknown name empties the buffer, while
    // an empty name leaves it untouched.
    char text[16] = "untouched";
    EXPECT_EQ(GetDefinitionString("title", text, sizeof text), 1);
    EXPECT_STREQ(text, "first");
    EXPECT_EQ(GetDefinitionString("Title", text, 4), 1);
    EXPECT_STREQ(text, "fir");
    EXPECT_EQ(GetDefinitionString("Nothing", text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "untouched");
    EXPECT_EQ(GetDefinitionString("", text, sizeof text), 0);
    EXPECT_STREQ(text, "untouched");

    // Reloading replaces the definitions and the layers (reported neither) and keeps the creators.
    sink.reports.clear();
    ASSERT_TRUE(LoadDefinitionFiles("list.txt", &sink));
    EXPECT_EQ(sink.reports.size(), 2u) << sink.All();  // b.frames's Menu and Title again
    EXPECT_NE(FindDefinition("Menu"), nullptr);
    // The two names differ only in case, so the second registration replaces the first. The third
    // field is what the lookup hands back through its pointer.
    const CreatorRecord first{"Menu", nullptr, 1};
    const CreatorRecord second{"menu", nullptr, 2};
    ASSERT_TRUE(RegisterFrameCreators(&first, 1));
    ASSERT_TRUE(RegisterFrameCreators(&second, 1));
    EXPECT_FALSE(RegisterFrameCreators(nullptr, 0));
    // With a.frames gone from the list, width 2 shows that the load dropped the old Menu; had it
    // been kept, the first entry would have won with width 1.
    Write("list.txt", "b.frames\n");
    ASSERT_TRUE(LoadDefinitionFiles("list.txt", &sink));
    EXPECT_EQ(dynamic_cast<FrameDefinition&>(*FindDefinition("Menu")).width, 2.0f);
    std::uint32_t value = 0;
    FindFrameCreator("MENU", 1, &value);
    EXPECT_EQ(value, 2u);  // the last registration won
}

TEST_F(DefinitionFiles, IncludedDefinitionsServeTheLoadAndVanish) {
    // Both included files define Template, with width 4 here and 5 in the second. Own must come
    // out with 4, as the first include wins the lookup.
    Write("ui/common.frames", R"(Strings { Shared "yes", Title "common", }
Define "Frame" "Template" { Width 4, Define "Frame" "Part" { } }
ImageLayer "Kept" { File "k.tga", })");
    Write("ui/more.frames", "Define \"Frame\" \"Template\" { Width 5, }");
    Write("ui/main.frames", R"(Strings { Title "main", }
Include "ui\common.frames",
Include "ui\more.frames",
Define "Frame" "Own" From WithChildren "Template" { }
Define "Frame" "Template" { }
Define "Frame" "NotReached" { })");
    ASSERT_TRUE(LoadDefinitionFile("ui\\main.frames", &strings, &definitions, &sink));
    ASSERT_NE(Frame("Own"), nullptr);
    EXPECT_EQ(Frame("Own")->width, 4.0f);
    EXPECT_EQ(Frame("Own")->Children().size(), 1u);
    EXPECT_EQ(definitions.Count(), 1u);
    // The included texts stay, unlike the definitions; the including file's own text wins.
    EXPECT_EQ(strings.Count(), 2u);
    ASSERT_NE(strings.Find("shared"), nullptr);
    EXPECT_EQ(strings.Find("shared")->value, "yes");
    ASSERT_NE(strings.Find("title"), nullptr);
    EXPECT_EQ(strings.Find("title")->value, "main");
    EXPECT_TRUE(FindImageLayer("/Kept"));  // layers stay registered
    // Two includes with the same name do not clash; a name of the including file does.
    EXPECT_EQ(sink.CountContaining("ui\\main.frames(5)"), 1u) << sink.All();
    EXPECT_EQ(sink.reports.size(), 1u) << sink.All();

    // Listed, the file's included texts reach the registry's strings.
    Write("ui/list.txt", "ui\\main.frames\n");
    ASSERT_TRUE(LoadDefinitionFiles("ui\\list.txt", &sink));
    char text[16] = "";
    EXPECT_EQ(GetDefinitionString("Shared", text, sizeof text), 1);
    EXPECT_STREQ(text, "yes");
}

TEST_F(DefinitionFiles, IncludesThatCouldNeverEndOrLeaveTheDataAreRefused) {
    // The include names its own file in other letters and must still be recognised. Its refusal
    // ends the file, so Before is kept and After is never read, yet the load answers true because
    // the file could be read.
    Write("self.frames", "Define \"Frame\" \"Before\" { }\nInclude \"SELF.frames\",\nDefine \"Frame\" \"After\" { }");
    Write("loop_a.frames", "Include \"loop_b.frames\",");
    Write("loop_b.frames", "Include \"loop_a.frames\",");
    Write("escape.frames", "Include \"..\\secret.frames\",");
    ASSERT_TRUE(LoadDefinitionFile("self.frames", &strings, &definitions, &sink));
    EXPECT_NE(definitions.Find("Before"), nullptr);
    EXPECT_EQ(definitions.Find("After"), nullptr);
    EXPECT_EQ(sink.CountContaining("self.frames(2): include \"SELF.frames\" refused"), 1u) << sink.All();
    EXPECT_TRUE(LoadDefinitionFile("loop_a.frames", &strings, &definitions, &sink));
    // The sink is not cleared between these loads, so the count covers the self include as well as
    // the loop.
    EXPECT_EQ(sink.CountContaining("being read already"), 2u) << sink.All();
    EXPECT_TRUE(LoadDefinitionFile("escape.frames", &strings, &definitions, &sink));
    EXPECT_EQ(sink.CountContaining("leaves the data folders"), 1u) << sink.All();
    EXPECT_FALSE(IsDataFileName("/etc/passwd"));
    EXPECT_FALSE(IsDataFileName("c:\\x"));
    EXPECT_FALSE(IsDataFileName("ui/../../x"));
    // Two dots matter only as a whole path part; a name that merely begins with them is accepted.
    EXPECT_TRUE(IsDataFileName("ui\\frames\\..x.frames"));
}

TEST_F(DefinitionFiles, StringBlocks) {
    // Inside one block the later Title wins, unlike between files, where the first one does. Width
    // is a keyword elsewhere but a plain name here. Title, Width and Plain make the count of 3,
    // since Empty is reported and left out.
    ASSERT_TRUE(Load(R"(Strings {
    Title "one",
    Width "a keyword's spelling",
    Title "two",
    Empty "",
    Plain "ok",
})"));
    EXPECT_EQ(strings.Find("Title")->value, "two");
    EXPECT_EQ(strings.Find("Width")->value, "a keyword's spelling");
    EXPECT_EQ(strings.Find("Empty"), nullptr);
    EXPECT_EQ(strings.Count(), 3u);
    EXPECT_EQ(sink.CountContaining("test.frames(4): string Title given twice"), 1u) << sink.All();
    EXPECT_EQ(sink.CountContaining("test.frames(5): string Empty has no value"), 1u) << sink.All();
}

TEST_F(DefinitionFiles, TokenThatBeginsNoStatementEndsTheFileQuietly) {
    // Width is a known keyword that opens no statement at file level, so reading stops there
    // without a report and the load still succeeds.
    ASSERT_TRUE(Load("Define \"Frame\" \"Kept\" { }\nWidth 1,\nDefine \"Frame\" \"Lost\" { }"));
    EXPECT_NE(definitions.Find("Kept"), nullptr);
    EXPECT_EQ(definitions.Find("Lost"), nullptr);
    EXPECT_EQ(sink.All(), "");
    // A file that ends inside a block says so once.
    ASSERT_TRUE(Load("Define \"Frame\" \"Open\" { Width 1,"));
    EXPECT_EQ(sink.CountContaining("unexpected end"), 1u) << sink.All();
}

// Memory that runs out while a file is read fails that file with a report; the program goes on.
TEST_F(DefinitionFiles, AllocationFailureFailsTheLoad) {
    // The watch is called once the file has been read, so throwing from it acts like memory
    // running out late in the load.
    struct RunsOutOfMemory final : DefinitionFileWatch {
        void FileLoaded(DefinitionStringTable&, DefinitionTable&, const char*,
                        DefinitionErrorSink&) override {
            throw std::bad_alloc();
        }
    };
    // Static, so that the object is still alive for as long as the port may refer to it.
    static RunsOutOfMemory outOfMemory;
    DefinitionFileWatchPort::Install(outOfMemory);
    Write("a.frames", "Define \"Frame\" \"A\" { }");
    EXPECT_FALSE(LoadDefinitionFile("a.frames", &strings, &definitions, &sink));
    // A had been read before the throw, so the empty table shows that a failed load does not leave
    // half its results behind.
    EXPECT_TRUE(definitions.IsEmpty());
    EXPECT_EQ(sink.CountContaining("out of memory"), 1u);
    // The watch has to go before the next load, which would otherwise throw again.
    DefinitionFileWatchPort::TakeBack();
    EXPECT_TRUE(LoadDefinitionFile("a.frames", &strings, &definitions, &sink));
    EXPECT_NE(definitions.Find("A"), nullptr);
}

TEST_F(DefinitionFiles, SavedFileReadsBackAndFailuresLeaveNoFile) {
    ASSERT_TRUE(Load("Strings { A \"b\", } Define \"Frame\" \"F\" { Width 1, Define \"Frame\" \"C\" { } }"));
    const std::string path = dir_ / "saved.frames";
    ASSERT_TRUE(SaveDefinitionFile(path.c_str(), &strings, &definitions, &sink));
    // The file was saved straight to disk, past the open archive. Writing the same text through
    // the fixture reopens the archive so that the load can find it. The lambda has read the whole
    // text before Write opens the same file for writing.
    Write("saved.frames", [&] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }());
    // Fresh tables make sure that the comparison sees only what came back from the saved file.
    DefinitionStringTable strings2;
    DefinitionTable definitions2;
    ASSERT_TRUE(LoadDefinitionFile("saved.frames", &strings2, &definitions2, &sink));
    EXPECT_TRUE(definition_test::SameTables(strings, definitions, strings2, definitions2));

    // The parent folder does not exist, so the save must fail, name the path in one report and
    // create nothing.
    const std::string nowhere = dir_ / "no/such/folder/x.frames";
    EXPECT_FALSE(SaveDefinitionFile(nowhere.c_str(), &strings, &definitions, &sink));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(sink.CountContaining(nowhere), 1u);
    EXPECT_FALSE(SaveDefinitionFile("", &strings, &definitions, &sink));

    // No string block for an empty table; children one tab in.
    DefinitionWriter writer;
    writer.WriteStringBlock(DefinitionStringTable());
    EXPECT_EQ(writer.Text(), "");
    writer.WriteDefinitions(definitions);
    EXPECT_NE(writer.Text().find("\n\tDefine \"Frame\" \"C\" {\n"), std::string::npos) << writer.Text();
}

TEST(DefinitionList, NamesPerLine) {
    RecordingSink sink;
    // Blanks around a name are trimmed and the blank line is skipped in silence. The name with
    // ".." and the absolute one give the two reports, and the last line counts without a newline.
    const auto files = SplitDefinitionList(" a.frames \r\n\r\n\tb\\c.frames\n..\\up.frames\n/abs\nlast", sink);
    EXPECT_EQ(files, (std::vector<std::string>{"a.frames", "b\\c.frames", "last"}));
    EXPECT_EQ(sink.reports.size(), 2u);
    EXPECT_TRUE(SplitDefinitionList("", sink).empty());
    // The name of 300 characters is over the limit of 259, so only "ok" remains.
    EXPECT_EQ(SplitDefinitionList((std::string(300, 'x') + "\nok").c_str(), sink).size(), 1u);
}

}  // namespace
}  // namespace tessera
