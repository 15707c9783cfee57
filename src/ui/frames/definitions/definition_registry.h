#pragma once
// The process-wide store of what the definition files say: every named definition and string,
// the frame creators callers register for particular definition names, and the hook that may
// rewrite file names while a definition is applied.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/port.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/frame_definition.h"

namespace tessera {

class DefinitionBase;
class DefinitionErrorSink;
class DefinitionStringTable;
class DefinitionTable;

struct CreatorRecord {
    const char* name;
    FrameCreator creator;
    std::uint32_t value;
};

// Empties the strings, definitions, layers and styles and loads the list file; registered
// creators, type aliases and the hook stay. True when the last listed file was read.
bool LoadDefinitionFiles(const char* listFile, DefinitionErrorSink* sink);
// Empties everything, creators included, and the language's own tables.
void ClearDefinitionRegistry();

// The last registration of a name wins. False for no records.
bool RegisterFrameCreators(const CreatorRecord* records, int count);
bool RegisterObjectCreators(const CreatorRecord* records, int count);
// The creator registered for the name (its value through `value` when given), else none; frames
// made from definitions fall back to their type's own frame class.
FrameCreator FindFrameCreator(const char* definitionName, int typeIndex, std::uint32_t* value);
FrameCreator FindObjectCreator(const char* definitionName, int typeIndex, std::uint32_t* value);

// The file a definition's file name stands for. The front end's screen manager installs its
// resolver while it exists; the defaults keep the name as written.
class DefinitionFileNames {
  public:
    virtual ~DefinitionFileNames() = default;
    // Writes the file name to use into out (at most size bytes, terminated).
    virtual void Resolve(const char* definitionName, const char* fileName, char* out, std::size_t size) const;
};
using DefinitionFileNamePort = Port<const DefinitionFileNames>;

// 1 and the value copied (cut to the buffer) when a string of that name exists; else 0 with the
// buffer emptied. 0 and the buffer untouched for no name, no buffer or no room.
int GetDefinitionString(const char* name, char* buffer, std::size_t size);
// The first definition of that name, or null.
DefinitionBase* FindDefinition(const char* name);

DefinitionStringTable& RegistryStrings();
DefinitionTable& RegistryDefinitions();

// The text pass over every frame definition of the registry, in file order, children included:
// the file names they hold, and those names replaced where they are keys of the table.
std::vector<std::string> CollectDefinitionStringKeys();
void ApplyDefinitionStringTable(const StringKeyTable& table);

}  // namespace tessera
