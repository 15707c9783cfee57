#include "objectdata/object_mod_store.h"

#include <gtest/gtest.h>

#include <string>

#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/unit_data_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

class ObjectModStoreTest : public testing::StandardDataTest {
  protected:
    void TearDown() override {
        GetUnitDataTable()->SetChangeStore(nullptr);
        GetItemDataTable()->SetChangeStore(nullptr);
        store_.reset();
        StandardDataTest::TearDown();
    }
    ObjectModStore& Store() {
        if (!store_) store_ = std::make_unique<ObjectModStore>();
        return *store_;
    }
    void Attach() {
        GetUnitDataTable()->SetChangeStore(&Store());
        GetItemDataTable()->SetChangeStore(&Store());
    }
    std::string Text(const TypeCode code, const char* field) {
        char buffer[kFieldTextSize] = "unchanged";
        Store().GetStringField(code, Code(field), buffer, sizeof buffer);
        return buffer;
    }
    std::unique_ptr<ObjectModStore> store_;
};

TEST_F(ObjectModStoreTest, AValueBackAtItsBaseRemovesTheChangeAndAnEmptyObject) {
    ObjectModStore& store = Store();
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    store.SetStringField(Code("kfot"), Code("umdl"), "units\\other");
    ASSERT_EQ(store.GetChangedCount(), 1);
    EXPECT_EQ(store.GetIntField(Code("kfot"), Code("ulvl")), 7);
    store.SetIntField(Code("kfot"), Code("ulvl"), 2);  // the table's value
    EXPECT_FALSE(store.HasMod(Code("kfot"), Code("ulvl"), false));
    EXPECT_EQ(store.GetChangedCount(), 1);
    store.SetStringField(Code("kfot"), Code("umdl"), "UNITS\\KINDRED\\FOOTMAN");  // equal without case
    EXPECT_EQ(store.GetChangedCount(), 0);
    // A standard code without a change reads zero values: callers ask HasMod first.
    EXPECT_EQ(store.GetIntField(Code("kfot"), Code("ulvl")), 0);
    EXPECT_EQ(Text(Code("kfot"), "umdl"), "unchanged");
}

TEST_F(ObjectModStoreTest, ARecordAnswersReadsOfAnotherKindConverted) {
    ObjectModStore& store = Store();
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    store.SetRealField(Code("kfot"), Code("usca"), 2.75f);
    EXPECT_EQ(store.GetFloatField(Code("kfot"), Code("ulvl")), 7.0f);
    EXPECT_EQ(store.GetRealField(Code("kfot"), Code("ulvl")), 7.0f);
    EXPECT_EQ(store.GetIntField(Code("kfot"), Code("usca")), 2);
    EXPECT_EQ(store.GetFloatField(Code("kfot"), Code("usca")), 2.75f);
}

TEST_F(ObjectModStoreTest, UnknownCodesAndFieldsAreNeverAdded) {
    ObjectModStore& store = Store();
    store.SetIntField(Code("zzzz"), Code("ulvl"), 7);
    EXPECT_EQ(store.GetChangedCount(), 0);
    // A known code with an unknown field makes its object, but no record.
    store.SetIntField(Code("kfot"), Code("zzzz"), 7);
    EXPECT_FALSE(store.HasMod(Code("kfot"), Code("zzzz"), false));
    EXPECT_EQ(store.FindMod(Code("ihpt"), Code("iclv"), true)->kind, 0);
    EXPECT_EQ(store.FindMod(Code("kfot"), Code("usca"), true)->kind, 2);
}

TEST_F(ObjectModStoreTest, CustomObjectsReadTheirBaseAndKeepTheirPlace) {
    ObjectModStore& store = Store();
    const TypeCode custom = store.AddCustom(Code("kfot"));
    EXPECT_EQ(custom, Code("k000"));
    EXPECT_TRUE(store.HasMod(custom, Code("ulvl"), true));
    EXPECT_FALSE(store.HasMod(custom, Code("ulvl"), false));
    EXPECT_EQ(store.GetIntField(custom, Code("ulvl")), 2);  // the base type's table value
    EXPECT_EQ(store.GetBaseCode(custom), Code("kfot"));
    EXPECT_EQ(store.GetBaseCode(Code("zzzz")), 0u);
    store.SetIntField(custom, Code("ulvl"), 4);
    EXPECT_EQ(store.GetIntField(custom, Code("ulvl")), 4);
    store.SetIntField(custom, Code("ulvl"), 2);
    EXPECT_FALSE(store.HasAnyMod(custom));
    EXPECT_TRUE(store.IsCustomCode(custom));
    // The code's own characters for any code, the formatted code for a custom one.
    EXPECT_EQ(Text(Code("zq12"), "DIDI"), "unchanged");  // its characters reversed are no pseudo-field
    char id[8];
    store.GetStringField(Code("zq12"), kIdPseudoField, id, sizeof id);
    EXPECT_STREQ(id, "zq12");
    store.GetStringField(custom, kCodePseudoField, id, sizeof id);
    EXPECT_STREQ(id, "'k000'");
    EXPECT_STREQ(store.GetStringPtr(custom, Code("umdl")), "units\\kindred\\footman");
}

