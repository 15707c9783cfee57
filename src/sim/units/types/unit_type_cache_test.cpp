// The unit type cache: values read once from the five unit tables with the defaults of missing
// rows, the words and lists decoded, the map's changes first, and the cache's growth and release.
#include "sim/units/types/flag_words.h"
#include "sim/units/types/unit_type_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_data_test_support.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

namespace names = object_data_names;
using Rows = std::vector<std::vector<std::string>>;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// The test's own unit tables in an archive of their own; the unit type data is released around
// each test.
class UnitDataTest : public testing::ObjectDataTest {
  protected:
    // The release comes before the new services are installed, because the cache and the field
    // index outlive a single test and records built by an earlier one would otherwise answer here.
    void SetUp() override {
        ObjectDataTest::SetUp();
        ReleaseUnitTypeData();
        objectData_ = ObjectDataServiceParts{};
        // LoadMap writes its change file as "map.changes", so the base name set here has to stay
        // "map" for the two to meet.
        objectData_.mapBaseName = "map";
        ObjectDataPort::Install(objectData_);
    }
    void TearDown() override {
        // The records and the field index go first, while the map data and the services they were
        // read through still exist.
        ReleaseUnitTypeData();
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ObjectDataPort::TakeBack();
        ObjectDataTest::TearDown();
    }
    // A fixture member, so it lives through the whole test body and TearDown; gtest destroys the
    // fixture only after TearDown has taken the services back.
    ObjectDataServiceParts objectData_;
};

