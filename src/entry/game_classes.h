#pragma once
// The game's classes as start-up registers them: every folder that implements game classes hands
// its list of bindings to the class table, which the type registry then takes in the table's order.

namespace tessera {

// False (the reason in the log) when the folders' bindings do not fit together.
bool BindGameClasses();

}  // namespace tessera
