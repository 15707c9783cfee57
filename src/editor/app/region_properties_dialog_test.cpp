// The region properties dialog on the demo map in the editor's main window: it shows what the
// edited regions share, OK is one undo step, a refused name keeps it open, Cancel changes nothing.
#include "editor/app/region_properties_dialog.h"

#include <gtest/gtest.h>

#include "editor/app/colour_chooser.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/app/value_field.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/document/region_layer_editor.h"
#include "editor/document/undo_list.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Adds two regions to the demo map and opens the dialog on them with undo_, a list of its own, so
// the number of steps counted there is what the dialog's OK recorded. dialog_ follows the open
// dialog and turns null when it closes, which is how the tests tell whether OK or Cancel ended it.
class RegionPropertiesDialogTest : public testing_support::ModuleWindowTest {
  protected:
    void SetUp() override {
        ModuleWindowTest::SetUp();
        ASSERT_TRUE(main_->OpenMapFile(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        document_ = main_->GetCurrentWorkspace()->GetDocument();
        ASSERT_NE(document_, nullptr);
        RegionLayer& layer = document_->Regions();
        // Read before anything is created, so it is the index the first new region gets whatever
        // the demo map already holds: with n regions there, Ford is n and Hill is n + 1.
        first_ = layer.CountRegions(true);
        Region& a = layer.CreateRegion(true);
        a.SetRect({2, 2, 6, 6});
        a.SetColour(0xff112233u);
        layer.RenameRegion(first_, "Ford");
        Region& b = layer.CreateRegion(true);
        // Only the third number, 6, is the same in both rects, and that is the top. The two-region
        // test depends on this: a shared top and differing bottoms.
        b.SetRect({4, 8, 6, 12});
        b.SetColour(0xff445566u);
        layer.RenameRegion(first_ + 1, "Hill");
    }
    // A test that stopped at a failed assertion leaves its dialog open. It is ended while the
    // document and undo_, which it was opened on, still exist.
    void TearDown() override {
        if (dialog_ != nullptr) dialog_->EndDialog();
        document_ = nullptr;
        ModuleWindowTest::TearDown();
    }
    // The returned reference is good only until the dialog closes, since the dialog owns itself.
    // After a click that may close it, ask dialog_ first.
    RegionPropertiesDialog& Open(const std::vector<std::int32_t>& indexes) {
        dialog_ = OpenRegionProperties(main_->Window(), *document_, indexes, &undo_);
        // Without this dialog_ would dangle after a close, and TearDown would end a dialog that is
        // gone.
        dialog_->SetAuxCallback([this] { dialog_ = nullptr; });
        return *dialog_;
    }
    // Reads the layer anew at each call, so a copy taken before an edit can be compared with the
    // stored values after it, apart from what the dialog shows.
    std::vector<RegionProperties> Both() const {
        return document_->Regions().ReadProperties({first_, first_ + 1});
    }

    // Borrowed from the current workspace and never deleted here.
    MapDocument* document_ = nullptr;
    std::int32_t first_ = 0;
    UndoList undo_;
    RegionPropertiesDialog* dialog_ = nullptr;
};

// Takes the way through the opener port instead of Open(), so dialog_ stays null and the dialog is
// reached through the active window and its control ids. The undo step is looked for in the
// workspace's list, not in undo_.
TEST_F(RegionPropertiesDialogTest,
       TheRegionLayersActionOpensTheSelectionsDialogWhoseOkGoesOnTheWorldViewsList) {
    EditorWorkspace& workspace = *main_->GetCurrentWorkspace();
    workspace.SetEditMode(kEditModeRegions, true);
    RegionLayerEditing& editor = *workspace.RegionEditor();
    RegionPropertiesOpenerPort::Install(RegionPropertiesDialogOpener());
    // Nothing selected: nothing opens.
    editor.OpenPropertiesForSelection();
    // The main window still being the active one shows that no dialog came up.
    EXPECT_EQ(tk::GetToolkit().ActiveWindow(), &main_->Window());

    editor.SetItemSelected(first_ + 1, true);
    const float top = Both()[1].top;
    editor.OpenPropertiesForSelection();
    tk::WidgetWindow* const shown = tk::GetToolkit().ActiveWindow();
    ASSERT_NE(shown, &main_->Window());
    auto* const name = dynamic_cast<tk::WidgetEdit*>(shown->FindControl(kRegionNameEditId));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), "Hill");
    // Each bound takes two ids, edit then spin, in the order left, right, bottom, top. The top is
    // the fourth pair, so its edit is 13 + 3 * 2 = 19.
    auto* const topEdit = dynamic_cast<tk::WidgetEdit*>(shown->FindControl(kRegionBoundFirstId + 6));
    ASSERT_NE(topEdit, nullptr);
    // Typed as a whole number, and bounds snap to the region grid: the exact comparison after OK
    // holds only while the top plus 64 has no fraction and lies on that grid.
    topEdit->UserSetText(std::to_string(static_cast<int>(top + 64.0f)));
    shown->FindControl(kOkButtonId)->UserClick();
    RegionPropertiesOpenerPort::TakeBack();
    EXPECT_EQ(Both()[1].top, top + 64.0f);
    UndoList& list = *workspace.GetUndoList(kWorldViewSlot);
    ASSERT_EQ(list.Count(), 1u);
    list.Undo();
    EXPECT_EQ(Both()[1].top, top);
}

