/*
 * Checks the map information record by reading stored files of several versions, writing records
 * back and comparing bytes. Most cases go through ReadBytes, which runs MapInfo::Read over a byte
 * buffer, and Written, which serializes a record so that two of them can be compared as bytes.
 * Prefilled supplies a record with marked values, so that a field the reader should keep can be
 * told from one it should replace or empty. The cases needing game text or files on disk run on
 * the DesktopTest fixture instead.
 */
#include "world/map/map_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/desktop_test_support.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_strings.h"
#include "world/world_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing_support::Bytes;
using testing_support::MapFixture;

// Passes the reader's result through unchanged: 1 for a read record, 0 for a refused one. A depth
// of 3 reads everything; 0 to 2 stop earlier.
int ReadBytes(const Bytes& bytes, MapInfo& info, const int depth) {
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return MapInfo::Read(stream, info, depth);
}

// Stands in for an equality operator, which MapInfo lacks: two records count as equal here when
// their version 18 bytes match.
Bytes Written(const MapInfo& info) {
    MemoryStream stream;
    MapInfo::Write(stream, info);
    return testing_support::StreamBytes(stream);
}

// A record with a value in every field an older file may leave alone.
std::unique_ptr<MapInfo> Prefilled() {
    // The fixed text arrays alone take more than 13,000 bytes, so the tests keep records on the
    // heap rather than in their stack frames.
    auto info = std::make_unique<MapInfo>();
    info->saveCount = 11;
    info->editorBuild = 12;
    std::strcpy(info->suggestedPlayers, "before");
    info->marginLeft = 99;
    info->tilesetLetter = 'Z';
    info->screenA.index = 5;
    std::strcpy(info->screenA.title, "old title");
    info->codeListA.push_back({1, 2, 3, 4});
    info->randomGroups.emplace_back();
    info->forces.push_back({1, 1, "old force"});
    return info;
}

// The final comparison covers every byte of the file; the single expectations before it show which
// field went wrong when a read misplaces something.
TEST(MapInfoTest, CurrentVersionReadsAndWritesTheSameBytes) {
    const Bytes golden = MapFixture("info_v18.info");
    auto info = std::make_unique<MapInfo>();
    ASSERT_EQ(ReadBytes(golden, *info, 3), 1);
    EXPECT_EQ(info->editorBuild, 4482u);
    EXPECT_STREQ(info->name, "MAPTEXT_1");
    EXPECT_EQ(info->marginTop, 8);
    EXPECT_EQ(info->tilesetLetter, 'L');
    EXPECT_EQ(info->screenA.index, 0);
    EXPECT_STREQ(info->screenA.subtitle, "Please wait");
    ASSERT_EQ(info->players.size(), 3u);
    // 9 is binary 1001, so players 0 and 3 are the nearest ones.
    EXPECT_EQ(info->players[0].nearPlayerMask, 9u);
    EXPECT_FLOAT_EQ(info->players[0].startX, -1920.5f);
    ASSERT_EQ(info->codeListA.size(), 2u);
    EXPECT_EQ(info->codeListA[1].levelKind, 2);
    ASSERT_EQ(info->randomGroups.size(), 2u);
    EXPECT_EQ(info->randomGroups[0].rows[1].code[1], CodeFromString("itm2"));
    EXPECT_TRUE(info->randomGroups[1].rows.empty());
    EXPECT_EQ(Written(*info), golden);
}

// Starts from Prefilled, so an expectation of 11, 12 or 5 proves that the field was left alone,
// while 1 in marginLeft proves that the old 99 was overwritten.
TEST(MapInfoTest, Version14KeepsWhatItLacksAndDropsTheOldScreenTexts) {
    auto info = Prefilled();
    ASSERT_EQ(ReadBytes(MapFixture("info_v14.info"), *info, 3), 1);
    EXPECT_EQ(info->saveCount, 11u);  // no words before version 16
    EXPECT_EQ(info->editorBuild, 12u);
    // The prefilled flags are 0, so 0x10 comes from the file and 0x800 is the bit added to files
    // older than version 15.
    EXPECT_EQ(info->flags, 0x10u | 0x800u);
    EXPECT_EQ(info->marginLeft, 1);
    EXPECT_EQ(info->marginTop, 4);
    EXPECT_EQ(info->screenA.index, 5);  // no indexes before version 17
    EXPECT_STREQ(info->screenA.text, "Text A");
    EXPECT_STREQ(info->screenA.title, "Title A");
    EXPECT_STREQ(info->screenB.subtitle, "Sub B");
    EXPECT_TRUE(info->codeListA.empty());
    // Prefilled also holds one group, so the size alone proves little; its group has no rows, and
    // the chance of 100 can only come from the file.
    ASSERT_EQ(info->randomGroups.size(), 1u);
    EXPECT_EQ(info->randomGroups[0].rows[0].chance, 100);
}

