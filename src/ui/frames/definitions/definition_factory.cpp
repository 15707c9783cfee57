/*
 * Makes definitions from type names, which are looked up by their hash. One table holds the
 * registered names and another the aliases; both are static, shared by every load, and live until
 * they are cleared. A hash is tried as a built-in type first and as an alias second, and an alias
 * yields its built-in base with the alias's own hash and values put over it. Names have to be
 * registered before `TypeNameHash` knows them.
 */
#include "ui/frames/definitions/definition_factory.h"

#include <new>
#include <string>

#include "base/hash_table.h"
#include "platform/support/hash.h"
#include "ui/frames/definitions/default_error_sink.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/definitions/frame_definition_classes.h"
#include "ui/frames/definitions/object_definition.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

// The type each built-in type derives from (-1 for the root).
constexpr int kParentType[kDefinitionTypeCount] = {
    -1, 0, 4, 2, 1, 1, 2, 19, 3, 2, 2, 2, 1, 11, 2, 6, 2, 4, 1, 1, 1, 2, 2, 2, 2, 2, 1, 0, 27, 27, 29, 27, 27,
};

// For an alias `builtIn` holds the index of the type it stands for, -1 when that type is not built
// in.
struct TypeNameEntry {
    int builtIn = -1;
    std::string name;
};
// `baseHash` is 0 when the base name was not registered; `baseName` is kept for the error message.
struct AliasEntry {
    std::uint32_t baseHash = 0;
    std::string baseName;
    FrameCreator creator = nullptr;
    std::uint32_t value = 0;
    std::uint32_t secondValue = 0;
};

// Built on first use, so registering works however early it is called.
IntHashTable<TypeNameEntry>& TypeNames() {
    static IntHashTable<TypeNameEntry> table("TypeNameTable");
    return table;
}
IntHashTable<AliasEntry>& Aliases() {
    static IntHashTable<AliasEntry> table("TypeAliasTable");
    return table;
}

std::uint32_t Hash(const char* const name) {
    return platform::support::HashString(name);
}

// The first registration of a name stays. A repeated call changes nothing and returns the same
// hash, which lets `RegisterBuiltInTypeNames` run any number of times.
std::uint32_t RegisterTypeName(const char* const name, const int builtIn) {
    const std::uint32_t hash = Hash(name);
    if (TypeNames().Find(hash) == nullptr) TypeNames().Insert(hash, TypeNameEntry{builtIn, name});
    return hash;
}

// Hashes the built-in names themselves and does not need the name table, so it works after that
// table was cleared.
int BuiltInIndexOfHash(const std::uint32_t hash) {
    for (int i = 0; i < kDefinitionTypeCount; ++i) {
        if (Hash(names::kTypeNames[i]) == hash) return i;
    }
    return -1;
}

bool RegisterAliases(const TypeAliasRecord* const records, const int count, DefinitionErrorSink* sink,
                     const bool frames) {
    // The built-in names must be in the table first, or `TypeNameHash` would give 0 for the base
    // types below.
    RegisterBuiltInTypeNames();
    if (sink == nullptr) sink = &DefaultDefinitionErrorSink();
    if (records == nullptr || count <= 0) {
        sink->Report("no type aliases to register");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const TypeAliasRecord& record = records[i];
        // A record without an alias name is skipped without a report and the rest still count.
        if (record.alias == nullptr || record.alias[0] == '\0') continue;
        const std::uint32_t hash = RegisterTypeName(record.alias, BuiltInTypeIndex(record.baseType));
        auto* node = Aliases().Find(hash);
        if (node != nullptr) {
            sink->Report("type alias \"%s\" registered twice", record.alias);
        } else {
            node = Aliases().Insert(hash);
            if (node == nullptr) return false;
        }
        AliasEntry& entry = node->value;
        entry.baseHash = TypeNameHash(record.baseType);
        entry.baseName = record.baseType != nullptr ? record.baseType : "";
        entry.secondValue = record.secondValue;
        // Only the field of its own kind is written, so a name registered both as a frame and as
        // an object alias keeps both values.
        if (frames) {
            entry.creator = record.creator;
        } else {
            entry.value = record.value;
        }
    }
    return true;
}

}  // namespace