// Four unit types: "kfot" with every row, "nwlf" without weapon and balance rows, "Kpal" a hero
// with few values, "sret" a worker with the return ability.
class UnitTypeCacheTest : public UnitDataTest {
  protected:
    // The tables must all be written before a test asks its first question, since a record is
    // built once and does not look at the files again. Rows may be shorter than their header; the
    // cells left off read like empty ones.
    void SetUp() override {
        UnitDataTest::SetUp();
        // Table 0, base.
        WriteTable(
            names::kFieldIndexFiles[0],
            {{"unitId",        "race",         "moveKind",    "castPoint",      "deathTime",
              "collisionSize", "hitPoints",    "armor",       "moveSpeed",      "sightDay",
              "sightNight",    "acquireRange", "upgradeList", "attackSpecials", "presentAs",
              "neutralStance", "turnRate",     "bountyDice",  "bountySides",    "bounty"},
             {"kfot",
              "kindred",
              "foot",
              "0.3",
              "8",
              "31",
              "420",
              "2",
              "270",
              "1400",
              "800",
              "0.5",
              "Rmel,Rart,Rar2,Rbad",
              "slows",
              "kfoz",
              "zone",
              "0.6",
              "2",
              "6",
              "25"},
             {"nwlf", "beasts", "fly", "", "", "16", "300", "1", "350", "900", "", "", "", "", "", "Zzz"},
             {"Kpal", "", "swim"},
             {"sret", "sylvan", "horse", "", "", "", "", "", "", "", "", "", "", "", "", "awake"}});
        // Table 1, interface.
        WriteTable(names::kFieldIndexFiles[1], {{"unitId", "targetedAs", "elevationRadius", "isSpecial"},
                                                {"kfot", "ground,structure", "40.5", "1"},
                                                {"nwlf", "air,ground,hero,bogus"},
                                                {"Kpal", "ground"},
                                                {"sret", "none,ground"}});
        // Table 2, abilities.
        WriteTable(names::kFieldIndexFiles[2],
                   {{"unitId", "abilities"}, {"kfot", "Adef,Afak"}, {"sret", "Adef,Aret,Afak"}});
        // Table 3, weapons.
        WriteTable(
            names::kFieldIndexFiles[3],
            {{"unitId", "rangeBuffer", "targets1", "weaponClass1", "attackKind1", "cooldown1", "range1",
              "damageBase1", "damageDice1", "damageSides1", "damageFactor1", "damageUpgrade1", "range2",
              "damageFactor2", "attackKind2", "areaTargets1", "damageLoss1"},
             {"kfot", "250", "air", "missile", "pierce", "1.35", "90", "12", "1", "4", "0.75", "2", "600",
              "1", "magic", "ground,structure", "0.25"},
             {"Kpal", "", "", "", "", "", "", "", "", "", "1", "", "", "1"},
             {"sret", "", "", "", "", "", "", "", "", "", "1", "", "", "1"}});
        // Table 4, balance.
        WriteTable(names::kFieldIndexFiles[4],
                   {{"unitId", "level", "goldCost", "lumberCost", "playerStat4", "playerStat5", "buildTime",
                     "armorKind", "heroPrimary", "strength", "intelPerLevel", "lifeRegenKind", "manaInitial",
                     "goldRequired"},
                    {"kfot", "2", "135", "20", "2", "0", "20", "medium", "Agility", "", "", "day", "", "1"},
                    {"Kpal", "5", "425", "100", "5", "1", "55", "hero", "intelligence", "22", "2.5",
                     "ability", "150"},
                    {"sret", "1", "75", "", "1", "", "", "", "", "", "", "sometimes"}});
        // The bits are separate powers of two, so a sum tells which upgrades were counted. "Rbad",
        // which "kfot" lists, has no row here, and two rows share the artillery class.
        WriteTable(names::kUpgradeFile, {{"upgradeId", "class", "bits"},
                                         {"Rmel", "melee", "1"},
                                         {"Rart", "artillery", "4"},
                                         {"Rar2", "artillery", "16"}});
        // The return ability is recognised by its base "Artn" together with a non-zero dataA1.
        // "Afak" has the base but the value 0, "Aret" has both, and "Adef" has a value but another
        // base.
        WriteTable(names::kAbilityFile, {{"abilityId", "baseAbility", "dataA1"},
                                         {"Adef", "Adef", "1"},
                                         {"Afak", "Artn", "0"},
                                         {"Aret", "Artn", "2"}});
        // These rows tie the field codes used in a change store to a table column: a change of
        // "ugld" reaches goldCost in the balance table, one of "urac" reaches race in the base
        // table.
        WriteTable(names::kFieldMetaFile,
                   {{"fieldId", "field", "source", "index", "displayName", "sortGroup", "type"},
                    {"ugld", "goldCost", "unitBalance", "", "Gold cost", "stats", "int"},
                    {"urac", "race", "unitData", "", "Race", "stats", "raceName"}});
    }
    // The store's change file as the map's, loaded.
    void LoadMap(const ObjectModStore& store) {
        platform::objects::MemoryStream stream;
        // An ASSERT that fails in this helper returns from the helper only; the calling test
        // carries on with its next statement.
        ASSERT_TRUE(store.WriteStream(stream));
        // The length is passed explicitly because the stream holds binary data, and a zero byte
        // would end a plain C string early.
        WriteFile("map.changes", std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length()));
        ASSERT_EQ(GetMapObjectData()->LoadMapChanges(), 1);
    }
};

