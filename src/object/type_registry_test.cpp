#include "object/type_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::RegistryTest;
using testing::SubProbe;

class OtherSub : public Probe {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Toth");
    static constexpr const char* kClassName = "OtherSub";
    TypeCode GetTypeCode() const override { return kTypeCode; }
};

Agent* CreateNothing() {
    return nullptr;
}

TEST_F(RegistryTest, IsAFollowsTheParentChain) {
    struct Case {
        const char* code;
        const char* base;
        bool expected;
    };
    const Case
        cases[] =
            {
                {"zzzz", "+aga", true},  // every code is an agent, registered or not
                {"zzzz", "zzzz", true},  {"Tsub", "Tsub", true},  {"Tsub", "Tprb", true},
                {"Tsub", "+aga", true},  {"Tprb", "Tsub", false}, {"+agr", "Tprb", false},
                {"+aga", "Tprb", false},  // the root is its own parent: the walk must end
                {"zzzz", "Tprb", false},  // never named
            };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {  // asking again gives the same answer
            EXPECT_EQ(IsA(CodeFromString(c.code), CodeFromString(c.base)), c.expected)
                << c.code << " " << c.base << " round " << round;
        }
    }
}

TEST_F(RegistryTest, IsAReadsTheAncestorsKeptForEachClass) {
    const TypeRegistry& registry = *GetTypeRegistry();
    const TypeCode region = CodeFromString("+agr");
    const TypeCode grandchild = CodeFromString("Tgch");
    using Codes = std::vector<TypeCode>;
    // Each class lists its chain up to the root, which is its own parent; the class itself and
    // "+aga" are answered before the table is read.
    EXPECT_EQ(registry.Ancestors(SubProbe::kTypeCode), (Codes{Probe::kTypeCode, kAgentCode}));
    EXPECT_TRUE(registry.Ancestors(kAgentCode).empty());
    EXPECT_TRUE(registry.Ancestors(CodeFromString("zzzz")).empty());
    EXPECT_FALSE(IsA(SubProbe::kTypeCode, region));

    // Moving a class under another parent moves the classes below it along.
    RegisterType(grandchild, SubProbe::kTypeCode, &CreateNothing, nullptr, nullptr);
    EXPECT_EQ(registry.Ancestors(grandchild), (Codes{SubProbe::kTypeCode, Probe::kTypeCode, kAgentCode}));
    RegisterType(SubProbe::kTypeCode, region, &CreateNothing, nullptr, nullptr);
    EXPECT_TRUE(IsA(grandchild, region));
    EXPECT_FALSE(IsA(grandchild, Probe::kTypeCode));
    EXPECT_FALSE(IsA(SubProbe::kTypeCode, Probe::kTypeCode));

    // A chain that comes back to itself ends: each class on the loop is above the others.
    RegisterType(SubProbe::kTypeCode, grandchild, &CreateNothing, nullptr, nullptr);
    EXPECT_TRUE(IsA(grandchild, SubProbe::kTypeCode));
    EXPECT_TRUE(IsA(SubProbe::kTypeCode, grandchild));
    EXPECT_FALSE(IsA(SubProbe::kTypeCode, region));
    EXPECT_FALSE(IsA(grandchild, Probe::kTypeCode));
}

// The parent-chain walk IsA stands for, asked of the records directly: true when base is "+aga",
// the class itself, or the parent of a class reached from it by parents, walking on while the
// code reached has a record and ending where the walk comes back.
bool WalkIsA(TypeCode code, const TypeCode base) {
    std::vector<TypeCode> walked;
    while (true) {
        if (base == kAgentCode || base == code) return true;
        const TypeRecord* const record = FindTypeRecordByCode(code);
        if (record == nullptr || std::find(walked.begin(), walked.end(), code) != walked.end()) return false;
        if (base == record->parentCode) return true;
        if (record->parentCode == code) return false;
        walked.push_back(code);
        code = record->parentCode;
    }
}

