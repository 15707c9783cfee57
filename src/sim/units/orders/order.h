#pragma once
// The records of the commands given to units. An order says what to do (its order id), who asked
// (the issuing player), where or at whom (points, target widgets, a target record) and links to
// the next order of a unit's queue by handle. The seven classes:
//
//   "+ord" Order           order id, player, next
//   "ord." PointOrder      + point and a held reference
//   "or.2" TwoPointOrder   + a second point
//   "ordt" TargetOrder     + target widget, a second held reference, a target record
//   "ort2" TwoTargetOrder  + a second target widget
//   "+otc" ValueOrder      + two words of the issuing command
//   "+orc" UnitRefOrder    + a unit
//
// Held references name an engine object that several orders and tasks share (a group move); they
// are not in the field block and travel in SaveState after the game agent's part.

#include <cstddef>
#include <cstdint>
#include <new>

#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class DumpSink;
class Widget;
class WidgetGhost;

// Where an order or a goto task is aimed when no widget handle says it: the target's object-type
// code (0: no record), its classification bits (sim/units/search/target_classification.h), its status
// word (0 for a widget that is no unit), its owner player and its point.
struct OrderTarget {
    std::uint32_t id = 0;
    std::uint32_t bits = 0;
    std::uint32_t extra = 0;
    std::int32_t owner = 0;
    RealMember x;
    RealMember y;

    void Clear() { Set(0, 0, 0, 0, 0, 0); }
    void Set(std::uint32_t targetId, std::uint32_t classBits, std::uint32_t extraWord,
             std::int32_t ownerIndex, Real atX, Real atY) {
        id = targetId;
        bits = classBits;
        extra = extraWord;
        owner = ownerIndex;
        x.SetValue(atX);
        y.SetValue(atY);
    }
    // The widget's data code, classification (sim/units/search/target_classification.h), status word
    // (units; 0 for other widgets), owner and point.
    static OrderTarget FromWidget(const Widget& widget);
    // What the interface picked where the player remembers a widget he no longer sees (its ghost):
    // the ghost's type code, classification, interface word, owner and point, so that the order
    // finds the widget that stands there (FindWidgetAtPoint) once the unit gets near.
    static OrderTarget FromPick(const WidgetGhost& pick);
    // The first widget of the record's type within 100 of its point: a destructable (dead ones
    // too) when the classification names one, else a unit, of the record's owner when the
    // classification asks for it; none leaving the world. Null when none is there.
    Widget* FindWidgetAtPoint() const;

    // The six field-block items, in order.
    template <typename Self, typename Visitor>
    static void Fields(Self& self, Visitor& v) {
        v("targetRecord.id", self.id);
        v("targetRecord.bits", self.bits);
        v("targetRecord.extra", self.extra);
        v("targetRecord.owner", self.owner);
        v("targetRecord.x", self.x);
        v("targetRecord.y", self.y);
    }
};

// The held reference that orders and tasks make when they load one. Its memory is tagged, so
// a leak shows in the per-tag counts.
class OrderHandleRef final : public HandleRef {
  public:
    static constexpr const char* kAllocationTag = "OrderHandleRef";

    // Null when out of memory.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;
};

using HeldRef = platform::objects::RefPtr<HandleRef>;

// Index and serial of a live held reference, else (-1, -1). Live: set, and the handle-table entry
// at its index is in use and carries its serial.
void WriteHeldRef(platform::objects::MemoryStream& stream, const HeldRef& ref);
// Reads a held reference: a stored index of -1 leaves it as it is; otherwise it becomes a new
// OrderHandleRef naming the stored object when that is still there (else empty), and is bound
// to that object (or to none). A move group is held through a MoveGroupRef of its own.
void ReadHeldRef(platform::objects::MemoryStream& stream, HeldRef& ref);
bool IsHeldRefLive(const HeldRef& ref);

// The state form of a held reference (class_state.h): WriteHeldRef and ReadHeldRef.
template <typename Ref>
struct HeldRefForm {
    Ref& ref;
    void Save(platform::objects::MemoryStream& stream) const { WriteHeldRef(stream, ref); }
    void Load(platform::objects::MemoryStream& stream) const { ReadHeldRef(stream, ref); }
};
template <typename Ref>
HeldRefForm<Ref> Held(Ref& ref) {
    return HeldRefForm<Ref>{ref};
}

class Order : public AgentClass<Order, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+ord");
    static constexpr const char* kClassName = "Order";

    virtual std::int32_t GetIssuingPlayer() const { return player; }
    // The order code asks whether an order takes an argument; every order does.
    virtual bool AcceptsArgument(std::int32_t /*argument*/) const { return true; }
    // Orders without a point hold no reference and share no target.
    virtual bool HasHeldReference() const { return false; }
    virtual bool IsSameTarget(const Order& /*other*/) const { return false; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("orderId", self.orderId);
        v("player", self.player);
        v("next", self.next);
    }

    OrderId orderId = 0;
    std::int32_t player = 0;
    AgentHandleField next;
};

class PointOrder : public AgentClass<PointOrder, Order> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ord.");
    static constexpr const char* kClassName = "PointOrder";

    bool HasHeldReference() const override { return static_cast<bool>(heldRef); }
    // Same point. The other order must be of this class; one of another class shares no target.
    bool IsSameTarget(const Order& other) const override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(Held(self.heldRef));
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("x", self.x);
        v("y", self.y);
    }

    RealMember x;
    RealMember y;
    HeldRef heldRef;
};

class TwoPointOrder : public AgentClass<TwoPointOrder, PointOrder> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("or.2");
    static constexpr const char* kClassName = "TwoPointOrder";

    bool IsSameTarget(const Order& other) const override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("x2", self.x2);
        v("y2", self.y2);
    }

    RealMember x2;
    RealMember y2;
};

class TargetOrder : public AgentClass<TargetOrder, PointOrder> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ordt");
    static constexpr const char* kClassName = "TargetOrder";

    // Both references must be set.
    bool HasHeldReference() const override { return heldRef && heldRef2; }
    // Same point and both targets resolve to the same agent (none equals none).
    bool IsSameTarget(const Order& other) const override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(Held(self.heldRef2));
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target", self.target);
        OrderTarget::Fields(self.targetRecord, v);
    }

    AgentHandleField target;
    HeldRef heldRef2;
    OrderTarget targetRecord;
};

class TwoTargetOrder : public AgentClass<TwoTargetOrder, TargetOrder> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ort2");
    static constexpr const char* kClassName = "TwoTargetOrder";

    bool IsSameTarget(const Order& other) const override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target2", self.target2);
    }

    AgentHandleField target2;
};

class ValueOrder : public AgentClass<ValueOrder, Order> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+otc");
    static constexpr const char* kClassName = "ValueOrder";
    // The order id its creator gives it.
    static constexpr OrderId kOrderId = 0xD000A;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("commandByte", self.commandByte);
        v("commandWord", self.commandWord);
    }

    std::uint32_t commandByte = 0;
    std::uint32_t commandWord = 0;
};

// The order a command gives with a unit: order id 0xD0009 and the unit's handle.
class UnitRefOrder : public AgentClass<UnitRefOrder, Order> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+orc");
    static constexpr const char* kClassName = "UnitRefOrder";
    static constexpr OrderId kOrderId = order_ids::kUnitRef;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unit", self.unit);
    }

    AgentHandleField unit;
};

// Two handles name the same target when they resolve to the same agent; a handle that names
// nothing (or a gone agent) resolves to none, and none equals none.
bool SameResolvedAgent(const AgentHandleField& a, const AgentHandleField& b);

}  // namespace tessera
