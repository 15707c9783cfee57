#pragma once
// The data agents of unit events ("wscd" and its classes below "uedb"): made by class code for one
// event (CreateUnitEventData), filled, handed to the unit's listeners and released after them; a
// listener that keeps a reference keeps the object. Every data class carries some of the same
// values: the unit that fired the event, a second and a third agent (or a player, by its index),
// one or two words and an amount.
//
//   "wscd" EventData        unitHandle: the unit that fired the event (never made by itself)
//   "uedb" UnitEventData    adds nothing; the base of all unit event data
//   "usld", "uued", "ured"  dataValue
//   "udad"                  dataReal
//   "uehs"                  dataValue, skillLevel
//   "ueed", "uhed", "uite", "uitt", "ueoe"
//                           otherHandle: a second agent
//   "utsd" (below "uted", below "ueoe")
//                           dataValue, after otherHandle
//   "uoed" (below "ueoe")   thirdHandle: a third agent
// Every other class of the tree adds nothing and is its nearest listed ancestor under its own code.
// Every member is in the field block, in this order, base members first.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/object_handle.h"

namespace tessera {

inline constexpr TypeCode kEventDataRootCode = CodeFromString("wscd");
inline constexpr TypeCode kUnitEventDataCode = CodeFromString("uedb");

struct UnitEventFields {
    ObjectHandle unit = kNoHandle;
    ObjectHandle other = kNoHandle;
    ObjectHandle third = kNoHandle;
    std::uint32_t value = 0;
    std::uint32_t level = 0;
    Real amount = 0;
    friend bool operator==(const UnitEventFields&, const UnitEventFields&) = default;
};

// Moves one member to or from its field: handles with the extra word 0, the amount through the
// member's set operation.
void TransferEventField(AgentHandleField& member, ObjectHandle& field, bool store);
void TransferEventField(std::uint32_t& member, std::uint32_t& field, bool store);
void TransferEventField(RealMember& member, Real& field, bool store);

class EventData : public AgentClass<EventData, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kEventDataRootCode;
    static constexpr const char* kClassName = "EventData";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("unitHandle", self.unitHandle);
    }

    // The unit that fired the event, while its link is live and not dead; null for a handle of
    // (-1, -1) and for anything that is not a unit. The caller gets no reference.
    virtual Agent* GetEventUnit() const;
    // Stores the fields the class carries (store), or reads them back; base members first.
    virtual void TransferFields(UnitEventFields& fields, bool store) {
        TransferEventField(unitHandle, fields.unit, store);
    }

    AgentHandleField unitHandle;
};

class UnitEventData : public AgentClass<UnitEventData, EventData> {
  public:
    static constexpr TypeCode kTypeCode = kUnitEventDataCode;
    static constexpr const char* kClassName = "UnitEventData";
};

// One value.
template <typename Derived>
class ValueEventData : public AgentClass<Derived, UnitEventData> {
  public:
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("dataValue", self.dataValue);
    }
    void TransferFields(UnitEventFields& fields, bool store) override {
        UnitEventData::TransferFields(fields, store);
        TransferEventField(dataValue, fields.value, store);
    }
    std::uint32_t dataValue = 0;
};

class UnitEventDataUsld : public ValueEventData<UnitEventDataUsld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("usld");
    static constexpr const char* kClassName = "usld";
};

class UnitEventDataUued : public ValueEventData<UnitEventDataUued> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uued");
    static constexpr const char* kClassName = "uued";
};

class UnitEventDataUred : public ValueEventData<UnitEventDataUred> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ured");
    static constexpr const char* kClassName = "ured";
};

class UnitEventDataUdad : public AgentClass<UnitEventDataUdad, UnitEventData> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("udad");
    static constexpr const char* kClassName = "udad";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("dataReal", self.dataReal);
    }
    void TransferFields(UnitEventFields& fields, bool store) override {
        UnitEventData::TransferFields(fields, store);
        TransferEventField(dataReal, fields.amount, store);
    }
    RealMember dataReal;
};

class UnitEventDataUehs : public AgentClass<UnitEventDataUehs, UnitEventData> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uehs");
    static constexpr const char* kClassName = "uehs";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("dataValue", self.dataValue);
        v("skillLevel", self.skillLevel);
    }
    void TransferFields(UnitEventFields& fields, bool store) override {
        UnitEventData::TransferFields(fields, store);
        TransferEventField(dataValue, fields.value, store);
        TransferEventField(skillLevel, fields.level, store);
    }
    std::uint32_t dataValue = 0;
    std::uint32_t skillLevel = 0;
};

// A second agent.
template <typename Derived>
class OtherEventData : public AgentClass<Derived, UnitEventData> {
  public:
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("otherHandle", self.otherHandle);
    }
    void TransferFields(UnitEventFields& fields, bool store) override {
        UnitEventData::TransferFields(fields, store);
        TransferEventField(otherHandle, fields.other, store);
    }
    AgentHandleField otherHandle;
};

class UnitEventDataUeed : public OtherEventData<UnitEventDataUeed> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ueed");
    static constexpr const char* kClassName = "ueed";
};

class UnitEventDataUhed : public OtherEventData<UnitEventDataUhed> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uhed");
    static constexpr const char* kClassName = "uhed";
};

class UnitEventDataUite : public OtherEventData<UnitEventDataUite> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uite");
    static constexpr const char* kClassName = "uite";
};

class UnitEventDataUitt : public OtherEventData<UnitEventDataUitt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uitt");
    static constexpr const char* kClassName = "uitt";
};

class UnitEventDataUeoe : public OtherEventData<UnitEventDataUeoe> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ueoe");
    static constexpr const char* kClassName = "ueoe";

    // The agent otherHandle names: null for (-1, -1), a free entry, another serial or a dead link.
    virtual Agent* GetOtherAgent() const;
};

class UnitEventDataUtsd : public AgentClass<UnitEventDataUtsd, UnitEventDataUeoe> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("utsd");
    static constexpr const char* kClassName = "utsd";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("dataValue", self.dataValue);
    }
    void TransferFields(UnitEventFields& fields, bool store) override {
        UnitEventDataUeoe::TransferFields(fields, store);
        TransferEventField(dataValue, fields.value, store);
    }
    std::uint32_t dataValue = 0;
};

class UnitEventDataUoed : public AgentClass<UnitEventDataUoed, UnitEventDataUeoe> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("uoed");
    static constexpr const char* kClassName = "uoed";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("thirdHandle", self.thirdHandle);
    }
    void TransferFields(UnitEventFields& fields, bool store) override {
        UnitEventDataUeoe::TransferFields(fields, store);
        TransferEventField(thirdHandle, fields.third, store);
    }
    AgentHandleField thirdHandle;
};

// A new data agent of the class (with its link and a handle of the simulation) holding the
// fields its class has (each handle with the extra word 0); null when the class gives none.
Agent* CreateUnitEventData(TypeCode classCode, const UnitEventFields& fields);
// The fields a data agent holds (those its class lacks stay at their defaults); false for null or
// an agent that is no unit event data.
bool ReadUnitEventData(const Agent* data, UnitEventFields& fields);

}  // namespace tessera
