/*
 * Sets up, drives and takes down the one editor session, which draws its toolkit windows and its
 * world view as two screen layers in the device's window. StartEditorSession builds the session
 * and gives its raw pointer to the layer callbacks and the SDL event watch, while the elapsed-time
 * handler finds it through State. Window events pass through FeedInput to the minimap or the
 * dispatcher; OnElapsedTime runs timers, opens a waiting map and updates the main window.
 * StopEditorSession has to detach the callbacks before the session is freed, as none of them owns
 * it.
 */
#include "entry/editor_session.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/console_commands.h"
#include "base/step_trace.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_sound.h"
#include "editor/app/views/editor_minimap.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/dialogs/startup_dialogs.h"
#include "entry/layer_hooks.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "gfx/screen_layers.h"
#include "platform/app/application.h"
#include "platform/app/window_geometry.h"
#include "platform/app/window_system.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/imgui_host.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace objects = platform::objects;

// The editor's layer lies in front of every other; the map's world view right behind it.
constexpr float kEditorLayerPriority = -1000.0f;
constexpr float kWorldViewLayerPriority = -900.0f;

// Stays at one heap address from its creation to the stop, because the layers, the event watch and
// the toolkit keep pointers to it or to its desktop. An empty pendingMap means no map waits to be
// opened. The size is read once, when the session starts.
struct Session {
    tk::ImGuiHost imgui;
    ToolkitDesktop desktop;
    std::unique_ptr<EditorMainWindow> main;
    ScreenLayerRef layer;
    ScreenLayerRef worldLayer;
    std::string pendingMap;
    int width = 0;
    int height = 0;
};

// Null until StartEditorSession hands its session over and again once the stop has taken it out,
// so callers must test it.
std::unique_ptr<Session>& State() {
    static std::unique_ptr<Session> session;
    return session;
}

void DrawEditor(void* const user, const LayerRect&, const LayerRect&, float) {
    auto* const session = static_cast<Session*>(user);
    session->imgui.BuildFrame(tk::GetToolkit());
    session->imgui.RenderFrame();
    // The interface has just been drawn through ImGui, so the device is told not to rely on the
    // render states it remembers for what is drawn next.
    if (RenderDevice* const device = GetRenderDevice()) device->InvalidateRenderStates();
}

// The world view's layer covers the view's screen rectangle (fractions of the window, y upward).
void PlaceWorldLayer(Session& session) {
    // A size of zero would make the divisions below meaningless, so the layer then keeps its old
    // place.
    if (session.worldLayer == nullptr || session.width <= 0 || session.height <= 0) return;
    const ViewRect rect = session.main->WorldView().GetScreenRect();
    const auto width = static_cast<float>(session.width);
    const auto height = static_cast<float>(session.height);
    // The order is left, bottom, right, top. In a window of 800 by 600, a view with left 200,
    // bottom 150, right 800 and top 600 gives 0.25, 0.25, 1 and 1. Clamping keeps a view that
    // reaches past the window's edge within 0 to 1.
    const LayerRect fractions{
        std::clamp(rect.left / width, 0.0f, 1.0f), std::clamp(rect.bottom / height, 0.0f, 1.0f),
        std::clamp(rect.right / width, 0.0f, 1.0f), std::clamp(rect.top / height, 0.0f, 1.0f)};
    // This runs on every elapsed-time event, so the layer is touched only when the rectangle has
    // changed.
    if (!(session.worldLayer->rect() == fractions)) SetScreenLayerRect(session.worldLayer.Get(), fractions);
}

void DrawWorldView(void* const user, const LayerRect&, const LayerRect&, float) {
    auto* const session = static_cast<Session*>(user);
    if (session->main == nullptr) return;
    session->main->WorldView().Draw();
    if (RenderDevice* const device = GetRenderDevice()) device->InvalidateRenderStates();
}

// The main window lets its world view show through: a pointer over the view, off every control of
// the window and with no other window above, is the view's.
bool PointerOverWorldView(Session& session, const float x, const float y) {
    if (session.imgui.Drawing().HoveredWindow() != session.main->Window().Serial()) return false;
    // An active item counts even when the pointer has left it, so dragging a control across the
    // view does not also act on the map.
    if (ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive()) return false;
    float u = x;
    float v = y;
    return session.main->WorldView().ScreenToViewFraction(u, v);
}

