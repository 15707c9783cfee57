/*
 * Keeps a map's list of sounds and carries changes over to the trigger variables, the regions and
 * the imported files that go with them. New and loaded sounds both enter through Append, which
 * cuts their texts and declares their variables. The sound table, when there is one, supplies
 * settings: they pass through it on writing and again on reading. Edits set changed_, while
 * writing the stream or loading it successfully clears it.
 */
#include "editor/document/parts/sound_definitions.h"

#include <algorithm>
#include <utility>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/parts/imported_files.h"
#include "editor/document/parts/part_file_io.h"
#include "editor/document/parts/region_layer.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"

namespace tessera {

namespace doc = document_names;
using platform::objects::MemoryStream;

namespace {

// The question when regions use a removed sound, and the message of a rename onto a variable.
constexpr const char* kAmbientQuestionKey = "EDITOR_SOUND_USED_BY_REGIONS";
constexpr const char* kAmbientQuestionEndKey = "EDITOR_SOUND_USED_BY_REGIONS_END";
constexpr const char* kAmbientFirstSeparator = "\n\n";
constexpr const char* kAmbientSeparator = "\n";
constexpr const char* kNameTakenKey = "EDITOR_SOUND_NAME_TAKEN";
// Flags a standard sound of a flagged table entry gains when read from a file without settings.
constexpr std::uint32_t kFlaggedEntrySoundFlags = kSoundPositional | kSoundOptionC;
// Three empty texts and three words.
constexpr std::uint32_t kSmallestSoundBytes = 3 + 12;

// The fourteen settings in their file order: each an int32 or a float32.
template <typename Visit>
void ForEachSetting(SoundSettings& s, Visit&& visit) {
    // Each call passes exactly one pointer that is not null, and its type tells the visitor what
    // to read or write. Reading, writing and IsEqual all go through this list, so a new setting
    // belongs here once, but moving or adding an entry changes the file layout.
    visit(&s.volume, nullptr);
    visit(nullptr, &s.pitch);
    visit(nullptr, &s.pitchVariance);
    visit(&s.priority, nullptr);
    visit(&s.channel, nullptr);
    for (float* const value :
         {&s.minDistance, &s.maxDistance, &s.cutoffDistance, &s.coneInside, &s.coneOutside})
        visit(nullptr, value);
    visit(&s.coneOutsideVolume, nullptr);
    for (float* const value : {&s.coneOrientX, &s.coneOrientY, &s.coneOrientZ}) visit(nullptr, value);
}

// The last place of the size is left out: a size of 100 keeps at most 99 characters. The size must
// be at least 1, since 0 - 1 wraps round to a huge number and nothing would be cut.
std::string Bounded(const std::string& text, const std::size_t size) {
    return text.substr(0, std::min(text.size(), size - 1));
}

// Fills out as it goes, so after a false result it may be half filled; ReadStream then drops its
// whole batch.
bool ReadDefinition(MemoryStream& stream, const std::uint32_t version, SoundDefinition& out) {
    if (!ReadBoundedText(stream, kSoundNameSize, out.name) ||
        !ReadBoundedText(stream, kSoundFileSize, out.file) ||
        !ReadBoundedText(stream, kSoundPresetSize, out.preset))
        return false;
    out.flags = stream.ReadUInt32();
    out.paramA = stream.ReadInt32();
    out.paramB = stream.ReadInt32();
    // Version 0 has no settings in the file; ReadStream takes them from the sound table where the
    // file has an entry.
    if (version >= 1) {
        ForEachSetting(out.settings, [&stream](std::int32_t* const whole, float* const real) {
            if (whole != nullptr)
                *whole = stream.ReadInt32();
            else
                *real = stream.ReadFloat();
        });
    }
    return !stream.Failed();
}

}  // namespace

SoundSettings SoundDefinition::DefaultSoundSettings() {
    SoundSettings s;
    s.volume = 127;
    s.pitch = 1.0f;
    s.pitchVariance = 0.0f;
    s.priority = 8;
    s.channel = 0;
    s.minDistance = 0.0f;
    s.maxDistance = 10000.0f;
    s.cutoffDistance = 3000.0f;
    s.coneInside = 0.0f;
    s.coneOutside = 0.0f;
    s.coneOutsideVolume = 127;
    s.coneOrientX = s.coneOrientY = s.coneOrientZ = 0.0f;
    return s;
}

// Compares every stored field exactly, floats included, without a tolerance. Update relies on this
// to tell a real edit from none.
bool IsEqual(const SoundDefinition& a, const SoundDefinition& b) {
    if (a.name != b.name || a.file != b.file || a.preset != b.preset || a.flags != b.flags ||
        a.paramA != b.paramA || a.paramB != b.paramB)
        return false;
    // ForEachSetting takes settings it could change, so the const arguments are copied first.
    SoundSettings left = a.settings;
    SoundSettings right = b.settings;
    // Both sides are visited in the same order, so equal positions in the two lists stand for the
    // same setting.
    std::vector<std::int32_t> wholes[2];
    std::vector<float> reals[2];
    for (int side = 0; side < 2; ++side) {
        ForEachSetting(side == 0 ? left : right,
                       [&wholes, &reals, side](std::int32_t* const whole, float* const real) {
                           if (whole != nullptr)
                               wholes[side].push_back(*whole);
                           else
                               reals[side].push_back(*real);
                       });
    }
    return wholes[0] == wholes[1] && reals[0] == reals[1];
}

// Any of the three pointers may be null; the steps that need it are then skipped.
SoundDefinitions::SoundDefinitions(DocumentTriggers* const triggers, RegionLayer* const regions,
                                   ImportedFiles* const imports)
    : triggers_(triggers), regions_(regions), imports_(imports) {}

std::string SoundDefinitions::GetDisplayName(const std::int32_t index) const {
    // Only the length of the prefix counts, not its text. If the two parts make 7 characters, an
    // 11-character name shows its last 4, and a name of 7 or fewer shows as empty.
    static const std::size_t prefix = std::char_traits<char>::length(doc::kGlobalNamePrefix) +
                                      std::char_traits<char>::length(doc::kSoundVariablePrefix);
    const std::string& name = Get(index).name;
    return name.size() > prefix ? name.substr(prefix) : std::string();
}

// Case matters here, unlike in SortByName. The first match wins, and -1 means there is none.
std::int32_t SoundDefinitions::FindByName(const std::string& name) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].name == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Does not ask whether the name is already in use: Add does that first, and ReadStream skips the
// question on purpose.
void SoundDefinitions::Append(const SoundDefinition& definition) {
    SoundDefinition stored = definition;
    stored.name = Bounded(definition.name, kSoundNameSize);
    stored.file = Bounded(definition.file, kSoundFileSize);
    stored.preset = Bounded(definition.preset, kSoundPresetSize);
    // The variable is declared with the cut name, so the triggers and the list hold the same text.
    if (triggers_ != nullptr) {
        triggers_->DeclareGlobal(
            stored.name,
            (stored.flags & kSoundMusic) != 0 ? doc::kMusicVariableType : doc::kSoundVariableType, true);
    }
    items_.push_back(std::move(stored));
    changed_ = true;
}

