#include "objectdata/field_meta_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/key_value_file.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/unit_data_table.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

class FieldMetaTableTest : public testing::StandardDataTest {
  protected:
    FieldMetaTable& Meta() { return *GetFieldMetaTable(); }
    std::string Value(const char* field, const char* code) {
        char buffer[kFieldTextSize] = "junk";
        Meta().GetStringValue(Code(field), Code(code), buffer, sizeof buffer);
        return buffer;
    }
    std::string Shown(const char* field, const char* text, const TypeCode code = 0) {
        char buffer[kFieldTextSize] = "junk";
        Meta().FormatValueText(Code(field), text, code, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(FieldMetaTableTest, RowsGiveSourcesTypesAndKinds) {
    FieldMetaTable& meta = Meta();
    struct Case {
        const char* field;
        int source;
        int type;
        int kind;
    };
    const Case cases[] = {
        {"ulvl", 3, 0, 0}, {"umdl", 1, 8, 3}, {"iclv", 6, 0, 0},  {"unam", 0, 4, 3},
        {"usca", 1, 2, 2}, {"usel", 1, 3, 1}, {"zzzz", 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meta.GetSourceKind(Code(c.field)), c.source) << c.field;
        EXPECT_EQ(meta.GetValueType(Code(c.field)), c.type) << c.field;
        EXPECT_EQ(FieldMetaTable::GetValueKind(meta.GetValueType(Code(c.field))), c.kind) << c.field;
    }
    int file = -1;
    EXPECT_EQ(meta.GetSourceTable(Code("ulvl"), &file), GetUnitDataTable());
    EXPECT_EQ(file, 2);
    EXPECT_EQ(meta.GetSourceTable(Code("iclv"), &file), GetItemDataTable());
    EXPECT_EQ(meta.GetSourceTable(Code("unam"), &file), nullptr);
    EXPECT_TRUE(meta.ListsCode(Code("unms"), Code("Hzzz")));
    EXPECT_FALSE(meta.ListsCode(Code("unms"), Code("hzzz")));
    EXPECT_TRUE(meta.AppliesToHeroes(Code("unms")));
    EXPECT_FALSE(meta.AppliesToUnits(Code("unms")));
}

TEST_F(FieldMetaTableTest, BaseValuesReadTheSourceOrTheProfileTexts) {
    FieldMetaTable& meta = Meta();
    EXPECT_EQ(meta.GetIntValue(Code("ulvl"), Code("Kpal")), 5);
    EXPECT_EQ(meta.GetRealValue(Code("ulvl"), Code("Kpal")), 5.0f);  // an integer field converts
    EXPECT_EQ(meta.GetRealValue(Code("usca"), Code("kfot")), 1.25f);
    EXPECT_EQ(meta.GetIntValue(Code("iclv"), Code("iamu")), 2);
    EXPECT_EQ(Value("umdl", "kfot"), "units\\kindred\\footman");
    EXPECT_EQ(Value("unam", "Kpal"), "Paladin");           // a profile field, its reference resolved
    EXPECT_EQ(Value("unms", "Kpal"), "Arlen,Bryn,Corin");  // list index -1: the whole list
    EXPECT_EQ(Value("unms", "kfot"), "");
    EXPECT_EQ(Value("DIDI", "zq12"), "");  // its characters reversed are no pseudo-field
    char id[8];
    meta.GetStringValue(kIdPseudoField, Code("zq12"), id, sizeof id);
    EXPECT_STREQ(id, "zq12");
    meta.GetStringValue(kCodePseudoField, Code("zq12"), id, sizeof id);
    EXPECT_STREQ(id, "'zq12'");
    // The override store stands in for the game text.
    const auto store = CreateKeyValueStore();
    store->SetText("Kpal", "Name", "Override");
    meta.SetProfileStore(store.Get());
    EXPECT_EQ(Value("unam", "Kpal"), "Override");
    meta.SetProfileStore(nullptr);
}

TEST_F(FieldMetaTableTest, EntriesKeepTheirPointerAndRefresh) {
    FieldMetaTable& meta = Meta();
    const auto store = CreateKeyValueStore();
    store->SetText("kfot", "Name", "First");
    meta.SetProfileStore(store.Get());
    const char* const entry = meta.GetEntry(Code("unam"), Code("kfot"));
    EXPECT_STREQ(entry, "First");
    store->SetText("kfot", "Name", "Second");
    EXPECT_EQ(meta.GetEntry(Code("unam"), Code("kfot")), entry);
    EXPECT_STREQ(entry, "Second");
    meta.SetProfileStore(nullptr);
}

TEST_F(FieldMetaTableTest, FieldCodesByColumnKeepToTheirSideAndAreCached) {
    FieldMetaTable& meta = Meta();
    // The same column on the unit side and on the item side names two fields.
    EXPECT_EQ(meta.FindFieldCode("modelFile", 1), Code("umdl"));
    EXPECT_EQ(meta.FindFieldCode("modelFile", 0), Code("imdl"));
    EXPECT_EQ(meta.FindFieldCode("levelClass", 1), 0u);  // an item field is never on the unit side
    EXPECT_EQ(meta.FindFieldCode("level", 0), 0u);
    EXPECT_EQ(meta.FindFieldCode("Name", 1), 0u);  // profile fields have no column
    EXPECT_EQ(meta.FindFieldCode("unitId", 1), kIdPseudoField);
    EXPECT_EQ(meta.FindFieldCode("code", 0), kCodePseudoField);
    EXPECT_EQ(meta.FindKeyField("Name", 0), Code("unam"));
    EXPECT_EQ(meta.FindKeyField("Name", 1), 0u);
    EXPECT_EQ(meta.FindKeyField("ProperNames", 4), Code("unms"));
}

TEST_F(FieldMetaTableTest, NamedValuesCompareAndShowByType) {
    FieldMetaTable& meta = Meta();
    EXPECT_EQ(meta.FindNamedValue(Code("utar"), "sky"), 1);  // through an alias
    EXPECT_EQ(meta.FindNamedValue(Code("utar"), "water"), -1);
    EXPECT_TRUE(meta.TextEquals(Code("utar"), "ground,air", "air,ground"));
    EXPECT_FALSE(meta.TextEquals(Code("utar"), "ground", "ground,air"));
    EXPECT_TRUE(meta.TextEquals(Code("utar"), "GROUND", "ground"));
    EXPECT_FALSE(meta.TextEquals(Code("ucls"), "GROUND", "ground"));  // matched case-sensitively
    EXPECT_TRUE(meta.TextEquals(Code("umdl"), "A\\B", "a\\b"));
    EXPECT_EQ(Shown("urac", "beasts"), "Beasts");
    EXPECT_EQ(Shown("urac", "nobody"), "nobody");
    EXPECT_EQ(Shown("utar", "air,ground,bogus"), "In the air, On the ground, bogus");
    EXPECT_EQ(Shown("uabl", "Adef,Acrt"), "Defend, Root (rooted)");
    EXPECT_EQ(Shown("umod", "units\\beasts\\wolf"), "Wolf Alpha");  // the unit whose value it is
    EXPECT_EQ(Shown("umod", "_"), "_");
    EXPECT_EQ(Shown("umod", "units\\nobody"), "units\\nobody");
    char number[16];
    meta.FormatIntValue(Code("upor"), 2, number, sizeof number);
    EXPECT_STREQ(number, "Decays");
    meta.FormatIntValue(Code("upor"), 4, number, sizeof number);
    EXPECT_STREQ(number, "4");
}

TEST_F(FieldMetaTableTest, BoundsAreNumbersNamesOrColumns) {
    FieldMetaTable& meta = Meta();
    EXPECT_EQ(meta.GetMinInt(Code("ulvl"), Code("kfot")), 1);
    EXPECT_EQ(meta.GetMaxInt(Code("ulvl"), Code("kfot")), 96);
    EXPECT_EQ(meta.GetMaxInt(Code("ugld"), Code("Kpal")), 400);      // a column of the field's file
    EXPECT_EQ(meta.GetMinFloat(Code("usca"), Code("kfot")), -2.5f);  // a minus sign is a number
    EXPECT_EQ(meta.GetMaxFloat(Code("usca"), Code("kfot")), 0.0f);   // extents -16 + 16
    EXPECT_EQ(meta.GetMinFloat(Code("usel"), Code("kfot")), 0.5f);
    EXPECT_EQ(meta.GetMaxFloat(Code("usel"), Code("kfot")), -0.5f);
}

}  // namespace
}  // namespace tessera
