/*
 * Checks event data classes for what they save, which event fields they carry, and when their
 * handles resolve. The first two tests walk tables that group class codes by the members they
 * hold, so a new class needs its code in the matching row of both. The last test makes live
 * agents, then marks them dead or removes them to see the handles stop answering.
 */
#include "sim/units/events/unit_event_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using UnitEventDataTest = testing::ClassRegistryTest;

// Returns a std::string so that comparing it with a const char* from a table compares the letters
// and not the pointers.
std::string CodeText(TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

// The saved-form groups: the members each class saves, base members first, and their count.
TEST_F(UnitEventDataTest, EachGroupSavesItsMembersAndLoadsThemBack) {
    struct Group {
        std::vector<const char*> codes;
        std::int32_t count;
        // Handles take 12 bytes (index, serial, extra word), words and Reals 4.
        std::uint32_t fieldBytes;
    };
    // The byte sizes add up from the members: "utsd" holds two handles and a word, 12 + 12 + 4 =
    // 28, and "uoed" holds three handles, 3 * 12 = 36.
    const Group groups[] = {
        {{"uedb", "udcd", "used", "uddd", "uced", "uccd", "ucfd"}, 1, 12},
        {{"usld", "uued", "uusd", "uucd", "uufd", "ured", "ursd", "urcd", "urfd"}, 2, 16},
        {{"udad"}, 2, 16},
        {{"uehs"}, 3, 20},
        {{"ueed", "uhed", "uite", "uitt", "ueoe", "ursc", "uaed", "uird", "uatd", "uded", "usud", "uted",
          "utfd"},
         2,
         24},
        {{"utsd", "utcd"}, 3, 28},
        {{"uoed", "uped", "uotd"}, 3, 36},
    };
    for (const Group& group : groups) {
        for (const char* code : group.codes) {
            SCOPED_TRACE(code);
            Agent* const made = CreateAgent(CodeFromString(code));
            ASSERT_NE(made, nullptr);
            EXPECT_NE(dynamic_cast<UnitEventData*>(made), nullptr);
            // Counts members, not words: a handle is one field although it saves three words.
            EXPECT_EQ(made->CountFields(0), group.count);
            MemoryStream fields;
            made->SaveFields(fields);
            ASSERT_EQ(fields.Length(), group.fieldBytes);
            EXPECT_EQ(testing::WordsFrom(fields, 0)[0], 0xFFFFFFFFu) << "a new handle field is (-1, -1, 0)";

            // Distinct words everywhere: what loads must save the same bytes again.
            MemoryStream distinct;
            // A 16-byte class gets the words 0x100 to 0x103, so a load that disagrees with the
            // save about order or width changes the bytes compared below.
            for (std::uint32_t i = 0; i < group.fieldBytes / 4; ++i) distinct.WriteUInt32(0x100 + i);
            MemoryStream reader(distinct.Data(), distinct.Length());
            made->LoadFields(reader);
            EXPECT_TRUE(reader.AtEnd());
            Agent* const copy = CreateAgent(CodeFromString(code));
            testing::ExpectStateRoundTrip(*made, *copy);
            MemoryStream again;
            copy->SaveFields(again);
            // The words have now gone from the stream into the first object, from there into the
            // copy, and out again.
            EXPECT_EQ(testing::WordsFrom(again, 0), testing::WordsFrom(distinct, 0));
            RemoveAgent(copy);
            RemoveAgent(made);
        }
    }
}

TEST_F(UnitEventDataTest, EachClassKeepsTheFieldsItCarries) {
    // These handles need not name real agents, because a transfer copies index and serial without
    // resolving them. The values all differ, so one that lands in the wrong member is noticed.
    UnitEventFields given;
    given.unit = {3, 4};
    given.other = {5, 6};
    given.third = {7, 8};
    given.value = 41;
    given.level = 42;
    given.amount = 2.5f;
    // One bit for each optional field; the unit has none because every class carries it.
    enum Carries : unsigned { kOther = 1, kThird = 2, kValue = 4, kLevel = 8, kAmount = 16 };
    struct Case {
        std::vector<const char*> codes;
        unsigned carries;
    };
    const Case cases[] = {
        {{"uedb", "udcd", "used", "uddd", "uced", "uccd", "ucfd"}, 0},
        {{"usld", "uued", "uusd", "uucd", "uufd", "ured", "ursd", "urcd", "urfd"}, kValue},
        {{"udad"}, kAmount},
        {{"uehs"}, kValue | kLevel},
        {{"ueed", "uhed", "uite", "uitt", "ueoe", "ursc", "uaed", "uird", "uatd", "uded", "usud", "uted",
          "utfd"},
         kOther},
        {{"utsd", "utcd"}, kOther | kValue},
        {{"uoed", "uped", "uotd"}, kOther | kThird},
    };
    for (const Case& c : cases) {
        for (const char* code : c.codes) {
            SCOPED_TRACE(code);
            Agent* const data = CreateUnitEventData(CodeFromString(code), given);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(CodeText(data->GetTypeCode()), code);
            // Starts from the defaults, so a class that hands back a field it does not carry fails
            // too: reading "udad" must leave value at 0 although 41 was given.
            UnitEventFields expected;
            expected.unit = given.unit;
            if ((c.carries & kOther) != 0) expected.other = given.other;
            if ((c.carries & kThird) != 0) expected.third = given.third;
            if ((c.carries & kValue) != 0) expected.value = given.value;
            if ((c.carries & kLevel) != 0) expected.level = given.level;
            if ((c.carries & kAmount) != 0) expected.amount = given.amount;
            UnitEventFields read;
            EXPECT_TRUE(ReadUnitEventData(data, read));
            EXPECT_EQ(read, expected);
            // The members hold them with the extra word 0.
            const auto* const event = dynamic_cast<const EventData*>(data);
            EXPECT_EQ(event->unitHandle, (AgentHandleField{3, 4, 0}));
            RemoveAgent(data);
        }
    }
    UnitEventFields read;
    // The leftover 9 shows that a refused read still resets the record.
    read.value = 9;
    Agent* const notData = CreateAgent(kUnitCode);
    EXPECT_FALSE(ReadUnitEventData(notData, read));
    EXPECT_EQ(read, UnitEventFields{});
    EXPECT_FALSE(ReadUnitEventData(nullptr, read));
    RemoveAgent(notData);
}

TEST_F(UnitEventDataTest, HandlesAnswerOnlyWhileTheirAgentsLive) {
    Agent* const unit = CreateAgent(kUnitCode);
    Agent* const other = CreateAgent(kUnitCode);
    Agent* const notUnit = CreateAgent(CodeFromString("+q5w"));
    UnitEventFields fields;
    fields.unit = unit->Handle();
    fields.other = other->Handle();
    // "uaed" adds no members, yet it must cast to UnitEventDataUeoe, the class that supplies
    // GetOtherAgent.
    Agent* const data = CreateUnitEventData(CodeFromString("uaed"), fields);
    auto* const event = dynamic_cast<UnitEventDataUeoe*>(data);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetEventUnit(), unit);
    EXPECT_EQ(event->GetOtherAgent(), other);

    // The unit's link marked dead: neither the unit nor an agent named through it answers.
    MarkAgentDead(unit);
    EXPECT_EQ(event->GetEventUnit(), nullptr);
    MarkAgentDead(other);
    EXPECT_EQ(event->GetOtherAgent(), nullptr);

    // A handle that names something that is not a unit, or nothing any more.
    fields.unit = notUnit->Handle();
    Agent* const aboutWidget = CreateUnitEventData(kUnitEventDataCode, fields);
    EXPECT_EQ(dynamic_cast<EventData*>(aboutWidget)->GetEventUnit(), nullptr);
    Agent* const gone = CreateAgent(kUnitCode);
    fields.unit = gone->Handle();
    Agent* const aboutGone = CreateUnitEventData(CodeFromString("udcd"), fields);
    // The data was made while the unit existed, so it holds a handle that was once good and names
    // nothing from here on.
    RemoveAgent(gone);
    EXPECT_EQ(dynamic_cast<EventData*>(aboutGone)->GetEventUnit(), nullptr);
    // Half a handle is no handle of none: it is resolved, and fails.
    auto* const half = dynamic_cast<EventData*>(aboutGone);
    // -1 & 0 is 0 and not -1, so the test for none lets this handle through and the lookup has to
    // reject it.
    half->unitHandle = AgentHandleField{-1, 0, 0};
    EXPECT_EQ(half->GetEventUnit(), nullptr);

    // The agents marked dead are still objects and need removing; the one called gone was removed
    // above.
    for (Agent* const agent : {data, aboutWidget, aboutGone, unit, other, notUnit}) {
        RemoveAgent(agent);
    }
}

}  // namespace
}  // namespace tessera
