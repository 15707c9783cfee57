/*
 * Calls a function on the direct children of a definition, in order, until one call answers false.
 */
#include "ui/frames/definitions/definition_visits.h"

#include <vector>

namespace tessera {

bool ForEachChildDefinition(DefinitionBase* const definition, const ChildDefinitionFunction function,
                            DefinitionErrorSink* const sink, void* const context, void* const value) {
    // The function receives this same sink, so it has one to report to even when the caller passed
    // null.
    DefinitionErrorSink& report = sink != nullptr ? *sink : DefaultDefinitionErrorSink();
    if (function == nullptr) {
        report.Report("child definition visit without a function");
        return false;
    }
    if (definition == nullptr) {
        report.Report("child definition visit without a definition");
        return false;
    }
    // The children as they stand before the first call: one that a call adds is not visited.
    std::vector<DefinitionBase*> children;
    children.reserve(definition->Children().size());
    // These pointers do not own the children, so a call must not destroy a child still waiting for
    // its turn.
    for (const auto& child : definition->Children()) children.push_back(child.get());
    for (DefinitionBase* const child : children) {
        if (!function(*child, *definition, context, report, value)) return false;
    }
    // A definition without children also ends here, with true.
    return true;
}

}  // namespace tessera
