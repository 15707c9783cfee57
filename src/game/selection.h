#pragma once
// A player's selection: at most 12 units, grouped into subgroups, one selected item and the
// player's control groups. It is simulation state, the same on every machine: only the handlers
// of the synchronized selection commands change it, never the interface directly. Units are
// named by handle and resolved by whoever uses them.
//
// Subgroups: every unit is added with a subgroup key chosen by the units code (its type's
// order in the subgroup cycle). Units of one key form one subgroup; subgroups follow ascending
// keys, and the units of one subgroup keep the order they were added in. The first unit (the
// lead unit) is the first unit of the first subgroup. The active subgroup is remembered by its
// key, so adding and removing units keeps it on the same units; when its last unit leaves, the
// first subgroup becomes active.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

class Selection {
  public:
    static constexpr std::uint32_t kMaxUnits = 12;
    static constexpr std::uint32_t kControlGroupCount = 10;

    struct Entry {
        ObjectHandle unit;
        std::uint32_t subgroupKey = 0;
    };

    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    bool Contains(ObjectHandle unit) const;
    // The lead unit; none when empty.
    ObjectHandle FirstUnit() const { return entries_.empty() ? kNoHandle : entries_.front().unit; }
    std::span<const Entry> Entries() const { return entries_; }

    // False (nothing changed) for no unit, a unit already selected, or a full selection.
    bool Add(ObjectHandle unit, std::uint32_t subgroupKey);
    // False when the unit was not selected.
    bool Remove(ObjectHandle unit);
    // Empties the selection; keep stays selected when it was.
    void Clear(ObjectHandle keep = kNoHandle);

    std::uint32_t SubgroupCount() const;
    // Index of the active subgroup (0 when empty).
    std::uint32_t ActiveSubgroup() const;
    // False (nothing changed) when there is no subgroup n.
    bool SetActiveSubgroup(std::uint32_t n);
    // The following subgroup, after the last the first.
    void NextSubgroup();

    // Visits every unit (all) or the units of the active subgroup, in order, until visit answers
    // false; answers false when a visit stopped the walk.
    template <typename Visit>
    bool ForEachUnit(bool all, Visit&& visit) const {
        for (const Entry& entry : entries_) {
            if (!all && entry.subgroupKey != activeKey_) continue;
            if (!visit(entry.unit)) return false;
        }
        return true;
    }

    ObjectHandle SelectedItem() const { return item_; }
    void SelectItem(ObjectHandle item) { item_ = item; }
    // False when the item was not the selected one.
    bool DeselectItem(ObjectHandle item);

    // Control group n becomes the units given, in order, without none handles and repeats and
    // at most kMaxUnits of them. False (nothing changed) for a group number out of range.
    bool SetGroup(std::uint32_t number, std::span<const ObjectHandle> units);
    // Empty for a group number out of range.
    std::span<const ObjectHandle> GroupUnits(std::uint32_t number) const;
    // False when the group did not hold the unit.
    bool RemoveFromGroup(std::uint32_t number, ObjectHandle unit);

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    bool HasKey(std::uint32_t key) const;
    // After a change: an active key no longer present falls back to the first subgroup's.
    void KeepActiveKey();

    std::vector<Entry> entries_;
    std::uint32_t activeKey_ = 0;
    ObjectHandle item_;
    std::array<std::vector<ObjectHandle>, kControlGroupCount> groups_;
};

// True when the list holds no none handle and no handle twice.
bool AreDistinctUnits(std::span<const ObjectHandle> units);

// Saved form: unit count, {unit, subgroup key} per unit, the active key, the item, the group
// count and per group its count and units. A load refuses what Add and SetGroup could not make.
template <typename Io, typename Self>
void Selection::Transfer(Io& io, Self& self) {
    auto count = static_cast<std::uint32_t>(self.entries_.size());
    io.Count(count, kMaxUnits, 12);
    if constexpr (Io::kLoading) self.entries_.resize(count);
    std::vector<ObjectHandle> units;
    const Entry* previous = nullptr;
    for (auto& entry : self.entries_) {
        io.Handle(entry.unit);
        io.U32(entry.subgroupKey);
        io.Require(previous == nullptr || entry.subgroupKey >= previous->subgroupKey);
        units.push_back(entry.unit);
        previous = &entry;
    }
    io.Require(AreDistinctUnits(units));
    io.U32(self.activeKey_);
    io.Require(self.entries_.empty() ? self.activeKey_ == 0 : self.HasKey(self.activeKey_));
    io.Handle(self.item_);
    auto groups = kControlGroupCount;
    io.Count(groups, kControlGroupCount, 4);
    io.Require(groups == kControlGroupCount);
    for (auto& group : self.groups_) {
        auto size = static_cast<std::uint32_t>(group.size());
        io.Count(size, kMaxUnits, 8);
        if constexpr (Io::kLoading) group.resize(size);
        for (auto& unit : group) io.Handle(unit);
        io.Require(AreDistinctUnits(group));
    }
}

}  // namespace tessera
