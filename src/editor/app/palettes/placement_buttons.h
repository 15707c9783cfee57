#pragma once
// The doodad page's four placement buttons: A is the placement toggle, B, C and D pick the
// placement mode. B excludes C and D, so the mode is one number: 4 with B, else 3 with C and D,
// 2 with C alone, 1 with D alone, 0 with none.

#include <cstdint>

namespace tessera {

struct PlacementButtons {
    enum Button : int { kA = 0, kB = 1, kC = 2, kD = 3 };

    bool a = true;
    bool b = true;
    bool c = false;
    bool d = false;

    // A click on one button flips it; setting B clears C and D, setting C or D clears B.
    void Press(Button button);
    std::int32_t Mode() const;
    // The states that show this toggle and mode; an unknown mode sets none of B, C and D.
    void Show(bool toggle, std::int32_t mode);
};

}  // namespace tessera
