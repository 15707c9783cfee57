#include "editor/app/palettes/tool_palette_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/dialog_base.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/camera_palette_panel.h"
#include "editor/app/palettes/doodad_palette_panel.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/palettes/palette_choice.h"
#include "editor/app/palettes/palette_test_fixture.h"
#include "editor/app/palettes/palette_tree.h"
#include "editor/app/palettes/region_palette_panel.h"
#include "editor/app/palettes/terrain_palette_panel.h"
#include "editor/app/palettes/unit_palette_panel.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/window_placement.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/tool_record.h"
#include "editor/document/undo_list.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_tile_list.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace command_ids;

// A page whose choice is one index, 0 and up, or nothing (-1).
class ProbePanel final : public PalettePanel {
  public:
    using PalettePanel::PalettePanel;
    void GetChoice(ChoiceRecord& record) const override {
        record = ChoiceRecord{};
        if (chosen < 0) return;
        record.kind = kChoiceDoodad;
        record.values[0] = chosen;
    }
    void ApplyChoice(const ChoiceRecord& record, std::int32_t /*flag*/) override {
        chosen = record.values[0];
    }
    void ClearChoice(bool notify) override {
        chosen = -1;
        if (notify) ++clearNotices;
    }
    std::int32_t IsNoChoice() const override { return chosen < 0 ? 1 : 0; }
    std::int32_t GetBrushSize() const override { return size; }
    std::int32_t chosen = -1;
    std::int32_t size = -1;
    int clearNotices = 0;
};

class PalettePanelTest : public testing_support::EditorTest {
  protected:
    tk::WidgetWindow window_{nullptr, 0u};
    BrushState brush_;
};

TEST_F(PalettePanelTest, TheLockNeverGoesBelowZeroAndALockedNoticeChangesNothing) {
    ProbePanel panel(window_, 10, 40);
    panel.ChangeUpdateLock(true);
    panel.ChangeUpdateLock(true);
    EXPECT_TRUE(panel.IsUpdateUnlocked());
    panel.ChangeUpdateLock(false);
    EXPECT_FALSE(panel.IsUpdateUnlocked());
    panel.ChangeUpdateLock(true);
    EXPECT_TRUE(panel.IsUpdateUnlocked());

    panel.SetBrushState(&brush_);
    panel.chosen = 4;
    panel.size = 5;
    panel.ChangeUpdateLock(false);
    panel.NotifyChoiceChanged(true);
    EXPECT_EQ(panel.RememberedChoice().kind, kChoiceNone);
    EXPECT_EQ(brush_.BrushSize(), 1);
    panel.ChangeUpdateLock(true);
    panel.NotifyChoiceChanged(true);
    EXPECT_EQ(panel.RememberedChoice().values[0], 4);
    EXPECT_EQ(brush_.BrushSize(), 5);
}

TEST_F(PalettePanelTest, NoChoiceRemembersTheChoiceAndLeavingItGivesItBackOrClearsAgain) {
    ProbePanel panel(window_, 10, 40);
    // Nothing remembered: leaving no-choice clears (and tells when asked).
    panel.SetNoChoice(true, true);
    EXPECT_EQ(panel.chosen, -1);
    panel.chosen = 3;
    panel.SetNoChoice(true, true);
    EXPECT_EQ(panel.chosen, -1);
    EXPECT_EQ(panel.clearNotices, 1);
    EXPECT_EQ(panel.RememberedChoice().values[0], 3);
    panel.SetNoChoice(false, true);
    EXPECT_EQ(panel.chosen, 3);
    // The remembered choice is kept for the next round.
    panel.SetNoChoice(true, false);
    panel.SetNoChoice(false, false);
    EXPECT_EQ(panel.chosen, 3);

    ProbePanel fresh(window_, 10, 40);
    fresh.chosen = -1;
    fresh.SetNoChoice(false, true);
    EXPECT_EQ(fresh.chosen, -1);
    // A base page without any choice of its own tells the brush nothing.
    PalettePanel plain(window_, 10, 40);
    plain.SetBrushState(&brush_);
    brush_.SetBrushSize(2);
    plain.NotifyChoiceChanged(true);
    EXPECT_EQ(brush_.BrushSize(), 2);
    EXPECT_EQ(brush_.IndexChoice(), -1);
    EXPECT_FALSE(brush_.NoChoice());
}

TEST_F(PalettePanelTest, IconSizesFollowPreference23AndAnythingElseGives32) {
    Strings("[ToolPalette]\nIconSmall=24\nIconMedium=0\nIconLarge=48\n");
    struct Case {
        int preference;
        int size;
    };
    for (const Case c : {Case{0, 24}, Case{1, 32}, Case{2, 48}, Case{3, 32}, Case{-1, 32}}) {
        SetEditorPrefInt(23, c.preference);
        ProbePanel panel(window_, 10, 40);
        EXPECT_EQ(panel.IconSize(), c.size) << c.preference;
    }
}

