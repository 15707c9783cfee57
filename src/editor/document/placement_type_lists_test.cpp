/*
 * Runs BuildDoodadTypeList on the fixture's doodad table and follows one known type through the
 * unfiltered, sorted and tileset-filtered lists.
 */
#include "editor/document/placement_type_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/document/document_test_fixture.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"

namespace tessera {
namespace {

using PlacementTypeListsTest = testing_support::DemoDocumentTest;

bool Has(const std::vector<TypeCode>& codes, const TypeCode code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TEST_F(PlacementTypeListsTest, TheDoodadListKeepsTheTypesTheMapsTilesetAllows) {
    const DoodadDataTable& doodads = *GetDoodadDataTable();
    const TypeCode willow = CodeFromString("DTas");
    // Starts with a code that is no doodad, so finding it afterwards would mean the list was not
    // emptied first.
    std::vector<TypeCode> all{CodeFromString("junk")};
    BuildDoodadTypeList({}, all);
    EXPECT_FALSE(Has(all, CodeFromString("junk")));
    EXPECT_TRUE(Has(all, willow));

    // A tileset that the willow does not allow leaves it out; the sorted list keeps every type.
    std::vector<TypeCode> sorted;
    BuildDoodadTypeList({-1, 0, true}, sorted);
    // Compares sizes only: sorting may reorder the types but must not drop or add one.
    EXPECT_EQ(sorted.size(), all.size());
    std::vector<TypeCode> ash;
    BuildDoodadTypeList({-1, 'A', false}, ash);
    EXPECT_TRUE(Has(ash, willow));
    // This loop would pass on an empty list; the willow check before it rules that out.
    for (const TypeCode code : ash) EXPECT_TRUE(doodads.IsAllowedOnTileset(code, 'A'));
    std::vector<TypeCode> elsewhere;
    BuildDoodadTypeList({-1, 'Q', false}, elsewhere);
    EXPECT_FALSE(Has(elsewhere, willow));
}

}  // namespace
}  // namespace tessera
