// The game's lookups: the loaded map's change store behind MapObjectData, the unit data field
// index that asks it first, and the number lookup by code and field name across the sources.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objectdata/data_field_index.h"
#include "objectdata/map_object_data.h"
#include "objectdata/map_string_table.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/object_type_lookup.h"
#include "objectdata/type_ui_records.h"
#include "objectdata/unit_data_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Map strings of the form "MS<id>", answered from a fixed list.
class FakeMapStrings final : public MapStringTable {
  public:
    int Load(const char*) override {
        texts = {{1, "A wolf of the north"}, {2, "Pack leader"}};
        return 1;
    }
    void ResolveReference(char* text, const std::size_t size) const override {
        const std::int32_t id = ParseReference(text);
        if (id < 0) return;
        const auto found = texts.find(id);
        std::snprintf(text, size, "%s", found != texts.end() ? found->second.c_str() : "");
    }
    std::int32_t Store(char*, const char*, bool, std::size_t, bool) override { return -1; }
    void SetInUse(std::int32_t, std::int32_t) override {}
    std::int32_t ParseReference(const char* text) const override {
        return std::strncmp(text, "MS", 2) == 0 ? std::atoi(text + 2) : -1;
    }
    void FormatReference(const std::int32_t id, char* buffer, const std::size_t size) const override {
        std::snprintf(buffer, size, "MS%d", id);
    }
    std::map<std::int32_t, std::string> texts;
};

class GameLookupsTest : public testing::GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        objectData_.createMapStrings = [] { return std::make_unique<FakeMapStrings>(); };
        objectData_.nextEngineRandom = [this] { return random_; };
    }
    // Writes a store's change file as the map's and loads it.
    void LoadMap(const ObjectModStore& store) {
        platform::objects::MemoryStream stream;
        ASSERT_TRUE(store.WriteStream(stream));
        WriteFile("map.changes", std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length()));
        ASSERT_EQ(GetMapObjectData()->LoadMapChanges(), 1);
    }

    std::uint32_t random_ = 0;
};

TEST_F(GameLookupsTest, WithoutAChangeFileTheMapChangesNothing) {
    MapObjectData& map = *GetMapObjectData();
    EXPECT_EQ(map.LoadMapChanges(), 0);
    EXPECT_EQ(map.GetStore(), nullptr);
    EXPECT_FALSE(map.HasMod(Code("kfot"), Code("ulvl")));
    EXPECT_EQ(map.GetBaseCode(Code("zzzz")), Code("zzzz"));
    EXPECT_EQ(map.GetChecksum(), GetFieldMetaTable()->ComputeChecksum());
    DataFieldIndex& index = *Index();
    EXPECT_EQ(index.GetTypeCount(0), 6);
    DataFieldIndex::RowRef row = index.OpenRow("kfot", 4);
    EXPECT_EQ(index.GetInt(row, DataFieldIndex::kLevelSlot), 2);
    EXPECT_EQ(row.mapCode, 0u);
}

TEST_F(GameLookupsTest, TheLoadedMapAnswersByCodeAndResolvesItsStrings) {
    {
        ObjectModStore store;
        const TypeCode custom = store.AddCustom(Code("nwlf"));
        store.SetStringField(custom, Code("unam"), "MS1");
        store.SetStringField(Code("kfot"), Code("unam"), "MS9");
        store.SetIntField(Code("kfot"), Code("ulvl"), 6);
        LoadMap(store);
    }
    MapObjectData& map = *GetMapObjectData();
    const TypeCode custom = Code("n000");
    EXPECT_EQ(map.GetBaseCode(custom), Code("nwlf"));
    EXPECT_EQ(map.GetBaseCode(Code("zzzz")), 0u);
    EXPECT_EQ(map.GetBaseCode(Code("kfot")), Code("kfot"));
    EXPECT_TRUE(map.HasMod(custom, Code("ulvl")));  // a custom code has every field
    EXPECT_FALSE(map.HasMod(custom, 0));
    EXPECT_FALSE(map.HasMod(0, Code("ulvl")));
    EXPECT_EQ(map.GetIntMod(Code("kfot"), Code("ulvl")), 6);
    EXPECT_STREQ(map.GetStringMod(custom, Code("unam")), "A wolf of the north");
    EXPECT_STREQ(map.GetStringMod(Code("kfot"), Code("unam")), "");  // an unknown id
    EXPECT_TRUE(map.IsKnownCode("kfot", false));
    EXPECT_FALSE(map.IsKnownCode("kfot", true));
    EXPECT_TRUE(map.HasProfileValue("n000", "Name", 0));
    EXPECT_STREQ(map.GetProfileStringPtr("n000", "Name", 0), "A wolf of the north");
    EXPECT_EQ(map.CountCustom(0), 1);
    EXPECT_EQ(map.GetCustomCodeAt(0, 0), custom);
    EXPECT_EQ(map.CountCustomItems(), 0);
    const std::uint32_t tables = GetFieldMetaTable()->ComputeChecksum();
    EXPECT_EQ(map.GetChecksum(), RotateLeft3(tables ^ map.GetStore()->GetChecksum()));
}

