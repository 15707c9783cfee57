/*
 * Checks how C++ types are bound to rows of the class table and how rows without a type get
 * placeholders from their nearest bound ancestor. Small order classes are bound in different sets,
 * and the tests look at the resulting steps, the objects made from them and the live counts of
 * their pools. The fixture binds TestOrder and TestPointOrder, then creates and fills the type
 * registry; its teardown undoes this in reverse. The bindings are shared by the whole process, so
 * a test that changes them relies on that teardown to restore the empty set.
 */
#include "object/classes/class_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/classes/game_agent.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/object_pool.h"

namespace tessera {
namespace {

// Stand-ins bound to real codes of the order branch: "+ord" -> "ord." -> ("or.2", "ordt" -> "ort2").
class TestOrder : public AgentClass<TestOrder, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+ord");
    // Has to be the name in the table row, not the C++ type's name: MakeClassBinding compares the
    // two at compile time.
    static constexpr const char* kClassName = "Order";
    std::uint32_t orderWord = 7;
};

class TestPointOrder : public AgentClass<TestPointOrder, TestOrder> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ord.");
    static constexpr const char* kClassName = "PointOrder";
    std::uint32_t pointWord = 9;
};

// Written over "+ord" although "ord." lies between: wrong once "ord." is bound.
class SkippingTwoPointOrder : public AgentClass<SkippingTwoPointOrder, TestOrder> {
  public:
    // This still compiles, because the compile-time check accepts any ancestor of the table
    // parent, and "+ord" is one. Only BindAgentClasses, which sees the whole set, can refuse it.
    static constexpr TypeCode kTypeCode = CodeFromString("or.2");
    static constexpr const char* kClassName = "TwoPointOrder";
};

// "ort2" stands below it, and no placeholder can stand on a final type.
class FinalTargetOrder final : public AgentClass<FinalTargetOrder, TestPointOrder> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ordt");
    static constexpr const char* kClassName = "TargetOrder";
};

// These lines only define the binding functions. A type takes part once a list naming its function
// is passed to BindAgentClasses.
TESSERA_BIND_CLASS(TestOrder, "+ord")
TESSERA_BIND_CLASS(TestPointOrder, "ord.")
TESSERA_BIND_CLASS(SkippingTwoPointOrder, "or.2")
TESSERA_BIND_CLASS(FinalTargetOrder, "ordt")

constexpr ClassBindingFunction kOrders[] = {&BindTestOrder, &BindTestPointOrder};
// Serves twice: next to kOrders it repeats "+ord", and without kOrders it gives a set in which
// "ord." is unbound.
constexpr ClassBindingFunction kOrderAgain[] = {&BindTestOrder};
constexpr ClassBindingFunction kSkipping[] = {&BindSkippingTwoPointOrder};
constexpr ClassBindingFunction kFinal[] = {&BindFinalTargetOrder};

// The steps are indexed by table row, so the row found for a code also selects its step. The code
// must have a row in the table.
const AgentClassStep& StepOf(const char* code) {
    return AgentClassSteps()[FindClassRow(CodeFromString(code))];
}

struct ClassBindingTest : ::testing::Test {
    void SetUp() override {
        const ClassBindingList lists[] = {kOrders};
        // Binding comes before registration, which works from the bound steps. A refusal ends the
        // set-up here and prints the fault.
        ASSERT_TRUE(BindAgentClasses(lists)) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        // Binding an empty set drops the test types, so the next test starts without them. The
        // registry is destroyed first, since it was filled from the old steps.
        EXPECT_TRUE(BindAgentClasses({}));
    }
};

TEST_F(ClassBindingTest, BoundClassesMakeTheirTypesAndPlaceholdersTheirNearestBoundAncestors) {
    struct Case {
        const char* code;
        const char* name;
        bool ownType;
        bool point;  // made of TestPointOrder (else TestOrder only)
    };
    // "ort2" is a point order although its parent "ordt" is unbound: the search goes on up to
    // "ord.". "+otc" finds only "+ord" bound above it, so its placeholder is a plain TestOrder.
    const Case cases[] = {
        {"+ord", "Order", true, false},         {"ord.", "PointOrder", true, true},
        {"or.2", "TwoPointOrder", false, true}, {"ort2", "TwoTargetOrder", false, true},
        {"+otc", "ValueOrder", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const AgentClassStep& step = StepOf(c.code);
        EXPECT_EQ(step.ownType, c.ownType);
        platform::objects::ObjectPool& pool = step.pool();
        // Counting around creation and removal shows that the object came from this row's own pool
        // and went back there, also when the row is a placeholder sharing its base type with
        // another.
        const std::uint32_t live = pool.LiveCount();
        Agent* const agent = CreateAgent(CodeFromString(c.code));
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetTypeCode(), CodeFromString(c.code));
        EXPECT_STREQ(agent->GetClassName(), c.name);
        ASSERT_NE(dynamic_cast<TestOrder*>(agent), nullptr);
        EXPECT_EQ(dynamic_cast<TestPointOrder*>(agent) != nullptr, c.point);
        EXPECT_EQ(pool.LiveCount(), live + 1);
        RemoveAgent(agent);
        EXPECT_EQ(pool.LiveCount(), live);
    }
    // Placeholders keep a pool of their own each.
    EXPECT_NE(&StepOf("or.2").pool(), &StepOf("ort2").pool());
    EXPECT_NE(&StepOf("or.2").pool(), &StepOf("ord.").pool());
}

