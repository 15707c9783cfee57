/*
 * Keeps a line of UTF-8 text with a caret and a selection, and shows the part of it that fits the
 * box. Keys, typed characters and the mouse change text_, caret_ and anchor_, which are byte
 * offsets on character boundaries; ShowText then scrolls, cuts and hands the visible part to the
 * text frame. Edits refresh the display before firing the text-changed event, so listeners see the
 * finished state. PreDraw refits the text when the layout changes its room, and a child frame
 * draws the selection and the caret.
 */
#include "ui/frames/edit_box_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/text/fonts.h"
#include "gfx/textures.h"
#include "platform/support/utf8.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_quads.h"

namespace tessera {

using platform::support::AppendUtf8;
using platform::support::CountCharacters;
using platform::support::NextCharacterStart;
using platform::support::PreviousCharacterStart;
using platform::support::Utf8BoundaryAtOrBefore;
using platform::support::Utf8PrefixBytes;

namespace {


// The caret's width in interface units.
constexpr float kCaretWidth = 0.0015f;

// Whole characters of the text, at most `limit` of them (0 or less: all).
std::string CutToCharacters(std::string text, const std::int32_t limit) {
    // The limit counts characters while resize counts bytes: with a limit of 2, "héllo" keeps the
    // three bytes of "hé".
    if (limit > 0) text.resize(Utf8PrefixBytes(text, static_cast<std::size_t>(limit)));
    return text;
}

// Refuses control codes, DEL, UTF-16 surrogates and values beyond the Unicode range, so a tab or a
// backspace code does not end up in the text.
bool IsTypedCharacter(const std::uint32_t code) {
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF) return false;
    return code < 0xD800 || code > 0xDFFF;
}

}  // namespace

// Made at the box's first drawing, after the parts a definition gave it, so it draws over them.
class EditBoxFrame::MarksFrame : public LayoutFrame {
  public:
    explicit MarksFrame(EditBoxFrame& box) : LayoutFrame(&box, 0, 0), box_(box) {}
    void Draw() override { box_.DrawMarks(*this); }

  private:
    EditBoxFrame& box_;
};

EditBoxFrame* EditBoxFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    auto* const frame = new EditBoxFrame(parent, creationValue, orderValue);
    // The reference added here belongs to the caller.
    frame->AddRef();
    return frame;
}

EditBoxFrame::EditBoxFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {}

TextFrame* EditBoxFrame::GetTextFrame() {
    if (textFrame_ == nullptr) {
        // textFrame_ must be set before ShowText below, which returns at once without it.
        textFrame_ = platform::objects::RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 1));
        SetFrameAllPoints(*textFrame_, *this, true);
        // Lets the mouse through to the box, which handles presses itself.
        textFrame_->AddStyle(kFrameStyleMouseTransparent);
        ShowText();
    }
    return textFrame_.Get();
}

bool EditBoxFrame::ShowsStars() const {
    return concealed_ && (alwaysConcealed_ || !HasStateBits(kControlFocused));
}

// Returns 0 for an empty or reversed range, and also before there is a text frame or a font.
// DrawMarks leans on this for offsets left of the shown part.
float EditBoxFrame::WidthBetween(std::size_t from, std::size_t to) const {
    to = std::min(to, text_.size());
    if (from >= to || textFrame_ == nullptr || GetFont() == nullptr) return 0.0f;
    const std::string part = text_.substr(from, to - from);
    // Measures what is shown: one star per character, not per byte, so "hé" is as wide as two
    // stars.
    const std::string shown = ShowsStars() ? std::string(CountCharacters(part), '*') : part;
    float width = 0.0f;
    LayoutTextWithFont(GetFont(), shown.c_str(), static_cast<int>(shown.size()), GetFontHeight(), &width, 0.0f,
                       textFrame_->GetEngineFlags());
    return width;
}

// The border is taken off both sides, so a width of 0.2 with a border of 0.01 leaves 0.18. Before
// the layout gives a rectangle the answer is 0, which callers treat as not yet known.
float EditBoxFrame::TextRoom() const {
    UIRect rect;
    if (!GetRect(rect)) return 0.0f;
    return std::max(rect.Width() - 2.0f * std::max(look_.border, 0.0f), 0.0f);
}

