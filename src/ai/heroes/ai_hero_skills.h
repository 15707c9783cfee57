#pragma once
// The skills of a computer player's heroes: each unspent point goes to the skill the player's
// script names through its chooser, when the hero comes under the computer and when it gains a
// level. The points a hero had before the script named its chooser (a hero the map placed is
// taken over before the script runs) are spent at the player's next periodic update.

namespace tessera {

class AbilityAHer;
class AIPlayer;

// Spends the hero's points on the skills its computer player's chooser names, one choice at a
// time; stops when a choice spent nothing (a skill the hero cannot learn). Nothing without a
// computer player or a chooser.
void AILearnHeroSkills(AbilityAHer& hero);
// Every hero of the player with points left learns.
void LearnSkillsOfHeroes(AIPlayer& player);
// While on, the computer players' heroes learn as they gain levels.
void ListenForComputerHeroLevels(bool on);

}  // namespace tessera
