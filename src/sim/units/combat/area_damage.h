#pragma once
// Area damage: every widget around a point is hurt in up to four bands of radius and amount.
// DamageArea hits at once; DamageAreaLater after a delay, through a saved "ddmg" object
// (delayed_damage.h), so that a pending blast survives a saved game. The smallest band that
// reaches a widget decides its amount (of two equal radii the first band); each widget hit gets
// its own DamageInfo, flagged as area damage, and goes through its damage operation.
//
// The targets are collected before any is hit and then hit in the order the search offered them:
// a hit can kill, and a killed widget must not leave the search's walk while it runs. A target
// that is gone by its turn is passed over.

#include <array>
#include <cstdint>

#include "base/real.h"

namespace tessera {

class Unit;
class Widget;
struct DamageInfo;

// One band: everything within the radius takes the amount.
struct DamageBand {
    Real radius = 0;
    Real amount = 0;
};

inline constexpr std::int32_t kMaxDamageBands = 4;
inline constexpr std::int32_t kAreaDamagePlayers = 16;
// Target-mask bits for which the search looks at every widget, not only at units.
inline constexpr std::uint32_t kAreaDamageWidgetTargets = 0x3E0;
// Damage kinds that effect immunity does not stop.
inline constexpr std::uint32_t kDamageKindAttack = 16;
inline constexpr std::uint32_t kDamageKindUnblockable = 32;

// An optional extra test of each candidate: false passes the widget over.
using AreaDamageFilter = bool (*)(Widget& widget, std::uintptr_t value);

// For each player index, the last unit of that player that a blast hit (null for none).
using LastHitPerPlayer = std::array<Unit*, kAreaDamagePlayers>;

// Hurts every widget around (x, y) that the target mask allows for the source and player. Bands
// past the fourth are ignored; a count of 0 (or below) hits nothing. The flags get the area bit
// (0x40). A unit with a "Bcyc" buff, and for kinds other than 16 and 32 an effect-immune widget
// or unit, gets a provocation-only record of amount 0. With a source, the players whose units
// were hit see the source and the units around hear of it.
void DamageArea(Real x, Real y, const DamageBand* bands, std::int32_t count, std::uint32_t kind,
                std::uint32_t flags, std::int32_t attackType, std::uint32_t targetMask, Unit* source,
                std::int32_t player, AreaDamageFilter filter = nullptr, std::uintptr_t filterValue = 0);

// A delay above 0 makes a "ddmg" object that deals the damage when it runs out (the player is
// the source's owner when there is a source); otherwise DamageArea at once, without a filter.
void DamageAreaLater(Real delay, Real x, Real y, const DamageBand* bands, std::int32_t count,
                     std::uint32_t kind, std::uint32_t flags, std::int32_t attackType,
                     std::uint32_t targetMask, Unit* source, std::int32_t player);

// Whether the unit is shielded from area effects that are neither attacks nor kind 32: a usable
// "Amim" (or derived) ability, a "Bams" buff, an "AOww" ability whose state query answers yes, a
// usable "Astn" whose current form is no air type, or a "BHds" or "BHav" buff.
bool IsUnitImmuneToEffects(const Unit& unit);

// The widget has a shape of layer bit 2 and the unit's body lies in one of its cells.
bool UnitInsideWidgetShape(const Unit& unit, const Widget& widget);

// The widget's damage operation: units through ApplyDamageToUnit, destructables through their hit
// handling, items lose the amount from their life. Answers the life the hit took.
Real DamageWidget(Widget& widget, DamageInfo& info);


}  // namespace tessera
