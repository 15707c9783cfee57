/*
 * Reads the sound tables into a sorted list of entries and answers lookups by sound name and by
 * file path. The constructor does all the loading in a fixed order: rows become entries, the
 * entries are sorted, and only then are they indexed, because the indexes hold entry positions and
 * text addresses. Texts and labels come afterwards from the game text through callbacks that
 * receive the table as their user pointer. A second group of methods swaps settings that match an
 * entry's own values for unset markers and back.
 */
#include "objectdata/sound_data_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/game_text.h"
#include "base/table_file.h"
#include "base/text_utilities.h"
#include "objectdata/object_data_names.h"
#include "platform/support/files.h"
#include "platform/support/text.h"

namespace tessera {

namespace names = object_data_names;
namespace support = platform::support;
using platform::objects::RefPtr;

namespace {

// The fourteen settings in column order, each an integer or a float member.
struct SettingField {
    // Exactly one of the two pointers is set; loops over the settings test intMember and otherwise
    // use floatMember without a further check.
    std::int32_t SoundSettings::*intMember;
    float SoundSettings::*floatMember;
};
constexpr SettingField I(std::int32_t SoundSettings::*member) {
    return {member, nullptr};
}
constexpr SettingField F(float SoundSettings::*member) {
    return {nullptr, member};
}
// LoadFile pairs element i with column name i, so an element out of place would put values into
// the wrong member without any error.
constexpr std::array<SettingField, names::kSoundSettingCount> kSettingFields = {
    I(&SoundSettings::volume),
    F(&SoundSettings::pitch),
    F(&SoundSettings::pitchVariance),
    I(&SoundSettings::priority),
    I(&SoundSettings::channel),
    F(&SoundSettings::minDistance),
    F(&SoundSettings::maxDistance),
    F(&SoundSettings::cutoffDistance),
    F(&SoundSettings::coneInside),
    F(&SoundSettings::coneOutside),
    I(&SoundSettings::coneOutsideVolume),
    F(&SoundSettings::coneOrientX),
    F(&SoundSettings::coneOrientY),
    F(&SoundSettings::coneOrientZ),
};
// The setting whose table value 0 reads as 1.
constexpr float SoundSettings::*kOneWhenZero = &SoundSettings::pitch;

bool Near(const float a, const float b) {
    return std::fabs(a - b) < names::kFloatTolerance;
}

// A name, folder or file list cell that is missing, empty or starts with "_" makes no entry.
bool Usable(const char* text) {
    // The null test must come first. Rejecting empty text also matters to LoadFile, which looks at
    // the folder's last character.
    return text != nullptr && text[0] != '\0' && text[0] != '_';
}

// Keeps at most fieldSize - 1 characters, as a buffer of that size with a terminator would: with
// size 4, "abcd" becomes "abc". Null becomes an empty string. The size must be at least 1.
std::string Cut(const char* text, const std::size_t fieldSize) {
    const std::string whole = text != nullptr ? text : "";
    return whole.substr(0, fieldSize - 1);
}

}  // namespace

SoundDataTable::SoundDataTable() {
    // The order of the table names matters: a path taken by an earlier table is refused to later
    // ones. A table that does not load is passed over.
    for (const char* const name : names::kSoundTableFiles) {
        RefPtr<DataTableFile> file = LoadDataTableFile(name, false);
        if (!file) continue;
        LoadFile(*file);
        DataTableFile::Release(std::move(file));
    }
    // Orders by folder, then by first file; ties keep their loading order. Calling front() relies
    // on LoadFile dropping entries without files.
    std::stable_sort(entries_.begin(), entries_.end(), [](const SoundEntry& a, const SoundEntry& b) {
        const int byFolder = CompareTextEmptyLast(a.folder.c_str(), b.folder.c_str(), false);
        if (byFolder != 0) return byFolder < 0;
        return CompareTextEmptyLast(a.files.front().c_str(), b.files.front().c_str(), false) < 0;
    });
    // Has to follow the sort: moving entries later would leave the indexes with wrong positions
    // and stale addresses.
    IndexEntries();
    StringTable::ForEachKey(names::kSoundTextSection, AddText, this);
    // The object support library's value conversion that orders the list is the text itself.
    std::stable_sort(texts_.begin(), texts_.end(), [](const std::string& a, const std::string& b) {
        return CompareTextEmptyLast(a.c_str(), b.c_str(), false) < 0;
    });
    StringTable::ForEachKey(names::kSoundLabelSection, AddLabel, this);
}

void SoundDataTable::LoadFile(DataTableFile& file) {
    const DataTableColumnRef nameColumn = file.GetColumn(names::kSoundNameColumn);
    const DataTableColumnRef folderColumn = file.GetColumn(names::kSoundFolderColumn);
    const DataTableColumnRef effectColumn = file.GetColumn(names::kSoundEffectColumn);
    const DataTableColumnRef filesColumn = file.GetColumn(names::kSoundFilesColumn);
    const DataTableColumnRef kindColumn = file.GetColumn(names::kSoundKindColumn);
    std::array<DataTableColumnRef, names::kSoundSettingCount> settingColumns;
    for (int i = 0; i < names::kSoundSettingCount; ++i)
        settingColumns[static_cast<std::size_t>(i)] = file.GetColumn(names::kSoundSettingColumns[i]);

    // Row 0 is passed over, so a table with a single row adds nothing.
    for (int rowIndex = 1; rowIndex < file.GetRowCount(); ++rowIndex) {
        const DataTableRowRef row = file.GetRowAt(rowIndex);
        const char* const name = DataTableFile::GetText(row.Get(), nameColumn.Get());
        const char* const folderText = DataTableFile::GetText(row.Get(), folderColumn.Get());
        const char* const fileList = DataTableFile::GetText(row.Get(), filesColumn.Get());
        if (!Usable(name) || !Usable(folderText) || !Usable(fileList)) continue;

        SoundEntry entry;
        char folder[SoundEntry::kFolderSize];
        support::StrCopy(folder, folderText, sizeof folder);
        // The length is at least 1 because empty folder cells were rejected above. A missing
        // backslash is added, so "units" and "units\" lead to the same paths.
        const std::size_t length = std::strlen(folder);
        if (folder[length - 1] != '\\') support::StrAppend(folder, "\\", sizeof folder);
        entry.folder = folder;
        entry.name = Cut(name, SoundEntry::kNameSize);
        entry.effectText =
            Cut(DataTableFile::GetText(row.Get(), effectColumn.Get()), SoundEntry::kEffectSize);

        const char* cursor = fileList;
        char fileName[kGameTextSize];
        // Each call moves the cursor past one file name; the loop ends when no more characters are
        // returned.
        while (support::StrTokenize(&cursor, fileName, sizeof fileName, names::kSoundFileSeparator) > 0) {
            char path[kGameTextSize];
            support::StrPrintF(path, sizeof path, names::kSoundPathFormat, folder, fileName);
            // A file is given to the first entry that lists it; a missing one is not remembered.
            if (takenPaths_.Find(path) != nullptr || !support::FileExists(path)) continue;
            entry.files.push_back(Cut(fileName, SoundEntry::kFileNameSize));
            takenPaths_.Insert(path);
        }
        // Happens when all the listed files are missing or already taken. Dropping the row here
        // keeps the rule that each entry has at least one file.
        if (entry.files.empty()) continue;

        for (std::size_t i = 0; i < kSettingFields.size(); ++i) {
            const SettingField& field = kSettingFields[i];
            const DataTableColumnHandle* const column = settingColumns[i].Get();
            if (field.intMember != nullptr) {
                entry.settings.*field.intMember = DataTableFile::GetInt(row.Get(), column);
            } else {
                const float value = DataTableFile::GetFloat(row.Get(), column);
                // The test compares the member pointer, so only pitch turns 0 into 1; a 0 in
                // another float column stays 0.
                entry.settings.*field.floatMember =
                    value == 0.0f && field.floatMember == kOneWhenZero ? 1.0f : value;
            }
        }
        const char* const kind = DataTableFile::GetText(row.Get(), kindColumn.Get());
        entry.kindFlag = ContainsText(kind, names::kSoundStreamWord, true) ? 1 : 0;
        entries_.push_back(std::move(entry));
    }
}

// Collects values in the order they are visited; the constructor sorts them once all have arrived.
void SoundDataTable::AddText(const char* /*key*/, const char* value, void* user) {
    static_cast<SoundDataTable*>(user)->texts_.push_back(Cut(value, kTextSize));
}

void SoundDataTable::AddLabel(const char* key, const char* /*value*/, void* user) {
    auto* const table = static_cast<SoundDataTable*>(user);
    Label label;
    // Entry 0 of the value is the number and entry 1 the text: "3,Loud" gives value 3 and label
    // "Loud".
    label.value = StringTable::GetInt(names::kSoundLabelSection, key, 0);
    char text[kLabelSize] = {};
    StringTable::GetText(names::kSoundLabelSection, key, text, sizeof text, 1);
    label.label = text;
    table->labels_.push_back(std::move(label));
}

namespace {

// Letters A to Z of eight bytes at once made small; other bytes (those past 127 too) kept.
std::uint64_t FoldCase8(const std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    // Clearing each byte's top bit leaves room for the additions below: the largest sum is 0x7f +
    // 0x3f = 0xbe, so no carry reaches the neighbouring byte.
    const std::uint64_t low = bytes & (0x7f * kOnes);
    // The top bit of a byte is now set when it is 'A' or more, and in pastZ when it is beyond 'Z':
    // 0x5a + 0x25 = 0x7f leaves it clear, 0x5b + 0x25 = 0x80 sets it.
    const std::uint64_t fromA = low + (0x80 - 'A') * kOnes;
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
    // Leaves 0x80 in the bytes that are capitals; ~bytes excludes those past 127. Shifted right by
    // two it becomes 0x20, so 0x41 ('A') turns into 0x61 ('a').
    const std::uint64_t upper = fromA & ~pastZ & ~bytes & (0x80 * kOnes);
    return bytes | (upper >> 2);
}

// Eight bytes a step (the sounds' paths are some thirty long); folded when letter case is ignored,
// so that texts equal without regard to case hash alike.
template <bool kNoCase>
std::uint32_t HashKey(const char* text, const std::size_t length) {
    constexpr std::uint64_t kMix = 0xbf58476d1ce4e5b9ull;
    // Adding 1 keeps the starting value of an empty text from being 0.
    std::uint64_t h = (length + 1) * 0x9e3779b97f4a7c15ull;
    const auto step = [&](std::uint64_t word) {
        if constexpr (kNoCase) word = FoldCase8(word);
        h = (h ^ word) * kMix;
        h ^= h >> 31;
    };
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        // Copying avoids any alignment demand on the text's address.
        std::memcpy(&word, text + i, 8);
        step(word);
    }
    // The last one to seven bytes are padded with zeros: a text of 30 takes three full steps and
    // one with six bytes. Only the remaining bytes are copied, so nothing past the text is read.
    if (i < length) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + i, length - i);
        step(word);
    }
    h *= kMix;
    // The upper half is returned because multiplication mixes best into the high bits, and Probe
    // in turn picks its start from the top bits of this value.
    return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace

