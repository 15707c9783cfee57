#include "objectdata/sound_data_table.h"

#include <algorithm>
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
    std::int32_t SoundSettings::*intMember;
    float SoundSettings::*floatMember;
};
constexpr SettingField I(std::int32_t SoundSettings::*member) {
    return {member, nullptr};
}
constexpr SettingField F(float SoundSettings::*member) {
    return {nullptr, member};
}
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
    return text != nullptr && text[0] != '\0' && text[0] != '_';
}

std::string Cut(const char* text, const std::size_t fieldSize) {
    const std::string whole = text != nullptr ? text : "";
    return whole.substr(0, fieldSize - 1);
}

}  // namespace

SoundDataTable::SoundDataTable() {
    for (const char* const name : names::kSoundTableFiles) {
        RefPtr<DataTableFile> file = LoadDataTableFile(name, false);
        if (!file) continue;
        LoadFile(*file);
        DataTableFile::Release(std::move(file));
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const SoundEntry& a, const SoundEntry& b) {
        const int byFolder = CompareTextEmptyLast(a.folder.c_str(), b.folder.c_str(), false);
        if (byFolder != 0) return byFolder < 0;
        return CompareTextEmptyLast(a.files.front().c_str(), b.files.front().c_str(), false) < 0;
    });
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

    for (int rowIndex = 1; rowIndex < file.GetRowCount(); ++rowIndex) {
        const DataTableRowRef row = file.GetRowAt(rowIndex);
        const char* const name = DataTableFile::GetText(row.Get(), nameColumn.Get());
        const char* const folderText = DataTableFile::GetText(row.Get(), folderColumn.Get());
        const char* const fileList = DataTableFile::GetText(row.Get(), filesColumn.Get());
        if (!Usable(name) || !Usable(folderText) || !Usable(fileList)) continue;

        SoundEntry entry;
        char folder[SoundEntry::kFolderSize];
        support::StrCopy(folder, folderText, sizeof folder);
        const std::size_t length = std::strlen(folder);
        if (folder[length - 1] != '\\') support::StrAppend(folder, "\\", sizeof folder);
        entry.folder = folder;
        entry.name = Cut(name, SoundEntry::kNameSize);
        entry.effectText =
            Cut(DataTableFile::GetText(row.Get(), effectColumn.Get()), SoundEntry::kEffectSize);

        const char* cursor = fileList;
        char fileName[kGameTextSize];
        while (support::StrTokenize(&cursor, fileName, sizeof fileName, names::kSoundFileSeparator) > 0) {
            char path[kGameTextSize];
            support::StrPrintF(path, sizeof path, names::kSoundPathFormat, folder, fileName);
            // A file is given to the first entry that lists it; a missing one is not remembered.
            if (takenPaths_.Find(path) != nullptr || !support::FileExists(path)) continue;
            entry.files.push_back(Cut(fileName, SoundEntry::kFileNameSize));
            takenPaths_.Insert(path);
        }
        if (entry.files.empty()) continue;

        for (std::size_t i = 0; i < kSettingFields.size(); ++i) {
            const SettingField& field = kSettingFields[i];
            const DataTableColumnHandle* const column = settingColumns[i].Get();
            if (field.intMember != nullptr) {
                entry.settings.*field.intMember = DataTableFile::GetInt(row.Get(), column);
            } else {
                const float value = DataTableFile::GetFloat(row.Get(), column);
                entry.settings.*field.floatMember =
                    value == 0.0f && field.floatMember == kOneWhenZero ? 1.0f : value;
            }
        }
        const char* const kind = DataTableFile::GetText(row.Get(), kindColumn.Get());
        entry.kindFlag = ContainsText(kind, names::kSoundStreamWord, true) ? 1 : 0;
        entries_.push_back(std::move(entry));
    }
}

void SoundDataTable::AddText(const char* /*key*/, const char* value, void* user) {
    static_cast<SoundDataTable*>(user)->texts_.push_back(Cut(value, kTextSize));
}

void SoundDataTable::AddLabel(const char* key, const char* /*value*/, void* user) {
    auto* const table = static_cast<SoundDataTable*>(user);
    Label label;
    label.value = StringTable::GetInt(names::kSoundLabelSection, key, 0);
    char text[kLabelSize] = {};
    StringTable::GetText(names::kSoundLabelSection, key, text, sizeof text, 1);
    label.label = text;
    table->labels_.push_back(std::move(label));
}

void SoundDataTable::IndexEntries() {
    for (std::size_t n = 0; n < entries_.size(); ++n) {
        const SoundEntry& entry = entries_[n];
        if (entryByName_.Find(entry.name.c_str()) == nullptr)
            entryByName_.Insert(entry.name.c_str(), static_cast<int>(n));
        for (const std::string& file : entry.files) {
            char joined[kGameTextSize];
            support::StrPrintF(joined, sizeof joined, names::kSoundPathFormat, entry.folder.c_str(),
                               file.c_str());
            if (entryByPath_.Find(joined) == nullptr) entryByPath_.Insert(joined, static_cast<int>(n));
        }
    }
}

int SoundDataTable::FindByName(const char* name) const {
    const auto* const node = entryByName_.Find(name != nullptr ? name : "");
    return node != nullptr ? node->value : -1;
}

int SoundDataTable::FindByPath(const char* path) const {
    const auto* const node = entryByPath_.Find(path != nullptr ? path : "");
    return node != nullptr ? node->value : -1;
}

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
            settings.*field.floatMember = own.*field.floatMember;
        }
    }
}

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
