#pragma once
// The editor's scrolling row panel: a framed rectangle on a window holding rows of ordinary
// controls. It shows as many whole rows as fit and scrolls by whole rows with its scroll bar; the
// controls of rows out of view are parked far outside the window and hidden, so they take no
// input. It places the controls but does not make them; Destroy and RemoveAllCells destroy them.
// ImageButton: a picture button that remembers its image's name and can call its owner back
// before each redraw.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

// Where the cells of rows out of view wait.
inline constexpr int kParkedCellPosition = -10000;
inline constexpr int kDefaultTableRowHeight = 18;
inline constexpr std::uint32_t kTableScrollBarStyle = 0x30000;

class EditorTable {
  public:
    EditorTable(platform::toolkit::WidgetWindow& parent, int scrollBarId);
    // Destroys the cells' controls, the frame, the background and the scroll bar.
    ~EditorTable();
    EditorTable(const EditorTable&) = delete;
    EditorTable& operator=(const EditorTable&) = delete;

    // The new empty row's index.
    int AppendRow();
    // A control shown in the row at the offset; the cells are laid out again.
    void AddCell(platform::toolkit::Control& control, int row, int xOffset, int yOffset);
    // Forgets every row and cell (the controls stay where they are).
    void ClearRows();
    // Destroys every cell's control; the rows stay, empty.
    void RemoveAllCells();
    void SetRowHeight(int height);
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    void Show(bool shown);
    void SetFrameShown(bool shown);
    // Clamped to 0..LastFirstRow.
    void ScrollTo(int row);
    // Repaint of every visible cell on or off, with a repaint when asked.
    void SetCellsRedraw(bool redraw, bool repaint);
    void SetFocus();

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int RowHeight() const { return rowHeight_; }
    int VisibleRows() const;
    int LastFirstRow() const;
    int FirstVisibleRow() const { return first_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsShown() const { return shown_; }
    platform::toolkit::WidgetScrollBar& ScrollBar() const { return *scrollBar_; }
    platform::toolkit::WidgetPanel& Frame() const { return *frame_; }

  private:
    struct Cell {
        platform::toolkit::Control* control = nullptr;
        int x = 0;
        int y = 0;
    };
    void LayoutFrame();
    void LayoutCells();
    void UpdateScrollBar();
    int OnScrollEvent(const platform::toolkit::WidgetEvent& event);

    platform::toolkit::WidgetWindow& parent_;
    std::vector<std::vector<Cell>> rows_;
    int rowHeight_ = kDefaultTableRowHeight;
    bool shown_ = true;
    bool frameShown_ = true;
    int x_ = 0;
    int y_ = 0;
    int width_ = 100;
    int height_ = 100;
    platform::toolkit::WidgetPanel* frame_ = nullptr;
    platform::toolkit::WidgetPanel* background_ = nullptr;
    platform::toolkit::WidgetScrollBar* scrollBar_ = nullptr;
    int first_ = 0;
};

class ImageButton {
  public:
    ImageButton(platform::toolkit::WidgetWindow& parent, int id, std::uint32_t style);
    ~ImageButton();
    ImageButton(const ImageButton&) = delete;
    ImageButton& operator=(const ImageButton&) = delete;

    // True when it changed: without force an equal name changes nothing; else the name is taken
    // and the button refreshed.
    bool SetImage(const std::string& name, bool force);
    const std::string& ImageName() const { return imageName_; }
    void SetState(std::int32_t state);
    // The draw callback first, then the named image (when there is one) into the button.
    void Refresh();
    void SetDrawCallback(std::function<void()> callback) { draw_ = std::move(callback); }
    int RefreshCount() const { return refreshes_; }
    platform::toolkit::WidgetImageButton& Button() const { return *button_; }

  private:
    platform::toolkit::WidgetWindow& parent_;
    platform::toolkit::WidgetImageButton* button_;
    std::string imageName_;
    std::function<void()> draw_;
    int refreshes_ = 0;
};

}  // namespace tessera
