/*
 * Tests the map header on three levels: bytes in memory, records filled from map information, and
 * map files on disk. The memory tests go through ParseBytes and Written, which wrap Parse and
 * Write around a stream. The file tests work in a temporary folder, because Refresh rewrites the
 * file it is given. Two of them compare file bytes before and after, to show that what lies behind
 * the header, or the entire file after a refusal, stays as it was.
 */
#include "world/map/map_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/desktop_test_support.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"
#include "world/world_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing_support::Bytes;
using testing_support::MapFixture;

int ParseBytes(const Bytes& bytes, MapHeader& header) {
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return MapHeader::Parse(stream, header);
}

Bytes Written(const MapHeader& header) {
    MemoryStream stream;
    MapHeader::Write(stream, header);
    return testing_support::StreamBytes(stream);
}

TEST(MapHeaderTest, GoldenHeaderParsesAndWritesTheSameBytes) {
    const Bytes golden = MapFixture("header.bin");
    ASSERT_GE(golden.size(), 4u);
    // The magic is written low byte first, so Q5MH shows up reversed in the file.
    EXPECT_EQ(std::string(golden.begin(), golden.begin() + 4), "HM5Q");
    MapHeader header;
    ASSERT_EQ(ParseBytes(golden, header), 1);
    EXPECT_STREQ(header.name, "Twin Rivers");
    EXPECT_EQ(header.flags, 2068u);
    EXPECT_EQ(header.playerCount, 2);
    // Equal bytes pin the field order and the name's terminator, which the checks of single fields
    // would not.
    EXPECT_EQ(Written(header), golden);
}

TEST(MapHeaderTest, WrongMagicOrReservedWordIsRefused) {
    MapHeader source;
    std::strcpy(source.name, "x");
    const Bytes good = Written(source);
    Bytes reserved = good;
    // Byte 4 is the first of the reserved word, right behind the four bytes of the magic.
    reserved[4] = 1;
    Bytes magic = good;
    magic[0] = 'X';
    MapHeader header;
    EXPECT_EQ(ParseBytes(reserved, header), 0);
    // The magic is stored before the reserved word is tested, so the refused record already holds
    // it.
    EXPECT_EQ(header.magic, CodeFromString("Q5MH"));
    EXPECT_EQ(ParseBytes(magic, header), 0);
    // One byte less cuts into playerCount, the last field.
    EXPECT_EQ(ParseBytes(Bytes(good.begin(), good.end() - 1), header), 0);
    EXPECT_EQ(ParseBytes(good, header), 1);
}

class MapHeaderFileTest : public testing_support::DesktopTest {
  protected:
    void TearDown() override {
        // Closed first, so that no archive of a test is still open when the base class tears down.
        platform::support::CloseAllArchives();
        DesktopTest::TearDown();
    }
    // Refresh writes to its file, so tests work on a copy. Parent folders are made first, which
    // lets the new name lie in a subfolder, as in sub/b.tmap.
    std::string CopyFixture(const std::string& name, const std::string& as) {
        const std::string path = Path(as);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(testing_support::MapFixturePath(name), path);
        return path;
    }
};

TEST_F(MapHeaderFileTest, NamesAreCutSoTheHeaderFitsTheBytesReadersTake) {
    for (const std::size_t length : {0u, 95u, 96u, 200u}) {
        MapHeader header;
        // At most 99 characters, so that the text and its terminator fit the 100 bytes of the
        // field; length 200 gives 99.
        const std::string name(std::min<std::size_t>(length, 99), 'n');
        std::strcpy(header.name, name.c_str());
        header.playerCount = 3;
        Bytes bytes = Written(header);
        EXPECT_LE(bytes.size(), 112u) << length;
        bytes.resize(112 + 16, 0);  // a map file goes on after its header
        const std::string path =
            temp_.Write("map" + std::to_string(length) + ".tmap", std::string(bytes.begin(), bytes.end()));
        MapHeader read;
        ASSERT_EQ(MapHeader::ReadFromMap(path.c_str(), read), 1) << length;
        // Lengths 0 and 95 come back whole, 96 and 99 come back as 95.
        EXPECT_EQ(std::string(read.name), name.substr(0, 95)) << length;
        EXPECT_EQ(read.playerCount, 3) << length;
    }
    // 17 zero bytes, the size of a header with an empty name: too short for the area readers take.
    const std::string shortFile = temp_.Write("short.tmap", std::string(Written(MapHeader{}).size(), '\0'));
    MapHeader read;
    EXPECT_EQ(MapHeader::ReadFromMap(shortFile.c_str(), read), 0);
    EXPECT_EQ(MapHeader::ReadFromMap(Path("absent.tmap").c_str(), read), 0);
}

