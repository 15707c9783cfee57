// Which triggers use which objects, over the demo map and its trigger vocabulary: a unit named
// three times is listed once, a variable inside calls nested two deep is found, a general
// parameter naming a unit is no unit reference, and the listings place what uses what.
#include "editor/contents/trigger_reference_index.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/contents/contents_listings.h"
#include "editor/document/map_document.h"
#include "editor/document/object_variable_names.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_parameter.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// Loads the demo map and adds a category of its own, so the tests place their triggers apart from
// those the map brings. The tests share one unit with its generated variable and one user
// variable, Counter, and compare the index's keys with the positions of these two.
class TriggerReferenceIndexTest : public testing_support::DemoTriggersTest {
  protected:
    void SetUp() override {
        DemoTriggersTest::SetUp();
        // A failed assertion in SetUp makes the test framework skip the test's body, so the tests
        // can use set_ and unit_ without checking them.
        ASSERT_TRUE(document_.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        set_ = GetTriggerSet(document_.Triggers());
        ASSERT_NE(set_, nullptr);
        category_ = set_->AddCategory();
        category_->SetName("Tested", false);
        // The first unit of the map, and the name of its generated variable.
        for (std::int32_t i = 0; i < document_.Units().Count() && unit_ < 0; ++i) {
            // The loop ends as soon as unit_ is set. Items are passed over because they share the
            // unit layer but are listed under kReferenceItems.
            const std::string name = PlacedObjectVariableName(document_.Units(), document_.Units().At(i));
            if (!name.empty() && (document_.Units().At(i).flags & kPlacedItem) == 0) {
                // This position in the unit layer is the very key the index must give for
                // kReferenceUnits.
                unit_ = i;
                unitVariable_ = name;
            }
        }
        ASSERT_GE(unit_, 0);
        // ResolveVariableRef gives up on a name missing from the set's variables, so the unit's
        // variable has to be there. Unlike Counter below, it must not count as user defined, or it
        // would resolve to kReferenceVariables.
        if (set_->Variables().Find(unitVariable_) < 0)
            set_->Variables().Add(unitVariable_, "unit", false, false);
        // The returned position is the key expected for kReferenceVariables.
        counter_ = set_->Variables().Add("Counter", "integer", true, false);
    }

    Trigger& AddTrigger(const char* name) {
        Trigger& trigger = *set_->AddTrigger(nullptr);
        trigger.SetName(name);
        // The trigger must be in the tested category, because CategoryIndex and Position look for
        // it there.
        set_->MoveTriggerToCategory(&trigger, category_, true);
        return trigger;
    }
    TriggerItem& AddItem(Trigger& trigger, const TriggerItemKind kind, const char* function) {
        TriggerItem item(kind, set_);
        item.SetName(function);
        item.ApplyDefaults();
        // The trigger gets a copy, so the copy is returned; parameters set on the local item after
        // this point would never reach the trigger.
        TriggerItem& added = *trigger.InsertItemCopy(item, true, nullptr);
        return added;
    }
    // Looked up on each call and not stored, so the answer still fits after a test has changed the
    // set.
    int CategoryIndex() const { return set_->IndexOfCategory(category_); }
    int Position(const Trigger& trigger) const { return category_->IndexOfTrigger(trigger); }
    // The trigger's number across the whole set, which the listing uses as a trigger entry's id;
    // it differs from Position, which counts within the category.
    static int NumberOf(const TriggerSet& set, const Trigger& trigger) {
        for (int i = 0; i < set.TriggerCount(); ++i)
            if (set.TriggerAt(i) == &trigger) return i;
        return -1;
    }

    MapDocument document_;
    TriggerSet* set_ = nullptr;
    TriggerCategory* category_ = nullptr;
    std::int32_t unit_ = -1;
    std::string unitVariable_;
    int counter_ = -1;
    // Keeps plain pointers to the set and the document; being declared after document_, it is
    // destroyed before it.
    TriggerReferenceIndex index_;
};

// The same variable is met in three items, and AddKey keeps a single key for it.
TEST_F(TriggerReferenceIndexTest, AUnitUsedInTheEventAndTwoActionsIsListedOnce) {
    Trigger& trigger = AddTrigger("Guard Falls");
    AddItem(trigger, kTriggerEvent, "UnitDies").Parameter(0)->SetValue(kValueVariable, unitVariable_);
    AddItem(trigger, kTriggerAction, "KillUnit").Parameter(0)->SetValue(kValueVariable, unitVariable_);
    AddItem(trigger, kTriggerAction, "RemoveUnit").Parameter(0)->SetValue(kValueVariable, unitVariable_);
    // The mask 1 << 0 asks for the units alone, which the last check of this test relies on.
    index_.Build(set_, &document_, 1u << kReferenceUnits);
    EXPECT_EQ(index_.Keys(CategoryIndex(), Position(trigger), kReferenceUnits),
              std::vector<std::int32_t>{unit_});
    const auto matches = index_.FindReferences(kReferenceUnits, unit_);
    // Holds only if the demo map's own triggers don't use this unit; a use in another category
    // would make the size 2.
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].category, CategoryIndex());
    EXPECT_EQ(matches[0].triggers, std::vector<int>{Position(trigger)});
    // Kinds outside the mask stay empty.
    EXPECT_TRUE(index_.Keys(CategoryIndex(), Position(trigger), kReferenceFunctions).empty());
}

