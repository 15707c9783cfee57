#pragma once
// Reads one definition: header, inheritance clause, attribute block and (through the
// child-definition attribute) nested definitions. Which keywords a type admits is the attribute
// table: a type admits its own rows and those of every type it derives from.

#include <cstdint>
#include <string>

namespace tessera {

class DefinitionBase;
class DefinitionTable;
class TokenReader;

// Reads the attribute's values and its closing ","; false ends the definition's block.
using AttributeReader = bool (*)(int keyword, TokenReader& reader, DefinitionBase& definition,
                                 DefinitionTable* table);

struct AttributeRow {
    int typeIndex;
    int keyword;
    AttributeReader reader;
    bool repeatable;
    bool required;
};

// Reads one definition from its type name on (the Define keyword is read). With a parent the
// definition becomes its child, else it is entered in the table (or, with no table, in the
// load's own). Answers the definition (owned by its parent or table), or null when the
// statement failed.
DefinitionBase* ParseDefinition(TokenReader& reader, DefinitionBase* parent, DefinitionTable* table);

// The child-definition attribute.
bool ParseChildDefinitionAttribute(int keyword, TokenReader& reader, DefinitionBase& definition,
                                   DefinitionTable* table);

// The type name hash recorded for a definition name (the type it was declared with last), or 0.
std::uint32_t RecordedDefinitionType(const char* name);
void ClearDefinitionNameTable();

// The admitted rows of a type, in table order, the first row of a keyword winning.
int AdmittedAttributeCount(int typeIndex);

}  // namespace tessera
