/*
 * Drives the object properties dialog through scripted clicks and typing, then checks what reaches
 * the placed objects, the undo list and the map's random groups. The drop chance arithmetic is
 * tested first without any window. The other tests share a fixture that loads the demo map into a
 * workspace. They place objects, select them, open the dialog through the unit editor, work its
 * pages and confirm. Choosers and the group editor are either the real dialogs or callbacks set on
 * the open dialog. OK closes the dialog, so a test that goes on opens it again and finds its
 * objects by id.
 */
#include "editor/dialogs/object_properties_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "editor/dialogs/ability_page.h"
#include "editor/dialogs/drop_chances.h"
#include "editor/dialogs/inventory_page.h"
#include "editor/dialogs/item_chooser.h"
#include "editor/dialogs/item_chooser_test_support.h"
#include "editor/dialogs/item_drop_page.h"
#include "editor/dialogs/random_group_dialog.h"
#include "editor/dialogs/random_object_page.h"
#include "editor/dialogs/value_pages.h"
#include "editor/dialogs/value_pages_choices.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/object_change_list.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/object_editor/object_type_dialog.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"
#include "world/map/map_info.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Type codes the demo data must know: a unit, a hero and three items. The tests rely on their
// kinds, since which pages and tabs the dialog shows depends on the types selected.
constexpr TypeCode kFootman = CodeFromString("kfot");
constexpr TypeCode kHero = CodeFromString("Kpal");
constexpr TypeCode kPotion = CodeFromString("ihpt");
constexpr TypeCode kAmulet = CodeFromString("iamu");
constexpr TypeCode kCloak = CodeFromString("iclk");
// The facing field takes degrees while the stored facing is in radians, so a typed 90 is compared
// with kPi / 2.
constexpr float kPi = 3.14159265f;

// The control ids of the pages: the page type times 10 plus 13, and the page's own offsets.
constexpr int kFacingEdit = kFacingPage * 10 + 13;
constexpr int kHitPointsEdit = kHitPointsPage * 10 + 13;
constexpr int kHeroLevelEdit = kHeroLevelPage * 10 + 13;
// The button of inventory slot n has the id kFirstInventoryButton + n, with slots counted from 0.
constexpr int kFirstInventoryButton = kInventoryPage * 10 + 13;
constexpr int kDropList = kItemDropPage * 10 + 13;
// A function in spite of its constant-like name. The row is an index into AbilityPage::Rows(),
// which also holds rows without a level field, so callers must pass the index found there and not
// a count of the skills.
constexpr int kAbilityLevelEdit(const int row) {
    return AbilityPage::RowId(row, 2);
}

// A new entry is offered whatever is left up to 100: everything for an empty set, 30 beside 30 and
// 40. With nothing left it is offered an even share counting itself, so three entries give 100 / 4
// = 25, and an entry of chance 0 counts too.
TEST(DropChancesTest, ANewChanceAndTheRescaleAroundIt) {
    EXPECT_EQ(DefaultDropChance({}), 100u);
    EXPECT_EQ(DefaultDropChance({30, 40}), 30u);
    EXPECT_EQ(DefaultDropChance({50, 50, 0}), 25u);
    struct Case {
        std::vector<std::uint32_t> chances;
        // Index of the entry whose chance must survive the rescale unchanged, the one the user has
        // just set.
        std::size_t fixed;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        // The others share what the fixed one leaves, in their proportions.
        {{30, 50, 30, 40}, 1, {15, 50, 15, 20}},
        {{50, 50, 60}, 2, {20, 20, 60}},
        // Rounding gives one point too many: the largest (the last of equal ones) gives it back.
        {{50, 33, 33, 34}, 0, {50, 17, 17, 16}},
        // Within 100 nothing changes.
        {{20, 30, 50}, 0, {20, 30, 50}},
    };
    // In the first case the fixed 50 leaves 50 for others that add up to 100, so each is halved:
    // 30 becomes 15 and 40 becomes 20. In the third the halves 16.5, 16.5 and 17 round to 17 each,
    // 51 in all, and the last 17 drops to 16 so that the total is exactly 100.
    for (const Case& c : cases) {
        // The function rescales in place, so it works on a copy and the table of cases stays
        // const.
        std::vector<std::uint32_t> chances = c.chances;
        NormalizeDropChances(chances, c.fixed);
        EXPECT_EQ(chances, c.expected);
    }
}

