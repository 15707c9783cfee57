#include "platform/support/archive_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

std::uint32_t ReadLittle(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The member names of a zip's central directory in its order, read from the end record. The test
// takes them from the file so that a part the map tools add is repacked too.
std::vector<std::string> CentralDirectoryNames(const std::string& file) {
    constexpr std::size_t kEndRecord = 22, kEntry = 46;
    std::vector<std::string> names;
    if (file.size() < kEndRecord || file.compare(file.size() - kEndRecord, 4, "PK\x05\x06") != 0)
        return names;
    const std::size_t end = file.size() - kEndRecord;
    const std::uint32_t count = ReadLittle(file, end + 10, 2);
    // The directory ends where the end record starts; its recorded offset counts from the zip's
    // start, which follows the map's header area.
    const std::uint32_t directorySize = ReadLittle(file, end + 12, 4);
    if (directorySize > end) return names;
    std::size_t at = end - directorySize;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + kEntry > end || file.compare(at, 4, "PK\x01\x02") != 0) return {};
        const std::size_t nameLength = ReadLittle(file, at + 28, 2);
        const std::size_t skipped = ReadLittle(file, at + 30, 2) + ReadLittle(file, at + 32, 2);
        if (at + kEntry + nameLength + skipped > end) return {};
        names.push_back(file.substr(at + kEntry, nameLength));
        at += kEntry + nameLength + skipped;
    }
    return names;
}

// The demo map file was written by the map tools from the same form: its members, packed again in
// the file's own order, give the file byte for byte.
TEST_F(ArchiveWriterTest, RepacksTheDemoMapByteForByte) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    const std::string demo = std::string(source != nullptr ? source : ".") + "/data/maps/demo.tmap";
    const std::string original = ReadPlain(demo);
    ASSERT_NE(original, "<missing>");
    const std::vector<std::string> names = CentralDirectoryNames(original);
    // The preview's marker file is one of the parts, so the repack covers it as well.
    ASSERT_NE(std::find(names.begin(), names.end(), "map.icons"), names.end());
    ArchiveHandle handle = 0;
    ASSERT_TRUE(OpenArchive(demo.c_str(), 0, 0, &handle));
    std::vector<ArchiveMember> members;
    for (const std::string& name : names) members.push_back({name, LoadMember(name.c_str())});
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
