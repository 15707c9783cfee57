#pragma once
// Move-group sets: several move groups sent to one point as one formation. A lone group spreads
// its members over the places round its point, nearest first (pathing/move_group.h); the groups of
// a set take those places one after the other instead, each after the members of the groups linked
// before it, so that a formation of many groups stands spread round the point rather than piling
// every group onto the same few places.
//
// A set lasts for the command that makes it: it links the groups, and finishing it gives each its
// first place, which the group keeps (and saves) for the walks its members start then or later.

#include <cstddef>
#include <vector>

namespace tessera {

class MoveGroup;

class MoveGroupSet {
  public:
    // Links the group once, after those linked before it (null: nothing).
    void Link(MoveGroup* group);
    // Gives every linked group, in link order, the first place after the members of the groups
    // before it. False when nothing was linked (the set is then of no use).
    bool Finish();
    std::size_t LinkedCount() const { return groups_.size(); }

  private:
    // Not owned: the command that made the set holds the groups for as long as the set lasts.
    std::vector<MoveGroup*> groups_;
};

}  // namespace tessera
