/*
 * Flattens a tree view into a map from case-folded item paths to state flags, then applies the
 * flags to whichever nodes yield the same paths later. Save and Restore walk the tree parent first
 * through ForEachNode and must build their keys in the same way, or lookups would miss.
 */
#include "editor/app/palettes/tree_path_memory.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Between a segment's text and its data word, so that no text can pass for another's word.
constexpr std::string_view kSegmentSeparator = "\x1f|";

std::string Folded(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void AppendBounded(std::string& out, const std::string_view text) {
    if (out.size() >= kTreePathMaximum) return;
    // The limit covers the whole path: with 248 characters held, a text of 5 adds only its first
    // 2.
    out.append(text.substr(0, kTreePathMaximum - out.size()));
}

void ForEachNode(const tk::WidgetTreeView& tree, const tk::TreeNode parent,
                 const std::function<void(tk::TreeNode)>& visit) {
    for (const tk::TreeNode node : tree.Children(parent)) {
        visit(node);
        ForEachNode(tree, node, visit);
    }
}

}  // namespace

std::string WithoutParenthesisedText(const std::string_view text) {
    std::string out;
    int depth = 0;
    for (const char c : text) {
        if (c == ')') {
            // Clamping at zero lets a stray closing parenthesis pass without hiding the text after
            // it.
            depth = std::max(depth - 1, 0);
            if (depth == 0) out.push_back(c);
            continue;
        }
        if (depth == 0) out.push_back(c);
        if (c == '(') ++depth;
    }
    return out;
}

std::string BuildTreeItemPath(const tk::WidgetTreeView& tree, tk::TreeNode node) {
    std::string path;
    // Starts at the item itself, so the cut drops the farthest ancestors first.
    for (; node != tk::kNoNode && tree.Exists(node); node = tree.Parent(node)) {
        AppendBounded(path, WithoutParenthesisedText(tree.NodeText(node)));
        AppendBounded(path, kSegmentSeparator);
        AppendBounded(path, std::to_string(static_cast<long long>(tree.NodeData(node))));
    }
    return path;
}

void TreePathMemory::Save(const tk::WidgetTreeView& tree) {
    entries_.clear();
    ForEachNode(tree, tk::kNoNode, [&](const tk::TreeNode node) {
        std::uint8_t flags = 0;
        if (tree.IsExpanded(node)) flags |= kExpanded;
        if (tree.CurrentNode() == node) flags |= kCurrent;
        // emplace leaves an existing entry alone, which is what lets the first node in walk order
        // win.
        entries_.emplace(Folded(BuildTreeItemPath(tree, node)), flags);
    });
}

void TreePathMemory::Restore(tk::WidgetTreeView& tree) const {
    std::vector<tk::TreeNode> nodes;
    // The nodes are gathered first, so that no expanding or selecting happens in the middle of the
    // walk.
    ForEachNode(tree, tk::kNoNode, [&](const tk::TreeNode node) { nodes.push_back(node); });
    for (const tk::TreeNode node : nodes) {
        const auto found = entries_.find(Folded(BuildTreeItemPath(tree, node)));
        if (found == entries_.end()) continue;
        tree.Expand(node, (found->second & kExpanded) != 0);
        if ((found->second & kCurrent) != 0) tree.Select(node);
    }
}

}  // namespace tessera