// The demo map open in the editor, its unit layer opening the real properties dialog.
class ObjectPropertiesTest : public testing_support::DemoDocumentTest {
  protected:
    // The real dialogs are installed at the port before the workspace exists, so the unit editor
    // opens these and Open may cast to their type. If the map does not load, the fatal failure
    // skips the test body, but TearDown still runs.
    void SetUp() override {
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        UnitPropertiesDialogPort::Install(ObjectPropertiesDialogs());
        workspace_ = std::make_unique<EditorWorkspace>();
        ASSERT_TRUE(workspace_->LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    }
    // Undoes SetUp in reverse order. The workspace goes first, while the dialog port and the
    // toolkit it may still use are in place; the string file flag set before the base class
    // started is cleared after the base class has finished.
    void TearDown() override {
        workspace_.reset();
        UnitPropertiesDialogPort::TakeBack();
        tk::ResetToolkit();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    // These accessors ask the workspace anew on each call instead of keeping a reference, so they
    // stay right after a test replaces the map with NewMap.
    UnitLayerEditing& Units() { return *workspace_->UnitEditor(); }
    UnitLayer& Layer() { return workspace_->GetDocument()->Units(); }
    UndoList& Undo() { return *workspace_->GetUndoList(kWorldViewSlot); }
    // A new object of the type for player 0, far from the demo map's own.
    std::int32_t Place(const TypeCode code, const float x, const float y, const float facing = 0.0f) {
        // Returns the object's index in the layer, found again through its key, or -1 when nothing
        // was placed. Tests turn the index into an id at once if they need the object after a
        // confirm, and look the index up again from there.
        PlacedObject* const placed = Units().Place(code, 0, {x, y, 0.0f}, facing, nullptr);
        EXPECT_NE(placed, nullptr);
        return placed != nullptr ? Layer().FindByKey(placed->key) : -1;
    }
    // Clears the selection first so that the dialog edits exactly the given objects. If a
    // properties dialog is already open, the same one is refilled and returned, so a test that
    // wants a newly built window must end the old one first. The cast relies on the dialogs
    // installed in SetUp.
    ObjectPropertiesDialog* Open(const std::vector<std::int32_t>& indexes) {
        Units().DeselectAll(false);
        for (const std::int32_t index : indexes) Units().SetItemSelected(index, true);
        Units().OpenPropertiesForSelection();
        return static_cast<ObjectPropertiesDialog*>(Units().PropertiesDialog());
    }
    // Ids are searched because an index taken before an edit need not fit afterwards. A missing id
    // is recorded as a failure that does not stop the test. Since a reference has to be returned,
    // the first object then stands in, which needs a layer that is not empty.
    PlacedObject& ObjectWithId(const std::int32_t id) {
        for (std::int32_t i = 0; i < Layer().Count(); ++i) {
            if (Layer().At(i).id == id) return Layer().At(i);
        }
        ADD_FAILURE() << "no object with id " << id;
        return Layer().At(0);
    }
    // Bound to the dialog's own window, so that clicks go there even while a chooser or group
    // dialog is open as well.
    static tk::ScriptedInput Input(ObjectPropertiesDialog& dialog) {
        return tk::ScriptedInput(&dialog.Window());
    }
    // Replaces the field's text and then leaves the field, so that what happens on losing the
    // focus, such as a cap on the value, has happened before the test reads anything. The fatal
    // checks return from this helper only and not from the calling test.
    static void Type(ObjectPropertiesDialog& dialog, const int edit, const char* const text) {
        tk::ScriptedInput input = Input(dialog);
        ASSERT_TRUE(input.Retype(edit, text));
        ASSERT_TRUE(input.LeaveFocus());
    }
    // Presses OK and checks that the unit editor no longer holds a dialog. The pointers to the
    // dialog and its pages are finished with after this; callers take new ones from Open.
    void Confirm(ObjectPropertiesDialog& dialog) {
        ASSERT_TRUE(Input(dialog).Click(kOkButtonId));
        EXPECT_EQ(Units().PropertiesDialog(), nullptr);
    }

    // Held by pointer so that TearDown can destroy it at a chosen moment, before the port and
    // toolkit are reset, and not only when the fixture itself is destroyed.
    std::unique_ptr<EditorWorkspace> workspace_;
};

TEST_F(ObjectPropertiesTest, MixedFacingsStayUntouchedUntilOneIsTyped) {
    const std::int32_t a = Place(kFootman, 600.0f, 600.0f, 0.5f);
    const std::int32_t b = Place(kFootman, 800.0f, 600.0f, 1.5f);
    const std::int32_t idA = Layer().At(a).id;
    const std::int32_t idB = Layer().At(b).id;
    // The count is taken after both placements, so that any steps they record do not disturb the
    // comparisons below.
    const std::size_t steps = Undo().Count();

    ObjectPropertiesDialog* dialog = Open({a, b});
    ASSERT_NE(dialog, nullptr);
    auto* facing = static_cast<FacingPage*>(dialog->Page(kFacingPage));
    ASSERT_TRUE(facing->HasControls());
    // An empty field stands for differing values. Confirming it must leave each object its own
    // facing: reading the empty text as 0 would turn both units.
    EXPECT_EQ(facing->Field()->GetText(), "");
    Confirm(*dialog);
    EXPECT_NEAR(ObjectWithId(idA).key.facing, 0.5f, 1e-4f);
    EXPECT_NEAR(ObjectWithId(idB).key.facing, 1.5f, 1e-4f);
    EXPECT_EQ(Undo().Count(), steps) << "a dialog confirmed without a change records nothing";

    dialog = Open({Layer().FindByKey(ObjectWithId(idA).key), Layer().FindByKey(ObjectWithId(idB).key)});
    Type(*dialog, kFacingEdit, "90");
    Confirm(*dialog);
    // One typed value goes to both objects: 90 degrees is about 1.5708 radians. The tolerance is
    // wider here than for the untouched values because the number went through text and a
    // conversion.
    EXPECT_NEAR(ObjectWithId(idA).key.facing, kPi / 2, 1e-3f);
    EXPECT_NEAR(ObjectWithId(idB).key.facing, kPi / 2, 1e-3f);
    ASSERT_EQ(Undo().Count(), steps + 1) << "both changes are one undo step";
    ASSERT_TRUE(Undo().Undo());
    EXPECT_NEAR(ObjectWithId(idA).key.facing, 0.5f, 1e-4f);
    EXPECT_NEAR(ObjectWithId(idB).key.facing, 1.5f, 1e-4f);
}

TEST_F(ObjectPropertiesTest, FullLifeIsTheTypesDefault) {
    const std::int32_t index = Place(kFootman, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    // A stored -1 means the type's own full life, and the field shows it as 100. The rule works
    // both ways: 40 is stored as 40, but a typed 100 goes back to -1 and not to a literal 100.
    Layer().At(index).settings.hitPoints = -1;
    ObjectPropertiesDialog* dialog = Open({index});
    auto* life = static_cast<HitPointsPage*>(dialog->Page(kHitPointsPage));
    EXPECT_EQ(life->Field()->GetText(), "100");
    Type(*dialog, kHitPointsEdit, "40");
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.hitPoints, 40);

    dialog = Open({Layer().FindByKey(ObjectWithId(id).key)});
    Type(*dialog, kHitPointsEdit, "100");
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.hitPoints, -1);
}

TEST_F(ObjectPropertiesTest, AUnitAndAnItemShowTheItemsTextOnItsOwnTabAndTheOwnerForTheUnit) {
    const std::int32_t unit = Place(kFootman, 600.0f, 600.0f);
    const std::int32_t item = Place(kPotion, 700.0f, 600.0f);
    ObjectPropertiesDialog* dialog = Open({unit, item});
    EXPECT_TRUE(dialog->Page(kHeaderPage)->IsShown()) << "above the tabs";
    // TabGroups lists the groups that have a tab, in tab order, so a position in it is a tab and
    // the value there is the group number. SelectTabGroup takes the group number. The header
    // belongs to no tab and is shown whichever one is chosen.
    const std::vector<int> groups = dialog->TabGroups();
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(groups[0], 0) << "the item's text";
    EXPECT_EQ(groups[1], 1) << "the unit's properties";
    ASSERT_TRUE(dialog->SelectTabGroup(0));
    auto* text = static_cast<ItemTextPage*>(dialog->Page(kItemTextPage));
    ASSERT_TRUE(text->HasControls());
    char description[1024] = {};
    GetItemDataTable()->GetDescription(kPotion, description, sizeof description);
    EXPECT_EQ(text->Text()->Text(), description);
    // A page gets its controls when at least one selected type can use it. The owner page is there
    // for the footman although it does not apply to the potion beside it.
    EXPECT_TRUE(dialog->Page(kOwnerPage)->HasControls());
    EXPECT_FALSE(dialog->Page(kOwnerPage)->AppliesTo(kPotion));
}

TEST_F(ObjectPropertiesTest, TheHeaderShowsTheTypesIconOrOneSmallPicturePerTypeUntilTheRowIsFull) {
    ObjectPropertiesDialog* dialog = Open({Place(kFootman, 600.0f, 600.0f)});
    auto* header = static_cast<HeaderPage*>(dialog->Page(kHeaderPage));
    // A single object gets the one large icon and no row of small pictures; several types get the
    // row. The two are alternatives within the same header.
    EXPECT_NE(header->Icon()->Image(), nullptr);
    EXPECT_TRUE(header->TypeIcons().empty());
    // Ended and not merely left open, because Open would otherwise refill this window.
    dialog->EndDialog();

    // Many types: the pictures stop two picture widths before the window's edge.
    const TypeCode codes[] = {kFootman, kHero, kPotion, kAmulet, kCloak, CodeFromString("nwgt")};
    std::vector<std::int32_t> placed;
    float x = 600.0f;
    for (int round = 0; round < 4; ++round) {
        for (const TypeCode code : codes) {
            placed.push_back(Place(code, x, 900.0f + 200.0f * static_cast<float>(round)));
            x += 150.0f;
        }
    }
    // The first six placements are the first round, one of each code, so the row must hold six
    // different pictures in that order. That is why index 2 below is the potion.
    dialog = Open({placed[0], placed[1], placed[2], placed[3], placed[4], placed[5]});
    header = static_cast<HeaderPage*>(dialog->Page(kHeaderPage));
    ASSERT_EQ(header->TypeIcons().size(), 6u);
    EXPECT_EQ(header->MoreLabel(), nullptr);
    for (const auto* picture : header->TypeIcons()) EXPECT_NE(picture->Image(), nullptr);
    EXPECT_EQ(header->TypeIcons()[2]->Tooltip(), [] {
        char name[260] = {};
        GetPlacedCodeName(kPotion, name, sizeof name);
        return std::string(name);
    }());
    // The changed window size has to be in the string table before the dialog is built, so the old
    // dialog is ended here and a new one opened afterwards.
    dialog->EndDialog();
    // A window too narrow for six pictures shows the more label after the last that fits.
    const int tall = StringTable::GetInt(kPropertiesLayout, "Window_size", 1);
    // The key holds width and height as values 0 and 1. SetInt leaves one value under the key and
    // AddInt appends the next, so the height read before must be added back or the pair would be
    // incomplete.
    ASSERT_TRUE(StringTable::Get()->SetInt(kPropertiesLayout, "Window_size", 200));
    ASSERT_TRUE(StringTable::Get()->AddInt(kPropertiesLayout, "Window_size", tall));
    dialog = Open({placed[0], placed[1], placed[2], placed[3], placed[4], placed[5]});
    header = static_cast<HeaderPage*>(dialog->Page(kHeaderPage));
    const int width = StringTable::GetInt(kPropertiesLayout, "HeaderRow_size");
    ASSERT_LT(header->TypeIcons().size(), 6u);
    ASSERT_NE(header->MoreLabel(), nullptr);
    // Each picture is placed only while its left edge lies more than two picture widths from the
    // client edge, which leaves room for the label after the last one.
    EXPECT_LT(header->TypeIcons().back()->Bounds().x, dialog->Window().ClientWidth() - 2 * width);
}

TEST_F(ObjectPropertiesTest, TheAcquisitionIsTheTypesOwnOrTheCampsAndMixedRangesStayUntouched) {
    const std::int32_t first = Place(kFootman, 600.0f, 600.0f);
    const std::int32_t second = Place(kFootman, 700.0f, 600.0f);
    const std::int32_t firstId = Layer().At(first).id;
    const std::int32_t secondId = Layer().At(second).id;
    EXPECT_FLOAT_EQ(Layer().At(first).settings.range, kOwnAcquisitionRange) << "a new unit's";
    ObjectPropertiesDialog* dialog = Open({first});
    auto* page = static_cast<AcquisitionPage*>(dialog->Page(kAcquisitionPage));
    // The two ranges are a pair of radio buttons: the type's own range has the page's first
    // control id and the camp range the next one, which is the id clicked below.
    EXPECT_EQ(page->OwnRange()->GetValue(), 1);
    EXPECT_EQ(page->CampRange()->GetValue(), 0);
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    ASSERT_TRUE(Input(*dialog).Click(kAcquisitionPage * 10 + 13 + 1));
    Confirm(*dialog);
    EXPECT_FLOAT_EQ(ObjectWithId(firstId).settings.range, kCampAcquisitionRange);

    dialog =
        Open({Layer().FindByKey(ObjectWithId(firstId).key), Layer().FindByKey(ObjectWithId(secondId).key)});
    page = static_cast<AcquisitionPage*>(dialog->Page(kAcquisitionPage));
    // With one unit on each range neither button is set, so the sum of both values is 0. An unset
    // pair means leave alone, and the confirm must keep the two stored ranges different.
    EXPECT_EQ(page->OwnRange()->GetValue() + page->CampRange()->GetValue(), 0) << "mixed: neither";
    Confirm(*dialog);
    EXPECT_FLOAT_EQ(ObjectWithId(firstId).settings.range, kCampAcquisitionRange);
    EXPECT_FLOAT_EQ(ObjectWithId(secondId).settings.range, kOwnAcquisitionRange);
}

TEST_F(ObjectPropertiesTest, AWaygateTakesARegionAsItsTargetAndWithoutRegionsStaysInactive) {
    const TypeCode waygate = CodeFromString("nwgt");
    RegionLayer& regions = workspace_->GetDocument()->Regions();
    // The region's id is kept and not its position. The object stores the id as its target, while
    // GetRegion takes an index, hence the FindById in the loop below.
    const std::int32_t target = regions.CreateRegion(false).Id();
    const std::int32_t index = Place(waygate, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    ObjectPropertiesDialog* dialog = Open({index});
    auto* page = static_cast<WaygatePage*>(dialog->Page(kWaygatePage));
    ASSERT_TRUE(page->HasControls());
    EXPECT_EQ(page->Active()->GetValue(), tk::kUnchecked) << "inactive at first";
    // The target list follows the check box: it is disabled while the gate is inactive and enabled
    // by the click, so the box must be ticked before a region can be chosen.
    EXPECT_FALSE(page->Targets()->IsEnabled());
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    ASSERT_TRUE(Input(*dialog).Click(kWaygatePage * 10 + 13));
    EXPECT_TRUE(page->Targets()->IsEnabled());
    // The row is found by the region's name, so the test does not depend on where the new region
    // is listed. It stays -1 if no row matches, which the check after the loop catches.
    int row = -1;
    for (int r = 0; r < page->Targets()->Count(); ++r) {
        if (page->Targets()->ItemText(r) == regions.GetRegion(regions.FindById(target))->Name()) row = r;
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(Input(*dialog).Select(kWaygatePage * 10 + 13 + 1, row));
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.waygateTarget, target);

    // A map without regions.
    workspace_->NewMap(MapCreationRecord{});
    const std::int32_t lone = Place(waygate, 0.0f, 0.0f);
    ASSERT_GE(lone, 0);
    // A target that no region can match. With an empty region list the page offers one placeholder
    // entry and disables the check box, and OK stores -1, so the stale 5 is cleared even though
    // nothing was touched.
    Layer().At(lone).settings.waygateTarget = 5;
    const std::int32_t loneId = Layer().At(lone).id;
    dialog = Open({lone});
    page = static_cast<WaygatePage*>(dialog->Page(kWaygatePage));
    EXPECT_EQ(page->Targets()->Count(), 1) << "the no regions entry";
    EXPECT_FALSE(page->Active()->IsEnabled());
    EXPECT_EQ(page->Active()->GetValue(), tk::kUnchecked);
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(loneId).settings.waygateTarget, -1);
}

TEST_F(ObjectPropertiesTest, ALevelTwoHeroLearnsAtMostTwoSkillLevels) {
    const std::int32_t index = Place(kHero, 600.0f, 600.0f);
    Layer().At(index).settings.level = 2;
    ObjectPropertiesDialog* dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(3));
    auto* skills = static_cast<AbilityPage*>(dialog->Page(kAbilityPage));
    ASSERT_TRUE(skills->HasControls());
    std::vector<int> skillRows;
    // Rows without a level field are passed over, but the index n still counts them, since the
    // control ids are built from the position in Rows().
    for (std::size_t n = 0; n < skills->Rows().size(); ++n) {
        const AbilityPage::Row& row = skills->Rows()[n];
        if (row.level == nullptr) continue;
        skillRows.push_back(static_cast<int>(n));
        // Three levels, capped at one below hero level 3.
        EXPECT_EQ(row.level->Maximum(), 1.0f) << n;
    }
    ASSERT_EQ(skillRows.size(), 3u);
    // Each field accepts 1 by itself, but a level 2 hero has only two points to spend. After the
    // first two the points are used up; the third brings the total to 3, so the second goes back
    // to 0 and the result is 1, 0, 1.
    for (const int row : skillRows) Type(*dialog, kAbilityLevelEdit(row), "1");
    // The last one typed stays; of the other two the later gives way.
    const auto level = [&](const int row) {
        return skills->Rows()[static_cast<std::size_t>(row)].level->GetIntValue();
    };
    EXPECT_EQ(level(skillRows[0]), 1);
    EXPECT_EQ(level(skillRows[1]), 0);
    EXPECT_EQ(level(skillRows[2]), 1);

