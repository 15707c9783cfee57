#pragma once
// The main menu's dialog showing one message with an accept button. Its definition names the
// panel, the text and the button; a definition without one of them does not open.

#include <cstdint>

#include "ui/frames/dialog_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

// The names the dialog's definition gives its parts.
inline constexpr const char* kMessageDialogPanel = "MenuMessagePanel";
inline constexpr const char* kMessageDialogText = "MenuMessageText";
inline constexpr const char* kMessageDialogAccept = "MenuMessageAccept";

class MenuMessageDialog final : public DialogFrame {
  public:
    MenuMessageDialog(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : DialogFrame(parent, creationValue, orderValue) {}

    // Null keeps the text shown.
    void SetText(const char* text);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    TextFrame* textFrame() const { return text_; }

  protected:
    ~MenuMessageDialog() override = default;

  private:
    Frame* panel_ = nullptr;
    TextFrame* text_ = nullptr;
};

}  // namespace tessera
