/*
 * Adds and looks up named strings and definitions in hash tables, treating a null key as the empty
 * one.
 */
#include "ui/frames/definitions/definition_tables.h"

namespace tessera {

const DefinitionString* DefinitionStringTable::Find(const char* const key) const {
    const auto* const node = table_.Find(key != nullptr ? key : "");
    return node != nullptr ? &node->value : nullptr;
}

DefinitionString* DefinitionStringTable::Find(const char* const key) {
    auto* const node = table_.Find(key != nullptr ? key : "");
    return node != nullptr ? &node->value : nullptr;
}

bool DefinitionStringTable::Add(const char* const key, std::string value, const bool included) {
    return table_.Insert(key != nullptr ? key : "", DefinitionString{std::move(value), included}) != nullptr;
}

DefinitionBase* DefinitionTable::Find(const char* const name) const {
    const auto* const node = table_.Find(name != nullptr ? name : "");
    return node != nullptr ? node->value.get() : nullptr;
}

bool DefinitionTable::Add(std::unique_ptr<DefinitionBase> definition) {
    // A null definition gives the same false as a failed insertion.
    if (!definition) return false;
    // The name is copied before the move, because the pointer is null once moved from and the key
    // must stay valid whatever becomes of the definition.
    const std::string key = definition->Name();
    return table_.Insert(key.c_str(), std::move(definition)) != nullptr;
}

}  // namespace tessera