// Scrolls by whole characters: the caret stays inside the box, and text cut at the left comes
// back when there is room for it.
void EditBoxFrame::KeepCaretVisible() {
    const float room = TextRoom();
    firstShown_ = std::min(firstShown_, text_.size());
    if (!(room > 0.0f)) {
        firstShown_ = 0;
        return;
    }
    if (caret_ < firstShown_) firstShown_ = caret_;
    // With room for five equal characters, a text of eight and the caret at the end, this moves
    // firstShown_ to 3.
    while (firstShown_ < caret_ && WidthBetween(firstShown_, caret_) > room) {
        firstShown_ = NextCharacterStart(text_, firstShown_);
    }
    // Runs after the loop above and cannot push the caret out, since it steps back only while the
    // whole rest of the text fits. In the same example, deleting down to six characters brings
    // firstShown_ from 3 back to 1.
    while (firstShown_ > 0 && WidthBetween(PreviousCharacterStart(text_, firstShown_), text_.size()) <= room) {
        firstShown_ = PreviousCharacterStart(text_, firstShown_);
    }
}

// Call this after any change to the text, caret, focus or concealment; it works from the members
// as they stand. The stars are settled first because they change the widths that the scrolling and
// cutting measure.
void EditBoxFrame::ShowText() {
    if (textFrame_ == nullptr) return;
    // Stars while the box has no focus, or always when asked.
    if (ShowsStars()) {
        textFrame_->SetTextFlags(kTextPassword);
    } else {
        textFrame_->ClearTextFlags(kTextPassword);
    }
    KeepCaretVisible();
    // What fits from the first character shown.
    const float room = TextRoom();
    // Remembered so that PreDraw can tell when the layout has changed the room.
    shownRoom_ = room;
    std::size_t end = firstShown_;
    if (room > 0.0f) {
        while (end < text_.size() && WidthBetween(firstShown_, NextCharacterStart(text_, end)) <= room) {
            end = NextCharacterStart(text_, end);
        }
    } else {
        // Without a known room the whole text is handed over, to be fitted by a later call.
        end = text_.size();
    }
    const std::string shown = text_.substr(firstShown_, end - firstShown_);
    if (!textFrame_->HasText() || textFrame_->GetText(false) != shown) textFrame_->SetText(shown.c_str());
}

void EditBoxFrame::SetText(const char* const text, const bool notify) {
    // The copy is made before text_ changes, so SetMaxLength can pass in text_'s own characters.
    // Null counts as empty text.
    std::string next = CutToCharacters(text != nullptr ? text : "", maxLength_);
    // Compared after the cut, so a long text that shortens to the present one fires no event.
    const bool changed = next != text_;
    text_ = std::move(next);
    caret_ = anchor_ = text_.size();
    ShowText();
    if (changed && notify) {
        FrameEvent event(kEditTextChangedEvent);
        FireEvent(event);
    }
}

void EditBoxFrame::SetMaxLength(const std::int32_t length) {
    // Stored before SetText, which cuts to this value.
    maxLength_ = length;
    if (length > 0 && CountCharacters(text_) > static_cast<std::size_t>(length)) SetText(text_.c_str(), true);
}

void EditBoxFrame::SetConcealed(const bool concealed, const bool always) {
    concealed_ = concealed;
    alwaysConcealed_ = always;
    ShowText();
}

void EditBoxFrame::SetCaret(std::size_t at, const bool extendSelection) {
    at = Utf8BoundaryAtOrBefore(text_, at);
    caret_ = at;
    if (!extendSelection) anchor_ = at;
    // Restarting the blink keeps the caret lit while it is being moved.
    blinkClock_ = 0.0f;
    ShowText();
}

std::string EditBoxFrame::GetSelectedText() const {
    const std::size_t from = std::min(anchor_, caret_);
    return text_.substr(from, std::max(anchor_, caret_) - from);
}

// Leaves the caret and anchor together at the start of the gap, but neither refreshes the display
// nor tells listeners; callers follow it with TextEdited.
void EditBoxFrame::EraseSelection() {
    const std::size_t from = std::min(anchor_, caret_);
    text_.erase(from, std::max(anchor_, caret_) - from);
    caret_ = anchor_ = from;
}

void EditBoxFrame::TextEdited() {
    ShowText();
    blinkClock_ = 0.0f;
    FrameEvent event(kEditTextChangedEvent);
    FireEvent(event);
}

