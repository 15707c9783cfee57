#pragma once

namespace tessera {

// A rectangle in interface units (x to the right, y upwards; the screen is 0 to 0.8 by 0 to 0.6),
// as frames and the model scenes drawn inside them pass it: bottom, left, top, right.
struct UIRect {
    float bottom = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

}  // namespace tessera