// With only order classes bound, other branches fall back on the object model's own types. The
// three codes cover a GameAgent that is not visible, a VisibleAgent, and an agent that is not a
// GameAgent.
TEST_F(ClassBindingTest, ABranchNobodyBindsStandsOnTheObjectModelsRoots) {
    Agent* const task = CreateAgent(CodeFromString("tskA"));
    ASSERT_NE(task, nullptr);
    EXPECT_NE(dynamic_cast<GameAgent*>(task), nullptr);
    EXPECT_EQ(dynamic_cast<VisibleAgent*>(task), nullptr);
    RemoveAgent(task);
    Agent* const unit = CreateAgent(CodeFromString("+q5u"));
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(dynamic_cast<VisibleAgent*>(unit), nullptr);
    RemoveAgent(unit);
    Agent* const record = CreateAgent(CodeFromString("spla"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(dynamic_cast<GameAgent*>(record), nullptr);
    RemoveAgent(record);
}

TEST_F(ClassBindingTest, SetsThatDoNotFitAreRefusedAndTheStepsStay) {
    struct Case {
        const char* what;
        std::vector<ClassBindingList> lists;
        const char* fault;
    };
    // The second case passes nothing but the object model's list and still repeats a code, because
    // BindAgentClasses brings those bindings in by itself.
    const Case cases[] = {
        {"a code bound twice", {kOrders, kOrderAgain}, "+ord is bound twice"},
        {"the object model's own class bound again", {ObjectModelClassBindings()}, "+q5i is bound twice"},
        {"a base that skips a bound class",
         {kOrders, kSkipping},
         "or.2 is bound to a type whose base skips the bound class ord."},
        {"a placeholder below a final type", {kOrders, kFinal}, "ort2 stands below the final type of ordt"},
    };
    // Held as a copy, so that a refused set which changed the step anyway would show up in the
    // comparison below.
    const AgentClassStep before = StepOf("or.2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(BindAgentClasses(c.lists));
        EXPECT_EQ(std::string(ClassBindingFault()), c.fault);
        EXPECT_EQ(StepOf("or.2").create, before.create);
        EXPECT_TRUE(StepOf("ord.").ownType);
    }
    // The same base is right while nothing lies bound between.
    const ClassBindingList fitting[] = {kOrderAgain, kSkipping};
    // With "ord." unbound, TestOrder is the nearest bound ancestor of "or.2", so the type refused
    // above now fits. Success replaces the earlier set and clears the last fault text.
    EXPECT_TRUE(BindAgentClasses(fitting)) << ClassBindingFault();
    EXPECT_STREQ(ClassBindingFault(), "");
    EXPECT_TRUE(StepOf("or.2").ownType);
    EXPECT_FALSE(StepOf("ord.").ownType);
}

TEST_F(ClassBindingTest, AnAgentThatOutlivesTheRegistryGoesBackToItsOwnPool) {
    // A bound type and a placeholder row; the registry cannot name their pools any more.
    const AgentClassStep* const steps[] = {&StepOf("+ord"), &StepOf("or.2")};
    std::vector<Agent*> held;
    for (const AgentClassStep* const step : steps) {
        Agent* const agent = step->create();
        ASSERT_NE(agent, nullptr);
        // The test holds the one counted reference, so the Release after the registry is gone is
        // what destroys the object.
        agent->AddRef();
        held.push_back(agent);
    }
    DestroyTypeRegistry();
    for (std::size_t i = 0; i < held.size(); ++i) {
        // The pool is reached through the step, which stays usable without the registry. A count
        // lower by one proves that the object found its way back unaided.
        platform::objects::ObjectPool& pool = steps[i]->pool();
        const std::uint32_t live = pool.LiveCount();
        held[i]->Release();
        EXPECT_EQ(pool.LiveCount(), live - 1) << "agent " << i;
    }
    Agent* const plain = CreatePlainAgent();
    ASSERT_NE(plain, nullptr);
    plain->AddRef();
    plain->Release();  // deleted: made in general memory
}

TEST_F(ClassBindingTest, ABindingChangeRemakesAPlaceholderFromItsNewAncestor) {
    Agent* const before = CreateAgent(CodeFromString("ort2"));
    ASSERT_NE(before, nullptr);
    EXPECT_NE(dynamic_cast<TestPointOrder*>(before), nullptr);
    RemoveAgent(before);

    // The registry is torn down before the set changes and filled again afterwards, the same order
    // as in SetUp. The first agent is already removed, so none made from the old binding is left.
    DestroyTypeRegistry();
    const ClassBindingList orderOnly[] = {kOrderAgain};
    ASSERT_TRUE(BindAgentClasses(orderOnly));
    CreateTypeRegistry();
    RegisterAgentClasses();
    Agent* const after = CreateAgent(CodeFromString("ort2"));
    ASSERT_NE(after, nullptr);
    EXPECT_NE(dynamic_cast<TestOrder*>(after), nullptr);
    EXPECT_EQ(dynamic_cast<TestPointOrder*>(after), nullptr);
    // The pool must be remade too: its object size has to follow the new ancestor, not the
    // TestPointOrder placeholder it held before.
    EXPECT_EQ(StepOf("ort2").pool().ObjectSize(), sizeof(PlaceholderOf<TestOrder>));
    RemoveAgent(after);
}

}  // namespace
}  // namespace tessera
