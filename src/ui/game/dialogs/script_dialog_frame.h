#pragma once
// The dialog a game script shows to a player: a box with an optional title and a column of
// buttons. What it shows and what a click does belong to the script's dialog agent; the frame
// lays the dialog out and tells the agent which button was clicked. Every button reaches the
// agent, however many the script gave it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/dialog_frame.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/modal/modal_frame_mode.h"

namespace tessera {

class ControlFrame;
class TextFrame;

namespace script_dialog_names {
inline constexpr const char* kDefinition = "ScriptDialogFrame";
inline constexpr const char* kButtonDefinition = "ScriptDialogButton";
inline constexpr const char* kTitle = "ScriptDialogTitle";
inline constexpr const char* kButtonText = "ScriptDialogButtonText";
// Game constants of [Interface].
inline constexpr const char* kSection = "Interface";
inline constexpr const char* kMarginKey = "ScriptDialogMargin";
inline constexpr const char* kButtonGapKey = "ScriptDialogButtonGap";
inline constexpr const char* kTitleExtraKey = "ScriptDialogTitleExtra";
inline constexpr const char* kFirstButtonKey = "ScriptDialogFirstButtonOffset";
inline constexpr const char* kHeightUnitKey = "ScriptDialogHeightUnit";
inline constexpr const char* kCentringKey = "ScriptDialogCentring";
}  // namespace script_dialog_names

// A click on button i posts this code plus i.
inline constexpr std::int32_t kScriptDialogFirstButton = 0xF0103;
// What the dialog tells its listeners (the interface's modal frame mode, which holds the
// interface while the dialog shows): a button was clicked and the dialog hid, or the dialog was
// closed without a click.
inline constexpr std::uint32_t kScriptDialogClickedEvent = kModalFrameDoneEvent;
inline constexpr std::uint32_t kScriptDialogClosedEvent = kModalFrameCancelledEvent;

// The script's side of a dialog (the game state's dialog agent).
class ScriptDialogAgent {
  public:
    // Gives the dialog its title and buttons (SetTitle, AddButtonFromDefinition).
    virtual void FillDialog(class ScriptDialogFrame& frame) = 0;
    virtual void ButtonClicked(int index) = 0;
    // Whether the agent is still in the game; a click while it is gone only closes the dialog.
    virtual bool IsLive() const = 0;
    // 0: the dialog was closed.
    virtual void ShowValue(int value) = 0;

  protected:
    ~ScriptDialogAgent() = default;
};

struct ScriptDialogLayout {
    float margin = 0.0f;
    float buttonGap = 0.0f;
    float titleExtra = 0.0f;
    float firstButtonOffset = 0.0f;
    float heightUnit = 0.0f;
    float centring = 0.5f;
};
ScriptDialogLayout LoadScriptDialogLayout();

// The dialog's height and the title's drop from the dialog's top: at least two height units,
// else the content raised to a whole number of units with the content centred in it.
struct ScriptDialogSize {
    float height = 0.0f;
    float titleDrop = 0.0f;
};
ScriptDialogSize MeasureScriptDialog(const ScriptDialogLayout& layout, float titleHeight, bool hasTitle,
                                     float buttonHeight, int buttons);

class ScriptDialogFrame final : public DialogFrame {
  public:
    explicit ScriptDialogFrame(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    void SetAgent(ScriptDialogAgent* agent) { agent_ = agent; }
    void SetTitle(const char* text, bool relayout);
    bool AddButtonFromDefinition(const char* text, std::uint32_t hotKey, bool relayout);
    void ClearButtons(bool clearTitle);
    // Rebuilds the dialog from its agent, lays it out and shows it.
    void ShowDialog();
    // Tells the agent the dialog closed and lets go of it; the listeners hear the close.
    void CloseDialog();
    // A button's code: the agent hears of the click, the dialog hides and its listeners hear
    // that it was clicked.
    int HandleEvent(std::int32_t code);

    std::size_t buttonCount() const { return buttons_.size(); }
    ControlFrame* button(std::size_t index) const { return buttons_[index].Get(); }
    const std::string& title() const { return titleText_; }

  protected:
    ~ScriptDialogFrame() override;

  private:
    void AddButton(ControlFrame& button, std::uint32_t hotKey);

    // The buttons' clicks and hot keys (the dialog base hears its own buttons).
    DialogActionListener<ScriptDialogFrame> listener_{*this};
    ScriptDialogAgent* agent_ = nullptr;
    TextFrame* titleFrame_ = nullptr;
    std::string titleText_;
    std::vector<platform::objects::RefPtr<ControlFrame>> buttons_;
    ScriptDialogLayout layout_;
};

// A dialog from its definition over the parent (the world view), frame level 500.
platform::objects::RefPtr<ScriptDialogFrame> CreateScriptDialogFrame(Frame& parent);

}  // namespace tessera
