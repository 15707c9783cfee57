/*
 * Flips the pressed button while keeping B apart from C and D, and converts the flags to one mode
 * number and back.
 */
#include "editor/app/palettes/placement_buttons.h"

namespace tessera {

void PlacementButtons::Press(const Button button) {
    switch (button) {
        case kA:
            a = !a;
            break;
        case kB:
            b = !b;
            if (b) c = d = false;
            break;
        case kC:
            c = !c;
            if (c) b = false;
            break;
        case kD:
            d = !d;
            if (d) b = false;
            break;
    }
}

std::int32_t PlacementButtons::Mode() const {
    if (b) return 4;
    if (c && d) return 3;
    if (c) return 2;
    return d ? 1 : 0;
}

void PlacementButtons::Show(const bool toggle, const std::int32_t mode) {
    a = toggle;
    // Mode 3 sets both C and D, the pair Mode reads back as 3.
    b = mode == 4;
    c = mode == 2 || mode == 3;
    d = mode == 1 || mode == 3;
}

}  // namespace tessera