// Returns -1 and adds nothing when the triggers already use the name; otherwise the index of the
// new sound, which is the last one.
std::int32_t SoundDefinitions::Add(const SoundDefinition& definition) {
    if (triggers_ != nullptr && triggers_->IsVariableUsed(definition.name)) return -1;
    Append(definition);
    return GetCount() - 1;
}

bool SoundDefinitions::Remove(const std::int32_t index) {
    const SoundDefinition sound = Get(index);
    if (triggers_ != nullptr && !triggers_->RemoveVariable(sound.name, true, nullptr)) return false;
    if (regions_ != nullptr) {
        // The regions are gathered before anything is asked, so the question can name them all and
        // their sounds are cleared only after consent.
        std::vector<Region*> users;
        for (std::int32_t i = 0; i < regions_->CountRegions(true); ++i) {
            Region* const region = regions_->GetRegion(i);
            if (!region->IsFloating() && region->SoundName() == sound.name) users.push_back(region);
        }
        if (!users.empty()) {
            std::string question = TextOfKey(kAmbientQuestionKey) + kAmbientFirstSeparator;
            for (const Region* const region : users) question += region->Name() + kAmbientSeparator;
            question +=
                std::string(kAmbientSeparator) + TextOfKey(kAmbientQuestionEndKey) + kAmbientSeparator;
            // An answer of 0 means no: the regions keep their sound and the list keeps its entry.
            if (ShowMessageTextStyled(question.c_str(), nullptr, true) == 0) return false;
            for (Region* const region : users) region->SetSoundName("");
            regions_->SetModified(true);
        }
    }
    // Comes after the question, so a refusal leaves the imported file in place.
    if ((sound.flags & kSoundImported) != 0 && imports_ != nullptr) imports_->Remove(sound.file.c_str());
    // Later sounds move down by one, so indexes above this one that a caller holds are no longer
    // right.
    items_.erase(items_.begin() + index);
    changed_ = true;
    return true;
}

