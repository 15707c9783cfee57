/*
 * Keeps the script's global variables in one list of records, addressed by index and found by a
 * linear search on the name. A name's prefix decides whether a record belongs to the saved block,
 * and WriteStream and ReadStream both apply that test. Reading goes through Add, so stored records
 * meet the same clash checks as new ones. The modified_ mark is set by some of the edits and
 * cleared once a block has been read or written.
 */
#include "editor/triggers/trigger_variables.h"

#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_text.h"
#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"

namespace tessera {

namespace names = trigger_names;
using platform::objects::MemoryStream;

namespace {

// A stored record: name, type and initial value texts (a byte each at least) and two words (a
// third from block version 1).
constexpr std::uint32_t kSmallestRecordBytes = 3 + 2 * 4;

}  // namespace

// The result indexes kGeneratedKindPrefixes. A name with the global prefix but none of the four
// kind prefixes also gives -1, so -1 alone does not mean that the variable is saved.
int TriggerVariableList::GetGeneratedKind(const std::string_view name) {
    if (!name.starts_with(names::kGlobalNamePrefix)) return -1;
    const std::string_view rest = name.substr(std::string_view(names::kGlobalNamePrefix).size());
    for (int kind = 0; kind < 4; ++kind) {
        if (rest.starts_with(names::kGeneratedKindPrefixes[kind])) return kind;
    }
    return -1;
}

bool TriggerVariableList::IsSaved(const std::string_view name) {
    return !name.starts_with(names::kGlobalNamePrefix);
}

// Leaves modified_ as it was in both cases.
void TriggerVariableList::Clear(const bool keep) {
    if (!keep) {
        records_.clear();
        return;
    }
    std::erase_if(records_, [](const TriggerVariable& record) {
        const int kind = GetGeneratedKind(record.name);
        const bool objectVariable = kind == names::kGeneratedRegion || kind == names::kGeneratedCamera ||
                                    kind == names::kGeneratedSound;
        // With keep set, a user's record goes even if its name looks generated, and so do the
        // variables generated for triggers.
        return record.userDefined || !objectVariable;
    });
}

int TriggerVariableList::Add(const std::string_view name, const std::string_view type, const bool userDefined,
                             const bool mark) {
    // Generated names are made whole from their objects' names and never stored; a user's name
    // lives in its field.
    const std::string stored = userDefined ? FieldText(name, names::kVariableNameSize) : std::string(name);
    // Name and type are brought to their stored form before the search, so that they are compared
    // with records kept in the same form.
    const std::string storedType = FieldText(type, names::kVariableTypeSize);
    const int existing = Find(stored);
    if (existing >= 0) {
        const TriggerVariable& record = GetRecord(existing);
        // The type is checked first, so a record that differs in both type and kind gives only the
        // type message.
        if (record.type != storedType) {
            ShowTriggerMessage(names::kVariableTypeClashKey, {stored, storedType, record.type});
            return -1;
        }
        if (record.userDefined == userDefined) return existing;
        ShowTriggerMessage(names::kVariableKindClashKey, {stored});
        return -1;
    }
    TriggerVariable record;
    record.userDefined = userDefined;
    record.type = storedType;
    record.name = stored;
    records_.push_back(std::move(record));
    // Only a new record can set the mark; finding an existing one returns earlier and leaves the
    // list unmarked.
    if (mark) modified_ = true;
    return GetCount() - 1;
}

void TriggerVariableList::Remove(const std::string_view name) {
    const int index = Find(name);
    if (index < 0) return;
    // Later records move down by one, so indices past this one that a caller holds no longer fit.
    records_.erase(records_.begin() + index);
    modified_ = true;
}

int TriggerVariableList::Find(const std::string_view name) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetRecord(i).name == name) return i;
    }
    return -1;
}

int TriggerVariableList::FindOfType(const std::string_view type, int n) const {
    for (int i = 0; i < GetCount(); ++i) {
        // n is counted down only on records of the type, since && skips the right side otherwise.
        // For types integer, unit, integer and n = 1, index 0 lowers n to 0 and index 2 is
        // returned.
        if (GetRecord(i).type == type && n-- == 0) return i;
    }
    return -1;
}

