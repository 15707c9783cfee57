/*
 * Shows one sound record in controls and writes the controls back into a record. The constructor
 * builds the controls, Fill loads a sound and fixes whether it is music, and Apply reads the
 * controls, so Fill has to come before Apply. OnOk checks only the name and does not touch the
 * record; storing is left to whoever calls Apply after the dialog is accepted. Option 1,
 * positional sound, governs option 2 and the three distances through UpdateOptionControls, which
 * runs after each Fill of a sound that is not music and on each change of that option.
 */
#include "editor/app/sound_editor/sound_properties_dialog.h"

#include <string_view>

#include "base/desktop_messages.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/sound_editor/sound_file_info.h"
#include "editor/app/sound_editor/sound_preset_list.h"
#include "editor/app/value_field.h"
#include "editor/document/document_names.h"
#include "editor/document/identifier_names.h"
#include "editor/document/parts/sound_definitions.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 420;
constexpr int kHeight = 380;
constexpr int kMusicHeight = 135;
// The file line stands this far above the dialog's bottom edge.
constexpr int kInfoFromBottom = 65;
constexpr std::size_t kNameLimit = 90;
constexpr int kNameCharClasses = tk::kCharLetters | tk::kCharDigits | tk::kCharUnderscore;
constexpr std::size_t kNameReadSize = 260;
constexpr int kLeft = 150;
constexpr int kEffectTop = 285;
constexpr const char* kOptionKeys[3] = {"SOUND_PROPERTIES_OPTION_A", "SOUND_PROPERTIES_POSITIONAL",
                                        "SOUND_PROPERTIES_OPTION_C"};
// Range field 2 and 3 take these when positional sound is switched on with nothing set.
constexpr float kDefaultMaxDistance = 10000.0f;
constexpr float kDefaultCutoff = 3000.0f;

// The two prefixes joined, as in "gg_snd_Horn". Fill takes them off and Apply puts them on, so
// both must use this same text.
std::string Prefix() {
    return std::string(document_names::kGlobalNamePrefix) + document_names::kSoundVariablePrefix;
}

// Each field takes two control ids, id and id + 1, so the callers' ids must leave room for both:
// 16 and 18 here, then 21 because 20 belongs to the effect selector.
std::unique_ptr<ValueField> IntegerField(tk::WidgetWindow& window, const int y, const int id,
                                         const float minimum, const float maximum) {
    auto field = std::make_unique<ValueField>(window, kLeft, y, 80, id, id + 1, 0);
    field->SetMaximum(maximum);
    field->SetMinimum(minimum);
    return field;
}

}  // namespace