// The tops are equal, so that field is filled; the bottoms and colours differ, so the bottom is
// empty and the swatch hidden. OK then has to write the one edited bound to both regions and leave
// the rest of each record as it was.
TEST_F(RegionPropertiesDialogTest, TwoRegionsShowWhatTheyShareAndOkIsOneUndoStep) {
    const std::vector<RegionProperties> before = Both();
    RegionPropertiesDialog& dialog = Open({first_, first_ + 1});
    EXPECT_FALSE(dialog.NameEdit().IsVisible());
    EXPECT_TRUE(dialog.SeveralLabel().IsVisible());
    EXPECT_TRUE(dialog.BoundField(RegionPropertiesDialog::kBottom).GetText().empty());
    EXPECT_FALSE(dialog.BoundField(RegionPropertiesDialog::kTop).GetText().empty());
    EXPECT_FALSE(dialog.Swatch().IsVisible());
    EXPECT_TRUE(dialog.WeatherBox().IsDetermined());
    EXPECT_FALSE(dialog.WeatherList().IsEnabled());

    // The hidden edit still accepts text, which makes this a check that OK ignores the name when
    // several regions are edited; otherwise both would be given the same one.
    dialog.NameEdit().UserSetText("Renamed");
    dialog.BoundField(RegionPropertiesDialog::kTop).SetValue(before[0].top + 64.0f);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(dialog_, nullptr);

    const std::vector<RegionProperties> after = Both();
    EXPECT_EQ(after[0].name, "Ford");
    EXPECT_EQ(after[1].name, "Hill");
    EXPECT_EQ(after[0].bottom, before[0].bottom);
    EXPECT_EQ(after[1].bottom, before[1].bottom);
    EXPECT_EQ(after[0].top, before[0].top + 64.0f);
    EXPECT_EQ(after[1].top, before[0].top + 64.0f);
    EXPECT_EQ(after[0].colour, 0xff112233u);
    EXPECT_EQ(after[1].colour, 0xff445566u);
    // Two records changed but there is one step, so a single Undo must bring both back, compared
    // here as whole records.
    EXPECT_EQ(undo_.Count(), 1u);
    undo_.Undo();
    EXPECT_EQ(Both(), before);
}

