#include "sim/units/sight/detector_record.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"

namespace tessera {

void MaskRecord::ResetMask() {
    // The link operation may remove the record; it lives on until its value is reset.
    const platform::objects::RefPtr<MaskRecord> keep(this);
    ApplyLinkOp();
    maskReal.SetValue(kRealZero);
}

void MaskRecord::GetMaskVector(Vector3& out) const {
    out = Vector3{};
}

void DetectorRecord::DumpFields(DumpSink& sink) const {
    MaskRecord::DumpFields(sink);
    DumpHandle(sink, "source", source.index, source.serial);
    DumpInt(sink, "detWord", static_cast<std::int32_t>(detWord));
}

TESSERA_BIND_CLASS(MaskRecord, "CMsk")
TESSERA_BIND_CLASS(DetectorRecord, "-det")

}  // namespace tessera
