#pragma once
// The steps of work a unit carries out. A task is an event code fired on its unit, with what the
// step needs; a unit keeps its tasks as a stack linked through nextInOwnerList (the task below).
//
//   "task" Task             the event code
//   "tskP" ParamTask        + a word (an order id in "tskO" and "tskg", an animation kind in "tskA")
//   "tskO" OrderIdTask      as ParamTask
//   "tskg" GotoTask         + a target record
//   "tskA" AnimTask         as ParamTask
//   "tskR" RealTask         + a Real
//   "tsk." PointTask        + a point with a third value and a held reference
//   "tk.2" TwoPointTask     + a second point
//   "tk.t" PointTargetTask  + a target widget and a second held reference
//   "tskt" TargetTask       + a target widget, a Real and a held reference
//   "tkt2" TwoTargetTask    + a second target widget
//
// Held references travel in SaveState, as those of orders do (object/classes/order.h).

#include <cstdint>

#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/orders/order.h"

namespace tessera {

using EventCode = std::uint32_t;

class Task : public AgentClass<Task, UnitOwnedAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("task");
    static constexpr const char* kClassName = "Task";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("eventCode", self.eventCode);
    }

    EventCode eventCode = 0;
};

class ParamTask : public AgentClass<ParamTask, Task> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tskP");
    static constexpr const char* kClassName = "ParamTask";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("param", self.param);
    }

    std::uint32_t param = 0;
};

// param is the order id to carry out.
class OrderIdTask : public AgentClass<OrderIdTask, ParamTask> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tskO");
    static constexpr const char* kClassName = "OrderIdTask";
};

class GotoTask : public AgentClass<GotoTask, OrderIdTask> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tskg");
    static constexpr const char* kClassName = "GotoTask";
    static constexpr EventCode kEventCode = 0xD0161;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        OrderTarget::Fields(self.targetRecord, v);
    }

    // Where to go: a copy of a target order's record.
    OrderTarget targetRecord;
};

// param is the animation kind (0..12).
class AnimTask : public AgentClass<AnimTask, ParamTask> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tskA");
    static constexpr const char* kClassName = "AnimTask";
    static constexpr EventCode kEventCode = 0xD0162;
};

class RealTask : public AgentClass<RealTask, Task> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tskR");
    static constexpr const char* kClassName = "RealTask";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("value", self.value);
    }

    RealMember value;
};

// Ends a held reference's tie to a unit. The held object (an engine object that several units'
// tasks and orders share) hangs under the unit's moving point while the unit uses it; this
// detaches it from there. Nothing for a null reference, a reference or moving point that does not
// resolve, or an object that hangs elsewhere.
void DetachHeldObject(const HandleRef* ref, const HandleRef& movingPoint);

class PointTask : public AgentClass<PointTask, Task> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tsk.");
    static constexpr const char* kClassName = "PointTask";

    virtual bool HasLiveHeldReference() const { return IsHeldRefLive(heldRef); }
    // Detaches heldRef from the unit's moving point (null or not), then drops it.
    virtual void ReleaseHeldReference(const HandleRef& unitPosition);
    // Two fixed answers the unit's task runner asks for.
    virtual bool AlwaysFalse(std::int32_t /*a*/, std::int32_t /*b*/) const { return false; }
    virtual bool AlwaysTrue(std::int32_t /*a*/, std::int32_t /*b*/) const { return true; }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(Held(self.heldRef));
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("x", self.x);
        v("y", self.y);
        v("z", self.z);
    }

    RealMember x;
    RealMember y;
    RealMember z;
    HeldRef heldRef;
};

class TwoPointTask : public AgentClass<TwoPointTask, PointTask> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tk.2");
    static constexpr const char* kClassName = "TwoPointTask";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("x2", self.x2);
        v("y2", self.y2);
    }

    RealMember x2;
    RealMember y2;
};

class PointTargetTask : public AgentClass<PointTargetTask, PointTask> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tk.t");
    static constexpr const char* kClassName = "PointTargetTask";

    // Either reference live.
    bool HasLiveHeldReference() const override { return IsHeldRefLive(heldRef) || IsHeldRefLive(heldRef2); }
    // heldRef2 first, then heldRef, each detached from the unit's moving point and dropped when
    // live; a reference that is not live stays set.
    void ReleaseHeldReferences(const HandleRef& unitPosition);
    // The same with the two references swapped.
    void ReleaseHeldReferencesReversed(const HandleRef& unitPosition);

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(Held(self.heldRef2));
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target", self.target);
    }

    AgentHandleField target;
    HeldRef heldRef2;
};

class TargetTask : public AgentClass<TargetTask, Task> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tskt");
    static constexpr const char* kClassName = "TargetTask";

    // Detaches heldRef from the unit's moving point (null or not) and drops it. The signal asks
    // the held object to be told first; today's engine objects take no such message.
    virtual void ReleaseHeldReference(const HandleRef& unitPosition, std::int32_t signal);

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(Held(self.heldRef));
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target", self.target);
        v("value", self.value);
    }

    AgentHandleField target;
    RealMember value;
    HeldRef heldRef;
};

class TwoTargetTask : public AgentClass<TwoTargetTask, TargetTask> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("tkt2");
    static constexpr const char* kClassName = "TwoTargetTask";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target2", self.target2);
    }

    AgentHandleField target2;
};

}  // namespace tessera
