/*
 * Keeps a map's numbered texts in a vector, reads and writes them as a text file, and turns
 * reference fields into text and back. Parse appends entries in one pass over the bytes, while
 * Format writes just the entries marked in use, so the marks have to be set before Save. Lookups
 * by id scan from the front through FindIndex. Store joins these parts: it updates, reuses or adds
 * an entry and can replace the caller's text with a reference.
 */
#include "world/map/map_strings.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "base/message_log.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/files.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;
// Nine digits give at most 999999999, which still fits 32 bits.
constexpr std::size_t kMaxIdDigits = 9;
// Ids from here on are taken from the gaps below the entry count.
constexpr std::int32_t kHighestAppendedId = 999;
constexpr std::size_t kMissingMessageSize = 1024;
constexpr int kWarningLevel = 4;

bool IsLineBreak(const char c) {
    return c == '\r' || c == '\n';
}
bool IsDigit(const char c) {
    return c >= '0' && c <= '9';
}

// Only warns; the text is stored or saved all the same.
void WarnIfCutOnReload(const std::int32_t id, const std::string& text) {
    if (MapStrings::SurvivesReload(text)) return;
    LogMessageF(kWarningLevel,
                "Map string %d holds a \"}\" without a backslash before it; a reload cuts it there", id);
}

std::string StringsPath(const char* baseName) {
    return RemoveExtension(baseName) + names::kMapStringsExtension;
}

// Lets the part loader's callback reach Parse. The user pointer has to be the MapStrings that Load
// passed, and the result is 1 whatever the bytes hold, as Parse reports no failure.
int ParseLoadedStrings(platform::objects::MemoryStream& stream, int /*writing*/, void* user) {
    static_cast<MapStrings*>(user)->Parse(reinterpret_cast<const char*>(stream.Data()), stream.Length());
    return 1;
}

}  // namespace

void MapStrings::Parse(const char* data, std::size_t size) {
    if (data == nullptr) return;
    std::size_t i = 0;
    if (size >= kByteOrderMarkSize && std::memcmp(data, kByteOrderMark, kByteOrderMarkSize) == 0) {
        i = kByteOrderMarkSize;
    }
    const std::size_t commentLength = std::strlen(names::kMapStringCommentPrefix);
    const std::size_t keywordLength = std::strlen(names::kMapStringKeyword);
    // Both uses pass an offset below size, so the subtraction cannot wrap, and the length test
    // keeps the compare inside the data.
    auto startsWith = [&](const std::size_t at, const char* prefix, const std::size_t length) {
        return size - at >= length && std::memcmp(data + at, prefix, length) == 0;
    };

    // An entry goes from kBetween to kId at the keyword, back to kBetween at the line break, to
    // kAfterBrace at the "{", to kText, and to kRestOfLine after the "}". The digits are kept all
    // that way, which is how a text gets its id.
    enum class State { kBetween, kRestOfLine, kId, kAfterBrace, kText };
    State state = State::kBetween;
    std::string digits;
    std::size_t textStart = 0;
    while (i < size) {
        const char c = data[i];
        switch (state) {
            case State::kBetween:
                if (startsWith(i, names::kMapStringCommentPrefix, commentLength)) {
                    state = State::kRestOfLine;
                    i += commentLength;
                    continue;
                }
                if (startsWith(i, names::kMapStringKeyword, keywordLength)) {
                    // The separator after the keyword is skipped unexamined.
                    i += keywordLength + 1;
                    digits.clear();
                    state = State::kId;
                    continue;
                }
                // A "{" with no keyword before it opens a text too, so its content is not searched
                // for keywords; having no digits, it is dropped at its "}".
                if (c == '{') state = State::kAfterBrace;
                break;
            case State::kRestOfLine:
                if (IsLineBreak(c)) state = State::kBetween;
                break;
            case State::kId:
                if (IsDigit(c)) {
                    if (digits.size() < kMaxIdDigits) digits.push_back(c);
                } else if (IsLineBreak(c)) {
                    // A line break that ends the id starts the next line at once, so a file whose
                    // lines end in LF alone still sees the "{" line.
                    state = State::kBetween;
                } else if (!digits.empty()) {
                    // The first other character after the digits ends the id. Before any digit
                    // such characters are passed over, so blanks may stand in front of the number.
                    state = State::kRestOfLine;
                }
                break;
            case State::kAfterBrace:
                // Skips all line breaks ahead of the text, so blank lines at its start are not
                // kept.
                if (IsLineBreak(c)) break;
                textStart = i;
                state = State::kText;
                continue;  // the text's first character may already close it
            case State::kText:
                // Reading the previous byte is valid, because a "{" comes before any text; for
                // "{}" that byte is the "{" itself.
                if (c == '}' && data[i - 1] != '\\') {
                    std::size_t end = i;
                    // Takes off the line break that Format puts before the brace. A text
                    // "x\r\n\r\n" loses two characters and becomes "x\r\n"; the test against
                    // textStart stops the loop for an empty text.
                    for (int dropped = 0; dropped < 2 && end > textStart && IsLineBreak(data[end - 1]);
                         ++dropped) {
                        --end;
                    }
                    if (!digits.empty()) {
                        Entry entry;
                        entry.id = support::TextToInt(digits.c_str());
                        entry.text.assign(data + textStart, end - textStart);
                        entries_.push_back(std::move(entry));
                    }
                    // Without this a later "{" that has no keyword of its own would take over the
                    // id.
                    digits.clear();
                    state = State::kRestOfLine;
                }
                break;
        }
        ++i;
    }
}