// The walk has to go from the condition through outer and inner to reach Counter, and through
// alive to reach the unit.
TEST_F(TriggerReferenceIndexTest, NestedCallsAreWalkedToAnyDepthForObjectsAndFunctions) {
    Trigger& trigger = AddTrigger("Counting");
    TriggerItem& condition = AddItem(trigger, kTriggerCondition, "CompareIntegers");
    // Counter inside a random number inside a random number.
    TriggerItem inner(kTriggerCall, set_);
    inner.SetName("RandomInteger");
    inner.ApplyDefaults();
    inner.Parameter(0)->SetValue(kValueVariable, "Counter");
    TriggerItem outer(kTriggerCall, set_);
    outer.SetName("RandomInteger");
    outer.ApplyDefaults();
    // The calls are filled from the inside out, so that each is complete when it is handed to
    // SetCall.
    outer.Parameter(0)->SetCall(&inner, set_);
    condition.Parameter(0)->SetCall(&outer, set_);
    // The unit one call deep.
    TriggerItem alive(kTriggerCall, set_);
    alive.SetName("IsUnitAlive");
    alive.Parameter(0)->SetValue(kValueVariable, unitVariable_);
    AddItem(trigger, kTriggerCondition, "CompareBooleans").Parameter(0)->SetCall(&alive, set_);
    // 0x1FF sets the bits of all nine kinds, including bit 6 for the functions, which
    // kAllButFunctionsMask leaves out.
    index_.Build(set_, &document_, 0x1FF);
    const int c = CategoryIndex();
    const int t = Position(trigger);
    // The unit's variable passes the type test for this kind too, but it resolves to
    // kReferenceUnits, so Counter must be the only key.
    EXPECT_EQ(index_.Keys(c, t, kReferenceVariables), std::vector<std::int32_t>{counter_});
    EXPECT_EQ(index_.Keys(c, t, kReferenceUnits), std::vector<std::int32_t>{unit_});
    const TriggerDataTable& table = *GetTriggerDataTable();
    // Entry numbers depend on the loaded vocabulary, so the expected keys are built from a lookup
    // and not written as constants.
    int compare = -1;
    int random = -1;
    ASSERT_TRUE(table.FindEntry(kTriggerCondition, "CompareIntegers", compare));
    ASSERT_TRUE(table.FindEntry(kTriggerCall, "RandomInteger", random));
    const std::vector<std::int32_t>& functions = index_.Keys(c, t, kReferenceFunctions);
    // The list can also hold the other functions the trigger calls, so the test looks for single
    // keys and doesn't compare the whole list.
    EXPECT_NE(std::find(functions.begin(), functions.end(), FunctionReferenceKey(kTriggerCondition, compare)),
              functions.end());
    // The random number is met twice and kept once.
    EXPECT_EQ(std::count(functions.begin(), functions.end(), FunctionReferenceKey(kTriggerCall, random)), 1);
}

// Shows both halves of the rule in WalkParameter: the integer type keeps the unit's variable out
// of the units, while kReferenceVariables accepts a parameter of any type.
TEST_F(TriggerReferenceIndexTest, AGeneralParameterNamingAUnitIsNoUnitReferenceButAUserVariableIsAlwaysOne) {
    Trigger& trigger = AddTrigger("Mixed");
    // An integer parameter that names the unit's variable, and one that names the counter.
    TriggerItem& condition = AddItem(trigger, kTriggerCondition, "CompareIntegers");
    condition.Parameter(0)->SetValue(kValueVariable, unitVariable_);
    condition.Parameter(2)->SetValue(kValueVariable, "Counter");
    index_.Build(set_, &document_, 0x1FF);
    EXPECT_TRUE(index_.Keys(CategoryIndex(), Position(trigger), kReferenceUnits).empty());
    // The unit's variable must be missing here too, since the kind it resolves to is not the kind
    // asked for.
    EXPECT_EQ(index_.Keys(CategoryIndex(), Position(trigger), kReferenceVariables),
              std::vector<std::int32_t>{counter_});
}

