#pragma once
// The counted reference through which a group-move command's orders share one move group of the
// pathing service (pathing/move_group.h): the orders of the units that took the command hold it,
// and the group is released when the last of them lets go. A saved game gives each holder a
// reference of its own; the group counts them, so it still goes only with the last.

#include <cstddef>
#include <cstdint>

#include "object/handle_ref.h"
#include "pathing/vector2.h"

namespace tessera {

class MoveGroup;
class MovingPointRef;

class MoveGroupRef final : public HandleRef {
  public:
    ~MoveGroupRef() override;

    // Makes a new group in the registry's engine; false when none could be made.
    bool Init();
    // Names the group (a loaded holder's reference) and counts itself among its holders.
    void Hold(MoveGroup& group);
    // The group while it is there.
    MoveGroup* Group() const;
    // The target in world units (converted to the grid) with the caller's third value.
    void SetTarget(const Vector2& worldPoint, Real thirdValue);
    void SetFlag(std::int32_t flag);
    // The group's numbered setting (pathing/move_group.h).
    void SetSetting(std::size_t which, std::int32_t value);
    // The group follows the position's body; nothing for a position without a body.
    void Follow(const MovingPointRef& point);
    // A unit's position joins or leaves the group's list; nothing for a position without a body.
    void AddMember(const MovingPointRef& point);
    void RemoveMember(const MovingPointRef& point);
    bool HasMember(const MovingPointRef& point) const;
    // A group that had members and has none left (or is gone).
    bool IsClosed() const;
};

// The group a handle names, or null.
MoveGroup* ResolveMoveGroup(ObjectHandle handle);

}  // namespace tessera