template <bool kNoCase>
SoundDataTable::TextIndex<kNoCase>::TextIndex(const std::size_t keys) {
    // The capacity is a power of two, at least 8 and at least twice the keys. For 100 keys it is
    // 256, with mask 255 and shift 24, so hash >> 24 gives a start from 0 to 255.
    const std::size_t capacity = std::max<std::size_t>(8, std::bit_ceil(2 * keys));
    slots_.resize(capacity);
    mask_ = static_cast<std::uint32_t>(capacity - 1);
    shift_ = 32 - std::countr_zero(capacity);
}

template <bool kNoCase>
const typename SoundDataTable::TextIndex<kNoCase>::Slot& SoundDataTable::TextIndex<kNoCase>::Probe(
    const char* const key, const std::uint32_t hash) const {
    // Walks forward from the start slot, wrapping at the end, to the matching key or the first
    // empty slot. It ends only because an empty slot always remains. Comparing hashes first spares
    // most text comparisons.
    for (std::uint32_t i = hash >> shift_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.key == nullptr) return slot;
        if (slot.hash != hash) continue;
        if constexpr (kNoCase) {
            if (hash_keys::TextEqualNoCase(slot.key, key)) return slot;
        } else if (std::strcmp(slot.key, key) == 0) {
            return slot;
        }
    }
}

