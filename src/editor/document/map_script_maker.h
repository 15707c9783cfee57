#pragma once
// The map's script as a save writes it. The editor's script writer, above the document, installs
// its maker when the editor starts; at the defaults, and for a map whose script the maker leaves
// alone, a save writes back the script the map was loaded with.

#include <string>

#include "base/port.h"

namespace tessera {

class MapDocument;

class MapScriptMaker {
  public:
    virtual ~MapScriptMaker() = default;
    // Whether the maker writes this document's script; otherwise the save keeps the one loaded.
    virtual bool Writes(const MapDocument& /*document*/) const { return false; }
    // The document's script, its errors reported under name; false leaves the map's script as it
    // was.
    virtual bool Make(MapDocument& /*document*/, const char* /*name*/, std::string& /*script*/) const {
        return false;
    }
};

using MapScriptMakerPort = Port<MapScriptMaker>;

}  // namespace tessera