// Separates three outcomes for data an old file lacks: plain fields keep the prefilled value, the
// lists are emptied, and the player masks fall back to 0 because the players are built anew.
TEST(MapInfoTest, Version4HasNoShortTextTilesetMarginsOrScreens) {
    auto info = Prefilled();
    ASSERT_EQ(ReadBytes(MapFixture("info_v4.info"), *info, 3), 1);
    EXPECT_STREQ(info->name, "Four");
    EXPECT_STREQ(info->text97, "Ninety-seven");
    EXPECT_STREQ(info->suggestedPlayers, "before");
    EXPECT_FLOAT_EQ(info->cameraBounds[3].y, -1.0f);  // read after the six dropped values
    EXPECT_EQ(info->playableHeight, 40);
    EXPECT_EQ(info->flags, 0x2u | 0x800u);
    EXPECT_EQ(info->tilesetLetter, 'Z');
    EXPECT_EQ(info->marginLeft, 99);
    EXPECT_STREQ(info->screenA.title, "old title");
    ASSERT_EQ(info->players.size(), 2u);
    EXPECT_EQ(info->players[1].ringPlayerMask, 0u);
    ASSERT_EQ(info->forces.size(), 1u);
    // 3 is players 0 and 1; the prefilled force had mask 1, so this one was read from the file.
    EXPECT_EQ(info->forces[0].playerMask, 3u);
    EXPECT_TRUE(info->codeListA.empty());  // emptied before version 6
    EXPECT_TRUE(info->randomGroups.empty());
}

// Version 5 is the first with the two start location masks, and the different values 11 and 12
// would expose a swapped read order. Version 2 yields a default force with all 32 player bits set.
TEST(MapInfoTest, OldPlayerAndForceLayouts) {
    auto five = std::make_unique<MapInfo>();
    ASSERT_EQ(ReadBytes(MapFixture("info_v5.info"), *five, 3), 1);
    ASSERT_EQ(five->players.size(), 1u);
    EXPECT_EQ(five->players[0].ringPlayerMask, 11u);
    EXPECT_EQ(five->players[0].nearPlayerMask, 12u);

    auto two = Prefilled();
    ASSERT_EQ(ReadBytes(MapFixture("info_v2.info"), *two, 3), 1);
    ASSERT_EQ(two->forces.size(), 1u);  // the default force replaces what was there
    EXPECT_EQ(two->forces[0].playerMask, 0xFFFFFFFFu);
    EXPECT_EQ(two->flags, 0x1u | 0x800u);
}

TEST(MapInfoTest, DepthStopsAfterScreensPlayersOrForces) {
    const Bytes golden = MapFixture("info_v18.info");
    struct Case {
        int depth;
        bool players, forces, lists;
    };
    // The counts 3 and 2 belong to the file. Prefilled has no players and one entry each in the
    // forces, the first code list and the groups, so a list that was not reached fails the
    // comparison and gives false.
    for (const Case c : {Case{0, false, false, false}, Case{1, true, false, false},
                         Case{2, true, true, false}, Case{3, true, true, true}}) {
        auto info = Prefilled();
        ASSERT_EQ(ReadBytes(golden, *info, c.depth), 1);
        EXPECT_STREQ(info->name, "MAPTEXT_1") << c.depth;
        EXPECT_EQ(info->players.size() == 3, c.players) << c.depth;
        EXPECT_EQ(info->forces.size() == 2, c.forces) << c.depth;
        EXPECT_EQ(info->codeListA.size() == 2 && info->randomGroups.size() == 2, c.lists) << c.depth;
    }
}

