#pragma once
// One node of a contents listing: what it stands for (kind and keys), what it shows (label, icon,
// count) and the tree item that shows it, with its children in the order the listing made them.
// Copies are deep, so a listing can be kept and compared with the next one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/toolkit/tree_view.h"

namespace tessera {

enum ContentsEntryKind : std::int32_t {
    kEntryGroup = -1,
    kEntryUnitType = 0,
    kEntryPlacedUnit = 1,
    kEntryItemType = 2,
    kEntryPlacedItem = 3,
    kEntryDropItem = 4,
    kEntryDoodadType = 5,
    kEntryPlacedDestructable = 6,
    kEntryRegion = 7,
    kEntryCamera = 8,
    kEntryTrigger = 9,
    kEntryFunction = 10,
    kEntryVariable = 11,
    kEntrySound = 12,
};

inline constexpr std::size_t kEntryLabelSize = 100;
inline constexpr std::size_t kEntryIconSize = 200;

struct ContentsEntry {
    std::int32_t kind = kEntryGroup;
    std::int32_t id = 0;
    std::int32_t id2 = 0;
    // Drop items: the owner's object id, the drop set and the item within it.
    std::array<std::int32_t, 3> extra{};
    std::string label;
    std::string iconPath;
    std::int32_t iconBorder = 0;
    // -1 shows no count.
    std::int32_t count = -1;
    platform::toolkit::TreeNode item = platform::toolkit::kNoNode;
    std::vector<ContentsEntry> children;

    ContentsEntry& AddChild(ContentsEntry child);
    // The child with the id, of any kind; null when none.
    ContentsEntry* FindChildById(std::int32_t childId);
};

// A group heading.
ContentsEntry MakeGroupEntry(std::int32_t id, std::string label, std::int32_t count);

// The fold of a text's characters: each whole little-endian 32-bit word, then each remaining
// character, mixed in and turned left by 3.
std::uint32_t ContentsTextHash(const std::string& text);
// The entry's hash under its parent's: kind, keys, label, icon and border; not the count, the
// extra keys or the children.
std::uint32_t ContentsEntryHash(const ContentsEntry& entry, std::uint32_t parentHash);
// The same entries showing the same things, children in order; tree items do not count.
bool SameContents(const ContentsEntry& a, const ContentsEntry& b);

}  // namespace tessera
