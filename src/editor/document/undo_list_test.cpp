/*
 * Drives UndoList with small recording actions and checks which actions remain, where the current
 * position lands and in what order undo and redo ran. Step appends its number, or the negated
 * number, to the fixture's log, so one vector comparison proves both order and count. Since the
 * list's constructor reads the undo-levels preference, tests that depend on a limit set it before
 * building the list.
 */
#include "editor/document/undo_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/editor_support/editor_preferences.h"
#include "editor/document/document_test_fixture.h"

namespace tessera {
namespace {

// An action that writes its number into a shared log on undo (negative) and redo; while refused
// it writes nothing and fails.
struct Step : UndoAction {
    Step(std::vector<int>& log, int number, std::int32_t kind = 0, bool empty = false)
        : log(log), number(number), kind(kind), empty(empty) {}
    bool Undo() override {
        if (refused) return false;
        log.push_back(-number);
        return true;
    }
    bool Redo() override {
        if (refused) return false;
        log.push_back(number);
        return true;
    }
    bool IsEmpty() const override { return empty; }
    std::int32_t Kind() const override { return kind; }
    std::size_t MemorySize() const override { return 100; }
    std::vector<int>& log;
    int number;
    std::int32_t kind;
    bool empty;
    bool refused = false;
};

class UndoListTest : public testing_support::DocumentTest {
  protected:
    std::unique_ptr<UndoAction> MakeStep(int number, std::int32_t kind = 0) {
        return std::make_unique<Step>(log_, number, kind);
    }
    // The numbers of the list's actions, oldest first.
    static std::vector<int> Numbers(const UndoList& list) {
        // The cast below is unchecked, so the list may hold plain Step actions only, no
        // CompoundUndoAction.
        std::vector<int> numbers;
        for (std::size_t i = 0; i < list.Count(); ++i)
            numbers.push_back(static_cast<const Step*>(list.At(i))->number);
        return numbers;
    }
    // Ten actions 0..9, all done, on an unlimited list; then undone back to current.
    void FillTen(UndoList& list, const std::int32_t current) {
        // With a limit from 1 to 9 the oldest steps would already be lost here. The loop below
        // ends because these steps are not refused; a refused undo would leave Current() where it
        // was.
        for (int i = 0; i < 10; ++i) list.Push(MakeStep(i));
        while (list.Current() > current) list.Undo();
    }
    // Steps hold a reference to this vector, so it must outlive the lists that own them; those are
    // locals of the tests and go first.
    std::vector<int> log_;
};

TEST_F(UndoListTest, LoweringTheLimitKeepsTheWindowEndingAtTheCurrentAction) {
    struct Case {
        std::int32_t current;
        std::vector<int> kept;
        std::int32_t currentAfter;
    } cases[] = {
        {9, {7, 8, 9}, 2},
        {1, {0, 1, 2}, 1},
        {-1, {0, 1, 2}, -1},
        {5, {3, 4, 5}, 2},
    };
    for (const Case& c : cases) {
        SetEditorPrefInt(kEditorPrefUndoLevels, -1);
        UndoList list;
        FillTen(list, c.current);
        // The new preference has no effect on the existing list until ApplySizeLimit reads it. For
        // current 1 and -1 the kept window starts at 0 and so includes actions that can still be
        // redone.
        SetEditorPrefInt(kEditorPrefUndoLevels, 3);
        list.ApplySizeLimit();
        EXPECT_EQ(Numbers(list), c.kept) << c.current;
        EXPECT_EQ(list.Current(), c.currentAfter) << c.current;
    }
}

TEST_F(UndoListTest, TheLimitPreferenceZeroMeansTwoHundredFiftySixAndMinusOneNone) {
    SetEditorPrefInt(kEditorPrefUndoLevels, 0);
    UndoList list;
    EXPECT_EQ(list.Limit(), 256);
    // 300 pushes against a limit of 256 drop the first 44, so number 44 is now the oldest and the
    // last index is 255.
    for (int i = 0; i < 300; ++i) list.Push(MakeStep(i));
    EXPECT_EQ(list.Count(), 256u);
    EXPECT_EQ(Numbers(list).front(), 44);  // the oldest went first
    EXPECT_EQ(list.Current(), 255);

    SetEditorPrefInt(kEditorPrefUndoLevels, -1);
    list.ApplySizeLimit();
    EXPECT_EQ(list.Limit(), -1);
    // Lifting the limit removes nothing: the 256 kept actions and these 300 make 556.
    for (int i = 300; i < 600; ++i) list.Push(MakeStep(i));
    EXPECT_EQ(list.Count(), 556u);
}

TEST_F(UndoListTest, PushDropsWhatCouldBeRedoneThenTheOldestAtTheLimit) {
    SetEditorPrefInt(kEditorPrefUndoLevels, 3);
    UndoList list;
    for (int i = 0; i < 3; ++i) list.Push(MakeStep(i));
    list.Push(MakeStep(3));
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.Current(), 2);