    // A higher hero level lifts the caps.
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    // The level field is on another tab than the skills, so this also shows that a change on one
    // page reaches a page that is not in view. At level 5 all three levels of each skill are open.
    Type(*dialog, kHeroLevelEdit, "5");
    for (const int row : skillRows)
        EXPECT_EQ(skills->Rows()[static_cast<std::size_t>(row)].level->Maximum(), 3.0f);
}

TEST_F(ObjectPropertiesTest, TheInventoryKeepsTheHerosSixSlots) {
    const std::int32_t index = Place(kHero, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    // The entries are slot and item pairs, out of order on purpose for the test. Slots() is
    // indexed by slot number, so the cloak shows up at 3 although it is the last entry. Slot 7
    // lies beyond the hero's slots 0 to 5.
    Layer().At(index).settings.inventory = {{0, kPotion}, {7, kAmulet}, {3, kCloak}};
    ObjectPropertiesDialog* dialog = Open({index});
    // The callback replaces the real chooser and answers at once, before the click returns. An
    // item code of 0 is the choice of nothing and empties the slot.
    dialog->SetItemChooser([](bool, const ItemChoice&, const ChoiceDone& done) {
        // The chooser's none.
        done(ItemChoice{0, 0});
        return true;
    });
    ASSERT_TRUE(dialog->SelectTabGroup(4));
    auto* inventory = static_cast<InventoryPage*>(dialog->Page(kInventoryPage));
    EXPECT_EQ(inventory->Slots()[0].item, kPotion);
    EXPECT_EQ(inventory->Slots()[3].item, kCloak);
    // Slot 3 emptied through the chooser.
    ASSERT_TRUE(Input(*dialog).Click(kFirstInventoryButton + 3));
    Confirm(*dialog);
    const auto& stored = ObjectWithId(id).settings.inventory;
    ASSERT_EQ(stored.size(), 1u) << "the slot the hero has not is dropped, the emptied one too";
    EXPECT_EQ(stored[0].slot, 0);
    EXPECT_EQ(stored[0].item, kPotion);
}

TEST_F(ObjectPropertiesTest, TheItemChooserLeavesTheDialogAnsweringAndGoesWithIt) {
    const std::int32_t index = Place(kHero, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    ObjectPropertiesDialog* dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(4));
    ASSERT_TRUE(Input(*dialog).Click(kFirstInventoryButton + 2));
    ObjectTypeDialog* const chooser = dialog->Choosers().Dialog();
    ASSERT_NE(chooser, nullptr);
    // The window's serial is remembered, not a pointer, because it must still be possible to ask
    // for the window once it has been destroyed.
    const std::uint64_t chooserWindow = chooser->Window().Serial();
    // The properties dialog still takes input: another tab, a typed level; a second slot opens
    // no second chooser.
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    ASSERT_TRUE(Input(*dialog).Retype(kHeroLevelEdit, "3"));
    ASSERT_TRUE(Input(*dialog).LeaveFocus());
    ASSERT_TRUE(dialog->SelectTabGroup(4));
    ASSERT_TRUE(Input(*dialog).Click(kFirstInventoryButton + 3));
    // Only one chooser can be open at a time. The click on slot 3 must neither replace it nor
    // redirect it, so the choice made next still belongs to slot 2.
    EXPECT_EQ(dialog->Choosers().Dialog(), chooser);
    // The choice reaches the slot the chooser was opened for.
    chooser->Window().Activate();
    testing_support::ChooseItemInOpenChooser(kCloak);
    auto* inventory = static_cast<InventoryPage*>(dialog->Page(kInventoryPage));
    EXPECT_EQ(inventory->Slots()[2].item, kCloak);
    EXPECT_EQ(inventory->Slots()[3].item, 0u);
    // Open again, then the dialog confirmed: the chooser goes with it, its choice untaken.
    ASSERT_TRUE(Input(*dialog).Click(kFirstInventoryButton));
    ASSERT_NE(tk::GetToolkit().FindWindow(dialog->Choosers().Dialog()->Window().Serial()), nullptr);
    // This second chooser is for slot 0 and its serial has to be read before the confirm, which
    // closes the chooser along with the dialog. Slot 0 stays empty, as nothing was chosen.
    const std::uint64_t second = dialog->Choosers().Dialog()->Window().Serial();
    Confirm(*dialog);
    EXPECT_EQ(tk::GetToolkit().FindWindow(chooserWindow), nullptr);
    EXPECT_EQ(tk::GetToolkit().FindWindow(second), nullptr);
    const PlacedObject& hero = ObjectWithId(id);
    // Both the level typed while the chooser was open and the item chosen afterwards are stored by
    // the one confirm.
    EXPECT_EQ(hero.settings.level, 3);
    ASSERT_EQ(hero.settings.inventory.size(), 1u);
    EXPECT_EQ(hero.settings.inventory[0].slot, 2);
    EXPECT_EQ(hero.settings.inventory[0].item, kCloak);
}

TEST_F(ObjectPropertiesTest, TheItemTypeDialogChoosesASlotsItemAndItsCancelKeepsTheSlot) {
    const std::int32_t index = Place(kHero, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    Layer().At(index).settings.inventory = {{0, kPotion}};
    ObjectPropertiesDialog* dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(4));
    ASSERT_TRUE(Input(*dialog).Click(kFirstInventoryButton + 1));
    ASSERT_TRUE(dialog->ChooserOpen());
    // No callback is set in this test, so the real item chooser opens and the helper works it.
    // Taking an item closes it again, which ChooserOpen reports.
    testing_support::ChooseItemInOpenChooser(kAmulet);
    EXPECT_FALSE(dialog->ChooserOpen());
    // Cancelled: the potion stays.
    ASSERT_TRUE(Input(*dialog).Click(kFirstInventoryButton));
    // Cancel has to be pressed in the chooser and not in the properties dialog, so the input is
    // not the one bound to the dialog's window. A cancel differs from choosing none: the slot
    // keeps its potion.
    ASSERT_TRUE(tk::ScriptedInput().Click(kCancelButtonId));
    auto* inventory = static_cast<InventoryPage*>(dialog->Page(kInventoryPage));
    EXPECT_EQ(inventory->Slots()[0].item, kPotion);
    EXPECT_EQ(inventory->Slots()[1].item, kAmulet);
    Confirm(*dialog);
    const auto& stored = ObjectWithId(id).settings.inventory;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].slot, 1);
    EXPECT_EQ(stored[1].item, kAmulet);
}

