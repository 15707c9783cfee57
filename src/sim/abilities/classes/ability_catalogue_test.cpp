// Abilities made by id: only catalogue classes, each set up from its own row and linked into its
// unit's list.

#include "sim/abilities/base/ability_catalogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/object_data_test_support.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/classes/abilities/unit_holding_ability_test.h"
#include "sim/units/abilities/ability_list.h"

namespace tessera {
namespace {

using AbilityCatalogueTest = testing::UnitHoldingAbilityTest;

// Collects the data codes from the head of the unit's list to its tail. These are the codes of the
// rows the abilities were set up from, which can differ from their class codes.
std::vector<TypeCode> ListCodes(const Unit& unit) {
    std::vector<TypeCode> codes;
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        codes.push_back(ops.AbilityDataCode());
        return true;
    });
    return codes;
}

TEST_F(AbilityCatalogueTest, OnlyCatalogueCodesMakeAbilities) {
    struct Case {
        const char* code;
        bool made;
    };
    // The first six are codes for which no ability may be made; the last three must be made.
    const Case cases[] = {{"Aatk", false}, {"AHer", false}, {"Amov", false}, {"AInv", false}, {"AAsp", false},
                          {"abil", false}, {"Adef", true},  {"Apiv", true},  {"AHab", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const TypeCode code = CodeFromString(c.code);
        EXPECT_EQ(IsCatalogueCode(code), c.made);
        Ability* const ability = CreateCatalogueAbility(code);
        EXPECT_EQ(ability != nullptr, c.made);
        // For the refused codes null is the expected result, so the loop goes on instead of
        // failing.
        if (ability == nullptr) continue;
        EXPECT_TRUE(IsA(ability->GetTypeCode(), code));
        RemoveAgent(ability);
    }
    EXPECT_FALSE(IsCatalogueCode(0));
}

TEST_F(AbilityCatalogueTest, IdsMakeTheirClassFromTheirOwnRows) {
    testing::DemoDataScope demo;
    ASSERT_TRUE(demo.Opened());
    Unit* const unit = NewUnit(100, 100, 0, 0);
    ASSERT_NE(unit, nullptr);
    // "Acrt" and "Aroo" share their implementation; "Aatk" and an id without a row make nothing.
    for (const char* id : {"Aroo", "Aatk", "Acrt", "Zzzz"}) CreateAbilityById(*unit, CodeFromString(id));
    const std::vector<TypeCode> codes = ListCodes(*unit);
    // "Aroo" is made before "Acrt", so "Acrt" comes first here; the two other ids leave no entry.
    EXPECT_EQ(codes, (std::vector<TypeCode>{CodeFromString("Acrt"), CodeFromString("Aroo")}))
        << "the newest at the head of the list";
    std::vector<TypeCode> classes;
    ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        classes.push_back(agent.GetTypeCode());
        return true;
    });
    // Both entries are of class "Aroo" although their data codes differ: the row gives the code,
    // its implementation gives the class.
    EXPECT_EQ(classes, (std::vector<TypeCode>{CodeFromString("Aroo"), CodeFromString("Aroo")}));
    RemoveAllAbilities(*unit);
}

TEST_F(AbilityCatalogueTest, EffectHoldersOfTheShortListAttachTheirEffectsAtOnce) {
    testing::DemoDataScope demo;
    ASSERT_TRUE(demo.Opened());
    Unit* const unit = NewUnit(100, 100, 0, 0);
    // One "Adef" row serves both abilities, so the class code and the row's code differ on purpose
    // and the expectation on code below shows that the row's code is the one kept.
    const AbilityDataRow row(CodeFromString("Adef"));
    for (const char* code : {"Apiv", "AHab"}) {
        Ability* const ability = CreateCatalogueAbility(CodeFromString(code));
        ASSERT_NE(ability, nullptr) << code;
        SetUpCatalogueAbility(*ability, CodeFromString(code), *unit, row);
        EXPECT_EQ(ability->code, CodeFromString("Adef")) << code;
        RemoveAgent(ability);
    }
    // Two abilities were set up on the same unit, but the unit may appear only once.
    EXPECT_EQ(services.effectsOn, (std::vector<Unit*>{unit})) << "only the holder shows effects";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(AbilityCatalogueTest, AListMakesAtMostItsLimitAndSkipsWhatCannotBeMade) {
    testing::DemoDataScope demo;
    ASSERT_TRUE(demo.Opened());
    Unit* const unit = NewUnit(100, 100, 0, 0);
    Ability* made[3] = {};
    // "-" and an id without a row are passed over; only the first three that can be made count.
    EXPECT_EQ(CreateAbilitiesFromList(*unit, "-,Zzzz,Aroo,Adef,Acrt,Arep", CodeFromString("ritm"), 3, made), 3);
    // A hard stop, because the entries are dereferenced next. "Aroo", "Adef" and "Acrt" fill
    // places 0, 1 and 2; "Arep" comes after the limit of 3 is reached.
    ASSERT_NE(made[2], nullptr);
    EXPECT_EQ(made[0]->code, CodeFromString("Aroo"));
    EXPECT_EQ(made[1]->code, CodeFromString("Adef"));
    EXPECT_EQ(made[2]->code, CodeFromString("Acrt"));
    EXPECT_EQ(ListCodes(*unit).size(), 3u) << "the fourth valid id is ignored";
    // A null list makes nothing, and the array for the results may then be null too.
    EXPECT_EQ(CreateAbilitiesFromList(*unit, nullptr, 0, 3, nullptr), 0);
    RemoveAllAbilities(*unit);
}

}  // namespace
}  // namespace tessera