    // Two undos free two places: the new action takes one and nothing old goes.
    list.Undo();
    list.Undo();
    // Current is 0 here, so 2 and 3 are dropped as redoable first; that leaves one action, below
    // the limit of 3, and 1 survives.
    list.Push(MakeStep(4));
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 4}));
    EXPECT_EQ(list.Current(), 1);
    EXPECT_FALSE(list.CanRedo());
}

TEST_F(UndoListTest, UndoAndRedoWalkTheListAndStopAtItsEnds) {
    SetEditorPrefInt(kEditorPrefUndoLevels, -1);
    UndoList list;
    list.Undo();
    list.Redo();
    EXPECT_TRUE(log_.empty());
    list.Push(MakeStep(1));
    list.Push(MakeStep(2));
    list.Redo();  // nothing after the current one
    list.Undo();
    list.Undo();
    list.Undo();  // nothing done any more
    EXPECT_EQ(list.Current(), -1);
    list.Redo();
    // Only three calls reached an action: undo 2, undo 1 and redo 1. The calls at either end of
    // the list left no trace in the log.
    EXPECT_EQ(log_, (std::vector<int>{-2, -1, 1}));
    EXPECT_TRUE(list.CanUndo());
    EXPECT_TRUE(list.CanRedo());
}

TEST_F(UndoListTest, AGroupUndoesLastFirstAndAnEmptyOneIsDropped) {
    UndoList list;
    auto group = std::make_unique<CompoundUndoAction>();
    group->Add(MakeStep(1));
    group->Add(MakeStep(2));
    group->Add(nullptr);
    list.Push(std::move(group));
    list.Undo();
    list.Redo();
    EXPECT_EQ(log_, (std::vector<int>{-2, -1, 1, 2}));

    list.Push(std::make_unique<CompoundUndoAction>());
    // A group whose only member is empty counts as empty itself, so Push drops it like the
    // memberless one and the count stays at 1.
    auto hollow = std::make_unique<CompoundUndoAction>();
    hollow->Add(std::make_unique<Step>(log_, 9, 0, true));
    list.Push(std::move(hollow));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Current(), 0);
}

TEST_F(UndoListTest, ARefusedStepLeavesThePositionAndStopsItsGroupWhereItIs) {
    UndoList list;
    list.Push(MakeStep(1));
    auto group = std::make_unique<CompoundUndoAction>();
    group->Add(MakeStep(2));
    auto refusing = std::make_unique<Step>(log_, 3);
    // Moving the unique_ptr hands over ownership but does not move the object, so this reference
    // stays valid while the list holds the group.
    Step& middle = *refusing;
    group->Add(std::move(refusing));
    group->Add(MakeStep(4));
    list.Push(std::move(group));

    middle.refused = true;
    // The member after the refusal is undone and stays so; the list does not move.
    EXPECT_FALSE(list.Undo());
    EXPECT_EQ(list.Current(), 1);
    EXPECT_EQ(log_, (std::vector<int>{-4}));
    middle.refused = false;
    // The retry starts over from the last member, so 4 is undone a second time and logged as the
    // second -4, before -3 and -2.
    ASSERT_TRUE(list.Undo());
    EXPECT_EQ(list.Current(), 0);

    middle.refused = true;
    // Redo runs the members in order: 2 succeeds and is logged, 3 refuses, and 4 is not reached.
    EXPECT_FALSE(list.Redo());
    EXPECT_EQ(list.Current(), 0);
    EXPECT_EQ(log_, (std::vector<int>{-4, -4, -3, -2, 2}));
}

TEST_F(UndoListTest, TheMenuTextsNameTheKindOfTheEdit) {
    UndoList list;
    EXPECT_EQ(list.GetUndoText(), "Undo");
    auto group = std::make_unique<CompoundUndoAction>();
    group->Add(MakeStep(1, kNoUndoKind));
    group->Add(MakeStep(2, 3));  // the first member that names a kind
    list.Push(std::move(group));
    EXPECT_EQ(list.GetUndoText(), "Undo Paste");
    EXPECT_EQ(list.GetRedoText(), "Redo");
    list.Undo();
    EXPECT_EQ(list.GetRedoText(), "Redo Paste");

    struct Case {
        std::int32_t kind;
        const char* text;
    } cases[] = {{kNoUndoKind, "Undo"}, {0, "Undo Ground"}, {7, "Undo"}, {45, "Undo"}};
    for (const Case& c : cases) {
        list.Push(MakeStep(3, c.kind));
        EXPECT_EQ(list.GetUndoText(), c.text) << c.kind;
    }
}

TEST_F(UndoListTest, MemoryIsTheSlotsAndWhatTheActionsHold) {
    UndoList list;
    auto group = std::make_unique<CompoundUndoAction>();
    group->Add(MakeStep(1));
    group->Add(MakeStep(2));
    const std::size_t groupSize = group->MemorySize();
    // Two steps of 100 bytes each give the 200; the rest is the group object and its two pointer
    // slots.
    EXPECT_EQ(groupSize, sizeof(CompoundUndoAction) + 2 * sizeof(void*) + 200);
    list.Push(std::move(group));
    EXPECT_GE(list.GetMemorySize(), groupSize + sizeof(void*));
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Current(), -1);
}

}  // namespace
}  // namespace tessera
