/*
 * Checks cut, copy and paste against a small set of triggers, with the counts showing whether a
 * paste moved or added something. Each test goes on with the set its earlier steps left behind, so
 * the order of the steps matters and the expected numbers build on one another. Deletion is tested
 * with explicit Revalidate calls, as the clipboard does not follow the set by itself.
 */
#include "editor/app/trigger_editor/trigger_clipboard.h"

#include <gtest/gtest.h>

#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"

namespace tessera {
namespace {

// Two categories: "Start" with Alpha and Beta, "End" with Gamma.
class TriggerClipboardTest : public testing_support::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        // "End" is added first, yet "Start" is expected at index 0, since a new category goes
        // ahead of the others.
        end_ = set_.AddCategory();
        end_->SetName("End", false);
        start_ = set_.AddCategory();
        start_->SetName("Start", false);
        alpha_ = &Add(set_, "Alpha", start_);
        beta_ = &Add(set_, "Beta", start_);
        gamma_ = &Add(set_, "Gamma", end_);
    }

    TriggerSet set_;
    TriggerCategory* start_ = nullptr;
    TriggerCategory* end_ = nullptr;
    Trigger* alpha_ = nullptr;
    Trigger* beta_ = nullptr;
    Trigger* gamma_ = nullptr;
    // Declared after set_, so it is destroyed first, along with the duplicates that were made for
    // that set.
    TriggerClipboard clipboard_;
};

TEST_F(TriggerClipboardTest, ACutTriggerIsMovedByThePasteAndACopiedOneIsPastedUnderAFreeName) {
    clipboard_.Cut(set_, nullptr, alpha_);
    EXPECT_EQ(clipboard_.GetContentKind(), TriggerClipboard::kTrigger);
    EXPECT_EQ(alpha_->Category(), start_) << "a cut leaves the trigger where it is";
    ASSERT_EQ(clipboard_.Paste(set_, end_, nullptr), end_);
    // Still the three from SetUp: the cut moved Alpha and added nothing.
    EXPECT_EQ(set_.TriggerCount(), 3);
    EXPECT_EQ(alpha_->Category(), end_);
    EXPECT_EQ(alpha_->Name(), "Alpha");
    EXPECT_FALSE(clipboard_.IsCut());

    clipboard_.Copy(set_, nullptr, beta_);
    ASSERT_EQ(clipboard_.Paste(set_, nullptr, gamma_), end_);
    EXPECT_EQ(set_.TriggerCount(), 4);
    EXPECT_EQ(beta_->Category(), start_);
    // Gamma was the selection, so the copy is looked for directly after it.
    const Trigger* const copy = end_->TriggerAt(end_->IndexOfTrigger(*gamma_) + 1);
    EXPECT_NE(copy->Name(), "Beta") << "the copy takes a free name";
    // A copy stays for a second paste.
    ASSERT_NE(clipboard_.Paste(set_, end_, nullptr), nullptr);
    // Three triggers at the start and one more from each of the two pastes.
    EXPECT_EQ(set_.TriggerCount(), 5);
}

TEST_F(TriggerClipboardTest, ACutCategoryMovesAfterTheSelectionAndACopiedOneBringsCopiesOfItsTriggers) {
    ASSERT_EQ(set_.CategoryAt(0), start_);
    clipboard_.Cut(set_, start_, nullptr);
    EXPECT_EQ(clipboard_.Paste(set_, end_, nullptr), start_);
    // "End" moves up to index 0 when "Start" leaves it, so the place after it is 1.
    EXPECT_EQ(set_.CategoryAt(1), start_);
    EXPECT_EQ(set_.TriggerCount(), 3);

    clipboard_.Copy(set_, start_, nullptr);
    TriggerCategory* const pasted = clipboard_.Paste(set_, nullptr, nullptr);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(set_.CategoryAt(0), pasted) << "without a selection the paste goes first";
    EXPECT_EQ(pasted->Name(), "Start");
    EXPECT_EQ(pasted->TriggerCount(), 2);
    // The cut kept the count at 3; the copy brings duplicates of Alpha and Beta.
    EXPECT_EQ(set_.TriggerCount(), 5);
}

TEST_F(TriggerClipboardTest, DeletingWhatWasCutEmptiesTheClipboardAndACutStaysInItsSet) {
    clipboard_.Cut(set_, nullptr, gamma_);
    // An equally usable set with a category to paste into, so only the cut's tie to its source can
    // refuse it.
    TriggerSet other;
    EXPECT_FALSE(clipboard_.CanPaste(&other, other.AddCategory(), nullptr)) << "a cut belongs to its set";
    EXPECT_TRUE(clipboard_.CanPaste(&set_, start_, nullptr));
    EXPECT_FALSE(clipboard_.CanPaste(&set_, nullptr, nullptr)) << "a trigger needs a place";

    clipboard_.Revalidate(set_);
    EXPECT_EQ(clipboard_.GetContentKind(), TriggerClipboard::kTrigger) << "its source is still there";
    // gamma_ dangles from here on, so the rest of the test does not touch it.
    ASSERT_TRUE(set_.DeleteTrigger(gamma_, false, nullptr));
    clipboard_.Revalidate(set_);
    EXPECT_EQ(clipboard_.GetContentKind(), TriggerClipboard::kEmpty);
    EXPECT_FALSE(clipboard_.CanPaste(&set_, start_, nullptr));

    // A copy does not depend on its source.
    clipboard_.Copy(set_, nullptr, beta_);
    ASSERT_TRUE(set_.DeleteTrigger(beta_, false, nullptr));
    // Leaves the content alone because nothing is cut; the paste would add from the duplicate.
    clipboard_.Revalidate(set_);
    EXPECT_TRUE(clipboard_.CanPaste(&set_, start_, nullptr));
}

}  // namespace
}  // namespace tessera
