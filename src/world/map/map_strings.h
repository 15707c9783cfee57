#pragma once
// A map's numbered texts. A text field elsewhere in the map holds plain text or a reference: the
// map string prefix followed by a decimal id (world_names.h). The table is stored as a text file
// inside the map archive:
//
//   EF BB BF (byte-order mark), then for each entry in use, in ascending id order:
//   ENTRY <id>\r\n{\r\n<text>\r\n}\r\n
//
// The reader also takes comments ("//" to the end of the line) and stray characters between
// entries, lines ending in LF alone, and ids of up to 9 digits (further digits are dropped). A "}"
// ends a text unless a backslash stands right before it (the backslash stays: nothing is
// unescaped), and up to two line-break characters before the closing "}" are dropped. A text that
// holds a "}" without a backslash before it would be cut there by a reload: storing or saving such
// a text logs a warning.
//
// Ids need not be unique or ordered; lookups take the first entry with the id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

class MapStrings {
  public:
    struct Entry {
        std::int32_t id = 0;
        // Non-zero when some field of the map refers to the entry; only such entries are saved.
        std::int32_t inUse = 0;
        std::string text;
    };
    using IdPair = std::pair<std::int32_t, std::int32_t>;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }

    // Loads baseName (its extension replaced by the strings extension) through the data archives
    // and appends its entries; 0 (table unchanged) when the file cannot be read.
    int Load(const char* baseName);
    // Appends the entries of a strings file's bytes (a leading byte-order mark is skipped).
    void Parse(const char* data, std::size_t size);
    // Writes the entries in use to baseName with the strings extension, whole. 1 without writing
    // when no entry is in use; 0 when the file cannot be written.
    int Save(const char* baseName) const;
    // The bytes Save writes.
    std::string Format() const;

    // 1 for an empty table; one above the largest id while that is below 999; else the lowest id
    // from 0 that no entry has, below the entry count (the count itself when all are taken).
    std::int32_t NextFreeId() const;
    // -1 when no entry has the id or the text.
    int FindIndex(std::int32_t id) const;
    std::int32_t FindByText(const char* text) const;
    // A new entry with NextFreeId, not in use; returns its id.
    std::int32_t Add(const char* text);
    // The last entry takes the removed entry's place. Returns the index that was freed, -1 when no
    // entry has the id.
    int Remove(std::int32_t id);
    // Nothing when no entry has the id.
    void SetText(std::int32_t id, const char* text);
    // "" and 0 when no entry has the id.
    const char* GetText(std::int32_t id) const;
    std::size_t GetTextLength(std::int32_t id) const;
    void SetInUse(std::int32_t id, std::int32_t value);
    void ClearInUse();
    int CountInUse() const;

    // The id of a reference (its leading digits; none gives 0), -1 for a text that is no reference.
    static std::int32_t ParseReference(const char* text);
    static void FormatReference(std::int32_t id, char* buffer, std::size_t size);
    // A field that is a reference gets the entry's text (an unknown id gives ""), bounded by size.
    void ResolveReference(char* field, std::size_t size) const;
    // Stores a non-empty text: into the entry that oldValue refers to when it is a reference to an
    // existing entry; else (unless alwaysNew) into the first entry with the same text; else into a
    // new entry. With wantReference the text buffer is overwritten by the entry's reference. Returns
    // the id, or -1 for an empty text.
    std::int32_t Store(char* text, const char* oldValue, bool wantReference, std::size_t size,
                       bool alwaysNew);
    // For each (old, new) pair in order, the first entry with the old id takes the new id.
    void RenumberIds(const std::vector<IdPair>& pairs);
    // 1 when every entry of referencing that is in use has an entry in table; otherwise shows one
    // message listing the missing ids and returns 0.
    static int FindMissing(const MapStrings& referencing, const MapStrings& table);
    void Clear() { entries_.clear(); }

    // False when a reload would cut the text: it holds a "}" without a backslash right before it.
    static bool SurvivesReload(const std::string& text);

  private:
    Entry* Find(std::int32_t id);
    const Entry* Find(std::int32_t id) const;

    std::vector<Entry> entries_;
};

}  // namespace tessera
