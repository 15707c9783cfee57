/*
 * Tells one sound hook when the game loses or regains the focus, from two sources: the window's
 * activation event and the render device's notice. The routing object holds no state; the hook
 * sits in a static that both handlers read, so a later Install replaces the hook for both.
 */
#include "entry/sound_focus_route.h"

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
    // The hook takes 1 for focus lost and 0 for focus gained, the reverse of the event's value.
    if (hook != nullptr && event != nullptr) hook(event->data != 0 ? 0 : 1);
    return 0;
}

// The device's notice that the user tabbed away.
int OnDeviceSwitchedAway(std::int32_t, platform::objects::Event*) {
    // This notice reports only the loss; the return of the focus reaches the hook through the
    // window's activation.
    if (const SoundFocusHookFn hook = InstalledHook()) hook(1);
    return 0;
}

class WindowAndDeviceFocus final : public SoundFocusRouting {
  public:
    void Install(const SoundFocusHookFn hook) const override {
        // The hook is stored before the handlers are registered, and Remove clears it after they
        // are gone, so a registered handler finds it in place.
        InstalledHook() = hook;
        platform::objects::RegisterLibraryEventHandler(platform::app::kInputWindowActivation,
                                                       OnWindowActivation);
        platform::objects::RegisterLibraryEventHandler(kDeviceSwitchedAwayEvent, OnDeviceSwitchedAway);
    }
    void Remove() const override {
        platform::objects::UnregisterLibraryEventHandler(platform::app::kInputWindowActivation,
                                                         OnWindowActivation);
        platform::objects::UnregisterLibraryEventHandler(kDeviceSwitchedAwayEvent, OnDeviceSwitchedAway);
        InstalledHook() = nullptr;
    }
};

}  // namespace

const SoundFocusRouting& WindowAndDeviceFocusRoute() {
    static const WindowAndDeviceFocus routing;
    return routing;
}

bool IsDeviceFocusRouted() {
    // Looks at the device handler alone and says nothing of the window's handler or the hook.
    return platform::objects::HasLibraryEventHandler(kDeviceSwitchedAwayEvent, OnDeviceSwitchedAway);
}

}  // namespace tessera
