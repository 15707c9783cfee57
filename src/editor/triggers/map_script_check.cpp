/*
 * Finds the script part among the parts the document keeps and turns ScriptCheck's 1 or 0 into an
 * enum value.
 */
#include "editor/triggers/map_script_check.h"

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/triggers/script_check.h"

namespace tessera {

MapScriptCheck CheckMapDocumentScript(const MapDocument& document, const char* const name) {
    const auto script = document.KeptParts().find(document_names::kScriptSuffix);
    // Leaving here keeps the last check's errors and name as they were.
    if (script == document.KeptParts().end()) return MapScriptCheck::kNoScript;
    return ScriptCheck(script->second, name) != 0 ? MapScriptCheck::kCompiles : MapScriptCheck::kFails;
}

}  // namespace tessera
