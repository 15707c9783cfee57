/*
 * Keeps a versioned list of servers and moves it between a key/value store, a blob of
 * zero-terminated texts and hexadecimal text in the settings. The readers fill local variables and
 * commit version, entries and selection only after the last check, so a refusal leaves the list as
 * it was. LoadFromFile and LoadFromMemory end in LoadFromStore, which takes only a higher version
 * than the current one. LoadFromSettings ends in ReadStoredForm, which makes no such comparison
 * and replaces whatever the list holds.
 */
#include "ui/frontend/online/gateway_list.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>

#include "base/key_value_file.h"
#include "platform/support/registry.h"

namespace tessera::frontend {

namespace {

// Enough for any 32-bit number in decimal, which needs at most 11 characters with its sign.
constexpr std::size_t kMaxNumberText = 15;
constexpr std::size_t kMaxEntryText = 255;
// A stored list beyond this is not one this program wrote.
constexpr std::size_t kMaxStoredBytes = 64 * 1024;

// Reads one zero-terminated text at the position; false when no terminator follows within the
// blob or the text passes its width.
bool ReadText(std::span<const std::uint8_t> blob, std::size_t& at, std::size_t width, std::string_view& out) {
    // For a blob starting "1001", zero, the text is those four characters and the position moves
    // from 0 to 5, past the terminator. On failure the position may have moved too, so callers
    // give up at once.
    const std::size_t begin = at;
    while (at < blob.size() && blob[at] != 0) ++at;
    if (at == blob.size() || at - begin > width) return false;
    // The view points into the blob and is valid only as long as the blob is.
    out = std::string_view(reinterpret_cast<const char*>(blob.data()) + begin, at - begin);
    ++at;
    return true;
}

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12x" fails the end check, and a value too large for T fails with an error. Leading blanks and a
// plus sign are refused as well.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty() || text.size() > kMaxNumberText) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

constexpr char kHexDigits[] = "0123456789abcdef";

// Takes both letter cases, although SaveToSettings writes lower case only; -1 marks any other
// character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const GatewayEntry* GatewayList::GetEntry(const std::int32_t index) const {
    // The index -1, no selection, gives null here, which LoadFromStore relies on when it looks up
    // the old selection.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

void GatewayList::SetSelected(const std::int32_t index) {
    // An index out of range clears the selection, unlike SelectByName, which keeps it when nothing
    // matches.
    selected_ = GetEntry(index) != nullptr ? index : -1;
}

bool GatewayList::SelectByName(const std::string& name) {
    for (std::size_t n = 0; n < entries_.size(); ++n) {
        if (entries_[n].name != name) continue;
        selected_ = static_cast<std::int32_t>(n);
        return true;
    }
    return false;
}

std::int32_t GatewayList::ClosestToTimeZone(const std::int32_t localOffsetMinutes) const {
    std::int32_t best = -1;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t n = 0; n < entries_.size(); ++n) {
        // Computed in 64 bits because the offset in hours can be any 32-bit number, and 60 times
        // that may not fit in 32.
        const std::int64_t distance = std::llabs(std::int64_t{entries_[n].timeZoneHours} * 60 - localOffsetMinutes);
        // Strictly less, so the first of equals stays: at 120 local minutes, offsets of 1 and 3
        // hours are both 60 away and the earlier entry wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::int32_t>(n);
        }
    }
    return best;
}

bool GatewayList::ReadStoredForm(const std::span<const std::uint8_t> blob) {
    std::size_t at = 0;
    std::string_view text;
    std::uint32_t version = 0;
    std::int32_t selected = -1;
    if (!ReadText(blob, at, kMaxNumberText, text) || !ParseWhole(text, version) || version <= kMinGatewayVersion)
        return false;
    if (!ReadText(blob, at, kMaxNumberText, text) || !ParseWhole(text, selected)) return false;
    std::vector<GatewayEntry> entries;
    // An entry starts with its address, which is never empty, so a zero byte in this place can
    // only be the end of the list.
    while (at < blob.size() && blob[at] != 0) {
        GatewayEntry entry;
        std::string_view address;
        std::string_view zone;
        std::string_view name;
        if (!ReadText(blob, at, kMaxEntryText, address) || !ReadText(blob, at, kMaxNumberText, zone) ||
            !ReadText(blob, at, kMaxEntryText, name) || address.empty() || name.empty() ||
            !ParseWhole(zone, entry.timeZoneHours))
            return false;
        entry.address = address;
        entry.name = name;
        entries.push_back(std::move(entry));
    }
    // The terminating zero, and nothing after it.
    if (at >= blob.size() || at + 1 != blob.size() || entries.empty()) return false;
    version_ = version;
    entries_ = std::move(entries);
    // Any negative index becomes -1, and 7 in a list of one entry becomes 0. The size comes from
    // entries_, since the local vector has just been moved from.
    selected_ = selected < 0 ? -1 : std::min<std::int32_t>(selected, static_cast<std::int32_t>(entries_.size()) - 1);
    return true;
}

