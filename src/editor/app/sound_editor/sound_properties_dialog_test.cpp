// The sound properties dialog: a music sound keeps everything but its name, positional sound
// brings its distances, and the name carries the sound prefixes.
#include "editor/app/sound_editor/sound_properties_dialog.h"

#include <gtest/gtest.h>

#include "editor/app/editor_main_window.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/app/sound_editor/sound_preset_list.h"
#include "editor/app/value_field.h"
#include "editor/document/parts/sound_definitions.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

// Opens the dialog over the fixture's main window and catches the outcome of closing it. A test
// sets applied_ to the record to be edited before it clicks OK, since the callback runs Apply on
// it at that moment.
class SoundPropertiesDialogTest : public testing_support::ModuleWindowTest {
  protected:
    // The close callback clears dialog_, so a test must not use the returned reference after the
    // dialog has closed, but may then call Open again.
    SoundPropertiesDialog& Open() {
        dialog_ = new SoundPropertiesDialog(main_->Window());
        dialog_->SetCloseCallback([this](const int accepted) {
            // Only an accepted close stores anything; otherwise applied_ stays as the test left
            // it.
            if (accepted != 0) dialog_->Apply(applied_);
            closed_ = accepted;
            dialog_ = nullptr;
            return 1;
        });
        dialog_->Window().Show(true);
        return *dialog_;
    }
    void SetUp() override {
        ModuleWindowTest::SetUp();
        // Read again from this test's data.
        SoundPresetList::Reset();
    }
    void TearDown() override {
        // A test that stopped early can leave its dialog open. It is ended before the preset list
        // is reset and before the base class takes down the fixture.
        if (dialog_ != nullptr) dialog_->EndDialog();
        // The list outlives a test, so without this the next one could see presets read from this
        // test's data.
        SoundPresetList::Reset();
        ModuleWindowTest::TearDown();
    }
    // A record with every setting the tests compare away from zero, so that a lost value shows.
    // The distances keep their defaults.
    static SoundDefinition Sound(const std::uint32_t flags) {
        SoundDefinition sound;
        sound.name = "gg_snd_Horn";
        sound.file = "Sounds\\Horn.wav";
        // The preset table's key is "cave" and keys are compared exactly, so this one counts as
        // unlisted.
        sound.preset = "Cave";
        sound.flags = flags;
        sound.paramA = 4;
        sound.paramB = 6;
        sound.settings.volume = 90;
        sound.settings.pitch = 1.5f;
        return sound;
    }

    SoundPropertiesDialog* dialog_ = nullptr;
    SoundDefinition applied_;
    // -1 until the dialog closes, then the accepted value, so a refused OK can be told from a
    // closed dialog.
    int closed_ = -1;
};

TEST_F(SoundPropertiesDialogTest, AMusicSoundShowsOnlyItsNameAndKeepsItsOtherFields) {
    // The extra option flag shows that Apply leaves the other flag bits of a music sound alone.
    const SoundDefinition music = Sound(kSoundMusic | kSoundOptionA);
    SoundPropertiesDialog& dialog = Open();
    dialog.Fill(music);
    EXPECT_TRUE(dialog.IsMusic());
    EXPECT_EQ(dialog.NameEdit().Text(), "Horn");
    EXPECT_FALSE(dialog.Option(0).IsVisible());
    dialog.NameEdit().UserSetText("Anthem");
    applied_ = music;
    dialog.OkButton()->UserClick();
    ASSERT_EQ(closed_, 1);
    SoundDefinition expected = music;
    expected.name = "gg_snd_Anthem";
    // Compares the whole record, so a change to any field that IsEqual covers would fail, not only
    // one to the flags.
    EXPECT_TRUE(IsEqual(applied_, expected));
}

