#pragma once
// Buttons click from the mouse, the space key, key code 513 and their hot key; check boxes toggle
// their checked bit on a click and report the new state instead of a click. Both show their state
// by playing animation tokens on their model.

#include <cstdint>
#include <vector>

#include "ui/frames/control_frame.h"
#include "ui/frames/frame_keys.h"

namespace tessera {

// Animation tokens.
inline constexpr std::uint32_t kAnimHighlighted = 100;
inline constexpr std::uint32_t kAnimDisabled = 101;
inline constexpr std::uint32_t kAnimUp = 102;
inline constexpr std::uint32_t kAnimDown = 103;
inline constexpr std::uint32_t kAnimCheckPushed = 104;

inline constexpr std::uint32_t kCheckChangedEvent = 0x400c0064u;

class ButtonFrame : public ControlFrame {
  public:
    // Holds one reference for the caller.
    static ButtonFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ButtonFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Every key-down is swallowed; space and 513 click with button 1 whatever OnClick answers.
    int OnChildEvent(FrameEvent& event) override;
    void UpdateVisuals() override;
    // The tokens UpdateVisuals plays.
    std::vector<std::uint32_t> AnimationTokens() const;
    const StringIntTable* GetAnimNameTable() override;
    static void FillAnimNameTable(StringIntTable& table);

  protected:
    ~ButtonFrame() override = default;
};

// Carries the new checked state (1 or 0) in value.
class CheckBoxFrame : public ControlFrame {
  public:
    static CheckBoxFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    CheckBoxFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Toggles the checked bit and reports it; never lets the click event go.
    bool OnClick(const FrameMouseEvent& event) override;
    // Only space and the activate event; other keys are not handled.
    int OnChildEvent(FrameEvent& event) override;
    void UpdateVisuals() override;
    std::vector<std::uint32_t> AnimationTokens() const;
    const StringIntTable* GetAnimNameTable() override;
    static void FillAnimNameTable(StringIntTable& table);

    // Registers the listener of the check-changed event (value: what it hears it with), or with
    // on false removes it.
    void SetCheckHandler(platform::objects::EventListener* listener, std::int32_t value, bool on) {
        SetHandler(kCheckChangedEvent, listener, value, on);
    }
    void FireCheckChanged();
    bool IsChecked() const { return HasStateBits(kControlChecked); }
    // The check mark (enabled set) or the disabled one, made hidden over the box when missing.
    FileFrame* GetCheckMark(bool enabled);

  protected:
    ~CheckBoxFrame() override = default;

  private:
    void ShowCheckMarks();

    platform::objects::RefPtr<FileFrame> marks_[2];  // enabled, disabled
};

}  // namespace tessera
