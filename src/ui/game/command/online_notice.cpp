#include "ui/game/command/online_notice.h"

#include <algorithm>
#include <cstdio>

#include "base/game_text.h"

namespace tessera {
namespace {

constexpr std::uint32_t kShownKinds[] = {4, 5, 6, 10, 18, 19, 23};
constexpr std::string_view kPlaceholder = "%s";

}  // namespace

bool IsShownOnlineNotice(const std::uint32_t kind) {
    return std::find(std::begin(kShownKinds), std::end(kShownKinds), kind) != std::end(kShownKinds);
}

bool OnlineNoticeKey(const std::uint32_t kind, char* const out, const std::size_t size) {
    if (!IsShownOnlineNotice(kind) || out == nullptr || size == 0) return false;
    const int written = std::snprintf(out, size, "ONLINE_NOTICE_%u", static_cast<unsigned>(kind));
    return written > 0 && static_cast<std::size_t>(written) < size;
}

std::string FormatOnlineNotice(const std::uint32_t kind, const std::string_view format,
                               const std::string_view first, const std::string_view second) {
    if (!IsShownOnlineNotice(kind)) return {};
    std::string line;
    line.reserve(kOnlineNoticeLimit);
    const std::string_view texts[] = {first, second};
    std::size_t used = 0;
    std::size_t from = 0;
    while (used < 2) {
        const std::size_t at = format.find(kPlaceholder, from);
        if (at == std::string_view::npos) break;
        line.append(format.substr(from, at - from));
        line.append(texts[used++]);
        from = at + kPlaceholder.size();
        if (line.size() >= kOnlineNoticeLimit) break;
    }
    line.append(format.substr(std::min(from, format.size())));
    // A format without placeholders (or a missing string) still shows the notice's texts.
    for (std::size_t i = 0; used == 0 && i < 2; ++i) {
        if (texts[i].empty()) continue;
        if (!line.empty()) line.push_back(' ');
        line.append(texts[i]);
    }
    if (line.size() > kOnlineNoticeLimit) line.resize(kOnlineNoticeLimit);
    return line;
}

std::string OnlineNoticeText(const std::uint32_t kind, const std::string_view first,
                             const std::string_view second) {
    char key[32] = {};
    if (!OnlineNoticeKey(kind, key, sizeof key)) return {};
    char format[kGameTextSize] = {};
    StringTable::GetString(key, format, sizeof format);
    return FormatOnlineNotice(kind, format, first, second);
}

}  // namespace tessera
