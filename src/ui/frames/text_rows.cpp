/*
 * Shows rows of text down an owner frame with a pool of TextFrames and one frame behind them for
 * the coloured bars. Show is where the state changes: it hands the rows to the bars frame, grows
 * the pool, then places, fills or hides the pooled frames and stores the rows last. RowAt and
 * RowFrame answer from what the latest Show stored. Placing, drawing and hit testing all take a
 * row's position from RowTop, so they agree.
 */
#include "ui/frames/text_rows.h"

#include <algorithm>
#include <cmath>

#include "gfx/textures.h"
#include "ui/frames/frame_quads.h"

namespace tessera {

namespace {

constexpr FramePoint kTopLeft = 0;
constexpr FramePoint kTopRight = 2;
constexpr std::int32_t kBlendAlpha = 2;

// Measured down from the top edge: with top 0.01, rowHeight 0.02 and gap 0.005, row 2 starts at
// 0.01 + 2 * 0.025 = 0.06.
float RowTop(const FrameRowLayout& layout, const int index) {
    return layout.top + static_cast<float>(index) * (layout.rowHeight + layout.gap);
}

}  // namespace

// For a height of 0.1 with rowHeight 0.02, gap 0.005 and top 0, (0.1 - 0.02) / 0.025 = 3.2 is
// floored to 3, and adding 1 gives 4 rows, which take 0.095.
int RowsThatFit(const float height, const FrameRowLayout& layout) {
    const float pitch = layout.rowHeight + layout.gap;
    // The comparisons are negated so that a NaN fails them too and gives 0.
    if (!(layout.rowHeight > 0.0f) || !(pitch > 0.0f) || !(height - layout.top >= layout.rowHeight)) return 0;
    // A row fits when its own height does; the gap after the last one may fall outside. The
    // tolerance keeps a row that fits exactly from being lost to rounding.
    const float rows = std::floor((height - layout.top - layout.rowHeight) / pitch + 1.0e-4f) + 1.0f;
    // The cap is applied to the float, before a huge value could overflow the conversion to int.
    return rows > 4096.0f ? 4096 : static_cast<int>(rows);
}

// Draws the bars of the marked rows; made before the row frames, so it lies under their texts.
class FrameTextRows::BarsFrame final : public LayoutFrame {
  public:
    explicit BarsFrame(LayoutFrame& owner) : LayoutFrame(&owner, 0, 1) { AddStyle(kFrameStyleMouseTransparent); }
    void SetBars(const std::vector<FrameTextRow>& rows, const FrameRowLayout& layout) {
        rows_ = rows;
        layout_ = layout;
    }
    void Draw() override {
        UIRect rect;
        if (!GetRect(rect)) return;
        std::vector<FrameQuadMesh> meshes;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].bar == 0) continue;
            // Quads are measured up from the frame's bottom edge, rows down from its top, hence
            // the subtraction.
            const float top = rect.Height() - RowTop(layout_, static_cast<int>(i));
            FrameQuad quad;
            quad.left = std::clamp(layout_.left, 0.0f, rect.Width());
            // The clamped left is the lower bound here, so insets that meet leave a quad without
            // width, which is skipped below.
            quad.right = std::clamp(rect.Width() - layout_.right, quad.left, rect.Width());
            quad.top = std::clamp(top, 0.0f, rect.Height());
            quad.bottom = std::clamp(top - layout_.rowHeight, 0.0f, quad.top);
            if (quad.right <= quad.left || quad.top <= quad.bottom) continue;
            FrameQuadMesh mesh;
            mesh.texture = GetSolidColorTexture(rows_[i].bar);
            mesh.blendMode = kBlendAlpha;
            mesh.quads.push_back(quad);
            meshes.push_back(std::move(mesh));
        }
        DrawFrameQuads(*this, meshes, alpha());
    }

  private:
    std::vector<FrameTextRow> rows_;
    FrameRowLayout layout_;
};

// Anchoring both top corners makes the width follow the owner, so just the height is set. Offsets
// grow upwards, which makes the row's distance negative.
void FrameTextRows::PlaceRow(TextFrame& frame, const int index) const {
    ClearFramePoints(frame, false);
    const float top = -RowTop(layout_, index);
    SetFramePoint(frame, kTopLeft, owner_, kTopLeft, layout_.left, top, false);
    SetFramePoint(frame, kTopRight, owner_, kTopRight, -layout_.right, top, false);
    SetFrameHeight(frame, layout_.rowHeight);
}

void FrameTextRows::Show(const std::vector<FrameTextRow>& rows, const FrameRowLayout& layout) {
    if (bars_ == nullptr) {
        auto* const bars = new BarsFrame(owner_);
        bars->AddRef();
        bars_ = platform::objects::RefPtr<LayoutFrame>::Adopt(bars);
        SetFrameAllPoints(*bars_, owner_, true);
    }
    static_cast<BarsFrame&>(*bars_).SetBars(rows, layout);
    const bool moved = !(layout == layout_);
    // Stored before the pool grows, because PlaceRow reads layout_ for the new frames.
    layout_ = layout;
    while (frames_.size() < rows.size()) {
        auto row = platform::objects::RefPtr<TextFrame>::Adopt(TextFrame::Create(&owner_, 0, 1));
        row->AddStyle(kFrameStyleMouseTransparent);
        row->SetTextFlags(kTextOneLine);
        row->SetJustifyB(0);
        row->SetJustifyA(1);
        PlaceRow(*row, static_cast<int>(frames_.size()));
        frames_.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        TextFrame& frame = *frames_[i];
        if (moved) PlaceRow(frame, static_cast<int>(i));
        if (i >= rows.size()) {
            frame.Hide();
            continue;
        }
        // SetText queues a layout, so an unchanged text is not set again. A row past the previous
        // list is set in any case, as its pooled frame may hold an older text: after 5, 3 and
        // again 5 rows, rows 3 and 4 are refilled.
        if (i >= rows_.size() || rows_[i].text != rows[i].text) frame.SetText(rows[i].text.c_str());
        frame.SetColor(rows[i].colour);
        frame.Show();
    }
    rows_ = rows;
}

// A point in the gap between two rows belongs to neither and gives -1. Without a gap, the shared
// edge goes to the upper row, which is tested first.
int FrameTextRows::RowAt(const float x, const float y) const {
    UIRect rect;
    if (!owner_.GetRect(rect) || x < rect.left + layout_.left || x > rect.right - layout_.right) return -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const float top = rect.top - RowTop(layout_, static_cast<int>(i));
        if (y <= top && y >= top - layout_.rowHeight) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> RowTexts(const FrameTextRows& rows) {
    std::vector<std::string> texts;
    for (const FrameTextRow& row : rows.rows()) texts.push_back(row.text);
    return texts;
}

TextFrame* FrameTextRows::RowFrame(const int index) const {
    // Checked against rows_, not frames_, since the pool may be longer and hold hidden frames. The
    // pool keeps ownership of the frame returned.
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return nullptr;
    return frames_[static_cast<std::size_t>(index)].Get();
}

}  // namespace tessera
