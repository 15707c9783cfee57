/*
 * Tests the variables dialog's records without a window: their sort orders, the revival of deleted
 * records, and what Apply does to a trigger set and its undo step. The tests with a set fill the
 * records from it, edit them, apply them and then inspect the set. Most of these also build a
 * trigger that refers to the variables, to see its references follow.
 */
#include "editor/app/trigger_editor/variable_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/trigger_editor/variable_undo_action.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

class VariableRecordsTest : public testing_support::TriggerTest {
  protected:
    // A null value makes a variable without an initial value, which differs from one whose value
    // is an empty text.
    static TriggerVariable Variable(const char* name, const char* type, const char* value) {
        TriggerVariable v;
        v.name = name;
        v.type = type;
        v.userDefined = true;
        v.hasInitialValue = value != nullptr;
        if (value != nullptr) v.initialValue = value;
        return v;
    }
    // Rows answers record indexes, so each one is looked up in Records to get names in display
    // order.
    std::vector<std::string> Names(const VariableRecords& records, const int mode) const {
        std::vector<std::string> names;
        for (const int row : records.Rows(mode)) names.push_back(records.Records()[row].variable.name);
        return names;
    }
};

// By value, Unset leads, 9.5 comes before 10 although as text "10" would sort first, and the two
// tens are settled by name: AlsoTen, Ten. The texts follow, apple before banana. By type, the
// order is integer, real, text, again with names inside each type.
TEST_F(VariableRecordsTest, SortedByValueTheUnsetComeFirstNumbersAsNumbersBeforeTextsAndTiesByName) {
    VariableRecords records;
    for (const TriggerVariable& v :
         {Variable("Ten", "integer", "10"), Variable("Nine", "real", "9.5"),
          Variable("Word", "text", "apple"), Variable("Unset", "integer", nullptr),
          Variable("AlsoTen", "integer", "10"), Variable("Banana", "text", "banana")})
        records.Add(v);
    EXPECT_EQ(Names(records, kSortByValue),
              (std::vector<std::string>{"Unset", "Nine", "AlsoTen", "Ten", "Word", "Banana"}));
    EXPECT_EQ(Names(records, kSortByName),
              (std::vector<std::string>{"AlsoTen", "Banana", "Nine", "Ten", "Unset", "Word"}));
    EXPECT_EQ(Names(records, kSortByType),
              (std::vector<std::string>{"AlsoTen", "Ten", "Unset", "Nine", "Banana", "Word"}));
}

// Count is deleted and added again, Old is only deleted, and Fresh is new, so one Apply meets a
// change, a removal and an addition.
TEST_F(VariableRecordsTest, ADeletedVariableAddedAgainIsRevivedAndKeepsWhatRefersToIt) {
    TriggerSet set;
    set.Variables().Add("Count", "integer", true, false);
    set.Variables().Add("Old", "integer", true, false);
    Trigger& trigger = Add(set, "Counter", set.AddCategory());
    TriggerItem& assign = AddItem(trigger, kTriggerAction, "SetVariable");
    assign.Parameter(0)->SetText("Count", true);
    assign.RefreshOperandTypes(true);
    assign.Parameter(1)->SetText("5", true);
    assign.SetEnabled(true);
    ASSERT_TRUE(assign.IsEnabled());

    VariableRecords records;
    records.Fill(set.Variables());
    ASSERT_EQ(records.Records().size(), 2u);
    answer_ = 0;
    ASSERT_TRUE(records.Delete(0, &set));
    // The record is still in the list, but its name is free for a new variable.
    EXPECT_FALSE(records.IsNameTaken("Count"));
    // Index 0 shows that the marked record was reused; a fresh one would have been index 2.
    EXPECT_EQ(records.Add(Variable("Count", "integer", "7")), 0) << "the old record comes back";
    ASSERT_TRUE(records.Delete(1, &set));
    records.Add(Variable("Fresh", "real", "1.5"));
    // No compound is passed, so this covers the path that records no undo.
    records.Apply(set);

    const int count = set.Variables().Find("Count");
    ASSERT_GE(count, 0);
    EXPECT_EQ(set.Variables().GetInitialValue(count), "7");
    EXPECT_TRUE(assign.IsEnabled()) << "the revived variable's references stay";
    EXPECT_EQ(set.Variables().Find("Old"), -1);
    EXPECT_GE(set.Variables().Find("Fresh"), 0);
}

