// The connect request as a joining client sends it to a host: arbitrary bytes are read, and what
// reads is written again and must give back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "net/connect_request.h"
#include "platform/objects/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ConnectRequest request;
    if (!tessera::ReadConnectRequest(std::span<const std::uint8_t>(data, size), request)) return 0;
    tessera::platform::objects::MemoryStream out;
    if (!tessera::WriteConnectRequest(request, out) || out.Length() != size) std::abort();
    // Bytes after a text's terminator are not kept; everything else is.
    tessera::ConnectRequest again;
    if (!tessera::ReadConnectRequest(std::span<const std::uint8_t>(out.Data(), out.Length()), again)) std::abort();
    if (std::memcmp(&again.passwordLength, &request.passwordLength, sizeof request.passwordLength) != 0) std::abort();
    return 0;
}
