#include "object/classes/typed_ref_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/agent.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using EffectRefs = std::vector<TypedRef<CodeFromString("+EIm")>>;

struct TypedRefArrayTest : testing::RegistryTest {
    void SetUp() override {
        testing::RegistryTest::SetUp();
        RegisterAgentClasses();
    }
    void TearDown() override {
        for (Agent* agent : made) RemoveAgent(agent);
        testing::RegistryTest::TearDown();
    }
    Agent* Make(const char* code) {
        Agent* const agent = CreateAgent(CodeFromString(code));
        if (agent != nullptr) made.push_back(agent);
        return agent;
    }
    std::vector<Agent*> made;
};

TEST_F(TypedRefArrayTest, SavesHandlesAndKeepsOnlyEffectObjectsOnLoad) {
    Agent* const effect = Make("+EIP");  // below "+EIm"
    Agent* const widget = Make("+q5w");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(widget, nullptr);

    EffectRefs refs(3);
    refs[0].Assign(effect);
    refs[2].Assign(effect);
    MemoryStream stream;
    WriteTypedRefArray(stream, refs);
    // Read back with a fourth entry naming the widget: not an effect object, so it loads empty.
    MemoryStream input;
    input.WriteUInt32(4);
    for (const ObjectHandle h : {effect->Handle(), kNoHandle, effect->Handle(), widget->Handle()}) {
        input.WriteUInt32(static_cast<std::uint32_t>(h.index));
        input.WriteUInt32(static_cast<std::uint32_t>(h.serial));
    }
    EXPECT_EQ(stream.Length(), 4u + 3 * 8);

    EffectRefs loaded;
    ReadTypedRefArray(input, loaded);
    EXPECT_FALSE(input.Failed());
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded[0].Get(), effect);
    EXPECT_EQ(loaded[1].Get(), nullptr);
    EXPECT_EQ(loaded[2].Get(), effect);
    EXPECT_EQ(loaded[3].Get(), nullptr);

    MemoryStream again;
    EffectRefs three(loaded.begin(), loaded.begin() + 3);
    WriteTypedRefArray(again, three);
    ASSERT_EQ(again.Length(), stream.Length());
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data(), again.Data() + again.Length()),
              std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Length()));
}

TEST_F(TypedRefArrayTest, CountsBeyondTheLimitOrTheDataFailWithoutGrowing) {
    struct Case {
        const char* what;
        std::size_t currentSize;
        std::uint32_t storedCount;
        std::uint32_t entriesPresent;
    };
    const Case cases[] = {
        {"above the current size", 2, 3, 3},
        {"above the empty limit", 0, 0xFFFF1, 0},
        {"more than the data holds", 0, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream stream;
        stream.WriteUInt32(c.storedCount);
        for (std::uint32_t i = 0; i < c.entriesPresent; ++i) {
            stream.WriteInt32(-1);
            stream.WriteInt32(-1);
        }
        EffectRefs refs(c.currentSize);
        ReadTypedRefArray(stream, refs);
        EXPECT_TRUE(stream.Failed());
        EXPECT_EQ(refs.size(), c.currentSize);
    }
}

}  // namespace
}  // namespace tessera
