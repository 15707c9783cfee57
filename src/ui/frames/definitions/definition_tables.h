#pragma once
// The two tables a load fills: named strings and top-level definitions, both keyed by name
// without regard to case, kept in insertion order, and answering a lookup with the entry added
// first.

#include <memory>
#include <string>

#include "base/hash_table.h"
#include "ui/frames/definitions/definition_base.h"

namespace tessera {

struct DefinitionString {
    std::string value;
    bool included = false;
};

// What both tables share: entries by name in insertion order, the first of a name found first.
template <typename Value>
class NamedEntryTable {
  public:
    using Table = TextHashTable<Value>;

    explicit NamedEntryTable(const char* tag) : table_(tag, ChainOrder::kAppend) {}
    void Clear() { table_.RemoveAll(); }
    std::size_t Count() const { return table_.Count(); }
    bool IsEmpty() const { return table_.IsEmpty(); }
    Table& Entries() { return table_; }
    const Table& Entries() const { return table_; }

  protected:
    Table table_;
};

class DefinitionStringTable : public NamedEntryTable<DefinitionString> {
  public:
    DefinitionStringTable() : NamedEntryTable("DefinitionStringTable") {}
    const DefinitionString* Find(const char* key) const;
    DefinitionString* Find(const char* key);
    // Adds an entry (never looking for one of the same key); false when memory runs out.
    bool Add(const char* key, std::string value, bool included = false);
};

class DefinitionTable : public NamedEntryTable<std::unique_ptr<DefinitionBase>> {
  public:
    DefinitionTable() : NamedEntryTable("DefinitionTable") {}
    DefinitionBase* Find(const char* name) const;
    // Adds the definition under its name; false (the definition destroyed) when memory runs out.
    bool Add(std::unique_ptr<DefinitionBase> definition);
};

}  // namespace tessera
