// The bulk-edit dialogs: fields read back as numbers and codes, the string numbers refuse a
// number another string has, the terrain options hide their dependents, and the image export
// gets its extension and writes its file whole. Opened from their commands in the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/app/editor_command_ids.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/app/palettes/doodad_palette_panel.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/views/model_preview.h"
#include "editor/app/views/model_preview_test_support.h"
#include "editor/app/views/object_preview_panel.h"
#include "editor/contents/contents_makers.h"
#include "editor/contents/field_list_dialogs.h"
#include "editor/contents/map_image_export_dialog.h"
#include "editor/contents/string_number_dialog.h"
#include "editor/contents/terrain_operation_dialog.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "model/scene_model_services.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/map/map_strings.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Stands in for the desktop so that no real box blocks a test. Each message is kept for the tests
// to count, and the answer and the chosen path are set by the test before the step that asks for
// them.
class AnsweringDesktop final : public tk::DesktopServices {
  public:
    int ShowMessageBox(int /*style*/, std::string_view text, std::string_view /*caption*/) override {
        messages.emplace_back(text);
        return answer;
    }
    bool ShowFileDialog(const tk::FileDialogAsk& /*ask*/, std::string* chosen) override {
        // An empty path plays a cancelled file dialog: false, with the output left untouched.
        if (chosenPath.empty()) return false;
        *chosen = chosenPath;
        return true;
    }
    std::vector<std::string> messages;
    std::string chosenPath;
    int answer = 0;
};

