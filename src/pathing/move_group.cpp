/*
 * Sends a set of bodies toward a shared target, each to a free cell of its own near it where
 * enough are found. Join is the main path: it lists the body, ties it to this group, picks a place
 * by the body's slot in the list and starts a walk there. Membership is kept on two sides, as body
 * handles in the group and as the group's handle in the body, and both have to change together.
 * Handles are resolved when used, so an object released meanwhile is simply not found.
 */
#include "pathing/move_group.h"

#include <algorithm>
#include <memory>

#include "pathing/cell_index.h"
#include "pathing/handle_slots.h"
#include "pathing/path_body.h"
#include "pathing/path_move.h"
#include "pathing/path_request.h"
#include "pathing/path_search.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace {

// Rings around the target searched for the members' places: more cells than a full group needs.
constexpr std::int32_t kPlaceRings = 4;

// The rings that hold the place: a lone group's four, more for the later groups of a formation
// (their cells, and as many again for those that are blocked).
std::int32_t RingsFor(const std::size_t place) {
    // The square must hold twice as many cells as there are places up to this one. Place 40 asks
    // for 82, one more than the 81 of four rings, so it gets five rings with 121.
    std::int32_t rings = kPlaceRings;
    while (static_cast<std::size_t>(2 * rings + 1) * static_cast<std::size_t>(2 * rings + 1) <
           2 * (place + 1))
        ++rings;
    return rings;
}

MoveGroup::Member MemberOf(const PathBody& body) {
    return {body.index, body.serial};
}

}  // namespace

MoveGroup::MoveGroup(WorldEngine* engine) : HandleObject(kCategoryMoveGroup), engine_(engine) {
    classCode = kCategoryMoveGroup;
}

MoveGroup::~MoveGroup() {
    if (engine_ == nullptr) return;
    // A body may have joined another group since, so only a handle that still names this one is
    // cleared.
    for (const Member& member : members_) {
        PathBody* const body = FindPathBody(*engine_, member.index, member.serial);
        if (body != nullptr && body->groupIndex == index && body->groupSerial == serial) {
            body->groupIndex = -1;
            body->groupSerial = -1;
        }
    }
}

void MoveGroup::SetTarget(const Vector2& gridPoint, Real thirdValue) {
    target_ = gridPoint;
    third_ = thirdValue;
}

void MoveGroup::SetSetting(const std::size_t which, const std::int32_t value) {
    if (which < kSettingCount) settings_[which] = value;
}

void MoveGroup::Follow(const PathBody& leader) {
    // The target is the leader's position at this call; Join refreshes it.
    leader_ = MemberOf(leader);
    target_ = leader.CurrentPosition();
}

PathBody* MoveGroup::Leader() const {
    if (!Follows() || engine_ == nullptr) return nullptr;
    return FindPathBody(*engine_, leader_.index, leader_.serial);
}

bool MoveGroup::AddBody(PathBody& body) {
    if (members_.size() >= kMaxMembers || HasBody(body)) return false;
    members_.push_back(MemberOf(body));
    hadMembers_ = true;
    return true;
}

void MoveGroup::RemoveBody(PathBody& body) {
    std::erase(members_, MemberOf(body));
    if (body.groupIndex == index && body.groupSerial == serial) {
        body.groupIndex = -1;
        body.groupSerial = -1;
    }
}

bool MoveGroup::HasBody(const PathBody& body) const {
    return std::find(members_.begin(), members_.end(), MemberOf(body)) != members_.end();
}

void MoveGroup::AdoptBody(PathBody& body) {
    // The old group is found through the body's handle, so it is looked up before the handle is
    // overwritten.
    MoveGroup* const old = MoveGroupOf(body);
    if (old == this) return;
    if (old != nullptr) old->RemoveBody(body);
    body.groupIndex = index;
    body.groupSerial = serial;
}

