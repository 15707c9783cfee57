#include "editor/app/trigger_editor/trigger_editor_layout.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr int kSplitterWidth = 6;
constexpr int kBoxGap = 10;
constexpr int kSecondBoxOffset = 130;
constexpr int kLabelWidth = 200;
constexpr int kRowHeight = 18;
constexpr int kPreviewWidth = 150;
constexpr int kPreviewRight = 160;
// The box column is sized by its content; these are the toolkit's default check box sizes.
constexpr int kCheckWidth = 120;

}  // namespace

TriggerEditorLayout ComputeTriggerEditorLayout(const int width, const int height, const int splitterX) {
    TriggerEditorLayout l;
    const int band = kTriggerEditorToolbarBand;
    l.splitterMinimum = kTriggerEditorSplitterLeft;
    l.splitterMaximum = width - kTriggerEditorSplitterRightGap;
    // The left bound wins over the right one in a window too narrow for both.
    const int s = std::max(std::min(splitterX, l.splitterMaximum), l.splitterMinimum);
    l.splitter = s;
    const int t = 20 * (height - band) / 100 + band;
    const int x = s + kBoxGap;
    l.categoryTree = {0, band, s, height - band};
    l.splitterBox = {s, band, kSplitterWidth, height - band};
    l.enabledCheck = {x, band, kCheckWidth, kRowHeight};
    l.initiallyOnCheck = {s + kSecondBoxOffset, band, kCheckWidth, kRowHeight};
    l.descriptionLabel = {x, 48, kLabelWidth, kRowHeight};
    l.descriptionEdit = {x, 68, width - x, t - 53};
    l.itemsLabel = {x, t + 20, kLabelWidth, kRowHeight};
    l.previewButton = {width - kPreviewRight, t + 20, kPreviewWidth, kRowHeight};
    l.itemsTree = {x, t + 40, width - x, height - t - 40};
    return l;
}

}  // namespace tessera