TEST_F(TriggerReferenceIndexTest, ACategoryThatLostItsLastTriggerHasNothingLeftToFind) {
    Trigger& trigger = AddTrigger("Lonely");
    AddItem(trigger, kTriggerAction, "KillUnit").Parameter(0)->SetValue(kValueVariable, unitVariable_);
    index_.Build(set_, &document_, 1u << kReferenceUnits);
    // Makes sure there was something to find; otherwise the empty results below would prove
    // nothing.
    ASSERT_FALSE(index_.FindReferences(kReferenceUnits, unit_).empty());
    set_->DestroyTrigger(&trigger);
    // The index doesn't follow changes in the set, so the second build is what drops the destroyed
    // trigger's keys.
    index_.Build(set_, &document_, 1u << kReferenceUnits);
    // The category itself remains, and its list of triggers shrinks from one to none.
    EXPECT_EQ(index_.TriggerCount(CategoryIndex()), 0);
    EXPECT_TRUE(index_.FindReferences(kReferenceUnits, unit_).empty());
    // Without a set the mask plays no part: the index drops its categories, even those of an
    // earlier build.
    index_.Build(nullptr, nullptr, 0x1FF);
    EXPECT_EQ(index_.CategoryCount(), 0);
}

TEST_F(TriggerReferenceIndexTest, ATriggerListsTheRegionItUsesThenTheTriggerThatRunsIt) {
    Region& region = document_.Regions().CreateRegion(true);
    region.SetName("Gate");
    // The position in the region layer, needed to get the variable's name; the listing's entry is
    // checked against the region's own id instead.
    const std::int32_t regionIndex = document_.Regions().FindIndexOf(region);
    Trigger& used = AddTrigger("Open Gate");
    Trigger& caller = AddTrigger("Start");
    // Parameters of the region and trigger types, as the vocabulary's region and trigger
    // functions would have them.
    TriggerItem& atGate = AddItem(used, kTriggerAction, "KillUnit");
    // KillUnit's parameter has to change its type, because TypeMatches lets only a region
    // parameter count as a use of a region.
    atGate.SetParameterType(0, "region", false);
    const std::string regionVariable = document_.Regions().GetVariableName(regionIndex);
    // Choosing the region for a parameter declares its variable.
    set_->DeclareGlobal(regionVariable, "region", false);
    atGate.Parameter(0)->SetValue(kValueVariable, regionVariable);
    TriggerItem& run = AddItem(caller, kTriggerAction, "KillUnit");
    run.SetParameterType(0, "trigger", false);
    // Makes the caller use the other trigger as an object, through the variable that stands for
    // it.
    run.Parameter(0)->SetValue(kValueVariable, used.GetVariableName());
    ContentsEntry root;
    // The index goes in as it was constructed, since this test doesn't call Build itself.
    BuildContentsListing(kListingTriggers, ListingSources{&document_, set_}, index_, root);
    const ContentsEntry* category = nullptr;
    // The map's own categories are in the listing too, so the group is found by its label and not
    // by a fixed position.
    for (const ContentsEntry& group : root.children)
        if (group.label == "Tested") category = &group;
    ASSERT_NE(category, nullptr);
    const ContentsEntry* usedEntry = nullptr;
    for (const ContentsEntry& entry : category->children)
        if (entry.id == NumberOf(*set_, used)) usedEntry = &entry;
    ASSERT_NE(usedEntry, nullptr);
    // First the regions it uses, then the triggers that use it.
    ASSERT_EQ(usedEntry->children.size(), 2u);
    // The count of two above also shows that kinds the trigger doesn't use get no group of their
    // own.
    const ContentsEntry& regions = usedEntry->children[0];
    EXPECT_EQ(regions.id, kReferenceRegions);
    ASSERT_EQ(regions.children.size(), 1u);
    EXPECT_EQ(regions.children[0].kind, kEntryRegion);
    EXPECT_EQ(regions.children[0].id, region.Id());
    const ContentsEntry& usedBy = usedEntry->children[1];
    EXPECT_EQ(usedBy.count, 1);
    // The caller is two levels below the group. A missing child makes at() throw, which the
    // framework reports as a failure, where plain indexing would read past the end.
    const ContentsEntry& callerEntry = usedBy.children.at(0).children.at(0);
    EXPECT_EQ(callerEntry.kind, kEntryTrigger);
    EXPECT_EQ(callerEntry.id, NumberOf(*set_, caller));
    EXPECT_EQ(callerEntry.label, "Start");
}

}  // namespace
}  // namespace tessera
