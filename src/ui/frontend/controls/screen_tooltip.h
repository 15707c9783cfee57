#pragma once
// The front end's one tooltip: a bordered box of text placed beside the control under the
// pointer, kept inside the interface space. Made on the first request under the screen manager.

#include "ui/frames/layout_frame.h"

namespace tessera {

class BackdropFrame;
class TextFrame;

class ScreenTooltipFrame final : public LayoutFrame {
  public:
    static constexpr std::int32_t kFrameId = 9500;
    // The interface space the box stays inside.
    static constexpr float kSpaceWidth = 0.8f;
    static constexpr float kSpaceHeight = 0.6f;

    explicit ScreenTooltipFrame(Frame* parent);

    void SetOwner(FrameLayout* owner) { owner_ = owner; }
    FrameLayout* owner() const { return owner_; }
    TextFrame& text() const { return *text_; }
    // Sizes the box to the text, then places it when shown.
    void FitToText();
    void OnShow() override;
    // Places the box beside the owner now.
    void PlaceBesideOwner();

  protected:
    ~ScreenTooltipFrame() override;

  private:
    FrameLayout* owner_ = nullptr;
    platform::objects::RefPtr<TextFrame> text_;
    platform::objects::RefPtr<BackdropFrame> backdrop_;
    bool positionPending_ = false;
};

// Nothing for a null text; the control becomes the owner.
void ShowScreenTooltip(const char* text, FrameLayout* control);
// Hides the tooltip only when the control owns it.
void HideScreenTooltip(const FrameLayout* control);
// The shared tooltip, or none before the first show.
ScreenTooltipFrame* GetScreenTooltip();
void ReleaseScreenTooltip();

}  // namespace tessera
