// The map's change file part and the editor's store: a damaged part reads as no changes and stays
// until an edit replaces it; an emptied store leaves no part.
#include "editor/document/map_object_changes.h"

#include <gtest/gtest.h>

#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "objectdata/object_mod_store.h"

namespace tessera {
namespace {

namespace doc = document_names;

using MapObjectChangesTest = testing_support::DemoDocumentTest;

TEST_F(MapObjectChangesTest, ADamagedPartReadsAsNoChangesAndStaysUntilAnEditReplacesIt) {
    MapDocument document;
    document.SetKeptPart(doc::kObjectChangesSuffix, "\x01\x00\x00\x00\xff\xff");
    std::unique_ptr<ObjectModStore> store = ReadMapObjectChanges(document);
    EXPECT_EQ(store->GetChangedCount() + store->GetCustomCount(), 0);
    EXPECT_EQ(document.KeptParts().count(doc::kObjectChangesSuffix), 1u) << "reading changes nothing";

    ASSERT_NE(store->AddCustom(CodeFromString("kfot")), 0u);
    ASSERT_TRUE(WriteMapObjectChanges(*store, document));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(ReadMapObjectChanges(document)->IsCustomCode(CodeFromString("k000")));

    store->RemoveCustom(CodeFromString("k000"));
    ASSERT_TRUE(WriteMapObjectChanges(*store, document));
    EXPECT_EQ(document.KeptParts().count(doc::kObjectChangesSuffix), 0u) << "no changes, no part";
}

}  // namespace
}  // namespace tessera
