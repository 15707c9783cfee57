// The map's change file part and the editor's store: a damaged part reads as no changes and stays
// until an edit replaces it; an emptied store leaves no part; the tables answer with a map's changes
// while attached; its placed units follow its types from the read on and after each notice.
#include "editor/document/map_object_changes.h"

#include <gtest/gtest.h>

#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/object_change_list.h"
#include "editor/document/placed_layer_editor.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace doc = document_names;

using MapObjectChangesTest = testing_support::DemoDocumentTest;

TEST_F(MapObjectChangesTest, ADamagedPartReadsAsNoChangesAndStaysUntilAnEditReplacesIt) {
    MapDocument document;
    document.SetKeptPart(doc::kObjectChangesSuffix, "\x01\x00\x00\x00\xff\xff");
    std::unique_ptr<ObjectModStore> store = ReadMapObjectChanges(document);
    // The store is there but empty; ReadMapObjectChanges does not return null for a part it cannot
    // read.
    EXPECT_EQ(store->GetChangedCount() + store->GetCustomCount(), 0);
    EXPECT_EQ(document.KeptParts().count(doc::kObjectChangesSuffix), 1u) << "reading changes nothing";

    // A nonzero code means the custom type was made; the check after the write finds it as k000.
    ASSERT_NE(store->AddCustom(CodeFromString("kfot")), 0u);
    ASSERT_TRUE(WriteMapObjectChanges(*store, document));
    EXPECT_TRUE(document.IsModified());
    // A fresh store is read from the part, so this checks the written bytes and not the store in
    // memory.
    EXPECT_TRUE(ReadMapObjectChanges(document)->IsCustomCode(CodeFromString("k000")));

    // Removing the custom type brings both counts to zero, the case in which WriteMapObjectChanges
    // drops the part.
    store->RemoveCustom(CodeFromString("k000"));
    ASSERT_TRUE(WriteMapObjectChanges(*store, document));
    EXPECT_EQ(document.KeptParts().count(doc::kObjectChangesSuffix), 0u) << "no changes, no part";
}

constexpr TypeCode kFootman = CodeFromString("kfot");
constexpr TypeCode kScaleField = CodeFromString("usca");
// SetUp asserts that AddCustom hands out exactly this code, so the tests can name the custom type
// by a constant.
constexpr TypeCode kCustom = CodeFromString("k000");

// The demo map, its changes with a custom footman of scale 2.5 and one placed unit of it.
class MapObjectChangesDemoTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        DemoDocumentTest::SetUp();
        ASSERT_TRUE(workspace_.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        changes_ = &Document().ObjectChanges();
        ASSERT_EQ(changes_->Store().AddCustom(kFootman), kCustom);
        changes_->Store().SetRealField(kCustom, kScaleField, 2.5);
        // Committed so that a later save of the map carries the custom type in its part.
        ASSERT_TRUE(changes_->Commit());
    }
    void TearDown() override {
        // workspace_ is a member and outlives TearDown, so its store could still be attached while
        // the base fixture tears down. Clearing both tables here prevents that.
        if (UnitDataTable* const units = GetUnitDataTable()) units->SetChangeStore(nullptr);
        if (ItemDataTable* const items = GetItemDataTable()) items->SetChangeStore(nullptr);
        DemoDocumentTest::TearDown();
    }
    MapDocument& Document() { return *workspace_.GetDocument(); }
    // Returns the unit's index in the layer, found by its key, or -1 when nothing was placed.
    std::int32_t PlaceUnit(const TypeCode code, const float x = 0.0f) {
        PlacedObject* const placed =
            workspace_.UnitEditor()->Place(code, 0, Vector3{x, 0.0f, 0.0f}, 0.0f, nullptr);
        return placed != nullptr ? Document().Units().FindByKey(placed->key) : -1;
    }
    std::int32_t CountOf(const TypeCode code) {
        std::int32_t count = 0;
        for (std::int32_t i = 0; i < Document().Units().Count(); ++i)
            count += Document().Units().At(i).key.code == code ? 1 : 0;
        return count;
    }

    EditorWorkspace workspace_;
    // Owned by the workspace's document, so it is valid only until the workspace takes another
    // map.
    MapObjectChanges* changes_ = nullptr;
};

