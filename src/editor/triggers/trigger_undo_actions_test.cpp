/*
 * Exercises deleting, renaming and changing triggers on a small set, and the undo records these
 * edits leave. The fixture builds one cross-reference, an action in "Watcher" that names the
 * variable of "Close", so a test can see whether an edit also reaches the users of a trigger. The
 * inherited answer_ sets the reply to a question before the call that asks it, and messages_
 * collects the texts shown. Deletion and rename tests go through the set's own methods and an
 * UndoList, while the last two tests build the undo actions by hand: construct, change,
 * RecordAfter, then Undo or Redo.
 */
#include "editor/triggers/trigger_undo_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/document/undo_list.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"

namespace tessera {
namespace {

class TriggerDeletionTest : public testing_support::TriggerTest {
  protected:
    // Categories "First", "Doors" and "Last"; "Doors" lists "Open", "Close" and "Lock"; "Last"
    // holds "Watcher", whose enabled action runs "Close".
    void SetUp() override {
        TriggerTest::SetUp();
        // The categories are made in the reverse of their listed order. "Doors" is made second of
        // three, which is why a later test expects it back at index 1.
        TriggerCategory* const last = set_.AddCategory();
        last->SetName("Last", false);
        doors_ = set_.AddCategory();
        doors_->SetName("Doors", false);
        set_.AddCategory()->SetName("First", false);
        for (const char* const name : {"Open", "Close", "Lock"}) Add(set_, name, doors_);
        Trigger& watcher = Add(set_, "Watcher", last);
        run_ = &AddItem(watcher, kTriggerAction, "RunTrigger");
        // The action refers to "Close" by the text of its generated variable name, not by a
        // pointer, so deleting or renaming the trigger has to find and change this text.
        run_->Parameter(0)->SetText("gg_trg_Close", true);
        run_->SetEnabled(true);
        ASSERT_TRUE(run_->IsEnabled());
    }
    // Looks the trigger up afresh on each call, because a deletion followed by an undo makes a new
    // object and a pointer kept from before would dangle.
    Trigger* Find(const char* name) const {
        const int index = set_.FindTriggerByName(name);
        return index >= 0 ? set_.TriggerAt(index) : nullptr;
    }
    std::vector<std::string> Names(const TriggerCategory& category) const {
        std::vector<std::string> names;
        for (int i = 0; i < category.TriggerCount(); ++i) names.push_back(category.TriggerAt(i)->Name());
        return names;
    }
    // Reads the action through the set instead of through run_, so the checks see the item the
    // trigger holds now.
    const TriggerItem& Run() const { return *Find("Watcher")->GetItem(0); }

    TriggerSet set_;
    TriggerCategory* doors_ = nullptr;
    TriggerItem* run_ = nullptr;
};

TEST_F(TriggerDeletionTest, DeletingAUsedTriggerAsksAndARefusalChangesNothing) {
    // As the outcomes below show, 1 refuses the deletion and 0 agrees to it.
    answer_ = 1;
    EXPECT_EQ(set_.DeleteTriggerWithUndo(Find("Close")), nullptr);
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "Triggers use gg_trg_Close. Remove it?");
    EXPECT_NE(Find("Close"), nullptr);
    // The refusal must also leave no deletion mark on the trigger, or it would stay in the set
    // half deleted.
    EXPECT_FALSE(Find("Close")->IsBeingDeleted());
    EXPECT_GE(set_.Variables().Find("gg_trg_Close"), 0);
    EXPECT_TRUE(Run().IsEnabled());

    answer_ = 0;
    ASSERT_NE(set_.DeleteTriggerWithUndo(Find("Close")), nullptr);
    EXPECT_EQ(Find("Close"), nullptr);
    EXPECT_LT(set_.Variables().Find("gg_trg_Close"), 0);
    // The action that used the trigger is kept but disabled, and its parameter loses its value.
    // Undo must later restore both.
    EXPECT_FALSE(Run().IsEnabled());
    EXPECT_FALSE(Run().Parameter(0)->HasValue(true));
    EXPECT_EQ(messages_.back(), "These triggers used gg_trg_Close:\nWatcher\n");
}

TEST_F(TriggerDeletionTest, ACategoryGoesWholeOrNotAtAll) {
    answer_ = 1;
    EXPECT_FALSE(set_.DeleteCategory(doors_, nullptr));
    EXPECT_EQ(set_.CategoryCount(), 3);
    EXPECT_EQ(Names(*doors_), (std::vector<std::string>{"Open", "Close", "Lock"}));
    EXPECT_TRUE(Run().IsEnabled());

    answer_ = 0;
    EXPECT_TRUE(set_.DeleteCategory(doors_, nullptr));
    EXPECT_EQ(set_.CategoryCount(), 2);
    // Of the four triggers three were in "Doors", so only "Watcher" is left.
    EXPECT_EQ(set_.TriggerCount(), 1);
    // Each attempt asked once, about the used trigger only; then the disabled item was listed.
    EXPECT_EQ(messages_.size(), 3U);
}

TEST_F(TriggerDeletionTest, UndoBringsADeletedTriggerBackInItsPlaceWithItsUsers) {
    // The whole formatted file serves as a snapshot: comparing it after undo also catches
    // differences that the single checks do not look for.
    const std::string before = set_.FormatTriggerFile();
    UndoList undo;
    undo.Push(set_.DeleteTriggerWithUndo(Find("Close")));
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.At(0)->Kind(), kUndoTriggerDeleted);
    undo.Undo();
    ASSERT_NE(Find("Close"), nullptr);
    EXPECT_EQ(Names(*doors_), (std::vector<std::string>{"Open", "Close", "Lock"}));
    EXPECT_GE(set_.Variables().Find("gg_trg_Close"), 0);
    EXPECT_TRUE(Run().IsEnabled());
    EXPECT_EQ(Run().Parameter(0)->Value(), "gg_trg_Close");
    EXPECT_EQ(set_.FormatTriggerFile(), before);

