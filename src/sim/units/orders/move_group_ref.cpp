/*
 * Wraps a handle to a pathing move group so that several orders can share the group by count. Init
 * makes a new group and passes it to Hold, where the holder count rises; the destructor lowers the
 * count and releases the group at zero. The forwarding calls look the handle up afresh each time
 * and skip their work when the group is gone.
 */
#include "sim/units/orders/move_group_ref.h"

#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/type_registry.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"

namespace tessera {

namespace {

// The category is tested before the static_cast, which checks nothing itself, so a handle to
// another kind of object yields null.
MoveGroup* AsMoveGroup(HandleObject* object) {
    if (object == nullptr || object->category != kCategoryMoveGroup) return nullptr;
    return static_cast<MoveGroup*>(object);
}

}  // namespace

// The group may already be gone, and then there is no count to lower.
MoveGroupRef::~MoveGroupRef() {
    MoveGroup* const group = Group();
    if (group != nullptr && group->RemoveHolder() == 0) ReleaseObject();
}

bool MoveGroupRef::Init() {
    TypeRegistry* const registry = GetTypeRegistry();
    WorldEngine* const engine = registry != nullptr ? registry->Engine() : nullptr;
    MoveGroup* const group = engine != nullptr ? CreateMoveGroup(*engine) : nullptr;
    if (group == nullptr) return false;
    Hold(*group);
    return true;
}

// The destructor takes off one holder only, so Hold is called once for a reference.
void MoveGroupRef::Hold(MoveGroup& group) {
    SetFromLink(&group);
    group.AddHolder();
}

MoveGroup* MoveGroupRef::Group() const {
    return AsMoveGroup(Resolve());
}

void MoveGroupRef::SetTarget(const Vector2& worldPoint, const Real thirdValue) {
    if (MoveGroup* const group = Group()) group->SetTarget(WorldToGridPoint(worldPoint), thirdValue);
}

void MoveGroupRef::SetFlag(const std::int32_t flag) {
    if (MoveGroup* const group = Group()) group->SetFlag(flag);
}

void MoveGroupRef::SetSetting(const std::size_t which, const std::int32_t value) {
    if (MoveGroup* const group = Group()) group->SetSetting(which, value);
}

void MoveGroupRef::Follow(const MovingPointRef& point) {
    MoveGroup* const group = Group();
    const PathBody* const body = point.ResolveBody();
    if (group != nullptr && body != nullptr) group->Follow(*body);
}

void MoveGroupRef::AddMember(const MovingPointRef& point) {
    MoveGroup* const group = Group();
    PathBody* const body = point.ResolveBody();
    if (group != nullptr && body != nullptr) group->AddBody(*body);
}

void MoveGroupRef::RemoveMember(const MovingPointRef& point) {
    MoveGroup* const group = Group();
    PathBody* const body = point.ResolveBody();
    if (group != nullptr && body != nullptr) group->RemoveBody(*body);
}

bool MoveGroupRef::HasMember(const MovingPointRef& point) const {
    const MoveGroup* const group = Group();
    const PathBody* const body = point.ResolveBody();
    return group != nullptr && body != nullptr && group->HasBody(*body);
}

// A group that is gone counts as closed, and IssueOrderByFlags then gives the unit no group
// handle.
bool MoveGroupRef::IsClosed() const {
    const MoveGroup* const group = Group();
    return group == nullptr || group->IsClosed();
}

// The temporary reference looks the group up without becoming a holder, so the result does not
// keep the group alive.
MoveGroup* ResolveMoveGroup(const ObjectHandle handle) {
    HandleRef ref;
    ref.SetHandle(handle);
    return AsMoveGroup(ref.Resolve());
}

}  // namespace tessera
