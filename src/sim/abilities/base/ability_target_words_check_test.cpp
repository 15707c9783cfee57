/*
 * Runs ReportUnknownTargetWords on small tables written by the test and on the demo data. The
 * count it returns is compared with the expected number of unknown words, and for the written
 * tables the logged warnings are checked as well.
 */
#include "sim/abilities/base/ability_target_words_check.h"

#include <gtest/gtest.h>

#include <string>

#include "base/table_file.h"
#include "objectdata/ability_data_row.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

using AbilityTargetWordsTest = testing::ObjectDataTest;

// Asto has one unknown word and Ahex two, which makes 3; the words of Abol are all known and the
// empty list of Acur holds none. The blank before "nonhero" does not make that word unknown.
TEST_F(AbilityTargetWordsTest, EachUnknownWordIsAnErrorNamingTheFileTheRowAndTheWord) {
    WriteTable(object_data_names::kAbilityDataFile, {{"abilityId", "targets"},
                                                     {"Asto", "ground,enemy"},
                                                     {"Abol", "air,enemies,organic"},
                                                     {"Acur", ""},
                                                     {"Ahex", "allys, nonhero,friends"}});
    DataTableRef* const table = GetAbilityDataRef();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(ReportUnknownTargetWords(*table, object_data_names::kAbilityDataFile), 3);
    const std::string file = object_data_names::kAbilityDataFile;
    // Lines are logged in row order and, within a row, in word order, so each index below is
    // fixed.
    ASSERT_EQ(Warnings().size(), 3u);
    EXPECT_EQ(Warnings()[0], file + ": row Asto: unknown target word \"enemy\"");
    EXPECT_EQ(Warnings()[1], file + ": row Ahex: unknown target word \"allys\"");
    EXPECT_EQ(Warnings()[2], file + ": row Ahex: unknown target word \"friends\"");
    // The mask keeps what the words it knows name: the singular adds no relation at all.
    EXPECT_EQ(ParseFlagWords("ground,enemy"), ParseFlagWords("ground"));
}

TEST_F(AbilityTargetWordsTest, ATableWithoutTheColumnHasNothingToReport) {
    WriteTable(object_data_names::kAbilityDataFile, {{"abilityId", "levels"}, {"Asto", "1"}});
    EXPECT_EQ(ReportUnknownTargetWords(*GetAbilityDataRef(), object_data_names::kAbilityDataFile), 0);
    EXPECT_TRUE(Warnings().empty());
}

TEST(AbilityTargetWordsDemoTest, TheDemoAbilitiesUseOnlyKnownWords) {
    testing::DemoDataScope demo;
    DataTableRef* const table = GetAbilityDataRef();
    ASSERT_NE(table, nullptr);
    // An empty table would also report 0, so rows must exist for the next check to prove anything.
    ASSERT_GT(table->GetRowCount(), 0);
    EXPECT_EQ(ReportUnknownTargetWords(*table, object_data_names::kAbilityDataFile), 0);
}

}  // namespace
}  // namespace tessera