TEST_F(UnitTypeCacheTest, ATypeWithEveryRowReadsItsValuesDecoded) {
    const TypeCode foot = Code("kfot");
    EXPECT_EQ(GetUnitTypeLevel(foot), 2);
    EXPECT_EQ(GetUnitTypeGoldCost(foot), 135);
    EXPECT_EQ(GetUnitTypeSecondaryGoldCost(foot), 1);
    EXPECT_EQ(GetUnitTypeStat4Value(foot), 2);
    // EXPECT_EQ on a Real asks for exact equality, so here and below the text of a cell must parse
    // to the very value the literal gives.
    EXPECT_EQ(GetUnitTypeBaseLife(foot), 420.0f);
    EXPECT_EQ(GetUnitTypeBountyDiceSides(foot), 6);
    EXPECT_EQ(GetUnitTypeRace(foot), 1);
    EXPECT_EQ(GetUnitTypeMoveType(foot), 1);
    EXPECT_EQ(GetUnitTypeMoveBlockFlags(foot), 202);
    EXPECT_EQ(GetUnitTypeMovePlaceFlags(foot), 2);
    // The targetedAs words "ground,structure" give 0x2 for ground and 0x8 for structure, together
    // 0xA.
    EXPECT_EQ(GetUnitTypeFlags(foot), 0xA);
    EXPECT_EQ(GetUnitTypeBaseKind(foot), 4);
    EXPECT_EQ(GetUnitTypeArmorType(foot), 2);
    // The cell is written "Agility" with a capital letter and still decodes.
    EXPECT_EQ(GetUnitTypePrimaryAttribute(foot), 3);
    EXPECT_EQ(GetUnitTypeLifeRegenKind(foot), 3);
    EXPECT_EQ(GetUnitTypePresentedCode(foot), Code("kfoz"));
    // The neutralStance cell is "zone". In these tables the cells that begin with z in either case
    // give 0, while "awake" of "sret" gives 1.
    EXPECT_EQ(GetUnitTypeNotNeutralWord(foot), 0);
    EXPECT_EQ(GetUnitTypeSpellTimingA(foot), 0.3f);
    EXPECT_EQ(GetUnitTypeCorpseTime(foot), 8.0f);
    EXPECT_EQ(GetUnitTypeTurnRate(foot), 0.6f);
    EXPECT_EQ(GetUnitTypeLightSampleRadius(foot), 40.5f);
    EXPECT_EQ(GetUnitTypeInterfaceFlag(foot), 1);
    // An acquisition range below 1 is the day sight.
    EXPECT_EQ(GetUnitTypeAcquisitionRange(foot), 1400.0f);
    EXPECT_EQ(GetUnitTypeWeaponSharedValue(foot), 250.0f);
    // Weapon 1 then weapon 2.
    EXPECT_EQ(GetUnitTypeDamageBase(foot, 0), 12);
    EXPECT_EQ(GetUnitTypeDamageDice(foot, 0), 1);
    EXPECT_EQ(GetUnitTypeDamageUpgradeBonus(foot, 0), 2);
    EXPECT_EQ(GetUnitTypeWeaponFactor(foot, 0), 0.75f);
    EXPECT_EQ(GetUnitTypeCooldown(foot, 0), 1.35f);
    EXPECT_EQ(GetUnitTypeWeaponKind(foot, 0), 2) << "a missile";
    EXPECT_EQ(GetUnitTypeWeaponKindBits(foot, 0), 0x2);
    EXPECT_EQ(GetUnitTypeAttackType(foot, 0), 3);
    EXPECT_EQ(GetUnitTypeAttackType(foot, 1), 6);
    EXPECT_EQ(GetUnitTypeWeaponRange(foot, 1), 600.0f);
    EXPECT_EQ(GetUnitTypeWeaponRange(foot, 7), 600.0f) << "any index but 0 names weapon 2";
    // The weapon table has no damageDice2 column at all; a missing column reads as 0, just as
    // areaTargets2 does below.
    EXPECT_EQ(GetUnitTypeDamageDice(foot, 1), 0);
    EXPECT_EQ(GetUnitTypeAreaTargets(foot, 0), ParseFlagWords("ground,structure"));
    EXPECT_EQ(GetUnitTypeAreaTargets(foot, 1), 0u);
    EXPECT_EQ(GetUnitTypeDamageLoss(foot, 0), 0.25f);
    EXPECT_EQ(GetUnitTypeHasReturnAbility(foot), 0) << "its return ability has a level-1 value of 0";
}

