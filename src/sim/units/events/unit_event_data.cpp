/*
 * Fills event data agents from a plain field record, reads them back, and resolves the handles
 * they hold. The transfer overloads move one member in either direction, so a single
 * TransferFields per class serves both creation and reading. Handles are resolved only when asked
 * for, so an agent that dies after the event was made answers null.
 */
#include "sim/units/events/unit_event_data.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// Both words -1: the test is that their bitwise AND is -1, so (-1, 0) and (0, -1) are resolved.
bool NamesNone(const AgentHandleField& field) {
    return (field.index & field.serial) == -1;
}

}  // namespace

void TransferEventField(AgentHandleField& member, ObjectHandle& field, bool store) {
    if (store) {
        member = AgentHandleField{field.index, field.serial, 0};
    } else {
        field = member.Handle();
    }
}

void TransferEventField(std::uint32_t& member, std::uint32_t& field, bool store) {
    if (store) {
        member = field;
    } else {
        field = member;
    }
}

void TransferEventField(RealMember& member, Real& field, bool store) {
    if (store) {
        member.SetValue(field);
    } else {
        field = member.Value();
    }
}

Agent* EventData::GetEventUnit() const {
    if (NamesNone(unitHandle)) return nullptr;
    TypedRef<kUnitCode> unit;
    // An agent that is not a unit leaves the typed reference empty, and the check below then
    // answers null.
    unit.Assign(ResolveHandle(unitHandle.Handle()));
    // The unit's own link must still be live: a unit whose link is dead answers null.
    Agent* const found = IsHeldAgentAlive(unit.Get()) ? unit.Get() : nullptr;
    unit.Release();
    return found;
}

Agent* UnitEventDataUeoe::GetOtherAgent() const {
    if (NamesNone(otherHandle)) return nullptr;
    // Unlike GetEventUnit, this accepts an agent of any class.
    return ResolveHandle(otherHandle.Handle());
}

Agent* CreateUnitEventData(TypeCode classCode, const UnitEventFields& fields) {
    Agent* const data = CreateAgent(classCode);
    // A null or an agent outside the event data tree fails the cast and is returned unfilled.
    if (auto* const event = dynamic_cast<EventData*>(data)) {
        // TransferFields takes a mutable record for both directions, hence the copy of the const
        // argument.
        UnitEventFields given = fields;
        event->TransferFields(given, true);
    }
    return data;
}

bool ReadUnitEventData(const Agent* data, UnitEventFields& fields) {
    // Cleared before the cast, so a refused read leaves defaults and no old values.
    fields = UnitEventFields{};
    auto* const event = dynamic_cast<EventData*>(const_cast<Agent*>(data));
    if (event == nullptr) return false;
    event->TransferFields(fields, false);
    return true;
}

TESSERA_BIND_CLASS(UnitEventData, "uedb")
TESSERA_BIND_CLASS(UnitEventDataUsld, "usld")
TESSERA_BIND_CLASS(UnitEventDataUdad, "udad")
TESSERA_BIND_CLASS(UnitEventDataUued, "uued")
TESSERA_BIND_CLASS(UnitEventDataUred, "ured")
TESSERA_BIND_CLASS(UnitEventDataUeed, "ueed")
TESSERA_BIND_CLASS(UnitEventDataUhed, "uhed")
TESSERA_BIND_CLASS(UnitEventDataUeoe, "ueoe")
TESSERA_BIND_CLASS(UnitEventDataUtsd, "utsd")
TESSERA_BIND_CLASS(UnitEventDataUoed, "uoed")
TESSERA_BIND_CLASS(UnitEventDataUehs, "uehs")
TESSERA_BIND_CLASS(UnitEventDataUitt, "uitt")
TESSERA_BIND_CLASS(UnitEventDataUite, "uite")

}  // namespace tessera
