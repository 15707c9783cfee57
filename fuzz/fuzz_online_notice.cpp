// Online-service notices over any bytes: the first byte gives the kind, the rest splits at the
// first two zero bytes into the format and the notice's two texts. The line never passes its
// limit, and a kind the game does not show gives none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/game/command/online_notice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint32_t kind = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? rest.find('\0') : std::string_view::npos;
        parts[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const auto line = tessera::FormatOnlineNotice(kind, parts[0], parts[1], parts[2]);
    if (line.size() > tessera::kOnlineNoticeLimit) std::abort();
    if (!tessera::IsShownOnlineNotice(kind) && !line.empty()) std::abort();
    return 0;
}
