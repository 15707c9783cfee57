/*
 * Checks that a valid list survives writing and reading, that breaking a rule makes it invalid,
 * and that a blob of the wrong length is refused. The tests start from SampleList, so it must stay
 * valid itself, or the refusals would prove nothing.
 */
#include "ui/frontend/setup/setup_slot_list.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

// Holds a human, a computer, an open and a closed slot; colours 3 and 4 are taken, and the last
// two records share colour 12, which may repeat.
SetupSlotList SampleList() {
    SetupSlotList list;
    list.records = {
        {5, 100, kSlotOccupied, kControllerHuman, 0, 3, 1},
        {0, 255, kSlotOccupied, kControllerComputer, 1, 4, 32},
        {0, 255, kSlotOpen, kControllerHuman, 12, 12, 32},
        {0, 255, kSlotClosed, kControllerObserverPlace, 12, 12, 32},
    };
    list.seed = 0x01020304;
    list.flags = kListTeamsFixed | kListRacesFixed;
    list.mapPlayerCount = 3;
    return list;
}

TEST(SetupSlotList, RoundTrips) {
    const SetupSlotList list = SampleList();
    SetupSlotList read;
    ASSERT_TRUE(ReadSetupSlotList(WriteSetupSlotList(list), read));
    EXPECT_EQ(read, list);
}

TEST(SetupSlotList, ValidityRules) {
    struct Case {
        const char* what;
        void (*change)(SetupSlotList&);
    };
    // A case changes the valid sample just enough to break the named rule. The duplicate id case,
    // for example, takes the free colour 5, so that only id 5, already held by record 0, is at
    // fault.
    const Case cases[] = {
        {"duplicate id", [](SetupSlotList& l) { l.records[2] = {5, 100, kSlotOccupied, 0, 1, 5, 1}; }},
        {"computer with an id", [](SetupSlotList& l) { l.records[1].playerId = 9; }},
        {"human without an id", [](SetupSlotList& l) { l.records[0].playerId = 0; }},
        {"state 3", [](SetupSlotList& l) { l.records[2].state = 3; }},
        {"controller 6", [](SetupSlotList& l) { l.records[2].controller = 6; }},
        {"team 13", [](SetupSlotList& l) { l.records[2].team = 13; }},
        {"colour 13", [](SetupSlotList& l) { l.records[2].colour = 13; }},
        {"colour twice", [](SetupSlotList& l) { l.records[1].colour = 3; }},
        {"race 16", [](SetupSlotList& l) { l.records[2].race = 16; }},
        {"no records", [](SetupSlotList& l) { l.records.clear(); }},
        {"13 records", [](SetupSlotList& l) { l.records.resize(13); }},
        {"fewer records than map players", [](SetupSlotList& l) { l.mapPlayerCount = 5; }},
    };
    for (const Case& c : cases) {
        SetupSlotList list = SampleList();
        c.change(list);
        EXPECT_FALSE(IsValidSetupSlotList(list)) << c.what;
        SetupSlotList read;
        // The writer doesn't validate, so the broken list does reach the reader, which has to
        // refuse it.
        EXPECT_FALSE(ReadSetupSlotList(WriteSetupSlotList(list), read)) << c.what;
    }
    // An id that an open slot still names is no duplicate.
    SetupSlotList list = SampleList();
    list.records[2].playerId = 5;
    EXPECT_TRUE(IsValidSetupSlotList(list));
}

TEST(SetupSlotList, ShortAndLongBlobsAreRefused) {
    std::vector<std::uint8_t> bytes = WriteSetupSlotList(SampleList());
    SetupSlotList read;
    // The sample's blob is 35 bytes long; without the last one the map player count can't be read.
    EXPECT_FALSE(ReadSetupSlotList(std::span(bytes).first(bytes.size() - 1), read));
    bytes.push_back(0);
    EXPECT_FALSE(ReadSetupSlotList(bytes, read));
    // An empty blob already fails at the count byte.
    EXPECT_FALSE(ReadSetupSlotList({}, read));
}

}  // namespace
}  // namespace tessera::frontend