// A chooser that opens a plain dialog and remembers the colour it was shown and its answer.
class RecordingChooser final : public ColourChooser {
  public:
    // Like the real port, returns a dialog that owns itself while the caller keeps only a pointer.
    // The close callback captures this chooser, so the chooser must outlive each dialog it opened.
    DialogBase* Open(tk::WidgetWindow& owner, const std::uint32_t colour,
                     std::function<void(std::uint32_t)> chosen) const override {
        ++opened;
        shown = colour;
        // Kept in a member because the answer is given when the dialog closes, long after Open has
        // returned.
        answer = std::move(chosen);
        auto* const dialog = new DialogBase(owner);
        dialog->CreateButtons(true);
        dialog->SetCloseCallback([this](const int accepted) {
            // Called for OK only; a cancelled chooser gives no answer. The colour has full alpha,
            // since one without alpha would apply nothing.
            if (accepted != 0) answer(0xff0000ffu);
            return 1;
        });
        dialog->Window().Show(true);
        return dialog;
    }
    // Mutable because Open is const and still has to record its calls.
    mutable int opened = 0;
    mutable std::uint32_t shown = 0;
    mutable std::function<void(std::uint32_t)> answer;
};

// The colour button opens the chooser once on the shared colour; its choice shows in the swatch
// and OK gives it to every region. A dialog closed while its chooser is open ends the chooser.
TEST_F(RegionPropertiesDialogTest, TheColourButtonOpensTheChooserOnceAndItsChoiceColoursEveryRegion) {
    RecordingChooser chooser;
    ColourChooserPort::Install(chooser);
    RegionPropertiesDialog& dialog = Open({first_, first_ + 1});
    EXPECT_FALSE(dialog.Swatch().IsVisible()) << "the colours differ";
    dialog.Window().FindControl(kRegionColourButtonId)->UserClick();
    // The chooser from the first click is still open, so this one must not reach Open again.
    dialog.Window().FindControl(kRegionColourButtonId)->UserClick();
    EXPECT_EQ(chooser.opened, 1);
    EXPECT_EQ(chooser.shown, 0u) << "no common colour";
    ASSERT_NE(dialog.ColourChooserDialog(), nullptr);
    dialog.ColourChooserDialog()->OkButton()->UserClick();
    EXPECT_EQ(dialog.ColourChooserDialog(), nullptr);
    // The choice has so far reached only the dialog; the regions take it when OK is clicked below.
    EXPECT_EQ(dialog.Colour(), 0xff0000ffu);
    EXPECT_TRUE(dialog.Swatch().IsVisible());
    dialog.OkButton()->UserClick();
    EXPECT_EQ(Both()[0].colour, 0xff0000ffu);
    EXPECT_EQ(Both()[1].colour, 0xff0000ffu);

    // The first region now has the chosen colour, and alone it shares it with no one who differs,
    // so the chooser starts on that colour instead of 0.
    RegionPropertiesDialog& single = Open({first_});
    single.Window().FindControl(kRegionColourButtonId)->UserClick();
    EXPECT_EQ(chooser.shown, 0xff0000ffu);
    DialogBase* const open = single.ColourChooserDialog();
    ASSERT_NE(open, nullptr);
    // Taken while the chooser is open. Cancelling the dialog ends the chooser too, so afterwards
    // the pointer is only compared, never followed.
    tk::WidgetWindow* const chooserWindow = &open->Window();
    single.CancelButton()->UserClick();
    EXPECT_EQ(dialog_, nullptr);
    EXPECT_NE(tk::GetToolkit().ActiveWindow(), chooserWindow) << "the chooser went with its dialog";
    ColourChooserPort::TakeBack();
}

// Covers the limit that one bound sets for its opposite, and that a changed field reaches neither
// the layer nor the undo list when the dialog is cancelled.
TEST_F(RegionPropertiesDialogTest, ABottomStopsAGridStepBelowTheTopAndCancelChangesNothing) {
    const std::vector<RegionProperties> before = Both();
    RegionPropertiesDialog& dialog = Open({first_});
    EXPECT_TRUE(dialog.NameEdit().IsVisible());
    EXPECT_EQ(dialog.NameEdit().Text(), "Ford");
    EXPECT_TRUE(dialog.Swatch().IsVisible());
    ValueField& bottom = dialog.BoundField(RegionPropertiesDialog::kBottom);
    EXPECT_EQ(bottom.Maximum(), before[0].top - kRegionGridUnit);
    // Asks for 100 above the top; the field gives back its maximum, one grid unit below the top,
    // so the region can't be turned over or left without height.
    bottom.SetValue(before[0].top + 100.0f);
    EXPECT_EQ(bottom.GetRealValue(), before[0].top - kRegionGridUnit);
    dialog.CancelButton()->UserClick();
    EXPECT_EQ(dialog_, nullptr);
    EXPECT_EQ(Both(), before);
    EXPECT_EQ(undo_.Count(), 0u);
}

