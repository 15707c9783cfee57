// The record services' defaults: the engine's object positions are the units code's own; until
// the model layer's attachment exists nothing is attached.

#include "sim/units/records/record_services.h"

#include "object/classes/ref_member_numbering.h"
#include "object/moving_point_ref.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

RecordServices& GetRecordServices() {
    return UnitViewPort::Get();
}

bool RecordServices::AttachEffectModel(EffectObject& /*effect*/, const Agent& /*target*/) {
    return false;
}

void RecordServices::DetachEffectModel(EffectObject& /*effect*/) {}

std::int32_t RecordServices::FindAttachmentPoint(const Agent& /*widget*/, const std::uint32_t* /*names*/,
                                                 std::int32_t /*count*/) {
    return -1;
}

Vector3 RecordServices::PositionOfNamedObject(const ObjectHandleMember& member) {
    // A body of the engine stands where it is; an object hung under a widget's link stands where
    // that widget's position point is.
    const MovingPointRef body(member.Handle());
    if (body.ResolveBody() != nullptr) return body.ComputePosition();
    auto* const widget = dynamic_cast<Widget*>(member.GetLinkedAgent());
    MovingPointRef* const point = widget != nullptr ? widget->PositionPoint() : nullptr;
    return point != nullptr ? point->ComputePosition() : Vector3{};
}

}  // namespace tessera
