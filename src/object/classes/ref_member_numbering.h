#pragma once
// Handle-reference members and their numbering.
//
// An agent whose members name engine objects (a moving point, a path point, a target object, an
// engine value) hands them to the engine in a fixed order through Agent::ListRefMembers when it is
// saved, and through Agent::VisitRefMembers after a load, when the engine objects read from the
// saved game are attached to the same members again. Both number the members n, n + 1, ... from
// the number the parent's version answers and answer the next free number:
//
//   std::int32_t PointEffect::ListRefMembers(RefMemberContext* context) {
//       const std::int32_t n = EffectObject::ListRefMembers(context);
//       RegisterPositionMember(position, n, context, 0);
//       return n + 1;
//   }
//
// The engine's save passes call both (object/ref_member_context.h): the registration of a
// member records the handle it names under its number, and the visit after a load gives the
// member the handle saved under its number. Both go through GetRefMemberNumbering(), so a test
// can put a recorder in its place.
//
// The member kinds this file adds to those of object/: PathPointRef (a moving point handed to
// walks) and ObjectHandleMember (names a target object).

#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "base/type_code.h"
#include "object/handle_ref.h"
#include "object/moving_point_ref.h"

namespace tessera {

class LinearValueRef;
class RefMemberContext;

class PathPointRef : public MovingPointRef {
  public:
    PathPointRef() = default;
    explicit PathPointRef(ObjectHandle handle) : MovingPointRef(handle) {}
};

class ObjectHandleMember : public HandleRef {};

// Path points are registered with this parameter.
inline constexpr Real kPathPointParameter = 1000.0f;

enum class RefMemberKind : std::uint8_t {
    kPosition,      // a moving point, through the position request
    kObjectHandle,  // an ObjectHandleMember
    kPathPoint,     // a PathPointRef with one parameter
    kLinearValue,   // a LinearValueRef with start, minimum and maximum
};

// One member registration as the engine receives it. Unused parameters are zero.
struct RefMemberRequest {
    RefMemberKind kind = RefMemberKind::kPosition;
    HandleRef* member = nullptr;
    std::int32_t number = 0;
    RefMemberContext* context = nullptr;
    Real parameters[3] = {0.0f, 0.0f, 0.0f};
    std::int32_t extra = 0;
};

// The engine's side of the numbering: the defaults record into and attach from the context.
class RefMemberNumbering {
  public:
    virtual ~RefMemberNumbering() = default;

    virtual void RegisterMember(const RefMemberRequest& request);
    virtual void VisitMember(HandleRef& member, std::int32_t number, RefMemberContext* context);
};

using RefMemberNumberingPort = Port<RefMemberNumbering>;
// The installed numbering, or the defaults.
RefMemberNumbering& GetRefMemberNumbering();

// The registration of one member under a number.
void RegisterPositionMember(MovingPointRef& member, std::int32_t number, RefMemberContext* context,
                            std::int32_t extra);
void RegisterObjectHandleMember(ObjectHandleMember& member, std::int32_t number, RefMemberContext* context,
                                std::int32_t extra);
void RegisterPathPointMember(PathPointRef& member, std::int32_t number, RefMemberContext* context,
                             Real parameter, std::int32_t extra);
void RegisterLinearValueMember(LinearValueRef& member, std::int32_t number, RefMemberContext* context,
                               Real start, Real minimum, Real maximum, std::int32_t extra);
// The visit of one member after a load.
void VisitRefMember(HandleRef& member, std::int32_t number, RefMemberContext* context);

}  // namespace tessera
