#pragma once
// The main menu's online account dialog: first a progress (a model whose value follows the
// fraction, and the fraction as a percentage), then a second step with a text of its own, or an
// error. Each mode takes its title, text and button caption from definition strings. Its
// definition names its parts; one without a part does not open. While open it holds the
// interface's input. A definition may add a password box, shown in the second step only.

#include <cstdint>
#include <string>

#include "ui/frames/dialog_frame.h"

namespace tessera {

class EditBoxFrame;
class ModelFrame;
class TextFrame;

namespace account_dialog_names {
inline constexpr const char* kTitle = "AccountTitle";
inline constexpr const char* kSecondText = "AccountText";
inline constexpr const char* kProgressModel = "AccountProgress";
inline constexpr const char* kPercentage = "AccountPercentage";
inline constexpr const char* kAccept = "AccountAccept";
// Optional: the box the second step asks a password in (the main menu's login).
inline constexpr const char* kPasswordBox = "AccountPassword";
// Definition strings of the modes: mode n's title, text and button caption.
inline constexpr const char* kModeStrings[3][3] = {{"AccountProgressTitle", "", "AccountProgressButton"},
                                                   {"AccountStepTitle", "AccountStepText", "AccountStepButton"},
                                                   {"AccountErrorTitle", "AccountErrorText", "AccountErrorButton"}};
inline constexpr const char* kPercentagePattern = "%d%%";
// The percentage shown for a fraction, and the progress model's value for one.
inline constexpr float kDisplayScale = 100.0f;
inline constexpr float kModelScale = 1.0f;
}  // namespace account_dialog_names

class AccountDialog final : public DialogFrame {
  public:
    static constexpr int kProgressMode = 1;
    static constexpr int kStepMode = 2;
    static constexpr int kErrorMode = 3;

    explicit AccountDialog(Frame* parent) : DialogFrame(parent, 0, 0) {}

    // Takes its parts, enters the progress mode, gives its button the focus and holds the input.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void Detach() override;

    // 1 progress, 2 second step, 3 error; the mode shown again changes nothing.
    void SetMode(int mode);
    int mode() const { return mode_; }
    // A fraction outside 0..1 is ignored.
    void SetProgress(float fraction);
    float GetProgress() const { return progress_; }
    void SetValue(std::int32_t value) { value_ = value; }
    std::int32_t value() const { return value_; }
    // The second text in place of its mode's (a message about the step or the error).
    void SetSecondText(const std::string& text);
    // The password box (null when the definition has none), its text and emptying it.
    EditBoxFrame* passwordBox() const { return passwordBox_; }
    std::string password() const;
    void ClearPassword();

  protected:
    ~AccountDialog() override = default;

  private:
    void SetTexts(int mode);

    int mode_ = 0;
    std::int32_t value_ = 1;
    float progress_ = 0.0f;
    TextFrame* title_ = nullptr;
    TextFrame* text_ = nullptr;
    ModelFrame* model_ = nullptr;
    TextFrame* percentage_ = nullptr;
    ControlFrame* accept_ = nullptr;
    EditBoxFrame* passwordBox_ = nullptr;
};

}  // namespace tessera