TEST_F(GameLookupsTest, ACustomRowReadsTheMapForFieldsAndItsBaseRowForTheRest) {
    {
        ObjectModStore store;
        const TypeCode custom = store.AddCustom(Code("nwlf"));
        store.SetIntField(custom, Code("uhpm"), 333);
        store.SetIntField(Code("kfot"), Code("ugld"), 90);
        LoadMap(store);
    }
    DataFieldIndex& index = *Index();
    EXPECT_EQ(index.GetTypeCount(0), 7);
    DataFieldIndex::RowRef custom = index.OpenRowAt(6, 0);
    EXPECT_FALSE(DataFieldIndex::HasRowHandle(custom));
    EXPECT_EQ(custom.mapCode, Code("n000"));
    EXPECT_TRUE(DataFieldIndex::IsRowValid(custom));
    EXPECT_EQ(index.GetInt(custom, 2), 333);           // hit points: changed by the map
    EXPECT_STREQ(index.GetString(custom, 0), "n000");  // the key: the code itself
    EXPECT_STREQ(index.GetString(custom, DataFieldIndex::kKindSlot), "creep");  // no field: the base row
    EXPECT_EQ(index.GetTypeTextBits(custom), 8);                                // "stuns" of the base row
    DataFieldIndex::RowRef balance = index.OpenRow("n000", 4);
    EXPECT_EQ(index.GetInt(balance, DataFieldIndex::kLevelSlot), 3);  // unchanged field: the base's value
    EXPECT_TRUE(index.HasType("n000", 4));
    EXPECT_FALSE(index.HasType("n999", 4));
    // A changed standard unit: changed fields from the map, the others from its own row.
    DataFieldIndex::RowRef footman = index.OpenRow("kfot", 4);
    EXPECT_EQ(footman.mapCode, Code("kfot"));
    EXPECT_EQ(index.GetInt(footman, DataFieldIndex::kGoldSlot), 90);
    EXPECT_EQ(index.GetInt(footman, DataFieldIndex::kStat4Slot), 1);
}

TEST_F(GameLookupsTest, TextFieldsMapToNumbers) {
    DataFieldIndex& index = *Index();
    DataFieldIndex::RowRef weapons = index.OpenRow("kfot", 3);
    DataFieldIndex::RowRef wolf = index.OpenRow("nwlf", 3);
    EXPECT_EQ(index.GetWeaponTextFlags(0, weapons), 0x1u);
    EXPECT_EQ(index.GetWeaponTextFlags(1, weapons), 0x2u);
    EXPECT_EQ(index.GetWeaponTextFlags(0, wolf), 0u);   // empty
    EXPECT_EQ(index.GetWeaponTextKind(0, weapons), 3);  // pierce
    EXPECT_EQ(index.GetWeaponTextKind(1, weapons), 1);  // unknown
    EXPECT_EQ(index.GetWeaponTextKind(0, wolf), 5);     // chaos
    EXPECT_EQ(index.GetWeaponTextClass(0, weapons), 1);
    EXPECT_EQ(index.GetWeaponTextClass(1, weapons), 0);  // the empty marker
    EXPECT_EQ(index.GetWeaponTextClass(0, wolf), 6) << "a bouncing missile";
    EXPECT_EQ(index.GetReal(weapons, DataFieldIndex::WeaponSlot(5, 1)), 2.5f);
    struct Case {
        const char* code;
        int kind;
    };
    for (const Case c :
         {Case{"kfot", 2}, Case{"Kpal", 7}, Case{"nwlf", 1}, Case{"nspd", 5}, Case{"nmkt", 4}}) {
        EXPECT_EQ(index.GetTypeTextKind(index.OpenRow(c.code, 4)), c.kind) << c.code;
    }
    EXPECT_EQ(index.GetTypeTextBits(index.OpenRow("kfot", 0)), 2);
    EXPECT_EQ(index.GetTypeTextBits(index.OpenRow("nspd", 0)), 0);
}

