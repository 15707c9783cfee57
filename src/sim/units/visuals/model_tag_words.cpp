/*
 * Looks words up in three tables that are filled from the word lists on first use, and class names
 * by a plain scan of their list. Each table sits in its own static slot, empty until its getter
 * fills it and emptied again by its release function. The lookups go through the getters, so they
 * work after a release too. A pointer taken from a getter does not own the table and should not be
 * kept across a release.
 */
#include "sim/units/visuals/model_tag_words.h"

#include <cstring>

#include "sim/units/types/unit_names.h"

namespace tessera {
namespace {

namespace names = unit_names;
using platform::objects::RefPtr;

// Words of a table are single tokens; the separators only matter to token lookups.
constexpr const char* kWordSeparators = " ,";

// Returns the slot itself by reference, so getter and release function work on the same pointer.
RefPtr<StringIntTable>& AttachTable() {
    static RefPtr<StringIntTable> table;
    return table;
}
RefPtr<StringIntTable>& ExtendedTable() {
    static RefPtr<StringIntTable> table;
    return table;
}
RefPtr<StringIntTable>& AnimTable() {
    static RefPtr<StringIntTable> table;
    return table;
}

// A tag is the first four characters of its word.
template <std::size_t N>
StringIntTable* TagTable(RefPtr<StringIntTable>& table, const char* const (&words)[N]) {
    // Filled only while the slot is empty; later calls return the same table.
    if (!table) {
        table = CreateStringIntTable(kWordSeparators);
        for (const char* const word : words)
            table->Add(word, static_cast<std::int32_t>(CodeFromString(word)));
    }
    return table.Get();
}

// Only -1 counts as not found, so other negative values pass through, such as 0x80000000 for
// "off". A word stored with the value -1 would get the fallback.
std::int32_t FindOr(const StringIntTable* table, const char* word, const std::int32_t fallback) {
    if (table == nullptr || word == nullptr) return fallback;
    const std::int32_t value = table->Find(word);
    return value != -1 ? value : fallback;
}

}  // namespace

StringIntTable* GetAttachTagNameTable() {
    return TagTable(AttachTable(), names::kAttachTagWords);
}

StringIntTable* GetExtendedTagNameTable() {
    return TagTable(ExtendedTable(), names::kExtendedTagWords);
}

StringIntTable* GetAnimSequenceNameTable() {
    RefPtr<StringIntTable>& table = AnimTable();
    if (!table) {
        table = CreateStringIntTable(kWordSeparators);
        // Kinds come from the list's own values, not from the letters of the word as tags do.
        for (const names::WordValue& entry : names::kAnimKindWords) table->Add(entry.word, entry.value);
    }
    return table.Get();
}

void ReleaseAttachTagNameTable() {
    AttachTable().Reset();
}

void ReleaseExtendedTagNameTable() {
    ExtendedTable().Reset();
}

void ReleaseAnimSequenceNameTable() {
    AnimTable().Reset();
}

TypeCode LookupAttachTag(const char* word) {
    // Tags are kept in the table as signed numbers; the casts there and back leave the bits
    // unchanged.
    return static_cast<TypeCode>(FindOr(
        GetAttachTagNameTable(), word, static_cast<std::int32_t>(CodeFromString(names::kAttachTagFallback))));
}

TypeCode LookupExtendedTag(const char* word) {
    return static_cast<TypeCode>(
        FindOr(GetExtendedTagNameTable(), word,
               static_cast<std::int32_t>(CodeFromString(names::kExtendedTagFallback))));
}

std::int32_t LookupAnimKind(const char* word) {
    return FindOr(GetAnimSequenceNameTable(), word, names::kAnimKindFallback);
}

// Scans the list on every call and keeps no table, so there is nothing to release.
std::int32_t LookupTypeClassName(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    for (const names::WordValue& entry : names::kTypeClassNames) {
        if (std::strcmp(entry.word, text) == 0) return entry.value;
    }
    return 0;
}

}  // namespace tessera