Vector2 MoveGroup::PlaceOf(const PathBody& body, std::size_t memberSlot) const {
    const std::size_t slot = memberSlot + firstPlace_;
    // Slot 0 heads for the exact target, not for a cell centre.
    if (slot == 0 || engine_ == nullptr) return target_;
    const std::int32_t rings = RingsFor(slot);
    const std::uint8_t flags = static_cast<std::uint8_t>(PathMaskOf(body) >> 24);
    // The map depends on the body's own flags and clearance, so a cell free for one member may be
    // blocked for another.
    const SearchMap& map = engine_->Search().Map(engine_->Grid(), flags, ClearanceOf(body));
    const CellPoint centre{CellFloor(target_.x), CellFloor(target_.y)};
    struct Place {
        std::int64_t gap;
        CellPoint cell;
    };
    std::vector<Place> places;
    for (std::int32_t row = centre.row - rings; row <= centre.row + rings; ++row) {
        for (std::int32_t col = centre.col - rings; col <= centre.col + rings; ++col) {
            if (!map.Free(col, row)) continue;
            const std::int64_t dc = col - centre.col;
            const std::int64_t dr = row - centre.row;
            places.push_back({dc * dc + dr * dr, {col, row}});
        }
    }
    // Row and column break ties, so equal distances give the same places each time although
    // std::sort is not stable.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.gap != b.gap) return a.gap < b.gap;
        if (a.cell.row != b.cell.row) return a.cell.row < b.cell.row;
        return a.cell.col < b.cell.col;
    });
    // The first place is the target point's own cell when it is free: the others follow it.
    const bool centreFree = map.Free(centre.col, centre.row);
    // A free centre cell is places[0] and belongs to slot 0, so slot 1 takes places[1]; a blocked
    // one is absent from the list, so slot 1 takes places[0].
    const std::size_t at = centreFree ? slot : slot - 1;
    // With too few free cells the body shares the target.
    if (at >= places.size()) return target_;
    return {static_cast<Real>(places[at].cell.col) + 0.5f, static_cast<Real>(places[at].cell.row) + 0.5f};
}

bool MoveGroup::Join(PathBody& body, const bool follow) {
    // A body already listed keeps its slot, so joining again does not change its turn; false means
    // the group is full.
    if (!HasBody(body) && !AddBody(body)) return false;
    AdoptBody(body);
    const auto slot = static_cast<std::size_t>(std::find(members_.begin(), members_.end(), MemberOf(body)) -
                                               members_.begin());
    auto walk = std::make_unique<PathMove>();
    const PathBody* const leader = Leader();
    if (leader != nullptr && leader != &body) {
        // The place is searched round where the leader stands now and kept as an offset from it.
        target_ = leader->CurrentPosition();
        // With the leader at (20.5, 20.5) and the place at (21.5, 20.5) the goal is (1, 0).
        walk->goal = Vector2::Subtract(PlaceOf(body, slot), target_);
        walk->targetIndex = leader_.index;
        walk->targetSerial = leader_.serial;
        if (follow) {
            walk->options[PathMove::kOptionC] = 1;
            walk->options[PathMove::kOptionD] = 1;
        }
    } else {
        walk->goal = PlaceOf(body, slot);
    }
    StartWalk(body, std::move(walk));
    return true;
}

void MoveGroup::RestoreState(const Vector2& target, Real third, const Settings& settings, bool hadMembers,
                             std::uint32_t firstPlace, const Member leader) {
    target_ = target;
    third_ = third;
    settings_ = settings;
    hadMembers_ = hadMembers;
    firstPlace_ = firstPlace;
    leader_ = leader;
}

MoveGroup* CreateMoveGroup(WorldEngine& engine) {
    CreateRequest request;
    request.category = kCategoryMoveGroup;
    request.classCode = kCategoryMoveGroup;
    HandleObject* const object = engine.CreateFromRequest(request, 1, 1);
    if (object == nullptr || object->category != kCategoryMoveGroup) return nullptr;
    return static_cast<MoveGroup*>(object);
}

void ReleaseMoveGroup(MoveGroup* group) {
    if (group == nullptr) return;
    if (WorldEngine* const engine = group->Engine()) {
        engine->ReleaseObject(group);
    } else {
        group->Destroy();
    }
}

MoveGroup* MoveGroupOf(const PathBody& body) {
    if (body.groupIndex == -1 || body.Engine() == nullptr || body.Engine()->Slots() == nullptr)
        return nullptr;
    const HandleEntry* const entry = body.Engine()->Slots()->Find(body.groupIndex);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    HandleObject* const object = entry->object;
    // A slot may hold a newer object than the one the body knew; the serial tells them apart.
    if (object->serial != body.groupSerial || object->category != kCategoryMoveGroup || object->releasing)
        return nullptr;
    return static_cast<MoveGroup*>(object);
}

void LeaveMoveGroup(PathBody& body) {
    if (MoveGroup* const group = MoveGroupOf(body)) group->RemoveBody(body);
    // Cleared here as well, since a handle whose group is gone finds nothing and RemoveBody does
    // not run.
    body.groupIndex = -1;
    body.groupSerial = -1;
}

}  // namespace tessera