// The minimap takes the presses on its picture when no other window lies above it.
bool PointerOverMinimap(Session& session, const float x, const float y) {
    return session.imgui.Drawing().HoveredWindow() == session.main->Window().Serial() &&
           session.main->Minimap().Contains(x, y);
}

// Buttons other than left and right, including the extra side buttons, count as the middle one.
std::int32_t ButtonOf(const std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseRight;
        default:
            return kMouseMiddle;
    }
}

// The keys and pointer the toolkit's windows do not take go to the editor's dispatcher.
int FeedInput(void* const user, SDL_Event* const event) {
    // SDL ignores the result of an event watch, so returning 0 does not take the event from the
    // queue.
    auto* const session = static_cast<Session*>(user);
    if (session->main == nullptr || !session->imgui.IsStarted()) return 0;
    // The IO flags and the hover tests below read ImGui's current context, so it has to be the
    // session's own.
    ImGui::SetCurrentContext(session->imgui.Context());
    const ImGuiIO& io = ImGui::GetIO();
    InputDispatcher& dispatcher = session->main->Dispatcher();
    // The world view lies inside an ImGui window, so ImGui wants the mouse there as well. The
    // second test gives those positions back to the view.
    const auto pointerIsOurs = [&](const float x, const float y) {
        return !io.WantCaptureMouse || PointerOverWorldView(*session, x, y);
    };
    switch (event->type) {
        case SDL_KEYDOWN:
            // While a text field has the keyboard, typed letters must not also act as editor keys.
            if (!io.WantTextInput) dispatcher.OnKeyDown(event->key.keysym.sym, event->key.repeat != 0);
            break;
        case SDL_KEYUP:
            if (!io.WantTextInput) dispatcher.OnKeyUp(event->key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            session->main->SetPointerInside(true);
            // The minimap is asked first; when it takes the move, the dispatcher does not see it.
            if (session->main->Minimap().OnMouseMove(static_cast<float>(event->motion.x),
                                                     static_cast<float>(event->motion.y)))
                break;
            dispatcher.OnMouseMove(static_cast<float>(event->motion.x), static_cast<float>(event->motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (PointerOverMinimap(*session, static_cast<float>(event->button.x),
                                   static_cast<float>(event->button.y))) {
                session->main->Minimap().OnMouseDown(ButtonOf(event->button.button),
                                                     static_cast<float>(event->button.x),
                                                     static_cast<float>(event->button.y));
                break;
            }
            // Only presses and the wheel are tested for ownership. Moves and releases go on to the
            // dispatcher from anywhere, so a drag begun in the view can end over another window.
            if (pointerIsOurs(static_cast<float>(event->button.x), static_cast<float>(event->button.y))) {
                dispatcher.OnMouseDown(ButtonOf(event->button.button), static_cast<float>(event->button.x),
                                       static_cast<float>(event->button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (session->main->Minimap().OnMouseUp(ButtonOf(event->button.button))) break;
            dispatcher.OnMouseUp(ButtonOf(event->button.button), static_cast<float>(event->button.x),
                                 static_cast<float>(event->button.y));
            break;
        case SDL_MOUSEWHEEL:
            // The wheel is judged by the dispatcher's last pointer position. Each step counts 120,
            // so two steps forward give 240.
            if (pointerIsOurs(dispatcher.PointerX(), dispatcher.PointerY()))
                dispatcher.OnMouseWheel(event->wheel.y * 120);
            break;
        case SDL_WINDOWEVENT:
            if (event->window.event == SDL_WINDOWEVENT_ENTER) session->main->SetPointerInside(true);
            if (event->window.event == SDL_WINDOWEVENT_LEAVE) session->main->SetPointerInside(false);
            break;
        default:
            break;
    }
    return 0;
}

int OnElapsedTime(std::int32_t, objects::Event* const event) {
    Session* const session = State().get();
    if (session == nullptr || session->main == nullptr) return 1;
    const objects::LibraryEvent* const library = objects::AsLibraryEvent(event);
    tk::Toolkit& toolkit = tk::GetToolkit();
    toolkit.RunDueTimers();
    toolkit.RunQueuedInput();
    if (!session->pendingMap.empty()) {
        // The path is taken out before the map opens, so it is opened once. The clear is needed
        // because a moved-from string may still hold text.
        const std::string map = std::move(session->pendingMap);
        session->pendingMap.clear();
        session->main->OpenMapFile(map.c_str());
    }
    // An event that is not a library event counts as no time passed.
    session->main->Update(library != nullptr ? library->Float(0) : 0.0f);
    // Placed after the update, so the layer follows a view that the update has moved or resized.
    PlaceWorldLayer(*session);
    UpdateEditorSound();
    return 1;
}

}  // namespace

bool StartEditorSession(const char* const mapPath) {
    TraceStep("StartEditorSession");
    RenderDevice* const device = GetRenderDevice();
    const platform::app::WindowHandle window = device != nullptr ? device->GetWindow() : nullptr;
    platform::app::WindowRect bounds;
    // Without a device the window is null, and the test stops before the rectangle is asked for.
    // Nothing has been registered yet, so returning here leaves nothing to undo.
    if (window == nullptr || !platform::app::GetWindowRectangle(window, &bounds)) {
        platform::support::DebugLog(platform::support::LogLevel::kError, "editor: the device has no window");
        return false;
    }
    auto session = std::make_unique<Session>();
    session->width = bounds.Width();
    session->height = bounds.Height();
    if (!session->imgui.Start(window, session->width, session->height)) {
        platform::support::DebugLog(platform::support::LogLevel::kError,
                                    "editor: the window's drawing does not start");
        return false;
    }
    InstallEditorHooks();
    // Set before the main window is built, so the toolkit already has its desktop while the
    // windows are made.
    tk::GetToolkit().SetDesktopServices(&session->desktop);
    // Without a sound device the editor runs on silently.
    StartEditorSound();
    session->main = std::make_unique<EditorMainWindow>();
    session->main->Layout(session->width, session->height);
    session->main->Window().Show(true);
    session->layer =
        AddScreenLayer(nullptr, kLayerTransparent, kEditorLayerPriority, session.get(), &DrawEditor);
    session->worldLayer =
        AddScreenLayer(nullptr, kLayerOwnProjection, kWorldViewLayerPriority, session.get(), &DrawWorldView);
    PlaceWorldLayer(*session);
    // Only stored here; OnElapsedTime opens it later, once the session is in State.
    if (mapPath != nullptr) session->pendingMap = mapPath;
    SDL_AddEventWatch(&FeedInput, session.get());
    // A modal dialog (a question, the file dialog) keeps the window drawn while it waits.
    tk::GetToolkit().SetFramePump([] {
        platform::app::PumpWindowMessagesIfAny();
        DrawFrameNow();
        SDL_Delay(16);
        return true;
    });
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, &OnElapsedTime);
    // Moving the pointer does not move the session, so the raw pointers given out above stay
    // valid. It must be in State before the dialogs below, because OnElapsedTime does nothing
    // without it.
    State() = std::move(session);
    // The first start's terms, then the splash; declining the terms ends the editor.
    const StartDialogs dialogs{&RunFirstStartAgreement, &RunSplash};
    // A refusal still returns true: the start itself worked, the quit request ends the run, and
    // the session stays in State for StopEditorSession to take down.
    if (!State()->main->Start(dialogs, mapPath != nullptr)) {
        platform::app::RequestApplicationQuit();
        return true;
    }
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: the main window is up");
    return true;
}

void StopEditorSession() {
    // Emptying State first makes a second call return at once and leaves OnElapsedTime nothing to
    // work on during the teardown.
    std::unique_ptr<Session> session = std::move(State());
    if (session == nullptr) return;
    TraceStep("StopEditorSession");
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventElapsedTime, &OnElapsedTime);
    tk::GetToolkit().SetFramePump(nullptr);
    // SDL finds a watch by both function and user pointer, so this pair must match the one given
    // to SDL_AddEventWatch.
    SDL_DelEventWatch(&FeedInput, session.get());
    // The layers are let go before the main window, because DrawWorldView draws through it.
    session->layer = nullptr;
    session->worldLayer = nullptr;
    session->main.reset();
    StopEditorSound();
    // The desktop is a member of the session, so the toolkit must drop its pointer before the
    // session is freed at the end of this function.
    tk::GetToolkit().SetDesktopServices(nullptr);
    RemoveEditorHooks();
    session->imgui.Stop();
    tk::ResetToolkit();
}

}  // namespace tessera
