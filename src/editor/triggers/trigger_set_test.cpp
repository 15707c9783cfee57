/*
 * Checks a trigger set through its public calls, using the small vocabulary of the fixture. Each
 * test builds its own TriggerSet and compares names, variables, references and modified flags
 * after an edit. Message boxes are not shown: their texts collect in messages_ and answer_ picks
 * the button, so a test that counts messages depends on what its earlier steps left there. The
 * helpers Add, AddItem and AddCaller build the triggers that refer to one another.
 */
#include "editor/triggers/trigger_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/triggers/trigger_test_fixture.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

// Adds one helper to the shared fixture: a second trigger that depends on the first, which the
// rename and disable tests need to see changes spread from one trigger to another.
class TriggerSetTest : public testing_support::TriggerTest {
  protected:
    // A trigger "Caller" whose enabled action runs the trigger of the variable.
    TriggerItem& AddCaller(TriggerSet& set, TriggerCategory* const category, const char* const variable) {
        Trigger& caller = Add(set, "Caller", category);
        TriggerItem& run = AddItem(caller, kTriggerAction, "RunTrigger");
        // The parameter must name an existing trigger variable, so the target trigger is added
        // before this helper is called. The next check makes sure the text was taken as a variable
        // reference and not as some other kind of value.
        run.Parameter(0)->SetText(variable, true);
        EXPECT_EQ(run.Parameter(0)->ValueKind(), kValueVariable);
        // An item made without its value comes in disabled, so it is enabled here, once the
        // parameter is set. Callers that test for enabled users rely on this.
        run.SetEnabled(true);
        return run;
    }
};

TEST_F(TriggerSetTest, NewCategoryTakesTheLowestFreeIdAndGoesFirst) {
    TriggerSet set;
    // SetId overrides the ids given by AddCategory and leaves a gap at 2. With three categories
    // the search covers 0 to 2 and finds 2.
    for (const std::int32_t id : {0, 1, 3}) set.AddCategory()->SetId(id);
    TriggerCategory* const added = set.AddCategory();
    EXPECT_EQ(added->Id(), 2);
    EXPECT_EQ(set.IndexOfCategory(added), 0);
    // Now 0, 1, 2 and 3 are taken by four categories, so no id below the count is free and the
    // count itself, 4, is the answer.
    EXPECT_EQ(set.AddCategory()->Id(), 4);
}

// A map whose triggers are a new map's may be a plain melee map; a category or a trigger makes
// them the map's own. Variables do not: the comparison is of the triggers.
TEST_F(TriggerSetTest, OnlyAnUntouchedSetIsTheDefault) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the set to change as its argument.
        void (*change)(TriggerSet&);
        bool isDefault;
    };
    const Case cases[] = {
        {"a new set", [](TriggerSet&) {}, true},
        {"a generated global", [](TriggerSet& set) { set.DeclareGlobal("gg_rct_Ford", "rect", true); }, true},
        {"a category", [](TriggerSet& set) { set.AddCategory(); }, false},
        {"a trigger",
         [](TriggerSet& set) { set.MoveTriggerToCategory(set.AddTrigger(nullptr), set.AddCategory(), true); },
         false},
        {"a user variable", [](TriggerSet& set) { set.Variables().Add("Hero", "unit", true, true); }, true},
    };
    // A fresh set per case keeps one change from leaking into the next comparison. The first case
    // passes because the fixture's text gives no default triggers, so an empty set equals the
    // defaults; even an empty category then makes a difference.
    for (const Case& c : cases) {
        TriggerSet set;
        c.change(set);
        EXPECT_EQ(set.IsDefault(), c.isDefault) << c.what;
    }
}

