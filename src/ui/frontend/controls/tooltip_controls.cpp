/*
 * Creates the front end's own controls for the frame layer and gives them their hover and click
 * behaviour. Registration ties each frame type name to a creator function; the tooltip controls
 * made that way pass pointer enter and leave to a ControlTooltip, after their base class has
 * handled them.
 */
#include "ui/frontend/controls/tooltip_controls.h"

#include <new>

#include "sound/sound_plays.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/screen_tooltip.h"
#include "ui/frontend/menus/menu_message_dialog.h"
#include "ui/frontend/options/countdown_dialog.h"
#include "ui/frontend/replays/replay_options_dialog.h"
#include "ui/frontend/replays/replay_version_dialog.h"

namespace tessera {
namespace {

// Fits classes built from parent, identifier and order. The new control is returned with one
// reference added, or null when memory runs out.
template <typename Control>
void* CreateControl(void* const parent, const std::int32_t identifier, const std::int32_t order) {
    auto* const control = new (std::nothrow) Control(static_cast<Frame*>(parent), identifier, order);
    if (control == nullptr) return nullptr;
    control->AddRef();
    // The conversion to Frame* comes before the one to void*: in a class with several bases the
    // Frame part may lie at another address, which a later cast from void* could not correct.
    return static_cast<Frame*>(control);
}

// The list's constructor takes the parent alone, so the template does not fit it.
void* CreateScreenList(void* const parent, std::int32_t /*identifier*/, std::int32_t /*order*/) {
    auto* const list = new (std::nothrow) frontend::ListBoxFrame(static_cast<Frame*>(parent));
    if (list == nullptr) return nullptr;
    list->AddRef();
    return static_cast<Frame*>(list);
}

}  // namespace

void ControlTooltip::Enter(LayoutFrame& control) const {
    if (!text_.empty()) ShowScreenTooltip(text_.c_str(), &control);
}

void ControlTooltip::Leave(const LayoutFrame& control) const {
    // Not tied to the text, so a tooltip still goes when its text was emptied while the pointer
    // was over the control.
    HideScreenTooltip(&control);
}

void TooltipButtonFrame::OnMouseEnter() {
    ButtonFrame::OnMouseEnter();
    tooltip_.Enter(*this);
}

void TooltipButtonFrame::OnMouseLeave() {
    ButtonFrame::OnMouseLeave();
    tooltip_.Leave(*this);
}

bool TooltipButtonFrame::OnClick(const FrameMouseEvent& /*event*/) {
    PlayInterfaceSoundA();
    return true;
}

void TooltipControlFrame::OnMouseEnter() {
    ControlFrame::OnMouseEnter();
    tooltip_.Enter(*this);
}

void TooltipControlFrame::OnMouseLeave() {
    ControlFrame::OnMouseLeave();
    tooltip_.Leave(*this);
}

bool SoundCheckBoxFrame::OnClick(const FrameMouseEvent& event) {
    // Played before the base handles the click, so it sounds whatever the base answers.
    PlaySoundByName(kToggleSound);
    return CheckBoxFrame::OnClick(event);
}

void RegisterFrontEndControlTypes() {
    SetFrameTypeAliasCreator("TooltipButton", CreateControl<TooltipButtonFrame>);
    SetFrameTypeAliasCreator("TooltipControl", CreateControl<TooltipControlFrame>);
    SetFrameTypeAliasCreator("SoundCheckBox", CreateControl<SoundCheckBoxFrame>);
    SetFrameTypeAliasCreator("ScreenList", CreateScreenList);
    SetFrameTypeAliasCreator("MenuMessageDialog", CreateControl<MenuMessageDialog>);
    SetFrameTypeAliasCreator("ReplayOptionsDialog", CreateControl<ReplayOptionsDialog>);
    SetFrameTypeAliasCreator("ReplayVersionDialog", CreateControl<ReplayVersionDialog>);
    SetFrameTypeAliasCreator("CountdownDialog", CreateControl<CountdownDialog>);
}

}  // namespace tessera