TEST(PaletteMapping, PagesModesAndChoiceKinds) {
    constexpr std::int32_t kPageOfMode[] = {0, 2, 1, 3, 4};
    for (std::int32_t mode = 0; mode < 5; ++mode) {
        EXPECT_EQ(PalettePageOfEditMode(mode), kPageOfMode[mode]);
        EXPECT_EQ(EditModeOfPalettePage(PalettePageOfEditMode(mode)), mode);
    }
    EXPECT_EQ(PalettePageOfEditMode(5), -1);
    EXPECT_EQ(PalettePageOfEditMode(-1), -1);
    EXPECT_EQ(EditModeOfPalettePage(-1), -1);
    constexpr std::int32_t kPageOfKind[] = {0, 0, 0, 1, 2, 3, 0};
    for (std::int32_t kind = 0; kind <= 6; ++kind) EXPECT_EQ(PalettePageOfChoice(kind), kPageOfKind[kind]);
    EXPECT_EQ(PalettePageOfChoice(7), -1);
    EXPECT_EQ(PalettePageOfChoice(-1), -1);
}

TEST(PaletteLayoutTest, ThreePalettesGoAndComeBackInOneValueWithinTheLimit) {
    PaletteLayout layout;
    layout.current = 1;
    layout.palettes = {{0, 0, 10, 20, 250, 620}, {0, 2, 30, 40, 270, 640}, {0, -1, -5, 0, 115, 160}};
    const std::vector<std::uint8_t> bytes = EncodePaletteLayout(layout);
    ASSERT_EQ(bytes.size(), 12u + 3u * 24u);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[12 + 24 + 4], 2);
    EXPECT_EQ(DecodePaletteLayout(bytes), layout);

    // A count that promises more than the value holds, a kind or page that does not exist, a
    // current index beyond the palettes, a value too long: nothing.
    std::vector<std::uint8_t> more = bytes;
    more[4] = 4;
    std::vector<std::uint8_t> kind = bytes;
    kind[12] = 1;
    std::vector<std::uint8_t> page = bytes;
    page[12 + 4] = 5;
    std::vector<std::uint8_t> current = bytes;
    current[8] = 3;
    std::vector<std::uint8_t> long_(kPaletteLayoutLimit + 1, 0);
    for (const auto& bad : {more, kind, page, current, long_, std::vector<std::uint8_t>(11, 0)})
        EXPECT_FALSE(DecodePaletteLayout(bad).has_value());
    // The version word is not checked.
    std::vector<std::uint8_t> version = bytes;
    version[0] = 7;
    EXPECT_EQ(DecodePaletteLayout(version), layout);
    // Encoding never passes the limit.
    PaletteLayout many;
    many.palettes.resize(200);
    EXPECT_LE(EncodePaletteLayout(many).size(), kPaletteLayoutLimit);
}

using ToolPaletteTest = testing_support::PaletteWindowTest;

// The tileset dialog as far as the main window sees it: its OK gives the map fewer tiles.
class FewerTilesDialogs final : public SettingsDialogs {
  public:
    DialogBase* Open(const std::int32_t command, EditorWorkspace* /*workspace*/) const override {
        if (command != command_ids::kCommandTileset) return nullptr;
        auto* const dialog = new DialogBase(DialogBase::Owner::kMainWindow);
        dialog->CreateButtons(true);
        return dialog;
    }
    void Apply(DialogBase& /*dialog*/, std::int32_t /*command*/, EditorWorkspace* const workspace,
               CompoundUndoAction& /*undo*/) const override {
        TerrainTileList& tiles = workspace->GetDocument()->GetTerrain().TileList();
        std::vector<TypeCode> codes;
        tiles.GetTileCodes(codes);
        codes.resize(2);
        tiles.SetTileList(codes, nullptr);
    }
};

TEST_F(ToolPaletteTest, AfterTheTilesetDialogTheTerrainPageAndTheTreeListTheMapsNewTiles) {
    std::vector<TypeCode> before;
    Workspace().GetDocument()->GetTerrain().TileList().GetTileCodes(before);
    ASSERT_GT(before.size(), 2u);
    ASSERT_EQ(Terrain().TileList().Count(), static_cast<int>(before.size()));
    const FewerTilesDialogs dialogs;
    SettingsDialogPort::Install(dialogs);
    main_->OpenModelessDialog(command_ids::kCommandTileset);
    ASSERT_NE(main_->ModelessDialog(), nullptr);
    main_->ModelessDialog()->OkButton()->UserClick();
    SettingsDialogPort::TakeBack();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_EQ(Terrain().TileList().Count(), 2);
    // The tree's terrain section no longer offers the tiles the map lost.
    ChoiceRecord gone;
    gone.kind = kChoiceTerrain;
    gone.values[0] = static_cast<std::int32_t>(before.back());
    main_->Tree().SetVisible(true);
    main_->Tree().SelectChoice(gone);
    ChoiceRecord selected;
    EXPECT_EQ(main_->Tree().GetSelectedChoice(selected), 0);
}