TEST_F(TriggerSetTest, MovingCategoriesAndTriggersKeepsEveryTriggerInOneCategory) {
    TriggerSet set;
    TriggerCategory* const second = set.AddCategory();
    TriggerCategory* const first = set.AddCategory();
    // New categories go to the front, so the list is first, second before this call and second,
    // first after it.
    set.MoveCategory(first, second, true);
    EXPECT_EQ(set.IndexOfCategory(first), 1);

    // The set holds its triggers through unique_ptr, so these references stay valid while later
    // additions grow the list.
    Trigger& a = Add(set, "A", first);
    Trigger& b = Add(set, "B", first);
    Trigger& c = Add(set, "C", second);
    // With false the trigger lands before its neighbour and takes over the neighbour's category:
    // second becomes A, C and first keeps B alone.
    set.MoveTrigger(&a, &c, false);
    EXPECT_EQ(a.Category(), second);
    ASSERT_EQ(second->TriggerCount(), 2);
    EXPECT_EQ(second->TriggerAt(0), &a);
    EXPECT_EQ(first->TriggerCount(), 1);
    EXPECT_EQ(first->TriggerAt(0), &b);
    // The file order walks the categories in list order.
    const std::vector<Trigger*> ordered = set.TriggersInFileOrder();
    // Creation order is A, B, C; file order gives A, C from second and then B from first.
    EXPECT_EQ(ordered, (std::vector<Trigger*>{&a, &c, &b}));
}

TEST_F(TriggerSetTest, NewTriggersTakeNumberedNamesAndTheirVariables) {
    TriggerSet set;
    Trigger* const first = set.AddTrigger(nullptr);
    Trigger* const second = set.AddTrigger(nullptr);
    EXPECT_EQ(first->Name(), "Untitled Trigger 001");
    EXPECT_EQ(second->Name(), "Untitled Trigger 002");
    // The variable's name is the prefix gg_trg_ and the trigger's name with its blanks turned into
    // underscores.
    const int variable = set.Variables().Find("gg_trg_Untitled_Trigger_002");
    ASSERT_GE(variable, 0);
    EXPECT_EQ(set.Variables().GetType(variable), "trigger");
    EXPECT_FALSE(set.Variables().IsUserDefined(variable));
    EXPECT_EQ(set.FindTriggerByVariable("gg_trg_Untitled_Trigger_001"), 0);
}

TEST_F(TriggerSetTest, NamesCollideByTheirIdentifierForm) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    Trigger& open = Add(set, "Open gate", category);
    Trigger& close = Add(set, "Close gate", category);
    // "Open-gate" and "Open gate" are one script name.
    EXPECT_FALSE(close.CanTakeName("Open-gate"));
    // Open_gate is the identifier this trigger already has, and a trigger does not collide with
    // itself.
    EXPECT_TRUE(open.CanTakeName("Open_gate"));
    EXPECT_TRUE(close.CanTakeName("Close the gate"));
}

TEST_F(TriggerSetTest, RenamingATriggerRenamesItsVariableAndEveryReference) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    Trigger& target = Add(set, "Spawn", category);
    TriggerItem& run = AddCaller(set, category, "gg_trg_Spawn");

    // The rename must reach three places: the variable record, the parameter in the other trigger,
    // and the lookup of names in use. That last check passes false, so it also needs the caller's
    // item to be enabled still.
    target.SetName("Spawn wave");
    EXPECT_LT(set.Variables().Find("gg_trg_Spawn"), 0);
    EXPECT_GE(set.Variables().Find("gg_trg_Spawn_wave"), 0);
    EXPECT_EQ(run.Parameter(0)->Value(), "gg_trg_Spawn_wave");
    EXPECT_TRUE(set.IsNameUsedByTriggers("gg_trg_Spawn_wave", false));
}

TEST_F(TriggerSetTest, DuplicatesTakeTheWordFormThenNumbers) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    Trigger& source = Add(set, "Boss", category);
    source.SetDescription("The big one");
    Trigger* const first = set.AddTrigger(&source);
    Trigger* const second = set.AddTrigger(&source);
    Trigger* const third = set.AddTrigger(&source);
    // The added word is the fixture's UNIQUE_NAME_WORD. The first copy has no number and counting
    // starts at 2 when that name is taken.
    EXPECT_EQ(first->Name(), "Boss Copy");
    EXPECT_EQ(second->Name(), "Boss Copy 2");
    EXPECT_EQ(third->Name(), "Boss Copy 3");
    // The copy reports its source's category without a call to MoveTriggerToCategory.
    EXPECT_EQ(first->Category(), category);
    EXPECT_EQ(first->Description(), "The big one");
    EXPECT_GE(set.Variables().Find("gg_trg_Boss_Copy_2"), 0);

    // An exact copy is a detached record: same name, no category, no variable of its own.
    const std::size_t variables = static_cast<std::size_t>(set.Variables().GetCount());
    std::unique_ptr<Trigger> exact = source.Duplicate(true, nullptr);
    EXPECT_EQ(exact->Name(), "Boss");
    EXPECT_EQ(exact->Category(), nullptr);
    EXPECT_EQ(static_cast<std::size_t>(set.Variables().GetCount()), variables);
    EXPECT_TRUE(exact->Equals(source));
}

