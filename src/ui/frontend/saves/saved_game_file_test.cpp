/*
 * Builds one valid save in memory, checks that it reads back field by field, then changes it in
 * one way at a time to see which changes are refused. Most cases alter the header before it is
 * written; the slot count, cut file and foreign marker cases alter the finished bytes, since the
 * writer does not produce such files. The last test goes through the disk, with a new folder and
 * the build limit.
 */
#include "ui/frontend/saves/saved_game_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/objects/memory_stream.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::frontend {
namespace {

// This header has to pass every check of the reader: a refusal case proves its rule only if its
// one change is the sole reason to refuse.
SavedGameHeader SampleHeader() {
    GameDescription setup;
    SetDescriptionText(setup.name, "Evening game");
    SetDescriptionText(setup.mapPath, "maps\\demo.tmap");
    SetDescriptionText(setup.hostName, "Host");
    setup.speedIndex = 2;
    SavedGameHeader header;
    // The map path is held twice, in the setup record and in the header; the path cases below
    // change only the header's.
    header.mapPath = "maps\\demo.tmap";
    WriteGameDescription(header.setupRecord, setup);
    SetupSlotList slots;
    slots.records.push_back({3, 100, kSlotOccupied, kControllerHuman, 0, 0, 1});
    slots.records.push_back({0, 255, kSlotOccupied, kControllerComputer, 1, 1, 2});
    slots.mapPlayerCount = 2;
    header.slotBytes = WriteSetupSlotList(slots);
    // Four different values, so two fields swapped between writer and reader would show.
    header.gameTime = 11;
    header.mapCheckValue = 22;
    header.networkStartValue = 33;
    header.unusedValue = 44;
    header.description = "Before the bridge";
    return header;
}

// Different non-zero bytes, so a body offset wrong by even one byte would show.
const std::vector<std::uint8_t> kBody = {9, 8, 7, 6, 5};

TEST(SavedGameFile, TheHeaderReadsBackAsWrittenWithTheGamesPartsAfterIt) {
    const SavedGameHeader header = SampleHeader();
    SavedGameFile file;
    // The bytes are a temporary that is gone after this line, so the Body() check at the end also
    // proves that the reader keeps its own copy.
    ASSERT_EQ(file.ReadHeader(WriteSavedGameBytes(header, kBody, 4482)), 1);
    EXPECT_TRUE(file.valid());
    EXPECT_EQ(file.mapPath(), header.mapPath);
    EXPECT_EQ(file.description(), header.description);
    EXPECT_EQ(file.setupRecord(), header.setupRecord);
    EXPECT_EQ(file.GetSetupGameName(), "Evening game");
    EXPECT_EQ(file.GetSetupLastText(), "Host");
    EXPECT_EQ(file.slots().records.size(), 2u);
    // Written in the order gameTime, mapCheckValue, networkStartValue, unusedValue.
    EXPECT_EQ(file.gameTime(), 11u);
    EXPECT_EQ(file.mapCheckValue(), 22u);
    EXPECT_EQ(file.networkStartValue(), 33u);
    EXPECT_EQ(file.unusedValue(), 44u);
    EXPECT_EQ(file.build(), 4482u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.Body().begin(), file.Body().end()), kBody);
}

// Each case changes the sample header or its bytes and says whether the file still reads.
struct HeaderCase {
    const char* what;
    std::function<void(SavedGameHeader&)> change;
    // The build given to WriteSavedGameBytes; WriteSavedGameFile takes none and writes a fixed
    // one.
    std::uint32_t build;
    bool reads;
};