TEST_F(UnitTypeCacheTest, TheUpgradeListKeepsItsOrderTheLastOfEachClassAndTheirBits) {
    const TypeCode foot = Code("kfot");
    const std::vector<TypeCode> expected = {Code("Rmel"), Code("Rart"), Code("Rar2"), Code("Rbad")};
    // The list is kept as written, so "Rbad" stays in it although the upgrade table has no row for
    // it.
    EXPECT_EQ(GetUnitTypeUpgradeCodes(foot), expected);
    EXPECT_EQ(GetUnitTypeUpgradeEffectBits(foot), 1 | 4 | 16) << "a code the table lacks adds nothing";
    // The number in the accessor's name is the class value and counts from 1: kind 3 is melee and
    // reads upgradeOfKind[2], kind 2 is artillery. A class with no listed upgrade keeps 0.
    EXPECT_EQ(GetUnitTypeUpgradeOfKind3(foot), Code("Rmel"));
    EXPECT_EQ(GetUnitTypeUpgradeOfKind2(foot), Code("Rar2")) << "the later of two artillery upgrades";
    EXPECT_EQ(GetUnitTypeUpgradeOfKind5(foot), 0u);
}

TEST_F(UnitTypeCacheTest, MissingRowsGiveTheirDefaults) {
    // No weapon row and no balance row.
    const TypeCode wolf = Code("nwlf");
    for (int weapon = 0; weapon < 2; ++weapon) {
        // This 1 comes from a record that exists, not from the accessor's fallback, which has the
        // same value; the base row alone is enough for a record.
        EXPECT_EQ(GetUnitTypeWeaponFactor(wolf, weapon), 1.0f);
        EXPECT_EQ(GetUnitTypeDamageDice(wolf, weapon), 0) << "so it gets no attack ability";
        EXPECT_EQ(GetUnitTypeAttackType(wolf, weapon), 0);
    }
    // The defaults of a missing balance row, 5 here and 1 for the primary attribute, differ from
    // the accessors' fallback of 0, so they also show that a record was built.
    EXPECT_EQ(GetUnitTypeArmorType(wolf), 5);
    EXPECT_EQ(GetUnitTypePrimaryAttribute(wolf), 1);
    // Without a weapon row the range is a flat 1, and the day sight does not step in, although the
    // base row has a sightDay of 900.
    EXPECT_EQ(GetUnitTypeAcquisitionRange(wolf), 1.0f);
    // The base row does hold 300 hit points and a day sight of 900, but life and sight are taken
    // over only when the type also has a balance row, so both stay 0.
    EXPECT_EQ(GetUnitTypeBaseLife(wolf), 0.0f) << "life is a balance value";
    EXPECT_EQ(GetUnitTypeSightRadius(wolf), 0.0f);
    EXPECT_TRUE(GetUnitTypeUpgradeCodes(wolf).empty());
    // Base values are read all the same.
    EXPECT_EQ(GetUnitTypeCollisionSize(wolf), 16.0f);
    EXPECT_EQ(GetUnitTypeMoveType(wolf), 2);
    EXPECT_EQ(GetUnitTypeMoveBlockFlags(wolf), 4);
    EXPECT_EQ(GetUnitTypeMovePlaceFlags(wolf), 4);
    EXPECT_EQ(GetUnitTypeNotNeutralWord(wolf), 0) << "an upper-case Z counts too";
}