TEST_F(ToolPaletteTest, OnePaletteOpensInTheColumnOnTheTerrainPageAndTheCommandsOpenOrSwitchPages) {
    ASSERT_EQ(Set().Count(), 1);
    const MainLayout& layout = main_->CurrentLayout();
    EXPECT_EQ(Current().Window().X(), main_->Window().X() + layout.column.x);
    EXPECT_GT(Current().Window().Y(), layout.minimapSplitter.y);
    EXPECT_TRUE(Current().Window().IsShown());
    EXPECT_EQ(Current().CurrentPanelIndex(), 0);
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeTerrain);

    // The edit-mode commands bring their page forward: a palette of its own while preference 18
    // is on, the palette that shows it when one does.
    constexpr std::int32_t kPageOfModeCommand[] = {0, 2, 1, 3, 4};
    for (int round = 0; round < 2; ++round) {
        for (std::int32_t mode = 0; mode < 5; ++mode) {
            ASSERT_TRUE(main_->Dispatcher().SendCommand(kCommandTerrainMode + mode));
            EXPECT_EQ(Set().Count(), round == 0 ? mode + 1 : 5);
            EXPECT_EQ(Current().CurrentPanelIndex(), kPageOfModeCommand[mode]);
            EXPECT_EQ(Set().GetCurrent(), Set().PaletteAt(mode));
            EXPECT_EQ(Workspace().GetEditMode(), mode);
        }
    }
    EXPECT_EQ(Set().PaletteAt(1)->Window().X() + 20, Set().PaletteAt(2)->Window().X());
    // Closing the current palette makes the last one current.
    Set().SetCurrent(Set().PaletteAt(2));
    Set().PaletteAt(2)->Window().UserClose();
    EXPECT_EQ(Set().Count(), 4);
    EXPECT_EQ(Set().GetCurrent(), Set().PaletteAt(3));
    // With preference 18 off the current palette switches to a page no palette shows.
    SetEditorPrefBool(18, 0);
    ASSERT_TRUE(main_->Dispatcher().SendCommand(kCommandUnitMode));
    EXPECT_EQ(Set().Count(), 4);
    EXPECT_EQ(Current().CurrentPanelIndex(), 2);
    // 201 to 205 each open a palette on their page.
    constexpr std::int32_t kPageOfOpenCommand[] = {0, 2, 1, 3, 4};
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(main_->Dispatcher().SendCommand(kCommandFirstPalette + n));
        EXPECT_EQ(Set().Count(), 5 + n);
        EXPECT_EQ(Current().CurrentPanelIndex(), kPageOfOpenCommand[n]);
    }
    // 206 hides and shows every palette.
    ASSERT_TRUE(main_->Dispatcher().SendCommand(kCommandTogglePalettes));
    EXPECT_FALSE(Set().PaletteAt(0)->Window().IsShown());
    ASSERT_TRUE(main_->Dispatcher().SendCommand(kCommandTogglePalettes));
    EXPECT_TRUE(Set().PaletteAt(0)->Window().IsShown());
}

TEST_F(ToolPaletteTest, TheLayoutOfThreePalettesComesBackInTheNextRun) {
    main_->Dispatcher().SendCommand(kCommandFirstPalette + 1);
    main_->Dispatcher().SendCommand(kCommandFirstPalette + 3);
    ASSERT_EQ(Set().Count(), 3);
    // Well inside the screen, so that keeping them on it moves nothing.
    for (int n = 0; n < 3; ++n) Set().PaletteAt(n)->Window().SetPosition(20 + 300 * n, 100);
    Set().SetCurrent(Set().PaletteAt(1));
    const PaletteLayout before = Set().CurrentLayout();
    ASSERT_EQ(before.palettes.size(), 3u);
    main_.reset();
    main_ = std::make_unique<EditorMainWindow>();
    main_->Layout(1024, 768);
    ASSERT_NE(main_->Palettes(), nullptr);
    const PaletteLayout after = Set().CurrentLayout();
    ASSERT_EQ(after.palettes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const PaletteLayoutRecord& a = after.palettes[i];
        const PaletteLayoutRecord& b = before.palettes[i];
        EXPECT_EQ(a, b) << i << ": " << a.kind << " " << a.panel << " " << a.left << "," << a.top << ","
                        << a.right << "," << a.bottom << " against " << b.kind << " " << b.panel << " "
                        << b.left << "," << b.top << "," << b.right << "," << b.bottom;
    }
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(Set().PaletteAt(1)->CurrentPanelIndex(), 2);
    EXPECT_EQ(Set().PaletteAt(2)->CurrentPanelIndex(), 3);
}

