#pragma once
// The clickable model frame, the base of buttons, check boxes and text frames: it turns mouse,
// focus and hot-key notifications into a word of state bits, configured by a word of behaviour
// bits, and reports what happens as control events to the handlers registered on it.

#include <cstdint>

#include "ui/frames/model_frame.h"

namespace tessera {
class BackdropFrame;
class FileFrame;
}

namespace tessera {

// State bits.
inline constexpr std::uint32_t kControlEnabled = 0x01;
inline constexpr std::uint32_t kControlFocused = 0x02;
inline constexpr std::uint32_t kControlPushed = 0x04;
inline constexpr std::uint32_t kControlDragging = 0x08;
inline constexpr std::uint32_t kControlUnderMouse = 0x10;
inline constexpr std::uint32_t kControlChecked = 0x20;

// Behaviour bits.
inline constexpr std::uint32_t kControlShowHighlight = 0x01;
inline constexpr std::uint32_t kControlClickOnPress = 0x02;
inline constexpr std::uint32_t kControlSendRelease = 0x04;
inline constexpr std::uint32_t kControlDraggable = 0x08;
inline constexpr std::uint32_t kControlFocusHighlight = 0x10;
inline constexpr std::uint32_t kControlStateBackdrops = 0x20;
inline constexpr std::uint32_t kControlMouseOverHighlight = 0x40;
inline constexpr std::uint32_t kControlNeverFocus = 0x80;
inline constexpr std::uint32_t kControlKeepUpWhilePushed = 0x200;

// Control events.
inline constexpr std::uint32_t kControlClickEvent = 0x40090064u;
inline constexpr std::uint32_t kControlReleaseEvent = 0x40090065u;
inline constexpr std::uint32_t kControlEnterLeaveEvent = 0x40090066u;
inline constexpr std::uint32_t kControlDragEvent = 0x40090067u;
inline constexpr std::uint32_t kControlStateChangedEvent = 0x40090068u;
inline constexpr std::uint32_t kControlActivateEvent = 0x40090069u;
inline constexpr std::uint32_t kControlEvent6A = 0x4009006au;
inline constexpr std::uint32_t kControlForwardedMouseEvent = 0x4009006bu;

class ControlFrame;

// A click, a release, or the mouse entering (value 1) or leaving (value 0).
class ControlEvent : public FrameEvent {
  public:
    explicit ControlEvent(std::uint32_t eventCode) : FrameEvent(eventCode) {}
    std::uint32_t buttonMask = 0;
    std::int32_t value = 0;
    ControlFrame* control = nullptr;
};

// A word of bits whose forced bits always stay set.
struct ControlBits {
    std::uint32_t bits = 0;
    std::uint32_t forced = 0;
    // The bits that changed.
    std::uint32_t Set(std::uint32_t add);
    std::uint32_t Clear(std::uint32_t remove);
    bool Has(std::uint32_t all) const { return (bits & all) == all; }
};

class ControlFrame : public ModelFrame, protected platform::objects::EventListener {
  public:
    ControlFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // --- The control's own operations. ---
    // The control's reaction to a click; the click event is sent only when it answers true.
    virtual bool OnClick(const FrameMouseEvent& /*event*/) { return true; }
    virtual void OnStateBitsChanged(std::uint32_t changed);
    virtual void OnBehaviourBitsChanged(std::uint32_t changed);
    // Shows the highlights and the state backdrop the state and behaviours call for.
    virtual void UpdateVisuals();
    // The control's model file.
    virtual void SetControlFile(const char* fileName) { SetModelByName(fileName, kNoModelCamera); }
    // The class's own animation words; subclasses add theirs after these.
    const StringIntTable* GetAnimNameTable() override;
    static void FillAnimNameTable(StringIntTable& table);

    // The backdrop of a state (0 normal, 1 pushed, 2 disabled, 3 disabled and pushed), made
    // hidden over the whole control when missing and create is set; null for another state.
    BackdropFrame* GetStateBackdrop(bool create, int state);
    BackdropFrame* currentBackdrop() const { return currentBackdrop_; }
    // Highlight 0 shows with the focus, 1 under the mouse; made hidden over the control when
    // missing. Null for another kind.
    FileFrame* GetHighlightFrame(int kind);
    FileFrame* GetTextPart(int kind) { return GetHighlightFrame(kind); }
    void SetHighlightColor(std::uint32_t colour, int kind);
    // The control answers its own hot key with its activate event.
    void SetOwnHotKey(std::uint32_t key) { SetHotKey(key, this, 0, true); }

    void SetBehaviourBits(std::uint32_t bits);
    void ClearBehaviourBits(std::uint32_t bits);
    bool HasBehaviourBits(std::uint32_t bits) const { return behaviour_.Has(bits); }
    // These hide the layout frame's state word, which keeps its own name there.
    void SetStateBits(std::uint32_t bits);
    void ClearStateBits(std::uint32_t bits);
    bool HasStateBits(std::uint32_t bits) const { return state_.Has(bits); }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return state_.Has(kControlEnabled); }

    void AddAcceptedButtons(std::uint32_t bits) { acceptedButtons_ |= bits; }
    void RemoveAcceptedButtons(std::uint32_t bits) { acceptedButtons_ &= ~bits; }
    bool AcceptsButton(std::uint32_t bits) const { return (acceptedButtons_ & bits) != 0; }
    std::int32_t heldButton() const { return heldButton_; }

    // Registers the listener for the event when on, else removes it. The release and drag
    // handlers also turn behaviours 0x04 and 0x08 on, and off with the last one of their code.
    void SetHandler(std::uint32_t code, platform::objects::EventListener* listener, std::int32_t value, bool on);
    bool HasHandler(std::uint32_t code) const;
    void SetHotKey(std::uint32_t key, platform::objects::EventListener* listener, std::int32_t value, bool on);
    void ClearHotKey(platform::objects::EventListener* listener);

    void FireClick(std::uint32_t button);
    void FireRelease(std::uint32_t button);

    // --- Frame. ---
    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseUp(FrameMouseEvent& event) override;
    void OnMouseMove(FrameMouseEvent& event) override;
    void OnMouseCD(FrameMouseEvent& event) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnHotKey() override;
    // Sends event 0x4009006a.
    void OnPressEnded() override;
    bool TakeFocus(int direction, Frame* source) override;
    void OnLostFocus() override { ClearStateBits(kControlFocused); }
    void OnHide() override;
    bool HitTest(const FrameMouseEvent& event) override;
    void Detach() override;
    void OnRectChanging(const UIRect& newRect) override;
    void OnModelChanged(ModelInstance* instance) override;

  protected:
    ~ControlFrame() override;

    // Key-downs fired on the control reach its OnChildEvent.
    void ListenToOwnKeyDowns();
    // A key or the activate event acting as a click: OnClick with button 1 at the middle.
    bool ClickFromKey();
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void TakeFocusOnPress();
    void DropFocusIfHeld();
    void FireControlEvent(std::uint32_t code, std::uint32_t button, std::int32_t value);
    void FireMouseCopy(std::uint32_t code, const FrameMouseEvent& event);

    void UpdateHighlight(int kind, bool wanted, bool shown);
    void UpdateBackdrops();

    ControlBits behaviour_;
    ControlBits state_;
    platform::objects::RefPtr<FileFrame> highlights_[2];
    platform::objects::RefPtr<BackdropFrame> backdrops_[4];
    BackdropFrame* currentBackdrop_ = nullptr;
    std::int32_t heldButton_ = 0;
    std::uint32_t acceptedButtons_ = 1;
};

}  // namespace tessera