bool EditBoxFrame::InsertText(const std::string& text) {
    const std::size_t selected = CountCharacters(GetSelectedText());
    std::string fitted = text;
    if (maxLength_ > 0) {
        // Selected characters are about to go, so they free room: with a maximum of 8, a full text
        // and 3 selected, 5 are kept and 3 may come in. The comparison below prevents an unsigned
        // wrap when the text already exceeds the maximum.
        const std::size_t kept = CountCharacters(text_) - selected;
        const std::size_t room = static_cast<std::size_t>(maxLength_) > kept ? maxLength_ - kept : 0;
        fitted.resize(Utf8PrefixBytes(fitted, room));
    }
    // Tested before erasing, so an insertion that brings nothing leaves the selection in place.
    if (fitted.empty()) return false;
    EraseSelection();
    text_.insert(caret_, fitted);
    caret_ = anchor_ = caret_ + fitted.size();
    TextEdited();
    return true;
}

// A blink of 0.5 gives a cycle of one second: lit at a clock of 1.2, dark at 0.7. A blink of 0 or
// less keeps the caret steady.
bool EditBoxFrame::IsCaretLit() const {
    if (!HasStateBits(kControlFocused) || !IsEnabled()) return false;
    if (look_.cursorBlink <= 0.0f) return true;
    return std::fmod(blinkClock_, 2.0f * look_.cursorBlink) < look_.cursorBlink;
}

// Without Shift, Left and Right first collapse a selection to its near edge instead of stepping:
// with anchor 2 and caret 5, Left goes to 2 and Right to 5. With Shift the anchor stays and the
// selection grows or shrinks.
bool EditBoxFrame::EditWithKey(const std::uint32_t key) {
    const bool shift = IsModifierHeld(kKeyModifier0);
    switch (key) {
        case kKeyLeft:
            if (HasSelection() && !shift) {
                SetCaret(std::min(anchor_, caret_), false);
            } else {
                SetCaret(PreviousCharacterStart(text_, caret_), shift);
            }
            return true;
        case kKeyRight:
            if (HasSelection() && !shift) {
                SetCaret(std::max(anchor_, caret_), false);
            } else {
                SetCaret(NextCharacterStart(text_, caret_), shift);
            }
            return true;
        case kKeyHome:
            SetCaret(0, shift);
            return true;
        case kKeyEnd:
            SetCaret(text_.size(), shift);
            return true;
        case kKeyBackspace:
        case kKeyDelete:
            // With nothing selected, the anchor is moved over the neighbouring character, so both
            // keys share the erase below.
            if (!HasSelection()) {
                if (key == kKeyBackspace) {
                    anchor_ = PreviousCharacterStart(text_, caret_);
                } else {
                    anchor_ = NextCharacterStart(text_, caret_);
                }
            }
            // At the end of the text there may be nothing to take; the key still counts as
            // handled, but no event is fired.
            if (!HasSelection()) return true;
            EraseSelection();
            TextEdited();
            return true;
        default:
            return false;
    }
}

// Enter and Escape go to the box's listeners and stop here, so the base class sees them only when
// the box is disabled.
void EditBoxFrame::OnKeyDown(FrameKeyEvent& event) {
    if (IsEnabled()) {
        if (event.key == kKeyEnter || event.key == kKeyEscape) {
            FrameEvent told(event.key == kKeyEnter ? kEditEnterEvent : kEditEscapeEvent);
            FireEvent(told);
            return;
        }
        if (EditWithKey(event.key)) return;
    }
    ControlFrame::OnKeyDown(event);
}

void EditBoxFrame::OnKey65(FrameKeyEvent& event) {
    // A held key repeats its edit, but Enter and Escape speak once.
    if (IsEnabled() && EditWithKey(event.key)) return;
    ControlFrame::OnKey65(event);
}

// Here the event's key holds a character code. A character that no longer fits is dropped, yet the
// event is not passed on.
void EditBoxFrame::OnKey67(FrameKeyEvent& event) {
    if (!IsEnabled() || !HasStateBits(kControlFocused) || !IsTypedCharacter(event.key)) {
        ControlFrame::OnKey67(event);
        return;
    }
    std::string typed;
    AppendUtf8(typed, event.key);
    InsertText(typed);
}

// Offsets before firstShown_ give 0, so a selection that begins in the part scrolled away is drawn
// from the left edge.
float EditBoxFrame::OffsetX(const std::size_t offset) {
    GetTextFrame();
    return WidthBetween(firstShown_, offset);
}

