#pragma once
// The band along the bottom of the main window: four panes that show what lies under the pointer,
// the current edit mode and choice, the selection, and the map's time of day.

#include <array>
#include <string>
#include <string_view>

namespace tessera {

namespace platform::toolkit {
class WidgetStatic;
class WidgetWindow;
}  // namespace platform::toolkit

class EditorWorkspace;
struct Vector3;

inline constexpr int kStatusPaneCount = 4;

class StatusBar {
  public:
    explicit StatusBar(platform::toolkit::WidgetWindow& window);
    ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    void SetHeight(int pixels);
    int Height() const { return height_; }
    void Layout();
    // Replaces the pane's text only when it differs.
    void SetPaneText(int index, std::string_view text);
    const std::string& PaneText(int index) const;
    void SetPaneTip(int index, std::string_view text);
    const std::string& PaneTip(int index) const { return tips_[static_cast<std::size_t>(index)]; }
    platform::toolkit::WidgetStatic& Pane(int index) const {
        return *panes_[static_cast<std::size_t>(index)];
    }
    // Once a frame; pointerGround is the map's point under the pointer, null when the pointer is
    // off the map (or the window is not the active one).
    void Update(const EditorWorkspace* workspace, const Vector3* pointerGround = nullptr);

  private:
    platform::toolkit::WidgetWindow& window_;
    std::array<platform::toolkit::WidgetStatic*, kStatusPaneCount> panes_{};
    std::array<std::string, kStatusPaneCount> tips_;
    int height_ = 18;
};

}  // namespace tessera
