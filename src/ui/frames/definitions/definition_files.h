#pragma once
// Loads frame definition files: the list file names them, each is read on its own into fresh
// tables, and what it defines is merged into the caller's tables (the entry loaded first wins a
// lookup). A failed statement ends its file but not the list; an include's strings and
// definitions serve the including file only.

#include <string>
#include <vector>

#include "base/port.h"

namespace tessera {

class DefinitionErrorSink;
class DefinitionStringTable;
class DefinitionTable;

// Loads every listed file; answers the last file's result (false for an empty list). Either
// table may be null: the files are read all the same.
bool LoadDefinitionFiles(const char* listFile, DefinitionStringTable* strings, DefinitionTable* definitions,
                         DefinitionErrorSink* sink);
// Loads one file into the emptied tables; true when the file could be read.
bool LoadDefinitionFile(const char* fileName, DefinitionStringTable* strings, DefinitionTable* definitions,
                        DefinitionErrorSink* sink);

// The same over a text in memory, reported as the named file.
bool LoadDefinitionText(const char* text, const char* fileName, DefinitionStringTable* strings,
                        DefinitionTable* definitions, DefinitionErrorSink* sink);

// The file names of a list text: one per line, blank lines skipped; a name that could leave the
// data folders or is longer than 259 characters is reported and skipped.
std::vector<std::string> SplitDefinitionList(const char* text, DefinitionErrorSink& sink);
// Whether a name from a data file stays inside the data folders (relative, no "..").
bool IsDataFileName(const std::string& name);

// Told of each file that was read, before its included definitions go; the defaults do nothing.
class DefinitionFileWatch {
  public:
    virtual ~DefinitionFileWatch() = default;
    virtual void FileLoaded(DefinitionStringTable& /*strings*/, DefinitionTable& /*definitions*/,
                            const char* /*fileName*/, DefinitionErrorSink& /*sink*/) {}
};
using DefinitionFileWatchPort = Port<DefinitionFileWatch>;

// Empties every global table of the language: layers and styles, type names and aliases, the
// definition name records.
void ClearDefinitionStores();

}  // namespace tessera