TEST_F(ObjectModStoreTest, NewCodesTakeAPrefixAndTheLowestFreeNumber) {
    ObjectModStore& store = Store();
    EXPECT_EQ(store.AddCustom(Code("ihpt")), Code("I000"));
    EXPECT_EQ(store.AddCustom(Code("Kpal")), Code("K001"));
    EXPECT_EQ(store.AddCustom(Code("nwlf")), Code("n002"));
    EXPECT_EQ(store.AddCustom(Code("nwlf")), Code("n003"));
    EXPECT_EQ(store.RemoveCustom(Code("n002")), 2);
    EXPECT_EQ(store.RemoveCustom(Code("n002")), -1);
    EXPECT_EQ(store.AddCustom(Code("kfot")), Code("k002"));
    while (store.GetCustomCount() < 100) ASSERT_NE(store.AddCustom(Code("kfot")), 0u);
    EXPECT_EQ(store.NextFreeNumber(), -1);
    EXPECT_EQ(store.AddCustom(Code("kfot")), 0u);
    EXPECT_EQ(store.GetCustomCount(), 100);
}

TEST_F(ObjectModStoreTest, FiltersSortCustomObjectsByTheirBase) {
    ObjectModStore& store = Store();
    const TypeCode item = store.AddCustom(Code("ihpt"));
    const TypeCode unit = store.AddCustom(Code("kfot"));
    const TypeCode building = store.AddCustom(Code("hgrh"));
    EXPECT_EQ(store.CountCustom(-1), 3);
    EXPECT_EQ(store.CountCustom(6), 1);
    EXPECT_EQ(store.GetCustomCodeAt(0, 6), item);
    EXPECT_EQ(store.GetCustomCodeAt(0, 1), unit);
    // Filter 5: a row in the unit file of source 5 (the extents): only the footman has one.
    EXPECT_EQ(store.CountCustom(5), 1);
    EXPECT_EQ(store.GetCustomCodeAt(1, 1), building);
    EXPECT_EQ(store.GetCustomCodeAt(2, 1), 0u);
    EXPECT_EQ(store.CountCustom(9), 0);
}

TEST_F(ObjectModStoreTest, ProfileKeysFindTheirFieldsAndCountTheirValues) {
    ObjectModStore& store = Store();
    EXPECT_FALSE(store.HasModByKey("Kpal", "ProperNames", 0));
    store.SetStringField(Code("Kpal"), Code("unms"), "Ada,Bea,Cyd");
    EXPECT_TRUE(store.HasModByKey("Kpal", "ProperNames", 2));
    EXPECT_EQ(store.GetValueCountByKey("Kpal", "ProperNames"), 3);
    char name[32];
    store.GetStringByKey("Kpal", "ProperNames", name, sizeof name, 1);
    EXPECT_STREQ(name, "Bea");
    store.GetStringByKey("Kpal", "ProperNames", name, sizeof name, 5);
    EXPECT_STREQ(name, "");
    const char* const cached = store.GetCachedStringByKey("Kpal", "ProperNames", 2);
    EXPECT_STREQ(cached, "Cyd");
    store.SetStringField(Code("Kpal"), Code("unms"), "Dee,Eve,Fay");
    EXPECT_EQ(store.GetCachedStringByKey("Kpal", "ProperNames", 2), cached);
    EXPECT_STREQ(cached, "Fay");
    // A custom object answers every profile key: its base's value.
    const TypeCode custom = store.AddCustom(Code("kfot"));
    store.GetStringByKey(CodeChars(custom).c_str(), "Name", name, sizeof name, 0);
    EXPECT_STREQ(name, "Footman");
    EXPECT_TRUE(store.HasModByColumn(CodeChars(custom).c_str(), "level", 1));
    EXPECT_FALSE(store.HasModByColumn(CodeChars(custom).c_str(), "levelClass", 1));
    EXPECT_EQ(store.GetIntByColumn(CodeChars(custom).c_str(), "goldCost", 1), 100);
}

