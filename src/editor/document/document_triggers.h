#pragma once
// The map's triggers as the document holds them. The editor's trigger layer, above the document,
// makes them: it installs its maker (DocumentTriggersPort) when the editor starts; at the defaults
// a document holds no triggers and its saves write no trigger parts.

#include <memory>

#include "base/port.h"

namespace tessera {

class MapStrings;

class DocumentTriggers {
  public:
    virtual ~DocumentTriggers() = default;
    virtual bool IsModified() const = 0;
    virtual void ClearModified() = 0;
    // Writes the trigger parts beside the base name, each whole.
    virtual bool SaveParts(const char* baseName) = 0;
    // Marks in use the map strings the triggers refer to.
    virtual void MarkStringsInUse() const = 0;
};

class DocumentTriggersMaker {
  public:
    virtual ~DocumentTriggersMaker() = default;
    // A new map's triggers, whose texts live in strings.
    virtual std::unique_ptr<DocumentTriggers> MakeNew(MapStrings& /*strings*/) const { return nullptr; }
    // The triggers stored under the map part base name, read through the open archives (none
    // stored: an empty set). False when a part is there but does not read.
    virtual bool Load(MapStrings& /*strings*/, const char* /*baseName*/,
                      std::unique_ptr<DocumentTriggers>& out) const {
        out.reset();
        return true;
    }
};

using DocumentTriggersPort = Port<DocumentTriggersMaker>;

}  // namespace tessera
