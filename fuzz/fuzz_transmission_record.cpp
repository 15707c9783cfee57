// The transmission frame's part of a saved game: a record is taken only whole, and what was taken
// saves to bytes that load again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/objects/memory_stream.h"
#include "ui/game/dialogs/transmission_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    platform::objects::MemoryStream input(data, static_cast<std::uint32_t>(size));
    TransmissionRecord record;
    record.name = "kept";
    if (!LoadTransmission(input, record)) {
        if (record.name != "kept" || record.active) std::abort();
        return 0;
    }
    platform::objects::MemoryStream saved;
    SaveTransmission(record, saved);
    platform::objects::MemoryStream again(saved.Data(), saved.Length());
    TransmissionRecord reread;
    if (!LoadTransmission(again, reread) || !(reread == record)) std::abort();
    return 0;
}
