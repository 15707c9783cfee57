// The script handle table: one number per object for the whole game, objects of other kinds kept
// apart, and a saved table that reads back as it was or not at all.
#include "game/script_handle_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/state_io.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using Kind = ScriptObjectKind;

TEST(ScriptHandleTable, AnObjectKeepsItsNumberAndKindsWithTheSameIdStayApart) {
    ScriptHandleTable table;
    // Index 7 with serial 3. The player and the trigger below share id 3, so only their kinds keep
    // them apart.
    const ScriptObject unit = ScriptObject::Agent({7, 3});
    const ScriptObject player = ScriptObject::Numbered(Kind::kPlayer, 3);
    const ScriptObject trigger = ScriptObject::Numbered(Kind::kTrigger, 3);
    EXPECT_EQ(table.ObjectToScriptHandle(unit), 1u);
    EXPECT_EQ(table.ObjectToScriptHandle(player), 2u);
    EXPECT_EQ(table.ObjectToScriptHandle(trigger), 3u);
    EXPECT_EQ(table.ObjectToScriptHandle(unit), 1u) << "asked again, the first number";
    // The same index with another serial is another object (the first one is gone).
    EXPECT_EQ(table.ObjectToScriptHandle(ScriptObject::Agent({7, 4})), 4u);
    EXPECT_EQ(table.ScriptHandleToObject(3), trigger);
    EXPECT_EQ(table.ObjectOfKind(2, Kind::kTrigger), ScriptObject{}) << "a player is no trigger";
    EXPECT_EQ(table.ObjectOfKind(2, Kind::kPlayer), player);
    // Four numbers have been given, so 5 is the first one past the end.
    for (const std::uint32_t none : {0u, 5u, 0xFFFFFFFFu})
        EXPECT_TRUE(table.ScriptHandleToObject(none).IsNone());
    EXPECT_EQ(table.ObjectToScriptHandle({}), 0u);
    EXPECT_EQ(table.ObjectToScriptHandle(ScriptObject::Agent(kNoHandle)), 0u);
    // Neither the repeated request nor the two requests for none used up a number.
    EXPECT_EQ(table.Count(), 4u);
}

// The table is const here, which selects the saving form of Transfer: it writes the entries and
// leaves the table unchanged.
void Save(const ScriptHandleTable& table, MemoryStream& stream) {
    StateWriter writer(stream);
    ScriptHandleTable::Transfer(writer, table);
}

TEST(ScriptHandleTable, ASavedTableReadsBackWithItsNumbers) {
    ScriptHandleTable table;
    table.ObjectToScriptHandle(ScriptObject::Agent({2, 9}));
    table.ObjectToScriptHandle(ScriptObject::Numbered(Kind::kQuest, 1));
    MemoryStream stream;
    Save(table, stream);
    ScriptHandleTable loaded;
    StateReader reader(stream);
    ScriptHandleTable::Transfer(reader, loaded);
    ASSERT_FALSE(reader.Failed());
    // The load must consume exactly the bytes the save wrote, or whatever followed the table in a
    // larger stream would be read from the wrong place.
    EXPECT_TRUE(stream.AtEnd());
    // Finding the quest under 2 shows that the load rebuilt the map from object to number, which
    // is not saved itself. Without it the quest would be added again as 3.
    EXPECT_EQ(loaded.ObjectToScriptHandle(ScriptObject::Numbered(Kind::kQuest, 1)), 2u);
    EXPECT_EQ(loaded.ObjectToScriptHandle(ScriptObject::Numbered(Kind::kDialog, 1)), 3u)
        << "numbering goes on";
}

// Entry bytes: kind, handle index, serial, id.
void WriteTable(const std::vector<std::array<std::int32_t, 4>>& entries, MemoryStream& stream) {
    // Writes the saved form by hand, so that a test can build tables ObjectToScriptHandle would
    // never produce. A count of 4 bytes comes first, then 13 bytes for each entry: 1 for the kind
    // and 4 for each of the other three. The order must match Transfer.
    stream.WriteUInt32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        stream.WriteUInt8(static_cast<std::uint8_t>(e[0]));
        stream.WriteInt32(e[1]);
        stream.WriteInt32(e[2]);
        stream.WriteUInt32(static_cast<std::uint32_t>(e[3]));
    }
}

TEST(ScriptHandleTable, ALoadRefusesWhatNoTableHolds) {
    // An index and serial of -1 stand for no handle, which every kind but the agent must have. The
    // first case is valid and shows that the handmade bytes are readable, so the others fail for
    // their content. Kind 10 is one past the last known kind.
    const struct {
        const char* what;
        std::vector<std::array<std::int32_t, 4>> entries;
        bool reads;
    } cases[] = {
        {"an agent and a player", {{1, 4, 1, 0}, {2, -1, -1, 0}}, true},
        {"a kind of none", {{0, -1, -1, 0}}, false},
        {"an unknown kind", {{10, -1, -1, 0}}, false},
        {"an agent without a handle", {{1, -1, -1, 0}}, false},
        {"a player with a handle", {{2, 4, 1, 0}}, false},
        {"one object twice", {{6, -1, -1, 5}, {6, -1, -1, 5}}, false},
    };
    for (const auto& c : cases) {
        MemoryStream stream;
        WriteTable(c.entries, stream);
        ScriptHandleTable loaded;
        StateReader reader(stream);
        ScriptHandleTable::Transfer(reader, loaded);
        EXPECT_EQ(!reader.Failed(), c.reads) << c.what;
        // A refused load must leave the table empty, even when an entry before the bad one was
        // read well, as in the case of one object twice.
        if (!c.reads) {
            EXPECT_EQ(loaded.Count(), 0u) << c.what;
        }
    }
    MemoryStream huge;
    // The stream ends right after this count, and the load must refuse it instead of making room
    // for that many entries.
    huge.WriteUInt32(0xFFFFFFF0u);
    ScriptHandleTable loaded;
    StateReader reader(huge);
    ScriptHandleTable::Transfer(reader, loaded);
    EXPECT_TRUE(reader.Failed()) << "a count past the bytes left";
}

}  // namespace
}  // namespace tessera