int MapStrings::Load(const char* baseName) {
    if (baseName == nullptr) return 0;
    return LoadMapPart(StringsPath(baseName).c_str(), nullptr, &ParseLoadedStrings, this);
}

std::string MapStrings::Format() const {
    // Sorting pointers leaves the table's own order alone, and they stay valid because nothing
    // here changes the vector.
    std::vector<const Entry*> used;
    for (const Entry& entry : entries_) {
        if (entry.inUse != 0) used.push_back(&entry);
    }
    // Entries of equal ids keep their table order.
    std::stable_sort(used.begin(), used.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    std::string out(kByteOrderMark, kByteOrderMarkSize);
    for (const Entry* entry : used) {
        out += names::kMapStringKeyword;
        out += names::kMapStringKeywordSeparator;
        out += std::to_string(entry->id);
        out += "\r\n{\r\n";
        out += entry->text;
        out += "\r\n}\r\n";
    }
    return out;
}

int MapStrings::Save(const char* baseName) const {
    if (baseName == nullptr) return 0;
    // Returns before any file is touched, so a strings file already there stays as it is.
    if (CountInUse() == 0) return 1;
    for (const Entry& entry : entries_) {
        if (entry.inUse != 0) WarnIfCutOnReload(entry.id, entry.text);
    }
    const std::string bytes = Format();
    return WriteMapPartFile(StringsPath(baseName).c_str(), bytes.data(), bytes.size());
}

// The largest id starts at 0, so a table holding just id 0 gives 1. With ids 1 and 999 the largest
// is no longer below 999, and the scan over 0 and 1 finds 0 free.
std::int32_t MapStrings::NextFreeId() const {
    if (entries_.empty()) return 1;
    std::int32_t largest = 0;
    for (const Entry& entry : entries_) largest = std::max(largest, entry.id);
    if (largest < kHighestAppendedId) return largest + 1;
    std::set<std::int32_t> taken;
    for (const Entry& entry : entries_) taken.insert(entry.id);
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(entries_.size(), INT32_MAX));
    for (std::int32_t id = 0; id < count; ++id) {
        if (taken.count(id) == 0) return id;
    }
    // Reached when every id below the count is taken; each entry then holds one of them, so the
    // count itself is free.
    return count;
}

int MapStrings::FindIndex(const std::int32_t id) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// The pointer holds until an entry is added or removed, since both change the vector.
MapStrings::Entry* MapStrings::Find(const std::int32_t id) {
    const int index = FindIndex(id);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

const MapStrings::Entry* MapStrings::Find(const std::int32_t id) const {
    const int index = FindIndex(id);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

std::int32_t MapStrings::FindByText(const char* text) const {
    if (text == nullptr) return -1;
    for (const Entry& entry : entries_) {
        // Compares whole texts exactly; the first match wins, whether it is in use or not.
        if (entry.text == text) return entry.id;
    }
    return -1;
}

std::int32_t MapStrings::Add(const char* text) {
    Entry entry;
    // The id is chosen before the entry joins the table, so the new entry does not count as taken.
    entry.id = NextFreeId();
    entry.text = text != nullptr ? text : "";
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

int MapStrings::Remove(const std::int32_t id) {
    const int index = FindIndex(id);
    if (index < 0) return -1;
    // No other entry shifts, but the last one changes its index to the returned one, which matters
    // to a caller that keeps indices.
    entries_[static_cast<std::size_t>(index)] = std::move(entries_.back());
    entries_.pop_back();
    return index;
}

void MapStrings::SetText(const std::int32_t id, const char* text) {
    if (Entry* entry = Find(id)) entry->text = text != nullptr ? text : "";
}

// The pointer belongs to the entry and holds until its text or the table changes.
const char* MapStrings::GetText(const std::int32_t id) const {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->text.c_str() : "";
}

std::size_t MapStrings::GetTextLength(const std::int32_t id) const {
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->text.size() : 0;
}

void MapStrings::SetInUse(const std::int32_t id, const std::int32_t value) {
    if (Entry* entry = Find(id)) entry->inUse = value;
}

void MapStrings::ClearInUse() {
    for (Entry& entry : entries_) entry.inUse = 0;
}

int MapStrings::CountInUse() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.inUse != 0; }));
}

