#pragma once
// Which branches of a tree were open and which item was current, kept across a rebuild of the
// tree from scratch. Each item is known by its path: its own text and data word, then its
// parent's, up to the root, with whatever stands inside parentheses left out, so that an item
// shown as "Units (12)" is still itself as "Units (13)". An item that keeps its path keeps its
// state, wherever it now stands among its siblings.
//
// Order for an owner: Save, rebuild the tree, Restore.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/toolkit/tree_view.h"

namespace tessera {

inline constexpr std::size_t kTreePathMaximum = 250;

// The text without the contents of its parenthesised groups (the parentheses stay): a(b(x)d)e
// gives a()e; a closing parenthesis without its opening one is kept.
std::string WithoutParenthesisedText(std::string_view text);
// The item's path, at most kTreePathMaximum characters (longer ones are cut); empty for no item.
std::string BuildTreeItemPath(const platform::toolkit::WidgetTreeView& tree,
                              platform::toolkit::TreeNode node);

class TreePathMemory {
  public:
    static constexpr std::uint8_t kExpanded = 0x1;
    static constexpr std::uint8_t kCurrent = 0x2;

    // Forgets what it held, then keeps every item's state by its path (items with the same path
    // share the state of the first of them).
    void Save(const platform::toolkit::WidgetTreeView& tree);
    // Every item whose path was kept is opened or closed as it was, and the one that was current
    // is current again; the others keep what the rebuild gave them.
    void Restore(platform::toolkit::WidgetTreeView& tree) const;
    std::size_t Size() const { return entries_.size(); }

  private:
    // Keys compare without regard to case.
    std::unordered_map<std::string, std::uint8_t> entries_;
};

}  // namespace tessera
