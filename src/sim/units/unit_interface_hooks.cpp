/*
 * Keeps one borrowed pointer to the installed hooks; without one the getter returns a static table
 * of null functions, so callers must test each function before calling it.
 */
#include "sim/units/unit_interface_hooks.h"

namespace tessera {

namespace {
const UnitInterfaceHooks*& InstalledHooks() {
    static const UnitInterfaceHooks* hooks = nullptr;
    return hooks;
}
}  // namespace

void SetUnitInterfaceHooks(const UnitInterfaceHooks* hooks) {
    InstalledHooks() = hooks;
}

const UnitInterfaceHooks& GetUnitInterfaceHooks() {
    static const UnitInterfaceHooks none;
    const UnitInterfaceHooks* const hooks = InstalledHooks();
    return hooks != nullptr ? *hooks : none;
}

}  // namespace tessera