// Without a rectangle the caret stays where it is. Otherwise the text frame's character index
// counts from the shown part, so it is converted to bytes and added to firstShown_.
std::size_t EditBoxFrame::OffsetAt(const float x) {
    UIRect rect;
    if (!GetRect(rect)) return caret_;
    TextFrame* const text = GetTextFrame();
    const float position = x - rect.left;
    // Left of the box a drag takes the caret into the text cut off there.
    if (position < 0.0f && firstShown_ > 0) return PreviousCharacterStart(text_, firstShown_);
    float left = 0.0f;
    const std::int32_t index = text->GetCharIndexAt(position, &left);
    const std::string rest = text_.substr(firstShown_);
    std::size_t at = firstShown_ + Utf8PrefixBytes(rest, static_cast<std::size_t>(std::max(index, 0)));
    // Past the middle of the character under the point the caret goes after it.
    if (at < text_.size()) {
        const float right = text->GetWidthOfChars(index + 1);
        // For a character reaching from 0.02 to 0.04, a point at 0.031 puts the caret after it and
        // one at 0.029 before it.
        if (position > (left + right) * 0.5f) at = NextCharacterStart(text_, at);
    }
    return at;
}

void EditBoxFrame::OnMouseDown(FrameMouseEvent& event) {
    ControlFrame::OnMouseDown(event);
    if (!IsEnabled()) return;
    // A plain press also sets the anchor, from which a following drag extends the selection.
    SetCaret(OffsetAt(event.x), IsModifierHeld(kKeyModifier0));
}

void EditBoxFrame::OnMouseMove(FrameMouseEvent& event) {
    ControlFrame::OnMouseMove(event);
    if (HasStateBits(kControlPushed) && IsEnabled()) SetCaret(OffsetAt(event.x), true);
}

void EditBoxFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ControlFrame::OnStateBitsChanged(changed);
    if ((changed & kControlFocused) == 0) return;
    blinkClock_ = 0.0f;
    // Gaining or losing focus can swap stars and text, whose widths differ, so the visible part
    // has to be fitted again.
    if (concealed_) ShowText();
}

bool EditBoxFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The room is first known, or changes, with the layout.
    if (textFrame_ != nullptr && std::fabs(TextRoom() - shownRoom_) > kLayoutTolerance) ShowText();
    // Wrapping each hour keeps the float small enough for short frame times to still add up.
    if (elapsedSeconds > 0.0f) blinkClock_ = std::fmod(blinkClock_ + elapsedSeconds, 3600.0f);
    if (marks_ == nullptr) {
        marks_ = platform::objects::RefPtr<LayoutFrame>::Adopt(new MarksFrame(*this));
        marks_->AddRef();
        SetFrameAllPoints(*marks_, *this, true);
        marks_->AddStyle(kFrameStyleMouseTransparent);
    }
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

// Bars are placed relative to the box's left and bottom edges, which the marks frame shares
// because it is anchored to all of the box's points.
void EditBoxFrame::DrawMarks(LayoutFrame& over) {
    UIRect rect;
    if (!GetRect(rect)) return;
    const float height = rect.Height();
    // Limiting the inset to half the height keeps a bar's top from falling below its bottom when
    // the border is thick.
    const float inset = std::min(look_.border, height * 0.5f);
    std::vector<FrameQuadMesh> meshes;
    const auto addBar = [&](const std::uint32_t colour, float left, float right) {
        // In a box 0.2 wide, a selection from 0.15 to 0.3 is drawn from 0.15 to 0.2. Clamping left
        // first matters, because it then serves as the lower bound for right and must not exceed
        // the width.
        left = std::clamp(left, 0.0f, rect.Width());
        right = std::clamp(right, left, rect.Width());
        if (right <= left) return;
        FrameQuadMesh mesh;
        mesh.texture = GetSolidColorTexture(colour);
        mesh.blendMode = 2;
        FrameQuad quad;
        quad.left = left;
        quad.right = right;
        quad.bottom = inset;
        quad.top = height - inset;
        mesh.quads.push_back(quad);
        meshes.push_back(std::move(mesh));
    };
    // Losing the focus hides the selection but does not clear it.
    if (HasSelection() && HasStateBits(kControlFocused)) {
        addBar(look_.selectionColour, OffsetX(std::min(anchor_, caret_)), OffsetX(std::max(anchor_, caret_)));
    }
    if (IsCaretLit()) {
        const float x = OffsetX(caret_);
        addBar(look_.cursorColour, x, x + kCaretWidth);
    }
    DrawFrameQuads(over, meshes, alpha());
}

}  // namespace tessera