TEST_F(TriggerSetTest, EqualityIgnoresTheDescriptionButNotTheItems) {
    TriggerSet set;
    Trigger& trigger = Add(set, "Gate", set.AddCategory());
    AddItem(trigger, kTriggerEvent, "MapStarts");
    std::unique_ptr<Trigger> copy = trigger.Duplicate(true, nullptr);
    copy->SetDescription("another text");
    EXPECT_TRUE(copy->Equals(trigger));
    // Only the item's enabled flag differs now, which is enough to make the triggers unequal.
    copy->GetItem(0)->SetEnabled(false);
    EXPECT_FALSE(copy->Equals(trigger));
    EXPECT_EQ(set.FindTrigger(trigger), 0);
}

TEST_F(TriggerSetTest, CustomTextReplacesOnlyWholeWords) {
    TriggerSet set;
    Trigger& trigger = Add(set, "Gate", set.AddCategory());
    trigger.SetCustomTextFlag(true);
    const char* const text = "call Open2()\ncall Open ()\n";
    trigger.SetCustomText(text, std::strlen(text));
    // Cleared so that the flag checked below can come only from the replacement.
    trigger.SetModified(false);
    // In Open2 the digit continues the word, so it stays; in the second line a blank ends the
    // word, so it becomes Shut.
    EXPECT_TRUE(trigger.ReplaceInCustomText("Open", "Shut"));
    EXPECT_STREQ(trigger.GetCustomText(), "call Open2()\ncall Shut ()\n");
    // The stored length counts the terminating null, although the length passed to SetCustomText
    // does not.
    EXPECT_EQ(trigger.GetCustomTextLength(), std::strlen(trigger.GetCustomText()) + 1);
    EXPECT_TRUE(trigger.IsModified());
    // A name at the very end of the text is a whole word too.
    trigger.SetCustomText("x = Open", 8);
    trigger.ReplaceInCustomText("Open", "Shut");
    EXPECT_STREQ(trigger.GetCustomText(), "x = Shut");
}

TEST_F(TriggerSetTest, RenamingACustomTextTriggerRenamesItsInitFunction) {
    TriggerSet set;
    Trigger& trigger = Add(set, "Gate", set.AddCategory());
    trigger.SetCustomTextFlag(true);
    const std::string text =
        "function InitTrig_Gate takes nothing returns nothing\n"
        "function InitTrig_Gates takes nothing returns nothing\n";
    trigger.SetCustomText(text.c_str(), text.size());
    // The rename also looks for the init function's name in the custom text. InitTrig_Gate becomes
    // InitTrig_Door, while InitTrig_Gates merely starts with the old name and is kept.
    trigger.SetName("Door");
    EXPECT_STREQ(trigger.GetCustomText(),
                 "function InitTrig_Door takes nothing returns nothing\n"
                 "function InitTrig_Gates takes nothing returns nothing\n");
    EXPECT_TRUE(trigger.UsesVariable("InitTrig_Gates", false));
}

TEST_F(TriggerSetTest, ModifiedFlagsCombineAndClearTogether) {
    TriggerSet set;
    EXPECT_FALSE(set.IsModified());
    TriggerCategory* const category = set.AddCategory();
    Trigger& trigger = Add(set, "Gate", category);
    EXPECT_TRUE(set.IsModified());
    set.ClearModified();
    EXPECT_FALSE(set.IsModified());
    // The set's own flag was just cleared, so a true answer here shows that a change inside a
    // trigger reaches the set's IsModified.
    trigger.SetInitiallyOff(true);
    EXPECT_TRUE(set.IsModified());
    set.ClearModified();
    // The second argument decides whether the rename marks the category: false leaves the set
    // unmodified, true below marks it.
    category->SetName("Doors", false);
    EXPECT_FALSE(set.IsModified());
    category->SetName("Gates", true);
    EXPECT_TRUE(set.IsModified());
}