TEST(SavedGameFile, TheReaderAcceptsAndRefusesByItsRules) {
    const HeaderCase cases[] = {
        {"the newest readable build", [](SavedGameHeader&) {}, 4482, true},
        {"a build after it", [](SavedGameHeader&) {}, 4483, false},
        {"128 slot bytes, the list padded with zeros", [](SavedGameHeader& h) { h.slotBytes.resize(128, 0); },
         4482, true},
        {"padding that is not zero",
         [](SavedGameHeader& h) {
             // The sample's two records take 21 bytes, so the last of these 100 lies in the
             // padding and not in the list.
             h.slotBytes.resize(100, 0);
             h.slotBytes.back() = 1;
         },
         4482, false},
        {"no slot records", [](SavedGameHeader& h) { h.slotBytes = WriteSetupSlotList({}); }, 4482, false},
        {"an empty map path", [](SavedGameHeader& h) { h.mapPath.clear(); }, 4482, true},
        {"an empty description", [](SavedGameHeader& h) { h.description.clear(); }, 4482, true},
        {"an absolute map path", [](SavedGameHeader& h) { h.mapPath = "/etc/passwd"; }, 4482, false},
        {"a map path climbing out", [](SavedGameHeader& h) { h.mapPath = "maps\\..\\..\\x.tmap"; }, 4482,
         false},
        {"a drive in the map path", [](SavedGameHeader& h) { h.mapPath = "C:maps\\x.tmap"; }, 4482, false},
        {"a setup of speed 3",
         [](SavedGameHeader& h) {
             GameDescription d;
             // The record is held as bytes, so it is decoded, changed and encoded again. A failed
             // ASSERT leaves only this lambda; the case loop goes on.
             ASSERT_TRUE(ReadGameEntry(h.setupRecord, d));
             d.speedIndex = 3;
             WriteGameDescription(h.setupRecord, d);
         },
         4482, false},
        {"a setup without a host name",
         [](SavedGameHeader& h) {
             GameDescription d;
             ASSERT_TRUE(ReadGameEntry(h.setupRecord, d));
             d.hostName = {};
             WriteGameDescription(h.setupRecord, d);
         },
         4482, false},
    };
    for (const HeaderCase& c : cases) {
        // Each case starts from a fresh header and reader, so no change carries over to the next.
        SavedGameHeader header = SampleHeader();
        c.change(header);
        SavedGameFile file;
        EXPECT_EQ(file.ReadHeader(WriteSavedGameBytes(header, kBody, c.build)) == 1, c.reads) << c.what;
        EXPECT_EQ(file.valid(), c.reads) << c.what;
        if (c.reads) {
            EXPECT_EQ(file.mapPath(), header.mapPath) << c.what;
            EXPECT_EQ(file.description(), header.description) << c.what;
        }
    }
}

TEST(SavedGameFile, ASlotCountAbove128IsRefusedBeforeItsBytesAreRead) {
    std::vector<std::uint8_t> bytes = WriteSavedGameBytes(SampleHeader(), kBody, 4482);
    // The slot count follows the marker part (12 bytes), the map path and the 184-byte entry.
    const std::size_t at = 12 + std::strlen("maps\\demo.tmap") + 1 + 184;
    // The first count above the limit and the largest a uint16 holds.
    for (const std::uint16_t count : {std::uint16_t{129}, std::uint16_t{0xFFFF}}) {
        std::vector<std::uint8_t> changed = bytes;
        // The path takes 15 bytes with its terminator, so the count sits at 12 + 15 + 184 = 211,
        // lowest byte first: 129 becomes 0x81, 0x00.
        changed[at] = static_cast<std::uint8_t>(count);
        changed[at + 1] = static_cast<std::uint8_t>(count >> 8);
        // Enough bytes follow for any count: only the limit refuses it.
        changed.resize(changed.size() + 0x10000, 0);
        SavedGameFile file;
        EXPECT_EQ(file.ReadHeader(changed), 0) << count;
        EXPECT_FALSE(file.valid());
    }
}

TEST(SavedGameFile, EveryCutHeaderAndAForeignFileAreRefused) {
    // The body is empty so that each shorter length cuts into the header; with a body, a cut
    // inside it would leave a header that still reads.
    const std::vector<std::uint8_t> bytes = WriteSavedGameBytes(SampleHeader(), {}, 4482);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SavedGameFile file;
        EXPECT_EQ(file.ReadHeader(std::span(bytes).first(size)), 0) << size;
    }
    std::vector<std::uint8_t> foreign = bytes;
    // Only the marker's lowest byte changes, so nothing but the marker test can refuse the file.
    foreign[0] ^= 0xFF;
    SavedGameFile file;
    EXPECT_EQ(file.ReadHeader(foreign), 0);
}

TEST(SavedGameFile, AFileWrittenToANewFolderReadsBackAndItsBuildIsChecked) {
    platform::support::TestTempDir folder;
    // The Saves folder does not exist yet, so the write has to make it.
    const std::string path = folder.path() + "/Saves/one.tsav";
    ASSERT_TRUE(WriteSavedGameFile(path.c_str(), SampleHeader(), kBody));
    // The file names build 4482: a limit equal to it accepts, and one below it refuses.
    EXPECT_TRUE(HasSavedGameBuild(path.c_str(), 4482));
    EXPECT_FALSE(HasSavedGameBuild(path.c_str(), 4481));
    SavedGameFile file;
    ASSERT_EQ(file.ReadHeader(path.c_str()), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(file.Body().begin(), file.Body().end()), kBody);
    // No leftover temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() + "/Saves"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(SavedGameFile().ReadHeader((folder.path() + "/none.tsav").c_str()), 0);
}

}  // namespace
}  // namespace tessera::frontend
