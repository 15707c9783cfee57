#include "object/type_registry.h"

#include <gtest/gtest.h>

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
        for (int round = 0; round < 2; ++round) {  // the second answer comes from the cache
            EXPECT_EQ(IsA(CodeFromString(c.code), CodeFromString(c.base)), c.expected)
                << c.code << " " << c.base << " round " << round;
        }
    }
}

TEST_F(RegistryTest, IsACachesOneAnswerPerClassAndBase) {
    TypeRegistry& registry = *GetTypeRegistry();
    const TypeCode region = CodeFromString("+agr");
    const std::size_t before = registry.CachedAnswerCount();
    EXPECT_FALSE(IsA(SubProbe::kTypeCode, region));
    EXPECT_FALSE(IsA(SubProbe::kTypeCode, region));
    // One answer for the class and one for each class the walk passed on the way up, to the root.
    ASSERT_NE(registry.FindCachedAnswer(SubProbe::kTypeCode, region), nullptr);
    EXPECT_FALSE(*registry.FindCachedAnswer(SubProbe::kTypeCode, region));
    EXPECT_NE(registry.FindCachedAnswer(Probe::kTypeCode, region), nullptr);
    const std::size_t after = registry.CachedAnswerCount();
    EXPECT_EQ(after, before + 3);  // Tsub, Tprb, +aga
    // The direct parent and "+aga" need no cache entry.
    EXPECT_TRUE(IsA(SubProbe::kTypeCode, Probe::kTypeCode));
    EXPECT_TRUE(IsA(SubProbe::kTypeCode, kAgentCode));
    EXPECT_EQ(registry.CachedAnswerCount(), after);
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
    // The answer cached while the parent was missing does not outlive its registration.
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
