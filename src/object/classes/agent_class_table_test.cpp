/*
 * Checks the settled class table and what the type registry makes of it. Plain tests read
 * AgentClassSteps alone; the ClassTableTest fixture gives each test a fresh registry and
 * afterwards looks for objects left in the pools. TableTree rebuilds the parent tree from the
 * steps, so that IsA answers are compared with a tree the registry had no part in. Further tests
 * change the order of registration, register family classes one at a time and drive the pools
 * through creation, exhaustion and purge. The expected counts are fixed numbers, so adding or
 * moving a class in the table means changing them too.
 */
#include "object/classes/agent_class_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "object/agent.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/object_pool.h"

namespace tessera {
namespace {

std::string CodeText(TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

// Registered elsewhere: by the registry itself and by the computer players.
const TypeCode kCodesRegisteredElsewhere[] = {CodeFromString("+aga"), CodeFromString("+agr")};
// Named by the table only as parents.
const TypeCode kParentOnlyCodes[] = {CodeFromString("+q5a"), CodeFromString("wscd")};

// The tree as the table states it, independent of the registry.
class TableTree {
  public:
    TableTree() {
        for (const AgentClassStep& step : AgentClassSteps()) parentOf_[step.code] = step.parent;
    }
    // Every class above the code, "+aga" included.
    std::set<TypeCode> Ancestors(TypeCode code) const {
        std::set<TypeCode> above{kAgentCode};
        // The walk climbs until a code has no entry, as "+q5a" has none, or until an insert adds
        // nothing. The second stop ends a chain at kAgentCode, already in the set, and would also
        // end a cycle: for "rslt", whose parent is kAgentCode, the first insert fails and the set
        // stays at one code.
        for (auto it = parentOf_.find(code); it != parentOf_.end(); it = parentOf_.find(it->second)) {
            if (!above.insert(it->second).second) break;
        }
        return above;
    }
    // Every code any test asks IsA about: the table's, the parent-only ones and those of others.
    std::vector<TypeCode> AllCodes() const {
        // The 616 table codes, two parent-only ones and two registered elsewhere give 620, without
        // repeats as long as CodesAreDistinctAndParentsKnown holds.
        std::vector<TypeCode> codes;
        for (const auto& [code, parent] : parentOf_) codes.push_back(code);
        codes.insert(codes.end(), std::begin(kParentOnlyCodes), std::end(kParentOnlyCodes));
        codes.insert(codes.end(), std::begin(kCodesRegisteredElsewhere), std::end(kCodesRegisteredElsewhere));
        return codes;
    }

  private:
    std::map<TypeCode, TypeCode> parentOf_;
};

// What a registry holds for each code: parent, registered, children (as a set), class info made.
using TreeSnapshot = std::map<TypeCode, std::tuple<TypeCode, bool, std::set<TypeCode>, bool>>;

TreeSnapshot Snapshot(const TypeRegistry& registry) {
    TreeSnapshot snapshot;
    for (const auto& record : registry.Records()) {
        // Children go into a set because their order may follow the order of registration, and
        // snapshots taken after different orders have to compare equal.
        std::set<TypeCode> children;
        for (const TypeRecord::Child& child : record->children) children.insert(child.code);
        snapshot[record->code] = {record->parentCode, record->registered, children,
                                  record->classInfo != nullptr};
    }
    return snapshot;
}

// Every IsA answer between a table class and any known code matches the table's tree.
void ExpectIsAMatchesTable(const TableTree& tree) {
    // Both the positive and the negative answers count: 616 classes against 620 codes make 381,920
    // questions. ASSERT_EQ leaves this function at the first wrong one, since a single misplaced
    // class could otherwise fail many times over.
    const std::vector<TypeCode> codes = tree.AllCodes();
    for (const AgentClassStep& step : AgentClassSteps()) {
        const std::set<TypeCode> above = tree.Ancestors(step.code);
        for (const TypeCode base : codes) {
            const bool expected = base == step.code || above.contains(base);
            ASSERT_EQ(IsA(step.code, base), expected) << CodeText(step.code) << " against " << CodeText(base);
        }
    }
}

bool IsDirect(const AgentClassStep& step) {
    return step.family == ClassFamily::kDirect;
}

struct ClassTableTest : ::testing::Test {
    void SetUp() override {
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
    }
    void TearDown() override {
        // The registry goes first, so that any object it might still own is given back before the
        // pools are counted.
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        // The placeholder pools are static and outlive the test, so an object left in one would
        // still be counted in the tests that follow.
        for (const AgentClassStep& step : AgentClassSteps()) {
            EXPECT_EQ(step.pool().LiveCount(), 0u) << CodeText(step.code) << " leaked objects";
        }
    }
    // Built before SetUp runs, which works because it reads only the steps and needs no registry.
    const TableTree tree;
};

TEST(ClassTable, CodesAreDistinctAndParentsKnown) {
    std::set<TypeCode> codes;
    for (const AgentClassStep& step : AgentClassSteps()) {
        EXPECT_TRUE(codes.insert(step.code).second) << CodeText(step.code) << " twice";
    }
    EXPECT_EQ(codes.size(), 616u);
    for (const TypeCode other : kCodesRegisteredElsewhere) {
        EXPECT_FALSE(codes.contains(other)) << CodeText(other) << " is registered elsewhere";
    }
    for (const TypeCode parentOnly : kParentOnlyCodes) {
        EXPECT_FALSE(codes.contains(parentOnly)) << CodeText(parentOnly);
    }
    for (const AgentClassStep& step : AgentClassSteps()) {
        const bool known = codes.contains(step.parent) || step.parent == kAgentCode ||
                           std::ranges::find(kParentOnlyCodes, step.parent) != std::end(kParentOnlyCodes);
        EXPECT_TRUE(known) << CodeText(step.code) << " names the unknown parent " << CodeText(step.parent);
        EXPECT_EQ(step.registerSingleClass == nullptr, IsDirect(step)) << CodeText(step.code);
        ASSERT_NE(step.className, nullptr);
        EXPECT_GT(std::strlen(step.className), 0u) << CodeText(step.code);
    }
}

TEST(ClassTable, StatedCountsHold) {
    int direct = 0, framework = 0, firstGroup = 0, secondGroup = 0, runs = 0, forward = 0;
    std::map<std::uint32_t, int> pools;        // objects per block -> direct classes
    std::map<std::uint32_t, int> familyPools;  // objects per block -> family classes
    // Parent-only codes are left out, so classes right under them count as forward however the
    // table is ordered: the 25 under "+q5a" and "uedb" under "wscd" make up 26 of the 101.
    std::set<TypeCode> registered{kAgentCode, CodeFromString("+agr")};
    const AgentClassStep* previous = nullptr;
    for (const AgentClassStep& step : AgentClassSteps()) {
        switch (step.family) {
            case ClassFamily::kDirect:
                ++direct;
                ++pools[step.objectsPerBlock];
                break;
            case ClassFamily::kAbilityFramework:
                ++framework;
                break;
            case ClassFamily::kFirstGroup:
                ++firstGroup;
                break;
            case ClassFamily::kSecondGroup:
                ++secondGroup;
                break;
        }
        if (!IsDirect(step)) ++familyPools[step.objectsPerBlock];
        // A run is a stretch of neighbouring steps that are all direct or all family, whichever of
        // the three families they belong to. Run 0 is direct, run 1 family and so on, so the odd
        // total of 139 means that the last run is direct as well.
        if (previous == nullptr || IsDirect(*previous) != IsDirect(step)) {
            // Runs alternate and the first one is direct.
            EXPECT_EQ(IsDirect(step), runs % 2 == 0) << CodeText(step.code);
            ++runs;
        }
        // Checked before the step's own code goes in, so the count is of parents that had not come
        // up yet at that point.
        if (!registered.contains(step.parent)) ++forward;
        registered.insert(step.code);
        previous = &step;
    }
    // The four kinds add up to the 616 classes: 224 + 24 + 202 + 166. The pools split the same
    // way, 195 + 10 + 11 + 5 + 3 for the 224 direct classes and 379 + 11 + 2 for the other 392, so
    // making a direct class a family one changes both sets of numbers.
    EXPECT_EQ(direct, 224);
    EXPECT_EQ(framework, 24);
    EXPECT_EQ(firstGroup, 202);
    EXPECT_EQ(secondGroup, 166);
    EXPECT_EQ(runs, 139);
    EXPECT_EQ(forward, 101);
    const std::map<std::uint32_t, int> expectedPools{{1, 195}, {16, 10}, {64, 11}, {128, 5}, {256, 3}};
    EXPECT_EQ(pools, expectedPools);
    const std::map<std::uint32_t, int> expectedFamilyPools{{1, 379}, {16, 11}, {32, 2}};
    EXPECT_EQ(familyPools, expectedFamilyPools);
}

// Facts about the tree and the pools known apart from the table, to catch a misplaced entry that
// leaves every count intact.
TEST(ClassTable, KnownChainsAndPoolsHold) {
    const TableTree tree;
    struct Chain {
        const char* code;
        std::vector<const char*> above;  // every class above, "+aga" left out
    };
    const Chain chains[] = {
        {"Ashm", {"AAbt", "powr", "AAin", "abil", "uref", "+q5a"}},
        {"ort2", {"ordt", "ord.", "+ord", "+q5a"}},
        {"tk.t", {"tsk.", "task", "uref", "+q5a"}},
        {"+q5u", {"+q5s", "+q5w", "+q5i", "+q5a"}},
        {"Xbdt", {"+EIP", "+EIm", "+q5i", "+q5a"}},
        {"BfMi", {"B-Mi", "+wbu", "+q5B", "+q5i", "+q5a"}},
        {"utcd", {"utsd", "uted", "ueoe", "uedb", "wscd"}},
        {"Xesn", {"-det", "CMsk", "+q5a"}},
        {"rmvx", {"+Wue", "+q5a"}},
        {"rslt", {}},
    };
    for (const Chain& chain : chains) {
        std::set<TypeCode> expected{kAgentCode};
        // The chain is compared as a set: a missing or an extra ancestor fails, while the order
        // within the list is not checked. An empty list, as for "rslt", means that kAgentCode is
        // the only class above.
        for (const char* code : chain.above) expected.insert(CodeFromString(code));
        EXPECT_EQ(tree.Ancestors(CodeFromString(chain.code)), expected) << chain.code;
    }

    std::set<TypeCode> belowGameAgent, belowAgent;
    for (const AgentClassStep& step : AgentClassSteps()) {
        if (step.parent == kGameAgentCode) belowGameAgent.insert(step.code);
        if (step.parent == kAgentCode) belowAgent.insert(step.code);
    }
    const auto codes = [](std::initializer_list<const char*> texts) {
        std::set<TypeCode> set;
        for (const char* text : texts) set.insert(CodeFromString(text));
        return set;
    };
    EXPECT_EQ(belowGameAgent, codes({"+q5i", "uref", "+ord", "+Wup", "+Wue", "+Epr", "CMsk", "ddmg", "Cdet",
                                     "Csha", "B-Ro", "Xbli", "scal", "XHbz", "XOeq", "XOre", "XErc", "+msl",
                                     "+mst", "AI-1", "AI-U", "AIts", "AIcs", "AIgp", "AItr"}));
    EXPECT_EQ(belowAgent, codes({"+wgh", "spla", "shft", "rslt"}));

    // The direct classes, then (from "Afih" on) the family classes of the two groups of ability
    // and buff classes.
    const std::map<std::string, std::uint32_t> largerBlocks{
        {"AHbu", 16},  {"AEbu", 16},  {"AObu", 16},  {"AUbu", 16},  {"AInv", 16},  {"Amil", 16},
        {"Aren", 16},  {"Ashm", 16},  {"+wgh", 64},  {"uref", 64},  {"tskO", 64},  {"tsk.", 64},
        {"+EIm", 64},  {"+EIP", 64},  {"+EIf", 64},  {"item", 64},  {"Cdet", 64},  {"B-Mi", 64},
        {"ordt", 128}, {"tskt", 128}, {"tskA", 128}, {"Amov", 128}, {"+q5u", 128}, {"+ord", 256},
        {"task", 256}, {"+q5d", 256}, {"+mst", 16},  {"Afih", 16},  {"Afio", 16},  {"Afin", 16},
        {"Afiu", 16},  {"Asal", 16},  {"Aroo", 16},  {"Agld", 16},  {"Adtn", 16},  {"Ahrl", 16},
        {"Awha", 16},  {"Aspi", 16},  {"Ahar", 32},  {"Arep", 32},  {"AI-U", 64},  {"AIgp", 16},
    };
    for (const AgentClassStep& step : AgentClassSteps()) {
        // A class missing from the map must have one object per block. The map's 42 entries and
        // the 574 classes with a single one make up the 616.
        const auto it = largerBlocks.find(CodeText(step.code));
        EXPECT_EQ(step.objectsPerBlock, it != largerBlocks.end() ? it->second : 1u) << CodeText(step.code);
    }
}

TEST_F(ClassTableTest, IsAHoldsAgainstEveryAncestorAndNowhereElse) {
    RegisterAgentClasses();
    ExpectIsAMatchesTable(tree);

    TypeRegistry& registry = *GetTypeRegistry();
    for (const AgentClassStep& step : AgentClassSteps()) {
        const TypeRecord* const record = registry.FindTypeRecordByCode(step.code);
        ASSERT_NE(record, nullptr) << CodeText(step.code);
        // A record can exist without being registered, as the parent-only codes show below, so
        // finding it is not enough.
        EXPECT_TRUE(record->registered);
        EXPECT_EQ(record->parentCode, step.parent);
        EXPECT_NE(record->classInfo, nullptr) << CodeText(step.code) << ": no prototype was made";
    }
    for (const TypeCode parentOnly : kParentOnlyCodes) {
        const TypeRecord* const record = registry.FindTypeRecordByCode(parentOnly);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->registered);
    }
}

TEST_F(ClassTableTest, SubtreesHaveTheirStatedSizes) {
    RegisterAgentClasses();
    struct Case {
        const char* base;
        int below;        // table classes below the base
        int directBelow;  // of them registered by direct steps; -1: not checked
    };
    const Case cases[] = {
        {"+q5a", 576, -1}, {"+q5i", 49, -1}, {"uref", 459, -1}, {"abil", 447, 82}, {"task", 10, -1},
        {"+q5B", 33, -1},  {"+Wue", 29, -1}, {"uedb", 35, -1},  {"wscd", 36, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const TypeCode base = CodeFromString(c.base);
        int below = 0, directBelow = 0;
        for (const AgentClassStep& step : AgentClassSteps()) {
            // IsA answers true for the class itself, so the base is taken out by hand. The totals
            // check each other: 576 below "+q5a", 36 below "wscd" and the four right under
            // kAgentCode are the whole 616; "uref" has the 447 below "abil", the 10 below "task"
            // and those two classes, 459 in all.
            if (step.code == base || !IsA(step.code, base)) continue;
            ++below;
            if (IsDirect(step)) ++directBelow;
        }
        EXPECT_EQ(below, c.below);
        if (c.directBelow >= 0) {
            EXPECT_EQ(directBelow, c.directBelow);
        }
    }
    const TypeRecord* const gameAgent = FindTypeRecordByCode(kGameAgentCode);
    ASSERT_NE(gameAgent, nullptr);
    EXPECT_EQ(gameAgent->children.size(), 25u);
}

TEST_F(ClassTableTest, ParentFirstOrderGivesTheSameTree) {
    RegisterAgentClasses();
    const TreeSnapshot inTableOrder = Snapshot(*GetTypeRegistry());
    // The snapshot is a copy and outlives its registry, so the second order can start from an
    // empty one.
    DestroyTypeRegistry();
    CreateTypeRegistry();
    ASSERT_NE(GetTypeRegistry(), nullptr);

    // Each step once its parent is registered (or is never registered by the table), keeping the
    // table's order otherwise.
    std::set<TypeCode> ready{kAgentCode, CodeFromString("+agr"), std::begin(kParentOnlyCodes)[0],
                             std::begin(kParentOnlyCodes)[1]};
    std::vector<const AgentClassStep*> pending;
    for (const AgentClassStep& step : AgentClassSteps()) pending.push_back(&step);
    // Each round takes the first pending step whose parent is ready and then searches from the
    // front again, so a step that had to wait goes in soon after its parent. When nothing is ready
    // the rest can never be, and the assertion ends the loop.
    while (!pending.empty()) {
        const auto next =
            std::ranges::find_if(pending, [&](const AgentClassStep* s) { return ready.contains(s->parent); });
        ASSERT_NE(next, pending.end()) << "the table's tree has a cycle";
        const AgentClassStep& step = **next;
        RegisterType(step.code, step.parent, step.create, step.destroy, step.purge);
        ready.insert(step.code);
        pending.erase(next);
    }

    // Snapshots leave out the function pointers and the order of children, so equality means the
    // same parents, flags, child sets and presence of class info.
    EXPECT_EQ(Snapshot(*GetTypeRegistry()), inTableOrder);
    ExpectIsAMatchesTable(tree);
}

// The harvest chain may come in any order, each class before or after its parent: once all four
// are registered the chain reaches "powr" from every one of the 24 orders.
TEST_F(ClassTableTest, TheHarvestChainIsWholeInEveryOrderOfItsRegistration) {
    const TypeCode chain[] = {CodeFromString("Ahar"), CodeFromString("Ahrl"), CodeFromString("Ahrr"),
                              CodeFromString("Ahrb")};
    const auto stepOf = [](const TypeCode code) -> const AgentClassStep& {
        // Steps sit at their table row, so the row works as an index; the code has to be in the
        // table, or the index would lie past the end.
        return AgentClassSteps()[FindClassRow(code)];
    };
    std::vector<TypeCode> order(std::begin(chain), std::end(chain));
    // next_permutation goes through every order only when it starts from the lowest; from there
    // four codes give 4! = 24, and found turns false when it wraps round.
    std::ranges::sort(order);
    int orders = 0;
    do {
        DestroyTypeRegistry();
        CreateTypeRegistry();
        // The rest of the table goes in first, so the four classes come last in each round and
        // only their order differs.
        for (const AgentClassStep& step : AgentClassSteps()) {
            if (std::ranges::find(chain, step.code) != std::end(chain)) continue;
            RegisterType(step.code, step.parent, step.create, step.destroy, step.purge);
        }
        for (const TypeCode code : order) {
            const AgentClassStep& step = stepOf(code);
            RegisterType(step.code, step.parent, step.create, step.destroy, step.purge);
        }
        for (const TypeCode code : chain) {
            EXPECT_TRUE(IsA(code, CodeFromString("powr"))) << CodeText(code) << " in order " << orders;
            EXPECT_TRUE(IsA(code, CodeFromString("abil"))) << CodeText(code) << " in order " << orders;
        }
        EXPECT_TRUE(IsA(chain[0], chain[3]));
        EXPECT_FALSE(IsA(chain[3], chain[0]));
        ++orders;
    } while (std::ranges::next_permutation(order).found);
    EXPECT_EQ(orders, 24);
}

TEST_F(ClassTableTest, RepeatedRunWhileLoadingChangesNothing) {
    RegisterAgentClasses();
    TypeRegistry& registry = *GetTypeRegistry();
    const TreeSnapshot before = Snapshot(registry);
    // Loading is on only around the second run, which repeats every registration.
    registry.SetLoading(true);
    RegisterAgentClasses();
    registry.SetLoading(false);
    EXPECT_EQ(Snapshot(registry), before);
}

TEST_F(ClassTableTest, FamilyFunctionsMakeExactlyOneRegistration) {
    TypeRegistry& registry = *GetTypeRegistry();
    const auto registeredCodes = [&registry] {
        std::set<TypeCode> codes;
        for (const auto& record : registry.Records()) {
            if (record->registered) codes.insert(record->code);
        }
        return codes;
    };
    for (const AgentClassStep& step : AgentClassSteps()) {
        if (IsDirect(step)) continue;
        SCOPED_TRACE(CodeText(step.code));
        // The whole set is compared, so a function that registers nothing, another class or two
        // classes fails alike. Parents that have only an unregistered record are filtered out by
        // the flag.
        std::set<TypeCode> expected = registeredCodes();
        expected.insert(step.code);
        step.registerSingleClass();
        EXPECT_EQ(registeredCodes(), expected);
        const TypeRecord* const record = registry.FindTypeRecordByCode(step.code);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->parentCode, step.parent);
        EXPECT_EQ(record->create, step.create);
        EXPECT_EQ(record->destroy, step.destroy);
        EXPECT_EQ(record->purge, step.purge);
    }
}

TEST_F(ClassTableTest, EveryClassMakesItsObjectsFromItsOwnPool) {
    RegisterAgentClasses();
    for (const AgentClassStep& step : AgentClassSteps()) {
        SCOPED_TRACE(CodeText(step.code));
        platform::objects::ObjectPool& pool = step.pool();
        // Counted from whatever is live already, so objects left by the registration do not
        // matter.
        const std::uint32_t before = pool.LiveCount();
        Agent* const agent = CreateAgent(step.code);
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetTypeCode(), step.code);
        EXPECT_STREQ(agent->GetClassName(), step.className);
        EXPECT_EQ(ResolveHandle(agent->Handle()), agent);
        EXPECT_EQ(pool.LiveCount(), before + 1);
        EXPECT_EQ(pool.ObjectsPerBlock(), step.objectsPerBlock);
        RemoveAgent(agent);
        EXPECT_EQ(pool.LiveCount(), before);
    }
}

// A pool takes its memory a block of objects at a time: the first object past a full block takes
// a second one, and the objects of a class of many per block share one.
TEST_F(ClassTableTest, APoolTakesASecondBlockOnlyOnceItsFirstIsFull) {
    RegisterAgentClasses();
    for (const char* text : {"Ahar", "Arep", "Agld", "Afih", "Aspi", "Afir", "Ahrb", "AHbu", "uref"}) {
        SCOPED_TRACE(text);
        const AgentClassStep& step = AgentClassSteps()[FindClassRow(CodeFromString(text))];
        platform::objects::ObjectPool& pool = step.pool();
        // Earlier use may have left blocks; purging first makes the counts below start from none.
        step.purge();
        ASSERT_EQ(pool.BlockCount(), 0u);
        std::vector<Agent*> made;
        // With 16 objects per block, the first 16 share block one and the 17th takes block two;
        // with one per block, as for "Afir", the second object already does.
        for (std::uint32_t i = 0; i < step.objectsPerBlock; ++i) made.push_back(CreateAgent(step.code));
        ASSERT_EQ(std::ranges::count(made, nullptr), 0);
        EXPECT_EQ(pool.BlockCount(), 1u) << step.objectsPerBlock << " objects fill one block";
        made.push_back(CreateAgent(step.code));
        ASSERT_NE(made.back(), nullptr);
        EXPECT_EQ(pool.BlockCount(), 2u) << "one more takes a second block";
        for (Agent* const agent : made) RemoveAgent(agent);
        step.purge();
    }
}

TEST_F(ClassTableTest, ExhaustedPoolGivesNullAndPurgeFreesItsBlocks) {
    RegisterAgentClasses();
    for (const AgentClassStep& step : AgentClassSteps()) {
        SCOPED_TRACE(CodeText(step.code));
        platform::objects::ObjectPool& pool = step.pool();
        Agent* const held = step.create();
        ASSERT_NE(held, nullptr);
        const std::uint32_t live = pool.LiveCount();
        // The cap is the present count, which includes held, so one more object is one too many.
        // Both the step's own create and CreateByCode must then return null without changing the
        // count.
        pool.SetMaxLiveObjects(live);
        EXPECT_EQ(step.create(), nullptr);
        EXPECT_EQ(CreateByCode(step.code), nullptr);
        EXPECT_EQ(pool.LiveCount(), live);
        pool.SetMaxLiveObjects(0);

        step.destroy(held);
        EXPECT_EQ(pool.LiveCount(), live - 1);
        step.purge();
        // Blocks are expected to be gone only from an empty pool; anything else still live would
        // need its block.
        if (pool.LiveCount() == 0) {
            EXPECT_EQ(pool.BlockCount(), 0u);
        }
    }
}

}  // namespace
}  // namespace tessera