TEST_F(ObjectPropertiesTest, AChangeOfObjectDataKeepsWhatWasTypedButNotConfirmed) {
    const std::int32_t index = Place(kFootman, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    ObjectPropertiesDialog* dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    Type(*dialog, kHitPointsEdit, "40");
    // Reports the footman's type data as changed while 40 is typed but not stored. Pages rebuilt
    // from the object alone would show its old life, so the pending value has to be carried across
    // the rebuild.
    Units().OnObjectDataChanged(ObjectChangeList{{kFootman}, {}});
    ASSERT_EQ(Units().PropertiesDialog(), dialog) << "the dialog stays open";
    // The tab control's value is a tab position, which TabGroups turns into a group number. The
    // checked access throws if no tab is selected instead of reading past the end.
    EXPECT_EQ(dialog->TabGroups().at(static_cast<std::size_t>(dialog->TabControl()->GetValue())), 1)
        << "on its tab";
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.hitPoints, 40);
}

TEST_F(ObjectPropertiesTest, DifferentRandomObjectsShareNoChoice) {
    ObjectPropertiesDialog* dialog =
        Open({Place(kRandomUnitCode, 600.0f, 600.0f), Place(kRandomItemCode, 700.0f, 600.0f)});
    ASSERT_TRUE(dialog->SelectTabGroup(2));
    auto* page = static_cast<RandomObjectPage*>(dialog->Page(kRandomObjectPage));
    // A random unit and a random item draw from different kinds, so the page has a state of its
    // own for such a mix: no mode can be picked, the list holds a single notice and the add button
    // is hidden.
    EXPECT_EQ(page->Placeholder(), RandomObjectPage::kMixed);
    EXPECT_FALSE(page->Mode()->IsEnabled());
    EXPECT_EQ(page->Mode()->GetValue(), tk::kNoSelection);
    ASSERT_EQ(page->List()->ChildCount(tk::kNoNode), 1) << "the not available item";
    EXPECT_TRUE(page->List()->IsVisible());
    EXPECT_FALSE(page->Button(RandomObjectPage::kAdd)->IsVisible());
}

