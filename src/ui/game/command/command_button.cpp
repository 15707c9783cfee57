/*
 * Draws one command entry as a stack of child frames and turns clicks on it into events for a
 * listener. The entry holds what the command is, while the button holds only how it looks now;
 * setters write to the entry first and then update the frames or the open tooltip. The entry, host
 * and listener are plain pointers that may be null, so most paths test them before use. The
 * number, highlight, marker and cooldown frames are made on first use and afterwards only shown or
 * hidden. While a cooldown is shown, each draw resizes its shade and the draw that finds it over
 * hides it.
 */
#include "ui/game/command/command_button.h"

#include <cstdio>

#include "ui/frames/file_frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/game/command/tooltip_frame.h"
#include "ui/game/input/command_events.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
namespace sf = command_slot_flags;

constexpr std::uint32_t kUsableSquare = 0xFF2C3A4Cu;
constexpr std::uint32_t kUnusableSquare = 0xFF303030u;
constexpr std::uint32_t kUsableCaption = 0xFFFFFFFFu;
constexpr std::uint32_t kUnusableCaption = 0xFF808080u;
constexpr std::uint32_t kCooldownShade = 0xB0000000u;
constexpr std::uint32_t kHighlightColour = 0x60FFFFFFu;
constexpr std::uint32_t kMarkerColour = 0xFFFED312u;
constexpr std::uint32_t kNumberBackground = 0xC0000000u;
constexpr float kNumberWidth = 0.014f;
constexpr float kNumberHeight = 0.011f;
constexpr float kNumberFontHeight = 0.009f;
constexpr float kCaptionFontHeight = 0.014f;
constexpr float kNumberTextOffsetY = -0.0006f;
// Additive blending for the highlight.
constexpr std::int32_t kAddBlend = 3;
// The frame layer's mouse masks.
constexpr std::uint32_t kLeftMask = 1;
constexpr std::uint32_t kRightMask = 2;

// The icon frame's depth (the file frame's own).
constexpr float kIconDepth = 0.01f;

// Makes a child frame that covers the whole button. Adopt takes over the reference that Create
// returns, so the RefPtr is its only counted holder here.
RefPtr<FileFrame> MakeFill(CommandButton& button, const std::int32_t mode, const std::uint32_t colour) {
    auto frame = RefPtr<FileFrame>::Adopt(FileFrame::Create(&button, 0, 0));
    frame->SetMode(mode);
    frame->SetColor(colour);
    SetFrameAllPoints(*frame, button, true);
    return frame;
}

// Accepts null because the optional layers may not have been made yet, and hiding one of those
// needs no work.
void SetOrHide(FileFrame* const frame, const bool show) {
    if (frame == nullptr) return;
    frame->ShowOrHide(show);
}

}  // namespace

// The reference added here belongs to the caller, who should take it with RefPtr::Adopt; a plain
// RefPtr would count it a second time and the button would never be freed.
CommandButton* CommandButton::Create(Frame* const parent, const bool ownsEntry, CommandButtonHost* const host) {
    auto* const frame = new CommandButton(parent, ownsEntry, host);
    frame->AddRef();
    return frame;
}

CommandButton::CommandButton(Frame* const parent, const bool ownsEntry, CommandButtonHost* const host)
    : ButtonFrame(parent, 0, 0), host_(host) {
    // Without an entry of its own the button starts with none, and the entry setters do nothing
    // until SetEntry lends it one.
    if (ownsEntry) {
        owned_ = std::make_unique<CommandEntry>();
        entry_ = owned_.get();
    }
    SetFrameWidth(*this, kSize);
    SetFrameHeight(*this, kSize);
    // Only the left button is taken at first; whoever gives the entry a right button slot must
    // accept that mouse button too.
    AddAcceptedButtons(kLeftMask);
    square_ = MakeFill(*this, kFileFrameSolid, kUsableSquare);
    caption_ = RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 0));
    caption_->SetFontHeight(kCaptionFontHeight);
    caption_->SetJustifyA(1);
    caption_->SetJustifyB(1);
    caption_->SetColor(kUsableCaption);
    // The button takes the mouse, not its letter.
    caption_->AddStyle(kFrameStyleMouseTransparent);
    SetFrameAllPoints(*caption_, *this, true);
    icon_ = MakeFill(*this, kFileFrameImage, 0xFFFFFFFFu);
    icon_->Hide();
}

CommandButton::~CommandButton() = default;

// The ability is cleared through the entry, so a lent entry must still be alive here or already
// have been taken back with SetEntry(nullptr).
void CommandButton::Detach() {
    ClearAbility();
    ButtonFrame::Detach();
}

