#pragma once
// The check of the script a map document carries (the script part it loaded and saves back as it
// was), as the game will compile it when the map starts.

#include <cstdint>

namespace tessera {

class MapDocument;

enum class MapScriptCheck { kNoScript, kCompiles, kFails };

// The document's script checked under the name (the script check's list then holds its errors).
MapScriptCheck CheckMapDocumentScript(const MapDocument& document, const char* name);

}  // namespace tessera