TEST(MapInfoTest, RefusedFilesLeaveTheRecordAsItWas) {
    const Bytes golden = MapFixture("info_v18.info");
    // Each refused read starts from a fresh Prefilled record and must still serialize to these
    // bytes, which catches a reader that fills in fields before it finds the error.
    const Bytes before = Written(*Prefilled());
    auto expectRefused = [&](const Bytes& bytes, const std::string& what) {
        auto info = Prefilled();
        EXPECT_EQ(ReadBytes(bytes, *info, 3), 0) << what;
        EXPECT_EQ(Written(*info), before) << what;
    };
    // Every cut of the file ends early somewhere.
    for (std::size_t size = 0; size < golden.size(); ++size) {
        expectRefused(Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size)),
                      "cut at " + std::to_string(size));
    }

    Bytes newer = golden;
    // The version is stored first with its low byte leading, so changing byte 0 turns 18 into 19.
    newer[0] = 19;
    expectRefused(newer, "version 19");

    // The second random group's column count (its name "Empty" and terminator precede it).
    const std::string empty = "Empty";
    // The position of the name plus its 5 letters and the terminator lands on the low byte of the
    // column count; 11 is one more than a row can hold.
    const auto at = std::search(golden.begin(), golden.end(), empty.begin(), empty.end()) - golden.begin();
    Bytes wide = golden;
    wide[static_cast<std::size_t>(at) + empty.size() + 1] = 11;
    expectRefused(wide, "a group of 11 columns");

    MemoryStream huge;
    auto info = std::make_unique<MapInfo>();
    MapInfo::Write(huge, *info);
    // The offset is 91: version 4, save count and build 8, four empty texts 4, camera points 32,
    // margins 16, playable size 8, flags 4, tileset letter 1, and two screens of an index and
    // three empty texts, 7 each. It holds only while all texts are empty, and must follow any
    // change of the layout. The value is the largest positive signed count, so its sign does not
    // refuse it.
    huge.PatchUInt32(4 + 8 + 4 + 32 + 16 + 8 + 4 + 1 + 2 * (4 + 3), 0x7FFFFFFF);  // the player count
    expectRefused(testing_support::StreamBytes(huge), "a player count beyond the bytes left");
}

TEST(MapInfoTest, EmptyListsAndGroupsWithoutRowsRoundTrip) {
    auto info = std::make_unique<MapInfo>();
    RandomGroup group;
    group.id = 4;
    group.columnCount = 3;
    info->randomGroups.push_back(group);
    const Bytes bytes = Written(*info);
    // Reading over Prefilled shows that stored empty lists clear the old force and code entry
    // instead of leaving them.
    auto read = Prefilled();
    ASSERT_EQ(ReadBytes(bytes, *read, 3), 1);
    EXPECT_TRUE(read->players.empty());
    EXPECT_TRUE(read->forces.empty());
    ASSERT_EQ(read->randomGroups.size(), 1u);
    EXPECT_EQ(read->randomGroups[0].columnCount, 3);
    EXPECT_TRUE(read->randomGroups[0].rows.empty());
    EXPECT_EQ(Written(*read), bytes);
}

class MapInfoDefaultsTest : public testing_support::DesktopTest {};

