// The connect request as a joining client sends it to a host: arbitrary bytes are read, and what
// reads is written again and must give back the same bytes.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes requests that carry session info (a saved game's seat)
// with the request's own writer and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <string>

#include "net/connect_request.h"
#include "platform/objects/memory_stream.h"

namespace {

void WriteSeed(const std::string& path, const std::span<const std::uint8_t> info) {
    const std::uint8_t password[] = {'p', 'w'};
    tessera::platform::objects::MemoryStream out;
    if (!tessera::WriteConnectRequest(
            tessera::MakeConnectRequest(tessera::CodeFromString("enUS"), "guest", password, info), out))
        std::abort();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.Data()), out.Length());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    // One seat byte, and the whole room with zeros inside it (bytes after a 0 are kept).
    const std::uint8_t seat[] = {2};
    const std::uint8_t full[tessera::kConnectSessionInfoBytes] = {0, 3, 0, 0, 0xFF, 1, 0, 7};
    WriteSeed(std::string(folder) + "/session_info_seat.bin", seat);
    WriteSeed(std::string(folder) + "/session_info_full.bin", full);
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ConnectRequest request;
    if (!tessera::ReadConnectRequest(std::span<const std::uint8_t>(data, size), request)) return 0;
    tessera::platform::objects::MemoryStream out;
    if (!tessera::WriteConnectRequest(request, out) || out.Length() != size) std::abort();
    // Bytes after a text's terminator are not kept; everything else is.
    tessera::ConnectRequest again;
    if (!tessera::ReadConnectRequest(std::span<const std::uint8_t>(out.Data(), out.Length()), again)) std::abort();
    if (std::memcmp(&again.passwordLength, &request.passwordLength, sizeof request.passwordLength) != 0) std::abort();
    if (again.sessionInfoLength != request.sessionInfoLength ||
        std::memcmp(again.sessionInfo.data(), request.sessionInfo.data(), request.sessionInfoLength) != 0)
        std::abort();
    return 0;
}