TEST_F(RegistryTest, IsAAgreesWithTheParentWalkWhileClassesRegisterAndMove) {
    // Random registrations over a small set of codes: forward parents, moves to other parents,
    // loops, and codes never registered; after each one every pair is asked.
    std::vector<TypeCode> codes{kAgentCode, CodeFromString("+agr"), Probe::kTypeCode, SubProbe::kTypeCode, 0};
    for (char c = 'a'; c <= 'l'; ++c) codes.push_back(CodeFromString(std::string{'R', 'n', 'd', c}.c_str()));
    uint32_t x = 12345;
    const auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    for (int step = 0; step < 200; ++step) {
        const TypeCode code = codes[4 + next() % (codes.size() - 4)];  // the fixture's classes stay
        const TypeCode parent = codes[next() % codes.size()];
        RegisterType(code, parent, &CreateNothing, nullptr, nullptr);
        for (const TypeCode a : codes) {
            for (const TypeCode b : codes) {
                ASSERT_EQ(IsA(a, b), WalkIsA(a, b)) << "step " << step << ": " << a << " " << b;
            }
        }
    }
}

TEST_F(RegistryTest, ForwardParentsAreRecordedAndLinkedWhenTheyRegister) {
    const TypeCode child = CodeFromString("Tchd");
    const TypeCode parent = CodeFromString("Tpar");
    RegisterType(child, parent, &CreateNothing, nullptr, nullptr);
    const TypeRecord* const parentRecord = FindTypeRecordByCode(parent);
    ASSERT_NE(parentRecord, nullptr);
    EXPECT_FALSE(parentRecord->registered);
    EXPECT_EQ(parentRecord->create, nullptr);
    EXPECT_TRUE(IsA(child, parent));
    EXPECT_FALSE(IsA(child, Probe::kTypeCode));  // the chain ends at the unregistered parent
    RegisterType(parent, Probe::kTypeCode, &CreateNothing, nullptr, nullptr);
    EXPECT_TRUE(parentRecord->registered);
    // The answer given while the parent was missing does not outlive its registration.
    EXPECT_TRUE(IsA(child, Probe::kTypeCode));
}

TEST_F(RegistryTest, RegistrationMakesTheClassInfoThroughAPrototype) {
    EXPECT_NE(FindTypeRecordByCode(Probe::kTypeCode)->classInfo, nullptr);
    EXPECT_EQ(Probe::classInfoCalls, 2);                    // Probe and SubProbe prototypes
    EXPECT_EQ(testing::ProbePool::Pool().LiveCount(), 0u);  // prototypes went back
    // A class whose create gives nothing is registered without a class info.
    const TypeCode empty = CodeFromString("Temp");
    RegisterType(empty, kAgentCode, &CreateNothing, nullptr, nullptr);
    EXPECT_TRUE(FindTypeRecordByCode(empty)->registered);
    EXPECT_EQ(FindTypeRecordByCode(empty)->classInfo, nullptr);
    EXPECT_NE(GetClassInfo(empty, true), nullptr);
}

TEST_F(RegistryTest, ReRegistrationWhileLoadingChangesNothing) {
    TypeRecord* const record = FindTypeRecordByCode(Probe::kTypeCode);
    const AgentCreateFunction create = record->create;
    GetTypeRegistry()->SetLoading(true);
    RegisterType(Probe::kTypeCode, CodeFromString("+agr"), &CreateNothing, nullptr, nullptr);
    EXPECT_EQ(record->create, create);
    EXPECT_EQ(record->parentCode, kAgentCode);
    GetTypeRegistry()->SetLoading(false);
    // Outside a load the same call does change the class.
    RegisterType(Probe::kTypeCode, kAgentCode, &CreateNothing, nullptr, nullptr);
    EXPECT_EQ(record->create, &CreateNothing);
}

