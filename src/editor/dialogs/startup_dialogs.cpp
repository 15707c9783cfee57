/*
 * Runs the editor's start-up dialogs, both laid out from the string table. The splash notes the
 * clock once it is shown, and OnModalIdle compares against that time until done_ is set; OnOk and
 * OnCancel refuse to close it before then. The text dialog loads its document through
 * LoadTextDocument and gets its accept and decline buttons just in the first-start form.
 * RunFirstStartAgreement and RunSplash create the dialogs and run them modally, and the first
 * reduces the result to accepted or not.
 */
#include "editor/dialogs/startup_dialogs.h"

#include <string>

#include "base/game_text.h"
#include "editor/app/editor_sound.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr const char* kSplashSection = "EditorSplash";
constexpr const char* kDocumentSection = "EditorTermsDialog";
constexpr std::uint32_t kDocumentStyle = 0x70004;
// Line n is placed by the layout entry "Line" plus n, counted from 1, so a further text here needs
// its own entry in the splash's layout section.
constexpr const char* kSplashLines[] = {"EDITOR_SPLASH_LINE1", "EDITOR_SPLASH_LINE2", "EDITOR_SPLASH_LINE3",
                                        "EDITOR_SPLASH_LINE4", "EDITOR_SPLASH_LINE5"};
// The splash's sounds: the first start's, the later starts' (at half the volume), and OK's after
// the first start's wait.
constexpr const char* kFirstStartSound = "sound\\tones\\theme.wav";
constexpr const char* kLaterStartSound = "sound\\tones\\chime_high.wav";
constexpr const char* kAcceptSound = "sound\\tones\\done.wav";
constexpr float kSplashVolume = 1.0f;

// On the main window's middle (the whole screen's while there is none).
void CentreOnMainWindow(tk::WidgetWindow& window) {
    const tk::WidgetWindow* const main = tk::GetToolkit().MainWindow();
    // Here the window keeps the position it has.
    if (main == nullptr || main == &window) return;
    // A main window at X 100 with a client width of 1000 puts a window 400 wide at 100 + (1000 -
    // 400) / 2 = 400. A window wider than the main one gets a negative offset and sticks out
    // evenly on both sides.
    window.SetPosition(main->X() + (main->ClientWidth() - window.ClientWidth()) / 2,
                       main->Y() + (main->ClientHeight() - window.ClientHeight()) / 2);
}

std::string SplashPicturePath() {
    char path[kGameTextSize] = {};
    StringTable::GetText("EditorPaths", "SPLASH_PICTURE", path, sizeof path);
    return path;
}

}  // namespace

EditorSplashDialog::EditorSplashDialog(const bool firstStart)
    : DialogBase(firstStart ? Owner::kNone : Owner::kMainWindow), firstStart_(firstStart) {
    tk::WidgetWindow& window = Window();
    SizeWindowFromLayout(window, kSplashSection, "Window");
    CentreOnMainWindow(window);
    window.SetTitle(ResolveMenuText("EDITOR_SPLASH_TITLE"));
    CreateButtons(false);
    // The first start's OK waits for the time to pass; a later start has none.
    if (firstStart_) {
        OkButton()->SetEnabled(false);
    } else {
        OkButton()->SetVisible(false);
    }
    auto* const picture = window.Create<tk::WidgetBitmapButton>(tk::kNoControlId, 0u);
    PlaceControlFromLayout(*picture, kSplashSection, "Picture");
    const std::string path = SplashPicturePath();
    // With no path configured the picture control stays in place without an image.
    if (!path.empty()) {
        WidgetImageOptions options;
        options.fit = true;
        options.composite = true;
        options.tint = true;
        LoadImageIntoWidget(GetToolkitImageSlots(), path.c_str(), ImageSlot(*picture), options);
    }
    for (int i = 0; i < static_cast<int>(std::size(kSplashLines)); ++i) {
        auto* const line = window.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
        PlaceControlFromLayout(*line, kSplashSection, ("Line" + std::to_string(i + 1)).c_str());
        if (i == 0) {
            line->SetAlignment(1);
        } else {
            line->SetOption(0);
        }
        line->SetText(ResolveMenuText(kSplashLines[i]));
    }
    window.Show(true);
    // Taken after the window is shown, so the time spent building the dialog does not shorten the
    // splash.
    startMs_ = tk::GetToolkit().NowMilliseconds();
    // The volume is worked out from left to right in floating point: 1.0 * 50 / 100 = 0.5.
    // Brackets around 50 / 100 would make it an integer division with the result 0.
    OpenSoundStream(firstStart_ ? kFirstStartSound : kLaterStartSound,
                    SoundStreamParameters{0, 0, firstStart_ ? kSplashVolume : kSplashVolume * 50 / 100});
}

