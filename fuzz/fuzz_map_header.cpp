// Map headers: arbitrary bytes parsed as a header; a header that parses is written again and must
// parse to the same record (its name cut to the written limit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/objects/memory_stream.h"
#include "world/map/map_header.h"
#include "world/world_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::platform::objects::MemoryStream;
    if (size > tessera::world_names::kMapHeaderReadSize) size = tessera::world_names::kMapHeaderReadSize;
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    tessera::MapHeader header;
    if (tessera::MapHeader::Parse(in, header) == 0) return 0;
    MemoryStream out;
    tessera::MapHeader::Write(out, header);
    MemoryStream again(out.Data(), out.Length());
    tessera::MapHeader reread;
    if (tessera::MapHeader::Parse(again, reread) == 0 || reread.flags != header.flags ||
        reread.playerCount != header.playerCount ||
        std::strncmp(reread.name, header.name, tessera::world_names::kMapHeaderNameMax) != 0) {
        std::abort();
    }
    return 0;
}