// No selection is written as "-1" and reads back as such. An empty list still gives a blob, but
// ReadStoredForm refuses it.
std::vector<std::uint8_t> GatewayList::WriteStoredForm() const {
    std::vector<std::uint8_t> out;
    AppendText(out, std::to_string(version_));
    AppendText(out, std::to_string(selected_));
    for (const GatewayEntry& entry : entries_) {
        AppendText(out, entry.address);
        AppendText(out, std::to_string(entry.timeZoneHours));
        AppendText(out, entry.name);
    }
    out.push_back(0);
    return out;
}

bool GatewayList::LoadFromSettings(const char* const section, const char* const valueName) {
    // Two digits per byte and the terminator.
    std::string hex(kMaxStoredBytes * 2 + 1, '\0');
    if (!platform::support::RegistryGetText(section, valueName, hex.data(), hex.size())) return false;
    hex.resize(std::char_traits<char>::length(hex.c_str()));
    // Half a byte can't be decoded. An empty text passes here and is refused by ReadStoredForm,
    // which finds no version.
    if (hex.size() % 2 != 0) return false;
    std::vector<std::uint8_t> blob(hex.size() / 2);
    for (std::size_t n = 0; n < blob.size(); ++n) {
        const int high = HexValue(hex[2 * n]);
        const int low = HexValue(hex[2 * n + 1]);
        if (high < 0 || low < 0) return false;
        // High digit first: "31" gives 3 * 16 + 1 = 49, the character '1'.
        blob[n] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return ReadStoredForm(blob);
}

bool GatewayList::SaveToSettings(const char* const section, const char* const valueName) const {
    if (!IsValid()) return false;
    const std::vector<std::uint8_t> blob = WriteStoredForm();
    // The limit is the one LoadFromSettings sizes its buffer for, so a list that is written also
    // fits when read.
    if (blob.size() > kMaxStoredBytes) return false;
    std::string hex;
    hex.reserve(blob.size() * 2);
    for (const std::uint8_t b : blob) {
        hex.push_back(kHexDigits[b >> 4]);
        hex.push_back(kHexDigits[b & 15]);
    }
    return platform::support::RegistrySetText(section, valueName, hex.c_str());
}

bool GatewayList::LoadFromStore(const KeyValueStore& store) {
    std::int64_t version = 0;
    // Read as 64 bits so that a version beyond 32 bits is refused instead of wrapping to a smaller
    // one.
    if (!store.GetInt64(kGatewaySection, kGatewayVersionKey, version) || version <= kMinGatewayVersion ||
        version > std::numeric_limits<std::uint32_t>::max() || version <= std::int64_t{version_})
        return false;
    std::vector<GatewayEntry> entries;
    // Keys count up from 1 and the first missing one ends the list: with the keys 1, 2 and 4, only
    // two entries are read.
    for (std::uint32_t n = 1;; ++n) {
        const std::string key = std::to_string(n);
        const char* const address = store.FindValue(kGatewayListSection, key.c_str());
        if (address == nullptr) break;
        GatewayEntry entry;
        entry.address = address;
        // The address itself is the name of the section that holds the entry's details.
        const char* const name = store.FindValue(address, kGatewayNameKey);
        if (entry.address.empty() || entry.address.size() > kMaxEntryText || name == nullptr || name[0] == '\0' ||
            !store.GetInt(address, kGatewayZoneKey, entry.timeZoneHours))
            return false;
        // A long name is cut, while a long address refuses the whole list; either way the entry
        // fits the widths that ReadStoredForm accepts.
        entry.name = std::string(name).substr(0, kMaxEntryText);
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) return false;
    // Points into entries_, so the search for the name must finish before the new entries are
    // moved in. The first entry with the same name is taken; without one the selection becomes -1.
    const GatewayEntry* const old = GetEntry(selected_);
    std::int32_t selected = -1;
    for (std::size_t n = 0; old != nullptr && n < entries.size(); ++n) {
        if (entries[n].name != old->name) continue;
        selected = static_cast<std::int32_t>(n);
        break;
    }
    version_ = static_cast<std::uint32_t>(version);
    selected_ = selected;
    entries_ = std::move(entries);
    return true;
}

bool GatewayList::LoadFromFile(const char* const fileName) {
    const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
    return store != nullptr && store->Load(fileName) && LoadFromStore(*store);
}

bool GatewayList::LoadFromMemory(const char* const data, const std::size_t length) {
    const platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
    return data != nullptr && store != nullptr && store->Parse(data, length) && LoadFromStore(*store);
}

std::int32_t LocalTimeZoneMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of universal time and includes daylight saving: 3600 gives 60,
    // -12600 gives -210.
    return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

}  // namespace tessera::frontend