// Returns 1 while the dialog stays up and 0 once it has ended itself. Both limits are exclusive: a
// first start at 12000 ms still waits and is released at 12001. If the clock goes from 0xFFFFFFF0
// to 0x10, the subtraction gives 0x20, or 32 ms.
int EditorSplashDialog::OnModalIdle() {
    if (done_) return 1;
    // Unsigned: a clock that wraps meanwhile still gives the time since the start.
    const std::uint32_t elapsed = tk::GetToolkit().NowMilliseconds() - startMs_;
    if (firstStart_) {
        if (elapsed > kSplashFirstStartMs) {
            OkButton()->SetEnabled(true);
            // From here on the early return above keeps the dialog open until the user closes it.
            done_ = true;
        }
        return 1;
    }
    if (elapsed <= kSplashLaterStartMs) return 1;
    // Set before EndDialog, so that no member is touched once the dialog has ended.
    done_ = true;
    EndDialog();
    return 0;
}

// Returning 0 keeps the dialog open, so OK has no effect before the time has passed.
int EditorSplashDialog::OnOk() {
    if (!done_) return 0;
    if (firstStart_) OpenSoundStream(kAcceptSound, SoundStreamParameters{0, 0, kSplashVolume});
    return 1;
}

// The bytes are copied with their size, so zero bytes inside the file are kept, and the buffer is
// released before the text is trimmed. A file holding just the 3 bytes of the mark is returned
// unchanged.
std::string LoadTextDocument(const char* const file) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(file, &data, &size) || data == nullptr) return {};
    std::string text(data, size);
    platform::support::FreeFileData(data);
    if (text.size() > 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

TextDocumentDialog::TextDocumentDialog(const bool firstStartForm)
    : DialogBase(firstStartForm ? Owner::kNone : Owner::kMainWindow) {
    tk::WidgetWindow& window = Window();
    SizeWindowFromLayout(window, kDocumentSection, "Window");
    CentreOnMainWindow(window);
    window.SetTitle(ResolveMenuText("EDITOR_TERMS_TITLE"));
    // A cancel button exists just in the first-start form, so CancelButton() may be used only
    // inside the branch below.
    CreateButtons(firstStartForm);
    if (firstStartForm) {
        OkButton()->SetText(ResolveMenuText("EDITOR_TERMS_ACCEPT"));
        CancelButton()->SetText(ResolveMenuText("EDITOR_TERMS_DECLINE"));
        auto* const label = CreateLabel(window, 0, 0, 1, ResolveMenuText("EDITOR_TERMS_LABEL").c_str(), 2);
        PlaceControlFromLayout(*label, kDocumentSection, "Label");
    }
    document_ = window.Create<tk::WidgetEdit>(tk::kNoControlId, kDocumentStyle);
    PlaceControlFromLayout(*document_, kDocumentSection, "Document");
    // The whole file is shown, to its last byte.
    document_->SetText(LoadTextDocument(kEditorTermsFile));
    // The size is read back from the control, so the log tells what the control holds and not what
    // the file had.
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the terms document shows %d bytes",
                                static_cast<int>(document_->Text().size()));
    if (firstStartForm) window.Show(true);
}

bool RunFirstStartAgreement() {
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the first start's terms are shown");
    // Accepting gives 1; declining and the close box both give 0 and count as a refusal. No
    // pointer to the dialog is kept, since it is gone after the run.
    return RunModalDialog(*new TextDocumentDialog(true)) == 1;
}

void RunSplash(const bool firstStart) {
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "editor: the splash is shown%s",
                                firstStart ? " for the first start" : "");
    RunModalDialog(*new EditorSplashDialog(firstStart));
}

}  // namespace tessera
