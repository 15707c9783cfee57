/*
 * Converts online notices between their byte layout and a struct, and turns a notice's kind and
 * two texts into a chat line. For the line, OnlineNoticeKey builds the string's name from the
 * kind, the string table supplies the format, and FormatOnlineNotice fills it in. Kinds outside
 * kShownKinds give an empty line. The functions share no changing state and can be called in any
 * order.
 */
#include "ui/game/command/online_notice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/game_text.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

constexpr std::uint32_t kShownKinds[] = {4, 5, 6, 10, 18, 19, 23};
constexpr std::string_view kPlaceholder = "%s";

// The characters of a field up to its first zero byte.
std::string FieldText(const std::uint8_t* const bytes, const std::size_t size) {
    const auto* const begin = reinterpret_cast<const char*>(bytes);
    const std::string_view field(begin, size);
    // Without a zero byte, find gives npos and the whole field is taken, so a name may fill all 48
    // bytes.
    return std::string(field.substr(0, field.find('\0')));
}

}  // namespace

bool ReadOnlineNoticeMessage(const std::span<const std::uint8_t> bytes, OnlineNoticeMessage& out) {
    // The fixed part is 58 bytes: 4 for the kind, 4 for the flags, 48 for the name and 2 for the
    // length. With 512 of text, 570 is the longest message accepted.
    if (bytes.size() > kOnlineNoticeNameBytes + 10 + kOnlineNoticeLimit) return false;
    platform::objects::MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    OnlineNoticeMessage read;
    read.kind = in.ReadUInt32();
    read.userFlags = in.ReadUInt32();
    std::uint8_t name[kOnlineNoticeNameBytes] = {};
    if (!in.ReadBytes(name, sizeof name)) return false;
    const std::uint16_t length = in.ReadUInt16();
    // The text must fill the rest exactly: a length of 5 with 6 bytes left is refused. The next
    // step reads straight from the buffer and relies on this test.
    if (in.Failed() || length > kOnlineNoticeLimit || in.Remaining() != length) return false;
    read.name = FieldText(name, sizeof name);
    read.text = FieldText(in.Data() + in.Position(), length);
    out = std::move(read);
    return true;
}

std::vector<std::uint8_t> WriteOnlineNoticeMessage(const OnlineNoticeMessage& notice) {
    platform::objects::MemoryStream out;
    out.WriteUInt32(notice.kind);
    out.WriteUInt32(notice.userFlags);
    // Zeroed first, so a short name is padded with zero bytes; one of 48 bytes or more has no
    // terminator.
    std::uint8_t name[kOnlineNoticeNameBytes] = {};
    std::memcpy(name, notice.name.data(), std::min(notice.name.size(), sizeof name));
    out.WriteBytes(name, sizeof name);
    // Cut before the length is written, so that the length matches the bytes that follow: a text
    // of 600 bytes is sent as 512.
    const std::size_t length = std::min(notice.text.size(), kOnlineNoticeLimit);
    out.WriteUInt16(static_cast<std::uint16_t>(length));
    out.WriteBytes(notice.text.data(), static_cast<std::uint32_t>(length));
    return {out.Data(), out.Data() + out.Length()};
}

bool IsShownOnlineNotice(const std::uint32_t kind) {
    return std::find(std::begin(kShownKinds), std::end(kShownKinds), kind) != std::end(kShownKinds);
}

bool OnlineNoticeKey(const std::uint32_t kind, char* const out, const std::size_t size) {
    if (!IsShownOnlineNotice(kind) || out == nullptr || size == 0) return false;
    const int written = std::snprintf(out, size, "ONLINE_NOTICE_%u", static_cast<unsigned>(kind));
    // snprintf returns the length the full key needs, so a key that was cut counts as a failure.
    // Kind 10 gives "ONLINE_NOTICE_10", which needs 17 bytes with its terminator.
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
    // Only the format is searched, so a "%s" inside a text stays as it is. "%s: %s" with A and B
    // gives "A: B"; with a single placeholder the second text is left out.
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
    // Starts as an empty string, so a lookup that writes nothing leaves a line made of the texts
    // alone.
    char format[kGameTextSize] = {};
    StringTable::GetString(key, format, sizeof format);
    return FormatOnlineNotice(kind, format, first, second);
}

}  // namespace tessera
