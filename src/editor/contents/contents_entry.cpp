/*
 * Builds the nodes of a contents tree and gives two ways to recognise them. The hash identifies
 * one entry under its parents, each level folding in the hash of the one above. The comparison
 * walks two whole trees and stops at the first difference.
 */
#include "editor/contents/contents_entry.h"

#include <bit>
#include <cstring>
#include <utility>

namespace tessera {
namespace {

// The turn makes order count: mixing 1 into 0 gives 8, and a 2 after that gives 80.
std::uint32_t Mix(const std::uint32_t h, const std::uint32_t value) {
    return std::rotl(h ^ value, 3);
}

}  // namespace

ContentsEntry& ContentsEntry::AddChild(ContentsEntry child) {
    // The returned reference holds only until the next child is added, which may move the vector's
    // contents.
    children.push_back(std::move(child));
    return children.back();
}

ContentsEntry* ContentsEntry::FindChildById(const std::int32_t childId) {
    for (ContentsEntry& child : children)
        if (child.id == childId) return &child;
    return nullptr;
}

ContentsEntry MakeGroupEntry(const std::int32_t id, std::string label, const std::int32_t count) {
    ContentsEntry group;
    group.kind = kEntryGroup;
    group.id = id;
    group.label = std::move(label);
    // Keeps at most 99 bytes.
    if (group.label.size() >= kEntryLabelSize) group.label.resize(kEntryLabelSize - 1);
    group.count = count;
    return group;
}

std::uint32_t ContentsTextHash(const std::string& text) {
    std::uint32_t h = 0;
    std::size_t i = 0;
    // "abcde" is mixed as one word for "abcd", then "e".
    for (; i + 4 <= text.size(); i += 4) {
        const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data() + i);
        const std::uint32_t word =
            bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
        h = Mix(h, word);
    }
    for (; i < text.size(); ++i) h = Mix(h, static_cast<unsigned char>(text[i]));
    return h;
}

std::uint32_t ContentsEntryHash(const ContentsEntry& entry, const std::uint32_t parentHash) {
    std::uint32_t h = Mix(static_cast<std::uint32_t>(entry.kind), parentHash);
    h = Mix(h, static_cast<std::uint32_t>(entry.id));
    h = Mix(h, static_cast<std::uint32_t>(entry.id2));
    h = Mix(ContentsTextHash(entry.label), h);
    h = Mix(ContentsTextHash(entry.iconPath), h);
    return Mix(h, static_cast<std::uint32_t>(entry.iconBorder));
}

bool SameContents(const ContentsEntry& a, const ContentsEntry& b) {
    if (a.kind != b.kind || a.id != b.id || a.id2 != b.id2 || a.count != b.count ||
        a.iconPath != b.iconPath || a.label != b.label || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameContents(a.children[i], b.children[i])) return false;
    return true;
}

}  // namespace tessera