bool SoundDefinitions::Update(const std::int32_t index, const SoundDefinition& definition) {
    SoundDefinition& stored = items_[static_cast<std::size_t>(index)];
    // An edit without a difference succeeds but leaves changed_ as it was.
    if (IsEqual(stored, definition)) return true;
    if (definition.name != stored.name && triggers_ != nullptr) {
        // The check comes before any write, so a taken name leaves both the sound and its variable
        // untouched.
        if (triggers_->HasVariable(definition.name)) {
            // The message box resolves string references, not keys: the text is looked up here.
            char text[512];
            StringTable::GetString(kNameTakenKey, text, sizeof text);
            ShowFormattedMessage("%s\n%s", text, definition.name.c_str());
            return false;
        }
        // Must run before the assignment below, because stored still holds the old name that the
        // triggers know.
        triggers_->RenameVariable(stored.name, definition.name);
    }
    stored = definition;
    changed_ = true;
    return true;
}

// The indexes are not checked and must be valid. The list's order is also the order in the file,
// so a swap counts as a change.
void SoundDefinitions::Swap(const std::int32_t a, const std::int32_t b) {
    if (a == b) return;
    std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
    changed_ = true;
}

// Sounds without a name go last. The sort is stable, so names that differ only in case keep their
// order. With two or more sounds the list is marked changed even if it was already in order.
void SoundDefinitions::SortByName() {
    if (items_.size() < 2) return;
    std::stable_sort(items_.begin(), items_.end(), [](const SoundDefinition& a, const SoundDefinition& b) {
        if (a.name.empty() != b.name.empty()) return b.name.empty();
        return platform::support::StrCompareNoCase(a.name.c_str(), b.name.c_str()) < 0;
    });
    changed_ = true;
}

// Gives a file the table does not know the primary extension, and keeps that only if the table
// knows the new path. Without a table both lookups yield -1 and nothing changes.
bool SoundDefinitions::CompleteFileNames() {
    bool any = false;
    for (SoundDefinition& sound : items_) {
        if (TableEntry(sound.file) >= 0) continue;
        const std::string completed = RemoveExtension(sound.file.c_str()) + doc::kPrimarySoundExtension;
        if (TableEntry(completed) < 0) continue;
        sound.file = completed;
        any = true;
    }
    changed_ = changed_ || any;
    return any;
}

bool SoundDefinitions::ResetPitchFromTable() {
    bool any = false;
    for (SoundDefinition& sound : items_) {
        const int entry = TableEntry(sound.file);
        // The test for a negative entry must come first: it keeps table_ from being used when it
        // is null.
        if (entry < 0 || sound.settings.pitch == table_->GetEntry(entry).settings.pitch) continue;
        sound.settings.pitch = table_->GetEntry(entry).settings.pitch;
        any = true;
    }
    changed_ = changed_ || any;
    return any;
}

