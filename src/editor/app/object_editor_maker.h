#pragma once
// The port through which the main window makes its object editor (module window kind 1): the
// object editor lives in a folder above the main window's. Without an installed maker the kind
// stands in a plain frame.

#include <memory>

#include "base/port.h"
#include "editor/app/module_window.h"

namespace tessera {

class ObjectEditorMaker {
  public:
    virtual ~ObjectEditorMaker() = default;
    virtual std::unique_ptr<ModuleWindow> Make(InputDispatcher& /*dispatcher*/) const { return nullptr; }
};
using ObjectEditorMakerPort = Port<const ObjectEditorMaker>;

}  // namespace tessera