// The checksum is of the changes as loaded with the map: a setter leaves it, the next load
// works it out again.
TEST_F(ObjectModStoreTest, OnlyALoadMarksTheChecksumStale) {
    ObjectModStore& store = Store();
    EXPECT_EQ(store.GetChecksum(), 0u);
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    EXPECT_EQ(store.GetChecksum(), 0u) << "a setter leaves the checksum";
    MemoryStream file;
    ASSERT_TRUE(store.WriteStream(file));
    MemoryStream in(file.Data(), file.Length());
    ASSERT_TRUE(store.ReadStream(in));
    const std::uint32_t one = store.GetChecksum();
    EXPECT_NE(one, 0u) << "a load works it out again";
    store.RemoveMod(Code("kfot"), Code("ulvl"));
    EXPECT_EQ(store.GetChecksum(), one);
}

TEST_F(ObjectModStoreTest, TheChecksumMixesCodesAsTheirStoredWords) {
    // Peers compare it: codes enter as the little-endian words of their stored characters.
    ObjectModStore& store = Store();
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    EXPECT_EQ(store.GetChecksum(), 0xC05C0F7Du);
}

TEST_F(ObjectModStoreTest, PruningDropsValuesEqualToTheBaseData) {
    ObjectModStore& store = Store();
    store.SetIntField(Code("kfot"), Code("ulvl"), 7);
    store.FindMod(Code("kfot"), Code("ulvl"), false)->intValue = 2;  // as an editor might leave it
    const TypeCode custom = store.AddCustom(Code("nwlf"));
    store.SetIntField(custom, Code("ulvl"), 9);
    store.FindMod(custom, Code("ulvl"), false)->intValue = 3;
    store.PruneDefaultMods();
    EXPECT_EQ(store.GetChangedCount(), 0);
    EXPECT_EQ(store.GetCustomCount(), 1);  // custom objects stay without records
    EXPECT_FALSE(store.HasAnyMod(custom));
}

TEST_F(ObjectModStoreTest, AttachedTablesAnswerWithTheMapsChangesFirst) {
    ObjectModStore& store = Store();
    const TypeCode customItem = store.AddCustom(Code("iamu"));
    const TypeCode customUnit = store.AddCustom(Code("nwlf"));
    store.SetIntField(Code("kfot"), Code("ulvl"), 6);
    store.SetIntField(customUnit, Code("ugld"), 55);
    Attach();
    UnitDataTable& units = *GetUnitDataTable();
    ItemDataTable& items = *GetItemDataTable();
    EXPECT_EQ(units.GetLevel(Code("kfot")), 6);
    EXPECT_EQ(units.GetGoldCost(Code("kfot"), 1), 100);  // unchanged fields read the file
    EXPECT_EQ(units.GetGoldCost(customUnit, 1), 55);
    EXPECT_EQ(units.GetLevel(customUnit), 3);      // the base type's value
    EXPECT_EQ(units.GetRaceIndex(customUnit), 5);  // a slot without a field reads the base row
    EXPECT_EQ(units.CountTypes(false), 6);
    EXPECT_EQ(units.CountTypes(true), 7);       // the custom unit, never the custom item
    EXPECT_EQ(units.GetCodeAt(6), customUnit);  // past the custom item that came first
    EXPECT_EQ(units.GetCodeAt(7), 0u);
    EXPECT_TRUE(units.HasType(customUnit, true));
    EXPECT_FALSE(units.HasType(customItem, true));
    EXPECT_EQ(items.CountTypes(true), 4);
    EXPECT_EQ(items.GetCodeAt(3), customItem);
    EXPECT_EQ(items.CountTypes(false), 3);
    char name[32];
    // The name is a field (its base's value); the suffix key is none, and the custom code has no
    // section of its own.
    units.GetName(customUnit, name, sizeof name);
    EXPECT_STREQ(name, "Wolf");
    // Switched off, the tables read their files alone.
    units.SetChangeLookup(0);
    EXPECT_EQ(units.GetLevel(Code("kfot")), 2);
    EXPECT_EQ(units.CountTypes(true), 6);
    units.SetChangeLookup(1);
    // The field metadata's base values never see the store.
    EXPECT_EQ(GetFieldMetaTable()->GetIntValue(Code("ulvl"), Code("kfot")), 2);
    EXPECT_EQ(units.GetLevel(Code("kfot")), 6);
}

}  // namespace
}  // namespace tessera
