#include "editor/object_editor/object_editor_windows.h"

#include "editor/object_editor/object_editor_window.h"

namespace tessera {
namespace {

class Maker final : public ObjectEditorMaker {
  public:
    std::unique_ptr<ModuleWindow> Make(InputDispatcher& dispatcher) const override {
        return std::make_unique<ObjectEditorWindow>(dispatcher);
    }
};

}  // namespace

const ObjectEditorMaker& ObjectEditorWindows() {
    static const Maker maker;
    return maker;
}

}  // namespace tessera
