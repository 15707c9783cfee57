#include "editor/app/palettes/doodad_palette_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/palette_test_fixture.h"
#include "editor/app/palettes/palette_tree.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// The demo map in the main window, with the editor's doodad groups and destructable categories:
// the fixture made the tables before their names were known, so they are made again.
class DoodadPageChoiceTest : public testing_support::PaletteWindowTest {
  protected:
    void SetUp() override {
        PaletteWindowTest::SetUp();
        if (HasFatalFailure()) return;
        std::ifstream in(testing_support::SourcePath("data/base/text/editor_objects.txt"));
        Strings(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        ReleaseObjectDataTables();
        InstallObjectDataTables();
        DoodadPage().OnWorkspaceChanged(nullptr);
        main_->Tree().RebuildAll();
    }
};

ChoiceRecord DoodadChoice(const char* code, const std::int32_t variant = 0) {
    ChoiceRecord record;
    record.kind = kChoiceDoodad;
    record.values[0] = code != nullptr ? static_cast<std::int32_t>(CodeFromString(code)) : 0;
    record.values[4] = variant;
    return record;
}

// The group a type is listed under in the page's selector (a destructable by its category).
std::int32_t GroupOf(const TypeCode code) {
    const DestructableDataTable* const destructables = GetDestructableDataTable();
    if (destructables != nullptr && destructables->HasCode(code, 0))
        return -2 - destructables->GetCategoryIndex(code);
    return GetDoodadDataTable()->GetGroupIndex(code);
}

TEST_F(DoodadPageChoiceTest, AChoiceSelectsItsTypeInItsOwnGroupAndAnUnlistedOneSelectsNothing) {
    struct Case {
        const char* code;
        std::int32_t variant;
        // The code the page selects after the choice; nullptr: nothing.
        const char* selected;
    };
    const Case cases[] = {
        {"DTas", 0, "DTas"},   // a doodad: its own group
        {"BBcr", 0, "BBcr"},   // a destructable: its category
        {"BBcr", 1, nullptr},  // a destructable listed once has no second entry
        {"zzzz", 0, nullptr},  // a type no table has
    };
    DoodadPalettePanel& page = DoodadPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " variant " + std::to_string(c.variant));
        page.ResetChoice();
        page.ApplyChoice(DoodadChoice(c.code, c.variant), 0);
        if (c.selected == nullptr) {
            EXPECT_EQ(page.SelectedCode(), 0u);
            continue;
        }
        const TypeCode code = CodeFromString(c.selected);
        EXPECT_EQ(page.SelectedCode(), code);
        const std::int32_t entry = page.GroupSelector().GetValue();
        EXPECT_EQ(static_cast<std::int32_t>(page.GroupSelector().ItemData(entry)), GroupOf(code));
    }
    // Value 0 takes the first type of the group shown; another page's record changes nothing.
    page.ApplyChoice(DoodadChoice(nullptr), 0);
    ASSERT_FALSE(page.Types().empty());
    EXPECT_EQ(page.SelectedCode(), page.Types().front());
    ChoiceRecord unit;
    unit.kind = kChoiceUnit;
    unit.values[0] = static_cast<std::int32_t>(CodeFromString("DTas"));
    page.ApplyChoice(unit, 0);
    EXPECT_EQ(page.SelectedCode(), page.Types().front());
}

TEST_F(DoodadPageChoiceTest, ADoodadPickedInThePaletteTreeBecomesThePagesChoiceAndTheViewsBrush) {
    PaletteTree& tree = main_->Tree();
    const ChoiceRecord pattern = DoodadChoice("BBcr");
    const auto entries = tree.Entries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&pattern](const auto& item) { return pattern.Matches(item.second); });
    ASSERT_NE(entry, entries.end());
    tree.Control().UserSelect(entry->first);
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeDoodads);
    DoodadPalettePanel& page = dynamic_cast<DoodadPalettePanel&>(*Current().CurrentPanel());
    EXPECT_EQ(page.SelectedCode(), CodeFromString("BBcr"));
    EXPECT_EQ(Tool().type, kToolDoodadBrush);
    EXPECT_EQ(Tool().code, static_cast<std::int32_t>(CodeFromString("BBcr")));
}

TEST_F(DoodadPageChoiceTest, LeavingNoChoiceGivesThePageItsRememberedDoodadBack) {
    DoodadPalettePanel& page = DoodadPage();
    const auto willow = std::find(page.Types().begin(), page.Types().end(), CodeFromString("DTas"));
    ASSERT_NE(willow, page.Types().end());
    page.List().UserSelect(static_cast<int>(willow - page.Types().begin()));
    page.SetNoChoice(true, true);
    EXPECT_EQ(page.SelectedCode(), 0u);
    EXPECT_EQ(Tool().type, kToolNone);
    page.SetNoChoice(false, true);
    EXPECT_EQ(page.SelectedCode(), CodeFromString("DTas"));
    EXPECT_EQ(Tool().code, static_cast<std::int32_t>(CodeFromString("DTas")));
}

}  // namespace
}  // namespace tessera