TEST_F(UnitTypeCacheTest, WordsOutsideTheirTablesDecodeToZeroAndEmptyRaceToSeven) {
    const TypeCode hero = Code("Kpal");
    // An empty race cell has a number of its own, 7, which keeps it apart from an unknown word,
    // which gives 0. The move kind "swim" below is such an unknown word.
    EXPECT_EQ(GetUnitTypeRace(hero), 7);
    EXPECT_EQ(GetUnitTypeMoveType(hero), 0);
    EXPECT_EQ(GetUnitTypeMoveBlockFlags(hero), 0);
    EXPECT_EQ(GetUnitTypePrimaryAttribute(hero), 2);
    EXPECT_EQ(GetUnitTypeLifeRegenKind(hero), 2);
    EXPECT_EQ(GetUnitTypeInitialMana(hero), 150.0f);
    EXPECT_EQ(GetUnitTypeHeroBase1(hero), 22);
    // HeroGain3 reads heroGain[2], which is filled from intelPerLevel; strength fills heroBase[0]
    // in the same way.
    EXPECT_EQ(GetUnitTypeHeroGain3(hero), 2.5f);
    EXPECT_EQ(GetUnitTypeArmorType(hero), 7);
    // A weapon row without an acquisition range: the day sight (0 here).
    EXPECT_EQ(GetUnitTypeAcquisitionRange(hero), 0.0f);
    const TypeCode worker = Code("sret");
    EXPECT_EQ(GetUnitTypeLifeRegenKind(worker), 0) << "a word not in the table";
    EXPECT_EQ(GetUnitTypeNotNeutralWord(worker), 1);
    // "sret" lists Adef, Aret, Afak. Aret sets the value, and Afak after it, with its dataA1 of 0,
    // does not clear it again.
    EXPECT_EQ(GetUnitTypeHasReturnAbility(worker), 1);
    EXPECT_EQ(GetUnitTypeMoveType(worker), 4);
}

TEST_F(UnitTypeCacheTest, TypeFlagsKeepFourBitsAndReportTheRest) {
    // "air,ground,hero,bogus": 0x6 kept, the hero bit reported and dropped, the unknown word ignored.
    EXPECT_EQ(GetUnitTypeFlags(Code("nwlf")), 0x6);
    // "none,ground": 0x3, of which bit 0x1 goes.
    EXPECT_EQ(GetUnitTypeFlags(Code("sret")), 0x2);
    // The warnings are collected only after both questions, because a report is made while the
    // record is built. Each type is built once and so reports once, in the order asked: "nwlf",
    // then "sret".
    std::vector<std::string> reports;
    for (const std::string& line : Warnings()) {
        if (line.find("type flags") != std::string::npos) reports.push_back(line);
    }
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("nwlf"), std::string::npos);
    EXPECT_NE(reports[0].find("0x400000"), std::string::npos);
    EXPECT_NE(reports[1].find("0x1"), std::string::npos);
}

TEST_F(UnitTypeCacheTest, ACodeThatIsNoUnitTypeAnswersTheFallbacksAndIsNotCached) {
    const TypeCode none = Code("zzzz");
    EXPECT_FALSE(IsUnitTypeCode(none));
    EXPECT_EQ(FindUnitTypeRecord(none), nullptr);
    EXPECT_EQ(GetUnitTypeGoldCost(none), 0);
    // The fallback from the field list, 0.5, applies only when there is no record; the member of a
    // fresh UnitTypeRecord starts at 0.
    EXPECT_EQ(GetUnitTypeTurnRate(none), 0.5f);
    EXPECT_EQ(GetUnitTypeBaseAngle(none), 0.5f);
    EXPECT_EQ(GetUnitTypeWeaponFactor(none, 1), 1.0f);
    EXPECT_TRUE(GetUnitTypeUpgradeCodes(none).empty());
    // Several accessors have asked about the code by now, and none of them left a record behind.
    EXPECT_EQ(UnitTypeCacheRecordCount(), 0u);
    EXPECT_TRUE(IsUnitTypeCode(Code("kfot")));
    EXPECT_EQ(FindUnitTypeRecord(Code("kfot")), FindUnitTypeRecord(Code("kfot"))) << "built once";
    EXPECT_EQ(UnitTypeCacheRecordCount(), 1u);
}

TEST_F(UnitTypeCacheTest, TheMapsChangesComeFirstAndCustomTypesReadTheirBase) {
    {
        ObjectModStore store;
        // The changes are loaded before the first question about either type, as a record built
        // earlier would keep the old values.
        store.SetIntField(Code("kfot"), Code("ugld"), 999);
        const TypeCode custom = store.AddCustom(Code("kfot"));
        store.SetStringField(custom, Code("urac"), "beasts");
        LoadMap(store);
    }
    EXPECT_EQ(GetUnitTypeGoldCost(Code("kfot")), 999);
    // The code AddCustom gave the first custom type made from "kfot". The store is gone by now, so
    // the code is spelled out, and the ASSERT below confirms that the map has it.
    const TypeCode custom = Code("k000");
    ASSERT_TRUE(IsUnitTypeCode(custom));
    EXPECT_EQ(GetUnitTypeRace(custom), 10);
    EXPECT_EQ(GetUnitTypeLevel(custom), 2) << "its base type's balance row";
    EXPECT_EQ(GetUnitTypeDamageBase(custom, 0), 12) << "its base type's weapon row";
}