template <bool kNoCase>
void SoundDataTable::TextIndex<kNoCase>::Add(const char* const key, const int entry) {
    // Never more than half full: the size was given.
    const std::size_t length = std::strlen(key);
    const std::uint32_t hash = HashKey<kNoCase>(key, length);
    auto& slot = const_cast<Slot&>(Probe(key, hash));
    // The first entry added under a key keeps it; later duplicates are ignored. Only the key's
    // address is stored, so the text must outlive the index.
    if (slot.key != nullptr) return;
    slot = {key, hash, entry};
}

template <bool kNoCase>
int SoundDataTable::TextIndex<kNoCase>::Find(const char* key) const {
    if (key == nullptr) key = "";
    const std::size_t length = std::strlen(key);
    // For an unknown key Probe returns an empty slot, so the entry value of an unused slot is the
    // answer for a miss. Null is looked up as an empty text.
    return Probe(key, HashKey<kNoCase>(key, length)).entry;
}

void SoundDataTable::IndexEntries() {
    std::size_t pathCount = 0;
    std::vector<std::size_t> pathStarts;
    for (const SoundEntry& entry : entries_) {
        for (const std::string& file : entry.files) {
            char joined[kGameTextSize];
            support::StrPrintF(joined, sizeof joined, names::kSoundPathFormat, entry.folder.c_str(),
                               file.c_str());
            // Offsets are kept instead of pointers because appending can move the whole buffer.
            // The terminator is copied too, so each path can be used as a text of its own.
            pathStarts.push_back(joinedPaths_.size());
            joinedPaths_.append(joined, std::strlen(joined) + 1);
            ++pathCount;
        }
    }
    // The texts stay where they are from here on: the index keeps their addresses.
    entryByName_ = TextIndex<false>(entries_.size());
    entryByPath_ = TextIndex<true>(pathCount);
    std::size_t path = 0;
    for (std::size_t n = 0; n < entries_.size(); ++n) {
        const SoundEntry& entry = entries_[n];
        entryByName_.Add(entry.name.c_str(), static_cast<int>(n));
        // path runs on across entries in the same nested order as the first pass, so
        // pathStarts[path] belongs to file i of entry n.
        for (std::size_t i = 0; i < entry.files.size(); ++i, ++path)
            entryByPath_.Add(joinedPaths_.c_str() + pathStarts[path], static_cast<int>(n));
    }
}

