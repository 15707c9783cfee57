#include "entry/sound_focus_route.h"

#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "platform/app/input_events.h"
#include "platform/objects/event_dispatch.h"
#include "sound/sound_manager.h"

namespace tessera {
namespace {

SoundFocusHookFn& InstalledHook() {
    static SoundFocusHookFn hook = nullptr;
    return hook;
}

// The window layer's activation event carries 1 when the window gained the focus.
int OnWindowActivation(std::int32_t, platform::objects::Event* const event) {
    const SoundFocusHookFn hook = InstalledHook();
    if (hook != nullptr && event != nullptr) hook(event->data != 0 ? 0 : 1);
    return 0;
}

// The device calls its hook with 1 in the first word when the user switched away.
std::intptr_t OnDeviceMessage(platform::app::WindowHandle, std::uint32_t, const std::uintptr_t switchedAway,
                              std::intptr_t) {
    if (const SoundFocusHookFn hook = InstalledHook()) hook(switchedAway != 0 ? 1 : 0);
    return 0;
}

void InstallHook(const SoundFocusHookFn hook) {
    InstalledHook() = hook;
    platform::objects::RegisterLibraryEventHandler(platform::app::kInputWindowActivation, OnWindowActivation);
    if (RenderDevice* const device = GetRenderDevice()) device->SetDeviceMessageHook(OnDeviceMessage);
}

void RemoveHook() {
    platform::objects::UnregisterLibraryEventHandler(platform::app::kInputWindowActivation,
                                                     OnWindowActivation);
    if (RenderDevice* const device = GetRenderDevice()) {
        if (device->GetDeviceMessageHook() == OnDeviceMessage) device->SetDeviceMessageHook(nullptr);
    }
    InstalledHook() = nullptr;
}

}  // namespace

void InstallSoundFocusRoute() {
    static const SoundFocusRouting routing{InstallHook, RemoveHook};
    SoundFocusRoutingPort::Install(routing);
}

void RemoveSoundFocusRoute() {
    SoundFocusRoutingPort::TakeBack();
}

}  // namespace tessera
