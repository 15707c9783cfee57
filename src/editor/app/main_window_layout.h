#pragma once
// How the editor's main window shares its client area: the toolbar on top, the status bar at the
// bottom, the left column of side views (minimap, object preview, palette tree) with its three
// splitters, the world view with its two scroll bars and the corner button. Pure arithmetic on
// pixels, so that the window's layout and its splitters' rules can be checked alone.

namespace tessera {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What the layout starts from: the client area, which parts are shown, the column width and the
// side views' heights as the preferences hold them (19, 37 and 38), the scroll bars' thickness.
struct MainLayoutInput {
    int width = 0;
    int height = 0;
    bool toolbarShown = true;
    bool minimapShown = true;
    bool previewShown = true;
    bool paletteTreeShown = true;
    int columnWidth = 200;
    int minimapHeight = 200;
    int previewHeight = 200;
    int scrollBarThickness = 16;
};

struct MainLayout {
    PixelRect toolbar;
    PixelRect statusBar;
    bool columnShown = false;
    // The column's backdrop, its splitters (14 beside it, 15 under the minimap, 16 under the
    // preview) and the side views inside it.
    PixelRect column;
    PixelRect columnSplitter;
    PixelRect minimapSplitter;
    PixelRect previewSplitter;
    PixelRect minimap;
    PixelRect preview;
    PixelRect paletteTree;
    // Where splitter 14 may be dragged.
    int columnSplitterMinimum = 0;
    int columnSplitterMaximum = 0;
    PixelRect worldView;
    PixelRect horizontalBar;
    PixelRect verticalBar;
    PixelRect corner;
    // The side views' heights after fitting, which go back into preferences 37 and 38.
    int minimapHeight = 0;
    int previewHeight = 0;
};

inline constexpr int kLayoutToolbarHeight = 24;
// The area below a shown toolbar starts here.
inline constexpr int kLayoutBelowToolbar = 27;
inline constexpr int kLayoutStatusBarHeight = 28;
inline constexpr int kLayoutSplitterThickness = 6;
inline constexpr int kLayoutMinimumColumn = 100;
inline constexpr int kLayoutMaximumColumn = 300;

MainLayout ComputeMainLayout(const MainLayoutInput& input);
// Splitter 14 dropped at a position: the column width it gives, within 100..300.
int ColumnWidthFromSplitter(int position);
// A resized window fits the column to what splitter 14 may reach there, then to 100..300.
int FitColumnWidth(int columnWidth, int windowWidth);
// Splitters 15 and 16 (their top edges) store their positions minus the top of the minimap and of
// the preview, each kept to its least height.
int MinimapHeightFromSplitter(const MainLayout& layout, int position);
int PreviewHeightFromSplitter(const MainLayout& layout, int position);

}  // namespace tessera