TEST(MapHeaderTest, FillCountsTypeOnePlayersAndResolvesTheName) {
    auto info = std::make_unique<MapInfo>();
    std::strcpy(info->name, "MAPTEXT_2");
    info->flags = 0x814;
    for (const int type : {1, 2, 1}) {
        MapPlayer player;
        player.type = type;
        info->players.push_back(player);
    }
    MapStrings strings;
    strings.Add("One");
    // Reference numbers count from 1, so MAPTEXT_2 means this second string.
    strings.Add("Resolved name");
    MapHeader header;
    MapHeader::Fill(*info, &strings, header);
    EXPECT_EQ(header.magic, CodeFromString("Q5MH"));
    EXPECT_STREQ(header.name, "Resolved name");
    EXPECT_EQ(header.flags, 0x814u);
    EXPECT_EQ(header.playerCount, 2);
    // Without strings the reference stays as it is.
    MapHeader::Fill(*info, nullptr, header);
    EXPECT_STREQ(header.name, "MAPTEXT_2");
    info->players.clear();
    MapHeader::Fill(*info, nullptr, header);
    EXPECT_EQ(header.playerCount, 0);
}

TEST_F(MapHeaderFileTest, RefreshRewritesOnlyTheHeaderFromTheMapsOwnParts) {
    const std::string path = CopyFixture("refresh.tmap", "maps/Rivers.TMAP");
    const Bytes before = testing_support::ReadFileBytes(path);
    ASSERT_NE(MapHeader::Refresh(path.c_str()), 0);
    MapHeader header;
    ASSERT_EQ(MapHeader::ReadFromMap(path.c_str(), header), 1);
    EXPECT_STREQ(header.name, "Twin Rivers");
    EXPECT_EQ(header.flags, 2068u);
    EXPECT_EQ(header.playerCount, 2);
    const Bytes after = testing_support::ReadFileBytes(path);
    ASSERT_EQ(after.size(), before.size());
    const std::size_t headerSize = Written(header).size();
    EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(headerSize), after.end(),
                           before.begin() + static_cast<std::ptrdiff_t>(headerSize)));
}

TEST_F(MapHeaderFileTest, RefreshRefusesWithoutWriting) {
    // The archive follows the short old header directly: the longer new one would overwrite it.
    const std::string tight = CopyFixture("tight.tmap", "tight.tmap");
    // The same contents refresh well under a .tmap name, so the extension alone causes this
    // refusal.
    const std::string other = CopyFixture("refresh.tmap", "refresh.map");
    // These 115 bytes are enough for the read, so the refusal comes from the magic.
    const std::string stale = temp_.Write("stale.tmap",
                                          "not a map file at all, but long enough to hold a header area"
                                          " of one hundred and twelve bytes, which it does by now.");
    for (const std::string& path : {tight, other, stale}) {
        const Bytes before = testing_support::ReadFileBytes(path);
        EXPECT_EQ(MapHeader::Refresh(path.c_str()), 0) << path;
        EXPECT_EQ(testing_support::ReadFileBytes(path), before) << path;
    }
}

TEST_F(MapHeaderFileTest, RefreshFolderVisitsEveryMapFile) {
    const std::string a = CopyFixture("refresh.tmap", "a.tmap");
    const std::string b = CopyFixture("refresh.tmap", "sub/b.tmap");
    // Refresh refuses this one; by name it comes between the other two, and the run still returns
    // 1.
    CopyFixture("tight.tmap", "c.tmap");
    EXPECT_EQ(RefreshMapHeadersInFolder(temp_.path().c_str()), 1);
    for (const std::string& path : {a, b}) {
        MapHeader header;
        ASSERT_EQ(MapHeader::ReadFromMap(path.c_str(), header), 1);
        EXPECT_STREQ(header.name, "Twin Rivers") << path;
    }
}

}  // namespace
}  // namespace tessera
