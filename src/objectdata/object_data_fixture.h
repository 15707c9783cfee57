/*
 * Builds the data in two layers. StandardDataTest writes the tables and profile texts;
 * GameDataTest runs that first, then writes the five unit files and the field metadata again with
 * other columns and installs services that lead to a lazily made index. The rows refer to each
 * other by code, so a changed code or number has to be followed through the other tables and the
 * texts. Many cells are deliberately uneven, with short rows, empty cells and mixed case, and
 * tests may depend on them.
 */
#pragma once
// For the tests: one small, consistent set of object-type data (a few units, items, abilities,
// upgrades and fields with their profile texts), written into the test's archive.

#include <memory>
#include <string>
#include <vector>

#include "objectdata/data_field_index.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_data_test_support.h"
#include "objectdata/type_ui_records.h"

namespace tessera::testing {

// The six unit codes are the keys that tie the unit files together, and they also name the profile
// sections of those units that have texts. Files 0 to 2 have a row for each unit; files 3 and 4
// leave some out, which gives units with a missing row.
class StandardDataTest : public ObjectDataTest {
  protected:
    using Rows = std::vector<std::vector<std::string>>;

    // Rows may be shorter than the header, and an empty cell differs from one that is left out. In
    // the first table kfot has a blue tint of 300, above 255, while Kpal's tints are empty. The
    // tileset cells cover a star, the single letter A and the pair AB.
    void SetUp() override {
        ObjectDataTest::SetUp();
        namespace names = object_data_names;
        // The unit files: the key column, then the columns a row fills.
        WriteTable(names::kUnitFiles[0],
                   {{"unitId", "modelFile", "category", "useNameList", "randomNeutral", "tilesets", "scale",
                     "unitClass", "teamColor", "tintRed", "tintGreen", "tintBlue", "shadowImage",
                     "buildingShadow", "isBuilding", "neutralBuilding", "sizeLabel", "selectionScale"},
                    {"kfot", "units\\kindred\\footman", "melee", "0", "0", "*", "1.25", "ground,worker", "2",
                     "255", "128", "300", "shadows\\small", "none", "0", "0", "Medium", "1.5"},
                    {"Kpal", "units\\kindred\\paladin", "hero", "1", "0", "*", "1.5", "ground", "1", "", "",
                     "", "none", "", "0", "0", "Large", ""},
                    {"nwlf", "units\\beasts\\wolf", "creep", "0", "1", "AB", "1.0", "ground", "", "", "", "",
                     "", "", "0", "0", "Small", ""},
                    {"nspd", "units\\beasts\\spider", "creep", "0", "1", "*", "1.0", "ground", "", "", "", "",
                     "", "", "0", "0", "Small", ""},
                    {"nmkt", "buildings\\relics\\market", "shop", "0", "0", "A", "2.0", "structure", "", "",
                     "", "", "", "shadows\\market", "1", "1", "", ""},
                    {"hgrh", "buildings\\hollow\\grave", "base", "0", "0", "*", "2.0", "structure", "", "",
                     "", "", "", "", "1", "0", "", ""}});
        // The race words vary in case on purpose of the data: Kindred beside kindred and BEASTS
        // beside beasts, so a comparison that minds case splits units of one race. The two
        // buildings have an empty moveKind.
        WriteTable(names::kUnitFiles[1], {{"unitId", "race", "footprintSize", "moveKind"},
                                          {"kfot", "kindred", "1", "foot"},
                                          {"Kpal", "Kindred", "1", "foot"},
                                          {"nwlf", "beasts", "1", "foot"},
                                          {"nspd", "BEASTS", "1", "fly"},
                                          {"nmkt", "relics", "2", ""},
                                          {"hgrh", "hollow", "4", ""}});
        // For kfot the gold and lumber hero columns hold the same pair, 7 and 1.5, so a mix-up of
        // the two shows only with Kpal, which has 10 and 2.75 against 4 and 0.5. The other rows
        // end after lumberCost.
        WriteTable(names::kUnitFiles[2], {{"unitId", "level", "goldCost", "lumberCost", "heroGoldBase",
                                           "heroGoldPerLevel", "heroLumberBase", "heroLumberPerLevel"},
                                          {"kfot", "2", "100", "20", "7", "1.5", "7", "1.5"},
                                          {"Kpal", "5", "400", "80", "10", "2.75", "4", "0.5"},
                                          {"nwlf", "3", "0", "0"},
                                          {"nspd", "3", "0", "0"},
                                          {"nmkt", "1", "150", "50"},
                                          {"hgrh", "1", "200", "0"}});
        // Kpal's hero list has an empty entry: split at the commas it gives six parts, the third
        // of them empty. None of its five codes has a row in the ability table, whereas the codes
        // in the plain ability lists do. The units nspd and nmkt have no row here.
        WriteTable(names::kUnitFiles[3], {{"unitId", "abilities", "heroAbilities"},
                                          {"kfot", "Adef,Acrt"},
                                          {"Kpal", "", "Ahea,Aaur,,Avul,Aneu,Argl"},
                                          {"nwlf", "Acrt"},
                                          {"hgrh", "Abgl,Aroo"}});
        // Only kfot has extents. They are 32 wide, from -16 to 16, and 32.5 high, from -8 to 24.5,
        // so swapped axes or a lost fraction change the result.
        WriteTable(names::kUnitFiles[4],
                   {{"unitId", "extentLeft", "extentBottom", "extentRight", "extentTop"},
                    {"kfot", "-16", "-8", "16", "24.5"}});
        // Level class 1 has one item and level class 2 has two, so a random pick of class 1 must
        // give ihpt, class 2 may give iamu or iclk, and class 3 has no candidate.
        WriteTable(names::kItemFile, {{"itemId", "modelFile", "itemClass", "levelClass"},
                                      {"ihpt", "items\\potion", "charged", "1"},
                                      {"iamu", "items\\amulet", "permanent", "2"},
                                      {"iclk", "items\\cloak", "permanent", "2"}});
        // Acrt is the one row whose base is another ability, Aroo. It has no profile section of
        // its own, while Aroo does. Only the last two rows have an effect area, and their values
        // differ.
        WriteTable(names::kAbilityFile, {{"abilityId", "baseAbility", "levels", "race", "effectArea"},
                                         {"Adef", "Adef", "1", "kindred"},
                                         {"Acrt", "Aroo", "3", "beasts"},
                                         {"Aroo", "Aroo", "1", "hollow"},
                                         {"Aano", "Aano", "1", ""},
                                         {"Abgl", "Abgl", "1", "", "3.5"},
                                         {"Abgs", "Abgs", "1", "", "1.25"}});
        // Of the four races only kindred and beasts are listed in the raceName section below;
        // wildfolk and nobody are not. Rkrg is the one upgrade with profile texts.
        WriteTable(names::kUpgradeFile, {{"upgradeId", "goldBase", "lumberBase", "race"},
                                         {"Rkrg", "50", "25", "kindred"},
                                         {"Rwld", "10", "0", "wildfolk"},
                                         {"Rbst", "10", "0", "beasts"},
                                         {"Rnon", "10", "0", "nobody"}});
        // Three fields name the column modelFile: umdl and umod for the unit file and imdl for the
        // item file, so a column name alone does not settle the field. Some limits are words
        // instead of numbers, such as LimitSmall, and usel has a minimum of .5 above its maximum
        // of -0.5. The field utar names a column that no unit file here has, and unms lists Hzzz,
        // which is no unit of this set.
        WriteTable(
            names::kFieldMetaFile,
            {{"fieldId", "field", "source", "index", "displayName", "sortGroup", "type", "minValue",
              "maxValue", "forHeroes", "forUnits", "forBuildings", "forItems", "alsoFor", "caseSensitive",
              "mapString"},
             {"ulvl", "level", "unitBalance", "", "Level", "stats", "int", "1", "LimitSmall", "1", "1", "1"},
             {"ugld", "goldCost", "unitBalance", "", "Gold cost", "stats", "int", "0", "goldCost", "1", "1",
              "1"},
             {"umdl", "modelFile", "unitUi", "", "Model", "art", "modelFile", "", "", "1", "1", "1", "0", "",
              "0", "0"},
             {"imdl", "modelFile", "item", "", "Model", "art", "modelFile", "", "", "0", "0", "0", "1"},
             {"iclv", "levelClass", "item", "", "Level class", "stats", "int", "0", "8", "0", "0", "0", "1"},
             {"unam", "Name", "profile", "0", "Name", "text", "string", "", "", "1", "1", "1", "0", "", "0",
              "1"},
             {"unms", "ProperNames", "profile", "-1", "Proper names", "text", "string", "", "", "1", "0", "0",
              "0", "Kpal,Hzzz"},
             {"uabl", "abilities", "unitAbilities", "", "Abilities", "abilities", "abilityList"},
             {"utar", "targetedAs", "unitUi", "", "Targeted as", "combat", "targetList"},
             {"ucls", "unitClass", "unitUi", "", "Class", "combat", "targetList", "", "", "", "", "", "", "",
              "1"},
             {"urac", "race", "unitData", "", "Race", "stats", "raceName"},
             {"usca", "scale", "unitUi", "", "Scale", "art", "real", "-2.5", "ExtentWidth"},
             {"usel", "selectionScale", "unitUi", "", "Selection scale", "art", "float", ".5", "-0.5"},
             {"upor", "teamColor", "unitUi", "", "Death", "art", "deathType"},
             {"umod", "modelFile", "unitUi", "", "Model by unit", "art", "unitByValue"}});
        // The adjacent literals join into one text, so each line needs its own newline, and a
        // double backslash stands for one. Kpal's name is a key of the Strings section, where its
        // value is Paladin. In targetList the A01 line adds further words under number 01 without
        // raising NumValues, which counts the three V lines. The name of Rkrg has two parts for
        // its two levels. Kpal's suffix begins with a space and the wolf's does not.
        AddText(
            "[Strings]\n"
            "MISSING_TEXT=Missing:\n"
            "ABILITY_UNNAMED=Ability\n"
            "DEATH_NONE=Stays\n"
            "DEATH_RAISES=Raises\n"
            "DEATH_DECAYS=Decays\n"
            "DEATH_BOTH=Both\n"
            "STRINGREF_PAL=Paladin\n"
            "[HeroCosts]\n"
            "GoldFactor=3\n"
            "LumberFactor=2\n"
            "[targetList]\n"
            "NumValues=3\n"
            "V00=ground,On the ground\n"
            "V01=air,In the air\n"
            "A01=flying,sky\n"
            "V02=structure,Structure\n"
            "[raceName]\n"
            "NumValues=2\n"
            "V00=kindred,The Kindred\n"
            "V01=beasts,Beasts\n"
            "[kfot]\n"
            "Name=Footman\n"
            "Icon=icons\\footman\n"
            "Tooltip=Train a |cffffcc00Footman|r|nStrong.\n"
            "Builds=nmkt,hgrh\n"
            "[Kpal]\n"
            "Name=STRINGREF_PAL\n"
            "ProperNames=Arlen,Bryn,Corin\n"
            "Suffix= the Bold\n"
            "TooltipLong=Hero\n"
            "[nwlf]\n"
            "Name=Wolf\n"
            "Suffix=Alpha\n"
            "[ihpt]\n"
            "Name=Potion\n"
            "Description=Heals |cff00ff00fast|r\n"
            "[Adef]\n"
            "Name=Defend\n"
            "ButtonPos=2,1\n"
            "EffectArt=art\\defend\n"
            "[Aroo]\n"
            "Name=Root\n"
            "Suffix=(rooted)\n"
            "IconOff=icons\\root_off\n"
            "TargetArt=art\\root_target\n"
            "[Rkrg]\n"
            "Levels=2\n"
            "Name=Iron Blades,Steel Blades\n"
            "Effect=Rabc\n"
            "Effect1=Rdef,Rghi\n"
            "Effect2=Rzzz\n");
    }
};

// The standard set with the columns of the game's unit data index: unit kinds, hit points,
// pathing textures, player stats, flags of the random picks and weapons. The index is made on
// first use and registered as the game's; the loaded map's base name is "map".
class GameDataTest : public StandardDataTest {
  protected:
    // The index and the game-wide objects go first, then the services, and the base fixture last.
    // The installed callback captures this fixture, so it has to be taken back before the fixture
    // is gone. Nothing between the reset and TakeBack may ask for the index, since Index would
    // then make a new one.
    void TearDown() override {
        index_.reset();
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ObjectDataPort::TakeBack();
        StandardDataTest::TearDown();
    }
    DataFieldIndex* Index() {
        // Loading waits for the first request, so a test can still write tables after SetUp and
        // have them read. Later changes are not seen, because the same index is returned until
        // TearDown. The pointer is stored before Load runs, so a nested request would get this
        // object and not start a second one.
        if (!index_) {
            index_ = std::make_unique<DataFieldIndex>();
            index_->Load();
        }
        return index_.get();
    }

