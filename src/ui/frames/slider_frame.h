#pragma once
// A control holding a value within a range, moved in steps by its thumb button; the scroll bar
// is a slider with a button at each end. A press or drag along the slider sets the value at the
// point, the wheel and the arrow keys move it a step, Home and End to its ends; the thumb sits
// where the value lies along the slider.

#include <cstdint>
#include <string>

#include "ui/frames/button_frame.h"

namespace tessera {

inline constexpr std::uint32_t kSliderValueChangedEvent = 0x400e0064u;
inline constexpr std::int32_t kSliderHorizontal = 0;
inline constexpr std::int32_t kSliderVertical = 1;

class SliderFrame : public ControlFrame {
  public:
    static SliderFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    SliderFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    void SetFile(const char* fileName) { file_ = fileName != nullptr ? fileName : ""; }
    const std::string& file() const { return file_; }
    void SetMinimum(float minimum);
    void SetMaximum(float maximum);
    // A step is a distance: its sign is dropped.
    void SetStep(float step);
    void SetOrientation(std::int32_t orientation);
    // Kept within the range (the maximum wins when the range is reversed); notify fires the
    // value-changed event when the value changed.
    void SetValue(float value, bool notify);

    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    float step() const { return step_; }
    float value() const { return value_; }
    std::int32_t orientation() const { return orientation_; }
    // Made over the slider on first use.
    ButtonFrame* GetThumbPart();
    // Where the value lies between the minimum (0) and the maximum (1); 0 for an empty range.
    float GetFraction() const;
    // The value at a point of the interface (on the slider's length, snapped to the step).
    float ValueAt(float x, float y) const;

    // --- Input and drawing. ---
    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseMove(FrameMouseEvent& event) override;
    void OnMouseCD(FrameMouseEvent& event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void OnRectChanging(const UIRect& newRect) override;

  protected:
    ~SliderFrame() override = default;
    // Brings the value back into the range after a change of it.
    void Refresh();
    ButtonFrame* MakeButtonPart(platform::objects::RefPtr<ButtonFrame>& slot);
    // Whether the thumb is moved to the value's place (scroll bars keep their own layout).
    virtual bool PlacesThumb() const { return true; }

  private:
    bool MoveWithKey(std::uint32_t key);
    float Snapped(float value) const;
    void PlaceThumb();

    std::string file_;
    float minimum_ = 0.0f;
    float maximum_ = 10.0f;
    float step_ = 1.0f;
    float value_ = 5.0f;
    std::int32_t orientation_ = kSliderHorizontal;
    platform::objects::RefPtr<ButtonFrame> thumb_;
    bool thumbStale_ = true;
};

class ScrollBarFrame : public SliderFrame {
  public:
    static ScrollBarFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ScrollBarFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    void SetTrackFile(const char* fileName) { track_ = fileName != nullptr ? fileName : ""; }
    void SetThumbFile(const char* fileName) { thumbFile_ = fileName != nullptr ? fileName : ""; }
    const std::string& trackFile() const { return track_; }
    const std::string& thumbFile() const { return thumbFile_; }
    // The buttons at the start (0) and the end (1) of the bar, made on first use; null for
    // another index.
    ButtonFrame* GetButtonPart(int index);

  protected:
    ~ScrollBarFrame() override = default;
    bool PlacesThumb() const override { return false; }

  private:
    std::string track_;
    std::string thumbFile_;
    platform::objects::RefPtr<ButtonFrame> buttons_[2];
};

}  // namespace tessera
