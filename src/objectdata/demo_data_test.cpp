// The bundled demo set of object-type data: every table loads, and what one table names exists in
// the table that defines it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_field_index.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/tile_data_tables.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/archives.h"

namespace tessera {
namespace {

class DemoDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const std::filesystem::path base =
            std::filesystem::path(source != nullptr ? source : ".") / "data" / "base";
        ASSERT_TRUE(platform::support::OpenArchive(base.c_str(), 0, 2, &archive_)) << base;
        ClearWarnOnceSet();
        LoadStringTable();
        InstallObjectDataTables();
    }
    void TearDown() override {
        ReleaseObjectDataTables();
        SetObjectDataTableFactory({});
        ReleaseStringTable();
        ClearWarnOnceSet();
        platform::support::CloseArchive(archive_);
    }
    platform::support::ArchiveHandle archive_ = 0;
};

TEST_F(DemoDataTest, UnitsNameRacesAbilitiesAndTypesThatExist) {
    const UnitDataTable& units = *GetUnitDataTable();
    const AbilityDataTable& abilities = *GetAbilityDataTable();
    ASSERT_GT(units.GetRowCount(), 10);
    for (int n = 0; n < units.GetRowCount(); ++n) {
        const TypeCode code = units.GetCodeAt(n);
        const CodeChars text(code);
        char name[kGameTextSize];
        units.GetName(code, name, sizeof name);
        EXPECT_NE(name[0], '\0') << text.c_str();
        EXPECT_NE(units.GetRaceIndex(code), -1) << text.c_str();
        for (int file = 1; file < 5; ++file)
            EXPECT_TRUE(units.HasCode(code, file)) << text.c_str() << " " << file;
        for (int k = 0; units.GetListCode(code, k) != 0; ++k) {
            EXPECT_TRUE(abilities.HasCode(units.GetListCode(code, k), 0)) << text.c_str();
        }
        for (int list = 0; list < 3; ++list) {
            for (int i = 0; i < units.CountListCodes(code, list); ++i) {
                EXPECT_TRUE(units.HasType(units.GetListCodeAt(code, list, i), false)) << text.c_str();
            }
        }
    }
    // Every alternate form pairs two units of the set.
    for (const auto& row : object_data_names::kAlternateForms) {
        EXPECT_TRUE(units.HasType(CodeFromString(row.formA), false)) << row.formA;
        EXPECT_TRUE(units.HasType(CodeFromString(row.formB), false)) << row.formB;
        EXPECT_TRUE(GetUpgradeTypeDataTable()->HasCode(CodeFromString(row.requirement), 0))
            << row.requirement;
    }
}

TEST_F(DemoDataTest, FieldsNameColumnsOfTheirSourceAndKnownTypes) {
    FieldMetaTable& meta = *GetFieldMetaTable();
    ASSERT_GT(meta.GetRowCount(), 10);
    for (int n = 0; n < meta.GetRowCount(); ++n) {
        const TypeCode field = meta.GetCodeAt(n);
        const CodeChars text(field);
        EXPECT_NE(meta.GetValueType(field), -1) << text.c_str();
        char column[kGameTextSize];
        meta.GetColumnName(field, column, sizeof column);
        int fileIndex = -1;
        const ObjectDataTable* const table = meta.GetSourceTable(field, &fileIndex);
        if (table != nullptr) {
            EXPECT_TRUE(table->FindColumn(column, fileIndex)->Index() >= 0) << text.c_str() << " " << column;
            const int side = meta.GetSourceKind(field) == 6 ? 0 : 1;
            EXPECT_EQ(meta.FindFieldCode(column, side), field) << text.c_str();
        } else {
            EXPECT_EQ(meta.FindKeyField(column, meta.GetListIndex(field) < 0 ? 0 : meta.GetListIndex(field)),
                      field)
                << text.c_str();
        }
    }
}

TEST_F(DemoDataTest, TilesBelongToTilesetsAndCliffsToTiles) {
    TileDataTable& tiles = *GetTileDataTable();
    const CliffDataTable& cliffs = *GetCliffDataTable();
    ASSERT_GE(tiles.GetTilesetCount(), 3);
    for (int n = 0; n < tiles.GetRowCount(); ++n) {
        const TypeCode code = tiles.GetCodeAt(n);
        EXPECT_GE(tiles.GetTileTilesetIndex(code), 0) << CodeChars(code).c_str();
        EXPECT_GT(tiles.GetTextureInfo(code).width, 0) << CodeChars(code).c_str();
        std::vector<TypeCode> replacements;
        tiles.GetReplacementCodes(code, replacements);
        for (const TypeCode other : replacements)
            EXPECT_TRUE(tiles.HasTile(other)) << CodeChars(code).c_str();
    }
    for (int n = 0; n < cliffs.GetRowCount(); ++n) {
        const TypeCode code = cliffs.GetCodeAt(n);
        EXPECT_TRUE(tiles.HasTile(cliffs.GetTileCode(code, true))) << CodeChars(code).c_str();
        EXPECT_TRUE(tiles.HasTile(cliffs.GetTileCode(code, false))) << CodeChars(code).c_str();
    }
}

TEST_F(DemoDataTest, TheGamesUnitIndexFindsEveryColumnAndRow) {
    DataFieldIndex index;
    index.Load();
    const int types = GetUnitDataTable()->GetRowCount();
    for (int table = 0; table < DataFieldIndex::kTableCount; ++table) {
        EXPECT_EQ(index.GetTypeCount(table), types) << table;
    }
    for (int n = 0; n < types; ++n) {
        DataFieldIndex::RowRef row = index.OpenRowAt(n, 1);
        const char* const code = index.GetString(row, DataFieldIndex::kKeySlot1);
        ASSERT_NE(code, nullptr);
        for (const int table : {0, 2, 3, 4}) EXPECT_TRUE(index.HasType(code, table)) << code << " " << table;
    }
    // Every slot's column is in its file: the demo files carry the whole index.
    DataFieldIndex::RowRef footman = index.OpenRow("kfot", 0);
    EXPECT_GT(index.GetInt(footman, 2), 0);
    EXPECT_STREQ(index.GetString(footman, DataFieldIndex::kKindSlot), "soldier");
    DataFieldIndex::RowRef weapons = index.OpenRow("kfot", 3);
    EXPECT_EQ(index.GetWeaponTextFlags(0, weapons), 1u);
    EXPECT_EQ(index.GetWeaponTextKind(0, weapons), 2);
}

}  // namespace
}  // namespace tessera
