#pragma once
// A control that takes a line of text: its text part shows it, concealed as stars when asked,
// at most a maximum number of characters long. With the focus it takes typed characters at a
// blinking caret, moves the caret with the arrows, Home and End (Shift selects), deletes with
// Backspace and Delete, and tells its listeners of Enter and Escape; a press places the caret at
// the character under the mouse and a drag selects. A text longer than the box scrolls sideways
// by whole characters to keep the caret in view.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/frames/control_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

// Sent when the text changes (with notify set).
inline constexpr std::uint32_t kEditTextChangedEvent = 0x400d0064u;
inline constexpr std::uint32_t kEditEnterEvent = 0x400d0065u;
inline constexpr std::uint32_t kEditEscapeEvent = 0x400d0066u;

class EditBoxFrame : public ControlFrame {
  public:
    static EditBoxFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    EditBoxFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Cut to the maximum length (whole characters); notify fires the text-changed event. The
    // caret goes to the end.
    void SetText(const char* text, bool notify);
    const std::string& GetText() const { return text_; }
    // 0 or less takes any length; a shorter maximum cuts the text.
    void SetMaxLength(std::int32_t length);
    std::int32_t maxLength() const { return maxLength_; }
    TextFrame* GetTextFrame();

    // The values a definition gives: kept for the box's drawing and editing.
    struct Look {
        float border = 0.0f;
        float textOffset[2] = {0.0f, 0.0f};
        std::uint32_t textColour = 0xFFFFFFFFu;
        std::uint32_t selectionColour = 0x800000FFu;
        std::uint32_t cursorColour = 0xFFFFFFFFu;
        float cursorBlink = 0.5f;
    };
    Look& look() { return look_; }
    // Concealed shows stars while the box has no focus; always concealed shows them throughout.
    void SetConcealed(bool concealed, bool always);
    bool concealed() const { return concealed_; }
    bool alwaysConcealed() const { return alwaysConcealed_; }

    // Caret and selection as byte offsets into the text; the selection runs between the anchor
    // and the caret.
    std::size_t caret() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    void SetCaret(std::size_t at, bool extendSelection);
    std::string GetSelectedText() const;
    // Replaces the selection (or inserts at the caret) within the maximum length; false when
    // nothing fitted.
    bool InsertText(const std::string& text);
    // Whether the caret shows now (focused, and in the lit half of its blink).
    bool IsCaretLit() const;

    // --- Input and drawing. ---
    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseMove(FrameMouseEvent& event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    void OnKey67(FrameKeyEvent& event) override;
    bool WantsPlainKeys() override { return true; }
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnStateBitsChanged(std::uint32_t changed) override;

  protected:
    ~EditBoxFrame() override = default;

  private:
    class MarksFrame;
    // The selection and the caret, drawn by a child over the box's backdrops.
    void DrawMarks(LayoutFrame& over);
    void ShowText();
    bool ShowsStars() const;
    // The shown width of the text's bytes `from` to `to`.
    float WidthBetween(std::size_t from, std::size_t to) const;
    // The width the text may take inside the border.
    float TextRoom() const;
    void KeepCaretVisible();
    // True when the key was an editing key.
    bool EditWithKey(std::uint32_t key);
    void EraseSelection();
    bool HasSelection() const { return anchor_ != caret_; }
    void TextEdited();
    // The caret offset nearest to a point's x.
    std::size_t OffsetAt(float x);
    // Distance from the box's left edge to where the text's character `offset` begins.
    float OffsetX(std::size_t offset);

    platform::objects::RefPtr<TextFrame> textFrame_;
    platform::objects::RefPtr<LayoutFrame> marks_;
    std::string text_;
    std::int32_t maxLength_ = 0;
    Look look_;
    bool concealed_ = false;
    bool alwaysConcealed_ = false;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    // The byte where the shown part of a text too long for the box begins.
    std::size_t firstShown_ = 0;
    // The room the shown part was fitted to.
    float shownRoom_ = -1.0f;
    float blinkClock_ = 0.0f;
};

}  // namespace tessera
