/*
 * Keeps a table of names that point back to it, and lets either side go first. A name's destructor
 * takes its node out of the table; the table's destructor clears the back pointers of names still
 * held, so they later skip that step.
 */
#include "base/interned_name.h"

#include <memory>

namespace tessera {

namespace {

std::unique_ptr<InternedNameTable>& TableSlot() {
    static std::unique_ptr<InternedNameTable> table;
    return table;
}

}  // namespace

InternedName::~InternedName() {
    if (table_ != nullptr) table_->names_.DeleteNode(node_);
}

InternedNameTable::~InternedNameTable() {
    for (auto* node : names_) {
        node->value->table_ = nullptr;
        node->value->node_ = nullptr;
    }
}

platform::objects::RefPtr<InternedName> InternedNameTable::Intern(const char* text) {
    // Null and the empty text share one name.
    if (text == nullptr) text = "";
    if (const auto* node = names_.Find(text)) return platform::objects::RefPtr<InternedName>(node->value);
    auto* name = new InternedName(this, text);
    // The key is the name's own text, not the caller's, which may be gone after the call.
    name->node_ = names_.Insert(name->GetText(), name);
    if (name->node_ == nullptr) {
        // Keeps the destructor from deleting a node that was never inserted.
        name->table_ = nullptr;
        platform::objects::RefPtr<InternedName> drop(name);  // its only reference goes here
        return nullptr;
    }
    return platform::objects::RefPtr<InternedName>(name);
}

const char* InternedNameTable::Find(const char* text) const {
    const auto* node = names_.Find(text != nullptr ? text : "");
    return node != nullptr ? node->value->GetText() : nullptr;
}

InternedNameTable& GetInternedNames() {
    auto& table = TableSlot();
    if (!table) table = std::make_unique<InternedNameTable>();
    return *table;
}

void DestroyInternedNames() {
    TableSlot().reset();
}

platform::objects::RefPtr<InternedName> InternName(const char* text) {
    return GetInternedNames().Intern(text);
}

const char* FindInternedName(const char* text) {
    return GetInternedNames().Find(text);
}

}  // namespace tessera