TEST_F(ToolPaletteTest, ATileChosenInTheTerrainPaletteBecomesTheViewsToolAndTheGroupsExcludeEachOther) {
    TerrainPalettePanel& terrain = Terrain();
    ASSERT_GE(terrain.TileList().Count(), 2);
    terrain.TileList().UserSelect(1);
    EXPECT_EQ(Tool().type, kToolCombinedTerrain);
    EXPECT_EQ(Tool().code, static_cast<std::int32_t>(terrain.TileList().ItemData(1)));
    // The brush sizes of commands 163 to 170 reach the tool.
    for (std::int32_t command = 163; command <= 170; ++command) {
        ASSERT_TRUE(main_->Dispatcher().SendCommand(command));
        EXPECT_EQ(Tool().brushSize, command - 162);
    }
    // Switching on the brushes clears tiles and cliffs; tiles switched on again get their tile.
    terrain.GroupBox(kCliffGroup).UserClick();
    EXPECT_TRUE(terrain.Groups().IsGroupOn(kCliffGroup));
    terrain.GroupBox(kBrushGroup).UserClick();
    EXPECT_FALSE(terrain.Groups().IsGroupOn(kTileGroup));
    EXPECT_FALSE(terrain.Groups().IsGroupOn(kCliffGroup));
    EXPECT_EQ(terrain.TileList().GetValue(), tk::kNoSelection);
    EXPECT_EQ(terrain.GroupBox(kTileGroup).GetValue(), tk::kUnchecked);
    terrain.GroupBox(kTileGroup).UserClick();
    EXPECT_EQ(terrain.TileList().GetValue(), 1);
    EXPECT_FALSE(terrain.Groups().IsGroupOn(kBrushGroup));
    EXPECT_EQ(Tool().code, static_cast<std::int32_t>(terrain.TileList().ItemData(1)));

    // No choice (161) leaves the view without a tool; 161 again gives the tile back.
    ASSERT_TRUE(main_->Dispatcher().SendCommand(161));
    EXPECT_TRUE(main_->Brush().NoChoice());
    EXPECT_EQ(terrain.TileList().GetValue(), tk::kNoSelection);
    EXPECT_EQ(Tool().type, kToolNone);
    ASSERT_TRUE(main_->Dispatcher().SendCommand(161));
    EXPECT_FALSE(main_->Brush().NoChoice());
    EXPECT_EQ(terrain.TileList().GetValue(), 1);
    EXPECT_EQ(Tool().type, kToolCombinedTerrain);
}

TEST_F(ToolPaletteTest, TheTerrainPagesButtonsChooseBlightBoundariesAndCliffActionsAndItsListsTheBrush) {
    TerrainPalettePanel& terrain = Terrain();
    terrain.TileList().UserSelect(0);
    // Blight, then a boundary entry: the pressed button alone stays pressed, the tile list empties.
    terrain.TileButton(0).UserClick();
    ChoiceRecord choice;
    terrain.GetChoice(choice);
    EXPECT_EQ(choice.values[0], kBlightTileCode);
    EXPECT_EQ(terrain.TileList().GetValue(), tk::kNoSelection);
    EXPECT_EQ(terrain.TileButton(0).GetValue(), tk::kChecked);
    terrain.TileButton(1).UserClick();
    terrain.GetChoice(choice);
    EXPECT_EQ(choice.values[0], kNoTileCode);
    EXPECT_EQ(terrain.TileButton(0).GetValue(), tk::kUnchecked);
    EXPECT_EQ(Tool().code, kNoTileCode);
    // The second cliff action is value 6 and leaves the level list empty; a record of 6 presses it.
    terrain.CliffButton(1).UserClick();
    terrain.GetChoice(choice);
    EXPECT_EQ(choice.values[1], 6);
    EXPECT_EQ(terrain.CliffLevels().GetValue(), tk::kNoSelection);
    ChoiceRecord cliff;
    cliff.kind = kChoiceTerrain;
    cliff.values[1] = 7;
    cliff.values[2] = choice.values[2];
    terrain.ApplyChoice(cliff, 0);
    EXPECT_EQ(terrain.CliffButton(2).GetValue(), tk::kChecked);
    EXPECT_EQ(terrain.CliffButton(1).GetValue(), tk::kUnchecked);
    // The blight's picture of the map's tileset.
    ASSERT_NE(terrain.TileButton(0).Image(), nullptr);
    EXPECT_GT(terrain.TileButton(0).Image()->width, 0);

    // Sizes: a size the table has selects its entry, one it lacks none (-1); a chosen entry and a
    // chosen shape reach the brush state.
    terrain.SetBrushSize(kTerrainBrushSizes[2]);
    EXPECT_EQ(terrain.SizeList().GetValue(), 2);
    EXPECT_EQ(terrain.GetBrushSize(), kTerrainBrushSizes[2]);
    terrain.SetBrushSize(3);
    EXPECT_EQ(terrain.SizeList().GetValue(), tk::kNoSelection);
    EXPECT_EQ(terrain.GetBrushSize(), -1);
    terrain.SizeList().UserSelect(4);
    EXPECT_EQ(main_->Brush().BrushSize(), kTerrainBrushSizes[4]);
    EXPECT_EQ(Tool().brushSize, kTerrainBrushSizes[4]);
    terrain.ShapeList().UserSelect(1);
    EXPECT_EQ(main_->Brush().BrushShape(), 1);
    // A size command the table lacks leaves the list without an entry, and the brush keeps it.
    ASSERT_TRUE(main_->Dispatcher().SendCommand(165));
    EXPECT_EQ(terrain.SizeList().GetValue(), tk::kNoSelection);
    terrain.TileList().UserSelect(1);
    EXPECT_EQ(main_->Brush().BrushSize(), 3);
}

