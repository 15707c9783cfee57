// Over every class of the table: the field block's four operations agree, and saving, loading and
// dumping reproduce an object whose saved fields hold arbitrary values.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "entry/game_classes.h"
#include "object/agent.h"
#include "object/classes/agent_class_table.h"
#include "object/field_dump.h"
#include "object/object_test_support.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using Bytes = std::vector<std::uint8_t>;

std::string CodeText(TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

// Classes whose dump prints more lines than their field block counts, by how many.
struct DumpExtra {
    TypeCode code;
    std::int32_t extraLines;
};
// They print members that travel in their state rather than in their field block.
const DumpExtra kDumpExtras[] = {
    {CodeFromString("+q5d"), 1},   // the type record
    {CodeFromString("-det"), 2},   // source and its word
    {CodeFromString("Xesn"), 2},   // the same, from "-det"
    {CodeFromString("Xbdt"), 2},   // source and its word
    {CodeFromString("Xfla"), 2},   // the same, from "Xbdt"
    {CodeFromString("Binf"), 5},   // the weapon and armor bonuses
    {CodeFromString("Broa"), 5},   // the same, from "Binf"
    {CodeFromString("Atrg"), 3},   // order id, player and count
    {CodeFromString("Cdet"), 17},  // the player mask and the 16 counts
    {CodeFromString("Csha"), 17},  // the same
    {CodeFromString("ddmg"), 17},  // the point, the four bands, the five words, source and player
    {CodeFromString("+q5u"), 43},  // handles, values, words and counters, three-value members
};

std::int32_t DumpExtraOf(TypeCode code) {
    for (const DumpExtra& extra : kDumpExtras) {
        if (extra.code == code) return extra.extraLines;
    }
    return 0;
}

// One object of a class, given back to its pool at the end of the scope.
class Instance {
  public:
    explicit Instance(const AgentClassStep& step) : step_(step), agent_(step.create()) {}
    ~Instance() {
        if (agent_ != nullptr) step_.destroy(agent_);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    Agent* operator->() const { return agent_; }
    Agent* get() const { return agent_; }

  private:
    const AgentClassStep& step_;
    Agent* agent_;
};

Bytes Save(Agent& agent) {
    MemoryStream stream;
    agent.SaveFields(stream);
    return Bytes(stream.Data(), stream.Data() + stream.Length());
}

std::string Dump(const Agent& agent) {
    DumpSink sink;
    agent.DumpFields(sink);
    return sink.Text();
}

// Loads bytes into a fresh object of the class; true when the load took exactly all of them.
bool LoadsWhole(const AgentClassStep& step, const Bytes& bytes, Bytes* resaved, std::string* dump) {
    Instance object(step);
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    object->LoadFields(stream);
    if (stream.Failed() || !stream.AtEnd()) return false;
    if (resaved != nullptr) *resaved = Save(*object.get());
    if (dump != nullptr) *dump = Dump(*object.get());
    return true;
}

// Field blocks are made of 32-bit items. Without knowing a class's layout, give every word of its
// saved block a random value, keeping a change only when the class loads it and saves it back
// unchanged (a count above its bound or a clamped value is not kept).
Bytes RandomisedBlock(const AgentClassStep& step, const Bytes& fresh, std::mt19937& random) {
    Bytes block = fresh;
    for (std::size_t at = 0; at + 4 <= block.size(); at += 4) {
        Bytes candidate = block;
        const std::uint32_t word = random();
        std::memcpy(candidate.data() + at, &word, 4);
        Bytes resaved;
        if (LoadsWhole(step, candidate, &resaved, nullptr) && resaved == candidate) block = candidate;
    }
    return block;
}

struct ClassFieldsTest : testing::RegistryTest {
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        testing::RegistryTest::SetUp();
    }
    // Making every class reads the profile store without the data files: that empty store must
    // not outlive the test.
    void TearDown() override {
        testing::RegistryTest::TearDown();
        DestroyTypeUIRecords();
    }
};

TEST_F(ClassFieldsTest, EveryClassCountsWhatItDumpsAndSavesWhatItLoads) {
    std::mt19937 random(20240601);
    int classesWithFields = 0;
    for (const AgentClassStep& step : AgentClassSteps()) {
        SCOPED_TRACE(CodeText(step.code));
        Instance original(step);
        ASSERT_NE(original.get(), nullptr);
        EXPECT_EQ(original->GetTypeCode(), step.code);

        DumpSink sink;
        original->DumpFields(sink);
        EXPECT_EQ(sink.ItemCount(), original->CountFields(0) + DumpExtraOf(step.code));

        const Bytes fresh = Save(*original.get());
        ASSERT_EQ(fresh.size() % 4, 0u);
        EXPECT_EQ(Save(*original.get()), fresh) << "a second save differs";

        const Bytes block = RandomisedBlock(step, fresh, random);
        Bytes resaved;
        std::string dumpA;
        ASSERT_TRUE(LoadsWhole(step, block, &resaved, &dumpA));
        EXPECT_EQ(resaved, block);
        std::string dumpB;
        Bytes resavedAgain;
        ASSERT_TRUE(LoadsWhole(step, resaved, &resavedAgain, &dumpB));
        EXPECT_EQ(dumpB, dumpA);
        EXPECT_EQ(resavedAgain, block);
        if (!fresh.empty()) {
            ++classesWithFields;
            EXPECT_NE(block, fresh) << "no word took a random value";
            EXPECT_NE(dumpA, Dump(*original.get())) << "the dump does not show the loaded values";
        }
    }
    EXPECT_GT(classesWithFields, 0);
}

TEST_F(ClassFieldsTest, EveryClassSavesItsWholeStateTheSameTwiceAndLoadsItBack) {
    for (const AgentClassStep& step : AgentClassSteps()) {
        SCOPED_TRACE(CodeText(step.code));
        Instance object(step);
        MemoryStream first;
        object->SaveState(first);
        MemoryStream second;
        object->SaveState(second);
        ASSERT_EQ(first.Length(), second.Length());
        EXPECT_EQ(std::memcmp(first.Data(), second.Data(), first.Length()), 0);

        Instance loaded(step);
        MemoryStream input(first.Data(), first.Length());
        loaded->LoadState(input);
        EXPECT_FALSE(input.Failed());
        EXPECT_TRUE(input.AtEnd());
    }
}

TEST_F(ClassFieldsTest, CutFieldBlocksFailTheLoad) {
    for (const AgentClassStep& step : AgentClassSteps()) {
        Instance object(step);
        const Bytes fresh = Save(*object.get());
        if (fresh.empty()) continue;
        SCOPED_TRACE(CodeText(step.code));
        const Bytes cut(fresh.begin(), fresh.end() - 1);
        Instance loaded(step);
        MemoryStream stream(cut.data(), static_cast<std::uint32_t>(cut.size()));
        loaded->LoadFields(stream);
        EXPECT_TRUE(stream.Failed());
    }
}

}  // namespace
}  // namespace tessera
