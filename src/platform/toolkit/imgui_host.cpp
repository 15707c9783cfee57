/*
 * Runs Dear ImGui for the toolkit on top of SDL and fixed-function OpenGL. Start creates the
 * context and back ends, BuildFrame turns the toolkit's windows into draw data, RenderFrame draws
 * that data, and Stop takes everything down. Input arrives between frames through WatchEvent,
 * while textures are created on demand through the lookup given to the drawing. The context
 * pointer doubles as the started flag, so the frame methods do nothing before Start or after Stop.
 */
#include "platform/toolkit/imgui_host.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/toolkit/pictures.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {

// The lookup captures this, so the host must stay at one address for as long as its drawing is
// used.
ImGuiHost::ImGuiHost()
    : drawing_([this](const std::shared_ptr<const ToolkitImage>& image) { return TextureOf(image); }) {}

ImGuiHost::~ImGuiHost() {
    Stop();
}

bool ImGuiHost::Start(void* const sdlWindow, const int width, const int height) {
    if (IsStarted()) return true;
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Windows are placed by the toolkit's model; nothing is remembered between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // This sets the whole palette, so the window background has to be overridden after it. The
    // ARGB constant is split into bytes: 0xFF102030 would give red 0x10, green 0x20, blue 0x30 and
    // alpha 0xFF.
    ImGui::StyleColorsDark();
    // Opaque, so pictures composited over the background look as they will on screen.
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(
        IM_COL32(kWindowBackgroundArgb >> 16 & 0xFF, kWindowBackgroundArgb >> 8 & 0xFF,
                 kWindowBackgroundArgb & 0xFF, kWindowBackgroundArgb >> 24));
    window_ = sdlWindow;
    width_ = width;
    height_ = height;
    if (sdlWindow != nullptr) {
        sdlBackEnd_ =
            ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), SDL_GL_GetCurrentContext());
        // Stop must pass the same function and pointer to take the watch off again.
        if (sdlBackEnd_) SDL_AddEventWatch(reinterpret_cast<SDL_EventFilter>(&ImGuiHost::WatchEvent), this);
    }
    glBackEnd_ = ImGui_ImplOpenGL2_Init();
    // Without an SDL window a missing SDL back end is expected and no failure. Stop undoes
    // whichever parts did start, so Start can be tried again.
    if ((sdlWindow != nullptr && !sdlBackEnd_) || !glBackEnd_) {
        Stop();
        return false;
    }
    return true;
}

// May be called repeatedly. Textures and back ends are released while the ImGui context still
// exists, and the event watch is removed before the SDL back end it feeds shuts down.
void ImGuiHost::Stop() {
    if (context_ == nullptr) return;
    ImGui::SetCurrentContext(context_);
    ReleaseTextures(true);
    if (sdlBackEnd_) {
        SDL_DelEventWatch(reinterpret_cast<SDL_EventFilter>(&ImGuiHost::WatchEvent), this);
        ImGui_ImplSDL2_Shutdown();
    }
    if (glBackEnd_) ImGui_ImplOpenGL2_Shutdown();
    if (waitCursor_ != nullptr) SDL_FreeCursor(static_cast<SDL_Cursor*>(waitCursor_));
    waitCursor_ = nullptr;
    sdlBackEnd_ = glBackEnd_ = false;
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

int ImGuiHost::WatchEvent(void* const self, void* const event) {
    auto* const host = static_cast<ImGuiHost*>(self);
    auto* const sdlEvent = static_cast<SDL_Event*>(event);
    if (host->context_ == nullptr) return 0;
    // The event can arrive while another ImGui context is current, so that one is put back
    // afterwards.
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(host->context_);
    ImGui_ImplSDL2_ProcessEvent(sdlEvent);
    ImGui::SetCurrentContext(previous);
    if (sdlEvent->type == SDL_DROPFILE && sdlEvent->drop.file != nullptr) {
        // Copied: the event's own text belongs to whoever polls it.
        const std::string path = sdlEvent->drop.file;
        // The active window is looked up when the queue runs, not when the file is dropped; with
        // no active window then, the path is discarded.
        GetToolkit().QueueInput([path] {
            if (WidgetWindow* const window = GetToolkit().ActiveWindow()) window->UserDropFiles({path});
        });
    }
    // SDL ignores the result of an event watch.
    return 0;
}

void ImGuiHost::BuildFrame(Toolkit& toolkit) {
    if (!IsStarted()) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (sdlBackEnd_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // Off-screen there is no back end to supply size and time, so each frame counts as a
        // sixtieth of a second.
        io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
        io.DeltaTime = 1.0f / 60.0f;
    }
    // The busy cursor stays while it is on, whatever ImGui would show.
    if (toolkit.IsWaitCursorOn()) {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        if (sdlBackEnd_) {
            // Created on first use and kept until Stop. Setting it after the back end's own new
            // frame lets it win in this frame too; later frames rely on the flag.
            if (waitCursor_ == nullptr) waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
            if (waitCursor_ != nullptr) SDL_SetCursor(static_cast<SDL_Cursor*>(waitCursor_));
        }
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    }
    ImGui::NewFrame();
    // Key states are passed on before drawing, so the toolkit already has this frame's modifiers
    // when controls are drawn.
    toolkit.SetModifierDown(kModifierControl, io.KeyCtrl);
    toolkit.SetModifierDown(kModifierShift, io.KeyShift);
    toolkit.SetModifierDown(kModifierAlt, io.KeyAlt);
    drawing_.DrawWindows(toolkit);
    ImGui::Render();
}

void ImGuiHost::RenderFrame() {
    if (!IsStarted()) return;
    ImGui::SetCurrentContext(context_);
    ReleaseTextures(false);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // ImGui draws with texture unit 0 alone, unfogged and untested, through an identity texture
    // matrix: whatever the scene left set up.
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_TEXTURE);
    // The attribute stack saves no matrix contents, so the texture matrix needs a push and pop of
    // its own.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    // The pop acts on the selected matrix stack, and another mode was selected above.
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

// An image with fewer pixels than its size calls for is refused, since the upload would read past
// the end: 16 by 16 needs 256 entries. Otherwise the cached texture is returned, uploaded first if
// it is new or out of date.
void* ImGuiHost::TextureOf(const std::shared_ptr<const ToolkitImage>& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() <
            static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
        return nullptr;
    }
    Texture& texture = textures_[image.get()];
    // A new image at the address of one that went away is another image.
    const bool stale =
        texture.name != 0 && (texture.image.lock() != image || texture.revision != image->revision);
    if (texture.name == 0 || stale) {
        // No attribute push surrounds this upload, so the previous binding is saved and restored
        // by hand.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        if (texture.name == 0) {
            GLuint name = 0;
            glGenTextures(1, &name);
            texture.name = name;
        }
        glBindTexture(GL_TEXTURE_2D, texture.name);
        // A single level is uploaded. OpenGL's default minifying filter expects mipmaps and would
        // leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels.data());
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        texture.image = image;
        texture.revision = image->revision;
    }
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture.name));
}

// Entries hold weak references, so the cache keeps no image alive; an expired one marks a texture
// to delete. Needs the OpenGL context current.
void ImGuiHost::ReleaseTextures(const bool all) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (all || it->second.image.expired()) {
            const GLuint name = it->second.name;
            if (name != 0) glDeleteTextures(1, &name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tessera::platform::toolkit
