/*
 * Switches the toggle on when a hit finds enough ground enemies, and renews its quiet timer while
 * hits go on. The armed quiet timer stands for the on state: unarmed, a hit must pass the timer,
 * cast and crowd checks; armed, it only arms the timer again.
 */
#include "sim/abilities/autouse/draining_toggle_rule.h"

#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

constexpr std::int32_t kEnemiesToSwitchOn = 3;
constexpr std::int32_t kAreaSlot = 7;
constexpr std::uint32_t kUnitFlagAir = 0x20000000;

struct GroundEnemies {
    const Unit* owner = nullptr;
    std::int32_t count = 0;
};

std::int32_t CountGroundEnemy(Unit& unit, void* context) {
    auto& enemies = *static_cast<GroundEnemies*>(context);
    if ((unit.unitFlags & kUnitFlagAir) != 0 || unit.IsDead() || !IsUnitEnemyOf(*enemies.owner, unit))
        return 1;
    ++enemies.count;
    // Returning 0 ends the search at the third enemy, as a larger count would change nothing.
    return enemies.count < kEnemiesToSwitchOn ? 1 : 0;
}

bool EnoughEnemiesAround(const Unit& owner, const Real radius) {
    const Vector3 at = owner.position.GetPosition();
    const SearchWord options[] = {kSearchTouchingPoint, SearchReal(radius), SearchReal(at.x),
                                  SearchReal(at.y), kSearchEndOfOptions};
    GroundEnemies enemies{.owner = &owner};
    FindUnits(&CountGroundEnemy, &enemies, options);
    return enemies.count >= kEnemiesToSwitchOn;
}

}  // namespace

void DrainingToggleHeardHit(AbilityAEim& toggle, Unit& owner) {
    if (!toggle.QuietTimerArmed()) {
        // Off: the crowd is counted at most once a general-timer period, and only when it could
        // be switched on now.
        if (toggle.abilityTimer.GetRemaining() != kRealZero) return;
        if (toggle.AbilityCanCastNow() != 0 || !toggle.AbilityHasPool(true)) return;
        // Started before the count, so a crowd too small also waits out the period. A toggle that
        // cannot be cast yet leaves the timer untouched and is asked again at the next hit.
        toggle.StartAbilityTimer();
        if (!EnoughEnemiesAround(owner, toggle.LevelValue(kAreaSlot))) return;
        ExecuteOrderInstantly(owner, CreateOrder(AbilityAEim::kOnOrderId, owner.ownerIndex));
    }
    toggle.ArmQuietTimer();
}

}  // namespace tessera