TEST_F(UnitTypeCacheTest, ARecordKeepsItsValuesUntilTheDataIsReleased) {
    // This question builds the record; without it, the change loaded next would be read at once
    // and the 135 below would not hold.
    EXPECT_EQ(GetUnitTypeGoldCost(Code("kfot")), 135);
    {
        ObjectModStore store;
        store.SetIntField(Code("kfot"), Code("ugld"), 7);
        LoadMap(store);
    }
    EXPECT_EQ(GetUnitTypeGoldCost(Code("kfot")), 135) << "a record never follows the data";
    ReleaseUnitTypeData();
    EXPECT_EQ(UnitTypeCacheRecordCount(), 0u);
    // The release dropped the record and the field index but not the loaded map changes, so the
    // rebuilt record reads 7.
    EXPECT_EQ(GetUnitTypeGoldCost(Code("kfot")), 7);
}

// Many types: the cache grows and every record is still found, codes that share a bucket
// included.
class UnitTypeCacheGrowthTest : public UnitDataTest {
  protected:
    static constexpr int kTypes = 300;

    void SetUp() override {
        UnitDataTest::SetUp();
        Rows base = {{"unitId", "collisionSize"}};
        // The collision size equals the index, so a record mixed up with that of another code
        // shows at once.
        for (int i = 0; i < kTypes; ++i) base.push_back({CodeText(i), std::to_string(i)});
        WriteTable(names::kFieldIndexFiles[0], base);
    }
    // Spells the index as 'u', two letters in base 26 and a digit that steps every 676 codes: 0 is
    // "uaa0", 27 is "ubb0", 299 is "uln0". The texts stay distinct up to index 6759.
    static std::string CodeText(const int i) {
        return std::string{'u', static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26),
                           static_cast<char>('0' + i / 676)};
    }
};

TEST_F(UnitTypeCacheGrowthTest, EveryStoredCodeAnswersAfterTheCacheGrows) {
    std::vector<const UnitTypeRecord*> records;
    for (int i = 0; i < kTypes; ++i)
        records.push_back(FindUnitTypeRecord(CodeFromString(CodeText(i).c_str())));
    EXPECT_GT(UnitTypeCacheBucketCount(), 4u);
    EXPECT_EQ(UnitTypeCacheRecordCount(), static_cast<std::uint32_t>(kTypes));
    for (int i = 0; i < kTypes; ++i) {
        const TypeCode code = CodeFromString(CodeText(i).c_str());
        // The pointers were taken while the cache was still growing, so equality shows that growth
        // leaves the records where they are and callers may keep a pointer across it.
        ASSERT_EQ(FindUnitTypeRecord(code), records[i]) << CodeText(i);
        EXPECT_EQ(GetUnitTypeCollisionSize(code), static_cast<Real>(i));
    }
    // Codes that are no unit type still end their search among the many records, and add none.
    for (const TypeCode none : {TypeCode{0}, Code("zzzz"), Code("uaa"), CodeFromString(CodeText(kTypes).c_str())}) {
        // Code 0 equals the code of an empty index entry and gets its null record. The others
        // probe on to an empty entry and then ask FindOrAddRecord. "uaa" is "uaa0" without its
        // digit, and index 300, "ulo0", is the first one past the table.
        EXPECT_EQ(FindUnitTypeRecord(none), nullptr) << none;
    }
    EXPECT_EQ(UnitTypeCacheRecordCount(), static_cast<std::uint32_t>(kTypes));
    // Emptied, the cache builds its records again.
    ClearUnitTypeCache();
    // The pointers in records are not used past this point, because clearing removes what they
    // point to.
    EXPECT_EQ(UnitTypeCacheRecordCount(), 0u);
    EXPECT_EQ(GetUnitTypeCollisionSize(CodeFromString(CodeText(7).c_str())), 7.0f);
    EXPECT_EQ(UnitTypeCacheRecordCount(), 1u);
}

