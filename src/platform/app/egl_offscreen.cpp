/*
 * Opens one process-wide EGL display on first use and creates off-screen OpenGL targets on it,
 * calling EGL only through pointers fetched at run time. The public functions go through Api(),
 * which runs Open() once and then returns either the function table or null. Open() loads the
 * library, picks a display, binds desktop OpenGL and registers CloseAtExit(). A failure in any of
 * these steps is final for the process, and its text stays in the shared state for EglAvailable()
 * to report. Targets hold handles of that display, so they are usable only until it closes.
 */
#include "platform/app/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/app/pinned_libraries.h"
#include "platform/support/debug_log.h"

namespace tessera::platform::app {

// The config is kept because a resize must build the new pbuffer from the same one, so that it
// stays compatible with the existing context.
struct EglTarget {
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    // The size as requested, not as allocated: a 0 x 0 target stores 0 x 0 although its pbuffer is
    // 1 x 1. ResizeEglTarget() compares against these values.
    int width = 0;
    int height = 0;
};

namespace {

using support::DebugLog;
using support::LogLevel;

// The few EGL calls used, fetched from the library at run time.
struct EglApi {
    void* library = nullptr;
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETDISPLAYPROC getDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbufferSurface = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLGETCURRENTCONTEXTPROC getCurrentContext = nullptr;
    PFNEGLSWAPBUFFERSPROC swapBuffers = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLRELEASETHREADPROC releaseThread = nullptr;
};

// The display doubles as the readiness flag: Api() hands out the table only while it is set, so a
// partly filled table never reaches a caller. The failure text has meaning only while the display
// is unset.
struct EglState {
    std::once_flag opened;
    EglApi api;
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string failure;
};

EglState& State() {
    static EglState state;
    return state;
}

// The symbol's type is not checked, so the name must match the pointer type of the field it fills.
template <typename Fn>
bool Fetch(EglApi& api, Fn& out, const char* name) {
    out = reinterpret_cast<Fn>(dlsym(api.library, name));
    return out != nullptr;
}

bool LoadApi(EglApi& api, std::string& failure) {
    api.library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (api.library == nullptr) {
        failure = "the EGL library cannot be loaded";
        return false;
    }
    // The chain stops at the first missing symbol and leaves the later pointers null.
    const bool ok =
        Fetch(api, api.getProcAddress, "eglGetProcAddress") && Fetch(api, api.getError, "eglGetError") &&
        Fetch(api, api.queryString, "eglQueryString") && Fetch(api, api.getDisplay, "eglGetDisplay") &&
        Fetch(api, api.initialize, "eglInitialize") && Fetch(api, api.bindApi, "eglBindAPI") &&
        Fetch(api, api.chooseConfig, "eglChooseConfig") &&
        Fetch(api, api.createPbufferSurface, "eglCreatePbufferSurface") &&
        Fetch(api, api.destroySurface, "eglDestroySurface") &&
        Fetch(api, api.createContext, "eglCreateContext") &&
        Fetch(api, api.destroyContext, "eglDestroyContext") &&
        Fetch(api, api.makeCurrent, "eglMakeCurrent") &&
        Fetch(api, api.getCurrentContext, "eglGetCurrentContext") &&
        Fetch(api, api.swapBuffers, "eglSwapBuffers") && Fetch(api, api.terminate, "eglTerminate") &&
        Fetch(api, api.releaseThread, "eglReleaseThread");
    if (!ok) failure = "the EGL library lacks an entry point";
    return ok;
}

// Matches whole names only. With the list "EGL_A_long EGL_B", padded to " EGL_A_long EGL_B ", a
// search for " EGL_A " finds nothing, while " EGL_B " matches even though it comes last.
bool HasClientExtension(const EglApi& api, const char* name) {
    // Asking with no display returns the client extensions, which can be read before any display
    // is opened. An EGL without that feature returns null, which counts as having none.
    const char* const list = api.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (list == nullptr) return false;
    const std::string text = std::string(" ") + list + " ";
    return text.find(std::string(" ") + name + " ") != std::string::npos;
}

bool Initialize(const EglApi& api, const EGLDisplay display) {
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0;
    EGLint minor = 0;
    return api.initialize(display, &major, &minor) == EGL_TRUE;
}

// The screenless platforms first: they work without any display server.
EGLDisplay OpenDisplay(const EglApi& api) {
    // Extension functions need not be exported by the library, so they come from eglGetProcAddress
    // rather than dlsym. A pointer alone does not prove support, hence the separate check of the
    // extension list.
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(api.getProcAddress("eglGetPlatformDisplayEXT"));
    if (platformDisplay != nullptr && HasClientExtension(api, "EGL_MESA_platform_surfaceless")) {
        const EGLDisplay display =
            platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (Initialize(api, display)) return display;
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(api.getProcAddress("eglQueryDevicesEXT"));
    if (platformDisplay != nullptr && queryDevices != nullptr &&
        HasClientExtension(api, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (queryDevices(8, devices, &count) == EGL_TRUE) {
            // Takes the first device whose display initializes, so one unusable device does not
            // end the search. At most eight devices are tried.
            for (EGLint i = 0; i < count; ++i) {
                const EGLDisplay display = platformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (Initialize(api, display)) return display;
            }
        }
    }
    const EGLDisplay display = api.getDisplay(EGL_DEFAULT_DISPLAY);
    return Initialize(api, display) ? display : EGL_NO_DISPLAY;
}

// The driver's worker threads live as long as the display; closing it at exit joins them before
// the process's last checks (a leak scan over threads that are being torn down can fault).
// The driver libraries stay mapped after the display closes.
void CloseAtExit() {
    EglState& state = State();
    // Nothing to close when the display is already gone.
    if (state.display == EGL_NO_DISPLAY) return;
    PinLoadedLibraries();
    // The context is released first, because EGL puts off destroying a context that is still
    // current on a thread.
    state.api.makeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    state.api.terminate(state.display);
    state.api.releaseThread();
    // Open() never runs again, so from here on Api() returns null and later calls on targets no
    // longer reach EGL.
    state.display = EGL_NO_DISPLAY;
    state.failure = "the EGL display is closed";
}

void Open() {
    EglState& state = State();
    if (!LoadApi(state.api, state.failure)) return;
    state.display = OpenDisplay(state.api);
    if (state.display == EGL_NO_DISPLAY) {
        state.failure = "no EGL display can be opened";
        return;
    }
    // Contexts are created for the bound API, and EGL's default is OpenGL ES, so this must come
    // before the first createContext.
    if (state.api.bindApi(EGL_OPENGL_API) != EGL_TRUE) {
        state.failure = "EGL offers no desktop OpenGL";
        // Unsetting the display makes Api() report failure; the exit handler is not registered on
        // this path.
        state.display = EGL_NO_DISPLAY;
        return;
    }
    // The state object was constructed before this registration, so the handler runs ahead of its
    // destructor and can still use it.
    std::atexit(CloseAtExit);
    DebugLog(LogLevel::kDebug, "EGL display: %s %s", state.api.queryString(state.display, EGL_VENDOR),
             state.api.queryString(state.display, EGL_VERSION));
}

// Concurrent first callers wait in call_once until Open() has finished. Null means that opening
// failed or that the display was closed at exit.
const EglApi* Api() {
    EglState& state = State();
    std::call_once(state.opened, Open);
    return state.display != EGL_NO_DISPLAY ? &state.api : nullptr;
}

EGLSurface MakePbuffer(const EglApi& api, const EGLConfig config, const int width, const int height) {
    // Sizes below 1 become 1, so a request for 0 x 600 gives a 1 x 600 pbuffer.
    const EGLint attributes[] = {EGL_WIDTH, width > 0 ? width : 1, EGL_HEIGHT, height > 0 ? height : 1,
                                 EGL_NONE};
    return api.createPbufferSurface(State().display, config, attributes);
}

}  // namespace

// The text is written only on failure; on success the caller's string is left as it was.
bool EglAvailable(std::string* const why) {
    if (Api() != nullptr) return true;
    if (why != nullptr) *why = State().failure;
    return false;
}

// The caller owns the result and must hand it to DestroyEglTarget(). The unique_ptr frees only the
// struct on early returns, so EGL objects made before a failure have to be destroyed by hand.
EglTarget* CreateEglTarget(const int width, const int height, const int colorBits, const int depthBits) {
    const EglApi* const api = Api();
    if (api == nullptr) return nullptr;
    // 16 bits or fewer ask for 5 bits per colour and no alpha; anything above, such as 24 or 32,
    // asks for 8 bits each with alpha. EGL treats these sizes and the depth as minimums, so the
    // config may have more.
    const EGLint channel = colorBits <= 16 ? 5 : 8;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,   EGL_RED_SIZE,    channel,
                                 EGL_GREEN_SIZE,   channel,         EGL_BLUE_SIZE,
                                 channel,          EGL_ALPHA_SIZE,  colorBits <= 16 ? 0 : 8,
                                 EGL_DEPTH_SIZE,   depthBits,       EGL_NONE};
    const EGLDisplay display = State().display;
    auto target = std::make_unique<EglTarget>();
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is checked too.
    if (api->chooseConfig(display, attributes, &target->config, 1, &count) != EGL_TRUE || count == 0) {
        DebugLog(LogLevel::kWarning, "EGL: no pbuffer configuration (error 0x%x)", api->getError());
        return nullptr;
    }
    target->surface = MakePbuffer(*api, target->config, width, height);
    if (target->surface == EGL_NO_SURFACE) {
        DebugLog(LogLevel::kWarning, "EGL: no pbuffer of %d x %d (error 0x%x)", width, height,
                 api->getError());
        return nullptr;
    }
    target->context = api->createContext(display, target->config, EGL_NO_CONTEXT, nullptr);
    if (target->context == EGL_NO_CONTEXT) {
        DebugLog(LogLevel::kWarning, "EGL: no context (error 0x%x)", api->getError());
        api->destroySurface(display, target->surface);
        return nullptr;
    }
    target->width = width;
    target->height = height;
    return target.release();
}

bool ResizeEglTarget(EglTarget* const target, const int width, const int height) {
    const EglApi* const api = Api();
    if (api == nullptr || target == nullptr) return false;
    if (target->width == width && target->height == height) return true;
    // The new surface is made before the old one is touched, so a failure here leaves the target
    // as it was.
    const EGLSurface surface = MakePbuffer(*api, target->config, width, height);
    if (surface == EGL_NO_SURFACE) return false;
    const EGLDisplay display = State().display;
    const bool current = api->getCurrentContext() == target->context;
    // A current context moves to the new surface before the old one is destroyed, so it keeps a
    // live surface to draw to. A context that is not current on this thread is left alone.
    if (current) api->makeCurrent(display, surface, surface, target->context);
    api->destroySurface(display, target->surface);
    target->surface = surface;
    target->width = width;
    target->height = height;
    return true;
}

bool MakeEglTargetCurrent(EglTarget* const target) {
    const EglApi* const api = Api();
    if (api == nullptr) return false;
    const EGLDisplay display = State().display;
    if (target == nullptr) {
        return api->makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    }
    return api->makeCurrent(display, target->surface, target->surface, target->context) == EGL_TRUE;
}

void SwapEglTarget(EglTarget* const target) {
    const EglApi* const api = Api();
    if (api == nullptr || target == nullptr) return;
    api->swapBuffers(State().display, target->surface);
}

// Null is accepted. Once the display has closed, only the struct is freed, because the EGL handles
// went with the display.
void DestroyEglTarget(EglTarget* const target) {
    const EglApi* const api = Api();
    if (target == nullptr) return;
    if (api != nullptr) {
        const EGLDisplay display = State().display;
        if (api->getCurrentContext() == target->context) {
            api->makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        api->destroyContext(display, target->context);
        api->destroySurface(display, target->surface);
    }
    delete target;
}

// EGL may return a non-null pointer even for a function the driver does not support, so callers
// must check the GL version or extensions as well.
void* EglGetProcAddress(const char* const name) {
    const EglApi* const api = Api();
    if (api == nullptr || name == nullptr) return nullptr;
    return reinterpret_cast<void*>(api->getProcAddress(name));
}

}  // namespace tessera::platform::app
