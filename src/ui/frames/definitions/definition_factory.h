#pragma once
// Turns a type name into a new definition: the 33 built-in types with their classes and class
// bits, the table of type names, and the aliases the program adds (a built-in type plus a value of
// its own: for frames the creator of the frame).

#include <cstdint>
#include <memory>

namespace tessera {

class DefinitionBase;
class DefinitionErrorSink;

// Makes the frame of a definition: (parent `Frame*`, identifier, order value) -> the new frame as
// a `Frame*` holding one reference for the caller, or null.
using FrameCreator = void* (*)(void* parent, std::int32_t identifier, std::int32_t orderValue);

struct TypeAliasRecord {
    const char* alias;
    const char* baseType;
    FrameCreator creator;      // frame aliases
    std::uint32_t value;       // object aliases
    std::uint32_t secondValue;
};

// The class bits of a built-in type: its own bit and those of every type it derives from (type 32
// has no bit of its own).
std::uint32_t DefinitionClassFlags(int typeIndex);
// -1 when the name (compared without regard to case) is not built in.
int BuiltInTypeIndex(const char* name);

void RegisterBuiltInTypeNames();
// The hash of a registered name, 0 when it is not registered.
std::uint32_t TypeNameHash(const char* name);
// The registered name of a hash, or null.
const char* TypeNameText(std::uint32_t hash);
// A new empty definition of a built-in type (null when memory runs out or the load's cap is
// reached).
std::unique_ptr<DefinitionBase> CreateBuiltInDefinition(int typeIndex);
// A new definition for a type name hash (a built-in name or an alias); null, reported with
// `typeName` for the message and `line`, when the type is unknown or its alias has no built-in base.
std::unique_ptr<DefinitionBase> CreateDefinitionByTypeHash(std::uint32_t hash, const char* typeName,
                                                           DefinitionErrorSink* sink, int line);

// False (reported) for missing records; an alias given twice keeps one entry with the later
// record's values.
bool RegisterFrameTypeAliases(const TypeAliasRecord* records, int count, DefinitionErrorSink* sink);
bool RegisterObjectTypeAliases(const TypeAliasRecord* records, int count, DefinitionErrorSink* sink);

// Empties the type name and alias tables.
void ClearTypeTables();

}  // namespace tessera
