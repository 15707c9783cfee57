#pragma once
// Rows of one-line texts down a frame from its top, as lists, menus and text areas show them: a
// pool of text frames under the owner, placed at a row height with a gap between rows and insets
// from the owner's edges, and bars of colour behind the rows that are marked. The rows and bars
// are transparent to the mouse; the owner maps points to rows with RowAt.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/text_frame.h"

namespace tessera {

struct FrameTextRow {
    std::string text;
    std::uint32_t colour = 0xFFFFFFFFu;
    // A bar of this colour behind the row; 0 draws none.
    std::uint32_t bar = 0;
    bool operator==(const FrameTextRow&) const = default;
};

// Distances in interface units: insets from the owner's left, right and top edges.
struct FrameRowLayout {
    float rowHeight = 0.02f;
    float gap = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const FrameRowLayout&) const = default;
};

// How many whole rows fit a height (at least none).
int RowsThatFit(float height, const FrameRowLayout& layout);

class FrameTextRows;
// The texts of the rows shown.
std::vector<std::string> RowTexts(const FrameTextRows& rows);

class FrameTextRows {
  public:
    explicit FrameTextRows(LayoutFrame& owner) : owner_(owner) {}
    FrameTextRows(const FrameTextRows&) = delete;
    FrameTextRows& operator=(const FrameTextRows&) = delete;

    // Shows the rows from the owner's top; the frames of rows no longer shown hide.
    void Show(const std::vector<FrameTextRow>& rows, const FrameRowLayout& layout);
    // The shown row under a point of the interface; -1 outside every row.
    int RowAt(float x, float y) const;
    const std::vector<FrameTextRow>& rows() const { return rows_; }
    // The text frame of a shown row, for tests and callers that style it; null past the rows.
    TextFrame* RowFrame(int index) const;

  private:
    class BarsFrame;
    void PlaceRow(TextFrame& frame, int index) const;

    LayoutFrame& owner_;
    platform::objects::RefPtr<LayoutFrame> bars_;
    std::vector<platform::objects::RefPtr<TextFrame>> frames_;
    std::vector<FrameTextRow> rows_;
    FrameRowLayout layout_;
};

}  // namespace tessera