bool SoundDefinitions::ResetParams() {
    constexpr std::int32_t kDefaultParam = 10;
    bool any = false;
    for (SoundDefinition& sound : items_) {
        // Compared before the assignment below, which would otherwise hide that a value was
        // different.
        any = any || sound.paramA != kDefaultParam || sound.paramB != kDefaultParam;
        sound.paramA = sound.paramB = kDefaultParam;
    }
    changed_ = changed_ || any;
    return any;
}

// Yields -1 both for an unknown file and for a missing table. A result of 0 or more therefore also
// proves that table_ is not null, and callers use it without a further check.
int SoundDefinitions::TableEntry(const std::string& file) const {
    return table_ != nullptr ? table_->FindByPath(file.c_str()) : -1;
}

// An empty list writes no file and still counts as saved.
bool SoundDefinitions::Save(const std::string& baseName) {
    if (items_.empty()) {
        changed_ = false;
        return true;
    }
    MemoryStream stream;
    WriteStream(stream);
    return SavePartStream(baseName, doc::kSoundFileSuffix, stream);
}

// False covers both a part that could not be loaded and one that ReadStream rejects.
bool SoundDefinitions::Load(const char* const baseName) {
    const std::optional<std::string> bytes = LoadPartBytes(baseName, doc::kSoundFileSuffix);
    if (!bytes) return false;
    MemoryStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
    return ReadStream(stream);
}

// The order of the fields must match ReadDefinition, with the settings always included.
void SoundDefinitions::WriteStream(MemoryStream& stream) {
    stream.WriteUInt32(kSoundFileVersion);
    stream.WriteInt32(GetCount());
    for (const SoundDefinition& sound : items_) {
        stream.WriteText(sound.name.c_str());
        stream.WriteText(sound.file.c_str());
        stream.WriteText(sound.preset.c_str());
        stream.WriteUInt32(sound.flags);
        stream.WriteInt32(sound.paramA);
        stream.WriteInt32(sound.paramB);
        // The table works on a copy, so what it takes out for the file stays in the list.
        SoundSettings settings = sound.settings;
        const int entry = TableEntry(sound.file);
        if (entry >= 0) table_->ClearDefaults(entry, settings);
        ForEachSetting(settings, [&stream](std::int32_t* const whole, float* const real) {
            if (whole != nullptr)
                stream.WriteInt32(*whole);
            else
                stream.WriteFloat(*real);
        });
    }
    changed_ = false;
}

// Everything is read into a separate vector first, so a damaged file leaves the present sounds as
// they were.
bool SoundDefinitions::ReadStream(MemoryStream& stream) {
    const std::uint32_t version = stream.ReadUInt32();
    std::uint32_t count = 0;
    // A sound takes at least 15 bytes, so 10 of them need 150. The count is tested against this
    // before it sets the size of the vector below.
    if (stream.Failed() || !ReadCount(stream, kSmallestSoundBytes, count)) {
        ReportDamagedPart(doc::kSoundFileSuffix, "its count does not fit the file");
        return false;
    }
    std::vector<SoundDefinition> read(count);
    for (SoundDefinition& sound : read) {
        if (!ReadDefinition(stream, version, sound)) {
            ReportDamagedPart(doc::kSoundFileSuffix, "it ends inside a sound");
            return false;
        }
        const int entry = TableEntry(sound.file);
        // Newer files carry their own settings and the table only completes them. Version 0 files
        // take all settings from the table and may gain flags; a sound without an entry keeps its
        // initial settings.
        if (version >= 1) {
            if (entry >= 0) table_->ApplyDefaults(entry, sound.settings);
        } else if (entry >= 0) {
            table_->CopySettings(entry, sound.settings);
            if (table_->GetKindFlag(entry) != 0) sound.flags |= kFlaggedEntrySoundFlags;
        }
    }
    items_.clear();
    // The file's sounds are the map's even when its triggers use them: a load must not drop them.
    for (const SoundDefinition& sound : read) Append(sound);
    // Append sets changed_ for each sound, so it can be cleared only after the loop.
    changed_ = false;
    return true;
}

}  // namespace tessera
