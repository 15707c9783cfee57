#pragma once
// Ability creation by id: an ability id names a row of the ability data table, whose
// implementation code names the class that carries it out. Only the classes of the catalogue can
// be made this way; the bases and the abilities units get by other means (the attack, the move,
// the hero and the inventory abilities among them) cannot.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

class Ability;
class AbilityDataRow;
class Unit;

// True for an implementation code of the catalogue.
bool IsCatalogueCode(TypeCode implementationCode);
// The row's implementation code (0 without a row or a text).
TypeCode ReadImplementationCode(const AbilityDataRow& row);
// A new ability of the catalogue class, held by its link alone; null for a code outside the
// catalogue and when the object model gives no object of that class.
Ability* CreateCatalogueAbility(TypeCode implementationCode);
// The set-up of a new catalogue ability from its row for the unit: the effect holders that show
// their effects at once attach with them, every other class loads its data.
void SetUpCatalogueAbility(Ability& ability, TypeCode implementationCode, Unit& unit, const AbilityDataRow& row);
// Creates, sets up and adds to the unit's list the ability of the id; nothing (silently) for an
// id without a row or with an implementation outside the catalogue.
void CreateAbilityById(Unit& unit, TypeCode abilityId);

// The abilities of an id list (the codes of an item's list) made on the carrier, set up from
// their rows and added to its list, up to limit of them; made[0..answer) receives them. Ids
// without an implementation are passed over silently, ids outside the catalogue with a level-4
// message naming the owner's code; neither counts towards the limit.
std::int32_t CreateAbilitiesFromList(Unit& carrier, const char* list, TypeCode ownerCode, std::int32_t limit,
                                     Ability** made);

}  // namespace tessera