// Sets the game text the defaults are drawn from and leaves out MAP_SHORT_TEXT on purpose, to show
// that a missing entry yields its key. NEW_MAP_SIZE is one entry with two numbers: 96 becomes the
// width and 64 the height.
TEST_F(MapInfoDefaultsTest, ResetFillsFromTheGameTextOrTheKeys) {
    Strings(
        "[MapDefaults]\nMAP_NAME=Just another map\nMAP_DESCRIPTION=Nondescript\nMAP_PLAYER_NAME=Player\n"
        "MAP_FORCE_NAME=Force\nNEW_MAP_SIZE=96,64\nMIN_MAP_SIDE=32\nMAX_MAP_SIDE=256\n");
    auto info = Prefilled();
    MapInfo::ResetAll(*info);
    EXPECT_STREQ(info->name, "Just another map");
    EXPECT_STREQ(info->description, "Nondescript");
    EXPECT_STREQ(info->suggestedPlayers, "MAP_SHORT_TEXT");  // missing: the key itself
    EXPECT_EQ(info->flags, 0x810u);
    EXPECT_EQ(info->screenA.index, -1);
    EXPECT_EQ(info->marginLeft, 0);
    ASSERT_EQ(info->players.size(), 1u);
    EXPECT_STREQ(info->players[0].name, "Player 1");
    EXPECT_EQ(info->players[0].type, 1);
    EXPECT_EQ(info->players[0].race, 1);
    ASSERT_EQ(info->forces.size(), 1u);
    EXPECT_STREQ(info->forces[0].name, "Force 1");
    EXPECT_EQ(info->forces[0].playerMask, 0xFFFFFFFFu);
    EXPECT_TRUE(info->codeListA.empty());
    EXPECT_TRUE(info->randomGroups.empty());

    NewMapSettings settings;
    NewMapSettings::SetDefaults(settings);
    EXPECT_EQ(settings.width, 96);
    EXPECT_EQ(settings.height, 64);
    EXPECT_EQ(settings.kind, 2);
    EXPECT_EQ(GetMinMapSide(), 32);
    EXPECT_EQ(GetMaxMapSide(), 256);
}

// Save and Load both take the name without its extension and add .info themselves, so the file is
// looked for at base + ".info".
TEST_F(MapInfoDefaultsTest, LoadAndSaveThroughTheMapPartFiles) {
    auto info = std::make_unique<MapInfo>();
    ASSERT_EQ(ReadBytes(MapFixture("info_v18.info"), *info, 3), 1);
    const std::string base = Path("map");
    ASSERT_EQ(MapInfo::Save(base.c_str(), *info), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(base + ".info"), MapFixture("info_v18.info"));

    auto loaded = std::make_unique<MapInfo>();
    EXPECT_EQ(MapInfo::Load(base.c_str(), *loaded, 3, false), 1);
    EXPECT_EQ(Written(*loaded), MapFixture("info_v18.info"));
    EXPECT_EQ(MapInfo::Load(Path("absent").c_str(), *loaded, 3, false), 0);
}

TEST(MapInfoTest, StringReferencesResolveAndRenumber) {
    auto info = std::make_unique<MapInfo>();
    ASSERT_EQ(ReadBytes(MapFixture("info_v18.info"), *info, 3), 1);
    // Renumbering works on a copy, because the resolving half below needs the original ids to find
    // their texts.
    auto renumbered = std::make_unique<MapInfo>(*info);
    MapInfo::RenumberStringRefs(*renumbered, {{5, 50}, {1, 10}, {1, 11}, {9, 90}});
    EXPECT_STREQ(renumbered->name, "MAPTEXT_10");  // the first matching pair wins
    // No pair starts with 2, so this reference stays; "Computer" below is plain text and is not
    // touched either.
    EXPECT_STREQ(renumbered->suggestedPlayers, "MAPTEXT_2");
    EXPECT_STREQ(renumbered->players[0].name, "MAPTEXT_50");
    EXPECT_STREQ(renumbered->players[1].name, "Computer");
    EXPECT_STREQ(renumbered->forces[0].name, "MAPTEXT_90");

    const Bytes golden = MapFixture("map.strings");
    MapStrings strings;
    strings.Parse(reinterpret_cast<const char*>(golden.data()), golden.size());
    MapInfo::ResolveStrings(*info, strings);
    EXPECT_STREQ(info->name, "Twin Rivers");
    EXPECT_STREQ(info->suggestedPlayers, "Two rivers, one crossing");
    EXPECT_STREQ(info->description, "First line\r\nsecond line");
    // The text keeps the backslashes before its braces; resolving does not strip them.
    EXPECT_STREQ(info->players[0].name, "Braces \\{like this\\} stay");
    EXPECT_STREQ(info->players[2].name, "Player Seven");
    EXPECT_STREQ(info->forces[0].name, "Allies");
    EXPECT_STREQ(info->text97, "Two to four players");
}

}  // namespace
}  // namespace tessera