TEST_F(ObjectPropertiesTest, ARandomUnitsOwnListRescalesAroundTheNewEntryAndStopsAtAHundred) {
    const std::int32_t index = Place(kRandomUnitCode, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    Layer().At(index).settings.randomKind = kRandomKindList;
    Layer().At(index).settings.randomList = {{kFootman, 50}, {kHero, 50}};
    ObjectPropertiesDialog* dialog = Open({index});
    std::int32_t askedKind = -1;
    // Stands in for the entry chooser and answers at once with a weight of 60. The kind it is
    // handed tells units from other objects, and the test keeps it to check afterwards.
    dialog->SetRandomEntryChooser([&](const std::int32_t kind, const ItemChoice&, const ChoiceDone& done) {
        askedKind = kind;
        done(ItemChoice{CodeFromString("kfot"), 60});
        return true;
    });
    ASSERT_TRUE(dialog->SelectTabGroup(2));
    auto* page = static_cast<RandomObjectPage*>(dialog->Page(kRandomObjectPage));
    // The kind constants double as rows of the mode list, which is why the tests also pass them to
    // Select.
    EXPECT_EQ(page->Mode()->GetValue(), kRandomKindList);
    EXPECT_TRUE(page->Button(RandomObjectPage::kAdd)->IsVisible());
    ASSERT_TRUE(Input(*dialog).Click(page->IdBase() + RandomObjectPage::kAdd));
    EXPECT_EQ(askedKind, 0) << "units";
    Confirm(*dialog);
    const std::vector<RandomChoice>& stored = ObjectWithId(id).settings.randomList;
    // The footman now stands in the list twice: a type already listed is added as an entry of its
    // own and not merged. The new 60 leaves 40 for the two old entries of 50 each.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].chance, 60u) << "at the top: nothing was selected";
    EXPECT_EQ(stored[1].chance + stored[2].chance, 40u);

    // The list is written straight into the placed object while no dialog is open, since adding a
    // hundred entries by hand would rescale the chances each time.
    Layer()
        .At(Layer().FindByKey(ObjectWithId(id).key))
        .settings.randomList.assign(100, RandomChoice{kFootman, 1});
    dialog = Open({Layer().FindByKey(ObjectWithId(id).key)});
    page = static_cast<RandomObjectPage*>(dialog->Page(kRandomObjectPage));
    EXPECT_FALSE(page->Button(RandomObjectPage::kAdd)->IsEnabled());
}

TEST_F(ObjectPropertiesTest, ARandomBuildingListsOnlyTheBuildingPositionsOfItsGroup) {
    RandomGroup group;
    group.id = 7;
    std::snprintf(group.name, sizeof group.name, "%s", "Camps");
    group.columnCount = 4;
    // One kind per position, where 1 marks a building position. Only the columns at index 1 and 3
    // can therefore be offered to a random building.
    const std::int32_t kinds[] = {0, 1, 0, 1};
    std::copy(std::begin(kinds), std::end(kinds), group.columnKind);
    workspace_->GetDocument()->Info().randomGroups = {group};
    const std::int32_t index = Place(kRandomBuildingCode, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    ObjectPropertiesDialog* dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(2));
    auto* page = static_cast<RandomObjectPage*>(dialog->Page(kRandomObjectPage));
    tk::ScriptedInput input = Input(*dialog);
    ASSERT_TRUE(input.Select(page->IdBase() + RandomObjectPage::kMode, kRandomKindGroup));
    EXPECT_TRUE(page->Groups()->IsVisible());
    ASSERT_TRUE(input.Select(page->IdBase() + RandomObjectPage::kGroup, 0));
    ASSERT_EQ(page->Positions()->Count(), 2);
    // Positions are shown counted from 1, so the columns 1 and 3 read as 2 and 4. The filtered
    // list has its own row numbers: row 1 is column 3, and the column is what must be stored.
    EXPECT_NE(page->Positions()->ItemText(0).find('2'), std::string::npos);
    EXPECT_NE(page->Positions()->ItemText(1).find('4'), std::string::npos);
    ASSERT_TRUE(input.Select(page->IdBase() + RandomObjectPage::kPosition, 1));
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.randomKind, kRandomKindGroup);
    // The group is stored by its id 7, not by row 0 of the list, so the reference does not depend
    // on the order of the groups.
    EXPECT_EQ(ObjectWithId(id).settings.randomGroup, 7);
    EXPECT_EQ(ObjectWithId(id).settings.randomColumn, 3);
}

