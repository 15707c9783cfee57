/*
 * Supplies the maker that builds an ObjectEditorWindow for module window kind 1 and gives null for
 * any other kind. One shared instance, made on the first call, serves them all.
 */
#include "editor/object_editor/object_editor_windows.h"

#include <memory>

#include "editor/app/module_window_makers.h"
#include "editor/object_editor/object_editor_window.h"

namespace tessera {
namespace {

class Maker final : public ModuleWindowMakers {
  public:
    std::unique_ptr<ModuleWindow> Make(const int kind, InputDispatcher& dispatcher) const override {
        if (kind != 1) return nullptr;
        return std::make_unique<ObjectEditorWindow>(dispatcher);
    }
};

}  // namespace

const ModuleWindowMakers& ObjectEditorWindows() {
    static const Maker maker;
    return maker;
}

}  // namespace tessera