class BulkEditDialogsTest : public testing_support::ModuleWindowTest {
  protected:
    // The base class comes first because main_ is used below. The makers and the desktop are in
    // place before the map opens, so nothing run from the window can miss them.
    void SetUp() override {
        ModuleWindowTest::SetUp();
        SettingsDialogPort::Install(BulkEditDialogMakers());
        tk::GetToolkit().SetDesktopServices(&desktop_);
        ASSERT_TRUE(main_->OpenMapFile(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    }
    void TearDown() override {
        // The window goes first, while the desktop and the makers its dialogs came from are still
        // installed. Only then are those taken back, and the base class cleans up last.
        main_.reset();
        tk::GetToolkit().SetDesktopServices(nullptr);
        SettingsDialogPort::TakeBack();
        // Removing a folder that was never made is no error, so tests that write no file need no
        // case of their own.
        std::filesystem::remove_all(folder_);
        ModuleWindowTest::TearDown();
    }
    // Opens a dialog by sending its command, which tests the command's route as well as the
    // dialog. The cast checks both that a dialog is open and that it is of the expected class.
    template <typename Dialog>
    Dialog& Open(const std::int32_t command) {
        main_->Dispatcher().SendCommand(command);
        auto* const dialog = dynamic_cast<Dialog*>(main_->ModelessDialog());
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_NE(dialog, nullptr) << command;
        return *dialog;
    }
    MapDocument& Document() { return *main_->GetCurrentWorkspace()->GetDocument(); }

    AnsweringDesktop desktop_;
    // One folder per process: ctest runs this suite's tests side by side, and each removes its own.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("tessera_bulk_edit_test_" + std::to_string(getpid()));
};

TEST_F(BulkEditDialogsTest, TheSettingsDialogsBehindThemStillMakeANewMap) {
    // As the editor installs them: the new map dialog's OK makes the map.
    const int before = main_->WorkspaceCount();
    // This command is not a bulk command, so it must pass through BulkEditDialogMakers to the
    // makers behind it.
    ASSERT_TRUE(main_->Dispatcher().SendCommand(command_ids::kCommandNewMap));
    DialogBase* const dialog = main_->ModelessDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OkButton()->UserClick();
    EXPECT_EQ(main_->WorkspaceCount(), before + 1);
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
}

TEST_F(BulkEditDialogsTest, EmptyFieldsReadMinusOneAsNumbersAndZeroAsCodes) {
    CliffReplaceDialog& dialog = Open<CliffReplaceDialog>(7);
    // The same empty field has two readings: -1 as a number, so that it differs from a typed 0,
    // and 0 as a code.
    EXPECT_EQ(dialog.GetFieldInt(0), -1);
    EXPECT_EQ(dialog.GetFromCode(), 0u);
    // Codes as the data tables and the map name them: "CAsh" is the ash cliff.
    const struct {
        const char* text;
        TypeCode code;
    } cases[] = {
        {"Cd", CodeFromString("Cd")}, {"CdrtX", CodeFromString("Cdrt")}, {"CAsh", CodeFromString("CAsh")}};
    // A code has four characters at most: "CdrtX" reads like "Cdrt", and the shorter "Cd" is read
    // as it stands.
    for (const auto& c : cases) {
        dialog.Field(0).SetText(c.text);
        EXPECT_EQ(dialog.GetFromCode(), c.code) << c.text;
    }
    dialog.Field(1).SetText("12");
    EXPECT_EQ(dialog.GetFieldInt(1), 12);
    // Fields stack downwards by twenty pixels in a window of fixed size.
    EXPECT_EQ(dialog.Field(1).Bounds().y - dialog.Field(0).Bounds().y, kFieldRowStep);
    // Control ids count up from kFirstDialogControlId by the field's index.
    EXPECT_EQ(dialog.Field(1).Id(), kFirstDialogControlId + 1);
    EXPECT_EQ(dialog.Window().ClientWidth(), kFieldListWidth);
    dialog.CancelButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
}

TEST_F(BulkEditDialogsTest, TileFieldsTakeOnlyNumbersAndAnOffsetOfZeroChangesNothing) {
    TileReplaceDialog& tiles = Open<TileReplaceDialog>(16);
    EXPECT_EQ(tiles.Field(0).CharFilter(), kNumericCharFilter);
    tiles.CancelButton()->UserClick();
    LayerShiftDialog& shift = Open<LayerShiftDialog>(6);
    // Cleared just before the OK, so the check below sees only what that OK did.
    Document().ClearModified();
    shift.Field(0).SetText("0");
    // Apply returns early for an offset of 0, before the cells and the modified flag are touched,
    // but the dialog still closes.
    shift.OkButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(BulkEditDialogsTest, AStringCannotTakeANumberAnotherStringHasAndUnchangedOnesAreNotRenumbered) {
    MapStrings& strings = Document().Strings();
    const std::int32_t first = strings.Add("First words");
    const std::int32_t second = strings.Add("Second words");
    StringNumberDialog& dialog = Open<StringNumberDialog>(21);
    // The entry is looked up by its old number, because the demo map may have strings of its own
    // and the new one's place in the list is not known.
    int firstEntry = -1;
    for (int i = 0; i < static_cast<int>(dialog.Entries().size()); ++i)
        if (dialog.Entries()[static_cast<std::size_t>(i)].oldNumber == first) firstEntry = i;
    ASSERT_GE(firstEntry, 0);
    // The number belongs to the second string, so it is refused with one message and the entry
    // keeps its own number.
    EXPECT_FALSE(dialog.AcceptNumber(firstEntry, second));
    EXPECT_EQ(desktop_.messages.size(), 1u);
    EXPECT_TRUE(dialog.ChangedNumbers().empty());
    // Five past the next free id, so the number is free without being the one the next added
    // string would get.
    const std::int32_t free = strings.NextFreeId() + 5;
    EXPECT_TRUE(dialog.AcceptNumber(firstEntry, free));
    // A swap needs a free number in between: the first's old number is still taken by it.
    int secondEntry = -1;
    for (int i = 0; i < static_cast<int>(dialog.Entries().size()); ++i)
        if (dialog.Entries()[static_cast<std::size_t>(i)].oldNumber == second) secondEntry = i;
    // The first string has been given a new number only in the dialog; until OK its old number
    // still counts as taken.
    EXPECT_FALSE(dialog.AcceptNumber(secondEntry, first));
    const auto pairs = dialog.ChangedNumbers();
    // One accepted change gives one pair of old and new number; the second string was refused and
    // does not appear.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], std::make_pair(first, free));
    dialog.OkButton()->UserClick();
    // Only the OK renumbers: the text is now found under the new number, and the untouched string
    // under its old one.
    EXPECT_STREQ(strings.GetText(free), "First words");
    EXPECT_STREQ(strings.GetText(second), "Second words");
}

TEST_F(BulkEditDialogsTest, TheNumberDialogOfARowStaysOpenUntilItsNumberIsFree) {
    MapStrings& strings = Document().Strings();
    const std::int32_t taken = strings.Add("Taken");
    strings.Add("Edited");
    StringNumberDialog& dialog = Open<StringNumberDialog>(21);
    // The last row is the one edited. It must not be the row of "Taken", or the number typed first
    // would be its own and not a clash.
    const int row = dialog.List().RowCount() - 1;
    dialog.List().SetSelectedRow(row);
    dialog.EditSelectedNumber();
    NumberEntryDialog* const numbers = dialog.OpenNumberDialog();
    ASSERT_NE(numbers, nullptr);
    numbers->Field().SetText(std::to_string(taken));
    numbers->OkButton()->UserClick();
    // The same dialog object is still open, so the refused number can be corrected in place.
    EXPECT_EQ(dialog.OpenNumberDialog(), numbers);
    // The demo map must not use the number 900 itself, or this second OK would be refused too.
    numbers->Field().SetText("900");
    numbers->OkButton()->UserClick();
    EXPECT_EQ(dialog.OpenNumberDialog(), nullptr);
    // Column 1 shows the new number at once, although the strings are renumbered only by the main
    // dialog's OK.
    EXPECT_EQ(dialog.List().Cell(dialog.List().SelectedRow(), 1), "900");
    dialog.CancelButton()->UserClick();
}

TEST_F(BulkEditDialogsTest, UncheckingTheMainOptionHidesItsDependentsButKeepsTheirValues) {
    TerrainOperationDialog& dialog = Open<TerrainOperationDialog>(114);
    // The first value is the main option and the other three depend on it.
    dialog.SetOptions({1, 1, 30, 6});
    EXPECT_TRUE(dialog.DependentsShown());
    auto* const main =
        static_cast<tk::WidgetCheckBox*>(dialog.Window().FindControl(TerrainOperationDialog::kMainBoxId));
    // One click turns the box from 1 to 0. The options then read 0, 1, 30, 6: the hidden controls
    // still give their values.
    main->UserClick();
    EXPECT_FALSE(dialog.DependentsShown());
    EXPECT_EQ(dialog.GetOptions(), (TerrainOperationOptions{0, 1, 30, 6}));
    dialog.CancelButton()->UserClick();
}

// The answer 1 is a refusal and 0 a yes. Either way the dialog closes, and the document's modified
// flag tells whether the operation ran.
TEST_F(BulkEditDialogsTest, TheTerrainOperationRunsOnlyAfterAYes) {
    const struct {
        int answer;
        bool runs;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        // Cleared in each round, so a round cannot pass on the flag left by the one before.
        Document().ClearModified();
        desktop_.answer = c.answer;
        TerrainOperationDialog& dialog = Open<TerrainOperationDialog>(114);
        dialog.OkButton()->UserClick();
        EXPECT_EQ(main_->ModelessDialog(), nullptr);
        EXPECT_EQ(Document().IsModified(), c.runs) << c.answer;
    }
    // The messages add up over both rounds: one question each.
    EXPECT_EQ(desktop_.messages.size(), 2u);
}

TEST_F(BulkEditDialogsTest, TheExportPathAlwaysEndsInTheImageExtension) {
    // A dot counts as the start of an extension only after the last separator, whether slash or
    // backslash: "my.maps\\overview" gets ".tga" added, while "overview.png" has its ending
    // replaced.
    const struct {
        const char* chosen;
        const char* expected;
    } cases[] = {{"maps\\overview.png", "maps\\overview.tga"},
                 {"maps\\overview", "maps\\overview.tga"},
                 {"my.maps\\overview", "my.maps\\overview.tga"},
                 {"out/v1.2/plan", "out/v1.2/plan.tga"}};
    for (const auto& c : cases) EXPECT_EQ(WithExportExtension(c.chosen), c.expected) << c.chosen;
    // No room left for the extension: refused rather than cut to another name.
    EXPECT_EQ(WithExportExtension(std::string(258, 'a')), "");
    // With 255 characters the four of ".tga" still fit and give 259; with 258 they would give 262,
    // which is refused.
    EXPECT_EQ(WithExportExtension(std::string(255, 'a')).size(), 259u);
}

TEST_F(BulkEditDialogsTest, ALongPathShowsShortenedWhileTheWholeOneIsExportedAndKept) {
    // The sixty-letter folder makes the path longer than the forty characters the dialog may show.
    // It is created here because the export does not make missing folders.
    std::filesystem::create_directories(folder_ / std::string(60, 'd'));
    const std::string chosen = (folder_ / std::string(60, 'd') / "map.bmp").string();
    desktop_.chosenPath = chosen;
    MapImageExportDialog& dialog = Open<MapImageExportDialog>(34);
    // OK without a path keeps the dialog open.
    dialog.SetPath("");
    dialog.OkButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), &dialog);
    // The browse button asks the desktop, which answers with the "map.bmp" path; the dialog turns
    // its ending into ".tga".
    static_cast<tk::WidgetButton*>(dialog.Window().FindControl(MapImageExportDialog::kBrowseId))->UserClick();
    const std::string expected = (folder_ / std::string(60, 'd') / "map.tga").string();
    EXPECT_EQ(dialog.Path(), expected);
    // Only the shown text is shortened; Path() above still gives the whole one, which is what the
    // export uses.
    EXPECT_LE(dialog.ShownPath().size(), 40u);
    dialog.SizeList().SetValue(1);
    dialog.OkButton()->UserClick();
    ASSERT_TRUE(std::filesystem::exists(expected));
    // The image of the chosen size, and no temporary left beside it.
    EXPECT_GT(std::filesystem::file_size(expected), 512u * 512u * 4u);
    // Counts what the export left in the folder: the image alone.
    int files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(folder_ / std::string(60, 'd')))
        ++files;
    EXPECT_EQ(files, 1);
    // Reopened, the dialog shows the last accepted settings.
    MapImageExportDialog& again = Open<MapImageExportDialog>(34);
    EXPECT_EQ(again.Path(), expected);
    EXPECT_EQ(again.SizeList().GetValue(), 1);
    again.CancelButton()->UserClick();
}

