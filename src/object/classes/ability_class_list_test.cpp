#include "object/classes/ability_class_list.h"

#include <gtest/gtest.h>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace testing {
// This folder binds only its own classes: every other class is a placeholder.
bool BindTestClasses() {
    return BindAgentClasses({});
}
}  // namespace testing

namespace {

using AbilityClassListTest = testing::ClassRegistryTest;

TEST_F(AbilityClassListTest, EveryListedClassIsMadeAndLeftToItsLink) {
    for (const AbilityClassEntry& entry : kAbilityClasses) {
        char text[kTypeCodeTextSize];
        CodeToString(entry.code, text);
        SCOPED_TRACE(text);
        Agent* const agent = CreateAbilityOfClass(entry.code);
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetTypeCode(), entry.code);
        EXPECT_EQ(agent->RefCount(), 1) << "only the link holds it";
        EXPECT_EQ(GetAgentLink(agent)->GetAgent(), agent);
        RemoveAgent(agent);
    }
}

TEST_F(AbilityClassListTest, CodesOffTheListMakeNothing) {
    const std::int32_t objects = GetTypeRegistry()->Engine()->LiveObjectCount();
    // A registered ability class that is made by other means, a class that is no ability, and a
    // code nobody registered.
    for (const char* code : {"Agmb", "+q5u", "Azzz"}) {
        EXPECT_EQ(CreateAbilityOfClass(CodeFromString(code)), nullptr) << code;
    }
    EXPECT_EQ(GetTypeRegistry()->Engine()->LiveObjectCount(), objects);
}

}  // namespace
}  // namespace tessera
