#pragma once
// The map's script on every save: written from the document, checked as the game compiles it;
// when it fails, the triggers that fail alone are disabled and the script is written again. The
// errors of the first check are kept for the save's caller to show.

#include <string>
#include <vector>

#include "editor/triggers/script_check.h"

namespace tessera {

class MapDocument;
class MapScriptMaker;

struct MapScriptWriteReport {
    bool firstCheckFailed = false;
    std::vector<ScriptError> errors;  // of the first check
    std::string checkedName;
    int rewrites = 0;
};

// Whether a save writes the document's script: a map without one, or whose script the editor
// wrote. A script another tool wrote may make what the document cannot hold yet (regions, sounds,
// cameras), so it is kept as it was loaded.
bool WritesDocumentScript(const MapDocument& document);

// The document's script; its errors reported under name.
std::string WriteDocumentScript(MapDocument& document, const char* name, MapScriptWriteReport& report);

// What the last save's script write found (reset by every write, and by the forget).
const MapScriptWriteReport& LastMapScriptWrite();
void ForgetLastMapScriptWrite();

// The document's script maker (map_script_maker.h): the editor installs it while it runs.
MapScriptMaker& DocumentScriptWriter();

}  // namespace tessera
