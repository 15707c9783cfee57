#pragma once
// The gathering abilities as the economy's tests give them to units of a running game: a worker's
// harvest (10 gold and 20 lumber a trip, 5 lumber a stroke, trees its targets, a search of 800)
// and a gold mine (the gold given, a second inside, 4 shafts, a life of 100).

#include <gtest/gtest.h>

#include "base/real.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera::testing {

inline AbilityAhar& GiveTestHarvest(Unit& unit) {
    auto* const harvest = dynamic_cast<AbilityAhar*>(CreateAgent(AbilityAhar::kTypeCode));
    EXPECT_NE(harvest, nullptr);
    harvest->LevelTriple(AbilityAhar::kSearchRadiusSlot)[0].SetValue(800.0f);
    harvest->LevelTriple(AbilityAhar::kLumberPerStrokeSlot)[0].SetValue(5.0f);
    harvest->LevelTriple(AbilityAhar::kLumberCapacitySlot)[0].SetValue(20.0f);
    harvest->LevelTriple(AbilityAhar::kGoldCapacitySlot)[0].SetValue(10.0f);
    harvest->targetFlags = AbilityAhar::kTreeTypeFlag;
    harvest->AttachAbilityToOwner(unit);
    AddAbility(unit, *harvest);
    harvest->ApplyLevelValues(unit);
    return *harvest;
}

inline AbilityAgld& GiveTestGoldMine(Unit& unit, const Real gold) {
    EXPECT_TRUE(unit.life.Create(&unit, 100.0f, 0.0f, 0.0f, 100.0f));
    auto* const mine = dynamic_cast<AbilityAgld*>(CreateAgent(AbilityAgld::kTypeCode));
    EXPECT_NE(mine, nullptr);
    mine->LevelTriple(AbilityAgld::kGoldSlot)[0].SetValue(gold);
    mine->LevelTriple(AbilityAgld::kMiningTimeSlot)[0].SetValue(1.0f);
    mine->LevelTriple(AbilityAgld::kShaftsSlot)[0].SetValue(4.0f);
    mine->AttachAbilityToOwner(unit);
    AddAbility(unit, *mine);
    mine->ApplyLevelValues();
    return *mine;
}

}  // namespace tessera::testing