TEST_F(ToolPaletteTest, AUnitChosenInTheUnitPaletteIsPlacedForItsOwner) {
    UnitPalettePanel& units = Units();
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeUnits);
    EXPECT_EQ(units.Types().RaceValues(), (std::vector<std::int32_t>{0, 1, 2, 3, 5, 7}));
    ASSERT_EQ(units.OwnerValues().size(), 15u);
    EXPECT_EQ(units.OwnerValues()[12], kOwnerNeutralHostile);
    EXPECT_EQ(units.OwnerValues()[14], kOwnerItems);
    units.OwnerSelector().UserSelect(1);
    ASSERT_GT(units.Types().List().Count(), 0);
    units.Types().List().UserSelect(0);
    const auto code = static_cast<std::int32_t>(units.Types().List().ItemData(0));
    EXPECT_EQ(Tool().type, kToolUnitPlacement);
    EXPECT_EQ(Tool().code, code);
    EXPECT_EQ(Tool().secondValue, 1);

    // The neutral hostile owner lists the neutral race; the items entry the items.
    units.OwnerSelector().UserSelect(12);
    EXPECT_EQ(units.Types().CurrentRace(), 5);
    units.OwnerSelector().UserSelect(14);
    EXPECT_EQ(units.Types().CurrentRace(), kItemsRaceValue);
    units.OwnerSelector().UserSelect(1);
    units.Types().FindAndSelect(static_cast<TypeCode>(code));
    units.Types().List().UserSelect(units.Types().List().GetValue());

    // A click on open ground puts the unit down (a click on a unit would select it).
    const UnitLayer& layer = Workspace().GetDocument()->Units();
    const std::int32_t before = layer.Count();
    const PixelRect& view = main_->CurrentLayout().worldView;
    for (int step = 1; step < 8 && layer.Count() == before; ++step) {
        std::unique_ptr<CompoundUndoAction> undo;
        Workspace().ApplyTool(static_cast<float>(view.x + view.width * step / 8),
                              static_cast<float>(view.y + 40 + view.height * step / 8), 0, Tool(), &undo);
    }
    ASSERT_EQ(layer.Count(), before + 1);
    EXPECT_EQ(static_cast<std::int32_t>(layer.At(before).key.code), code);
    EXPECT_EQ(layer.At(before).settings.owner, 1);
}

TEST_F(ToolPaletteTest, ADoodadChosenInTheDoodadPageIsTheViewsBrush) {
    DoodadPalettePanel& page = DoodadPage();
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeDoodads);
    // The first group lists every doodad.
    ASSERT_GT(page.GroupSelector().Count(), 0);
    ASSERT_GT(page.List().Count(), 0);
    const auto willow = std::find(page.Types().begin(), page.Types().end(), CodeFromString("DTas"));
    ASSERT_NE(willow, page.Types().end());
    page.List().UserSelect(static_cast<int>(willow - page.Types().begin()));
    EXPECT_EQ(Tool().type, kToolDoodadBrush);
    EXPECT_EQ(Tool().code, static_cast<std::int32_t>(CodeFromString("DTas")));
    EXPECT_FALSE(Workspace().CurrentSelection()->IsEditing());
}

TEST_F(ToolPaletteTest, TheDoodadPagesPlacementButtonsExcludeEachOtherAndReachTheBrushState) {
    DoodadPalettePanel& page = DoodadPage();
    const auto click = [&page](const PlacementButtons::Button button) {
        page.PlacementButton(button).UserClick();
    };
    // At start B alone (mode 4); C and D set each other and clear B.
    EXPECT_EQ(page.ButtonStates().Mode(), 4);
    click(PlacementButtons::kC);
    click(PlacementButtons::kD);
    EXPECT_EQ(page.ButtonStates().Mode(), 3);
    EXPECT_EQ(main_->Brush().PlacementMode(), 3);
    click(PlacementButtons::kB);
    EXPECT_EQ(page.ButtonStates().Mode(), 4);
    EXPECT_FALSE(page.ButtonStates().c);
    EXPECT_FALSE(page.ButtonStates().d);
    EXPECT_EQ(page.PlacementButton(PlacementButtons::kC).GetValue(), tk::kUnchecked);
    click(PlacementButtons::kC);
    EXPECT_EQ(page.ButtonStates().Mode(), 2);
    EXPECT_EQ(main_->Brush().PlacementMode(), 2);
    click(PlacementButtons::kA);
    EXPECT_FALSE(main_->Brush().PlacementToggle());

    // The brush state's options show on the buttons, and the choice carries toggle and mode.
    page.SetPlacementOptions(true, 3);
    EXPECT_EQ(page.PlacementButton(PlacementButtons::kA).GetValue(), tk::kChecked);
    EXPECT_EQ(page.PlacementButton(PlacementButtons::kB).GetValue(), tk::kUnchecked);
    EXPECT_EQ(page.PlacementButton(PlacementButtons::kC).GetValue(), tk::kChecked);
    EXPECT_EQ(page.PlacementButton(PlacementButtons::kD).GetValue(), tk::kChecked);
    page.List().UserSelect(0);
    ChoiceRecord choice;
    page.GetChoice(choice);
    EXPECT_EQ(choice.values[2], -1);
    EXPECT_EQ(choice.values[3], 3);
    EXPECT_EQ(choice.values[4], 0);
    // The doodad brush gets the random facing, the mode and the variant.
    const ToolRecord brush = ToolOfChoice(choice);
    EXPECT_EQ(brush.secondValue, -1);
    EXPECT_EQ(brush.thirdValue, 3);
    EXPECT_EQ(brush.fourthValue, 0);

    // A destructable group hides C and D and keeps only B or nothing. The fixture made the tables
    // before it entered editor mode, so they are made again to list the destructable categories.
    Strings("[DestructableCategories]\nG=Gates\n");
    ReleaseObjectDataTables();
    InstallObjectDataTables();
    page.OnWorkspaceChanged(nullptr);
    EXPECT_TRUE(page.PlacementButton(PlacementButtons::kC).IsVisible());
    int destructables = -1;
    for (int entry = 0; entry < page.GroupSelector().Count() && destructables < 0; ++entry) {
        page.GroupSelector().UserSelect(entry);
        if (!page.PlacementButton(PlacementButtons::kC).IsVisible()) destructables = entry;
    }
    ASSERT_GE(destructables, 0);
    EXPECT_FALSE(page.PlacementButton(PlacementButtons::kD).IsVisible());
    EXPECT_EQ(page.ButtonStates().Mode(), 0);
}

