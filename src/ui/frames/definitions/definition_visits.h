#pragma once
// Visits of a load's tables and of a definition's children, for callers that walk what a load
// made (the writer and the frame builders walk them their own way). Each visit stops when the
// function answers false.

#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/default_error_sink.h"
#include "ui/frames/definitions/definition_tables.h"

namespace tessera {

template <typename Value>
using TableEntryFunction = bool (*)(typename NamedEntryTable<Value>::Table::Node& entry, void* value,
                                    DefinitionErrorSink& sink, void* context);

// True when every entry was visited, in list order; a missing function is reported. The next
// entry is taken before the call, so the function may remove the entry it is given.
template <typename Value>
bool ForEachTableEntry(NamedEntryTable<Value>& table, const TableEntryFunction<Value> function,
                       DefinitionErrorSink* sink, void* const value, void* const context) {
    DefinitionErrorSink& report = sink != nullptr ? *sink : DefaultDefinitionErrorSink();
    if (function == nullptr) {
        report.Report("definition table visit without a function");
        return false;
    }
    auto& entries = table.Entries();
    for (auto* node = entries.First(); node != nullptr;) {
        auto* const next = entries.Next(node);
        if (!function(*node, value, report, context)) return false;
        node = next;
    }
    return true;
}

using ChildDefinitionFunction = bool (*)(DefinitionBase& child, DefinitionBase& parent, void* context,
                                         DefinitionErrorSink& sink, void* value);

// True when every child was visited, in order; a missing function, then a missing definition,
// is reported.
bool ForEachChildDefinition(DefinitionBase* definition, ChildDefinitionFunction function, DefinitionErrorSink* sink,
                            void* context, void* value);

}  // namespace tessera