    // Owns the index; callers of Index get a plain pointer that ends with TearDown.
    std::unique_ptr<DataFieldIndex> index_;

    void SetUp() override {
        // The base goes first because this method builds on it: items, abilities, upgrades and
        // profile texts are written only there.
        StandardDataTest::SetUp();
        objectData_ = ObjectDataServiceParts{};
        objectData_.mapBaseName = "map";
        // Goes through Index instead of handing over a finished pointer, so installing the
        // services does not load the index before the tables below are written.
        objectData_.getUnitDataFieldIndex = [this] { return Index(); };
        ObjectDataPort::Install(objectData_);
        namespace names = object_data_names;
        // The column bounty is here and in file 2 with different values, 11 and 22 for kfot, which
        // shows which file a lookup read. The path texture has four forms: a path, an underscore
        // for Kpal, an empty cell for nwlf and no cell for nspd.
        WriteTable(names::kUnitFiles[1],
                   {{"unitId", "race", "footprintSize", "moveKind", "unitKind", "hitPoints", "pathTexture",
                     "attackSpecials", "bounty"},
                    {"kfot", "kindred", "1", "foot", "soldier", "420", "paths\\small", "burns", "11"},
                    {"Kpal", "Kindred", "1", "foot", "hero", "650", "_", ""},
                    {"nwlf", "beasts", "1", "foot", "creep", "300", "", "stuns"},
                    {"nspd", "BEASTS", "1", "fly", "creep", "250"},
                    {"nmkt", "relics", "2", "", "outpost", "1000", "paths\\large"},
                    {"hgrh", "hollow", "4", "", "base", "1500"}});
        // The armor word bogus of nspd appears in no other row and serves as an odd value. Only
        // kfot has a cooldown here, 4.5.
        WriteTable(
            names::kUnitFiles[2],
            {{"unitId", "level", "goldCost", "lumberCost", "heroGoldBase", "heroGoldPerLevel",
              "heroLumberBase", "heroLumberPerLevel", "playerStat4", "armorKind", "cooldown", "bounty"},
             {"kfot", "2", "100", "20", "7", "1.5", "7", "1.5", "1", "medium", "4.5", "22"},
             {"Kpal", "5", "400", "80", "10", "2.75", "4", "0.5", "5", "hero"},
             {"nwlf", "3", "0", "0", "", "", "", "", "", "small"},
             {"nspd", "3", "0", "0", "", "", "", "", "", "bogus"},
             {"nmkt", "1", "150", "50", "", "", "", "", "", "fortified"},
             {"hgrh", "1", "200", "0", "", "", "", "", "", "fortified"}});
        // Each of the flags isSpecial, hideMinimap and neutralBuilding is set on one unit alone:
        // Kpal, hgrh and nmkt. A test that reads the wrong column therefore gets a different unit.
        // The random neutral units are nwlf and nspd.
        WriteTable(
            names::kUnitFiles[0],
            {{"unitId", "modelFile", "category", "useNameList", "randomNeutral", "tilesets", "scale",
              "isBuilding", "neutralBuilding", "isSpecial", "hideMinimap", "selectionScale"},
             {"kfot", "units\\kindred\\footman", "melee", "0", "0", "*", "1.25", "0", "0", "0", "0", "1.5"},
             {"Kpal", "units\\kindred\\paladin", "hero", "1", "0", "*", "1.5", "0", "0", "1", "0"},
             {"nwlf", "units\\beasts\\wolf", "creep", "0", "1", "AB", "1.0", "0", "0", "0", "0"},
             {"nspd", "units\\beasts\\spider", "creep", "0", "1", "*", "1.0", "0", "0", "0", "0"},
             {"nmkt", "buildings\\relics\\market", "shop", "0", "0", "A", "2.0", "1", "1", "0", "0"},
             {"hgrh", "buildings\\hollow\\grave", "base", "0", "0", "*", "2.0", "1", "0", "0", "1"}});
        // A second cooldown column: kfot has 9 here against 4.5 in file 2, while Kpal has its 8
        // only here. This separates a lookup that stops at the first file from one that reads a
        // given file.
        WriteTable(names::kUnitFiles[3], {{"unitId", "abilities", "heroAbilities", "cooldown"},
                                          {"kfot", "Adef,Acrt", "", "9"},
                                          {"Kpal", "", "Ahea,Aaur,,Avul,Aneu,Argl", "8"},
                                          {"nwlf", "Acrt"},
                                          {"hgrh", "Abgl,Aroo"}});
        // The columns are not grouped by weapon: cooldown2 stands before targets2, so cells must
        // be counted against the header. The first weapon of kfot has a cooldown of 1.5 and the
        // second 2.5, with an underscore as its weapon class. For nwlf the extents and targets are
        // empty but the weapon is filled.
        WriteTable(names::kUnitFiles[4], {{"unitId", "extentLeft", "extentBottom", "extentRight", "extentTop",
                                           "targets1", "weaponClass1", "attackKind1", "cooldown1",
                                           "cooldown2", "targets2", "weaponClass2", "attackKind2"},
                                          {"kfot", "-16", "-8", "16", "24.5", "ground", "normal", "pierce",
                                           "1.5", "2.5", "air", "_", "wet"},
                                          {"nwlf", "", "", "", "", "", "mbounce", "chaos", "1.25"}});
        // A shorter list without limits, where modelFile belongs to umdl alone. It adds hit
        // points, the first weapon's cooldown, the path texture and the long tooltip. Only unam
        // has the mapString mark.
        WriteTable(
            names::kFieldMetaFile,
            {{"fieldId", "field", "source", "index", "displayName", "sortGroup", "type", "minValue",
              "maxValue", "forHeroes", "forUnits", "forBuildings", "forItems", "alsoFor", "caseSensitive",
              "mapString"},
             {"ulvl", "level", "unitBalance", "", "Level", "stats", "int"},
             {"ugld", "goldCost", "unitBalance", "", "Gold cost", "stats", "int"},
             {"uhpm", "hitPoints", "unitData", "", "Hit points", "stats", "int"},
             {"ucd1", "cooldown1", "unitWeapons", "", "Cooldown", "combat", "real"},
             {"umdl", "modelFile", "unitUi", "", "Model", "art", "modelFile"},
             {"upth", "pathTexture", "unitData", "", "Pathing", "art", "string"},
             {"unam", "Name", "profile", "0", "Name", "text", "string", "", "", "", "", "", "", "", "", "1"},
             {"unms", "ProperNames", "profile", "-1", "Proper names", "text", "string"},
             {"utip", "TooltipLong", "profile", "0", "Tooltip", "text", "text"},
             {"iclv", "levelClass", "item", "", "Level class", "stats", "int"}});
    }
    // Kept as a member so that the parts live as long as the fixture; SetUp starts them afresh for
    // each test.
    ObjectDataServiceParts objectData_;
};

}  // namespace tessera::testing
