#pragma once
// The editor window's Dear ImGui: its context, the SDL input back end fed from the window's SDL
// events (an event watch, so the window system's own loop keeps every event), the fixed-function
// OpenGL back end, the GL textures of toolkit images, and the two halves of a frame. Rendering is
// fenced by a push and pop of every GL attribute group, so the state the engine's device believes
// applied is the state it finds afterwards. Needs a current OpenGL context from Start to Stop.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/toolkit/imgui_drawing.h"

struct ImGuiContext;

namespace tessera::platform::toolkit {

class Toolkit;

class ImGuiHost {
  public:
    ImGuiHost();
    ~ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;

    // sdlWindow: the SDL window that shows the frames and gives the input; null draws off-screen at
    // the given size with no input of its own. False when a back end refuses.
    bool Start(void* sdlWindow, int width, int height);
    void Stop();
    bool IsStarted() const { return context_ != nullptr; }

    // Starts the ImGui frame, passes the modifier keys to the toolkit and draws its windows (what
    // the person did is queued on the toolkit).
    void BuildFrame(Toolkit& toolkit);
    // Renders the built frame into the current context's back buffer.
    void RenderFrame();

    ImGuiDrawing& Drawing() { return drawing_; }
    ImGuiContext* Context() const { return context_; }

  private:
    void* TextureOf(const std::shared_ptr<const ToolkitImage>& image);
    void ReleaseTextures(bool all);
    static int WatchEvent(void* self, void* event);

    struct Texture {
        std::weak_ptr<const ToolkitImage> image;
        std::uint32_t name = 0;
        std::uint32_t revision = 0;
    };
    ImGuiContext* context_ = nullptr;
    void* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool sdlBackEnd_ = false;
    bool glBackEnd_ = false;
    std::unordered_map<const ToolkitImage*, Texture> textures_;
    ImGuiDrawing drawing_;
    void* waitCursor_ = nullptr;
};

}  // namespace tessera::platform::toolkit
