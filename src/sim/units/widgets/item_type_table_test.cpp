// The item type table: the map's changes first, custom types through their base (its changes
// included), the enumeration, and the random pick by level on the game's stream.
#include "sim/units/widgets/item_type_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/game_context.h"
#include "game/game.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/object_mod_store.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// The fixture's items: ihpt (level 1), iamu and iclk (level 2). The map raises the amulet to
// level 5 and adds a custom amulet (its copy) and a custom cloak of level 6.
class ItemTypeTableTest : public testing::StandardDataTest {
  protected:
    void SetUp() override {
        StandardDataTest::SetUp();
        items_ = GetItemDataTable();
        ASSERT_NE(items_, nullptr);
        // Made after the tables, whose metadata it reads.
        store_ = std::make_unique<ObjectModStore>();
        store_->SetIntField(Code("iamu"), Code("iclv"), 5);
        amuletCopy_ = store_->AddCustom(Code("iamu"));
        cloak_ = store_->AddCustom(Code("iclk"));
        store_->SetIntField(cloak_, Code("iclv"), 6);
        items_->SetChangeStore(store_.get());
        items_->SetChangeLookup(1);
    }
    void TearDown() override {
        items_->SetChangeStore(nullptr);
        store_.reset();
        StandardDataTest::TearDown();
    }
    static ItemRow RowOf(const ItemTypeTable& table, const TypeCode code) {
        char text[8];
        CodeToString(code, text);
        ItemRow row;
        EXPECT_TRUE(table.GetItemRow(row, text)) << text;
        return row;
    }

    ItemDataTable* items_ = nullptr;
    std::unique_ptr<ObjectModStore> store_;
    TypeCode amuletCopy_ = 0;
    TypeCode cloak_ = 0;
};

TEST_F(ItemTypeTableTest, ValuesTakeTheMapsChangesAndCustomTypesTheirBasesChanges) {
    const ItemTypeTable table(items_);
    struct Case {
        TypeCode code;
        std::int32_t level;
        const char* why;
    };
    const Case cases[] = {
        {Code("ihpt"), 1, "the table's cell"},
        {Code("iamu"), 5, "the map's change"},
        {amuletCopy_, 5, "its base's change, not its base's cell"},
        {cloak_, 6, "its own change"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.GetItemInt(RowOf(table, c.code), ItemColumn::kLevel), c.level) << c.why;
    char text[32];
    EXPECT_EQ(table.GetItemString(RowOf(table, cloak_), ItemColumn::kModel, text, sizeof text), 1);
    EXPECT_STREQ(text, "items\\cloak") << "an unchanged column of the base's row";
    EXPECT_EQ(table.GetItemInt(RowOf(table, Code("ihpt")), ItemColumn::kUses), 0)
        << "a column the table lacks";
    EXPECT_TRUE(RowOf(table, cloak_).custom);
    EXPECT_FALSE(RowOf(table, Code("iamu")).custom);
}

TEST_F(ItemTypeTableTest, TheEnumerationListsTheTableThenTheMapsTypes) {
    const ItemTypeTable table(items_);
    ASSERT_EQ(table.ItemTypeCount(), 5);
    ItemRow row;
    ASSERT_TRUE(table.GetItemRowAt(row, 3));
    EXPECT_EQ(row.code, amuletCopy_);
    EXPECT_TRUE(row.custom);
    EXPECT_FALSE(table.GetItemRowAt(row, 5));
    EXPECT_FALSE(table.GetItemRowAt(row, -1));
    EXPECT_EQ(row.code, 0u);
    for (const char* text : {"zzzz", "ihpt0", "", "kfot"}) EXPECT_FALSE(table.HasItemType(text)) << text;
    EXPECT_TRUE(table.HasItemType("iclk"));
    EXPECT_FALSE(ItemTypeTable(nullptr).HasItemType("iclk"));
}

// A pick draws once from the game's stream of type picks, even for a single candidate; a level no
// type has draws nothing.
TEST_F(ItemTypeTableTest, ARandomItemOfALevelDrawsFromTheGamesStream) {
    CreateGameContext();
    Game* const game = StartGame();
    ASSERT_NE(game, nullptr);
    const ItemTypeTable table(items_);
    std::uint32_t hash = game->StateHash();
    EXPECT_EQ(table.RandomItemOfLevel(9), 0u);
    EXPECT_EQ(game->StateHash(), hash) << "no draw";
    EXPECT_EQ(table.RandomItemOfLevel(6), cloak_);
    EXPECT_NE(game->StateHash(), hash) << "one draw for one candidate";
    hash = game->StateHash();
    const TypeCode pick = table.RandomItemOfLevel(5);
    EXPECT_TRUE(pick == Code("iamu") || pick == amuletCopy_);
    EXPECT_NE(game->StateHash(), hash);
    EndGame();
    DestroyGameContext();
}

}  // namespace
}  // namespace tessera
