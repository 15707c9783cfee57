/*
 * Supplies a contents window when the requested module window kind is the contents kind, and null
 * for any other kind.
 */
#include "editor/contents/contents_makers.h"

#include <memory>

#include "editor/app/module_window_makers.h"
#include "editor/contents/contents_window.h"

namespace tessera {
namespace {

class Maker final : public ModuleWindowMakers {
  public:
    std::unique_ptr<ModuleWindow> Make(const int kind, InputDispatcher& dispatcher) const override {
        if (kind != kContentsWindowKind) return nullptr;
        return std::make_unique<ContentsWindow>(dispatcher);
    }
};

}  // namespace

const ModuleWindowMakers& ContentsWindowMaker() {
    // One stateless maker serves every call, so the returned reference stays valid until static
    // destruction.
    static const Maker maker;
    return maker;
}

}  // namespace tessera
