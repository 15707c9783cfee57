#pragma once
// For the tests of unit creation and change of type: a registry with the folder's classes, the
// test's own unit tables and interface profiles in an archive of their own, a running game, and
// unit services that record the abilities each unit is given.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/classes/class_test_fixture.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_data_test_support.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera::testing {

// Keeps the abilities given to units, in order, and finds them again by class.
class AbilityRecordingUnits : public UnitServices {
  public:
    void AddAbilityAndNotify(Agent& unit, Agent& ability) override {
        added.push_back({&unit, ability.GetTypeCode(), &ability});
    }
    Agent* FindAbility(Agent& unit, TypeCode code) override {
        for (const Added& a : added) {
            if (a.unit == &unit && a.code == code) return a.ability;
        }
        return nullptr;
    }
    std::vector<TypeCode> CodesOf(const Agent& unit) const {
        std::vector<TypeCode> codes;
        for (const Added& a : added) {
            if (a.unit == &unit) codes.push_back(a.code);
        }
        return codes;
    }
    bool Has(const Agent& unit, const char* code) const {
        const std::vector<TypeCode> codes = CodesOf(unit);
        return std::find(codes.begin(), codes.end(), CodeFromString(code)) != codes.end();
    }
    void StartUnitValueRamp(Unit& unit, Real delta) override { sightRamps.push_back({&unit, delta}); }
    struct Added {
        const Agent* unit;
        TypeCode code;
        Agent* ability;
    };
    std::vector<Added> added;
    struct Ramp {
        const Agent* unit;
        Real delta;
    };
    std::vector<Ramp> sightRamps;
};

// Unit types of the test (their rows below):
//   hpea  a kindred worker that builds, walks and fights
//   epea  a forgeborn worker that builds;   npea  a relic worker that builds
//   hbar  a kindred building that trains, with supply 0 and 10 provided
//   Hpal  a hero with attributes;           ulst  a flying beast with a three-code ability list
//                                           and a bounty of 2 dice of 6 and 25
//   nwlf  a beast with no weapon, balance or interface row
class UnitCreationTest : public ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        ASSERT_TRUE(BindTestClasses());
        CreateTypeRegistry();
        RegisterAgentClasses();
        ReleaseUnitTypeData();
        objectData_ = ObjectDataServiceParts{};
        FillUnitTypeServices(objectData_);
        objectData_.mapBaseName = "map";
        ObjectDataPort::Install(objectData_);
        namespace names = object_data_names;
        WriteTable(names::kFieldIndexFiles[0],
                   {{"unitId", "race", "moveKind", "hitPoints", "armor", "moveSpeed", "classification",
                     "spawnFlags", "mana", "moveHeight", "minHeight", "bountyDice", "bountySides", "bounty",
                     "sightDay", "sightNight", "propWindow", "occlusionHeight", "formationRank"},
                    {"hpea", "kindred", "foot", "220", "2", "190", "peon", "2", "", "", "", "", "", "", "800",
                     "600"},
                    {"epea", "forgeborn", "foot", "220", "0", "190", "peon"},
                    {"npea", "relics", "foot", "220", "0", "190", "-"},
                    {"hbar", "kindred", "", "1500", "5", "0", "tower,bogus", "1", "", "", "", "", "", "",
                     "900", "600", "90", "300", "7"},
                    {"Hpal", "kindred", "foot", "650", "4", "270", "", "", "255"},
                    {"ulst", "beasts", "fly", "300", "2", "300", "", "", "", "300", "100", "2", "6", "25"},
                    {"nwlf", "beasts", "foot", "300", "2", "0", "giant", "", "", "", "", "2", "6", "25"}});
        WriteTable(names::kFieldIndexFiles[1],
                   {{"unitId", "isBuilding", "walkSpeed", "runSpeed", "targetedAs", "elevationRadius"},
                    {"hpea", "0", "190", "190", "ground", "50"},
                    {"epea"},
                    {"npea"},
                    {"hbar", "1", "", "", "structure"},
                    {"Hpal", "0", "200", "300", "ground"},
                    {"ulst", "", "", "", "air"}});
        WriteTable(names::kFieldIndexFiles[2],
                   {{"unitId", "abilities", "autoAbility"}, {"ulst", "Aone,Atwo,Athr", "_none"}});
        WriteTable(names::kFieldIndexFiles[3],
                   {{"unitId", "targets1", "damageDice1", "damageSides1", "damageFactor1", "weaponsOn"},
                    {"hpea", "ground,air", "1", "2", "1", "1"},
                    {"Hpal", "ground", "2", "6", "1", "1"}});
        WriteTable(names::kFieldIndexFiles[4],
                   {{"unitId", "playerStat4", "playerStat5", "strength", "agility", "intelligence",
                     "strengthPerLevel", "armorKind", "manaInitial", "manaRegenBase"},
                    {"hpea", "0", "1"},
                    {"epea", "0", "1"},
                    {"npea", "0", "1"},
                    {"hbar", "10", "0"},
                    {"Hpal", "0", "5", "20", "13", "17", "2.5", "hero", "100", "0.5"},
                    {"ulst", "0", "2"}});
        WriteTable(names::kAbilityFile,
                   {{"abilityId", "baseAbility"}, {"Aone", "ATrn"}, {"Atwo", "_"}, {"Athr", "Xzzz"}});
        WriteFile("text/units.txt",
                  "[hpea]\nBuilds=hbar\n"
                  "[epea]\nBuilds=hbar\n"
                  "[npea]\nBuilds=hbar\n"
                  "[hbar]\nTrains=hpea\n");
        CreateGameContext();
        StartGame();
        UnitServicesPort::Install(units);
    }
    void TearDown() override {
        UnitServicesPort::TakeBack();
        for (Agent* agent : made) RemoveAgent(agent);
        EndGame();
        DestroyGameContext();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        for (const AgentClassStep& step : AgentClassSteps()) {
            EXPECT_EQ(step.pool().LiveCount(), 0u) << step.className << " leaked objects";
        }
        ReleaseUnitTypeData();
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ObjectDataPort::TakeBack();
        ObjectDataTest::TearDown();
    }

    Player& PlayerAt(int index) { return *GetGame()->GetPlayer(index); }

    AbilityRecordingUnits units;
    std::vector<Agent*> made;
    ObjectDataServiceParts objectData_;
};

}  // namespace tessera::testing
