#include "platform/toolkit/tree_view.h"

#include <algorithm>

namespace tessera::platform::toolkit {
WidgetTreeView::Node* WidgetTreeView::Find(const TreeNode node) {
    const auto found = nodes_.find(node);
    return found != nodes_.end() ? &found->second : nullptr;
}

const WidgetTreeView::Node* WidgetTreeView::Find(const TreeNode node) const {
    const auto found = nodes_.find(node);
    return found != nodes_.end() ? &found->second : nullptr;
}

std::vector<TreeNode>& WidgetTreeView::SiblingsOf(const TreeNode parent) {
    Node* const node = Find(parent);
    return node != nullptr ? node->children : roots_;
}

TreeNode WidgetTreeView::Insert(const TreeNode parent, const TreeNode after, const std::string_view text,
                                const int icon, const std::intptr_t data) {
    if (parent != kNoNode && Find(parent) == nullptr) return kNoNode;
    Node node;
    node.handle = nextHandle_++;
    node.parent = parent;
    node.text = text;
    node.icon = icon;
    node.data = data;
    std::vector<TreeNode>& siblings = SiblingsOf(parent);
    if (after == kInsertFirst) {
        siblings.insert(siblings.begin(), node.handle);
    } else {
        const auto found = std::find(siblings.begin(), siblings.end(), after);
        siblings.insert(found == siblings.end() ? siblings.end() : found + 1, node.handle);
    }
    const TreeNode handle = node.handle;
    nodes_.emplace(handle, std::move(node));
    return handle;
}

void WidgetTreeView::Forget(const TreeNode node) {
    const Node* const record = Find(node);
    if (record == nullptr) return;
    for (const TreeNode child : std::vector<TreeNode>(record->children)) Forget(child);
    selected_.erase(std::remove(selected_.begin(), selected_.end(), node), selected_.end());
    if (current_ == node) current_ = kNoNode;
    if (editing_ == node) editing_ = kNoNode;
    if (dragged_ == node) dragged_ = kNoNode;
    if (insertMark_ == node) insertMark_ = kNoNode;
    if (dropHighlight_ == node) dropHighlight_ = kNoNode;
    nodes_.erase(node);
}

void WidgetTreeView::Delete(const TreeNode node) {
    const Node* const record = Find(node);
    if (record == nullptr) return;
    std::vector<TreeNode>& siblings = SiblingsOf(record->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    Forget(node);
}

void WidgetTreeView::DeleteAll() {
    nodes_.clear();
    roots_.clear();
    selected_.clear();
    current_ = editing_ = dragged_ = insertMark_ = dropHighlight_ = kNoNode;
}

std::intptr_t WidgetTreeView::NodeData(const TreeNode node) const {
    const Node* const record = Find(node);
    return record != nullptr ? record->data : 0;
}

void WidgetTreeView::SetNodeData(const TreeNode node, const std::intptr_t data) {
    if (Node* const record = Find(node)) record->data = data;
}

const std::string& WidgetTreeView::NodeText(const TreeNode node) const {
    const Node* const record = Find(node);
    return record != nullptr ? record->text : EmptyToolkitText();
}

void WidgetTreeView::SetNodeText(const TreeNode node, const std::string_view text) {
    if (Node* const record = Find(node)) record->text = text;
}

int WidgetTreeView::NodeIcon(const TreeNode node) const {
    const Node* const record = Find(node);
    return record != nullptr ? record->icon : 0;
}

void WidgetTreeView::SetNodeImage(const TreeNode node, std::shared_ptr<const ToolkitImage> image) {
    if (Node* const record = Find(node)) record->image = std::move(image);
}

const std::shared_ptr<const ToolkitImage>& WidgetTreeView::NodeImage(const TreeNode node) const {
    static const std::shared_ptr<const ToolkitImage> kNone;
    const Node* const record = Find(node);
    return record != nullptr ? record->image : kNone;
}

void WidgetTreeView::SetLabelColor(const TreeNode node, const std::uint32_t argb) {
    if (Node* const record = Find(node)) record->color = argb;
}

std::uint32_t WidgetTreeView::LabelColor(const TreeNode node) const {
    const Node* const record = Find(node);
    return record != nullptr ? record->color : 0;
}

TreeNode WidgetTreeView::Parent(const TreeNode node) const {
    const Node* const record = Find(node);
    return record != nullptr ? record->parent : kNoNode;
}

const std::vector<TreeNode>& WidgetTreeView::Children(const TreeNode node) const {
    if (node == kNoNode) return roots_;
    static const std::vector<TreeNode> kNone;
    const Node* const record = Find(node);
    return record != nullptr ? record->children : kNone;
}

void WidgetTreeView::Expand(const TreeNode node, const bool open) {
    if (Node* const record = Find(node)) record->expanded = open;
}

bool WidgetTreeView::IsExpanded(const TreeNode node) const {
    const Node* const record = Find(node);
    return record != nullptr && record->expanded;
}

void WidgetTreeView::Select(const TreeNode node, const bool extend) {
    if (node != kNoNode && Find(node) == nullptr) return;
    if (!extend) selected_.clear();
    current_ = node;
    if (node != kNoNode && !IsSelected(node)) selected_.push_back(node);
}

bool WidgetTreeView::IsSelected(const TreeNode node) const {
    return std::find(selected_.begin(), selected_.end(), node) != selected_.end();
}

void WidgetTreeView::CollectVisible(const std::vector<TreeNode>& nodes, std::vector<TreeNode>& out) const {
    for (const TreeNode node : nodes) {
        out.push_back(node);
        const Node* const record = Find(node);
        if (record != nullptr && record->expanded) CollectVisible(record->children, out);
    }
}

std::vector<TreeNode> WidgetTreeView::VisibleNodes() const {
    std::vector<TreeNode> out;
    CollectVisible(roots_, out);
    return out;
}

std::optional<ControlRect> WidgetTreeView::NodeRect(const TreeNode node) const {
    const std::vector<TreeNode> rows = VisibleNodes();
    const auto found = std::find(rows.begin(), rows.end(), node);
    if (found == rows.end()) return std::nullopt;
    const int row = static_cast<int>(found - rows.begin());
    return ControlRect{0, row * kTreeRowHeight, Bounds().width, kTreeRowHeight};
}

bool WidgetTreeView::StartLabelEdit(const TreeNode node) {
    if (Find(node) == nullptr) return false;
    if (labelQuery_ && !labelQuery_(node, nullptr)) return false;
    editing_ = node;
    return true;
}

void WidgetTreeView::SetInsertMark(const TreeNode node, const bool after) {
    insertMark_ = Find(node) != nullptr ? node : kNoNode;
    insertAfter_ = after;
}

void WidgetTreeView::UserSelect(const TreeNode node, const bool extend) {
    if (!AcceptsInput() || Find(node) == nullptr) return;
    if (node == current_ && !extend && selected_.size() == 1) return;
    Select(node, extend);
    Notify(kEventChanged, static_cast<std::int32_t>(node));
}

void WidgetTreeView::UserToggle(const TreeNode node) {
    Node* const record = Find(node);
    if (!AcceptsInput() || record == nullptr || record->children.empty()) return;
    record->expanded = !record->expanded;
    Notify(record->expanded ? kEventExpanded : kEventCollapsed, static_cast<std::int32_t>(node));
}

void WidgetTreeView::UserActivate(const TreeNode node) {
    if (!AcceptsInput() || Find(node) == nullptr) return;
    UserSelect(node);
    Notify(kEventNodeActivated, static_cast<std::int32_t>(node));
}

void WidgetTreeView::UserEndLabelEdit(const std::string& text, const bool accept) {
    const TreeNode node = editing_;
    editing_ = kNoNode;
    if (!accept || Find(node) == nullptr) return;
    if (labelQuery_ && !labelQuery_(node, &text)) return;
    SetNodeText(node, text);
    Notify(kEventLabelEdited, static_cast<std::int32_t>(node));
}

int WidgetTreeView::SendDrag(const int phase, const TreeNode target, const int y) {
    if (!drag_) return 0;
    const DragCallback callback = drag_;
    return callback(TreeDrag{phase, dragged_, target, y});
}

bool WidgetTreeView::UserBeginDrag(const TreeNode node) {
    if (!AcceptsInput() || Find(node) == nullptr || dragged_ != kNoNode) return false;
    dragged_ = node;
    if (SendDrag(kDragBegin, kNoNode, 0) != 0) return true;
    dragged_ = kNoNode;
    return false;
}

void WidgetTreeView::UserDragOver(const TreeNode target, const int y) {
    if (dragged_ == kNoNode) return;
    SendDrag(kDragHover, Find(target) != nullptr ? target : kNoNode, y);
}

void WidgetTreeView::UserDrop(const TreeNode target, const int y) {
    if (dragged_ == kNoNode) return;
    const TreeNode onto = Find(target) != nullptr ? target : kNoNode;
    SendDrag(kDragDrop, onto, y);
    dragged_ = kNoNode;
    insertMark_ = dropHighlight_ = kNoNode;
}

void WidgetTreeView::UserCancelDrag() {
    dragged_ = kNoNode;
    insertMark_ = dropHighlight_ = kNoNode;
}

}  // namespace tessera::platform::toolkit