TEST_F(GameLookupsTest, AWeaponsTargetListGivesTheFlagsOfAllItsWords) {
    struct Case {
        const char* code;
        const char* targets;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"w001", "ground", 0x1},
        {"w002", "ground,structure", 0x5},
        {"w003", "air,ground,structure,ward", 0xF},
        {"w004", "enemy,enemy", 0x2000},
        {"w005", "ground,wings", 0x1},  // a word that names no flag adds none
        {"w006", "wings", 0},
        {"w007", "ground,", 0x1},
        {"w008", ",air", 0x2},
        {"w009", "Ground", 0},  // words are compared exactly
        {"w010", "ground structure", 0},
        {"w011", "", 0},
        {"w012", "_", 0},
    };
    std::vector<std::vector<std::string>> rows = {{"unitId", "targets1"}};
    for (const Case& c : cases) rows.push_back({c.code, c.targets});
    WriteTable(object_data_names::kUnitFiles[4], rows);
    DataFieldIndex& index = *Index();
    for (const Case& c : cases) {
        EXPECT_EQ(index.GetWeaponTextFlags(0, index.OpenRow(c.code, 3)), c.bits) << '"' << c.targets << '"';
    }
}

TEST_F(GameLookupsTest, RandomPicksDrawFromTheEngineGenerator) {
    DataFieldIndex& index = *Index();
    EXPECT_EQ(index.PickRandomTypeOfLevel(9, 0), 0u);
    // Level 3 creeps: the wolf (tiles A and B) and the spider (any tile).
    EXPECT_EQ(index.PickRandomTypeOfLevel(3, 'C'), Code("nspd"));
    random_ = 0;
    EXPECT_EQ(index.PickRandomTypeOfLevel(3, 0), Code("nwlf"));
    random_ = 0xFFFFFFFFu;
    EXPECT_EQ(index.PickRandomTypeOfLevel(3, 0), Code("nspd"));
    EXPECT_EQ(index.PickRandomType('A'), Code("nmkt"));
    EXPECT_EQ(index.PickRandomType('B'), 0u);
}

TEST_F(GameLookupsTest, PathingTexturesReachTheTypeRecords) {
    std::map<TypeCode, std::string> made;
    objectData_.makePathingFootprint = [&made](const char* texture, const TypeCode code) {
        made[code] = texture;
        return FootprintRef(new platform::objects::RefObject());
    };
    Index();
    EXPECT_EQ(made, (std::map<TypeCode, std::string>{{Code("kfot"), "paths\\small"},
                                                     {Code("nmkt"), "paths\\large"}}));
    EXPECT_NE(GetTypeUIRecord(Code("kfot"))->pathingFootprint, nullptr);
    EXPECT_EQ(GetTypeUIRecord(Code("Kpal"))->pathingFootprint, nullptr);  // the empty marker
    // The editor reads the same footprint by name; the empty marker and an empty cell are none.
    char file[64];
    UnitDataTable& units = *GetUnitDataTable();
    EXPECT_TRUE(units.GetPathTexture(Code("nmkt"), file, sizeof file));
    EXPECT_STREQ(file, "paths\\large");
    EXPECT_FALSE(units.GetPathTexture(Code("Kpal"), file, sizeof file));
    EXPECT_FALSE(units.GetPathTexture(Code("nwlf"), file, sizeof file));
}

// An item index over two fixed items.
class FakeItems final : public ItemDataIndex {
  public:
    bool HasColumn(const char* field) const override { return std::strcmp(field, "weight") == 0; }
    bool HasRow(const char* code) const override { return std::strcmp(code, "ihpt") == 0; }
    float GetFloat(const char*, const char*) const override { return 0.5f; }
};

TEST_F(GameLookupsTest, TypeNumbersComeFromTheFirstSourceWithFieldAndType) {
    FakeItems items;
    DataTableRef upgrades(LoadDataTableFile(object_data_names::kUpgradeFile, false));
    objectData_.getItemDataIndex = [&items] { return &items; };
    objectData_.getUpgradeDataTable = [&upgrades] { return &upgrades; };
    {
        ObjectModStore store;
        const TypeCode custom = store.AddCustom(Code("kfot"));
        store.SetIntField(custom, Code("ulvl"), 8);
        LoadMap(store);
    }
    struct Case {
        const char* code;
        const char* field;
        float value;
    };
    const Case cases[] = {
        {"kfot", "bounty", 11.0f},   // tables 0 and 4 have it: table 0
        {"kfot", "cooldown", 4.5f},  // tables 4 and 2: table 4
        {"Kpal", "cooldown", 0.0f},  // table 4's row has no cell: still table 4's answer
        {"kfot", "hitPoints", 420.0f}, {"k000", "hitPoints", 0.0f},  // table 0 asks its own rows only
        {"k000", "level", 8.0f},                                     // table 4 knows the custom object
        {"Abgl", "effectArea", 3.5f},                                // the ability data
        {"ihpt", "weight", 0.5f},                                    // the item index
        {"Rkrg", "goldBase", 50.0f},                                 // the upgrade table
        {"kfot", "nosuch", 0.0f},      {"zzzz", "level", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetObjectTypeFloat(c.code, c.field), c.value) << c.code << " " << c.field;
}

}  // namespace
}  // namespace tessera
