#pragma once
// Where the trigger editor's controls stand in a client area of W by H: the category tree left of
// the splitter, the trigger's switches, description and items (or custom text) right of it. The
// splitter stays between 20 and W - 25.

#include <cstdint>

namespace tessera {

struct LayoutBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const LayoutBox&) const = default;
};

struct TriggerEditorLayout {
    int splitter = 0;  // the splitter's x, clamped
    int splitterMinimum = 0;
    int splitterMaximum = 0;
    LayoutBox categoryTree;
    LayoutBox splitterBox;
    LayoutBox enabledCheck;
    LayoutBox initiallyOnCheck;  // the map-init box stands in the same place
    LayoutBox descriptionLabel;
    LayoutBox descriptionEdit;
    LayoutBox itemsLabel;
    LayoutBox previewButton;
    LayoutBox itemsTree;  // the custom text edit stands in the same place
};

inline constexpr int kTriggerEditorToolbarBand = 28;
inline constexpr int kTriggerEditorSplitterLeft = 20;
inline constexpr int kTriggerEditorSplitterRightGap = 25;

// The layout for a splitter wanted at splitterX (clamped first).
TriggerEditorLayout ComputeTriggerEditorLayout(int width, int height, int splitterX);

}  // namespace tessera
