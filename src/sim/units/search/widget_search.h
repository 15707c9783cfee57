#pragma once
// The widget search: every live widget ("+q5w" and its subclasses: units, items, destructables),
// or the agents of one named class, filtered by an option list (search_options.h, closed by
// kWidgetEndOfOptions). Unlike the unit search the filters and the match callback see each widget
// in turn, with no second stage: a whole class is walked in handle order (class by class, each
// subclass after its parent), the widgets of a circle in handle order once the circle is known. A
// callback answering 0 stops the walk of a whole class; the circle walks go on.
//
// Queries come from a pool of records (8 made up front), so that callbacks may search again.

#include <cstdint>
#include <span>

#include "sim/units/search/search_options.h"

namespace tessera {

class Widget;

using WidgetSearchCallback = std::int32_t (*)(Widget& widget, void* context);

// A null callback accepts every widget. Any code outside 33 to 48 ends the search at once, with
// nothing walked. A list without kWidgetEndOfOptions runs as if it ended there.
void FindWidgets(WidgetSearchCallback callback, void* context, std::span<const SearchWord> options);

// Makes the first 8 records (the simulation's cache set-up).
void PrepareWidgetSearchPool();
std::uint32_t WidgetSearchPoolSize();
std::uint32_t WidgetSearchPoolDepth();
// Frees every record. Refused (false) while a search runs.
bool ReleaseWidgetSearchPool();

}  // namespace tessera