TEST_F(SoundPropertiesDialogTest, PositionalSoundBringsItsDistancesAndTheNameMustBeAScriptName) {
    // Answers the message box that OnOk shows for the refused name, so the test does not wait for
    // a user.
    platform::app::SetMessageBoxResponder([](void*, int, const char*, const char*) { return 0; }, nullptr);
    SoundDefinition sound = Sound(0);
    sound.name = "Horn";
    sound.settings.minDistance = 0.0f;
    sound.settings.maxDistance = 0.0f;
    sound.settings.cutoffDistance = 0.0f;
    SoundPropertiesDialog& dialog = Open();
    dialog.Fill(sound);
    EXPECT_EQ(dialog.NameEdit().Text(), "Horn") << "a name without the prefixes is shown whole";
    EXPECT_EQ(dialog.FileInfoText(), "Unknown sound format") << "the file is not there";
    // The positional flag is not set, so Fill has left the distances disabled and at zero.
    EXPECT_FALSE(dialog.RangeField(0).Spin().IsEnabled());
    // The click sends the change event that leads through OnControlEvent to UpdateOptionControls.
    // The second and third distances get their defaults, and the first stays 0.
    dialog.Option(1).UserClick();
    EXPECT_EQ(dialog.RangeField(0).GetIntValue(), 0);
    EXPECT_EQ(dialog.RangeField(1).GetIntValue(), 10000);
    EXPECT_EQ(dialog.RangeField(2).GetIntValue(), 3000);
    EXPECT_TRUE(dialog.Option(2).IsEnabled());

    dialog.NameEdit().UserSetText("Horn_");
    dialog.OkButton()->UserClick();
    // The callback has not run, so the dialog is still open and the name can be corrected in it.
    EXPECT_EQ(closed_, -1) << "a trailing underscore is refused";
    dialog.NameEdit().UserSetText("Horn");
    applied_ = sound;
    dialog.OkButton()->UserClick();
    ASSERT_EQ(closed_, 1);
    EXPECT_EQ(applied_.name, "gg_snd_Horn");
    EXPECT_EQ(applied_.flags & kSoundPositional, kSoundPositional);
    EXPECT_EQ(applied_.settings.maxDistance, 10000.0f);
    // Values nobody touched come back unchanged through their fields.
    EXPECT_EQ(applied_.paramA, 4);
    EXPECT_EQ(applied_.settings.volume, 90);
}

// A sound of the game's data shows its file's format and playing time.
TEST_F(SoundPropertiesDialogTest, TheSoundFilesFormatAndLengthAreShown) {
    SoundDefinition sound = Sound(0);
    sound.file = "sound/effects/crate_break.wav";
    SoundPropertiesDialog& dialog = Open();
    dialog.Fill(sound);
    const std::string& text = dialog.FileInfoText();
    EXPECT_NE(text.find("kHz"), std::string::npos) << text;
    // Matches a length under ten seconds: no minutes, then seconds padded to two digits, so their
    // first digit is 0.
    EXPECT_NE(text.find(" - 0:0"), std::string::npos) << text;
}

// The effect selector lists the editor's presets by their shown names; the sound's key chooses
// the entry and OK stores the chosen one's key, while a key the list does not know is kept unless
// another preset is chosen.
TEST_F(SoundPropertiesDialogTest, TheEffectPresetIsChosenFromThePresetListAndAnUnlistedKeyIsKept) {
    // The count comes from the test data's preset table, and the indexes checked below follow its
    // row order.
    ASSERT_EQ(SoundPresetList::GetCount(), 4);
    EXPECT_EQ(SoundPresetList::FindKey("cave"), 3);
    EXPECT_EQ(SoundPresetList::FindKey("Cave"), -1) << "keys are compared exactly";
    EXPECT_EQ(SoundPresetList::GetDisplayName(0), "Stone hall") << "the string reference is resolved";
    // Index 4 is one past the last entry.
    EXPECT_EQ(SoundPresetList::GetKey(4), "");

    SoundDefinition sound = Sound(0);
    sound.preset = "cave";
    SoundPropertiesDialog& dialog = Open();
    dialog.Fill(sound);
    platform::toolkit::WidgetComboBox& effects = dialog.EffectSelector();
    ASSERT_EQ(effects.Count(), 4);
    EXPECT_EQ(effects.ItemText(1), "Forest");
    // The key "cave" is found at index 3, and item values are list indexes.
    EXPECT_EQ(effects.GetValue(), 3);
    effects.UserSelect(1);
    applied_ = sound;
    dialog.OkButton()->UserClick();
    ASSERT_EQ(closed_, 1);
    EXPECT_EQ(applied_.preset, "forest");

    const SoundDefinition unlisted = Sound(0);
    SoundPropertiesDialog& again = Open();
    again.Fill(unlisted);
    // The unlisted key shows the first entry, yet OK without a new choice must store "Cave" again
    // and not the first preset's key.
    EXPECT_EQ(again.EffectSelector().GetValue(), 0);
    applied_ = unlisted;
    again.OkButton()->UserClick();
    ASSERT_EQ(closed_, 1);
    EXPECT_EQ(applied_.preset, "Cave");
}

}  // namespace
}  // namespace tessera
