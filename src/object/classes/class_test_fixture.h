#pragma once
// Shared pieces of the class tests: a registry with every class of the table (bound as far as the
// test program's folders bind them), made and torn down per test, and round-trip helpers over a class's field
// block and state.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "object/agent.h"
#include "object/classes/agent_class_table.h"
#include "object/field_dump.h"
#include "object/object_creation.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/object_pool.h"

namespace tessera::testing {

// Hands the class table the bindings of the test program's folder and of the folders below it;
// each test program that uses ClassRegistryTest defines it once.
bool BindTestClasses();

struct ClassRegistryTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(BindTestClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterAgentClasses();
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        for (const AgentClassStep& step : AgentClassSteps()) {
            EXPECT_EQ(step.pool().LiveCount(), 0u) << step.className << " leaked objects";
        }
    }

    // A live agent of the class, with its link and handle; the link holds it.
    template <typename T>
    T* Make(TypeCode code) {
        Agent* const agent = CreateAgent(code);
        EXPECT_NE(agent, nullptr) << "no agent of the class";
        if (agent == nullptr) return nullptr;
        T* const typed = dynamic_cast<T*>(agent);
        EXPECT_NE(typed, nullptr) << agent->GetClassName() << " is not of the expected type";
        return typed;
    }
};

// Every class of a folder's list is bound in the steps and makes objects of its own type under its
// own code and name, from its own pool.
inline void ExpectBoundClassesMakeTheirOwnObjects(ClassBindingList list) {
    for (const ClassBindingFunction bind : list) {
        const ClassBinding binding = bind();
        const std::size_t row = FindClassRow(binding.code);
        ASSERT_LT(row, kClassCount);
        SCOPED_TRACE(kClassTable[row].className);
        const AgentClassStep& step = AgentClassSteps()[row];
        EXPECT_TRUE(step.ownType);
        EXPECT_EQ(step.create, binding.create);
        platform::objects::ObjectPool& pool = binding.pool();
        const std::uint32_t live = pool.LiveCount();
        Agent* const agent = binding.create();
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetTypeCode(), binding.code);
        EXPECT_STREQ(agent->GetClassName(), kClassTable[row].className);
        EXPECT_EQ(pool.LiveCount(), live + 1);
        EXPECT_EQ(pool.ObjectsPerBlock(), kClassTable[row].objectsPerBlock);
        binding.destroy(agent);
        EXPECT_EQ(pool.LiveCount(), live);
    }
}

inline std::string DumpText(const Agent& agent, std::int32_t* items = nullptr) {
    DumpSink sink;
    agent.DumpFields(sink);
    if (items != nullptr) *items = sink.ItemCount();
    return sink.Text();
}

// The labels of the dump's lines, in order.
inline std::vector<std::string> DumpLabels(const Agent& agent) {
    DumpSink sink;
    agent.DumpFields(sink);
    std::vector<std::string> labels;
    const std::string& text = sink.Text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        labels.push_back(line.substr(0, line.find(':')));
        start = end + 1;
    }
    return labels;
}

// The word a saved reference that names nothing writes (for its index and for its serial).
inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// a, then b.
inline std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One class's whole field block: the item count and the label of every dump line.
struct FieldBlockCase {
    TypeCode code;
    std::int32_t fieldCount;
    std::vector<std::string> dumpLabels;
};

// An agent of the case's class reports its code, counts the items and dumps the labels.
inline void ExpectFieldBlock(const Agent& agent, const FieldBlockCase& c) {
    EXPECT_EQ(agent.GetTypeCode(), c.code);
    EXPECT_EQ(agent.CountFields(0), c.fieldCount);
    EXPECT_EQ(DumpLabels(agent), c.dumpLabels);
}

// One class's field block as its dump shows it: the item count and the last labels (the class's
// own items, or its parent's last one when it adds none).
struct ClassLayoutCase {
    const char* code;
    std::int32_t fieldCount;
    std::vector<std::string> lastLabels;
};