SoundPropertiesDialog::SoundPropertiesDialog(tk::WidgetWindow& owner) : DialogBase(owner) {
    Window().Resize(kWidth, kHeight, 0);
    Window().SetTitle(ResolveMenuText("SOUND_PROPERTIES_TITLE"));
    CreateButtons(true);
    name_ = Window().Create<tk::WidgetEdit>(kSoundNameEditId, 0u);
    name_->SetPosition(kLeft, 10);
    name_->SetSize(kWidth - kLeft - 10, 20);
    name_->SetTextLimit(kNameLimit);
    name_->EnableCharFilter(true);
    // The filter works on single characters only. A name such as "Horn_" passes it and is refused
    // later, in OnOk.
    name_->SetCharFilter(kNameCharClasses);
    info_ = CreateLabel(Window(), 10, kHeight - kInfoFromBottom, kWidth - 20, "", 0);
    for (int n = 0; n < 3; ++n) {
        options_[static_cast<std::size_t>(n)] =
            Window().Create<tk::WidgetCheckBox>(kSoundOptionFirstId + n, 0u);
        options_[static_cast<std::size_t>(n)]->SetPosition(10, 40 + 22 * n);
        options_[static_cast<std::size_t>(n)]->SetSize(200, 20);
        options_[static_cast<std::size_t>(n)]->SetText(ResolveMenuText(kOptionKeys[n]));
    }
    first_ = IntegerField(Window(), 110, 16, 1, kSoundSettingMaximum);
    second_ = IntegerField(Window(), 135, 18, 1, kSoundSettingMaximum);
    level_ = IntegerField(Window(), 160, 21, 0, 127);
    rate_ = std::make_unique<ValueField>(Window(), kLeft, 185, 80, 23, 24, 0);
    rate_->SetReal(true);
    rate_->SetMaximum(2.0f);
    rate_->SetMinimum(0.1f);
    rate_->SetStep(0.1f);
    // Distances at heights 210, 235 and 260, with the id pairs 25/26, 27/28 and 29/30.
    for (int n = 0; n < 3; ++n)
        ranges_[static_cast<std::size_t>(n)] = IntegerField(Window(), 210 + 25 * n, 25 + 2 * n, 0, 100000);
    effectLabel_ = CreateLabel(Window(), 10, kEffectTop + 3, kLeft - 20,
                               ResolveMenuText("SOUND_PROPERTIES_EFFECT").c_str(), 0);
    effect_ = Window().Create<tk::WidgetComboBox>(kSoundEffectSelectorId, 0u);
    effect_->SetPosition(kLeft, kEffectTop);
    effect_->SetSize(kWidth - kLeft - 10, 20);
    // The item's value is its index in the preset list, which lets Fill select by FindKey's result
    // and Apply pass the selected value to GetKey.
    for (int n = 0; n < SoundPresetList::GetCount(); ++n)
        effect_->AddItem(SoundPresetList::GetDisplayName(n), n);
}

SoundPropertiesDialog::~SoundPropertiesDialog() = default;

void SoundPropertiesDialog::ShowSettings(const bool shown) {
    for (tk::WidgetCheckBox* const box : options_) box->SetVisible(shown);
    for (ValueField* const field : {first_.get(), second_.get(), level_.get(), rate_.get()})
        field->Show(shown);
    for (const auto& field : ranges_) field->Show(shown);
    effect_->SetVisible(shown);
    effectLabel_->SetVisible(shown);
}

// Can be called again for another sound: visibility, height and the file line are set anew for
// both kinds.
void SoundPropertiesDialog::Fill(const SoundDefinition& sound) {
    music_ = (sound.flags & kSoundMusic) != 0;
    const std::string prefix = Prefix();
    const std::string_view name = sound.name;
    // The prefixes come off only when the name starts with both in full; any other name is shown
    // whole.
    name_->SetText(name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : name);
    ShowSettings(!music_);
    Resize(kWidth, music_ ? kMusicHeight : kHeight, 0);
    const SoundFileInfo info = GetSoundFileInfo(sound.file.c_str());
    info_->SetText(info.kind < 0 ? FormatSoundFileInfo(info)
                                 : FormatSoundFileInfo(info) + " - " + FormatSoundDuration(info.lengthMs));
    // The line keeps its distance from the bottom edge, so it moves with the height: y is 70 for
    // music and 315 otherwise.
    info_->SetPosition(10, (music_ ? kMusicHeight : kHeight) - kInfoFromBottom);
    // The hidden controls keep whatever they held. That does no harm, since Apply also stops here
    // for music.
    if (music_) return;
    // Option n stands for flag bit n, the same pairing that Apply uses.
    for (int n = 0; n < 3; ++n) options_[static_cast<std::size_t>(n)]->SetValue((sound.flags >> n) & 1u);
    first_->SetValue(static_cast<float>(sound.paramA));
    second_->SetValue(static_cast<float>(sound.paramB));
    level_->SetValue(static_cast<float>(sound.settings.volume));
    rate_->SetValue(sound.settings.pitch);
    const float ranges[3] = {sound.settings.minDistance, sound.settings.maxDistance,
                             sound.settings.cutoffDistance};
    // The fields hold whole numbers, so a fraction is dropped: 600.5 is shown as 600.
    for (int n = 0; n < 3; ++n)
        ranges_[static_cast<std::size_t>(n)]->SetValue(
            static_cast<float>(static_cast<std::int32_t>(ranges[n])));
    const int preset = SoundPresetList::FindKey(sound.preset);
    unlistedPreset_ = preset < 0 ? sound.preset : std::string();
    // A key not in the list shows entry 0, and unlistedPreset_ remembers that this entry was not
    // chosen. With an empty list nothing is selected.
    effect_->SetValue(preset >= 0 ? preset : effect_->Count() > 0 ? 0 : -1);
    // Must come last, as it reads the option and distance values set above. It can also fill them
    // in: a positional sound with a maximum distance of 0 shows 10000, which Apply then stores.
    UpdateOptionControls();
}