void TriggerVariableList::SetInitialValue(const int index, const char* const text) {
    TriggerVariable& record = records_[static_cast<std::size_t>(index)];
    // Null and empty text differ: null removes the value, while "" leaves a record that has an
    // initial value, an empty one.
    record.hasInitialValue = text != nullptr;
    record.initialValue = text != nullptr ? FieldText(text, names::kInitialValueSize) : std::string();
    modified_ = true;
}

void TriggerVariableList::SetName(const int index, const std::string_view name) {
    // Stores the name whole, without the field form Add gives user names. Find returns the first
    // match, so the caller has to keep names distinct.
    records_[static_cast<std::size_t>(index)].name = name;
}

void TriggerVariableList::SetType(const int index, const std::string_view type) {
    records_[static_cast<std::size_t>(index)].type = FieldText(type, names::kVariableTypeSize);
}

void TriggerVariableList::SetArray(const int index, const bool isArray) {
    records_[static_cast<std::size_t>(index)].isArray = isArray;
}

std::string TriggerVariableList::GetDeclaredName(const int index) const {
    const TriggerVariable& record = GetRecord(index);
    // A generated name already carries the global prefix and is declared as it stands.
    return record.userDefined ? names::kUserVariablePrefix + record.name : record.name;
}

bool TriggerVariableList::ReadStream(MemoryStream& stream) {
    const std::uint32_t blockVersion = stream.ReadUInt32();
    if (blockVersion > names::kVariableBlockVersion) {
        stream.MarkFailed();
        return false;
    }
    std::uint32_t count = 0;
    // A record takes at least 3 + 2 * 4 = 11 bytes, the size given here for judging the count.
    if (!ReadCount(stream, kSmallestRecordBytes, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        char name[names::kVariableNameSize];
        char type[names::kVariableTypeSize];
        char initialValue[names::kInitialValueSize];
        stream.ReadText(name, sizeof name);
        stream.ReadText(type, sizeof type);
        const bool userDefined = stream.ReadInt32() != 0;
        const bool isArray = stream.ReadInt32() != 0;
        // Version 0 has no such word; there a non-empty text itself means that the variable has a
        // value.
        const std::int32_t hasValueWord = blockVersion >= 1 ? stream.ReadInt32() : 0;
        stream.ReadText(initialValue, sizeof initialValue);
        // Checked before the record is added, so one cut short never enters the list; those read
        // before it stay.
        if (stream.Failed()) return false;
        const bool hasInitialValue = blockVersion >= 1 ? hasValueWord != 0 : initialValue[0] != '\0';
        // Skipped only after all its fields are read, which leaves the stream at the next record.
        if (!IsSaved(name)) continue;
        const int index = Add(name, type, userDefined, true);
        // A clash with a record already in the list drops this one and reading goes on.
        if (index < 0) continue;
        if (hasInitialValue) SetInitialValue(index, initialValue);
        SetArray(index, isArray);
    }
    // Add and SetInitialValue marked the list while filling it, though loading is no edit.
    modified_ = false;
    return true;
}

void TriggerVariableList::WriteStream(MemoryStream& stream) {
    stream.WriteUInt32(names::kVariableBlockVersion);
    std::int32_t count = 0;
    // The count precedes the records, so it must use the same test as the loop below, or a reader
    // would stop early or run past the block.
    for (const TriggerVariable& record : records_) count += IsSaved(record.name) ? 1 : 0;
    stream.WriteInt32(count);
    for (const TriggerVariable& record : records_) {
        if (!IsSaved(record.name)) continue;
        stream.WriteText(record.name.c_str());
        stream.WriteText(record.type.c_str());
        stream.WriteInt32(record.userDefined ? 1 : 0);
        stream.WriteInt32(record.isArray ? 1 : 0);
        stream.WriteInt32(record.hasInitialValue ? 1 : 0);
        stream.WriteText(record.initialValue.c_str());
    }
    modified_ = false;
}

}  // namespace tessera