// Builds a named group with two positions. The position kinds are left as a new RandomGroup has
// them, and the copy into the fixed name array is cut to its size.
RandomGroup TwoUnitPositions(const std::int32_t id, const char* const name) {
    RandomGroup group;
    group.id = id;
    std::snprintf(group.name, sizeof group.name, "%s", name);
    group.columnCount = 2;
    return group;
}

TEST_F(ObjectPropertiesTest, EditingTheGroupsFromARandomUnitOpensTheMapsGroupDialog) {
    workspace_->GetDocument()->Info().randomGroups = {TwoUnitPositions(3, "Guards")};
    const std::int32_t index = Place(kRandomUnitCode, 600.0f, 600.0f);
    ObjectPropertiesDialog* dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(2));
    auto* page = static_cast<RandomObjectPage*>(dialog->Page(kRandomObjectPage));
    tk::ScriptedInput input = Input(*dialog);
    // The edit button belongs to the group mode and is hidden in the others, so the mode has to be
    // chosen before each click on it that follows a reset of the page.
    EXPECT_FALSE(page->Button(RandomObjectPage::kEditGroups)->IsVisible());
    ASSERT_TRUE(input.Select(page->IdBase() + RandomObjectPage::kMode, kRandomKindGroup));
    ASSERT_TRUE(page->Button(RandomObjectPage::kEditGroups)->IsVisible());
    // In the map's own random group dialog: a group added, then OK.
    ASSERT_TRUE(input.Click(page->IdBase() + RandomObjectPage::kEditGroups));
    // The group dialog is found through the document, at most one for each map. The properties
    // dialog does not own it, which the last part of this test depends on.
    RandomGroupDialog* const groups = FindRandomGroupDialog(*workspace_->GetDocument());
    ASSERT_NE(groups, nullptr);
    ASSERT_TRUE(tk::ScriptedInput(&groups->Window()).Click(RandomGroupDialog::kAddGroupId));
    // The button again while it is open brings the same dialog forward.
    ASSERT_TRUE(input.Click(page->IdBase() + RandomObjectPage::kEditGroups));
    EXPECT_EQ(FindRandomGroupDialog(*workspace_->GetDocument()), groups);
    EXPECT_EQ(page->Groups()->Count(), 1) << "nothing taken before OK";
    ASSERT_TRUE(tk::ScriptedInput(&groups->Window()).Click(kOkButtonId));
    EXPECT_EQ(FindRandomGroupDialog(*workspace_->GetDocument()), nullptr);
    // OK writes the groups to the map and the page then reloads its list, so both counts move from
    // 1 to 2 together.
    EXPECT_EQ(workspace_->GetDocument()->Info().randomGroups.size(), 2u);
    EXPECT_EQ(page->Groups()->Count(), 2);
    // Cancelled: the map keeps its groups. (The block named no group: it went back to mode 0.)
    ASSERT_TRUE(input.Select(page->IdBase() + RandomObjectPage::kMode, kRandomKindGroup));
    ASSERT_TRUE(input.Click(page->IdBase() + RandomObjectPage::kEditGroups));
    ASSERT_NE(FindRandomGroupDialog(*workspace_->GetDocument()), nullptr);
    // A new input for the newly opened dialog; the pointer taken for the first one ended with its
    // OK.
    tk::ScriptedInput again(&FindRandomGroupDialog(*workspace_->GetDocument())->Window());
    ASSERT_TRUE(again.Click(RandomGroupDialog::kAddGroupId));
    ASSERT_TRUE(again.Click(kCancelButtonId));
    EXPECT_EQ(workspace_->GetDocument()->Info().randomGroups.size(), 2u);
    EXPECT_EQ(page->Groups()->Count(), 2);
    // A group dialog left open when the properties dialog goes takes its groups without it.
    ASSERT_TRUE(input.Click(page->IdBase() + RandomObjectPage::kEditGroups));
    // The properties dialog goes first while the group dialog is still open. The later OK must
    // then store its groups without calling back into the page that has gone: two groups and the
    // one added make three.
    Confirm(*dialog);
    RandomGroupDialog* const left = FindRandomGroupDialog(*workspace_->GetDocument());
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(tk::ScriptedInput(&left->Window()).Click(RandomGroupDialog::kAddGroupId));
    ASSERT_TRUE(tk::ScriptedInput(&left->Window()).Click(kOkButtonId));
    EXPECT_EQ(workspace_->GetDocument()->Info().randomGroups.size(), 3u);
}