    // A second round of redo and undo shows that the record can still restore the trigger after
    // its copy has been used once.
    undo.Redo();
    EXPECT_EQ(Find("Close"), nullptr);
    EXPECT_FALSE(Run().IsEnabled());
    undo.Undo();
    EXPECT_EQ(set_.FormatTriggerFile(), before);
}

TEST_F(TriggerDeletionTest, UndoBringsADeletedCategoryBackWithItsIdNamePlaceAndTriggers) {
    // The id is taken while the category exists; after the deletion doors_ points to a destroyed
    // object, and the id is what finds the new one.
    const std::int32_t id = doors_->Id();
    const std::string before = set_.FormatTriggerFile();
    UndoList undo;
    undo.Push(set_.DeleteCategoryWithUndo(doors_));
    ASSERT_EQ(set_.FindCategory(id), nullptr);
    undo.Undo();
    TriggerCategory* const doors = set_.FindCategory(id);
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->Name(), "Doors");
    EXPECT_EQ(set_.IndexOfCategory(doors), 1);
    EXPECT_EQ(Names(*doors), (std::vector<std::string>{"Open", "Close", "Lock"}));
    EXPECT_TRUE(Run().IsEnabled());
    EXPECT_EQ(set_.FormatTriggerFile(), before);
    undo.Redo();
    EXPECT_EQ(set_.FindCategory(id), nullptr);
    EXPECT_EQ(set_.TriggerCount(), 1);
}

TEST_F(TriggerDeletionTest, ARenameIsCheckedAndUndoneWithItsVariableAndReferences) {
    UndoList undo;
    // The index can be held through the whole test because a rename and its undo leave the trigger
    // at its place in the set.
    const int close = set_.FindTriggerByName("Close");
    struct Case {
        const char* name;
        const char* message;
    };
    // The first two names clash with other triggers, "Lock " even though it differs from "Lock" by
    // a trailing space. The other two are refused for their form: a trailing underscore and a
    // leading digit. The doubled space in the second message is the name's own.
    for (const Case& c : {Case{"Open", "Open is taken."}, Case{"Lock ", "Lock  is taken."},
                          Case{"Shut_", "Shut_ is no name for a trigger."},
                          Case{"2nd gate", "2nd gate is no name for a trigger."}}) {
        messages_.clear();
        EXPECT_FALSE(set_.RenameTrigger(close, c.name, &undo)) << c.name;
        ASSERT_EQ(messages_.size(), 1U) << c.name;
        EXPECT_EQ(messages_[0], c.message);
    }
    // None of the four refused renames may leave an undo record behind.
    EXPECT_FALSE(undo.CanUndo());

    ASSERT_TRUE(set_.RenameTrigger(close, "Shut the gate", &undo));
    // Spaces become underscores in the variable name, and the reference in "Watcher" follows the
    // rename.
    EXPECT_EQ(Run().Parameter(0)->Value(), "gg_trg_Shut_the_gate");
    EXPECT_EQ(undo.At(0)->Kind(), kUndoTriggerChanged);
    undo.Undo();
    EXPECT_EQ(set_.TriggerAt(close)->Name(), "Close");
    EXPECT_GE(set_.Variables().Find("gg_trg_Close"), 0);
    EXPECT_LT(set_.Variables().Find("gg_trg_Shut_the_gate"), 0);
    EXPECT_EQ(Run().Parameter(0)->Value(), "gg_trg_Close");
    undo.Redo();
    EXPECT_EQ(set_.TriggerAt(close)->Name(), "Shut the gate");
}

TEST_F(TriggerDeletionTest, UndoGivesACustomTextBackWithItsLength) {
    Trigger& lock = *Find("Lock");
    // The flag comes before the capture below, since a trigger's state holds its custom text only
    // when it is marked as one.
    lock.SetCustomTextFlag(true);
    // The explicit length keeps what follows the embedded zero: 11 characters, the zero and 19
    // more make 31. Without it the string would end after "call Lock()".
    const std::string text("call Lock()\0kept after the zero", 31);
    lock.SetCustomText(text.data(), text.size());
    // The constructor captures the state to go back to, so it has to run before the changes, and
    // RecordAfter after them.
    TriggerPropertiesUndoAction action(set_, lock);
    lock.SetCustomText("x", 1);
    lock.SetDescription("changed");
    action.RecordAfter(lock);
    action.Undo();
    // The reported length counts the terminating zero: 31 + 1 = 32.
    EXPECT_EQ(lock.GetCustomTextLength(), text.size() + 1);
    EXPECT_EQ(std::string(lock.GetCustomText(), text.size()), text);
    EXPECT_EQ(lock.Description(), "");
    action.Redo();
    EXPECT_STREQ(lock.GetCustomText(), "x");
}

TEST_F(TriggerDeletionTest, AnItemActionOfEqualCopiesIsDropped) {
    Trigger& watcher = *Find("Watcher");
    // Both copies are taken from the same unchanged item, which makes the action empty.
    auto action = std::make_unique<TriggerItemUndoAction>(set_, watcher, Run());
    action->RecordAfter(watcher, Run());
    EXPECT_TRUE(action->IsEmpty());
    EXPECT_EQ(action->Kind(), kNoUndoKind);
    UndoList undo;
    undo.Push(std::move(action));
    EXPECT_FALSE(undo.CanUndo());
}

}  // namespace
}  // namespace tessera