TEST_F(RegistryTest, ResetKeepsTheClassesAndClearsTheWorld) {
    Agent* const probe = CreateAgent(Probe::kTypeCode);
    ASSERT_NE(probe, nullptr);
    const ObjectHandle old = probe->Handle();
    const std::size_t classes = GetTypeRegistry()->Records().size();
    ResetObjectWorld(nullptr);
    EXPECT_EQ(GetTypeRegistry()->Records().size(), classes);
    EXPECT_TRUE(FindTypeRecordByCode(Probe::kTypeCode)->registered);
    EXPECT_EQ(FindTypeRecordByCode(Probe::kTypeCode)->classInfo, nullptr);
    EXPECT_EQ(testing::ProbePool::Pool().LiveCount(), 0u);
    EXPECT_EQ(ResolveHandle(old), nullptr);
    EXPECT_TRUE(IsA(SubProbe::kTypeCode, Probe::kTypeCode));
    // The next game makes objects as the first did.
    Agent* const again = CreateAgent(SubProbe::kTypeCode);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ResolveHandle(again->Handle()), again);
}

TEST_F(RegistryTest, ResetCallsItsProgressCallback) {
    static int calls = 0;
    calls = 0;
    CreateAgent(Probe::kTypeCode);
    ResetObjectWorld([] { ++calls; });
    EXPECT_GE(calls, 1);
}

// --- Visits. ---

struct Visit {
    std::vector<Agent*> seen;
    Agent* stopAt = nullptr;
};

int Record(Agent* agent, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    visit.seen.push_back(agent);
    return agent == visit.stopAt ? 0 : 1;
}

struct VisitTest : RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        RegisterPooledClass<OtherSub, 4>(Probe::kTypeCode);
        base = CreateAgent(Probe::kTypeCode);
        sub1 = CreateAgent(SubProbe::kTypeCode);
        sub2 = CreateAgent(SubProbe::kTypeCode);
        other = CreateAgent(OtherSub::kTypeCode);
        ASSERT_TRUE(base && sub1 && sub2 && other);
    }
    std::vector<Agent*> Run(TypeCode code, bool subclasses, Agent* stopAt = nullptr) {
        Visit visit;
        visit.stopAt = stopAt;
        ForEachAgentOfType(code, &Record, &visit, subclasses);
        return visit.seen;
    }
    Agent* base = nullptr;
    Agent* sub1 = nullptr;
    Agent* sub2 = nullptr;
    Agent* other = nullptr;
};

TEST_F(VisitTest, WalksTheClassThenItsSubclassesInRegistrationOrder) {
    EXPECT_EQ(Run(Probe::kTypeCode, false), (std::vector<Agent*>{base}));
    EXPECT_EQ(Run(Probe::kTypeCode, true), (std::vector<Agent*>{base, sub1, sub2, other}));
    EXPECT_EQ(Run(SubProbe::kTypeCode, true), (std::vector<Agent*>{sub1, sub2}));
}

TEST_F(VisitTest, ZeroFromTheClassItselfStopsEverythingButInsideASubclassOnlyThatSubclass) {
    EXPECT_EQ(Run(Probe::kTypeCode, true, base), (std::vector<Agent*>{base}));
    EXPECT_EQ(Run(Probe::kTypeCode, true, sub1), (std::vector<Agent*>{base, sub1, other}));
}

TEST_F(VisitTest, SkipsDeadAndRemovedAgents) {
    MarkAgentDead(sub1);
    RemoveAgent(other);
    EXPECT_EQ(Run(Probe::kTypeCode, true), (std::vector<Agent*>{base, sub2}));
}

TEST_F(VisitTest, WalksInHandleOrderWhateverTheCreationOrder) {
    // sub1's entry is freed and taken by the next agent: creation order is now sub2, fresh, but
    // handle order puts fresh first.
    const std::int32_t freedIndex = sub1->Handle().index;
    RemoveAgent(sub1);
    Agent* const fresh = CreateAgent(SubProbe::kTypeCode);
    ASSERT_EQ(fresh->Handle().index, freedIndex);
    EXPECT_EQ(Run(SubProbe::kTypeCode, false), (std::vector<Agent*>{fresh, sub2}));
}

