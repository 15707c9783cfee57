#pragma once
// Move groups: up to twelve bodies sent to one point by one command. A group is an engine object
// with a handle (the object model holds it through a counted reference and releases it when the
// last reference goes); it lists its members in the order they were added, and a body belongs to
// at most one group at a time (its own group, by handle).
//
// A member that joins walks to its own place at the target: the n-th member (in list order) to
// the n-th free cell around the target cell for its kind (nearest first: by the squared gap
// between centres, then row, then column), the first one to the target point itself, so that a
// group arrives spread over the cells around its point instead of piling onto one. A member
// leaves when its walk ends or another walk replaces it; a group that had members and has none
// left is closed.
//
// A group may follow a body instead of heading for a point: its members then take their places
// round the followed body where it stands when they join, keep those places as it moves on (each
// at its own speed, waiting when it is there) and stay members while they follow.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/handle_object.h"
#include "pathing/vector2.h"

namespace tessera {

class PathBody;
class WorldEngine;

inline constexpr TypeCode kCategoryMoveGroup = CodeFromString("^mgp");

class MoveGroup final : public HandleObject {
  public:
    static constexpr std::size_t kMaxMembers = 12;
    // Beyond any formation's size: the places round a point are searched ring by ring up to it.
    static constexpr std::uint32_t kMaxFirstPlace = 1024;

    struct Member {
        std::int32_t index = -1;
        std::int32_t serial = -1;
        friend bool operator==(const Member&, const Member&) = default;
    };
    // The numbers the commanding code sets a group up with: the first is the group's flag, the
    // fifth marks a group of a formation. The group keeps and saves them for that code; its
    // members walk alike whatever they are.
    static constexpr std::size_t kSettingCount = 5;
    using Settings = std::array<std::int32_t, kSettingCount>;

    explicit MoveGroup(WorldEngine* engine);
    // Members still naming the group forget it.
    ~MoveGroup() override;

    // The target in grid units, with the caller's third value.
    void SetTarget(const Vector2& gridPoint, Real thirdValue);
    const Vector2& Target() const { return target_; }
    Real ThirdValue() const { return third_; }
    void SetFlag(std::int32_t flag) { settings_[0] = flag; }
    std::int32_t Flag() const { return settings_[0]; }
    // Setting `which` (0 to 4; others are ignored or answer 0).
    void SetSetting(std::size_t which, std::int32_t value);
    std::int32_t Setting(std::size_t which) const { return which < kSettingCount ? settings_[which] : 0; }
    const Settings& AllSettings() const { return settings_; }
    // The group follows the body from now on (its members joining after this).
    void Follow(const PathBody& leader);
    // The followed body while it is there; null for a group that heads for its point.
    PathBody* Leader() const;
    bool Follows() const { return leader_.index != -1; }
    const Member& LeaderHandle() const { return leader_; }
    // The place of the group's first member among the places round the target: 0 for a lone
    // group, after the members of the groups before it for one of a formation
    // (pathing/move_group_set.h).
    void SetFirstPlace(std::uint32_t place) { firstPlace_ = place < kMaxFirstPlace ? place : kMaxFirstPlace; }
    std::uint32_t FirstPlace() const { return firstPlace_; }

    // Lists the body at the end; false when the group is full or lists it already.
    bool AddBody(PathBody& body);
    // Unlists the body (it no longer belongs to the group if it did).
    void RemoveBody(PathBody& body);
    bool HasBody(const PathBody& body) const;
    // The group becomes the body's own (leaving the group it had); its walk goes on.
    void AdoptBody(PathBody& body);
    // Lists (when needed) and adopts the body and starts its walk to its place at the target with
    // its own speed and arrival distance. False when the group is full. In a group that follows a
    // body, the walk goes to the place round that body, and with `follow` it keeps following after
    // it arrives; once the followed body is gone the walk heads for where it last stood.
    bool Join(PathBody& body, bool follow = false);

    WorldEngine* Engine() const { return engine_; }
    std::size_t MemberCount() const { return members_.size(); }
    const std::vector<Member>& Members() const { return members_; }
    bool IsClosed() const { return hadMembers_ && members_.empty(); }

    // Saved state (pathing/motion_save.cpp).
    bool HadMembers() const { return hadMembers_; }
    void RestoreState(const Vector2& target, Real third, const Settings& settings, bool hadMembers,
                      std::uint32_t firstPlace, Member leader);
    void RestoreMembers(std::vector<Member> members) { members_ = std::move(members); }

    // How many counted references hold the group (the object model's, sim/units/orders/move_group_ref.h):
    // the last one to let go releases it. Not saved: the references read back by a load count
    // themselves again.
    void AddHolder() { ++holders_; }
    // Answers the holders left.
    std::uint32_t RemoveHolder() { return holders_ > 0 ? --holders_ : 0; }

  private:
    Vector2 PlaceOf(const PathBody& body, std::size_t slot) const;

    WorldEngine* engine_;
    Vector2 target_;
    Real third_ = 0;
    Settings settings_{};
    Member leader_;
    bool hadMembers_ = false;
    std::uint32_t firstPlace_ = 0;
    std::vector<Member> members_;
    std::uint32_t holders_ = 0;
};

// A new group through the engine, with its handle; null when the engine cannot make one.
MoveGroup* CreateMoveGroup(WorldEngine& engine);
// Releases the group through the engine.
void ReleaseMoveGroup(MoveGroup* group);
// The group the body belongs to, or null.
MoveGroup* MoveGroupOf(const PathBody& body);
// The body leaves the group it belongs to.
void LeaveMoveGroup(PathBody& body);

}  // namespace tessera
