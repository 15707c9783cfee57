#include "platform/support/archive_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/memory.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {
namespace {

std::string LoadMember(const char* name) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!LoadArchiveFile(name, &data, &size)) return "<missing>";
    std::string bytes(data, size);
    FreeFileData(data);
    return bytes;
}

std::string ReadPlain(const std::string& path) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!LoadFile(path.c_str(), &data, &size)) return "<missing>";
    std::string bytes(data, size);
    FreeFileData(data);
    return bytes;
}

class ArchiveWriterTest : public testing::Test {
  protected:
    void SetUp() override { ResetSupportLibrary(); }
    void TearDown() override { ResetSupportLibrary(); }
    TestTempDir dir_;
};

TEST_F(ArchiveWriterTest, ArchiveReaderFindsEveryMemberAfterTheHeader) {
    const std::string header = "HM5Q header words";
    const std::vector<ArchiveMember> members = {
        {"map.info", std::string("info\0bytes", 10)},
        {"map.terrain", std::string(70000, '\x7f')},
        {"empty.part", ""},
        {"folder/nested.txt", "inner"},
    };
    const std::string path = dir_ / "made.tmap";
    ASSERT_TRUE(WriteArchive(path.c_str(), header, 512, members));

    const std::string file = ReadPlain(path);
    ASSERT_GT(file.size(), 512u);
    EXPECT_EQ(file.substr(0, header.size()), header);
    EXPECT_EQ(file.substr(header.size(), 512 - header.size()), std::string(512 - header.size(), '\0'));

    ArchiveHandle handle = 0;
    ASSERT_TRUE(OpenArchive(path.c_str(), 0, 0, &handle));
    for (const ArchiveMember& member : members)
        EXPECT_EQ(LoadMember(member.name.c_str()), member.bytes) << member.name;
    EXPECT_EQ(LoadMember("folder\\NESTED.txt"), "inner");
    EXPECT_TRUE(CloseArchive(handle));
}

TEST_F(ArchiveWriterTest, SameMembersGiveTheSameBytesInTheGivenOrder) {
    const std::vector<ArchiveMember> ab = {{"a", "1"}, {"b", "22"}};
    const std::vector<ArchiveMember> ba = {{"b", "22"}, {"a", "1"}};
    const auto first = FormatArchive("H", 16, ab);
    const auto again = FormatArchive("H", 16, ab);
    const auto swapped = FormatArchive("H", 16, ba);
    ASSERT_TRUE(first && again && swapped);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *swapped);
    // The first member's local record follows the header area directly.
    EXPECT_EQ(first->substr(16, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(first->find("a"), 16u + 30u);
}

// The demo map file was written by the map tools from the same form: its members, packed again in
// the file's own order, give the file byte for byte.
TEST_F(ArchiveWriterTest, RepacksTheDemoMapByteForByte) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    const std::string demo = std::string(source != nullptr ? source : ".") + "/data/maps/demo.tmap";
    const std::string original = ReadPlain(demo);
    ASSERT_NE(original, "<missing>");
    ArchiveHandle handle = 0;
    ASSERT_TRUE(OpenArchive(demo.c_str(), 0, 0, &handle));
    std::vector<ArchiveMember> members;
    for (const char* name : {"map.doodads", "map.info", "map.strings", "map.terrain", "map.triggers",
                             "map.triggertexts", "map.tsl", "map.units", "map_preview.tga"})
        members.push_back({name, LoadMember(name)});
    CloseArchive(handle);
    const std::size_t headerEnd = original.find('\0', 8) + 9;
    const auto repacked = FormatArchive(original.substr(0, headerEnd), 512, members);
    ASSERT_TRUE(repacked.has_value());
    EXPECT_TRUE(*repacked == original);
}

TEST_F(ArchiveWriterTest, RefusesWhatAZipCannotHold) {
    struct Case {
        const char* what;
        std::string header;
        std::vector<ArchiveMember> members;
    };
    const std::vector<Case> cases = {
        {"a header longer than its area", std::string(17, 'h'), {{"a", "1"}}},
        {"a member without a name", "", {{"", "1"}}},
        {"a name longer than the name field", "", {{std::string(0x10000, 'n'), "1"}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(FormatArchive(c.header, 16, c.members).has_value()) << c.what;
}

TEST_F(ArchiveWriterTest, AFailedWriteLeavesTheOldFile) {
    const std::string path = dir_.Write("kept.tmap", "old archive");
    // A header too long for its area cannot be formed: nothing is written.
    EXPECT_FALSE(WriteArchive(path.c_str(), std::string(600, 'h'), 512, {{"a", "1"}}));
    EXPECT_EQ(ReadPlain(path), "old archive");
    // A folder that does not exist cannot take the temporary file either.
    EXPECT_FALSE(WriteArchive((dir_ / "missing/new.tmap").c_str(), "", 512, {{"a", "1"}}));
}

}  // namespace
}  // namespace tessera::platform::support