// Makes an agent of the class (kept in *made when asked) and checks its type code, CountFields,
// the number of dump lines and the last labels. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectClassLayout(const ClassLayoutCase& c, Agent** made = nullptr) {
    Agent* const agent = CreateAgent(CodeFromString(c.code));
    if (made != nullptr) *made = agent;
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetTypeCode(), CodeFromString(c.code));
    EXPECT_EQ(agent->CountFields(0), c.fieldCount);
    const std::vector<std::string> labels = DumpLabels(*agent);
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.fieldCount));
    ASSERT_LE(c.lastLabels.size(), labels.size());
    const std::vector<std::string> tail(labels.end() - static_cast<std::ptrdiff_t>(c.lastLabels.size()),
                                        labels.end());
    EXPECT_EQ(tail, c.lastLabels);
}

// The words of a stream from a byte offset on.
inline std::vector<std::uint32_t> WordsFrom(const platform::objects::MemoryStream& stream,
                                            std::uint32_t offset) {
    std::vector<std::uint32_t> words;
    for (std::uint32_t at = offset; at + 4 <= stream.Length(); at += 4) {
        const std::uint8_t* const p = stream.Data() + at;
        words.push_back(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    }
    return words;
}

// The last n words of a stream.
inline std::vector<std::uint32_t> LastWords(const platform::objects::MemoryStream& stream, std::uint32_t n) {
    return WordsFrom(stream, stream.Length() - 4 * n);
}

// The bytes an idle timer's own record takes.
inline std::uint32_t IdleTimerBytes() {
    TimerMember timer;
    platform::objects::MemoryStream stream;
    timer.Save(stream);
    return stream.Length();
}

inline std::uint32_t RealBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Saves the field block of one agent and loads it into another: both must then dump the same,
// the load must read exactly what the save wrote, and the dump must print CountFields items.
inline void ExpectFieldBlockRoundTrip(Agent& from, Agent& to) {
    platform::objects::MemoryStream stream;
    from.SaveFields(stream);
    platform::objects::MemoryStream reader(stream.Data(), stream.Length());
    to.LoadFields(reader);
    EXPECT_FALSE(reader.Failed()) << from.GetClassName();
    EXPECT_TRUE(reader.AtEnd()) << from.GetClassName() << " read less than it wrote";
    std::int32_t items = 0;
    EXPECT_EQ(DumpText(to, &items), DumpText(from)) << from.GetClassName();
    EXPECT_EQ(items, from.CountFields(0)) << from.GetClassName();
}

// The same over the whole state (field block included).
inline void ExpectStateRoundTrip(Agent& from, Agent& to) {
    platform::objects::MemoryStream stream;
    from.SaveState(stream);
    platform::objects::MemoryStream reader(stream.Data(), stream.Length());
    to.LoadState(reader);
    EXPECT_FALSE(reader.Failed()) << from.GetClassName();
    EXPECT_TRUE(reader.AtEnd()) << from.GetClassName() << " read less than it wrote";
    EXPECT_EQ(DumpText(to), DumpText(from)) << from.GetClassName();
    platform::objects::MemoryStream again;
    to.SaveState(again);
    ASSERT_EQ(again.Length(), stream.Length()) << from.GetClassName();
    EXPECT_EQ(WordsFrom(again, 0), WordsFrom(stream, 0))
        << from.GetClassName() << " saves differently after a load";
}

// Checks each class's layout, then that a second agent of the class takes back what the first
// saved: its field block (unless only the state is asked for) and its whole state.
enum class RoundTrip { kFieldBlockAndState, kStateOnly };
inline void ExpectLayoutsAndRoundTrips(std::span<const ClassLayoutCase> cases,
                                       RoundTrip what = RoundTrip::kFieldBlockAndState) {
    for (const ClassLayoutCase& c : cases) {
        SCOPED_TRACE(c.code);
        Agent* agent = nullptr;
        ASSERT_NO_FATAL_FAILURE(ExpectClassLayout(c, &agent));
        Agent* const copy = CreateAgent(CodeFromString(c.code));
        ASSERT_NE(copy, nullptr);
        if (what == RoundTrip::kFieldBlockAndState) ExpectFieldBlockRoundTrip(*agent, *copy);
        ExpectStateRoundTrip(*agent, *copy);
    }
}

}  // namespace tessera::testing