TEST_F(ToolPaletteTest, TheCameraPagesButtonsStepMoveAndSortTheCameras) {
    CameraPalettePanel& page = CameraPage();
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeCameras);
    EXPECT_EQ(Tool().type, kToolNone);
    CameraLayer& cameras = Workspace().GetDocument()->Cameras();
    const std::int32_t first = cameras.CameraCount();
    cameras.RenameCamera(cameras.AddCamera(true), "Zenith", true);
    cameras.RenameCamera(cameras.AddCamera(true), "Aerie", true);
    const CameraLayerEditing& editor = *Workspace().CameraEditor();
    page.ButtonAt(CameraPalettePanel::kPrevious).UserClick();
    EXPECT_EQ(editor.FirstSelectedCamera(), first + 1);
    page.ButtonAt(CameraPalettePanel::kMoveUp).UserClick();
    EXPECT_EQ(cameras.GetRecord(first).name, "Aerie");
    page.ButtonAt(CameraPalettePanel::kNext).UserClick();
    EXPECT_EQ(editor.FirstSelectedCamera(), first + 1);
    page.ButtonAt(CameraPalettePanel::kSort).UserClick();
    EXPECT_EQ(cameras.GetRecord(0).name, "Aerie");
}

TEST_F(ToolPaletteTest, TheCameraListHasNoRowForAFloatingCameraAndGoesThroughTheRowTable) {
    CameraPalettePanel& page = CameraPage();
    CameraLayer& cameras = Workspace().GetDocument()->Cameras();
    CameraLayerEditing& editor = *Workspace().CameraEditor();
    const std::int32_t first = cameras.CameraCount();
    cameras.RenameCamera(cameras.AddCamera(true), "North", true);
    MapCameraRecord pasted = cameras.GetRecord(first);
    pasted.name = "Pasted";
    ASSERT_NE(cameras.PasteRecord(pasted), nullptr);
    ASSERT_TRUE(cameras.IsFloating(first + 1));
    cameras.RenameCamera(cameras.AddCamera(true), "South", true);
    ASSERT_EQ(cameras.GetRecord(first + 2).name, "South");
    page.Poll();
    ASSERT_EQ(page.List().Count(), first + 2);
    EXPECT_EQ(page.List().ItemText(first + 1), "South");
    EXPECT_EQ(page.CameraOfRow(first + 1), first + 2);
    EXPECT_EQ(page.RowOfCamera(first + 1), -1);
    EXPECT_EQ(page.CameraOfRow(first + 2), -1);

    // A click on the second row selects the camera it shows, not the one of that index.
    page.List().UserSelect(first + 1);
    EXPECT_TRUE(editor.IsCameraSelected(first + 2));
    EXPECT_FALSE(editor.IsCameraSelected(first + 1));
    EXPECT_EQ(page.GetFirstSelectedCamera(), first + 2);
    // The layer's selection reaches the rows.
    editor.SetCameraSelected(first, true);
    page.Poll();
    EXPECT_TRUE(page.List().IsRowSelected(page.RowOfCamera(first)));
    EXPECT_TRUE(page.List().IsRowSelected(first + 1));
    EXPECT_EQ(page.GetFirstSelectedCamera(), first);
}

