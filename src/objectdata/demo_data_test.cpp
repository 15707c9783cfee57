// The bundled demo set of object-type data: every table loads, and what one table names exists in
// the table that defines it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "gfx/textures.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_field_index.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/ground_decal_data_table.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/sound_data_table.h"
#include "objectdata/tile_data_tables.h"
#include "objectdata/trigger_data_table.h"
#include "objectdata/type_ui_records.h"
#include "objectdata/unit_data_table.h"
#include "objectdata/water_data_table.h"
#include "objectdata/weather_data_table.h"
#include "platform/app/message_box.h"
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
        // The tables read the profile files into one store, which stays until emptied.
        DestroyTypeUIRecords();
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        SetLoadAllStringFiles(0);
        SetEditorModeFlag(0);
        ClearWarnOnceSet();
        platform::support::CloseArchive(archive_);
    }
    // The game text and tables as the map editor has them.
    static void StartEditor() {
        ReleaseObjectDataTables();
        ReleaseStringTable();
        SetLoadAllStringFiles(1);
        SetEditorModeFlag(1);
        LoadStringTable();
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
        // Builds, trains and sells name unit types; a shop's Sells list may name item types too.
        for (int list = 0; list < 3; ++list) {
            for (int i = 0; i < units.CountListCodes(code, list); ++i) {
                const TypeCode listed = units.GetListCodeAt(code, list, i);
                EXPECT_TRUE(units.HasType(listed, false) ||
                            (list == 2 && GetItemDataTable()->HasType(listed, false)))
                    << text.c_str();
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

// The tables' checksums (each file: the sum over its cells of b ^ (b x 31277) for every byte of a
// text or of a number's 32-bit value; each added file h = rotl3(h ^ its sum)), worked out from the
// committed files by a separate reading of them. The game compares these between peers, so a
// change of the data or of the reader shows here.
TEST_F(DemoDataTest, TableChecksumsMatchTheCommittedFiles) {
    EXPECT_EQ(GetUnitDataTable()->ComputeChecksum(), 0xbb936379u) << "five unit files";
    EXPECT_EQ(GetItemDataTable()->ComputeChecksum(), 0x33e2e594u);
    EXPECT_EQ(GetTileDataTable()->ComputeChecksum(), 0x753dbddcu);
    EXPECT_EQ(GetCliffDataTable()->ComputeChecksum(), 0x353964a8u);
}

// The readers and the data tool share one list of unit slot names: every slot is a column of the
// demo files, and reading a slot gives what reading its column by name gives.
TEST_F(DemoDataTest, EveryUnitSlotReadsItsNamedColumn) {
    namespace names = object_data_names;
    const UnitDataTable& units = *GetUnitDataTable();
    ASSERT_EQ(units.GetSlotCount(), names::kUnitSlotCount);
    int first = 0;
    for (int file = 0; file < names::kUnitFileCount; ++file) {
        for (int slot = first; slot < first + names::kUnitSlotsPerFile[file]; ++slot) {
            const char* const column = names::kUnitColumns[slot];
            ASSERT_NE(units.GetSlotColumnName(slot), nullptr) << column;
            EXPECT_STREQ(units.GetSlotColumnName(slot), column);
            for (int n = 0; n < units.GetRowCount(); ++n) {
                const TypeCode code = units.GetCodeAt(n);
                char bySlot[kGameTextSize] = "";
                char byName[kGameTextSize] = "";
                units.GetStringField(code, slot, bySlot, sizeof bySlot);
                units.GetStringFieldByName(code, column, byName, sizeof byName, file);
                EXPECT_STREQ(bySlot, byName) << CodeChars(code).c_str() << " " << column;
            }
        }
        first += names::kUnitSlotsPerFile[file];
    }
    // What the editor's unit layer reads by slot holds a value for every type: the selection
    // circle's scale and the model scale.
    for (int n = 0; n < units.GetRowCount(); ++n) {
        const TypeCode code = units.GetCodeAt(n);
        EXPECT_GT(units.GetFloatField(code, UnitDataTable::kSelectionScaleSlot), 0.0f)
            << CodeChars(code).c_str();
        EXPECT_GT(units.GetFloatField(code, UnitDataTable::kModelScaleSlot), 0.0f) << CodeChars(code).c_str();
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
    // The editor reads an item's price and shop stock from the item table.
    const TypeCode draught = CodeFromString("ihpt");
    EXPECT_EQ(meta.GetIntValue(CodeFromString("igol"), draught), 50);
    EXPECT_EQ(meta.GetIntValue(CodeFromString("istm"), draught), 3);
    EXPECT_EQ(meta.GetRealValue(CodeFromString("istr"), draught), 30.0f);
    EXPECT_EQ(meta.GetRealValue(CodeFromString("isst"), CodeFromString("iamu")), 20.0f);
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
    // The terrain reads the tiles by slot: every tileset has ground to build on, walk and fly over,
    // and a blight tile.
    for (int set = 0; set < tiles.GetTilesetCount(); ++set) {
        std::vector<TypeCode> codes;
        tiles.CollectTilesOfTileset(set, codes);
        const auto any = [&codes](auto test) { return std::any_of(codes.begin(), codes.end(), test); };
        EXPECT_TRUE(any([&tiles](TypeCode c) {
            return tiles.GetIntField3(c) != 0 && tiles.GetIntField5(c) != 0 && tiles.GetIntField6(c) != 0;
        })) << set;
        EXPECT_TRUE(any([&tiles](TypeCode c) { return tiles.GetIntField7(c) < 1000; })) << set;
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
    // The shieldbearer's weapon strikes only units on the ground; the footman's structures too.
    DataFieldIndex::RowRef weapons = index.OpenRow("kshm", 3);
    EXPECT_EQ(index.GetWeaponTextFlags(0, weapons), 1u);
    EXPECT_EQ(index.GetWeaponTextKind(0, weapons), 2);
    EXPECT_EQ(index.GetWeaponTextFlags(0, index.OpenRow("kfot", 3)), 0x5u);
}

// The readers and the data tool take the slot names from one table: every named slot is a column of
// the file the slot lies in, so no slot reads its default because the data names it otherwise.
TEST_F(DemoDataTest, EveryNamedSlotIsAColumnOfItsFile) {
    namespace names = object_data_names;
    const struct Table {
        const char* what;
        const ObjectDataTable* table;
        const char* const* columns;
        int count;
        const int* perFile;
    } tables[] = {
        {"units", GetUnitDataTable(), names::kUnitColumns, names::kUnitSlotCount, names::kUnitSlotsPerFile},
        {"doodads", GetDoodadDataTable(), names::kDoodadColumns, names::kDoodadSlotCount, nullptr},
        {"destructables", GetDestructableDataTable(), names::kDestructableColumns,
         names::kDestructableSlotCount, nullptr},
    };
    for (const Table& t : tables) {
        int file = 0;
        int leftInFile = t.perFile != nullptr ? t.perFile[0] : t.count;
        for (int slot = 0; slot < t.count; ++slot, --leftInFile) {
            while (leftInFile == 0) leftInFile = t.perFile[++file];
            const DataTableColumnRef column = t.table->FindColumn(t.columns[slot], file);
            EXPECT_TRUE(column != nullptr && column->Index() >= 0)
                << t.what << " slot " << slot << " " << t.columns[slot] << " in file " << file;
        }
    }
}

// What the demo data means by its flag columns is what the placed objects read from the slots: no
// unit type has a fixed colour, only the market takes the one it is given (others show their
// owner's), and every doodad shows in fog and none stands on raised surfaces.
TEST_F(DemoDataTest, FlagSlotsHoldWhatTheirColumnsSay) {
    const UnitDataTable& units = *GetUnitDataTable();
    for (int n = 0; n < units.GetRowCount(); ++n) {
        const TypeCode code = units.GetCodeAt(n);
        EXPECT_EQ(units.GetIntField(code, UnitDataTable::kTeamColorSlot), -1) << CodeChars(code).c_str();
        EXPECT_EQ(units.GetIntField(code, UnitDataTable::kCustomTeamColorSlot),
                  code == CodeFromString("nmkt") ? 1 : 0)
            << CodeChars(code).c_str();
    }
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    ASSERT_GE(doodads.GetRowCount(), 1);
    for (int n = 0; n < doodads.GetRowCount(); ++n) {
        const TypeCode code = doodads.GetCodeAt(n);
        EXPECT_EQ(doodads.GetIntField13(code), 1) << CodeChars(code).c_str();
        EXPECT_EQ(doodads.GetIntField(code, DoodadDataTable::kShowInFogSlot), 1) << CodeChars(code).c_str();
        EXPECT_EQ(doodads.GetIntField11(code), 0) << CodeChars(code).c_str();
    }
}

TEST_F(DemoDataTest, DoodadsAndDestructablesBelongToThePalettes) {
    StartEditor();
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    const DestructableDataTable& destructables = *GetDestructableDataTable();
    const SoundDataTable& sounds = *GetSoundDataTable();
    const TileDataTable& tiles = *GetTileDataTable();
    ASSERT_EQ(doodads.GetTilesetCount(), tiles.GetTilesetCount());
    char text[kGameTextSize];
    doodads.GetTilesetName(0, text, sizeof text);
    EXPECT_STREQ(text, "Ashen Plains");
    ASSERT_GE(doodads.GetRowCount(), 5);
    for (int n = 0; n < doodads.GetRowCount(); ++n) {
        const TypeCode code = doodads.GetCodeAt(n);
        EXPECT_TRUE(doodads.GetName(code, text, sizeof text) && text[0] != '\0') << CodeChars(code).c_str();
        EXPECT_GE(doodads.GetGroupIndex(code), 0) << CodeChars(code).c_str();
        int tilesets = 0;
        for (int t = 0; t < tiles.GetTilesetCount(); ++t)
            tilesets += doodads.IsAllowedOnTileset(code, tiles.GetTilesetLetter(t)) ? 1 : 0;
        EXPECT_GT(tilesets, 0) << CodeChars(code).c_str();
    }
    ASSERT_GE(destructables.GetRowCount(), 3);
    for (int n = 0; n < destructables.GetRowCount(); ++n) {
        const TypeCode code = destructables.GetCodeAt(n);
        EXPECT_GE(destructables.GetCategoryIndex(code), 0) << CodeChars(code).c_str();
        // A death sound the type names is an entry of the sound table.
        if (destructables.HasField28(code, text, sizeof text)) {
            EXPECT_GE(sounds.FindByName(text), 0) << CodeChars(code).c_str() << " " << text;
        }
    }
}

TEST_F(DemoDataTest, WeatherWaterDecalsAndSoundsNameWhatExists) {
    const WeatherDataTable& weather = *GetWeatherDataTable();
    const SoundDataTable& sounds = *GetSoundDataTable();
    char text[kGameTextSize];
    ASSERT_GE(weather.GetRowCount(), 3);
    for (int n = 0; n < weather.GetRowCount(); ++n) {
        const TypeCode code = weather.GetCodeAt(n);
        EXPECT_GE(WeatherDataTable::GetKind(code), 0) << CodeChars(code).c_str();
        weather.GetSoundName(code, text, sizeof text);
        if (text[0] != '\0' && text[0] != object_data_names::kNoSoundPrefix) {
            EXPECT_GE(sounds.FindByName(text), 0) << CodeChars(code).c_str() << " " << text;
        }
    }
    // The water types of the tilesets and the fallback letter need none of the defaults.
    const WaterDataTable& water = *GetWaterDataTable();
    const TileDataTable& tiles = *GetTileDataTable();
    ASSERT_GT(tiles.GetTilesetCount(), 0);
    for (int n = 0; n < water.GetRowCount(); ++n) {
        const TypeCode code = water.GetCodeAt(n);
        EXPECT_GE(water.GetIntField(code, WaterDataTable::kRepeatSlot), 1) << CodeChars(code).c_str();
        EXPECT_GT(water.GetFloatField(code, WaterDataTable::kFrameRateSlot), 0.0f) << CodeChars(code).c_str();
        EXPECT_GT(water.GetShoreModelCount(code, 0), 0) << CodeChars(code).c_str();
    }
    for (int n = 0; n < tiles.GetTilesetCount(); ++n) {
        const char letter[5] = {tiles.GetTilesetLetter(n), 'w', 't', 'r', '\0'};
        EXPECT_TRUE(water.HasCode(CodeFromString(letter), 0)) << letter;
    }
    EXPECT_TRUE(water.HasCode(CodeFromString("Lwtr"), 0));

    const GroundDecalDataTable& decals = *GetGroundDecalDataTable();
    ASSERT_GE(decals.GetRowCount(), 3);
    for (int n = 1; n <= decals.GetRowCount(); ++n) {
        const char* const name = decals.GetFile(0)->GetTextAt(n, 0);
        ASSERT_NE(name, nullptr);
        decals.GetTexturePath(name, 'A', text, sizeof text);
        EXPECT_TRUE(LoadTextureByBaseName(text)) << name << " " << text;
        EXPECT_GT(decals.GetSize(name, 'A'), 0.0f) << name;
    }

    ASSERT_GE(sounds.GetCount(), 4);
    for (int n = 0; n < sounds.GetCount(); ++n) EXPECT_GT(sounds.GetFileCount(n), 0);
}

TEST_F(DemoDataTest, TheTriggerVocabularyIsConsistent) {
    StartEditor();
    int reports = 0;
    platform::app::SetMessageBoxResponder(
        [](void* context, int, const char*, const char*) {
            ++*static_cast<int*>(context);
            return 0;
        },
        &reports);
    const TriggerDataTable& triggers = *GetTriggerDataTable();
    platform::app::SetMessageBoxResponder(nullptr, nullptr);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(triggers.Validate());
    EXPECT_GE(triggers.GetCategoryCount(), 2);
    for (int k = 0; k < TriggerDataTable::kKindCount; ++k) {
        EXPECT_GT(triggers.GetFunctionCount(k), 0) << k;
        for (int n = 0; n < triggers.GetFunctionCount(k); ++n) {
            EXPECT_NE(triggers.GetFunctionDisplayName(k, n)[0], '\0') << triggers.GetFunctionName(k, n);
            for (int i = 0; i < triggers.GetArgumentCount(k, n); ++i) {
                int type = -1;
                EXPECT_TRUE(triggers.FindType(triggers.GetArgumentType(k, n, i), type))
                    << triggers.GetFunctionName(k, n) << " " << triggers.GetArgumentType(k, n, i);
            }
        }
    }
}

}  // namespace
}  // namespace tessera
