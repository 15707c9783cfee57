#pragma once
// Two small modeless dialogs that ask for one value on behalf of another window: a line of text,
// and a whole number in a range. The opener installs the close callback and reads the value there.

#include <cstddef>
#include <memory>
#include <string>

#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetEdit;
class WidgetStatic;
}  // namespace platform::toolkit

class ValueField;

class TextInputDialog final : public DialogBase {
  public:
    // Shown at once with the focus in the edit (id 12). A prompt that is a string reference shows
    // its text; an initial text is shown selected, so typing replaces it.
    TextInputDialog(platform::toolkit::WidgetWindow& owner, const char* prompt, std::size_t textLimit,
                    const char* initial, std::uint32_t style = platform::toolkit::kWindowStyleDialog);
    ~TextInputDialog() override;

    std::string GetText() const;
    // OK also for an empty text (the start); a flag equal to the stored one changes nothing.
    void SetAllowEmpty(bool allow);
    void UpdateOkButton();
    platform::toolkit::WidgetEdit& Edit() const { return *edit_; }
    platform::toolkit::WidgetStatic* Prompt() const { return prompt_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    platform::toolkit::WidgetEdit* edit_ = nullptr;
    platform::toolkit::WidgetStatic* prompt_ = nullptr;
    bool allowEmpty_ = true;
};

class NumberInputDialog final : public DialogBase {
  public:
    // 180 by 55; a title that is a string reference shows its text. Shown by the opener.
    NumberInputDialog(platform::toolkit::WidgetWindow& owner, int minimum, int maximum, const char* title);
    ~NumberInputDialog() override;

    int GetValue() const;
    // The value shown, the edit focused with its text selected.
    void SetValue(int value);
    ValueField& Field() const { return *field_; }

  private:
    std::unique_ptr<ValueField> field_;
};

}  // namespace tessera