TEST_F(ToolPaletteTest, TheCameraPagesViewButtonsMakeSetAndFollowCamerasEachChangeOneUndoStep) {
    CameraPalettePanel& page = CameraPage();
    CameraLayer& cameras = Workspace().GetDocument()->Cameras();
    ViewCamera& view = *Workspace().GetViewCamera();
    UndoList& undo = *Workspace().GetUndoList(0);
    const WorldRect& bounds = Workspace().GetDocument()->GetTerrain().Grid().Bounds();
    const Vector3 onMap{(bounds.minX + bounds.maxX) / 2.0f + 96.0f, (bounds.minY + bounds.maxY) / 2.0f, 0.0f};
    view.SetTarget(onMap);
    view.MutableView().distance = 1750.0f;
    const std::int32_t count = cameras.CameraCount();
    const std::size_t steps = undo.Count();

    // New from view: a camera where the view looks, selected alone, as one undo step.
    page.ViewButtonAt(CameraPalettePanel::kNewFromView).UserClick();
    ASSERT_EQ(cameras.CameraCount(), count + 1);
    const MapCameraRecord& made = cameras.GetRecord(count);
    EXPECT_FLOAT_EQ(made.values[kCameraTargetX], onMap.x);
    EXPECT_FLOAT_EQ(made.values[kCameraTargetY], onMap.y);
    EXPECT_FLOAT_EQ(made.values[kCameraDistance], 1750.0f);
    EXPECT_EQ(page.GetFirstSelectedCamera(), count);
    EXPECT_TRUE(page.ViewButtonAt(CameraPalettePanel::kSetFromView).IsEnabled());
    ASSERT_EQ(undo.Count(), steps + 1);
    EXPECT_EQ(undo.At(0)->Kind(), kCameraCreatedUndoKind);

    // Set from view changes the selected camera, and its undo gives the old values back.
    view.SetTarget({onMap.x - 320.0f, onMap.y, 0.0f});
    page.ViewButtonAt(CameraPalettePanel::kSetFromView).UserClick();
    EXPECT_FLOAT_EQ(cameras.GetRecord(count).values[kCameraTargetX], onMap.x - 320.0f);
    ASSERT_EQ(undo.Count(), steps + 2);
    ASSERT_TRUE(undo.Undo());
    EXPECT_FLOAT_EQ(cameras.GetRecord(count).values[kCameraTargetX], onMap.x);

    // Move view to camera: the view takes the camera's target and setup, and records nothing.
    view.SetTarget(Vector3{});
    view.MutableView().distance = 900.0f;
    page.Poll();
    page.List().UserSelect(page.RowOfCamera(count));
    const std::size_t before = undo.Count();
    page.ViewButtonAt(CameraPalettePanel::kMoveViewTo).UserClick();
    EXPECT_FLOAT_EQ(view.Target().x, onMap.x);
    EXPECT_FLOAT_EQ(view.Target().y, onMap.y);
    EXPECT_FLOAT_EQ(view.View().distance, 1750.0f);
    EXPECT_EQ(undo.Count(), before);

    // A view aimed off the map makes and sets nothing.
    view.SetTarget({bounds.maxX + 500.0f, onMap.y, 0.0f});
    page.ViewButtonAt(CameraPalettePanel::kNewFromView).UserClick();
    page.ViewButtonAt(CameraPalettePanel::kSetFromView).UserClick();
    EXPECT_EQ(cameras.CameraCount(), count + 1);
    EXPECT_FLOAT_EQ(cameras.GetRecord(count).values[kCameraTargetX], onMap.x);
    EXPECT_EQ(undo.Count(), before);

    // With two cameras selected, the buttons that act on one are off.
    view.SetTarget(onMap);
    page.ViewButtonAt(CameraPalettePanel::kNewFromView).UserClick();
    ASSERT_GE(page.List().Count(), 2);
    for (std::int32_t row = 0; row < 2; ++row)
        Workspace().CameraEditor()->SetCameraSelected(page.CameraOfRow(row), true);
    page.SyncSelectionFromLayer();
    EXPECT_FALSE(page.ViewButtonAt(CameraPalettePanel::kMoveViewTo).IsEnabled());
    EXPECT_FALSE(page.ViewButtonAt(CameraPalettePanel::kSetFromView).IsEnabled());
    EXPECT_TRUE(page.ViewButtonAt(CameraPalettePanel::kNewFromView).IsEnabled());
}

