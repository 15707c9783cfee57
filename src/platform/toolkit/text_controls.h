#pragma once
// Controls that show or take text: the static label and the one-line edit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

class WidgetStatic final : public Control {
  public:
    // Option 0: a single line whose end is cut off rather than wrapped.
    void SetOption(int option) { option_ = option; }
    int Option() const { return option_; }
    // 0 left, 1 centre, 2 right.
    void SetAlignment(int alignment) { alignment_ = alignment; }
    int Alignment() const { return alignment_; }
    // ARGB of the text; 0 the theme's.
    void SetTextColor(std::uint32_t argb) { textColor_ = argb; }
    std::uint32_t TextColor() const { return textColor_; }

  private:
    friend class WidgetWindow;
    WidgetStatic(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kStatic, id, style) {}
    int option_ = 1;
    int alignment_ = 0;
    std::uint32_t textColor_ = 0;
};

// Character classes of the edit's filter.
enum CharClass : int {
    kCharLetters = 0x1,
    kCharDigits = 0x2,
    kCharSign = 0x4,
    kCharDecimalPoint = 0x8,
    kCharUnderscore = 0x20,
};

// Reports kind 2 whenever its text changes (typed or set) and kind 14 when it loses the focus.
class WidgetEdit final : public Control {
  public:
    void SetText(std::string_view text) override;
    // At most this many characters (0: no limit); a longer text is cut.
    void SetTextLimit(std::size_t limit);
    std::size_t TextLimit() const { return limit_; }
    void EnableCharFilter(bool on) { filterOn_ = on; }
    void SetCharFilter(int classes) { filterClasses_ = classes; }
    int CharFilter() const { return filterOn_ ? filterClasses_ : 0; }
    // Whether the filter lets the character in.
    bool Accepts(char character) const;
    void SelectAll();
    void Select(std::size_t begin, std::size_t end);
    std::size_t SelectionBegin() const { return selBegin_; }
    std::size_t SelectionEnd() const { return selEnd_; }
    // Replaces the selection by the text's accepted characters, within the limit.
    void ReplaceSelection(std::string_view text);

    // The person types: each accepted character replaces the selection and reports a change.
    void UserType(std::string_view characters);
    // The person's editing replaced the whole text (the drawing's edit buffer).
    void UserSetText(std::string_view text);

  private:
    friend class WidgetWindow;
    WidgetEdit(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kEdit, id, style) {}
    void OnFocusLost() override;
    std::string Filtered(std::string_view text) const;

    std::size_t limit_ = 0;
    bool filterOn_ = false;
    int filterClasses_ = 0;
    std::size_t selBegin_ = 0;
    std::size_t selEnd_ = 0;
};

}  // namespace tessera::platform::toolkit
