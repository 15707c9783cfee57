#pragma once
// The online service's notices in a running game: the kinds the game shows become one white chat
// line, formatted from the notice kind's named string with the notice's two texts.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// A notice line is cut to this many characters.
inline constexpr std::size_t kOnlineNoticeLimit = 512;

// The session message the notices arrive under (its event 0x400900DE); the session hands its
// bytes on unread.
inline constexpr std::uint8_t kOnlineNoticeMessageId = 88;
// The user name of a notice fills this many bytes; its text ends at the first zero byte.
inline constexpr std::size_t kOnlineNoticeNameBytes = 48;

// A notice as the session delivers it (its event message 0x400900DE): the kind, the user flags,
// the user's name and the text.
struct OnlineNoticeMessage {
    std::uint32_t kind = 0;
    std::uint32_t userFlags = 0;
    std::string name;
    std::string text;
};

// The message's bytes, little-endian: u32 kind, u32 user flags, the name's 48 bytes, u16 text
// length (at most kOnlineNoticeLimit) and that many bytes. False, and out untouched, when the
// bytes are short, the length passes its bound or bytes are left over; a name or text never needs
// a terminator, and one inside the text ends it.
bool ReadOnlineNoticeMessage(std::span<const std::uint8_t> bytes, OnlineNoticeMessage& out);
// The same layout written (a name cut to its 48 bytes, a text to kOnlineNoticeLimit), as the
// service's side sends it.
std::vector<std::uint8_t> WriteOnlineNoticeMessage(const OnlineNoticeMessage& notice);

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
