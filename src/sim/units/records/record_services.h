#pragma once
// The services that the engine and the model layer give the record, effect and projectile
// classes, part of the units' view port (unit_view_port.h); until the model layer installs it, the
// defaults attach nothing and find no attachment point. The position of a named engine object is
// the units code's own.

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
    // Lets the effect's model go of its target's model; it stays where it is.
    virtual void DetachEffectModel(EffectObject& effect);
    // The attachment point of the widget's model whose name tokens match the names best; -1 when
    // none does (or the widget has no model).
    virtual std::int32_t FindAttachmentPoint(const Agent& widget, const std::uint32_t* names,
                                             std::int32_t count);
    // The world position of the engine object the member names: a body's own, or that of the
    // widget whose link the object hangs under; the origin for anything else.
    virtual Vector3 PositionOfNamedObject(const ObjectHandleMember& member);
};

// The installed view port's record services, or the defaults.
RecordServices& GetRecordServices();

}  // namespace tessera
