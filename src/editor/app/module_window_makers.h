#pragma once
// The port through which the main window makes the module windows that live in layers above it
// (the object editor of kind 1, the contents window of kind 5). Without an installed maker such a kind gets a
// bare frame.

#include <memory>

#include "base/port.h"

namespace tessera {

class InputDispatcher;
class ModuleWindow;

class ModuleWindowMakers {
  public:
    virtual ~ModuleWindowMakers() = default;
    // A new window of the kind on the dispatcher; null when this maker makes none of that kind.
    virtual std::unique_ptr<ModuleWindow> Make(int /*kind*/, InputDispatcher& /*dispatcher*/) const {
        return nullptr;
    }
};
using ModuleWindowMakerPort = Port<const ModuleWindowMakers>;

}  // namespace tessera