std::uint32_t DefinitionClassFlags(const int typeIndex) {
    std::uint32_t flags = 0;
    // Climbs the parents and collects their bits: type 3 goes 3, 2, 4, 1, 0 and gives 0x1F. Type
    // 32 is left out because shifting a 32-bit value by 32 is undefined, so it has exactly the
    // bits of its parent 27, 0x08000001. An index out of range gives 0.
    for (int type = typeIndex; type >= 0 && type < kDefinitionTypeCount; type = kParentType[type]) {
        if (type < 32) flags |= 1u << type;
    }
    return flags;
}

int BuiltInTypeIndex(const char* const name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < kDefinitionTypeCount; ++i) {
        if (hash_keys::TextEqualNoCase(names::kTypeNames[i], name)) return i;
    }
    return -1;
}

void RegisterBuiltInTypeNames() {
    for (int i = 0; i < kDefinitionTypeCount; ++i) RegisterTypeName(names::kTypeNames[i], i);
}

std::uint32_t TypeNameHash(const char* const name) {
    if (name == nullptr) return 0;
    const std::uint32_t hash = Hash(name);
    return TypeNames().Find(hash) != nullptr ? hash : 0;
}

// The text belongs to the table entry and is gone once the tables are cleared.
const char* TypeNameText(const std::uint32_t hash) {
    const auto* const node = TypeNames().Find(hash);
    return node != nullptr ? node->value.name.c_str() : nullptr;
}

std::unique_ptr<DefinitionBase> CreateBuiltInDefinition(const int typeIndex) {
    // The range is tested first, so a refused index does not count towards the load's cap.
    if (typeIndex < 0 || typeIndex >= kDefinitionTypeCount || !CountDefinitionMade()) return nullptr;
    const std::uint32_t flags = DefinitionClassFlags(typeIndex);
    std::unique_ptr<DefinitionBase> definition;
    if ((flags & kFrameDefinitionBit) != 0) {
        definition = MakeFrameDefinition(typeIndex, flags);
    } else if ((flags & kObjectDefinitionBit) != 0) {
        definition.reset(new (std::nothrow) ObjectDefinition(typeIndex, flags));
    } else {
        definition.reset(new (std::nothrow) DefinitionBase(typeIndex, flags));
    }
    if (definition) definition->SetTypeNameHash(Hash(names::kTypeNames[typeIndex]));
    return definition;
}

std::unique_ptr<DefinitionBase> CreateDefinitionByTypeHash(const std::uint32_t hash, const char* const typeName,
                                                           DefinitionErrorSink* sink, const int line) {
    if (sink == nullptr) sink = &DefaultDefinitionErrorSink();
    const int builtIn = BuiltInIndexOfHash(hash);
    if (builtIn >= 0) return CreateBuiltInDefinition(builtIn);
    const auto* const alias = Aliases().Find(hash);
    if (alias == nullptr) {
        const char* const registered = TypeNameText(hash);
        ReportDefinitionError(*sink, line, "unknown definition type \"%s\"",
                              typeName != nullptr ? typeName : (registered != nullptr ? registered : ""));
        return nullptr;
    }
    // Only one step is followed: an alias that stands for another alias is reported here, not
    // resolved.
    const int base = BuiltInIndexOfHash(alias->value.baseHash);
    if (base < 0) {
        ReportDefinitionError(*sink, line, "type \"%s\" stands for \"%s\", which is not a built-in type",
                              typeName != nullptr ? typeName : "", alias->value.baseName.c_str());
        return nullptr;
    }
    std::unique_ptr<DefinitionBase> definition = CreateBuiltInDefinition(base);
    if (!definition) return nullptr;
    // Replaces the hash of the base type, so the definition keeps the name it was asked for by.
    definition->SetTypeNameHash(hash);
    if (auto* const frame = dynamic_cast<FrameDefinition*>(definition.get())) {
        frame->frameCreator = alias->value.creator;
    } else if (auto* const object = dynamic_cast<ObjectDefinition*>(definition.get())) {
        object->objectValue = alias->value.value;
        // An object registration stores no creator; this one is null unless the same name is also
        // a frame alias.
        object->objectCreator = alias->value.creator;
    }
    return definition;
}

bool RegisterFrameTypeAliases(const TypeAliasRecord* const records, const int count, DefinitionErrorSink* const sink) {
    return RegisterAliases(records, count, sink, true);
}

bool RegisterObjectTypeAliases(const TypeAliasRecord* const records, const int count, DefinitionErrorSink* const sink) {
    return RegisterAliases(records, count, sink, false);
}

// `TypeNameHash` gives 0 even for built-in types from here until they are registered again.
void ClearTypeTables() {
    TypeNames().RemoveAll();
    Aliases().RemoveAll();
}

}  // namespace tessera