std::int32_t MapStrings::ParseReference(const char* text) {
    if (text == nullptr) return -1;
    const std::size_t prefixLength = std::strlen(names::kMapStringRefPrefix);
    if (std::strncmp(text, names::kMapStringRefPrefix, prefixLength) != 0) return -1;
    std::int64_t id = 0;
    for (const char* p = text + prefixLength; IsDigit(*p); ++p) {
        // Cutting to INT32_MAX after each digit keeps the 64-bit value from overflowing, however
        // many digits follow.
        id = std::min<std::int64_t>(id * 10 + (*p - '0'), INT32_MAX);
    }
    return static_cast<std::int32_t>(id);
}

void MapStrings::FormatReference(const std::int32_t id, char* buffer, const std::size_t size) {
    support::StrPrintF(buffer, size, "%s%d", names::kMapStringRefPrefix, id);
}

void MapStrings::ResolveReference(char* field, const std::size_t size) const {
    if (field == nullptr || size == 0) return;
    const std::int32_t id = ParseReference(field);
    // Plain text stays as it is, while a reference to an unknown id goes on and empties the field.
    if (id < 0) return;
    support::StrCopy(field, GetText(id), size);
}

std::int32_t MapStrings::Store(char* text, const char* oldValue, const bool wantReference,
                               const std::size_t size, const bool alwaysNew) {
    if (text == nullptr || text[0] == '\0') return -1;
    std::int32_t id = -1;
    // Null, plain text and a reference whose entry is gone all lead to the else branch below.
    const std::int32_t oldId = ParseReference(oldValue);
    if (Entry* entry = oldId >= 0 ? Find(oldId) : nullptr) {
        // The entry changes in place, so other fields that refer to the same id get the new text
        // too.
        entry->text = text;
        id = oldId;
    } else {
        if (!alwaysNew) id = FindByText(text);
        // Still -1 when no text matched or when alwaysNew skipped the search.
        if (id < 0) id = Add(text);
    }
    // Has to come before FormatReference, which may overwrite the text.
    WarnIfCutOnReload(id, text);
    if (wantReference) FormatReference(id, text, size);
    return id;
}

void MapStrings::RenumberIds(const std::vector<IdPair>& pairs) {
    for (const IdPair& pair : pairs) {
        // Each pair works on the table the pairs before it left, so their order matters: with
        // entries 1 and 2 in that order, (1, 2) then (2, 3) turns the first into 3 and leaves the
        // second at 2.
        if (Entry* entry = Find(pair.first)) entry->id = pair.second;
    }
}

int MapStrings::FindMissing(const MapStrings& referencing, const MapStrings& table) {
    std::string ids;
    for (const Entry& entry : referencing.entries_) {
        if (entry.inUse == 0 || table.FindIndex(entry.id) >= 0) continue;
        if (!ids.empty()) ids += names::kMissingMapStringsIdSeparator;
        ids += std::to_string(entry.id);
    }
    if (ids.empty()) return 1;
    char text[kMissingMessageSize];
    StringTable::GetString(names::kMissingMapStringsKey, text, sizeof text);
    const std::string message = std::string(text) + names::kMissingMapStringsSeparator + ids;
    ShowMessageText(message.c_str(), nullptr);
    return 0;
}

bool MapStrings::SurvivesReload(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The same test Parse uses to close a text. A "}" at index 0 has no backslash before it
        // and so counts as bare.
        if (text[i] == '}' && (i == 0 || text[i - 1] != '\\')) return false;
    }
    return true;
}

}  // namespace tessera
