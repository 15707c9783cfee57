#pragma once
// One shared copy of each distinct name, so that objects carrying the same name share one text and
// compare names by identity. Names compare without regard to letter case; the text kept is the one
// first interned. The table holds no reference: a name stays interned exactly as long as somebody
// holds it.

#include <string>

#include "base/hash_table.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class InternedNameTable;

class InternedName final : public platform::objects::RefObject {
  public:
    const char* GetText() const { return text_.c_str(); }

  private:
    friend class InternedNameTable;
    using Table = HashTable<NoCaseTextRefKey, InternedName*>;

    InternedName(InternedNameTable* table, const char* text) : table_(table), text_(text) {}
    ~InternedName() override;

    InternedNameTable* table_;  // null once the table is gone
    Table::Node* node_ = nullptr;
    std::string text_;
};

class InternedNameTable {
  public:
    InternedNameTable() = default;
    InternedNameTable(const InternedNameTable&) = delete;
    InternedNameTable& operator=(const InternedNameTable&) = delete;
    // Names still held outlive the table; they just stop being found.
    ~InternedNameTable();

    // The interned name equal to `text`, made when there is none; null when memory runs out.
    platform::objects::RefPtr<InternedName> Intern(const char* text);
    // The interned copy of the text (no reference added), or null.
    const char* Find(const char* text) const;
    bool IsEmpty() const { return names_.IsEmpty(); }

  private:
    friend class InternedName;
    InternedName::Table names_{"InternedName"};
};

// The program's table, made on first use; destroying it lets a test start again.
InternedNameTable& GetInternedNames();
void DestroyInternedNames();

platform::objects::RefPtr<InternedName> InternName(const char* text);
const char* FindInternedName(const char* text);

}  // namespace tessera
