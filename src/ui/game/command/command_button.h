#pragma once
// The square button of the console that issues a command. It shows its entry's icon (the hot key
// letter on a plain square while no icon image loads), a number in its corner, a highlight, a
// cooldown shade and a marker, and its tooltip while the pointer is over it. It sends nothing
// itself: a click becomes a command button event, with the slot the pressed mouse button picks,
// handed to the owner's listener (the interface root, which gives it to the current input mode).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/button_frame.h"
#include "ui/game/command/command_entry.h"

namespace tessera {

class FileFrame;
class TextFrame;
class TooltipFrame;

// What the buttons ask of the panel that holds them.
class CommandButtonHost {
  public:
    virtual ~CommandButtonHost() = default;
    virtual TooltipFrame* SimpleTooltip() = 0;
    virtual TooltipFrame* DetailedTooltip() = 0;
    // The user's detailed-tooltips option; 0 picks the simple frame.
    virtual bool DetailedTooltips() const = 0;
    // Tooltips show only while the interface is shown.
    virtual bool InterfaceShown() const = 0;
};

class CommandButton final : public ButtonFrame {
  public:
    static constexpr float kSize = 0.038f;
    // How far the icon shrinks on each side while pressed, as a part of the button's size.
    static constexpr float kPressedInset = 0.05f;
    static constexpr float kPressedNumberX = -0.0005f;
    static constexpr float kPressedNumberY = 0.0005f;

    // Holds one reference for the caller. With ownsEntry the button has a private entry.
    static CommandButton* Create(Frame* parent, bool ownsEntry, CommandButtonHost* host);
    CommandButton(Frame* parent, bool ownsEntry, CommandButtonHost* host);

    // The card lends an entry (null takes it back); an owned entry stays.
    void SetEntry(CommandEntry* entry);
    CommandEntry* entry() const { return entry_; }
    // The click's receiver and value.
    void SetClickListener(platform::objects::EventListener* listener) { listener_ = listener; }

    // The entry's setters, then the shown tooltip is filled again.
    void SetFullTooltip(const char* title, const char* secondLine, std::int32_t c1, std::int32_t c2, std::int32_t c3);
    void SetShortTooltip(const char* title, std::int32_t value);
    void SetDescription(const char* text);
    void SetHotKey(std::int32_t key);
    void RefreshTooltip();

    void SetIcon(const char* name);
    // The plain square's colour: the usable look or the greyed one.
    void SetUsable(bool usable);
    bool usable() const { return usable_; }
    void SetNumber(std::int32_t n);
    void ShowNumber(bool show);
    void SetHighlight(bool on);
    void ShowMarker(bool on);
    void StartCooldown();
    void HideCooldown();
    void ClearAbility();
    bool cooldownShown() const { return cooldownShown_; }
    // 0 none, 1 the simple frame, 2 the detailed one.
    int tooltipShown() const { return tooltipShown_; }
    FileFrame* numberLabel() const { return numberFrame_.Get(); }
    bool hasNumberLabel() const { return numberFrame_ != nullptr; }
    TextFrame* caption() const { return caption_.Get(); }
    // Shown only while its image loads.
    FileFrame* icon() const { return icon_.Get(); }

    bool OnClick(const FrameMouseEvent& event) override;
    void OnStateBitsChanged(std::uint32_t changed) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Detach() override;

  protected:
    ~CommandButton() override;

  private:
    void ShowTooltip();
    void FillTooltip(TooltipFrame& frame) const;
    void PlaceNumber();
    void PlaceIcon();
    // The part of the cooldown still to run, 0 when none runs.
    float CooldownShare();
    void ShowIcon();

    CommandButtonHost* host_ = nullptr;
    std::unique_ptr<CommandEntry> owned_;
    CommandEntry* entry_ = nullptr;
    platform::objects::EventListener* listener_ = nullptr;
    int tooltipShown_ = 0;
    bool usable_ = true;
    // The pictures SetIcon chose: the icon (or the default picture) and its disabled variant.
    std::string iconName_;
    std::string disabledIconName_;
    bool cooldownShown_ = false;
    bool pressedLook_ = false;
    platform::objects::RefPtr<FileFrame> square_;
    platform::objects::RefPtr<FileFrame> icon_;
    platform::objects::RefPtr<TextFrame> caption_;
    platform::objects::RefPtr<FileFrame> numberFrame_;
    platform::objects::RefPtr<TextFrame> numberText_;
    platform::objects::RefPtr<FileFrame> cooldown_;
    platform::objects::RefPtr<FileFrame> marker_;
    platform::objects::RefPtr<FileFrame> highlight_;
};

}  // namespace tessera
