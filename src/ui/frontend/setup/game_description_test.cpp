/*
 * Checks the entry codec, the parse rules and the path filters against one sample description. A
 * case writes the sample to an entry, sometimes after changing a field or before patching raw
 * bytes, and reads it back, so writer and reader are tested against each other. Fixed byte
 * positions pin the layout itself, which a round trip alone would not catch.
 */
#include "ui/frontend/setup/game_description.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tessera::frontend {
namespace {

// Gives each field a value that differs from its default, so a field lost by the writer or the
// reader makes the round trip unequal. The two bytes of 0x1234 differ, which also shows a writer
// and a reader that disagree on byte order.
GameDescription SampleDescription() {
    GameDescription d;
    SetDescriptionText(d.name, "Evening match");
    SetDescriptionText(d.password, "secret");
    d.extraBits = 3;
    d.speedIndex = 2;
    d.settings = 0x648;
    d.mapPlayableWidth = 0x1234;
    d.mapPlayableHeight = 0xBEEF;
    d.mapChecksum = 0xDEADBEEF;
    SetDescriptionText(d.mapPath, "Maps/Two Rivers.map");
    SetDescriptionText(d.hostName, "Host");
    d.playerCount = 12;
    d.gameFlags = 0x80000A01;
    return d;
}

TEST(GameDescription, EntryRoundTripsEveryField) {
    const GameDescription written = SampleDescription();
    GameEntry entry;
    WriteGameDescription(entry, written);
    GameDescription read;
    EXPECT_EQ(ParseGameDescription(read, entry), 1);
    // Whole arrays are compared, bytes behind the terminators too, which holds because both sides
    // fill the rest with zeros.
    EXPECT_EQ(read, written);
    // The game flags sit little-endian at 180.
    EXPECT_EQ(entry.bytes[180], 0x01);
    EXPECT_EQ(entry.bytes[183], 0x80);
}

TEST(GameDescription, ValidityRules) {
    // Expected from a peer, then from this machine's own start (any map it can open).
    struct Case {
        const char* what;
        void (*change)(GameDescription&);
        int remote;
        int local;
    };
    const Case cases[] = {
        {"speed 3", [](GameDescription& d) { d.speedIndex = 3; }, 0, 0},
        {"speed 2", [](GameDescription& d) { d.speedIndex = 2; }, 1, 1},
        {"empty host", [](GameDescription& d) { d.hostName[0] = '\0'; }, 0, 0},
        {"empty map path", [](GameDescription& d) { d.mapPath[0] = '\0'; }, 0, 0},
        {"absolute map path", [](GameDescription& d) { SetDescriptionText(d.mapPath, "/etc/passwd"); }, 0, 1},
        {"climbs out", [](GameDescription& d) { SetDescriptionText(d.mapPath, "Maps/../../x.map"); }, 0, 1},
        {"saved game path", [](GameDescription& d) { SetDescriptionText(d.mapPath, "Saves/Game one.sav"); }, 1, 1},
    };
    for (const Case& c : cases) {
        GameDescription d = SampleDescription();
        c.change(d);
        GameEntry entry;
        WriteGameEntry(d, entry);
        GameDescription read;
        EXPECT_EQ(ParseGameDescription(read, entry), c.remote) << c.what;
        EXPECT_EQ(ParseGameDescription(read, entry, PathOrigin::kLocal), c.local) << c.what;
    }
}

TEST(GameDescription, RemoteTextsGetTerminatorsWithinTheirWidths) {
    GameEntry entry;
    WriteGameEntry(SampleDescription(), entry);
    std::memset(entry.bytes.data(), 'A', 32);          // game name without a terminator
    std::memset(entry.bytes.data() + 48 + 16, 'M', 74);  // map path
    std::memset(entry.bytes.data() + 48 + 90, 'H', 18);  // host name
    GameDescription read;
    ASSERT_TRUE(ReadGameEntry(entry, read));
    EXPECT_EQ(std::strlen(read.name.data()), 31u);
    EXPECT_EQ(std::strlen(read.mapPath.data()), 73u);
    EXPECT_EQ(std::strlen(read.hostName.data()), 17u);

    // Bytes a peer leaves after a terminator are not kept: the record writes back what it shows.
    entry.bytes[5] = '\0';
    // The name is now five characters long, with old 'A' bytes still behind its terminator from
    // index 6.
    ASSERT_TRUE(ReadGameEntry(entry, read));
    GameEntry written;
    WriteGameEntry(read, written);
    GameDescription again;
    ASSERT_TRUE(ReadGameEntry(written, again));
    EXPECT_EQ(again, read);
    EXPECT_EQ(read.name[6], '\0');
}

TEST(GameDescription, TrailingBytesAreRefusedAndLeaveEmptyTexts) {
    GameEntry entry;
    WriteGameEntry(SampleDescription(), entry);
    // The fields fill 1 + 1 + 4 + 2 + 2 + 4 + 74 + 18 + 4 = 110 bytes, so index 110 is the first
    // byte that must be zero.
    entry.bytes[48 + 110] = 1;
    // Starts out filled, so the empty texts below come from the failed read and not from the
    // defaults.
    GameDescription read = SampleDescription();
    EXPECT_FALSE(ReadGameEntry(entry, read));
    EXPECT_EQ(ParseGameDescription(read, entry), 0);
    EXPECT_EQ(read.name[0], '\0');
    EXPECT_EQ(read.mapPath[0], '\0');
}

TEST(GameDescription, RemotePathsStayUnderTheMapsAndSavesFolders) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // The folder name matches in either case and with either slash, but something must follow it:
    // the folder alone, with or without a slash, is refused.
    const Case cases[] = {
        {"Maps/a.map", true},        {"maps\\Sub\\a.map", true}, {"Saves/s.sav", true},
        {"Maps", false},             {"Maps/", false},           {"Other/a.map", false},
        {"/Maps/a.map", false},      {"\\Maps\\a.map", false},   {"C:\\Maps\\a.map", false},
        {"Maps/../a.map", false},    {"Maps/./a.map", false},    {"Maps//a.map", false},
        {"Maps/a.map:stream", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAcceptedRemotePath(c.path), c.accepted) << c.path;
    EXPECT_FALSE(IsAcceptedRemotePath(nullptr));
}

}  // namespace
}  // namespace tessera::frontend
