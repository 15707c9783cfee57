#pragma once
// Whether two loads hold the same strings and definition trees, value for value: what a written
// file must read back to.

#include <string>

namespace tessera {

class DefinitionBase;
class DefinitionStringTable;
class DefinitionTable;

// False with the first difference described in `why` (when given).
bool SameDefinitionTree(const DefinitionBase& a, const DefinitionBase& b, std::string* why);
bool SameDefinitionTables(const DefinitionStringTable& stringsA, const DefinitionTable& definitionsA,
                          const DefinitionStringTable& stringsB, const DefinitionTable& definitionsB, std::string* why);

}  // namespace tessera
