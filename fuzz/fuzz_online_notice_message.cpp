// The online service's notice message over any bytes, as the session hands them to the in-game
// handler: a message reads whole or not at all, its name and text stay inside their bounds, what
// it read writes back to bytes that read the same, and its line never passes the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ui/game/command/online_notice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::OnlineNoticeMessage notice;
    if (!tessera::ReadOnlineNoticeMessage(std::span<const std::uint8_t>(data, size), notice)) return 0;
    if (notice.name.size() > tessera::kOnlineNoticeNameBytes ||
        notice.text.size() > tessera::kOnlineNoticeLimit) {
        std::abort();
    }
    tessera::OnlineNoticeMessage again;
    if (!tessera::ReadOnlineNoticeMessage(tessera::WriteOnlineNoticeMessage(notice), again)) std::abort();
    if (again.kind != notice.kind || again.name != notice.name || again.text != notice.text) std::abort();
    const auto line = tessera::FormatOnlineNotice(notice.kind, "%s: %s", notice.name, notice.text);
    if (line.size() > tessera::kOnlineNoticeLimit) std::abort();
    return 0;
}
