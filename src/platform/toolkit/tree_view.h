#pragma once
// The tree control: nodes with a text, an icon, a label colour and a data word, opened and closed,
// one current node and a set of selected ones, labels edited in place, and nodes dragged in three
// phases. Nodes are named by handles (never 0, never reused while the tree lives).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

using TreeNode = std::uint32_t;
inline constexpr TreeNode kNoNode = 0;
// Where Insert puts a node among its siblings.
inline constexpr TreeNode kInsertFirst = 0xFFFF0001u;
inline constexpr TreeNode kInsertLast = 0xFFFF0002u;
// Every row of the tree is this high (the drawing uses the same).
inline constexpr int kTreeRowHeight = 18;

enum TreeDragPhase : int { kDragBegin = 0, kDragHover = 1, kDragDrop = 2 };
struct TreeDrag {
    int phase = kDragBegin;
    TreeNode dragged = kNoNode;
    TreeNode target = kNoNode;
    // Within the target's row, from its top.
    int y = 0;
};

class WidgetTreeView final : public Control {
  public:
    // parent kNoNode: a root node. after: kInsertFirst, kInsertLast or a sibling to follow (one
    // that is no sibling counts as kInsertLast). kNoNode when the parent does not exist.
    TreeNode Insert(TreeNode parent, TreeNode after, std::string_view text, int icon, std::intptr_t data);
    // The node and everything under it.
    void Delete(TreeNode node);
    void DeleteAll();
    bool Exists(TreeNode node) const { return Find(node) != nullptr; }
    std::intptr_t NodeData(TreeNode node) const;
    void SetNodeData(TreeNode node, std::intptr_t data);
    const std::string& NodeText(TreeNode node) const;
    void SetNodeText(TreeNode node, std::string_view text);
    int NodeIcon(TreeNode node) const;
    // The picture drawn before the node's label; null for none.
    void SetNodeImage(TreeNode node, std::shared_ptr<const ToolkitImage> image);
    const std::shared_ptr<const ToolkitImage>& NodeImage(TreeNode node) const;
    // 0xAARRGGBB; 0 the normal colour.
    void SetLabelColor(TreeNode node, std::uint32_t argb);
    std::uint32_t LabelColor(TreeNode node) const;
    TreeNode Parent(TreeNode node) const;
    const std::vector<TreeNode>& Children(TreeNode node) const;
    int ChildCount(TreeNode node) const { return static_cast<int>(Children(node).size()); }

    void Expand(TreeNode node, bool open);
    bool IsExpanded(TreeNode node) const;
    // The current node (kNoNode for none); with extend, added to the selected set instead of
    // replacing it.
    void Select(TreeNode node, bool extend = false);
    TreeNode CurrentNode() const { return current_; }
    // The selected nodes in the order they were selected (a copy the caller keeps).
    std::vector<TreeNode> SelectedNodes() const { return selected_; }
    bool IsSelected(TreeNode node) const;
    // Rows in the order shown: nodes whose ancestors are all open.
    std::vector<TreeNode> VisibleNodes() const;
    // The node's row inside the control (0, 0 at its top-left); nullopt when it is not shown.
    std::optional<ControlRect> NodeRect(TreeNode node) const;

    // Asked before an in-place edit starts (new text null) and before an edited label is taken
    // (the new text); false refuses.
    using LabelEditQuery = std::function<bool(TreeNode node, const std::string* newText)>;
    void SetLabelEditQuery(LabelEditQuery query) { labelQuery_ = std::move(query); }
    // Starts an in-place edit of the node's label when the query allows it.
    bool StartLabelEdit(TreeNode node);
    TreeNode EditedNode() const { return editing_; }
    // A drag's phases go here; the answer to phase 0 allows (non-zero) or refuses the drag.
    using DragCallback = std::function<int(const TreeDrag& drag)>;
    void SetDragCallback(DragCallback callback) { drag_ = std::move(callback); }
    TreeNode DraggedNode() const { return dragged_; }
    // Where a drop would go: the mark before or after the node, and the highlighted target.
    void SetInsertMark(TreeNode node, bool after);
    TreeNode InsertMark() const { return insertMark_; }
    bool InsertMarkAfter() const { return insertAfter_; }
    void SetDropHighlight(TreeNode node) { dropHighlight_ = node; }
    TreeNode DropHighlight() const { return dropHighlight_; }

    // --- What a person does. ---
    void UserSelect(TreeNode node, bool extend = false);
    void UserToggle(TreeNode node);
    void UserActivate(TreeNode node);
    bool UserStartLabelEdit(TreeNode node) { return AcceptsInput() && StartLabelEdit(node); }
    // Ends the edit; accept false (Escape) keeps the old label. Reports kind 9 when taken.
    void UserEndLabelEdit(const std::string& text, bool accept);
    // False when the drag callback refused (or there is none).
    bool UserBeginDrag(TreeNode node);
    void UserDragOver(TreeNode target, int y);
    void UserDrop(TreeNode target, int y);
    void UserCancelDrag();

  private:
    friend class WidgetWindow;
    WidgetTreeView(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kTreeView, id, style) {}

    struct Node {
        TreeNode handle = kNoNode;
        TreeNode parent = kNoNode;
        std::string text;
        int icon = 0;
        std::shared_ptr<const ToolkitImage> image;
        std::intptr_t data = 0;
        std::uint32_t color = 0;
        bool expanded = false;
        std::vector<TreeNode> children;
    };
    Node* Find(TreeNode node);
    const Node* Find(TreeNode node) const;
    std::vector<TreeNode>& SiblingsOf(TreeNode parent);
    void CollectVisible(const std::vector<TreeNode>& nodes, std::vector<TreeNode>& out) const;
    void Forget(TreeNode node);
    int SendDrag(int phase, TreeNode target, int y);

    std::unordered_map<TreeNode, Node> nodes_;
    std::vector<TreeNode> roots_;
    TreeNode nextHandle_ = 1;
    TreeNode current_ = kNoNode;
    std::vector<TreeNode> selected_;
    TreeNode editing_ = kNoNode;
    TreeNode dragged_ = kNoNode;
    TreeNode insertMark_ = kNoNode;
    bool insertAfter_ = false;
    TreeNode dropHighlight_ = kNoNode;
    LabelEditQuery labelQuery_;
    DragCallback drag_;
};

}  // namespace tessera::platform::toolkit