TEST_F(ToolPaletteTest, TheCameraListsMenuDuplicatesDeletesAndSortsTheFirstSelectedCamera) {
    CameraPalettePanel& page = CameraPage();
    CameraLayer& cameras = Workspace().GetDocument()->Cameras();
    CameraLayerEditing& editor = *Workspace().CameraEditor();
    UndoList& undo = *Workspace().GetUndoList(0);
    // The fixture's string table gives keys back as their texts.
    EXPECT_EQ(page.Caption().Text(), "PALETTE_CAMERA_LIST");
    EXPECT_TRUE(page.Caption().IsVisible());
    const std::int32_t first = cameras.CameraCount();
    cameras.RenameCamera(cameras.AddCamera(true), "Watch", true);
    cameras.SetValue(first, kCameraDistance, 1400.0f, true);
    cameras.RenameCamera(cameras.AddCamera(true), "Bridge", true);
    page.Poll();
    const auto choose = [&](const CameraPalettePanel::MenuCommand command) {
        ASSERT_NE(page.List().ContextMenu(), nullptr);
        page.List().UserContextClick();
        page.List().ContextMenu()->UserChoose(CameraPalettePanel::MenuCommandId(command));
    };

    // With nothing selected the menu does nothing and records nothing.
    const std::size_t steps = undo.Count();
    choose(CameraPalettePanel::kMenuDuplicate);
    EXPECT_EQ(cameras.CameraCount(), first + 2);
    EXPECT_EQ(undo.Count(), steps);

    // Two rows selected: the first selected camera is copied under a name of its own, as one step.
    page.List().UserSelect(page.RowOfCamera(first));
    editor.SetCameraSelected(first + 1, true);
    page.Poll();
    choose(CameraPalettePanel::kMenuDuplicate);
    ASSERT_EQ(cameras.CameraCount(), first + 3);
    const MapCameraRecord copy = cameras.GetRecord(first + 2);
    EXPECT_NE(copy.name, "Watch");
    EXPECT_EQ(copy.name.rfind("Watch", 0), 0u);
    EXPECT_FLOAT_EQ(copy.values[kCameraDistance], 1400.0f);
    EXPECT_EQ(page.GetFirstSelectedCamera(), first + 2);
    ASSERT_EQ(undo.Count(), steps + 1);
    EXPECT_EQ(undo.At(0)->Kind(), kCameraCreatedUndoKind);

    // Delete takes the selected copy away as one step that undo gives back.
    choose(CameraPalettePanel::kMenuDelete);
    EXPECT_EQ(cameras.CameraCount(), first + 2);
    EXPECT_EQ(cameras.FindByName(copy.name, true), -1);
    ASSERT_EQ(undo.Count(), steps + 2);
    ASSERT_TRUE(undo.Undo());
    EXPECT_GE(cameras.FindByName(copy.name, true), 0);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(cameras.FindByName(copy.name, true), -1);

    // Sort orders the list by name.
    page.List().UserSelect(page.RowOfCamera(first));
    choose(CameraPalettePanel::kMenuSort);
    EXPECT_LT(cameras.FindByName("Bridge", false), cameras.FindByName("Watch", false));
    EXPECT_EQ(page.List().ItemText(page.RowOfCamera(cameras.FindByName("Bridge", false))), "Bridge");

    // Move view takes the camera's setup into the view.
    page.List().UserSelect(page.RowOfCamera(cameras.FindByName("Watch", false)));
    choose(CameraPalettePanel::kMenuMoveView);
    EXPECT_FLOAT_EQ(Workspace().GetViewCamera()->View().distance, 1400.0f);
}

TEST_F(ToolPaletteTest, TheRegionPagesBoxDrawsRegionsAndItsButtonsStepTheSelection) {
    RegionPalettePanel& page = RegionPage();
    EXPECT_EQ(Workspace().GetEditMode(), kEditModeRegions);
    EXPECT_EQ(Tool().type, kToolNone);
    EXPECT_TRUE(Workspace().CurrentSelection()->IsEditing());
    page.DrawBox().UserClick();
    EXPECT_EQ(Tool().type, kToolRegionDrawing);
    // A drawing tool leaves the clicks to the tool: the selection is not edited meanwhile.
    EXPECT_FALSE(Workspace().CurrentSelection()->IsEditing());
    page.DrawBox().UserClick();
    EXPECT_EQ(Tool().type, kToolNone);
    EXPECT_TRUE(Workspace().CurrentSelection()->IsEditing());

    RegionLayer& regions = Workspace().GetDocument()->Regions();
    regions.CreateRegion(true);
    ASSERT_GT(regions.CountRegions(true), 1);
    page.NextButton().UserClick();
    EXPECT_TRUE(regions.GetRegion(0)->IsHighlighted());
    page.PreviousButton().UserClick();
    EXPECT_TRUE(regions.GetRegion(regions.CountRegions(true) - 1)->IsHighlighted());
    EXPECT_EQ(regions.CountSelected(), 1);
}

TEST_F(ToolPaletteTest, AFrozenListRefillsOnceWhenThawedAndKeepsEachRacesSelection) {
    ObjectTypeList& list = Units().Types();
    list.SelectRace(0);
    ASSERT_GT(list.List().Count(), 1);
    list.List().UserSelect(1);
    const TypeCode chosen = list.SelectedCode();
    const int refills = list.RefillCount();
    list.Freeze();
    list.Refill();
    list.SelectRace(1);
    list.Refill();
    EXPECT_EQ(list.RefillCount(), refills);
    EXPECT_TRUE(list.IsRefillPending());
    list.Thaw();
    EXPECT_EQ(list.RefillCount(), refills + 1);
    EXPECT_FALSE(list.IsRefillPending());
    list.Thaw();
    EXPECT_EQ(list.RefillCount(), refills + 1);
    // Back on the first race the type chosen there is selected again.
    list.SelectRace(0);
    EXPECT_EQ(list.SelectedCode(), chosen);
}

}  // namespace
}  // namespace tessera