// A new entry changes only the pointer, so the caller has to refresh icon, number, cooldown and
// tooltip itself. Taking the entry away also closes the tooltip, since the pointer may still be
// over the button and no leave event need come.
void CommandButton::SetEntry(CommandEntry* const entry) {
    if (owned_ != nullptr) return;
    entry_ = entry;
    if (entry == nullptr) {
        HideCooldown();
        if (tooltipShown_ != 0) OnMouseLeave();
    }
}

// --- Tooltip ------------------------------------------------------------------------------------

void CommandButton::SetFullTooltip(const char* const title, const char* const secondLine, const std::int32_t c1,
                                   const std::int32_t c2, const std::int32_t c3) {
    // A null title leaves the entry and the shown tooltip as they were.
    if (entry_ == nullptr || title == nullptr) return;
    entry_->SetFullTooltip(title, secondLine, c1, c2, c3);
    RefreshTooltip();
}

void CommandButton::SetShortTooltip(const char* const title, const std::int32_t value) {
    if (entry_ == nullptr || title == nullptr) return;
    entry_->SetShortTooltip(title, value);
    RefreshTooltip();
}

void CommandButton::SetDescription(const char* const text) {
    if (entry_ == nullptr) return;
    entry_->SetDescription(text);
    RefreshTooltip();
}

void CommandButton::SetHotKey(const std::int32_t key) {
    if (entry_ == nullptr) return;
    entry_->SetHotKey(key);
    RefreshTooltip();
}

// Reads the entry without a test, so callers must have checked it. An entry of kind kNone leaves
// the frame's content alone.
void CommandButton::FillTooltip(TooltipFrame& frame) const {
    const CommandEntry& e = *entry_;
    if (e.tooltipKind == TooltipKind::kFull) {
        frame.SetFullContent(e.title.c_str(), e.secondLine.c_str(), e.description.c_str(), e.cost1, e.cost2,
                             e.cost3);
    } else if (e.tooltipKind == TooltipKind::kShort) {
        frame.SetShortContent(e.title.c_str(), e.description.c_str(), e.shortValue);
    }
}

void CommandButton::ShowTooltip() {
    if (host_ == nullptr || !host_->InterfaceShown()) return;
    if (entry_ == nullptr || entry_->tooltipKind == TooltipKind::kNone) return;
    // The frame chosen here is remembered in tooltipShown_, so a later refresh or leave reaches
    // the same frame even if the user's option has changed meanwhile.
    const bool simple = !host_->DetailedTooltips();
    TooltipFrame* const frame = simple ? host_->SimpleTooltip() : host_->DetailedTooltip();
    if (frame == nullptr) return;
    frame->SetAnchor(this);
    FillTooltip(*frame);
    tooltipShown_ = simple ? 1 : 2;
    frame->Show();
}

// Only replaces the content of a tooltip this button has opened; it never opens one, so setters
// can call it at any time.
void CommandButton::RefreshTooltip() {
    if (tooltipShown_ == 0 || entry_ == nullptr || host_ == nullptr) return;
    TooltipFrame* const frame = tooltipShown_ == 1 ? host_->SimpleTooltip() : host_->DetailedTooltip();
    if (frame != nullptr) FillTooltip(*frame);
}

void CommandButton::OnMouseEnter() {
    ButtonFrame::OnMouseEnter();
    ShowTooltip();
}

void CommandButton::OnMouseLeave() {
    ButtonFrame::OnMouseLeave();
    if (tooltipShown_ != 0 && host_ != nullptr) {
        TooltipFrame* const frame = tooltipShown_ == 1 ? host_->SimpleTooltip() : host_->DetailedTooltip();
        // The frame is shared by all buttons of the host. If another button has anchored it since,
        // it is that button's tooltip now and must stay open.
        if (frame != nullptr && frame->anchor() == this) frame->Hide();
    }
    tooltipShown_ = 0;
}

// --- Looks --------------------------------------------------------------------------------------

void CommandButton::SetIcon(const char* const name) {
    const ButtonIconNames names = GetButtonIcons(name);
    // The lookup gives back the very name asked for only when that picture is used; any other
    // result means a substitute, and the letter is wanted.
    const bool ownLoads = !names.normal.empty() && name != nullptr && names.normal == name;
    iconName_ = names.normal;
    disabledIconName_ = names.disabled;
    ShowIcon();
    // The hot key letter stands in for a missing picture.
    char letter[2] = {0, 0};
    // Only visible ASCII characters can serve as the letter: key 0x41 gives "A", while -1 (no
    // key), a space or a function key code leaves the caption empty.
    if (!ownLoads && entry_ != nullptr && entry_->hotKey > ' ' && entry_->hotKey < 0x7F) {
        letter[0] = static_cast<char>(entry_->hotKey);
    }
    caption_->SetText(letter);
}

