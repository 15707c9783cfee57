/*
 * Exercises window systems through the messages their window procedures receive, the rectangles
 * and mode tables they report, and the pixels their OpenGL contexts draw. Window procedures are
 * plain functions with no context argument, so the recording ones write through file-level
 * pointers, and a test must point these at a live vector before it creates a window. The
 * application tests install a headless system globally and drive AppWindowProcedure, resetting the
 * framework and the event table around each test. The SDL tests check key translation as a pure
 * mapping, then run a real SDL window on a screenless driver. Tests that need EGL or an SDL driver
 * skip themselves where it is missing.
 */
#include "platform/app/window_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/input_events.h"
#include "platform/app/sdl_window_system.h"
#include "platform/app/window_messages.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::platform::app {
namespace {

// RecordingProcedure fills this by position from {message, wParam, lParam}, so the field order has
// to match the order there. The window handle is not kept, as each test here has one window.
struct Delivered {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
// Points at the running fixture's delivered_ between SetUp and TearDown. RecordingProcedure
// dereferences it without a null check, so it must be set before any window with that procedure
// exists.
std::vector<Delivered>* gDelivered = nullptr;
// When set, a delivered paint message makes RecordingProcedure post an erase message to this
// system. Null turns the reposting off.
HeadlessWindowSystem* gRepost = nullptr;

std::intptr_t RecordingProcedure(WindowHandle window, const std::uint32_t message,
                                 const std::uintptr_t wParam, const std::intptr_t lParam) {
    gDelivered->push_back({message, wParam, lParam});
    // A message posted while one is delivered waits for the next pump.
    if (message == kWindowPaint && gRepost != nullptr) gRepost->PostMessage(window, kWindowEraseBackground);
    // Nonzero on purpose of contrast: a 0 from SendMessage then shows that the procedure did not
    // run.
    return 7;
}

class HeadlessWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { gDelivered = &delivered_; }
    void TearDown() override {
        gDelivered = nullptr;
        // Points at a system local to the test body, which is gone by now, so it must not carry
        // over into the next test.
        gRepost = nullptr;
    }
    std::vector<Delivered> delivered_;
};

TEST_F(HeadlessWindowTest, AWindowHearsItsCreationSizeAndDestructionInOrder) {
    HeadlessWindowSystem system;
    // Only its address matters: the create message has to carry this pointer in lParam, and the
    // value is never read.
    int parameter = 0;
    const WindowHandle window = system.CreateWindow(
        {.width = 320, .height = 200, .procedure = RecordingProcedure, .creationParameter = &parameter});
    ASSERT_NE(window, nullptr);
    // Both messages arrive inside CreateWindow, with no pump in between.
    ASSERT_EQ(delivered_.size(), 2u);
    EXPECT_EQ(delivered_[0].message, kWindowCreate);
    EXPECT_EQ(delivered_[0].lParam, reinterpret_cast<std::intptr_t>(&parameter));
    EXPECT_EQ(delivered_[1].message, kWindowSize);
    EXPECT_EQ(SizeParamWidth(delivered_[1].lParam), 320);
    EXPECT_EQ(SizeParamHeight(delivered_[1].lParam), 200);

    // Only a change of size is told again.
    WindowRect client;
    ASSERT_TRUE(system.GetClientRect(window, &client));
    // Reuses the position just read, so neither place nor size changes and no message may follow.
    system.SetWindowBounds(window, client.left, client.top, 320, 200);
    EXPECT_EQ(delivered_.size(), 2u);
    system.SetWindowBounds(window, 0, 0, 640, 480);
    // The move to (0, 0) and the growth to 640 by 480 come from one call and yield one size
    // message, not one for each change.
    ASSERT_EQ(delivered_.size(), 3u);
    EXPECT_EQ(delivered_[2].lParam, MakeSizeParam(640, 480));
    ASSERT_TRUE(system.GetClientRect(window, &client));
    EXPECT_EQ(client, (WindowRect{0, 0, 640, 480}));

    system.DestroyWindow(window);
    EXPECT_EQ(delivered_.back().message, kWindowDestroy);
    EXPECT_EQ(system.WindowCount(), 0u);
    // A destroyed handle is answered with false rather than with its last rectangle.
    EXPECT_FALSE(system.GetClientRect(window, &client));
    // The log records calls, not effects: the SetWindowBounds that changed nothing is listed too,
    // and its 100, 100 is the position the window was given when the creation options named none.
    // The GetClientRect queries leave no entry.
    EXPECT_EQ(system.Calls(), (std::vector<std::string>{"CreateWindow(framed, 320, 200)",
                                                        "SetWindowBounds(100, 100, 320, 200)",
                                                        "SetWindowBounds(0, 0, 640, 480)", "DestroyWindow"}));
}

TEST_F(HeadlessWindowTest, PostedMessagesArriveAtTheNextPumpInOrder) {
    HeadlessWindowSystem system;
    gRepost = &system;
    const WindowHandle window = system.CreateWindow({.procedure = RecordingProcedure});
    // Drops the messages of creation, so the counts below start from zero.
    delivered_.clear();
    system.PostMessage(window, kWindowSetFocus);
    system.PostMessage(window, kWindowPaint);
    EXPECT_TRUE(delivered_.empty());
    system.PumpMessages();
    // The paint delivered here posts an erase message during the pump. Two entries, not three,
    // show that the pump does not go on to messages posted while it runs.
    ASSERT_EQ(delivered_.size(), 2u);
    EXPECT_EQ(delivered_[0].message, kWindowSetFocus);
    EXPECT_EQ(delivered_[1].message, kWindowPaint);
    system.PumpMessages();
    ASSERT_EQ(delivered_.size(), 3u);
    EXPECT_EQ(delivered_[2].message, kWindowEraseBackground);
    // Messages for a window that is gone are dropped.
    system.PostMessage(window, kWindowPaint);
    system.DestroyWindow(window);
    // Taken after DestroyWindow so that the destroy message is already counted. The pump must then
    // add nothing, although the paint was posted while the window still existed.
    const std::size_t count = delivered_.size();
    system.PumpMessages();
    EXPECT_EQ(delivered_.size(), count);
    // The live procedure answers 7, so 0 shows that sending to a destroyed window bypasses it.
    EXPECT_EQ(system.SendMessage(window, kWindowPaint), 0);
}

TEST_F(HeadlessWindowTest, TheModeTableAnswersItsModesAndRefusesOthers) {
    // Two modes, numbered from 0 in list order: mode 1 is 800 by 600, and mode 2 is the first
    // number past the end.
    HeadlessWindowSystem system(HeadlessOptions{.modes = {{640, 480, 16, 60}, {800, 600, 32, 75}}});
    DisplaySettings settings;
    ASSERT_TRUE(system.GetDisplaySettings(0, 1, &settings));
    EXPECT_EQ(settings, (DisplaySettings{800, 600, 32, 75}));
    EXPECT_FALSE(system.GetDisplaySettings(0, 2, &settings));
    // The first argument is the display. Display 0 is the one that exists, so display 1 is refused
    // even for mode 0, which display 0 has.
    EXPECT_FALSE(system.GetDisplaySettings(1, 0, &settings));
    EXPECT_FALSE(system.HasDisplayDevice(1));

    // A refused change must leave the current mode alone; -1 means that no mode from the table is
    // set.
    EXPECT_FALSE(system.ChangeDisplaySettings(nullptr, 0, 5));
    EXPECT_EQ(system.GetCurrentModeNumber(), -1);
    EXPECT_TRUE(system.ChangeDisplaySettings(nullptr, 0, 1));
    EXPECT_EQ(system.GetCurrentModeNumber(), 1);
    // Passing -1 is a valid request that leaves the table's modes again, unlike the out-of-range 5
    // above.
    EXPECT_TRUE(system.ChangeDisplaySettings(nullptr, 0, -1));
    EXPECT_EQ(system.GetCurrentModeNumber(), -1);
}

// The framework's procedure on the messages a user makes.
class AppWindowTest : public ::testing::Test {
  protected:
    // The framework and the event table are process-wide, so state left by another test is cleared
    // before as well as after. The window system is reset only afterwards, which drops the one a
    // test installed.
    void SetUp() override {
        ResetApplicationFramework();
        objects::ResetLibraryEventTable();
    }
    void TearDown() override {
        ResetApplicationFramework();
        objects::ResetLibraryEventTable();
        ResetWindowSystem();
    }
};

// Counts calls of AllowQuit. It is global because the handler is a plain function, and the test
// sets it to 0 before use.
int gQuitAsked = 0;
int AllowQuit(void*) {
    ++gQuitAsked;
    // A nonzero answer lets the quit go ahead; the test relies on it for the loop to end.
    return 1;
}

TEST_F(AppWindowTest, ClosingTheWindowAsksTheQuitHandlerAndEndsTheLoop) {
    auto owned = std::make_unique<HeadlessWindowSystem>();
    // Taken before the move: ownership passes to the global slot, but the object stays at the same
    // address, so the reference remains usable until ResetWindowSystem in TearDown.
    HeadlessWindowSystem& system = *owned;
    SetWindowSystem(std::move(owned));
    // Static so that the start callback can name it without a capture. It is assigned on a
    // separate line because a static initializer would run only once, keeping a stale handle if
    // the test is repeated.
    static WindowHandle window = nullptr;
    window = system.CreateWindow({.procedure = AppWindowProcedure});
    RegisterStartStopCallbacks(
        1,
        [] {
            // The message is posted rather than sent, so the close takes the whole path: message
            // queue, AppWindowProcedure, PostCloseRequest, quit handler, end of loop.
            static_cast<HeadlessWindowSystem&>(GetWindowSystem()).PostMessage(window, kWindowClose);
            return 1;
        },
        nullptr, 0, 0);
    gQuitAsked = 0;
    SetQuitRequestHandler(AllowQuit, nullptr);
    // Bounds the run in case the close is never acted on. The frame number expected below is 1, so
    // a loop that ended at the limit of 50 would still fail the test.
    SetFrameLimit(50);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(gQuitAsked, 1);
    EXPECT_EQ(GetFrameNumber(), 1u);
}

std::vector<std::uint32_t> gSystemMessages;
int OnSystemMessage(std::int32_t, objects::Event* event) {
    // Word 0 is where AppWindowProcedure puts the system message number when it builds the event.
    gSystemMessages.push_back(objects::AsLibraryEvent(event)->Word(0));
    return 1;
}

TEST_F(AppWindowTest, ThePrintScreenKeyBecomesTheScreenshotMessage) {
    gSystemMessages.clear();
    objects::RegisterLibraryEventHandler(objects::kLibraryEventSystemMessage, OnSystemMessage);
    // Another system key going down and the print-screen key coming up must both stay silent; the
    // event belongs to the key-down of that one key.
    AppWindowProcedure(nullptr, kWindowKeyDown, kKeySystemCodeBit | 'a', 0);
    AppWindowProcedure(nullptr, kWindowKeyUp, kKeyPrintScreen, 0);
    EXPECT_TRUE(gSystemMessages.empty());
    AppWindowProcedure(nullptr, kWindowKeyDown, kKeyPrintScreen, 0);
    // Checked right after the call with no pump: posting a library event reaches the registered
    // handler before AppWindowProcedure returns.
    EXPECT_EQ(gSystemMessages, (std::vector<std::uint32_t>{kScreenshotKeyMessage}));
}

// Off-screen OpenGL: a cleared pbuffer reads back its colour, before and after a resize.
TEST(EglOffscreenTest, APbufferClearsAndReadsBackAcrossAResize) {
    std::string why;
    // A machine without an EGL device is not a failure, so the reason is reported and the test
    // skipped.
    if (!EglAvailable(&why)) GTEST_SKIP() << "no EGL device: " << why;
    HeadlessWindowSystem system(HeadlessOptions{.openGl = true});
    ASSERT_TRUE(system.CanCreateGlContexts());
    const WindowHandle window = system.CreateWindow({.width = 16, .height = 8});
    const GlContextHandle context = system.CreateGlContext(window, 32, 24);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(system.MakeGlContextCurrent(window, context));

    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    // The entry points are looked up after the context is made current and cast to hand-written
    // signatures, which spares the test an OpenGL header. The signatures must match the real
    // functions, as the casts check nothing.
    const auto clearColor = reinterpret_cast<ClearColor>(system.GetGlProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<Clear>(system.GetGlProcAddress("glClear"));
    const auto readPixels = reinterpret_cast<ReadPixels>(system.GetGlProcAddress("glReadPixels"));
    ASSERT_TRUE(clearColor && clear && readPixels);
    constexpr unsigned kColorBit = 0x4000;
    constexpr unsigned kRgba = 0x1908;
    constexpr unsigned kUnsignedByte = 0x1401;
    // Reads one pixel and widens its bytes to int, so a failed comparison prints numbers instead
    // of characters.
    const auto readCorner = [&](const int x, const int y) {
        std::uint8_t pixel[4] = {};
        readPixels(x, y, 1, 1, kRgba, kUnsignedByte, pixel);
        return std::vector<int>(pixel, pixel + 4);
    };

    clearColor(1.0f, 0.0f, 1.0f, 1.0f);
    clear(kColorBit);
    // In a 16 by 8 window the pixel (15, 7) is the one farthest from the origin, so the clear has
    // to have covered the full size.
    EXPECT_EQ(readCorner(15, 7), (std::vector<int>{255, 0, 255, 255}));

    system.SetWindowBounds(window, 0, 0, 40, 30);
    clearColor(0.0f, 1.0f, 0.0f, 1.0f);
    clear(kColorBit);
    // (39, 29) is the far corner of 40 by 30 and lies outside the old 16 by 8 surface, so it can
    // be green only if the drawing surface grew with the window. The context is not made current
    // again after the resize.
    EXPECT_EQ(readCorner(39, 29), (std::vector<int>{0, 255, 0, 255}));

    // Teardown runs in reverse: the context is released from the thread, then deleted, and the
    // window it drew to goes last.
    system.MakeGlContextCurrent(window, nullptr);
    system.DeleteGlContext(context);
    system.DestroyWindow(window);
}

}  // namespace
}  // namespace tessera::platform::app

