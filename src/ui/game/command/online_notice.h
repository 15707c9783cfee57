#pragma once
// The online service's notices in a running game: the kinds the game shows become one white chat
// line, formatted from the notice kind's named string with the notice's two texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

// A notice line is cut to this many characters.
inline constexpr std::size_t kOnlineNoticeLimit = 512;

// Whether the game shows notices of the kind (4, 5, 6, 10, 18, 19 and 23).
bool IsShownOnlineNotice(std::uint32_t kind);
// The named string of a shown kind ("ONLINE_NOTICE_<kind>"); false for any other kind.
bool OnlineNoticeKey(std::uint32_t kind, char* out, std::size_t size);
// The format with its first "%s" replaced by the first text and its second by the second (the
// texts are taken as given, never searched again), cut to kOnlineNoticeLimit; a format without
// any placeholder is followed by the texts. Empty for a kind the game does not show.
std::string FormatOnlineNotice(std::uint32_t kind, std::string_view format, std::string_view first,
                               std::string_view second);
// The same with the kind's named string of the loaded texts.
std::string OnlineNoticeText(std::uint32_t kind, std::string_view first, std::string_view second);

}  // namespace tessera
