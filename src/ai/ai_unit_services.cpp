// What units and abilities of a computer player ask of it: the hero skill to learn next, whether
// harvesting keeps units that belong to a group, an enemy seen, and a random target for a unit
// let go of its jobs.

#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_thread.h"
#include "ai/ai_unit_record.h"
#include "game/game_random.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

constexpr OrderId kOrderStop = 0xD0004;

constexpr std::uint32_t kRandomTargetStream = 13;
// The table a random target is drawn from.
constexpr std::size_t kMostRandomTargets = 100;

// The candidates of one kind (structures or other units): enemies of the unit's owner, or the
// units of player p; only those its attack may hit when it has one.
std::vector<Unit*> RandomTargetCandidates(const Unit& unit, const std::int32_t p, const bool structures) {
    std::vector<SearchWord> options = {kSearchAgentFlag8Clear, structures
                                                                   ? SearchWord{kSearchStructuresOnly}
                                                                   : SearchWord{kSearchNonStructuresOnly}};
    if (p == -1) {
        options.insert(options.end(), {kSearchNotRelationA, SearchInt(unit.ownerIndex)});
    } else {
        options.insert(options.end(), {kSearchOwnedBy, SearchInt(p)});
    }
    if (const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility))
        options.insert(options.end(),
                       {kSearchTargetAllowed, SearchInt(static_cast<std::int32_t>(attack->targetMask[0])),
                        SearchPointer(&unit), SearchInt(-1)});
    options.push_back(kSearchEndOfOptions);
    std::vector<Unit*> found = FoundUnits(options);
    if (found.size() > kMostRandomTargets) found.resize(kMostRandomTargets);
    return found;
}

Unit* PickRandomTarget(const Unit& unit, const std::int32_t p) {
    std::vector<Unit*> table = RandomTargetCandidates(unit, p, true);
    if (table.empty()) table = RandomTargetCandidates(unit, p, false);
    if (table.empty()) return nullptr;
    if (table.size() == 1) return table.front();
    const auto drawn = static_cast<std::int32_t>(
        RollDice(kRandomTargetStream, 1, static_cast<std::int32_t>(table.size()), 0, 1.0f));
    if (drawn < 1 || drawn > static_cast<std::int32_t>(table.size())) return nullptr;
    return table[static_cast<std::size_t>(drawn - 1)];
}

}  // namespace

void AIPlayer::AttackRandomTarget(Unit& unit) {
    const UnitAIRecord* const record = AIRecordOf(unit);
    const std::int32_t p = record != nullptr ? record->state : -1;
    const Unit* const target = PickRandomTarget(unit, p);
    if (target == nullptr) {
        if (Order* const stop = CreateOrder(kOrderStop, unit.ownerIndex))
            QueueUnitOrder(unit, stop, true, true);
        return;
    }
    const Vector2 at = UnitPoint(*target);
    if (Order* const order = CreatePointOrder(AICaptain::kOrderAttackMove, unit.ownerIndex, at.x, at.y))
        QueueUnitOrder(unit, order, true, true);
}

std::int32_t AIPlayer::ChooseHeroSkill(Unit& hero) {
    AIThread* const main = ThreadInSlot(0);
    if (main == nullptr || main->HasEnded() || heroSkillChooser == 0) return 0;
    return main->CallFunction(heroSkillChooser, &hero);
}

bool PlayerAIKeepsGroupUnits(const std::int32_t playerIndex) {
    const AIPlayer* const player = ComputerPlayerOf(playerIndex);
    return player != nullptr && (player->aiFlags & AIPlayer::kFlagKeepGroupsWhileHarvesting) != 0;
}

void NotifyEnemySightedForPlayer(const std::int32_t playerIndex, const std::int32_t threatGiven, Unit& enemy,
                                 Unit* const victim) {
    if (AIPlayer* const player = ComputerPlayerOf(playerIndex))
        player->OnEnemySighted(enemy, threatGiven, victim);
}

}  // namespace tessera