namespace tessera::platform::app {
namespace {

std::vector<std::uint32_t>* gSdlMessages = nullptr;
std::intptr_t RecordSdlMessage(WindowHandle, const std::uint32_t message, std::uintptr_t, std::intptr_t) {
    // With no vector set, messages are dropped, so a window may outlive the recording.
    if (gSdlMessages != nullptr) gSdlMessages->push_back(message);
    return 0;
}

// Every named key reaches the interface by its code in the one key table, each key by its own
// code; keys the interface has no name for carry none.
TEST(SdlKeyTranslationTest, NamedKeysGetTheInterfaceCodes) {
    struct Case {
        SDL_Keycode sym;
        // Signed and 64 bits wide so that -1 stays distinct from any unsigned 32-bit code.
        std::int64_t code;  // -1: no interface code
    };
    const Case cases[] = {
        {SDLK_LSHIFT, kInterfaceKeyShift},
        {SDLK_RSHIFT, kInterfaceKeyShift},
        {SDLK_LCTRL, kInterfaceKeyControl},
        {SDLK_RCTRL, kInterfaceKeyControl},
        {SDLK_LALT, kInterfaceKeyAlt},
        {SDLK_RALT, kInterfaceKeyAlt},
        {SDLK_ESCAPE, kInterfaceKeyEscape},
        {SDLK_RETURN, kInterfaceKeyEnter},
        {SDLK_KP_ENTER, kInterfaceKeyEnter},
        {SDLK_BACKSPACE, kInterfaceKeyBackspace},
        {SDLK_TAB, kInterfaceKeyTab},
        {SDLK_LEFT, kInterfaceKeyLeft},
        {SDLK_UP, kInterfaceKeyUp},
        {SDLK_RIGHT, kInterfaceKeyRight},
        {SDLK_DOWN, kInterfaceKeyDown},
        {SDLK_INSERT, kInterfaceKeyInsert},
        {SDLK_DELETE, kInterfaceKeyDelete},
        {SDLK_HOME, kInterfaceKeyHome},
        {SDLK_END, kInterfaceKeyEnd},
        {SDLK_PAGEUP, kInterfaceKeyPageUp},
        {SDLK_PAGEDOWN, kInterfaceKeyPageDown},
        {SDLK_PAUSE, kInterfaceKeyPause},
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_SPACE, ' '},
        {SDLK_7, '7'},
        {SDLK_F1, 0x300},
        {SDLK_F10, 0x309},
        {SDLK_F12, 0x30B},
        {SDLK_F13, -1},
        {SDLK_CAPSLOCK, -1},
    };
    std::vector<std::int64_t> named;
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        EXPECT_EQ(KeyParamCode(SdlInterfaceKeyParam(c.sym)), c.code);
        // Characters such as 'A' and the -1 rows fall below 0x200 and are left out. The function
        // keys pass the test and are counted with the named ones.
        if (c.code >= 0x200) named.push_back(c.code);
    }
    std::sort(named.begin(), named.end());
    // std::unique removes only neighbouring duplicates, hence the sort first. Keys meant to share
    // a code, such as the two Enter keys, add at most one entry, so a new row with a new code from
    // 0x200 up requires the 18 below to change.
    named.erase(std::unique(named.begin(), named.end()), named.end());
    EXPECT_EQ(named.size(), 18u) << "two named keys share a code";
}

