/*
 * Keeps a short text and shows it as the screen tooltip when the pointer enters the frame; leaving
 * or destroying the frame hides it.
 */
#include "ui/frontend/online/tooltip_text_frame.h"

#include "ui/frontend/controls/screen_tooltip.h"

namespace tessera {

TooltipTextFrame::TooltipTextFrame(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

TooltipTextFrame::~TooltipTextFrame() {
    // A tooltip must not outlive the frame it was shown for.
    HideScreenTooltip(this);
}

void TooltipTextFrame::SetText(const char* const text) {
    text_ = text != nullptr ? std::string(text).substr(0, kMaxText) : std::string();
}

void TooltipTextFrame::OnMouseEnter() {
    LayoutFrame::OnMouseEnter();
    // A text set while the pointer is already inside shows at the next enter.
    if (!text_.empty()) ShowScreenTooltip(text_.c_str(), this);
}

void TooltipTextFrame::OnMouseLeave() {
    LayoutFrame::OnMouseLeave();
    HideScreenTooltip(this);
}

}  // namespace tessera