TEST_F(ObjectPropertiesTest, ARandomUnitWhoseGroupWentInTheGroupDialogDrawsAnyUnitOfLevelZero) {
    workspace_->GetDocument()->Info().randomGroups = {TwoUnitPositions(3, "Guards"),
                                                      TwoUnitPositions(5, "Wolves")};
    const std::int32_t index = Place(kRandomUnitCode, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    Layer().At(index).settings.randomKind = kRandomKindGroup;
    Layer().At(index).settings.randomGroup = 5;
    Layer().At(index).settings.randomColumn = 1;
    // A level of 4 is set beside the group so that the fallback can be told apart: it must give
    // level 0 and not bring back this number.
    Layer().At(index).settings.randomLevel = 4;
    ObjectPropertiesDialog* dialog = Open({index});
    // Takes the place of the group dialog: it removes the last group, id 5, which this unit refers
    // to, and reports back at once. The page reloads inside that call and finds its group missing.
    dialog->SetRandomGroupEditor([](MapDocument& document, const std::function<void()>& done) {
        document.Info().randomGroups.pop_back();
        done();
    });
    ASSERT_TRUE(dialog->SelectTabGroup(2));
    auto* page = static_cast<RandomObjectPage*>(dialog->Page(kRandomObjectPage));
    // Row 1 is the group with id 5. After the edit only the group with id 3 is left, and the page
    // must not slide over to it.
    EXPECT_EQ(page->Groups()->GetValue(), 1);
    ASSERT_TRUE(Input(*dialog).Click(page->IdBase() + RandomObjectPage::kEditGroups));
    EXPECT_EQ(page->Mode()->GetValue(), kRandomKindLevel);
    EXPECT_EQ(page->Levels()->GetValue(), 0);
    EXPECT_EQ(page->Groups()->Count(), 1);
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.randomKind, kRandomKindLevel);
    EXPECT_EQ(ObjectWithId(id).settings.randomLevel, 0);
}

// The demo market takes the colour it is given; a footman shows its owner's and has no such choice.
TEST_F(ObjectPropertiesTest, AMarketTakesTheColourChosenForItAndAFootmanHasNoChoice) {
    // The page is there for the footman but has no controls, because the type offers no colour of
    // its own.
    const std::int32_t footman = Place(kFootman, 900.0f, 900.0f);
    ObjectPropertiesDialog* dialog = Open({footman});
    EXPECT_FALSE(dialog->Page(kColorPage)->HasControls());
    Confirm(*dialog);
    const std::int32_t index = Place(CodeFromString("nmkt"), 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    dialog = Open({index});
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    auto* page = static_cast<ColorPage*>(dialog->Page(kColorPage));
    ASSERT_TRUE(page->HasControls());
    EXPECT_TRUE(page->Colours()->IsVisible());
    // Row 0 is the owner's colour, so the players' colours start at row 1. Choosing row 4 stores
    // colour 3, and the market is then displayed as player 3 although player 0 owns it.
    EXPECT_EQ(page->Colours()->GetValue(), 0) << "the owner's colour";
    ASSERT_TRUE(Input(*dialog).Select(page->IdBase(), 4));
    Confirm(*dialog);
    EXPECT_EQ(ObjectWithId(id).settings.colour, 3);
    EXPECT_EQ(Layer().DisplayPlayer(ObjectWithId(id)), 3);
}

TEST_F(ObjectPropertiesTest, ANewDropOfFiftyRescalesTheOthersToFifty) {
    const std::int32_t index = Place(kFootman, 600.0f, 600.0f);
    const std::int32_t id = Layer().At(index).id;
    // One set of three entries adding up to 100, so nothing is left over for a new one.
    Layer().At(index).settings.dropSets = {{{kPotion, 30}, {kAmulet, 30}, {kCloak, 40}}};
    ObjectPropertiesDialog* dialog = Open({index});
    std::uint32_t offered = 0;
    dialog->SetItemChooser([&](const bool withWeight, const ItemChoice& preset, const ChoiceDone& done) {
        EXPECT_TRUE(withWeight);
        // The weight offered is noted and a different one returned, which separates the preset
        // from the answer. The preset is 100 / 4 = 25, the answer 50.
        offered = preset.weight;
        done(ItemChoice{kPotion, 50});
        return true;
    });
    ASSERT_TRUE(dialog->SelectTabGroup(5));
    auto* drops = static_cast<ItemDropPage*>(dialog->Page(kItemDropPage));
    const tk::TreeNode set = drops->List()->Children(tk::kNoNode).at(0);
    EXPECT_NE(drops->List()->NodeText(set).find("100"), std::string::npos) << drops->List()->NodeText(set);
    // After the last entry.
    ASSERT_TRUE(Input(*dialog).SelectNode(kDropList, drops->List()->Children(set).at(2)));
    // The new entry goes after the selected node, here the third, so it becomes stored[3]. Its 50
    // leaves 50 for the others, and 30, 30, 40 become 15, 15, 20. The potion is listed twice, as
    // separate entries.
    ASSERT_TRUE(Input(*dialog).Click(kDropList + ItemDropPage::kNewEntry));
    EXPECT_EQ(offered, 25u) << "a full set offers an even share";
    Confirm(*dialog);
    const ItemDropSet& stored = ObjectWithId(id).settings.dropSets.at(0);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].chance, 15u);
    EXPECT_EQ(stored[1].chance, 15u);
    EXPECT_EQ(stored[2].chance, 20u);
    EXPECT_EQ(stored[3].item, kPotion);
    EXPECT_EQ(stored[3].chance, 50u);
}

