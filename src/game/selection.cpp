/*
 * Holds a player's selected units sorted by subgroup key, so that each subgroup is one unbroken
 * run and its index can be found by counting key changes. The active subgroup is remembered by
 * key, not by index, and KeepActiveKey repairs it after units leave. Control groups are separate
 * lists of handles that do not follow changes to the selection.
 */
#include "game/selection.h"

#include <algorithm>

namespace tessera {

bool AreDistinctUnits(const std::span<const ObjectHandle> units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].IsNone()) return false;
        // Each unit is compared only with those before it, which covers every pair once. An empty
        // span counts as distinct.
        if (std::find(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(i), units[i]) !=
            units.begin() + static_cast<std::ptrdiff_t>(i)) {
            return false;
        }
    }
    return true;
}

bool Selection::Contains(const ObjectHandle unit) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.unit == unit; });
}

bool Selection::HasKey(const std::uint32_t key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.subgroupKey == key; });
}

// Keeps the rule that the active key belongs to a selected unit, or is 0 when there is none.
// Losing the last unit of the active subgroup makes the first subgroup active.
void Selection::KeepActiveKey() {
    if (entries_.empty()) {
        activeKey_ = 0;
    } else if (!HasKey(activeKey_)) {
        activeKey_ = entries_.front().subgroupKey;
    }
}

bool Selection::Add(const ObjectHandle unit, const std::uint32_t subgroupKey) {
    if (unit.IsNone() || Contains(unit) || entries_.size() >= kMaxUnits) return false;
    // After every unit of the same or a lower key: subgroups stay in key order, units in the
    // order they came.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), subgroupKey,
                                     [](std::uint32_t key, const Entry& e) { return key < e.subgroupKey; });
    const bool wasEmpty = entries_.empty();
    entries_.insert(at, Entry{unit, subgroupKey});
    // Later units leave the active key alone, though its index may move: with key 5 active at
    // index 0, adding a unit of key 2 puts key 5 at index 1.
    if (wasEmpty) activeKey_ = subgroupKey;
    return true;
}

bool Selection::Remove(const ObjectHandle unit) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.unit == unit; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    KeepActiveKey();
    return true;
}

void Selection::Clear(const ObjectHandle keep) {
    // Without a unit to keep, everything goes; with one that is not selected, the result is empty
    // too.
    std::erase_if(entries_, [&](const Entry& e) { return keep.IsNone() || e.unit != keep; });
    KeepActiveKey();
}

std::uint32_t Selection::SubgroupCount() const {
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i == 0 || entries_[i].subgroupKey != entries_[i - 1].subgroupKey) ++count;
    }
    return count;
}

std::uint32_t Selection::ActiveSubgroup() const {
    std::uint32_t index = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].subgroupKey == activeKey_) return index;
        // With keys 2, 2, 5, 7 and 5 active, the index rises to 1 after the second unit and is
        // returned at the third.
        if (i + 1 < entries_.size() && entries_[i + 1].subgroupKey != entries_[i].subgroupKey) ++index;
    }
    return 0;
}

bool Selection::SetActiveSubgroup(const std::uint32_t n) {
    std::uint32_t index = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0 && entries_[i].subgroupKey != entries_[i - 1].subgroupKey) ++index;
        if (index == n) {
            activeKey_ = entries_[i].subgroupKey;
            return true;
        }
    }
    return false;
}

void Selection::NextSubgroup() {
    const std::uint32_t count = SubgroupCount();
    if (count == 0) return;
    // Wraps around: from index 2 of three subgroups it goes back to 0.
    SetActiveSubgroup((ActiveSubgroup() + 1) % count);
}

bool Selection::DeselectItem(const ObjectHandle item) {
    if (item_.IsNone() || item_ != item) return false;
    item_ = kNoHandle;
    return true;
}

bool Selection::SetGroup(const std::uint32_t number, const std::span<const ObjectHandle> units) {
    if (number >= kControlGroupCount) return false;
    std::vector<ObjectHandle>& group = groups_[number];
    // The group is emptied before the units are read, so they must not be a view of this same
    // group.
    group.clear();
    for (const ObjectHandle unit : units) {
        // The limit counts units kept, so skipped duplicates and empty handles take no place.
        if (group.size() >= kMaxUnits) break;
        if (unit.IsNone() || std::find(group.begin(), group.end(), unit) != group.end()) continue;
        group.push_back(unit);
    }
    return true;
}

std::span<const ObjectHandle> Selection::GroupUnits(const std::uint32_t number) const {
    if (number >= kControlGroupCount) return {};
    // This is a view of the stored list, not a copy, so it must not be used after the group
    // changes.
    return groups_[number];
}

bool Selection::RemoveFromGroup(const std::uint32_t number, const ObjectHandle unit) {
    if (number >= kControlGroupCount) return false;
    return std::erase(groups_[number], unit) != 0;
}

}  // namespace tessera
