/*
 * Computes the rectangles of the main window from its size, the visible parts and the wanted
 * measures, and keeps no state. ComputeMainLayout lays toolbar and status bar across the window,
 * stacks minimap, preview and palette tree down a left column, and gives the rest to the world
 * view and its scroll bars. The other public functions turn a dragged splitter position or a
 * resized window back into a column width or view height, ready as input for the next layout.
 */
#include "editor/app/main_window_layout.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr int kSplitterLowest = 94;
// Splitter 14 keeps this much of the window to the world view.
constexpr int kSplitterRightMargin = 106;
constexpr int kSplitterHighest = 294;
constexpr int kMinimumMinimap = 50;
constexpr int kMinimumPreview = 150;
constexpr int kMinimumTree = 50;
constexpr int kShrinkStep = 10;
constexpr int kMargin = 10;
// The minimap's square leaves this much of its height to its caption and splitter.
constexpr int kMinimapCaption = 45;

// The two side views lose 10 pixels at a time, the taller one first, until what they leave fits;
// a view that is hidden or already 10 high gives nothing.
void ShrinkSideViews(int& minimap, int& preview, const bool minimapShown, const bool previewShown,
                     const int available) {
    const auto used = [&] { return (minimapShown ? minimap : 0) + (previewShown ? preview : 0); };
    // Ends because a pass either takes 10 pixels or breaks. With heights 200 and 180 and 350
    // available, the minimap goes to 190, 180 and, as a tie falls to it, 170.
    while (used() > available) {
        const bool minimapCanGive = minimapShown && minimap > kShrinkStep;
        const bool previewCanGive = previewShown && preview > kShrinkStep;
        if (!minimapCanGive && !previewCanGive) break;
        if (minimapCanGive && (!previewCanGive || minimap >= preview)) {
            minimap -= kShrinkStep;
        } else {
            preview -= kShrinkStep;
        }
    }
}

}  // namespace

int ColumnWidthFromSplitter(const int position) {
    return std::clamp(position + kLayoutSplitterThickness, kLayoutMinimumColumn, kLayoutMaximumColumn);
}

int FitColumnWidth(const int columnWidth, const int windowWidth) {
    const int highest = std::min(windowWidth - kSplitterRightMargin, kSplitterHighest);
    // The upper bound is applied last and wins when the window is narrow: at width 150 it is 44,
    // below the lowest 94. std::clamp needs its bounds in order and could not be used here.
    const int position = std::min(std::max(columnWidth - kLayoutSplitterThickness, kSplitterLowest), highest);
    return ColumnWidthFromSplitter(position);
}

int MinimapHeightFromSplitter(const MainLayout& layout, const int position) {
    // Reverses the splitter's placing in ComputeMainLayout, which is the view's y plus its height:
    // with y at 50, position 250 gives 200.
    return std::max(position - layout.minimap.y, kMinimumMinimap);
}

int PreviewHeightFromSplitter(const MainLayout& layout, const int position) {
    return std::max(position - layout.preview.y, kMinimumPreview);
}

MainLayout ComputeMainLayout(const MainLayoutInput& input) {
    MainLayout out;
    const int width = std::max(input.width, 0);
    const int height = std::max(input.height, 0);
    const int top = input.toolbarShown ? kLayoutBelowToolbar : 0;
    const int bottom = std::max(height - kLayoutStatusBarHeight, top);
    if (input.toolbarShown) out.toolbar = {0, 0, width, kLayoutToolbarHeight};
    out.statusBar = {0, bottom, width, height - bottom};

    out.columnShown = input.minimapShown || input.previewShown || input.paletteTreeShown;
    const int column =
        out.columnShown ? std::clamp(input.columnWidth, kLayoutMinimumColumn, kLayoutMaximumColumn) : 0;
    int minimap = std::max(input.minimapHeight, kMinimumMinimap);
    int preview = std::max(input.previewHeight, kMinimumPreview);
    if (out.columnShown) {
        const int columnHeight = bottom - top;
        out.column = {0, top, column, columnHeight};
        out.columnSplitter = {column - kLayoutSplitterThickness, top, kLayoutSplitterThickness, columnHeight};
        out.columnSplitterMinimum = kSplitterLowest;
        // Kept at or above the minimum, so at width 150 both ends are 94.
        out.columnSplitterMaximum =
            std::max(kSplitterLowest, std::min(width - kSplitterRightMargin, kSplitterHighest));
        // What is reserved here also has to hold the margins and splitters, which ShrinkSideViews
        // does not count.
        const int available = input.paletteTreeShown ? columnHeight - kMinimumTree : columnHeight - kMargin;
        ShrinkSideViews(minimap, preview, input.minimapShown, input.previewShown, available);
        const int inner = std::max(column - 2 * kMargin, 0);
        const int splitterWidth = column - kLayoutSplitterThickness;
        int y = top + kMargin;
        if (input.minimapShown) {
            // A minimap height of 200 leaves at most 155 for the picture; the splitter below still
            // sits at the full 200.
            const int side = std::max(std::min(inner, minimap - kMinimapCaption), 0);
            out.minimap = {kMargin, y, inner, side};
            out.minimapSplitter = {0, y + minimap, splitterWidth, kLayoutSplitterThickness};
            y += minimap + kLayoutSplitterThickness;
        }
        if (input.previewShown) {
            out.preview = {kMargin, y, inner, std::max(preview - kMargin, 0)};
            out.previewSplitter = {0, y + preview, splitterWidth, kLayoutSplitterThickness};
            y += preview + kLayoutSplitterThickness;
        }
        if (input.paletteTreeShown) out.paletteTree = {kMargin, y, inner, std::max(bottom - kMargin - y, 0)};
    }
    // The heights after raising and shrinking; a hidden view's height is raised but not shrunk.
    out.minimapHeight = minimap;
    out.previewHeight = preview;

    const int thickness = std::max(input.scrollBarThickness, 0);
    // Bounded by the column and the top, so the world view can shrink to nothing but its size does
    // not go negative.
    const int viewRight = std::max(width - thickness, column);
    const int viewBottom = std::max(bottom - thickness, top);
    out.worldView = {column, top, viewRight - column, viewBottom - top};
    out.horizontalBar = {column, viewBottom, viewRight - column, bottom - viewBottom};
    out.verticalBar = {viewRight, top, width - viewRight, viewBottom - top};
    out.corner = {viewRight, viewBottom, width - viewRight, bottom - viewBottom};
    return out;
}

}  // namespace tessera
