#pragma once
// The front end: one root frame that shows one screen at a time. A screen is the frame built
// from the definition of its screen-table row; switching rows destroys the old screen and builds
// the new one, and plays the row's music and ambience. Around the screens the manager keeps the
// shared backdrop (three model frames), the cursor model, the map header cache filled from the
// map folder, and the pending notification of a screen waiting for a backdrop animation's end.
//
// Beside it: the front end's life-cycle steps and the launch values of the command line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/root_frame.h"

namespace tessera {

class SceneFog;
class SceneModelInstance;
class StringIntTable;

// What a screen leaves for the next one; the manager frees it.
class ScreenTransfer {
  public:
    virtual ~ScreenTransfer() = default;
};

inline constexpr int kBackgroundFrameCount = 3;
// The background-frame index that stands for all of them (for animations: frames 1 and 2).
inline constexpr int kAllBackgroundFrames = 4;

class ScreenManager final : public RootFrame {
  public:
    ScreenManager();

    // Shows the screen of a row; with force 0 the current row is left as it is.
    void SwitchTo(int row, int force);
    // Destroys the screen and the backdrop, stops music and ambience.
    void ReleaseScreens(bool fade);
    // Shows the return row again after a game or movie; nothing while it is unset.
    void RestoreFrontEnd();

    int currentRow() const { return currentRow_; }
    LayoutFrame* currentScreen() const { return currentScreen_.Get(); }

    void SetTransfer(std::unique_ptr<ScreenTransfer> block, int row);
    ScreenTransfer* transferBlock() const { return transfer_.get(); }
    int transferRow() const { return transferRow_; }
    void ClearTransfer();

    // --- The backdrop. ---
    void CreateBackgroundFrames(bool show);
    void DestroyBackgroundFrames();
    // 0..2, else none.
    ModelFrame* GetBackgroundFrame(int index) const;
    // 0..2 or kAllBackgroundFrames.
    void ShowBackgroundFrames(int index, bool show);
    bool AreBackgroundFramesIdle(int index) const;
    // The length in seconds of what was chosen. With a screen given, the screen hears code
    // through its listener when that animation ends, unless the row changed first.
    float PlayBackgroundAnimation(int index, const std::uint32_t* tokens, int count, std::uint32_t flags,
                                  Frame* screen, std::int32_t code);
    float PlayBackgroundAnimationToken(int index, std::uint32_t token, std::uint32_t flags, Frame* screen,
                                       std::int32_t code);
    // The animation of a background frame ended.
    int OnBackgroundAnimationEnd(SceneModelInstance& instance);

    // Reads the cursor model anew from the current INI section.
    void LoadCursorModel();

    // Before the frames draw: the backdrop's side frames take the scene's camera (the camera of
    // frame 0's model), and the sound listener stands at its eye (at the origin without one).
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    struct PendingNotification {
        Frame* screen = nullptr;
        int row = 16;
        std::int32_t code = 0;
    };
    const PendingNotification& pending() const { return pending_; }

  protected:
    ~ScreenManager() override;

  private:
    void ClearPending() { pending_ = PendingNotification{}; }
    void DeleteCurrentScreen();
    void PlayRowAudio(int row);
    float PlayOnFrame(int index, const std::uint32_t* tokens, int count, std::uint32_t flags);
    void ArmEndNotification(int index, Frame* screen, std::int32_t code);
    void ShareBackdropCamera();

    int currentRow_;
    LayoutFramePtr currentScreen_;
    std::unique_ptr<ScreenTransfer> transfer_;
    int transferRow_;
    std::array<platform::objects::RefPtr<ModelFrame>, kBackgroundFrameCount> background_;
    PendingNotification pending_;
};

// Made on first use.
ScreenManager* GetScreenManager();
// The manager when one exists; never makes one.
ScreenManager* FindScreenManager();
// The front end's part of the stop sequence: no screen, ambience or manager is left.
void ShutdownScreenManager();

// A full instance of the model the INI key names, its sequences matched by the animation words.
// section: null for the current one.
platform::objects::RefPtr<SceneModelInstance> ModelFromIniKey(const char* key, const char* section,
                                                              const StringIntTable* sequenceNames);
// A backdrop scene's fog from the five backdrop fog keys of the game constant section; none when
// they give it no end (a fog that ends nowhere would hide the scene).
platform::objects::RefPtr<SceneFog> BackdropFog(const char* constSection);
// The scene object slot that holds a backdrop's fog.
inline constexpr std::uint32_t kBackdropFogSlot = 1;

// The row RestoreFrontEnd shows after a game or movie; 16 when unset.
int GetReturnScreenRow();
void SetReturnScreenRow(int row);
// Whether the main menu's backdrop is made in its alternative stance (a screen that left for the
// lobby sets it, so that the backdrop comes back as the player left it).
bool IsAlternativeBackdrop();
void SetAlternativeBackdrop(bool on);

// Bit 0 of the frame layer's input mask: whether key events are dispatched while a screen
// changes.
void SetScreenKeyInput(bool on);

// The front end's fade time in seconds (a game constant).
float GetFrontEndFadeTime();

// The life-cycle steps: the stop of the running game's screens, then of the front end.
void ReleaseFrontEndScreens();
void StopFrontEnd();

// Keeps the launch text and number of the command line for the front end.
void SetFrontEndStartValues(const char* text, int number, int flags);
struct FrontEndStartValues {
    std::string text;
    int number = 1;
    int flags = 0;
    bool set = false;
};
FrontEndStartValues GetFrontEndStartValues();
void ResetFrontEndStartValues();

// The base directory joined with the name, bounded by size. False (empty buffer) when it does not
// fit.
bool BuildBasePath(const char* fileName, char* buffer, std::size_t size);

}  // namespace tessera
