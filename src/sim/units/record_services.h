#pragma once
// The services that the engine and the model layer give the record, effect and projectile
// classes. Those layers register one implementation (SetRecordServices); until they do, the
// defaults (record_services_seams.cpp) do the least: no attachment, the origin.

#include "object/classes/ref_member_numbering.h"
#include "pathing/vector2.h"

namespace tessera {

class Agent;
class EffectObject;
class ObjectHandleMember;

class RecordServices {
  public:
    virtual ~RecordServices() = default;

    // Hangs the effect's model on the target's model when the target's link allows it; true when
    // it did.
    virtual bool AttachEffectModel(EffectObject& effect, const Agent& target);
    // The world position of the engine object the member names.
    virtual Vector3 PositionOfNamedObject(const ObjectHandleMember& member);
};

// The registered services, or the defaults.
RecordServices& GetRecordServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetRecordServices(RecordServices* services);

}  // namespace tessera