int SoundDataTable::FindByName(const char* name) const {
    // Letter case matters here, whereas FindByPath ignores it and expects folder and file name
    // joined as in the tables.
    return entryByName_.Find(name);
}

int SoundDataTable::FindByPath(const char* path) const {
    return entryByPath_.Find(path);
}

// Changes the settings in place, keeping only what differs from entry n: with an own volume of
// 100, a 100 becomes unset and an 80 stays. ApplyDefaults is the reverse.
void SoundDataTable::ClearDefaults(const int n, SoundSettings& settings) const {
    const SoundSettings& own = GetEntry(n).settings;
    for (const SettingField& field : kSettingFields) {
        if (field.intMember != nullptr) {
            if (settings.*field.intMember == own.*field.intMember)
                settings.*field.intMember = SoundSettings::kUnsetInt;
        } else if (Near(settings.*field.floatMember, own.*field.floatMember)) {
            settings.*field.floatMember = SoundSettings::kUnsetFloat;
        }
    }
}

void SoundDataTable::ApplyDefaults(const int n, SoundSettings& settings) const {
    const SoundSettings& own = GetEntry(n).settings;
    for (const SettingField& field : kSettingFields) {
        if (field.intMember != nullptr) {
            if (settings.*field.intMember == SoundSettings::kUnsetInt)
                settings.*field.intMember = own.*field.intMember;
        } else if (Near(settings.*field.floatMember, SoundSettings::kUnsetFloat)) {
            // A float cleared for being within the tolerance comes back as the entry's own value,
            // so a round trip can shift it by less than that tolerance.
            settings.*field.floatMember = own.*field.floatMember;
        }
    }
}

// The type code is ignored, here and in the two methods below; the buffer still gets an empty
// text, so callers can read it despite the false result.
bool SoundDataTable::GetCategoryText(TypeCode, char* buffer, const std::size_t size) const {
    support::StrCopy(buffer, "", size);
    return false;
}

std::int32_t SoundDataTable::GetSortInteger(TypeCode) const {
    return 0;
}

bool SoundDataTable::GetName(TypeCode, char* buffer, const std::size_t size) const {
    support::StrCopy(buffer, "", size);
    return false;
}

}  // namespace tessera
