#pragma once
// The computer players in the running game: the units' port to them (ComputerPlayerPort) and
// their start and end with a game.

#include <cstdint>

#include "ai/ai_guard_post.h"
#include "game/computer_players.h"

namespace tessera {

class Game;

class ComputerPlayerService final : public ComputerPlayers {
  public:
    void AdoptUnit(Player& player, Agent& unit) override;
    void ForgetUnit(Agent& unit) override;
    // Whether the unit counts as a worker is read anew into its record; a unit without a record
    // (the camps') is left as it is.
    void AIUnitBuffNotify(Agent& unit) override;
    // The job order of a computer player's unit asks its computer player for the next job.
    void HandleUnitOrder(Agent& unit, std::uint32_t orderId, Agent* order) override;
    // An enemy that hits a computer player's unit is seen by its computer player.
    void HearAttacker(Agent& unit, Agent& attacker) override;
    // A computer player's unit steps back by the retreat rule, as far as its player allows.
    bool AvoidsAttacker(Agent& unit, Agent& attacker) override;
    // Another of the player's transports that will carry the unit to the point.
    Agent* PickTransport(Agent& unit, Real x, Real y) override;
    void QueueAbilityOrder(Agent& caster, std::uint32_t orderId, Agent& target) override;
    void CancelAbilityOrders(Agent& unit, std::int32_t playerIndex) override;
    // A computer-controlled unit takes the item, or exchanges for it, unless its player's
    // computer player keeps its units from items.
    void ItemCameNear(Agent& inventory, Agent* item) override;
    bool HarvestsSparingly(std::int32_t playerIndex) override;
};

// The requests of the guard posts go to the player's computer player's production.
class ComputerProduction final : public AIProductionRequests {
  public:
    bool PlaceBuilding(std::int32_t playerIndex, TypeCode type, Unit* builder,
                       std::int32_t townSlot) override;
};

// The map's script asks for the named script for the player: started at once when the player has
// its computer player, else kept for StartComputerPlayers (the map's script starts as the game is
// set up, the computer players at its launch). Nothing for a player index out of range.
void RequestComputerScript(std::int32_t playerIndex, const char* scriptName);

// Each player the setup gave a computer (that has no computer player yet, as a loaded game's
// have) gets one, and so does the neutral-hostile player once there is one; they take over the
// units they already own, the map's gold mines become town sites, and their scripts start: the
// one the map's script asked for the player (StartScript before they were made), else the named.
// Answers how many were made.
int StartComputerPlayers(Game& game, const char* scriptName);
// The computer players' tables and the scripts asked for are forgotten; their objects go with the
// game's.
void EndComputerPlayers();

}  // namespace tessera
