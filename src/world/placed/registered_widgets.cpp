/*
 * Holds the registered widgets in one vector shared by the whole process, searched from the front
 * by handle. Entries last until they are unregistered or the list is cleared.
 */
#include "world/placed/registered_widgets.h"

#include <algorithm>

namespace tessera {
namespace {

// Built on the first call, so the list exists whenever it is first asked for.
std::vector<RegisteredWidget>& List() {
    static std::vector<RegisteredWidget> list;
    return list;
}

std::vector<RegisteredWidget>::iterator Find(const ObjectHandle widget) {
    return std::find_if(List().begin(), List().end(),
                        [widget](const RegisteredWidget& entry) { return entry.widget == widget; });
}

}  // namespace

void WorldRegisterWidget(const ObjectHandle widget, const std::int32_t value) {
    if (widget.IsNone()) return;
    const auto found = Find(widget);
    if (found != List().end()) {
        found->value = value;
        return;
    }
    List().push_back({widget, value});
}

void WorldUnregisterWidget(const ObjectHandle widget) {
    const auto found = Find(widget);
    if (found != List().end()) List().erase(found);
}

// The live list, not a copy: registering or unregistering while walking it can invalidate the
// iterators.
const std::vector<RegisteredWidget>& WorldRegisteredWidgets() {
    return List();
}

void WorldClearRegisteredWidgets() {
    // Swapping with a temporary also gives up the storage, which clear would keep.
    std::vector<RegisteredWidget>().swap(List());
}

}  // namespace tessera
