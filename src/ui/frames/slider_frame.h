#pragma once
// A control holding a value within a range, moved in steps by its thumb button. A press or drag
// along the slider sets the value at the point (a press on the thumb drags it from where it was
// gripped), the wheel and the arrow keys move it a step, Home and End to its ends; the thumb sits
// where the value lies along the slider. A vertical slider's values grow upwards.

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
    virtual void SetOrientation(std::int32_t orientation);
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
    float ValueAt(float x, float y);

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
    // The stretch the value runs along: the whole slider here.
    virtual bool GetTrackRect(UIRect& out) { return GetRect(out); }
    // Moves the value by whole steps (a negative count goes down).
    void MoveBySteps(float steps);
    float Snapped(float value) const;
    // With it the thumb stays wholly inside the track: its centre travels the track less its own
    // length, and the values map onto that shorter travel.
    bool keepThumbInside_ = false;
    bool thumbStale_ = true;

  private:
    void OnMouseMoveWhilePushed(const FrameMouseEvent& event);
    bool MoveWithKey(std::uint32_t key);
    void PlaceThumb();
    // Where a point lies along the track, less the half thumb travel kept free at each end.
    float FractionAt(float x, float y);
    float ThumbLength() const;

    std::string file_;
    float minimum_ = 0.0f;
    float maximum_ = 10.0f;
    float step_ = 1.0f;
    float value_ = 5.0f;
    std::int32_t orientation_ = kSliderHorizontal;
    platform::objects::RefPtr<ButtonFrame> thumb_;
    // How far from the thumb's centre a press on the thumb took it, so a drag keeps that grip.
    float grip_ = 0.0f;
    // The track the thumb was last placed along.
    UIRect placedTrack_;
};

}  // namespace tessera
