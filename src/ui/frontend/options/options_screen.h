#pragma once
// The front end's options: three pages (interface, display, sound) picked by tabs, with OK and
// Cancel. Volumes, gamma, the texture depth and the display mode take effect while they are
// edited; the other options on OK, which then stores every control and writes all options to the
// settings. Cancel puts the previewed options back. A new display mode must be confirmed in the
// countdown dialog or the previous one comes back; a new sound provider restarts the sound at
// once. Both buttons lead back to the main menu.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/frames/file_frame.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/options/display_mode_source.h"
#include "ui/frontend/options/options_screen_names.h"

namespace tessera {

class ControlFrame;
class CountdownDialog;
class EditBoxFrame;
class PopupMenuFrame;
class SliderFrame;

class OptionsScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kFirstTabHandler = kFirstScreenHandler,  // three tabs
        kOkHandler = kFirstScreenHandler + 3,
        kCancelHandler,
        kNotesChanged,
        kSpeechChanged,
        kSoundVolumeChanged,
        kMusicChanged,
        kMusicVolumeChanged,
        kProviderChanged,
        kPositionalChanged,
        kGammaChanged,
        kDisplayModeChanged,
        kWorldDetailSwitchChanged,
        kPageFadedIn,
        kKeepMode,
        kRevertMode,
    };
    static constexpr int kNoPage = 3;
    // The port of option 37 is kept only inside this range.
    static constexpr std::int32_t kLowestPort = 1024;
    static constexpr std::int32_t kHighestPort = 49151;

    explicit OptionsScreen(Frame* parent);
    // Fails when a page, one of its controls or a button is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void Detach() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    void SelectPage(int page);
    void Accept();
    void Cancel();
    int currentPage() const { return page_; }
    // The position of the popup's mode in the selectable list that is in force.
    int confirmedMode() const { return confirmedMode_; }
    CountdownDialog* confirmation() const { return dialog_; }
    ControlFrame* control(int option) const;
    PopupMenuFrame* displayModes() const { return modePopup_; }
    int soundRestartState() const { return soundRestart_; }

  protected:
    ~OptionsScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    struct Bound {
        int option;
        int page;
        ControlFrame* control;
    };
    static void OnSoundFeatures(std::uint32_t changed, int on, void* context);

    std::int32_t ValueOf(int option) const;
    void SetValue(int option, std::int32_t value, bool notify);
    bool Checked(int option) const;
    void Enable(int option, bool on);
    void Apply(int option);
    void FillDisplayModes();
    // The position in the mode list of the mode of the window's size (kWindowEntry for none).
    static int WindowModePosition(const std::vector<DisplayMode>& modes, const DisplayMode& window);
    // Whether the control's value differs from the one it was loaded with.
    bool Changed(int option) const;
    void FillSoundProviders();
    void FillFonts();
    void LoadControls();
    int SelectedModeIndex() const;
    void SelectMode(int modeIndex);
    void DisplayModeChanged();
    void ShowConfirmation();
    void HideConfirmation();
    void KeepMode();
    void RevertMode();
    void StoreControls();
    void StepSoundRestart();
    void LeaveTo(int row);

    std::vector<Bound> bound_;
    std::array<LayoutFrame*, 3> pages_{};
    std::array<ControlFrame*, 5> buttons_{};  // three tabs, OK, Cancel
    PopupMenuFrame* modePopup_ = nullptr;
    EditBoxFrame* portBox_ = nullptr;
    // A popup entry's mode, kWindowEntry for the window's own size (in a window, not listed).
    static constexpr int kWindowEntry = -1;
    std::vector<int> modePositions_;
    // The popup entry of the window's size while in a window, else -1.
    int windowPosition_ = -1;
    // The values the controls showed when loaded, by option; the port's text; the mode's entry.
    std::vector<std::pair<int, std::int32_t>> loaded_;
    std::string loadedPort_;
    int loadedModePosition_ = -1;
    int confirmedMode_ = 0;
    int page_ = kNoPage;
    int soundRestart_ = 0;
    bool listening_ = false;
    FrameFader pageFader_;
    CountdownDialog* dialog_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> dialogHolder_;
    platform::objects::RefPtr<FileFrame> overlay_;
};

}  // namespace tessera
