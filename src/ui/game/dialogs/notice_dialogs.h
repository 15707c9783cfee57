#pragma once
// The game's small notices: the end-of-game dialog (a result message with up to three buttons)
// and the notice with one button. The dialog modes that open them fill them and hear their
// buttons.

#include <cstdint>

#include "ui/frames/dialog_frame.h"
#include "ui/game/dialogs/dialog_texts.h"

namespace tessera {

class ControlFrame;
class TextFrame;

namespace notice_names {
inline constexpr const char* kEndGameDefinition = "EndGameDialog";
inline constexpr const char* kEndGameText = "EndGameText";
inline constexpr const char* kOptionButton1 = "EndGameOption1";
inline constexpr const char* kOptionButton2 = "EndGameOption2";
inline constexpr const char* kEndButton = "EndGameEnd";
inline constexpr const char* kOptionLabel1 = "EndGameOption1Text";
inline constexpr const char* kOptionLabel2 = "EndGameOption2Text";
inline constexpr const char* kNoticeDefinition = "NoticeDialog";
inline constexpr const char* kNoticeText = "NoticeDialogText";
inline constexpr const char* kNoticeButton = "NoticeDialogButton";
// The message strings of the types 0 to 3 (3: without and with the game's condition) and the
// option buttons' labels.
inline constexpr const char* kMessages[] = {"EndGameMessage0", "EndGameMessage1", "EndGameMessage2",
                                            "EndGameMessage3"};
inline constexpr const char* kMessage3Condition = "EndGameMessage3Condition";
inline constexpr const char* kSecondLabel = "EndGameSecondLabel";
inline constexpr const char* kFirstLabel = "EndGameFirstLabel";
inline constexpr const char* kOption2Label = "EndGameOption2Label";
// Game constants of [Interface]: the dialog's height per option button and without any.
inline constexpr const char* kSection = "Interface";
inline constexpr const char* kHeightStepKey = "EndGameHeightStep";
inline constexpr const char* kHeightBaseKey = "EndGameHeightBase";
}  // namespace notice_names

// The end-of-game dialog ended the game itself (its second option) and closed.
inline constexpr std::uint32_t kEndGameClosedEvent = 0x40100066u;

// Which option buttons a type of end-of-game dialog shows (options: the caller lets them).
struct EndGameButtons {
    bool first = false;
    bool second = false;
};
EndGameButtons EndGameButtonsOf(int type, bool options);

class EndGameDialog final : public DialogFrame {
  public:
    explicit EndGameDialog(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // The message of the type (text replaces it when given), the type's option buttons stacked
    // under it, the end button last, and the height for the buttons shown.
    void Setup(int type, const char* text, bool secondLabel, bool options, bool gameCondition = false);
    void EnableButtons(bool enable);
    // Action 0 (the second option): the game ends and the dialog closes.
    int HandleEvent(std::int32_t action);

    TextFrame* messageText() const { return messageText_; }
    ControlFrame* optionButton(int index) const { return index == 0 ? optionButton1_ : optionButton2_; }
    ControlFrame* endButton() const { return endButton_; }

  protected:
    ~EndGameDialog() override;

  private:
    DialogActionListener<EndGameDialog> actions_{*this};
    TextFrame* messageText_ = nullptr;
    ControlFrame* optionButton1_ = nullptr;
    ControlFrame* optionButton2_ = nullptr;
    ControlFrame* endButton_ = nullptr;
    TextFrame* label1_ = nullptr;
    TextFrame* label2_ = nullptr;
};

class NoticeDialog final : public DialogFrame {
  public:
    explicit NoticeDialog(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void SetText(const char* text);
    void EnableButton(bool enable);
    TextFrame* messageText() const { return messageText_; }

  protected:
    ~NoticeDialog() override = default;

  private:
    TextFrame* messageText_ = nullptr;
    ControlFrame* okButton_ = nullptr;
};

}  // namespace tessera
