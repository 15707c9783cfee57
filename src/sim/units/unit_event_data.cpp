// The event-data classes are not bound yet: their agents are made as placeholders of their class
// (with a link and a handle, as the bound classes will have) and carry no fields.
#include "sim/units/unit_event_data.h"

#include "object/agent.h"
#include "object/object_creation.h"

namespace tessera {

Agent* CreateUnitEventData(const TypeCode classCode, const UnitEventFields& /*fields*/) {
    return CreateAgent(classCode);
}

bool ReadUnitEventData(const Agent* /*data*/, UnitEventFields& fields) {
    fields = UnitEventFields{};
    return false;
}

}  // namespace tessera
