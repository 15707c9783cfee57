/*
 * Tests the path text and the cycle of saving, changing and restoring a WidgetTreeView. The
 * fixture makes a window with an empty tree, which the tests fill through Add before they compare
 * the restored state with the saved one.
 */
#include "editor/app/palettes/tree_path_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

TEST(TreePathMemoryTextTest, ParenthesisedContentsAreLeftOutAndTheParenthesesStay) {
    struct Case {
        const char* text;
        const char* cleaned;
    };
    // An unclosed group swallows the rest of the text, so "(open" keeps only its parenthesis.
    for (const Case& c : {Case{"a(b(x)d)e", "a()e"}, Case{"Units (12)", "Units ()"}, Case{"x)y", "x)y"},
                          Case{"(open", "("}, Case{"plain", "plain"}}) {
        EXPECT_EQ(WithoutParenthesisedText(c.text), c.cleaned) << c.text;
    }
}

class TreePathMemoryTest : public ::testing::Test {
  protected:
    ~TreePathMemoryTest() override { tk::ResetToolkit(); }
    // Data defaults to 0, so two siblings with the same text share a path unless a test gives them
    // different words.
    tk::TreeNode Add(const tk::TreeNode parent, const std::string& text, const int data = 0) {
        return tree->Insert(parent, tk::kInsertLast, text, 0, data);
    }

    tk::WidgetWindow window{nullptr, tk::kWindowStyleDialog};
    // Declared after window, because its initialiser creates the tree in that window and members
    // are built in order of declaration.
    tk::WidgetTreeView* tree = window.Create<tk::WidgetTreeView>(12, 0);
};

// The rebuilt tree: counts in parentheses changed, the items in another order, one moved to another
// parent.
TEST_F(TreePathMemoryTest, ARebuildKeepsTheOpenBranchesAndTheCurrentItemOfTheSamePaths) {
    const tk::TreeNode root = Add(tk::kNoNode, "Map");
    const tk::TreeNode units = Add(root, "Units (12)");
    const tk::TreeNode footman = Add(units, "Footman", 7);
    const tk::TreeNode doodads = Add(root, "Doodads (3)");
    const tk::TreeNode tree1 = Add(doodads, "Tree");
    Add(tree1, "Leaf");
    for (const tk::TreeNode open : {root, units, doodads, tree1}) tree->Expand(open, true);
    tree->Select(footman);
    TreePathMemory memory;
    memory.Save(*tree);

    tree->DeleteAll();
    // The lower-case name checks that case does not matter: "Map" and "map" fold to the same key.
    const tk::TreeNode root2 = Add(tk::kNoNode, "map");
    const tk::TreeNode doodads2 = Add(root2, "Doodads (4)");
    const tk::TreeNode units2 = Add(root2, "Units (13)");
    const tk::TreeNode footman2 = Add(units2, "Footman", 7);
    // Moved under the units: its path changed.
    const tk::TreeNode movedTree = Add(units2, "Tree");
    // Gives the moved item the same child as before, so that only the ancestors tell the two
    // apart: the path now runs through "Units ()" instead of "Doodads ()".
    Add(movedTree, "Leaf");
    const tk::TreeNode fresh = Add(root2, "Regions");
    Add(fresh, "Region");
    tree->Expand(fresh, true);
    memory.Restore(*tree);

    EXPECT_TRUE(tree->IsExpanded(root2));
    EXPECT_TRUE(tree->IsExpanded(units2));
    EXPECT_TRUE(tree->IsExpanded(doodads2));
    EXPECT_FALSE(tree->IsExpanded(movedTree));
    // An item the memory never saw keeps what the rebuild gave it.
    EXPECT_TRUE(tree->IsExpanded(fresh));
    EXPECT_EQ(tree->CurrentNode(), footman2);
}

TEST_F(TreePathMemoryTest, AnItemsDataWordIsPartOfItsPathAndLongPathsAreCut) {
    const tk::TreeNode root = Add(tk::kNoNode, "Root");
    // These two differ only in the data word, 1 against 2, so their paths differ although text and
    // parent agree.
    const tk::TreeNode first = Add(root, "Same", 1);
    Add(first, "x");
    const tk::TreeNode second = Add(root, "Same", 2);
    Add(second, "x");
    tree->Expand(first, true);
    TreePathMemory memory;
    memory.Save(*tree);
    // Both states are turned round after the save, so the checks pass only if Restore opens one
    // item and closes the other.
    tree->Expand(first, false);
    tree->Expand(second, true);
    memory.Restore(*tree);
    EXPECT_TRUE(tree->IsExpanded(first));
    EXPECT_FALSE(tree->IsExpanded(second));

    // Two items that differ only past the cut share one path.
    const std::string long_text(300, 'a');
    // The digit is character 301 and the cut falls at 250, so neither it nor the parent's text
    // reaches the path.
    const tk::TreeNode a = Add(root, long_text + "1");
    const tk::TreeNode b = Add(root, long_text + "2");
    EXPECT_EQ(BuildTreeItemPath(*tree, a).size(), kTreePathMaximum);
    EXPECT_EQ(BuildTreeItemPath(*tree, a), BuildTreeItemPath(*tree, b));
    EXPECT_EQ(BuildTreeItemPath(*tree, tk::kNoNode), "");
}

TEST_F(TreePathMemoryTest, AnEmptyTreeSavesNothingAndRestoresNothing) {
    TreePathMemory memory;
    memory.Save(*tree);
    EXPECT_EQ(memory.Size(), 0u);
    const tk::TreeNode root = Add(tk::kNoNode, "Root");
    Add(root, "child");
    tree->Expand(root, true);
    // With no entries the lookups miss, and the open root stays as it is.
    memory.Restore(*tree);
    EXPECT_TRUE(tree->IsExpanded(root));
}

}  // namespace
}  // namespace tessera