// The keypad's digits get codes of their own in digit order, though the platform does not number
// them so (0 comes after 9); they are not the digit keys.
TEST(SdlKeyTranslationTest, KeypadDigitsGetTheirOwnCodesInDigitOrder) {
    // The index is the digit: keypad[7] is SDLK_KP_7 and must give kInterfaceKeyKeypad0 + 7, while
    // the 7 of the main row gives the character '7'.
    const SDL_Keycode keypad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                  SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (std::uint32_t digit = 0; digit < 10; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(KeyParamCode(SdlInterfaceKeyParam(keypad[digit])), kInterfaceKeyKeypad0 + digit);
    }
    EXPECT_EQ(KeyParamCode(SdlInterfaceKeyParam(SDLK_7)), '7');
}

// The SDL window system on SDL's screenless driver: windows, their messages and a context.
TEST(SdlWindowSystemTest, AWindowGetsItsMessagesAndAContextThatDraws) {
    // Set before the system is opened, because SDL picks its video driver when video starts. The
    // override priority makes it win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    std::unique_ptr<WindowSystem> system = OpenSdlWindowSystem(true);
    if (!system) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    std::vector<std::uint32_t> messages;
    gSdlMessages = &messages;
    const WindowHandle window =
        system->CreateWindow({.width = 32, .height = 16, .procedure = RecordSdlMessage});
    ASSERT_NE(window, nullptr);
    // Compares the whole list, so an extra message during creation fails the test as surely as a
    // missing one.
    EXPECT_EQ(messages, (std::vector<std::uint32_t>{kWindowCreate, kWindowSize}));
    EXPECT_TRUE(IsGeometryWindow(window));
    WindowRect client;
    ASSERT_TRUE(system->GetClientRect(window, &client));
    EXPECT_EQ(client.Width(), 32);
    EXPECT_EQ(client.Height(), 16);
    // Any distinctive pointer would do here; the system has to hand back the same address.
    system->SetWindowUserData(window, &messages);
    EXPECT_EQ(system->GetWindowUserData(window), &messages);

    // SDL's screenless driver draws through EGL too.
    const GlContextHandle context = EglAvailable() ? system->CreateGlContext(window, 32, 24) : nullptr;
    if (EglAvailable()) {
        ASSERT_NE(context, nullptr) << SDL_GetError();
    }
    if (context != nullptr) {
        ASSERT_TRUE(system->MakeGlContextCurrent(window, context));
        using Clear = void (*)(unsigned);
        using ClearColor = void (*)(float, float, float, float);
        using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
        const auto clearColor = reinterpret_cast<ClearColor>(system->GetGlProcAddress("glClearColor"));
        const auto clear = reinterpret_cast<Clear>(system->GetGlProcAddress("glClear"));
        const auto readPixels = reinterpret_cast<ReadPixels>(system->GetGlProcAddress("glReadPixels"));
        ASSERT_TRUE(clearColor && clear && readPixels);
        clearColor(0.0f, 0.0f, 1.0f, 1.0f);
        // The same numbers as kColorBit, kRgba and kUnsignedByte in the EGL test above.
        clear(0x4000);
        std::uint8_t pixel[4] = {};
        readPixels(0, 0, 1, 1, 0x1908, 0x1401, pixel);
        // Alpha is left out of the comparison, so the result does not depend on the window's
        // surface having an alpha channel.
        EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{0, 0, 255}));
        system->SwapGlBuffers(window);
        system->MakeGlContextCurrent(window, nullptr);
        system->DeleteGlContext(context);
    }
    // Leaves the list empty so that destruction can be checked to send exactly one message.
    messages.clear();
    system->DestroyWindow(window);
    EXPECT_EQ(messages, (std::vector<std::uint32_t>{kWindowDestroy}));
    EXPECT_FALSE(IsGeometryWindow(window));
    // The vector is local to this test, so recording stops before the system shuts down and before
    // the vector goes away.
    gSdlMessages = nullptr;
    system.reset();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
}

}  // namespace
}  // namespace tessera::platform::app