// Runs again whenever the names or the usable state change, as both decide the picture and its
// colour.
void CommandButton::ShowIcon() {
    // An unusable command shows the disabled variant; without one the picture is greyed.
    const bool useDisabled = !usable_ && !disabledIconName_.empty();
    const std::string& name = useDisabled ? disabledIconName_ : iconName_;
    if (name.empty()) {
        icon_->Hide();
    } else {
        // Must be read before SetFileName, which would make the two names equal.
        const bool changed = icon_->fileName() != name;
        icon_->SetFileName(name.c_str());
        // A new name shows from the frame's next rebuild, which a depth set asks for: a button
        // that stays on the card with another command keeps no picture of the last one.
        if (changed) icon_->SetDepth(kIconDepth);
        icon_->Show();
    }
    // A tinted icon (a spell short of its cost) keeps its tint whether usable or not.
    const std::uint32_t tint = entry_ != nullptr ? entry_->iconColour : CommandEntry::kWhite;
    // The entry's own tint wins. With a white tint the picture is drawn plainly if usable or if it
    // is the disabled variant, and only an unusable command without such a variant gets the grey.
    icon_->SetColor(tint != CommandEntry::kWhite ? tint : usable_ || useDisabled ? 0xFFFFFFFFu : 0xFF707070u);
}

// Updates the square and the letter as well as the icon, so the look is right whichever of them is
// showing.
void CommandButton::SetUsable(const bool usable) {
    usable_ = usable;
    square_->SetColor(usable ? kUsableSquare : kUnusableSquare);
    caption_->SetColor(usable ? kUsableCaption : kUnusableCaption);
    ShowIcon();
}