// Two names are refused: one that the second region already has and one of blanks only. The same
// dialog must then still accept a good name.
TEST_F(RegionPropertiesDialogTest, ARefusedNameKeepsTheDialogOpenAndAnAcceptedOneRenames) {
    RegionPropertiesDialog& dialog = Open({first_});
    {
        // Answers message boxes for the length of this block, which covers both refused attempts.
        testing_support::MessageAnswers answers(true);
        dialog.NameEdit().UserSetText("Hill");
        dialog.OkButton()->UserClick();
        ASSERT_NE(dialog_, nullptr);
        dialog.NameEdit().UserSetText("   ");
        dialog.OkButton()->UserClick();
        ASSERT_NE(dialog_, nullptr);
    }
    // Checked while the dialog is still open: neither refused OK may have changed the stored name.
    EXPECT_EQ(document_->Regions().GetRegion(first_)->Name(), "Ford");
    dialog.NameEdit().UserSetText("Ford crossing");
    dialog.OkButton()->UserClick();
    EXPECT_EQ(dialog_, nullptr);
    EXPECT_EQ(document_->Regions().GetRegion(first_)->Name(), "Ford crossing");
}

// The list's entries don't line up with the map's sounds because music is left out, and a sound
// can go while the dialog is open.
TEST_F(RegionPropertiesDialogTest, TheSoundListFollowsTheMapsSoundsAndLeavesMusicOut) {
    SoundDefinitions& sounds = document_->Sounds();
    {
        // The demo map's own sounds go first so that the list's count is exact. Index 0 is removed
        // each time until none is left.
        testing_support::MessageAnswers answers(true);
        while (sounds.GetCount() > 0) sounds.Remove(0);
    }
    SoundDefinition rain;
    rain.name = "gg_snd_Rain";
    SoundDefinition music;
    music.name = "gg_snd_Anthem";
    music.flags = kSoundMusic;
    // Music is added first on purpose: rain comes second among the map's sounds but is entry 0 of
    // the list, so taking the list position for the sound's index would pick the music.
    sounds.Add(music);
    sounds.Add(rain);
    document_->Regions().GetRegion(first_)->SetSoundName("gg_snd_Rain");

    RegionPropertiesDialog& dialog = Open({first_});
    ASSERT_EQ(dialog.SoundList().Count(), 1);
    // The list shows the name without its gg_snd_ prefix, while the region stores it in full.
    EXPECT_EQ(dialog.SoundList().ItemText(0), "Rain");
    EXPECT_EQ(dialog.SoundBox().GetValue(), tk::kChecked);
    EXPECT_TRUE(dialog.SoundList().IsEnabled());

    {
        testing_support::MessageAnswers answers(true);
        sounds.Remove(sounds.FindByName("gg_snd_Rain"));
    }
    // Only the music is left now, so the refreshed list has nothing to offer: the box is unchecked
    // and both controls are disabled.
    dialog.RefreshSoundList();
    EXPECT_FALSE(dialog.SoundBox().IsEnabled());
    EXPECT_EQ(dialog.SoundBox().GetValue(), tk::kUnchecked);
    EXPECT_FALSE(dialog.SoundList().IsEnabled());
    dialog.OkButton()->UserClick();
    // An unchecked box is a definite answer, unlike an undetermined one, so the region ends up
    // with no sound name.
    EXPECT_EQ(document_->Regions().GetRegion(first_)->SoundName(), "");
}

}  // namespace
}  // namespace tessera