TEST_F(MapObjectChangesDemoTest, TheTablesKnowTheMapsTypesOnlyWhileItsChangesAreAttached) {
    // SetUp filled and committed the store but attached nothing, so the table does not know the
    // type yet.
    EXPECT_FALSE(GetUnitDataTable()->HasType(kCustom, true));
    changes_->AttachToTables();
    EXPECT_TRUE(changes_->IsAttached());
    EXPECT_TRUE(GetUnitDataTable()->HasType(kCustom, true));
    // IsAttached asks only the unit table, so the item table is checked separately.
    EXPECT_EQ(GetItemDataTable()->GetChangeStore(), &changes_->Store());
    // Another map's changes attached since stay when this one lets go.
    MapDocument other;
    // Attaching replaces the pointers in both tables, so the detach that follows finds a foreign
    // store there and leaves it.
    other.ObjectChanges().AttachToTables();
    changes_->DetachFromTables();
    EXPECT_TRUE(other.ObjectChanges().IsAttached());
    other.ObjectChanges().DetachFromTables();
    changes_->AttachToTables();
    // A document that goes takes its changes off the tables.
    workspace_.NewMap(MapCreationRecord{});
    EXPECT_EQ(GetUnitDataTable()->GetChangeStore(), nullptr);
}

TEST_F(MapObjectChangesDemoTest, PlacedUnitsOfTheMapsOwnTypesTakeTheirValuesWhenTheMapIsRead) {
    // Attached before placing, because the new unit takes its scale of 2.5 from the tables.
    changes_->AttachToTables();
    const std::int32_t placed = PlaceUnit(kCustom);
    ASSERT_GE(placed, 0);
    EXPECT_FLOAT_EQ(Document().Units().At(placed).modelScale, 2.5f);
    const platform::support::TestTempDir folder;
    const std::string map = folder / "custom.tmap";
    ASSERT_TRUE(workspace_.SaveMapAs(map.c_str()));
    // With the tables cleared, the second workspace can learn the custom type only from the saved
    // map's own part.
    changes_->DetachFromTables();

    EditorWorkspace reread;
    ASSERT_TRUE(reread.LoadMap(map.c_str()));
    UnitLayer& units = reread.GetDocument()->Units();
    std::int32_t found = -1;
    // Keeps the last match, or -1 when the custom unit did not survive the save and the read.
    for (std::int32_t i = 0; i < units.Count(); ++i) found = units.At(i).key.code == kCustom ? i : found;
    ASSERT_GE(found, 0) << "the custom unit is kept";
    EXPECT_FLOAT_EQ(units.At(found).modelScale, 2.5f);
    EXPECT_EQ(GetUnitDataTable()->GetChangeStore(), nullptr) << "the read leaves the tables as they were";
}

TEST_F(MapObjectChangesDemoTest,
       AChangeNoticeRefreshesPlacedUnitsOfChangedTypesAndRemovesThoseOfRemovedOnes) {
    changes_->AttachToTables();
    const std::int32_t custom = PlaceUnit(kCustom);
    const std::int32_t footman = PlaceUnit(kFootman, 256.0f);
    ASSERT_GE(custom, 0);
    ASSERT_GE(footman, 0);
    // The demo map may hold footmen of its own, so the number is taken now and compared after the
    // removal.
    const std::int32_t footmen = CountOf(kFootman);
    const float footmanScale = Document().Units().At(footman).modelScale;
    changes_->Store().SetRealField(kCustom, kScaleField, 4.0);
    changes_->Store().SetRealField(kFootman, kScaleField, 3.0);
    ObjectChangeList changes;
    // Both types changed in the store but only the custom one is listed. The footman must keep its
    // old scale, which shows that the refresh follows the notice and not the store.
    changes.changed = {kCustom};
    workspace_.UnitEditor()->OnObjectDataChanged(changes);
    EXPECT_FLOAT_EQ(Document().Units().At(custom).modelScale, 4.0f);
    EXPECT_FLOAT_EQ(Document().Units().At(footman).modelScale, footmanScale) << "not in the notice";

    changes_->Store().RemoveCustom(kCustom);
    // Cleared so that the last check can only see the mark made by the removal.
    Document().Units().SetModified(false);
    // The first list holds the changed types, the second the removed ones.
    workspace_.UnitEditor()->OnObjectDataChanged(ObjectChangeList{{}, {kCustom}});
    EXPECT_EQ(CountOf(kCustom), 0);
    // The custom type was made from the footman, yet only units that carry the custom code itself
    // go.
    EXPECT_EQ(CountOf(kFootman), footmen);
    EXPECT_TRUE(Document().Units().IsModified());
}

}  // namespace
}  // namespace tessera
