/*
 * Connects code that knows widgets only as handles to the toolkit's controls, letting it ask a
 * widget's size and state and put a picture into it. Each handle is turned back into a control,
 * and its runtime type decides whether it can hold an image. Pixels pass through ArgbWidgetImage,
 * which copies them into the toolkit's byte order.
 */
#include "editor/dialogs/controls/toolkit_image_slots.h"

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/pictures.h"

namespace tessera {
namespace {

using platform::toolkit::Control;
using platform::toolkit::ToolkitImage;
using platform::toolkit::WidgetBitmapButton;
using platform::toolkit::WidgetPicture;

// The cast is unchecked, so the handle must have been made from a Control.
Control* AsControl(const WidgetHandle widget) {
    return static_cast<Control*>(widget);
}

bool HasImageSlot(const Control* control) {
    return dynamic_cast<const WidgetPicture*>(control) != nullptr ||
           dynamic_cast<const WidgetBitmapButton*>(control) != nullptr;
}

// A null control or one of another type matches neither cast, and the image is dropped.
void PutImage(Control* control, std::shared_ptr<const ToolkitImage> image) {
    if (auto* picture = dynamic_cast<WidgetPicture*>(control)) {
        picture->SetImage(std::move(image));
    } else if (auto* button = dynamic_cast<WidgetBitmapButton*>(control)) {
        button->SetImage(std::move(image));
    }
}

}  // namespace

bool ToolkitImageSlots::ImageSize(const WidgetHandle widget, int& width, int& height) {
    const Control* const control = AsControl(widget);
    // The outputs stay untouched on this path, but a control with an empty area returns false
    // after they are written.
    if (control == nullptr || !HasImageSlot(control)) return false;
    width = control->Bounds().width;
    height = control->Bounds().height;
    return width > 0 && height > 0;
}

void ToolkitImageSlots::SetImage(const WidgetHandle widget, const int width, const int height,
                                 const std::uint32_t* const pixels) {
    // A size of 0 or less, or null pixels, gives a null image, which has the same effect as
    // ResetImage.
    PutImage(AsControl(widget), ArgbWidgetImage(width, height, pixels));
}

void ToolkitImageSlots::ResetImage(const WidgetHandle widget) {
    PutImage(AsControl(widget), nullptr);
}

bool ToolkitImageSlots::State(const WidgetHandle widget) {
    const Control* const control = AsControl(widget);
    return control != nullptr && control->GetValue() != 0;
}

std::uint32_t ToolkitImageSlots::BackgroundColour() {
    return platform::toolkit::kWindowBackgroundArgb;
}

ToolkitImageSlots& GetToolkitImageSlots() {
    static ToolkitImageSlots slots;
    return slots;
}

// The pixels are copied, so the caller may free its buffer afterwards; it must hold width times
// height values.
std::shared_ptr<const ToolkitImage> ArgbWidgetImage(const int width, const int height,
                                                    const std::uint32_t* const argb) {
    if (width <= 0 || height <= 0 || argb == nullptr) return nullptr;
    auto image = std::make_shared<ToolkitImage>();
    image->width = width;
    image->height = height;
    // Widened before multiplying, so the product is not computed in int.
    image->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < image->pixels.size(); ++i) {
        // 0x80112233 becomes 0x80332211: red and blue change places, green and alpha stay.
        const std::uint32_t pixel = argb[i];
        // 0xAARRGGBB to red, green, blue, alpha bytes in memory order.
        image->pixels[i] =
            (pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16 | (pixel & 0xFF000000u);
    }
    return image;
}

}  // namespace tessera