// Stores the number in the entry and shows it, making the label the first time. With no entry
// nothing is made, so ShowNumber(true) on an empty button has no effect.
void CommandButton::SetNumber(const std::int32_t n) {
    if (entry_ == nullptr) return;
    entry_->number = n;
    entry_->numberShown = true;
    if (numberFrame_ == nullptr) {
        numberFrame_ = RefPtr<FileFrame>::Adopt(FileFrame::Create(this, 0, 0));
        numberFrame_->SetMode(kFileFrameSolid);
        numberFrame_->SetColor(kNumberBackground);
        SetFrameWidth(*numberFrame_, kNumberWidth);
        SetFrameHeight(*numberFrame_, kNumberHeight);
        numberText_ = RefPtr<TextFrame>::Adopt(TextFrame::Create(numberFrame_.Get(), 0, 0));
        numberText_->SetFontHeight(kNumberFontHeight);
        numberText_->AddStyle(kFrameStyleMouseTransparent);
        numberText_->SetJustifyA(1);
        numberText_->SetJustifyB(1);
        // The text hangs from the middle of its background, so PlaceNumber has to move only the
        // background.
        SetFramePoint(*numberText_, 4, *numberFrame_, 4, 0.0f, kNumberTextOffsetY, true);
        // The button may already be pressed when the label is first made, so it is placed by the
        // current look.
        PlaceNumber();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d", n);
    numberText_->SetText(text);
    numberFrame_->Show();
}

void CommandButton::ShowNumber(const bool show) {
    if (entry_ != nullptr) entry_->numberShown = show;
    if (!show) {
        SetOrHide(numberFrame_.Get(), false);
        return;
    }
    // Goes through SetNumber so that the label exists and carries the entry's number, not one left
    // from another entry.
    if (entry_ != nullptr) SetNumber(entry_->number);
}

void CommandButton::PlaceNumber() {
    if (numberFrame_ == nullptr) return;
    // Old points are dropped first, so the corner has a single anchor with the current offset.
    ClearFramePoints(*numberFrame_, true);
    SetFramePoint(*numberFrame_, 8, *this, 8, pressedLook_ ? kPressedNumberX : 0.0f,
                  pressedLook_ ? kPressedNumberY : 0.0f, true);
}

// Moves two opposite corners inwards by the same amount: pressed, 0.05 of 0.038 is 0.0019 on each
// side; released, the inset is 0 and both frames fill the button again.
void CommandButton::PlaceIcon() {
    const float inset = pressedLook_ ? kPressedInset * kSize : 0.0f;
    for (FileFrame* const frame : {square_.Get(), icon_.Get()}) {
        ClearFramePoints(*frame, true);
        SetFramePoint(*frame, 0, *this, 0, inset, -inset, true);
        SetFramePoint(*frame, 8, *this, 8, -inset, inset, true);
    }
}

void CommandButton::OnStateBitsChanged(const std::uint32_t changed) {
    ButtonFrame::OnStateBitsChanged(changed);
    const bool pressed = HasStateBits(kControlPushed);
    // Other state bits change too; the frames are laid out anew only when the pushed bit really
    // flips.
    if (pressed == pressedLook_) return;
    pressedLook_ = pressed;
    PlaceIcon();
    PlaceNumber();
}

void CommandButton::SetHighlight(const bool on) {
    if (entry_ != nullptr) entry_->highlight = on;
    if (highlight_ == nullptr) {
        // Turning off a highlight that was never on makes no frame.
        if (!on) return;
        highlight_ = MakeFill(*this, kFileFrameSolid, kHighlightColour);
        highlight_->SetBlendMode(kAddBlend);
    }
    SetOrHide(highlight_.Get(), on);
}

void CommandButton::ShowMarker(const bool on) {
    if (marker_ == nullptr) {
        if (!on) return;
        marker_ = MakeFill(*this, kFileFrameOutline, kMarkerColour);
    }
    SetOrHide(marker_.Get(), on);
}

// --- Cooldown -----------------------------------------------------------------------------------

float CommandButton::CooldownShare() {
    if (entry_ == nullptr) return 0.0f;
    Agent* const ability = entry_->GetAbility();
    if (ability == nullptr) return 0.0f;
    const float left = CooldownRemaining(*ability);
    if (left <= 0.0f) return 0.0f;
    const float total = left + CooldownElapsed(*ability);
    return total > 0.0f ? left / total : 1.0f;
}

void CommandButton::StartCooldown() {
    if (entry_ == nullptr) return;
    // Hidden first, so each early return below leaves no shade from an earlier cooldown.
    HideCooldown();
    if (entry_->GetAbility() == nullptr) {
        // A dead ability leaves no shade behind.
        entry_->SetAbility(nullptr);
        return;
    }
    if (CooldownShare() <= 0.0f) return;
    if (cooldown_ == nullptr) cooldown_ = MakeFill(*this, kFileFrameSolid, kCooldownShade);
    // Only the flag and the frame are set here; the shade gets its height in the next PreDraw.
    cooldownShown_ = true;
    cooldown_->Show();
}

void CommandButton::HideCooldown() {
    cooldownShown_ = false;
    SetOrHide(cooldown_.Get(), false);
}

void CommandButton::ClearAbility() {
    if (entry_ != nullptr) entry_->SetAbility(nullptr);
    HideCooldown();
}

bool CommandButton::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (cooldownShown_) {
        // The shade covers the part of the cooldown still to run, from the top down.
        const float share = CooldownShare();
        if (share <= 0.0f) {
            HideCooldown();
        } else {
            ClearFramePoints(*cooldown_, true);
            SetFramePoint(*cooldown_, 0, *this, 0, 0.0f, 0.0f, true);
            // The lower right corner hangs from the button's upper right one, so a share of 0.25
            // puts it 0.25 * 0.038 = 0.0095 below the top edge, and the shade shrinks upwards as
            // time runs out.
            SetFramePoint(*cooldown_, 8, *this, 2, 0.0f, -share * kSize, true);
        }
    }
    // The shade is placed before the base class draws, so this frame already uses the new share.
    return ButtonFrame::PreDraw(elapsedSeconds, depth, clip);
}

// --- Clicks -------------------------------------------------------------------------------------

bool CommandButton::OnClick(const FrameMouseEvent& event) {
    if (entry_ == nullptr || listener_ == nullptr) return false;
    // Exactly the right mask picks the right button slot; any other mask counts as left.
    const std::int32_t kind = event.buttonMask == kRightMask ? kRightButtonKind : kLeftButtonKind;
    const std::int32_t slot = entry_->FindSlot(kind);
    if (slot < 0) return false;
    const auto index = static_cast<std::size_t>(slot);
    CommandButtonEvent click;
    click.order = entry_->orders[index];
    // These bits steer the button itself and mean nothing to the receiver; the remaining target
    // bits go through unchanged.
    click.targetFlags = entry_->flags[index] & ~(sf::kDisabled | sf::kRightButton | sf::kMarker);
    click.argument = entry_->agents[index];
    click.button = event.buttonMask;
    // The listener may change the card and drop the last other reference to this button, so one is
    // held until the call returns.
    const platform::objects::RefPtr<CommandButton> keep(this);
    listener_->OnEvent(0, &click);
    return false;
}

}  // namespace tessera