// The trigger is built while the variable is still called Count, so finding Total in it afterwards
// proves that Apply rewrote the reference.
TEST_F(VariableRecordsTest, ARenameReachesEveryReference) {
    TriggerSet set;
    set.Variables().Add("Count", "integer", true, false);
    Trigger& trigger = Add(set, "Counter", set.AddCategory());
    TriggerItem& assign = AddItem(trigger, kTriggerAction, "SetVariable");
    assign.Parameter(0)->SetText("Count", true);
    assign.RefreshOperandTypes(true);
    assign.Parameter(1)->SetText("5", true);
    VariableRecords records;
    records.Fill(set.Variables());
    // Records gives read-only access, so the change is made on a copy and handed back through
    // Change.
    TriggerVariable renamed = records.Records()[0].variable;
    renamed.name = "Total";
    records.Change(0, renamed);
    records.Apply(set);
    EXPECT_EQ(set.Variables().Find("Count"), -1);
    EXPECT_TRUE(trigger.UsesVariable("Total", true));
    EXPECT_FALSE(trigger.UsesVariable("Count", true));
}

// A rename, a new value, an addition and a removal are one undo step: undone, the variables and the
// triggers that referred to them are as they were; redone, as the dialog left them.
TEST_F(VariableRecordsTest, AppliedChangesUndoAndRedoAsOneStep) {
    TriggerSet set;
    set.Variables().Add("Count", "integer", true, false);
    set.Variables().Add("Gone", "integer", true, false);
    Trigger& trigger = Add(set, "Counter", set.AddCategory());
    TriggerItem& assign = AddItem(trigger, kTriggerAction, "SetVariable");
    assign.Parameter(0)->SetText("Count", true);
    assign.RefreshOperandTypes(true);
    assign.Parameter(1)->SetText("5", true);
    // This second item refers to the variable that gets removed, so undo has to bring back a
    // reference as well as the variable.
    TriggerItem& other = AddItem(trigger, kTriggerAction, "SetVariable");
    other.Parameter(0)->SetText("Gone", true);
    other.RefreshOperandTypes(true);
    other.Parameter(1)->SetText("1", true);
    // Taken before any edit, to compare the whole trigger after Undo and not just its use of a
    // name.
    const std::unique_ptr<Trigger> original = trigger.Duplicate(true, nullptr);

    VariableRecords records;
    records.Fill(set.Variables());
    TriggerVariable renamed = records.Records()[0].variable;
    renamed.name = "Total";
    renamed.hasInitialValue = true;
    renamed.initialValue = "3";
    records.Change(0, renamed);
    // With a null set the deletion asks nothing.
    ASSERT_TRUE(records.Delete(1, nullptr));
    records.Add(Variable("Fresh", "real", "1.5"));
    CompoundUndoAction undo;
    records.Apply(set, &undo);
    EXPECT_EQ(undo.Kind(), kUndoVariablesChanged);
    // Lists user variables as name=value. Sorting makes the comparison independent of where undo
    // or redo puts a variable back in the list; an unset one reads as "Count=".
    const auto state = [&set] {
        std::vector<std::string> names;
        for (int i = 0; i < set.Variables().GetCount(); ++i)
            if (set.Variables().IsUserDefined(i))
                names.push_back(set.Variables().GetName(i) + "=" + set.Variables().GetInitialValue(i));
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> applied = state();
    ASSERT_EQ(applied, (std::vector<std::string>{"Fresh=1.5", "Total=3"}));
    ASSERT_TRUE(set.TriggerAt(0)->UsesVariable("Total", true));
    // The applied state of the trigger, against which Redo is checked.
    const std::unique_ptr<Trigger> changed = set.TriggerAt(0)->Duplicate(true, nullptr);

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(state(), (std::vector<std::string>{"Count=", "Gone="}));
    // The trigger is fetched from the set again, so the check does not depend on undo keeping the
    // same object.
    EXPECT_TRUE(set.TriggerAt(0)->Equals(*original)) << "the references are back as they were";
    EXPECT_TRUE(set.TriggerAt(0)->UsesVariable("Count", true));
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(state(), applied);
    EXPECT_TRUE(set.TriggerAt(0)->Equals(*changed));
}

// Filling and applying at once finds every record equal to the set's, so neither a variable action
// nor a trigger action may be added.
TEST_F(VariableRecordsTest, AnUnchangedListAppliesNothingToUndo) {
    TriggerSet set;
    set.Variables().Add("Count", "integer", true, false);
    VariableRecords records;
    records.Fill(set.Variables());
    CompoundUndoAction undo;
    records.Apply(set, &undo);
    EXPECT_TRUE(undo.IsEmpty());
}

}  // namespace
}  // namespace tessera
