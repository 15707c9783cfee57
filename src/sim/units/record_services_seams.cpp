// The defaults of the record services, until the model layer's attachment and the engine's
// object positions exist: no attachment, the origin.

#include "sim/units/record_services.h"

#include "object/classes/ref_member_numbering.h"
#include "object/classes/service_slot.h"

namespace tessera {

RecordServices& GetRecordServices() {
    return ServiceSlot<RecordServices>::Get();
}

void SetRecordServices(RecordServices* services) {
    ServiceSlot<RecordServices>::Set(services);
}

bool RecordServices::AttachEffectModel(EffectObject& /*effect*/, const Agent& /*target*/) {
    return false;
}

void RecordServices::DetachEffectModel(EffectObject& /*effect*/) {}

std::int32_t RecordServices::FindAttachmentPoint(const Agent& /*widget*/, const std::uint32_t* /*names*/,
                                                 std::int32_t /*count*/) {
    return -1;
}

Vector3 RecordServices::PositionOfNamedObject(const ObjectHandleMember& /*member*/) {
    return Vector3{};
}

}  // namespace tessera
