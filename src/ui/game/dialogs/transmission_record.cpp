/*
 * Writes a transmission record to a stream and reads it back. Both functions walk the fields in
 * the same order, so a change to one needs the matching change in the other.
 */
#include "ui/game/dialogs/transmission_record.h"

#include <cmath>

#include "platform/objects/memory_stream.h"

namespace tessera {

void SaveTransmission(const TransmissionRecord& record, platform::objects::MemoryStream& stream) {
    stream.WriteUInt32(record.active ? 1u : 0u);
    if (!record.active) return;
    stream.WriteUInt32(record.unitType);
    stream.WriteUInt32(record.colour);
    stream.WriteText(record.name.c_str());
    stream.WriteText(record.message.c_str());
    for (const float value : {record.savedA, record.savedB, record.timeLeft, record.talkTimeLeft})
        stream.WriteFloat(value);
}

bool LoadTransmission(platform::objects::MemoryStream& stream, TransmissionRecord& record) {
    // Fields collect in a local record that is moved to the caller's after the last check, so no
    // early return leaves a half-filled one.
    TransmissionRecord read;
    read.active = stream.ReadUInt32() != 0;
    if (stream.Overrun()) return false;
    // An inactive record ends after its flag, so the other fields keep their defaults and
    // overwrite whatever the caller's record held.
    if (read.active) {
        read.unitType = stream.ReadUInt32();
        read.colour = stream.ReadUInt32();
        char text[kTransmissionTextLimit] = {};
        for (std::string* const target : {&read.name, &read.message}) {
            if (!stream.ReadText(text, sizeof text)) return false;
            *target = text;
        }
        for (float* const value : {&read.savedA, &read.savedB, &read.timeLeft, &read.talkTimeLeft}) {
            *value = stream.ReadFloat();
            if (!std::isfinite(*value)) return false;
        }
        if (stream.Overrun()) return false;
    }
    record = std::move(read);
    return true;
}

}  // namespace tessera
