#pragma once
// How a unit tells the command card its commands: the standard orders it takes, then a button
// for every ability with an order of its own, placed, named, keyed and drawn as the ability's
// interface data says (its button position, tooltip, hot key and icon of the current level).

#include "ui/game/input/command_card.h"

namespace tessera {

class Agent;

class AbilityCommandReporter final : public CommandReporter {
  public:
    void Report(Unit& unit, bool subgroup, bool cancelOnly, CommandCard& card) override;

  private:
    StandardCommandReporter standard_;
};

// Of the abilities offering one command, the record keeps the one that will be ready first.
void MergeCooldownAbility(CommandRecord& record, Agent& ability);
// The colour of the icon of the record's command: a spell's tint while its owner's pool is below
// its cost, else white.
std::uint32_t CommandIconTint(const CommandRecord& record);

}  // namespace tessera