// Changes the given record in place, so it should hold the sound's present values: flags without a
// control, the file and a music sound's settings stay as they are.
void SoundPropertiesDialog::Apply(SoundDefinition& sound) const {
    // The prefixes are added to each name, so a sound that was plain "Horn" becomes "gg_snd_Horn".
    // The size limit applies to the joined text.
    sound.name = (Prefix() + name_->Text()).substr(0, kSoundNameSize);
    sound.flags = music_ ? (sound.flags | kSoundMusic) : (sound.flags & ~kSoundMusic);
    if (music_) return;
    for (int n = 0; n < 3; ++n) {
        const std::uint32_t bit = 1u << n;
        sound.flags = options_[static_cast<std::size_t>(n)]->GetValue() != 0 ? (sound.flags | bit)
                                                                             : (sound.flags & ~bit);
    }
    sound.paramA = first_->GetIntValue();
    sound.paramB = second_->GetIntValue();
    sound.settings.volume = level_->GetIntValue();
    sound.settings.pitch = rate_->GetRealValue();
    sound.settings.minDistance = static_cast<float>(ranges_[0]->GetIntValue());
    sound.settings.maxDistance = static_cast<float>(ranges_[1]->GetIntValue());
    sound.settings.cutoffDistance = static_cast<float>(ranges_[2]->GetIntValue());
    const int preset = effect_->GetValue();
    // With an unlisted key, entry 0 is what Fill put there, so the record's own key stays.
    const bool kept = !unlistedPreset_.empty() && preset == 0;
    if (preset >= 0 && !kept) sound.preset = SoundPresetList::GetKey(preset).substr(0, kSoundPresetSize - 1);
}

const std::string& SoundPropertiesDialog::FileInfoText() const {
    return info_->Text();
}

void SoundPropertiesDialog::FocusName() {
    name_->SelectAll();
    name_->SetFocus();
}

void SoundPropertiesDialog::UpdateOptionControls() {
    const bool positional = options_[1]->GetValue() != 0;
    options_[2]->SetEnabled(positional);
    for (const auto& field : ranges_) field->SetEnabled(positional);
    // Switching positional sound off only disables the distances; their values stay and are there
    // again when it is switched back on.
    if (!positional) return;
    // Only a zero is replaced, so distances already set survive. The first distance gets no
    // default, as 0 is left standing there.
    if (ranges_[1]->GetIntValue() == 0) ranges_[1]->SetValue(kDefaultMaxDistance);
    if (ranges_[2]->GetIntValue() == 0) ranges_[2]->SetValue(kDefaultCutoff);
}

int SoundPropertiesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    // Only option 1 has controls that depend on it. The event still goes on to the base class,
    // which has its own handling.
    if (event.controlId == kSoundOptionFirstId + 1 && event.kind == tk::kEventChanged) UpdateOptionControls();
    return DialogBase::OnControlEvent(event);
}

// Returning 1 accepts the dialog and 0 keeps it open. The name is checked as typed, without the
// prefixes that Apply adds.
int SoundPropertiesDialog::OnOk() {
    const std::string name = name_->Text().substr(0, kNameReadSize - 1);
    if (IsValidIdentifier(name, false)) return 1;
    const std::string message = ResolveMenuText("SOUND_PROPERTIES_INVALID_NAME") + " " + name;
    ShowMessageText(message.c_str(), Window().Title().c_str());
    return 0;
}

}  // namespace tessera
