/*
 * Builds a row from two additive highlight layers and a line of text, and turns mouse presses into
 * events for one listener per kind. The children are made on first need, by BindEntry or
 * SetSelected, so code that can run earlier checks childrenBuilt_. Selection, focus and the
 * enabled state meet in ApplyColours, which runs again when they are set or change; the mouse-over
 * layer follows the enter and leave calls.
 */
#include "ui/frontend/controls/list_row_frame.h"

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "platform/app/application.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/screen_names.h"

namespace tessera::frontend {
namespace {

namespace names = screen_names;
using platform::objects::RefPtr;

constexpr std::int32_t kBlendAdd = 2;
constexpr std::uint32_t kBehaviourKeepsFocus = 0x80;
constexpr FramePoint kLeftPoint = 3;
constexpr std::size_t kShownSize = 128;

std::uint32_t PlatformClock() {
    return platform::app::GetTimeMs();
}

// The local reference ends on return, so the raw pointer relies on the row, as parent, keeping the
// frame alive.
FileFrame* Highlight(ListRowFrame& row, const std::uint32_t colour) {
    const auto frame = RefPtr<FileFrame>::Adopt(FileFrame::Create(&row, 0, 0));
    SetFrameAllPoints(*frame, row, false);
    frame->SetBlendMode(kBlendAdd);
    frame->SetColor(colour);
    frame->Hide();
    return frame.Get();
}

}  // namespace

ListRowFrame::ListRowFrame(Frame* const parent, const ListClock clock)
    : ControlFrame(parent, 0, 0), clock_(clock != nullptr ? clock : PlatformClock) {}

void ListRowFrame::SetClickHandler(const std::int32_t number, platform::objects::EventListener* const listener,
                                   const bool on) {
    // Switching off clears the handler whatever number and listener are passed.
    click_ = on ? Handler{number, listener} : Handler{};
}

void ListRowFrame::SetDoubleClickHandler(const std::int32_t number, platform::objects::EventListener* const listener,
                                         const bool on) {
    doubleClick_ = on ? Handler{number, listener} : Handler{};
}

void ListRowFrame::BuildChildren() {
    if (childrenBuilt_) return;
    selection_ = Highlight(*this, kSelectedColour);
    mouseOver_ = Highlight(*this, kMouseOverColour);
    const auto text = RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 1));
    SetFramePoint(*text, kLeftPoint, *this, kLeftPoint, 0.003f, -0.0003f, false);
    const char* const font = GetIniRegistry().Lookup(names::kListFontKey, names::kIniSection);
    text->SetFont(font != nullptr ? font : "", GetGameConstFloat(names::kConstSection, names::kListFontSizeKey), 0);
    text->SetTextFlags(8);
    text->SetJustifyB(1);
    text_ = text.Get();
    childrenBuilt_ = true;
}

// A null entry, or one of another kind, fails the cast and shows as empty text. The text is fitted
// to the width at this moment, so a resized row has to be bound again.
void ListRowFrame::BindEntry(ListEntry* const entry) {
    BuildChildren();
    const auto* const shown = dynamic_cast<const TextListEntry*>(entry);
    char fitted[kShownSize];
    FitTextWithEllipsis(shown != nullptr ? shown->text().c_str() : "", text_->GetFont(), GetWidth(),
                        text_->GetFontHeight(), fitted, sizeof fitted);
    text_->SetText(fitted);
}

void ListRowFrame::SetSelected(const bool selected, const bool focused) {
    BuildChildren();
    selected_ = selected;
    focused_ = focused;
    ApplyColours();
}

void ListRowFrame::ApplyColours() {
    if (!childrenBuilt_) return;
    if (selected_) {
        selection_->Show();
    } else {
        selection_->Hide();
    }
    selection_->SetColor(IsEnabled() ? kSelectedColour : kDisabledSelectedColour);
    // Enabling the row does not bring this highlight back; it returns with the next OnMouseEnter.
    if (!IsEnabled()) mouseOver_->Hide();
    // Selected with focus comes first, so such a row keeps that text colour even when disabled.
    text_->SetColor(selected_ && focused_ ? kFocusedSelectedTextColour
                                              : (IsEnabled() ? kTextColour : kDisabledTextColour));
}

void ListRowFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ControlFrame::OnStateBitsChanged(changed);
    if ((changed & kControlEnabled) != 0) ApplyColours();
}

void ListRowFrame::Tell(const Handler& handler, const std::uint32_t code, const std::uint32_t button) {
    if (handler.listener == nullptr) return;
    // The event lives on the stack, so a listener must not keep its address.
    ListRowEvent event(code, this, button);
    handler.listener->OnEvent(handler.number, &event);
}

void ListRowFrame::OnMouseDown(FrameMouseEvent& event) {
    if (!IsEnabled() || !AcceptsButton(event.buttonMask)) return;
    const std::uint32_t now = clock_();
    // Unsigned subtraction stays right when the clock wraps: from 0xffffffff to 1 is 2 ms. The
    // limit is exclusive, so 499 pairs up and 500 counts as a new first click.
    if (clickPending_ && now - lastClickMs_ < kDoubleClickMs) {
        // A third click right after a double-click starts over.
        clickPending_ = false;
        lastClickMs_ = 0;
        // The second press sends no click event and leaves the focus alone, as the first press has
        // dealt with both.
        Tell(doubleClick_, kDoubleClickEvent, event.buttonMask);
        return;
    }
    clickPending_ = true;
    lastClickMs_ = now;
    // The listener may drop this row while handling the click, and parent() is still read
    // afterwards.
    const platform::objects::RefPtr<ListRowFrame> hold(this);
    Tell(click_, kClickEvent, event.buttonMask);
    auto* const list = dynamic_cast<ControlFrame*>(parent());
    // Tested after the listener has run, so a list that the click disabled does not take the
    // focus.
    if (list != nullptr && !list->HasBehaviourBits(kBehaviourKeepsFocus) && list->IsEnabled())
        SetFocus(list, true, 0, nullptr);
}

void ListRowFrame::OnMouseEnter() {
    ControlFrame::OnMouseEnter();
    if (childrenBuilt_ && IsEnabled()) mouseOver_->Show();
}

bool ListRowFrame::mouseOverShown() const {
    return childrenBuilt_ && mouseOver_->IsVisible();
}

void ListRowFrame::OnMouseLeave() {
    ControlFrame::OnMouseLeave();
    // Unlike entering, leaving does not ask whether the row is enabled, so no highlight stays
    // behind.
    if (childrenBuilt_) mouseOver_->Hide();
}

}  // namespace tessera::frontend