TEST_F(ObjectPropertiesTest, ADropEntryIsShownOnItsTabAndOpenedInTheChooserWhenAsked) {
    const std::int32_t index = Place(kFootman, 600.0f, 600.0f);
    Layer().At(index).settings.dropSets = {{{kPotion, 100}}, {{kAmulet, 50}, {kCloak, 50}}};
    ObjectPropertiesDialog* dialog = Open({index});
    // Another tab is chosen first, so that the switch to the drop tab is seen to come from
    // ShowDropEntry.
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    TypeCode offered = 0;
    // Notes the preset and never calls done, so the choice stays open and the entry is not
    // changed.
    dialog->SetItemChooser([&](bool, const ItemChoice& preset, const ChoiceDone&) {
        offered = preset.item;
        return true;
    });
    // Set and entry are both counted from 0, so this is the cloak in the second set. The last
    // argument asks for the chooser as well.
    ASSERT_TRUE(dialog->ShowDropEntry(1, 1, true));
    EXPECT_EQ(dialog->TabGroups().at(static_cast<std::size_t>(dialog->TabControl()->GetValue())), 5);
    auto* drops = static_cast<ItemDropPage*>(dialog->Page(kItemDropPage));
    // A node's data packs the set index above bit 16 and the entry index below it; set 1, entry 1
    // gives 65537.
    EXPECT_EQ(drops->List()->NodeData(drops->List()->CurrentNode()), (1 << 16) | 1);
    EXPECT_EQ(offered, kCloak) << "the entry opened in the chooser";
}

TEST_F(ObjectPropertiesTest, PagesThatNeedMoreRoomGrowTheDialogByWhatIsMissing) {
    const std::int32_t index = Place(kHero, 600.0f, 600.0f);
    ObjectPropertiesDialog* dialog = Open({index});
    // Sizes of the normal window, taken while it is open, as the base for the growth measured
    // later.
    const int height = dialog->Window().ClientHeight();
    const int tabs = dialog->TabControl()->Bounds().height;
    EXPECT_EQ(height, StringTable::GetInt(kPropertiesLayout, "Window_size", 1)) << "the hero's pages fit";
    // The page area is changed in the string table next, and only a newly opened dialog is certain
    // to be laid out from it.
    dialog->EndDialog();

    // A page area too small for the hero's properties tab.
    ASSERT_TRUE(StringTable::Get()->SetInt(kPropertiesLayout, "PageArea_size", 408));
    ASSERT_TRUE(StringTable::Get()->AddInt(kPropertiesLayout, "PageArea_size", 100));
    ASSERT_EQ(StringTable::GetInt(kPropertiesLayout, "PageArea_size", 1), 100);
    dialog = Open({index});
    // The height keys of the properties tab's pages, by page type.
    const std::map<int, const char*> heights = {
        {kOwnerPage, "OwnerHeight"},         {kFacingPage, "FacingHeight"},
        {kHitPointsPage, "HitPointsHeight"}, {kManaPage, "ManaHeight"},
        {kHeroLevelPage, "HeroLevelHeight"}, {kAcquisitionPage, "AcquisitionHeight"},
        {kGoldPage, "GoldHeight"},           {kWaygatePage, "WaygateHeight"},
        {kColorPage, "ColorHeight"}};
    // Adds up the heights of the pages that really have controls on the properties tab. A page
    // type of that group without a key in the map makes the lookup throw, so a new page there
    // needs its height key listed above.
    int needed = 0;
    for (int type = 0; type < kPropertyPageCount; ++type) {
        PropertyPage* const page = dialog->Page(type);
        if (page != nullptr && page->HasControls() && PropertyPageGroup(type) == 1)
            needed += StringTable::GetInt(kPropertiesLayout, heights.at(type));
    }
    // Guards the two checks below: without a shortage the dialog would not have to grow and they
    // would test nothing.
    ASSERT_GT(needed, 100);
    // The growth is the shortage alone. If the pages needed 260 in an area of 100, window and tab
    // control would both be 160 taller than before.
    EXPECT_EQ(dialog->Window().ClientHeight(), height + needed - 100);
    EXPECT_EQ(dialog->TabControl()->Bounds().height, tabs + needed - 100);
}

TEST_F(ObjectPropertiesTest, OpeningForTheSelectionAgainRefillsTheOpenDialog) {
    const std::int32_t hero = Place(kHero, 600.0f, 600.0f);
    const std::int32_t footman = Place(kFootman, 900.0f, 600.0f);
    ObjectPropertiesDialog* const first = Open({hero});
    EXPECT_EQ(first->Records().size(), 1u);
    EXPECT_TRUE(first->Page(kInventoryPage)->HasControls());
    ObjectPropertiesDialog* const again = Open({hero, footman});
    // Opening for another selection while a dialog is open keeps the same object and replaces its
    // contents, so the record and type counts must follow the new selection.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Records().size(), 2u);
    EXPECT_EQ(again->Codes().size(), 2u);
    // The hero level and inventory are the hero's alone: still shown for it.
    EXPECT_TRUE(again->Page(kInventoryPage)->HasControls());
    // Removing an edited object ends the dialog unapplied.
    ASSERT_TRUE(workspace_->RunEdit(kWorldViewSlot, kNoUndoKind, [&](MapDocument&, CompoundUndoAction& g) {
        // Runs inside an ordinary edit of the workspace, so the deletion is recorded in the
        // compound action and the dialog hears of it as it would of any other edit.
        Layer().DeleteObject(Layer().At(footman).key, &g, nullptr, false);
    }));
    EXPECT_EQ(Units().PropertiesDialog(), nullptr);
}

TEST_F(ObjectPropertiesTest, TheConfirmedTabIsShownFirstNextTime) {
    const std::int32_t hero = Place(kHero, 600.0f, 600.0f);
    ObjectPropertiesDialog* dialog = Open({hero});
    ASSERT_TRUE(dialog->SelectTabGroup(4));
    Confirm(*dialog);
    // What is remembered is the group number, not the tab's position, because positions shift with
    // the types selected. It is written on OK.
    EXPECT_EQ(GetEditorPrefInt(kPropertiesTabPreference, false), 4);
    dialog = Open({hero});
    const std::vector<int> groups = dialog->TabGroups();
    EXPECT_EQ(groups.at(static_cast<std::size_t>(dialog->TabControl()->GetValue())), 4);
    EXPECT_TRUE(dialog->Page(kInventoryPage)->IsShown());
    EXPECT_FALSE(dialog->Page(kOwnerPage)->IsShown());
    dialog->EndDialog();
    // A footman has no inventory tab: the first tab shows.
    dialog = Open({Place(kFootman, 900.0f, 600.0f)});
    // The remembered group 4 is not among the footman's tabs, so the dialog falls back to position
    // 0 instead of looking for a tab that does not exist.
    EXPECT_EQ(dialog->TabControl()->GetValue(), 0);
}

}  // namespace
}  // namespace tessera