TEST_F(UnitTypeCacheGrowthTest, CodesThatShareABucketKeepRecordsOfTheirOwn) {
    // Two codes whose hashes fall in one of the first four buckets.
    const TypeCode first = CodeFromString(CodeText(0).c_str());
    // 0 stands for "not found yet", which works because no unit type has code 0. The search starts
    // at index 1 so that it cannot pick the first code itself.
    TypeCode second = 0;
    for (int i = 1; i < kTypes && second == 0; ++i) {
        const TypeCode code = CodeFromString(CodeText(i).c_str());
        // Masking with 3 keeps the two lowest bits of the hash, a bucket number from 0 to 3.
        if ((HashCode32(code) & 3) == (HashCode32(first) & 3)) second = code;
    }
    ASSERT_NE(second, 0u);
    const UnitTypeRecord* const a = FindUnitTypeRecord(first);
    const UnitTypeRecord* const b = FindUnitTypeRecord(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->code, first);
    EXPECT_EQ(b->code, second);
    // Asked again after the second code was added, the first must still lead to its own record.
    EXPECT_EQ(FindUnitTypeRecord(first), a);
}

// The bundled demo units read values a game can play with.
TEST(UnitTypeCacheDemo, TheDemoUnitsHaveWorkingValues) {
    const testing::DemoDataScope demo;
    ASSERT_TRUE(demo.Opened());
    // This test has no fixture to do it, so it drops what earlier tests left in the cache before
    // it reads the demo's tables.
    ReleaseUnitTypeData();

    const TypeCode footman = Code("kfot");
    EXPECT_EQ(GetUnitTypeRace(footman), 1);
    EXPECT_EQ(GetUnitTypeMoveType(footman), 1);
    EXPECT_EQ(GetUnitTypeArmorType(footman), 2);
    EXPECT_GT(GetUnitTypeBaseLife(footman), 0.0f);
    EXPECT_GT(GetUnitTypeMoveSpeed(footman), 0.0f);
    EXPECT_EQ(GetUnitTypeLifeRegenKind(footman), 1);
    EXPECT_GT(GetUnitTypeDamageDice(footman, 0), 0);
    EXPECT_GT(GetUnitTypeDamageSides(footman, 0), 0);
    EXPECT_EQ(GetUnitTypeWeaponFactor(footman, 0), 1.0f);
    // A type without a weapon row answers exactly 1, so a larger value shows that the demo's
    // footman has one.
    EXPECT_GT(GetUnitTypeAcquisitionRange(footman), 1.0f);
    const TypeCode hall = Code("khal");
    // The hall has no damage dice for either weapon index, which is how a type without an attack
    // reads.
    EXPECT_EQ(GetUnitTypeDamageDice(hall, 0), 0);
    EXPECT_EQ(GetUnitTypeDamageDice(hall, 1), 0);
    EXPECT_EQ(GetUnitTypeArmorType(hall), 4);
    // The laborer is the demo's worker; a footman is none.
    UnitInitData worker;
    ASSERT_TRUE(FillUnitInitData(Code("kwkr"), 0, worker));
    EXPECT_EQ(worker.classificationBits, 0x10u);
    UnitInitData soldier;
    ASSERT_TRUE(FillUnitInitData(footman, 0, soldier));
    EXPECT_EQ(soldier.classificationBits, 0u);

    // Released while the demo data is still open, so that no record of the demo units reaches a
    // later test.
    ReleaseUnitTypeData();
}

}  // namespace
}  // namespace tessera
