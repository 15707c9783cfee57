#pragma once
// Draws the toolkit's retained model with Dear ImGui: every shown window as an ImGui window at
// its place and client size (frontmost last), every visible control at its bounds. What the person
// does to a drawn control is not applied while drawing: it is queued on the toolkit as the
// control's user operation (found again by serial, so input for a control gone meanwhile is
// dropped) and runs from the toolkit's event loop. Runs between ImGui::NewFrame and ImGui::Render
// of the caller's ImGui context; needs no renderer, so tests drive it with ImGui's own input.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <vector>

#include "platform/toolkit/control.h"
#include "platform/toolkit/pictures.h"

struct ImDrawList;
struct ImDrawCmd;

namespace tessera::platform::toolkit {

class Toolkit;
class WidgetWindow;
class WidgetMenu;
class WidgetTreeView;

class ImGuiDrawing {
  public:
    // The renderer's texture for an image (0 when it has none); pictures without one show as a
    // plain frame.
    using TextureLookup = std::function<void*(const std::shared_ptr<const ToolkitImage>& image)>;
    explicit ImGuiDrawing(TextureLookup textures = {}) : textures_(std::move(textures)) {}

    void DrawWindows(Toolkit& toolkit);
    // The serial of the frontmost window under the pointer in the last frame (0 for none).
    std::uint64_t HoveredWindow() const { return hovered_; }
    // How many controls of each kind the last frame drew.
    const std::array<int, kControlKindCount>& DrawnKinds() const { return drawn_; }

  private:
    struct WindowState {
        int syncedX = 0;
        int syncedY = 0;
        bool placed = false;
        bool focused = false;
    };
    void DrawWindow(WidgetWindow& window, bool front);
    void DrawControl(Control& control);
    void DrawMenuItems(const WidgetMenu& menu, const std::function<void(std::int32_t command)>& choose);
    void DrawTreeNodes(WidgetTreeView& tree, std::uint32_t parent, int& row);
    void DrawContextMenu(Control& control);
    void* Texture(const std::shared_ptr<const ToolkitImage>& image) const;

    TextureLookup textures_;
    // The scene pictures of the frame being built, run while its draw lists are rendered.
    struct SceneCall {
        SceneDrawing drawing;
        ScenePictureArea area;
    };
    std::vector<std::unique_ptr<SceneCall>> sceneCalls_;
    static void RunSceneCall(const ImDrawList* list, const ImDrawCmd* command);
    std::unordered_map<std::uint64_t, WindowState> windows_;
    // The tab each tab control showed last, and the in-place label edits' buffers.
    std::unordered_map<std::uint64_t, int> shownTabs_;
    std::unordered_map<std::uint64_t, std::string> labelEdits_;
    std::uint64_t front_ = 0;
    // The frontmost window under the pointer this frame.
    std::uint64_t hovered_ = 0;
    std::array<int, kControlKindCount> drawn_{};
    // The window being drawn: where its client area starts on the screen.
    float originX_ = 0.0f;
    float originY_ = 0.0f;
};

}  // namespace tessera::platform::toolkit
