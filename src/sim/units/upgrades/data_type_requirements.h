#pragma once
// The requirements that the object data names (the Requires keys of a code's profile section:
// the codes, and per code the count or upgrade level needed), for the player's requirement checks
// of the game layer (TypeRequirementsPort). The entry installs it for a running game.

namespace tessera {

class TypeRequirements;

TypeRequirements& GetDataTypeRequirements();

}  // namespace tessera
