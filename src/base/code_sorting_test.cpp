/*
 * Checks the sort functions against a small in-memory table that the port's factory hands out for
 * every table kind. Because all kinds share the same rows, differences between the expected orders
 * come from the fields each sort uses and from its input.
 */
#include "base/code_sorting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/object_data_tables.h"

namespace tessera {
namespace {

struct Row {
    std::string category;
    std::int32_t number = 0;
    std::string name;
};

// Stands in for a real data table; a code without a row gives false with an empty text, or 0 for
// the number.
class FixtureTable : public ObjectDataTableInterface {
  public:
    explicit FixtureTable(std::map<TypeCode, Row> rows) : rows_(std::move(rows)) {}
    bool GetCategoryText(const TypeCode code, char* const buffer, const std::size_t size) const override {
        return Copy(code, &Row::category, buffer, size);
    }
    std::int32_t GetSortInteger(const TypeCode code) const override {
        const auto at = rows_.find(code);
        return at != rows_.end() ? at->second.number : 0;
    }
    bool GetName(const TypeCode code, char* const buffer, const std::size_t size) const override {
        return Copy(code, &Row::name, buffer, size);
    }

  private:
    // The member pointer selects category or name, so both getters share one lookup. The size must
    // be at least 1, as the first byte is written before the row is looked up.
    bool Copy(const TypeCode code, std::string Row::*field, char* const buffer,
              const std::size_t size) const {
        buffer[0] = '\0';
        const auto at = rows_.find(code);
        if (at == rows_.end()) return false;
        std::snprintf(buffer, size, "%s", (at->second.*field).c_str());
        return true;
    }
    std::map<TypeCode, Row> rows_;
};

// Codes 1..9; equal keys among 4/5 and 7/8 show whether the order of equals is kept.
const std::map<TypeCode, Row> kRows = {
    {1, {"Heroes", 2, "Warden"}}, {2, {"Buildings", 1, "Tower"}}, {3, {"Heroes", 1, "Sage"}},
    {4, {"Heroes", 1, "Archer"}}, {5, {"Heroes", 1, "Archer"}},   {6, {"", 0, "Nameless"}},
    {7, {"buildings", 0, ""}},    {8, {"buildings", 0, ""}},      {9, {"Buildings", 1, "Keep"}},
};

class CodeSortingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const ObjectDataTableFactories tables{
            [](ObjectDataTableKind) { return std::make_unique<FixtureTable>(kRows); }};
        ObjectDataTablePort::Install(tables);
    }
    void TearDown() override {
        // The table objects go first, then the factories that made them.
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
    }
};

TEST_F(CodeSortingTest, EachSortOrdersByItsFieldsAndKeepsEqualsInOrder) {
    using Sort = void (*)(TypeCode*, std::size_t);
    struct Case {
        const char* what;
        Sort sort;
        std::vector<TypeCode> input;
        std::vector<TypeCode> expected;
    };
    // Traced for units: 9 and 2 share "Buildings" and number 1, so "Keep" precedes "Tower". Among
    // "Heroes", number 1 puts 4, 5 and 3 ahead of 1, whose number is 2. Lower-case "buildings"
    // follows with 7 and 8, and 6 with its empty category ends the list. In the cliff case 42 has
    // no row, so it ties with the unnamed 7 and 8 and stays between them.
    const Case cases[] = {
        // Category (case-sensitive: upper case first, the empty one last), number, then name.
        {"units", SortUnitCodes, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 2, 4, 5, 3, 1, 7, 8, 6}},
        {"units reversed", SortUnitCodes, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 2, 5, 4, 3, 1, 8, 7, 6}},
        // Category then name: the number plays no part.
        {"items", SortItemCodes, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 2, 4, 5, 3, 1, 7, 8, 6}},
        {"abilities", SortAbilityCodes, {1, 3, 5, 4}, {5, 4, 3, 1}},
        {"doodads", SortDoodadCodes, {1, 9}, {9, 1}},
        {"destructables", SortDestructableCodes, {3, 2}, {2, 3}},
        // Name only; unnamed rows and unknown codes go last in their order.
        {"cliffs", SortCliffCodes, {7, 1, 42, 8, 4, 6}, {4, 6, 1, 7, 42, 8}},
    };
    for (const Case& c : cases) {
        std::vector<TypeCode> codes = c.input;
        c.sort(codes.data(), codes.size());
        EXPECT_EQ(codes, c.expected) << c.what;
    }
}

TEST_F(CodeSortingTest, WithoutATableTheCodesStay) {
    // With the factories gone and existing tables released, the next lookup has nothing to build a
    // table from. TearDown repeats both calls afterwards.
    ObjectDataTablePort::TakeBack();
    ReleaseObjectDataTables();
    std::vector<TypeCode> codes = {3, 1, 2};
    // The input is deliberately out of order: a sort that treated the missing texts as equal keys
    // would pass too, but one that ordered by code would not.
    SortUnitCodes(codes.data(), codes.size());
    EXPECT_EQ(codes, (std::vector<TypeCode>{3, 1, 2}));
}

}  // namespace
}  // namespace tessera
