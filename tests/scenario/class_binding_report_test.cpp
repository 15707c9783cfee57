// Which ability, buff, missile and effect classes of the two groups still have no type of their
// own, as the game binds its classes: a report that shrinks as the classes are built, not a
// failure. It lists, by group, each class without a binding, its parent and the bound ancestor
// whose type its placeholder objects are made of, and ends with the counts, for instance:
//
//   second group: 120 of 166 classes without a type of their own
//     Atdp  parent AAsp  made as AAsp
//     ...
//
// What fails is what a game would trip over: a class of the groups whose placeholder cannot be
// made, or that reports another code or pool than its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "entry/game_classes.h"
#include "object/agent.h"
#include "object/classes/agent_class_table.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/object_pool.h"

namespace tessera {
namespace {

std::string CodeText(const TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

// The classes the central table registers directly for the two groups.
constexpr const char* kDirectClassesOfTheGroups[] = {"Auns", "Buns", "Aupg", "Arev", "Aroa", "Alam"};

struct Group {
    const char* title;
    std::vector<const AgentClassStep*> steps;
};

std::vector<Group> GroupsOfTheClasses() {
    std::vector<Group> groups{{"first group", {}}, {"second group", {}}, {"registered directly", {}}};
    for (const AgentClassStep& step : AgentClassSteps()) {
        if (step.family == ClassFamily::kFirstGroup) groups[0].steps.push_back(&step);
        if (step.family == ClassFamily::kSecondGroup) groups[1].steps.push_back(&step);
    }
    for (const char* const code : kDirectClassesOfTheGroups)
        groups[2].steps.push_back(&AgentClassSteps()[FindClassRow(CodeFromString(code))]);
    return groups;
}

// The nearest class above the code that has a type of its own (the object model's roots stand
// for themselves).
TypeCode BoundAncestorOf(TypeCode code) {
    for (std::size_t depth = 0; depth < kClassCount; ++depth) {
        code = TableParentOf(code);
        if (code == kGameAgentCode || code == kAgentCode) return code;
        const std::size_t row = FindClassRow(code);
        if (row < kClassCount && AgentClassSteps()[row].ownType) return code;
    }
    return kAgentCode;
}

struct ClassBindingReport : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
};

TEST_F(ClassBindingReport, ListsTheClassesOfBothGroupsThatHaveNoTypeOfTheirOwn) {
    std::string report;
    int unbound = 0;
    int listed = 0;
    for (const Group& group : GroupsOfTheClasses()) {
        std::string lines;
        int open = 0;
        for (const AgentClassStep* const step : group.steps) {
            ++listed;
            if (step->ownType) continue;
            ++open;
            lines += "  " + CodeText(step->code) + "  parent " + CodeText(step->parent) + "  made as " +
                     CodeText(BoundAncestorOf(step->code)) + "\n";
            SCOPED_TRACE(CodeText(step->code));
            const std::uint32_t live = step->pool().LiveCount();
            Agent* const agent = step->create();
            ASSERT_NE(agent, nullptr) << "its placeholder cannot be made";
            EXPECT_EQ(agent->GetTypeCode(), step->code);
            EXPECT_EQ(step->pool().LiveCount(), live + 1) << "it comes from its own pool";
            step->destroy(agent);
        }
        report += std::string(group.title) + ": " + std::to_string(open) + " of " +
                  std::to_string(group.steps.size()) + " classes without a type of their own\n" + lines;
        unbound += open;
    }
    report += std::to_string(unbound) + " of " + std::to_string(listed) + " classes still unbuilt\n";
    std::fputs(report.c_str(), stdout);
    RecordProperty("unbound_classes", unbound);
    EXPECT_EQ(listed, 202 + 166 + 6);
}

}  // namespace
}  // namespace tessera