TEST_F(TriggerSetTest, AnItemNamingADisabledTriggerCannotBeEnabled) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    Trigger& target = Add(set, "Spawn", category);
    TriggerItem& run = AddCaller(set, category, "gg_trg_Spawn");
    run.SetEnabled(false);
    // SetEnabledFlag sets the bare flag, without the question and the follow-up on users that
    // SetEnabled brings, so run is refused below because of its target alone.
    target.SetEnabledFlag(false);
    run.SetEnabled(true);
    EXPECT_FALSE(run.IsEnabled());
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "Spawn is disabled.");
    target.SetEnabledFlag(true);
    run.SetEnabled(true);
    EXPECT_TRUE(run.IsEnabled());
}

TEST_F(TriggerSetTest, DisablingATriggerThatOthersRunAsksThenDisablesTheirItemsInTheUndo) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    Trigger& target = Add(set, "Spawn", category);
    TriggerItem& run = AddCaller(set, category, "gg_trg_Spawn");
    ASSERT_TRUE(run.IsEnabled());
    messages_.clear();

    // Button 1 is the refusal: the call answers false, and neither the trigger nor the item that
    // runs it may have changed.
    answer_ = 1;
    EXPECT_FALSE(target.SetEnabled(false, true, nullptr));
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_TRUE(run.IsEnabled());
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "Triggers use gg_trg_Spawn. Disable it?");

    answer_ = 0;
    messages_.clear();
    set.ClearModified();
    // Receives the records of the disabled trigger and items, so the whole change can be undone as
    // one edit.
    CompoundUndoAction undo;
    EXPECT_TRUE(target.SetEnabled(false, true, &undo));
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_FALSE(run.IsEnabled());
    EXPECT_TRUE(set.IsModified());
    EXPECT_FALSE(undo.IsEmpty());
    // Two boxes this time: the question again at index 0, then the list of triggers that lost an
    // item.
    ASSERT_EQ(messages_.size(), 2U);
    EXPECT_EQ(messages_[1], "These triggers used gg_trg_Spawn:\nCaller\n");
    // Nothing changes, nothing is asked.
    messages_.clear();
    // The trigger is already disabled, so the call succeeds at once.
    EXPECT_TRUE(target.SetEnabled(false, true, nullptr));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TriggerSetTest, ATriggerWithAnEnabledItemThatIsNotValidCannotBeEnabled) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    Trigger& trigger = Add(set, "Doom", category);
    // As a stored file may hold it: enabled, without its unit.
    AddItem(trigger, kTriggerAction, "KillUnit").SetEnabledFlag(true);
    trigger.SetEnabledFlag(false);
    messages_.clear();
    // Enabling looks at the items first: one enabled item without its unit is enough to refuse,
    // with a message naming the trigger.
    EXPECT_FALSE(trigger.SetEnabled(true, false, nullptr));
    EXPECT_FALSE(trigger.IsEnabled());
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "Doom has items without values.");
}

TEST_F(TriggerSetTest, RemovingAVariableDisablesItsUsersAndListsTheirTriggers) {
    TriggerSet set;
    TriggerCategory* const category = set.AddCategory();
    set.Variables().Add("Hero", "unit", true, true);
    Trigger& user = Add(set, "Kill hero", category);
    TriggerItem& kill = AddItem(user, kTriggerAction, "KillUnit");
    // Made without a unit, the item came in disabled.
    EXPECT_FALSE(kill.IsEnabled());
    kill.Parameter(0)->SetText("Hero", true);
    kill.SetEnabled(true);
    ASSERT_TRUE(kill.IsEnabled());

    // Asking is off by default, so no question is shown and the single message expected below is
    // the list of users.
    set.RemoveVariable("Hero");
    EXPECT_LT(set.Variables().Find("Hero"), 0);
    EXPECT_FALSE(kill.IsEnabled());
    // Disabling the item is not enough: the reference is cleared too, so nothing still names the
    // removed variable.
    EXPECT_FALSE(kill.Parameter(0)->HasValue(true));
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "These triggers used Hero:\nKill hero\n");
}

}  // namespace
}  // namespace tessera
