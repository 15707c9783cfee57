#pragma once
// A new unit takes its type: its flags, values and members from the creation record, its default
// abilities (build, train, research, sell, upgrade, move, attack, hero and inventory), the
// abilities of the type's list, the race's structure abilities, and the events it listens to.
// A change of type (unit_type_change.h) repeats the parts that follow the type.

#include <cstdint>

#include "base/type_code.h"
#include "sim/units/abilities/unit_ability_setup.h"

namespace tessera {

class Agent;
class Unit;
struct UnitInitData;
struct TypeUIRecord;

// Unit status word bits.
inline constexpr std::uint32_t kStatusSampleGround = 0x8;
inline constexpr std::uint32_t kStatusInterfaceFlag = 0x10;

// Unit flag bits the type decides.
inline constexpr std::uint32_t kUnitFlagNoFleeA = 0x200;
inline constexpr std::uint32_t kUnitFlagNoFleeB = 0x1000;
inline constexpr std::uint32_t kUnitFlagPassive = 0x40000;
inline constexpr std::uint32_t kUnitFlagNeutralCreature = 0x80000;
inline constexpr std::uint32_t kUnitFlagAir = 0x20000000;
// Agent flag bits. A selectable widget is one the selection commands may add.
inline constexpr std::uint32_t kAgentFlagSelectable = 0x2;
inline constexpr std::uint32_t kAgentFlagRegenerates = 0x40;
inline constexpr std::uint32_t kAgentFlagOnGroundCell = 0x1000;
inline constexpr std::uint32_t kAgentFlagWideLight = 0x2000;

// The unit's own event codes it listens to once it has its type (heroes add three).
inline constexpr std::uint32_t kUnitTypeChangeEvent = 0xD01A1;

// Gives the unit its type from the record; placeArg1 and placeArg2 go to the placement.
void InitUnitFromType(Unit& unit, TypeCode typeCode, const UnitInitData& record, std::int32_t placeArg1,
                      std::int32_t placeArg2);

// A new ability of the class, held by its link; null when the class gives none.
Agent* MakeAbilityOfClass(TypeCode code);
// Registers the structure's raised surface over its footprint at its ground height plus its
// platform height, where it stands now; answers the entry (-1 for none).
std::int32_t RegisterStructureSurface(Unit& unit);
// Makes, sets up for the unit and adds the ability of the class; null when none was made.
Agent* AddDefaultAbility(Unit& unit, TypeCode code);
// The same for an ability that loads the data row of its own code as it joins the unit.
Agent* AddDataRowAbility(Unit& unit, TypeCode code);
// The unit's build ability by the race of its type.
TypeCode BuildAbilityOfRace(std::int32_t race);
// The race's structure ability of a structure.
TypeCode StructureAbilityOfRace(std::int32_t race);
// The two weapon blocks of the attack ability from the record.
AttackWeaponBlocks MakeAttackWeaponBlocks(const UnitInitData& record);
// Whether either weapon of the record has damage dice.
bool RecordHasWeapons(const UnitInitData& record);
// Whether the type's interface record has the list of that kind (builds, trains, sells, ...).
bool TypeHasLevelList(const TypeUIRecord* ui, int kind);
// Whether the type's Sells list names a unit type (units) or an item type (not units).
bool TypeSellsKind(const TypeUIRecord* ui, bool units);
// The type's building flag.
bool TypeIsBuilding(TypeCode typeCode);

// The life regeneration of the type's kind: kind 2 gives a regeneration ability, kinds 1, 3 (by
// day) and 4 (by night) start the life's rate.
void ApplyLifeRegenKind(Unit& unit, std::int32_t kind);
// The unit's flags that follow its type's movement, race, owner and base flags.
void ApplyTypeFlags(Unit& unit, const UnitInitData& record);
// The widget values of the record: the height of the unit's terrain height mark, the widget
// angle, the low byte of the widget byte and the widget integer (0 for an unset value).
void ApplyWidgetValues(Unit& unit, const UnitInitData& record);

// The running game's list of structures in play: (unit, 0) when a structure is initialised or
// takes another type, (unit, 1) when one leaves play.
void TrackStructure(Unit& unit, std::int32_t leaves);

}  // namespace tessera