TEST_F(BulkEditDialogsTest, AnExportWithoutAPathOrIntoAMissingFolderWritesNothing) {
    MapImageExportSettings settings;
    // Settings as constructed have no path, which is refused before any file is made.
    EXPECT_FALSE(ExportMapImage(Document(), settings));
    // Neither folder_ nor "missing" exists in this test, so the file cannot be created and must
    // not appear.
    settings.path = (folder_ / "missing" / "map.tga").string();
    EXPECT_FALSE(ExportMapImage(Document(), settings));
    EXPECT_FALSE(std::filesystem::exists(settings.path));
}

TEST_F(BulkEditDialogsTest, AnotherFirstCliffTypeShowsThePreviewedCliffsideDoodadInItsTexture) {
    // The model layer's instances, as the program's start installs them.
    struct SceneServices {
        // Installed by a local object so that the services are removed on every way out, including
        // a failed ASSERT, which returns from the test early.
        SceneServices() { InstallSceneModelServices(); }
        ~SceneServices() { RemoveSceneModelServices(); }
    } services;
    main_->Layout(1024, 768);
    // The cliff spur chosen on the doodad page, as a map maker does; the pane follows each frame.
    ToolPalette& palette = *main_->Palettes()->GetCurrent();
    palette.Selector().UserSelect(1);
    // A cast to a reference throws when page 1 is not the doodad page, so the test cannot go on
    // with the wrong panel.
    auto& page = dynamic_cast<DoodadPalettePanel&>(*palette.CurrentPanel());
    const TypeCode spur = CodeFromString("DCsp");
    const auto entry = std::find(page.Types().begin(), page.Types().end(), spur);
    ASSERT_NE(entry, page.Types().end());
    // Types() and the list's rows share one order, so the position of the code is also the row to
    // select.
    page.List().UserSelect(static_cast<int>(entry - page.Types().begin()));
    // The preview takes up the palette's choice in Update; before this call it does not yet show
    // the spur.
    main_->Update(0.05f);
    const ModelPreview& preview = main_->Preview().Model();
    ASSERT_EQ(preview.Code(), spur);
    ASSERT_TRUE(preview.Scene().HasModel());
    TerrainCliffs& cliffs = Document().GetTerrain().Cliffs();
    ASSERT_FALSE(cliffs.Types().empty());
    const platform::objects::RefObject* const before = cliffs.Texture(0).Get();
    // The starting point: the doodad's replaceable texture is that of the map's first cliff type.
    EXPECT_EQ(testing_support::ShownReplaceableTexture(preview.Scene(), 11), before);

    // The map's first cliff type replaced through its command, as typed by the map maker.
    const TypeCode first = cliffs.Types()[0].code;
    // Picks a type that differs from the map's first one, whichever that is: "CCin" if it is
    // "CBog", and "CBog" otherwise. The same type again would show no change.
    const char* const other = first == CodeFromString("CBog") ? "CCin" : "CBog";
    auto& dialog = Open<CliffReplaceDialog>(command_ids::kCommandReplaceCliff);
    // The typed text is made from the code itself, as the field takes the four letters and not a
    // number.
    char typed[kTypeCodeTextSize] = {};
    CodeToString(first, typed);
    dialog.Field(0).SetText(typed);
    dialog.Field(1).SetText(other);
    dialog.OkButton()->UserClick();
    ASSERT_EQ(cliffs.Types()[0].code, CodeFromString(other));
    const platform::objects::RefObject* const after = cliffs.Texture(0).Get();
    // Without a new texture the comparison below would prove nothing.
    ASSERT_NE(after, before);
    // The spur carries the editor flag: it wears the new cliff at once, and stays chosen.
    EXPECT_EQ(testing_support::ShownReplaceableTexture(preview.Scene(), 11), after);
    // A further frame must neither bring back the old texture nor drop the chosen doodad.
    main_->Update(0.05f);
    EXPECT_EQ(page.SelectedCode(), spur);
    EXPECT_EQ(preview.Code(), spur);
    EXPECT_EQ(testing_support::ShownReplaceableTexture(preview.Scene(), 11), after);
}

}  // namespace
}  // namespace tessera
