/*
 * Writes a point effect's fields to a dump sink, the base class's first, and binds the class to
 * its type code.
 */
#include "sim/abilities/classes/effects/effect_xbdt_point_reveal.h"

#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/visuals/effect_objects.h"

namespace tessera {

void SourcePointEffect::DumpFields(DumpSink& sink) const {
    PointEffect::DumpFields(sink);
    DumpHandle(sink, "source", source.index, source.serial);
    // The cast makes a word with its top bit set negative.
    DumpInt(sink, "xWord", static_cast<std::int32_t>(xWord));
}

TESSERA_BIND_CLASS(SourcePointEffect, "Xbdt")

}  // namespace tessera