// Each visit sees the class as it is then, whatever the visits before it saw.
TEST_F(VisitTest, AVisitSeesTheChangesSinceTheVisitBefore) {
    ASSERT_EQ(Run(SubProbe::kTypeCode, false), (std::vector<Agent*>{sub1, sub2}));
    RemoveAgent(sub1);
    Agent* const fresh = CreateAgent(SubProbe::kTypeCode);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Run(SubProbe::kTypeCode, false), (std::vector<Agent*>{fresh, sub2}));
    MarkAgentDead(sub2);
    EXPECT_EQ(Run(SubProbe::kTypeCode, false), (std::vector<Agent*>{fresh}));

    // An agent a callback makes is met from the next visit on, a visit inside that callback
    // included, while the visit that made it goes on through the agents it began with.
    struct Maker {
        Agent* made = nullptr;
        std::vector<Agent*> seen;
        std::vector<Agent*> inner;
    } maker;
    ForEachAgentOfType(
        SubProbe::kTypeCode,
        [](Agent* agent, void* data) {
            auto& m = *static_cast<Maker*>(data);
            m.seen.push_back(agent);
            if (m.made != nullptr) return 1;
            m.made = CreateAgent(SubProbe::kTypeCode);
            Visit inner;
            ForEachAgentOfType(SubProbe::kTypeCode, &Record, &inner, false);
            m.inner = inner.seen;
            return 1;
        },
        &maker, false);
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(maker.seen, (std::vector<Agent*>{fresh}));
    std::vector<Agent*> both{fresh, maker.made};
    std::sort(both.begin(), both.end(), [](Agent* a, Agent* b) { return a->Handle() < b->Handle(); });
    EXPECT_EQ(maker.inner, both);
    EXPECT_EQ(Run(SubProbe::kTypeCode, false), both);
}

TEST_F(VisitTest, ACallbackMayRemoveTheAgentsStillToCome) {
    struct Remover {
        Agent* victim;
        std::vector<Agent*> seen;
    } remover{sub2, {}};
    ForEachAgentOfType(
        SubProbe::kTypeCode,
        [](Agent* agent, void* data) {
            auto& r = *static_cast<Remover*>(data);
            r.seen.push_back(agent);
            RemoveAgent(r.victim);
            return 1;
        },
        &remover, false);
    EXPECT_EQ(remover.seen, (std::vector<Agent*>{sub1}));
}

TEST(TypeRegistryLifecycle, SingletonIsMadeOnceAndMadeAgainAfterDestruction) {
    EXPECT_EQ(GetTypeRegistry(), nullptr);
    EXPECT_FALSE(IsA(CodeFromString("Tsub"), CodeFromString("Tprb")));  // no registry: no chain
    ResetObjectWorld(nullptr);                                          // nothing without a registry
    CreateTypeRegistry();
    TypeRegistry* const first = GetTypeRegistry();
    CreateTypeRegistry();
    EXPECT_EQ(GetTypeRegistry(), first);
    ASSERT_EQ(first->Records().size(), 2u);
    EXPECT_EQ(first->Records()[0]->code, kAgentCode);
    EXPECT_EQ(first->Records()[1]->code, CodeFromString("+agr"));
    EXPECT_NE(CreateAgent(kAgentCode), nullptr);
    DestroyTypeRegistry();
    EXPECT_EQ(GetTypeRegistry(), nullptr);
    CreateTypeRegistry();
    EXPECT_NE(GetTypeRegistry(), nullptr);
    DestroyTypeRegistry();
    platform::objects::DestroySubscriptionTable();
}

}  // namespace
}  // namespace tessera
