/*
 * Runs the front end's single root frame: it swaps screens by table row, keeps the three backdrop
 * model frames and the cursor model, and starts and stops everything around them. SwitchTo tears
 * the old screen down before it builds the next from its definition and then sets the row's audio.
 * A screen can ask to hear when a backdrop animation ends; the request is kept with the row it was
 * made on and dropped if that screen or row is gone. State that must outlast the manager, such as
 * the return row and the launch values, lives in one function-local static beside the manager's
 * own reference. ReleaseScreens leaves the manager alive for RestoreFrontEnd, while
 * ShutdownScreenManager takes it away for good.
 */
#include "ui/frontend/screen_manager.h"

#include <cstdio>
#include <cstring>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "base/message_log.h"
#include "base/step_trace.h"
#include "model/scene_camera.h"
#include "model/scene_camera_elements.h"
#include "model/scene_model_instance.h"
#include "platform/app/application.h"
#include "sound/sound_manager.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/model_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/screen_tooltip.h"
#include "ui/frontend/cursor_name_table.h"
#include "ui/frontend/frontend_audio.h"
#include "ui/frontend/interface_fonts.h"
#include "ui/frontend/maps/map_folder_scan.h"
#include "ui/frontend/screen_names.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = screen_names;
using platform::objects::RefPtr;

constexpr std::size_t kPathSize = 260;
constexpr std::size_t kWarningSize = 128;
// A definition's file name beginning with this mark names an INI key of the current section.
constexpr char kModelKeyMark = '$';
constexpr std::uint32_t kAlternativeBackdropFlags = 0x200;
constexpr std::int32_t kBackdropOrder = -100;
// The scene object slot of the backdrop's fog.
// The camera of the backdrop scene's model.
constexpr int kBackdropCamera = 0;

// Shutdown moves out only the manager reference; the other fields keep their values, so a manager
// made later still sees the return row and the backdrop's stance.
struct FrontEndState {
    RefPtr<ScreenManager> manager;
    int returnRow = kNoScreenRow;
    FrontEndStartValues startValues;
    bool alternativeBackdrop = false;
};

FrontEndState& State() {
    static FrontEndState state;
    return state;
}

// Null text gives an empty string, and text that is too long is cut but still terminated.
void CopyText(const char* const text, char* const out, const std::size_t size) {
    if (out == nullptr || size == 0) return;
    std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

// Lets a definition name a model indirectly: a file name "$Key" is looked up as "Key" in the
// current INI section, and any other name passes through unchanged. The section current while a
// frame is being built therefore decides which model it gets.
class ModelKeyFileNames final : public DefinitionFileNames {
  public:
    void Resolve(const char* /*definitionName*/, const char* const fileName, char* const out,
                 const std::size_t size) const override {
        if (fileName == nullptr || fileName[0] != kModelKeyMark) {
            CopyText(fileName, out, size);
            return;
        }
        // A missing or empty key gives an empty path.
        CopyText(GetIniRegistry().Lookup(fileName + 1), out, size);
    }
};

}  // namespace

// The caller gets an instance even when the key is missing; its model path is then empty. Callers
// here use the result without a null check.
RefPtr<SceneModelInstance> ModelFromIniKey(const char* const key, const char* const section,
                                           const StringIntTable* const sequenceNames) {
    RefPtr<SceneModelInstance> instance = SceneModelInstance::Create(true);
    const char* const path = GetIniRegistry().Lookup(key, section);
    instance->SetModel(path != nullptr ? path : "", sequenceNames, nullptr, nullptr, 0);
    return instance;
}

namespace {

// Folds three cases into null: no frame, a frame without an instance, and an instance of another
// class. Callers need only one check.
SceneModelInstance* InstanceOf(const ModelFrame* const frame) {
    if (frame == nullptr) return nullptr;
    return dynamic_cast<SceneModelInstance*>(frame->GetModelFrameInstance());
}

}  // namespace

RefPtr<SceneFog> BackdropFog(const char* const section) {
    const float end = GetGameConstFloat(section, names::kBackdropFogEndKey);
    // Written as a negated comparison so that a NaN end is refused along with zero and negative
    // ones.
    if (!(end > 0.0f)) return nullptr;
    RefPtr<SceneFog> fog = RefPtr<SceneFog>::Adopt(CreateSceneFog());
    if (fog == nullptr) return fog;
    fog->SetIntProperty(kFogStyle, GetGameConstInt(section, names::kBackdropFogStyleKey));
    fog->SetColorProperty(kFogColor, GetGameConstColor(section, names::kBackdropFogColorKey));
    fog->SetFloatProperty(kFogDensity, GetGameConstFloat(section, names::kBackdropFogDensityKey));
    fog->SetFloatProperty(kFogStart, GetGameConstFloat(section, names::kBackdropFogStartKey));
    fog->SetFloatProperty(kFogEnd, end);
    return fog;
}

namespace {

// Plain function for the sequence-end handler. The data is the raw manager pointer given in
// ArmEndNotification, so the handler must be removed before the manager goes;
// DestroyBackgroundFrames does that.
int BackgroundAnimationEnded(SceneModelInstance& instance, void* const data) {
    return static_cast<ScreenManager*>(data)->OnBackgroundAnimationEnd(instance);
}

}  // namespace

// While this runs, the shared manager reference is still empty: FindScreenManager gives null, and
// a call to GetScreenManager from here would start a second manager.
ScreenManager::ScreenManager() : currentRow_(kNoScreenRow), transferRow_(kNoScreenRow) {
    // Static because the port may use the object for as long as it is installed, which lasts until
    // ShutdownScreenManager takes it back.
    static const ModelKeyFileNames names;
    DefinitionFileNamePort::Install(names);
    LoadCursorModel();
    CreateBackgroundFrames(true);
    RegisterScreenCreators();
    ReregisterSoundSettingsHandler();
    RescanMapFolder();
    char font[kPathSize];
    GetInterfaceFontName(font, sizeof font);
    PreloadInterfaceFont(font);
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::LoadCursorModel() {
    // A null section means the current one, so the cursor depends on which INI section is set at
    // the time of the call.
    const RefPtr<SceneModelInstance> cursor = ModelFromIniKey(names::kCursorModelKey, nullptr, GetCursorNameTable());
    const std::uint32_t token = 0;
    cursor->PlayAnimationTokens(&token, 1, 0);
    SetCursorModel(cursor.Get());
}

// A row equal to the current one is rebuilt only when force is not 0. The old screen is gone
// before the new one is made, so the two never share the manager, and a failed build leaves no
// screen at all.
void ScreenManager::SwitchTo(const int row, const int force) {
    TraceStep("ScreenManager::SwitchTo");
    if (force == 0 && row == currentRow_) return;
    // The old screen may have turned key input off; the new one starts with it on.
    SetScreenKeyInput(true);
    DeleteCurrentScreen();
    Activate();
    SetAsRoot(true);
    // The post-game row keeps the INI section and cursor that are already current, so "$" model
    // names in its definition resolve in that section and not in the front end's.
    if (row != kPostGameRow) {
        GetIniRegistry().SetCurrentSection(names::kIniSection);
        LoadCursorModel();
    }
    // Set before the build, so that a backdrop notification armed while the screen is being made
    // is recorded under the new row.
    currentRow_ = row;
    const ScreenTableRow& entry = GetScreenTableRow(row);
    currentScreen_ = CreateFrameFromDefinition(entry.name, this, 0, 0);
    if (currentScreen_ == nullptr) {
        char warning[kWarningSize];
        std::snprintf(warning, sizeof warning, names::kMissingScreenFormat, entry.name != nullptr ? entry.name : "");
        LogMessage(warning, 3);
        // Back to no row, or a later SwitchTo to the same row without force would return early and
        // never retry. The audio has not been touched at this point.
        currentRow_ = kNoScreenRow;
        return;
    }
    PlayRowAudio(row);
}

// A row without an audio entry silences both music and ambience.
void ScreenManager::PlayRowAudio(const int row) {
    FrontEndAudio& audio = GetFrontEndAudio();
    const ScreenAudioRow* const sound = GetScreenAudioRow(GetScreenTableRow(row).audio);
    if (sound == nullptr) {
        audio.StopMusic(true);
        ClearScreenAmbience(true);
        return;
    }
    // Null and empty differ here: a null key stops the music, while an empty one lets whatever is
    // playing carry on across the switch.
    if (sound->musicKey == nullptr) {
        audio.StopMusic(true);
    } else if (sound->musicKey[0] != '\0') {
        audio.PlayMusicList(sound->musicKey);
    }
    if (sound->ambience != nullptr && sound->ambience[0] != '\0') {
        SetScreenAmbience(sound->ambience);
        return;
    }
    // The launch screen cuts the ambience; every other row lets it fade.
    ClearScreenAmbience(row != kGameLaunchRow);
}

void ScreenManager::DeleteCurrentScreen() {
    if (currentScreen_ == nullptr) return;
    // The pending record holds a bare pointer to the screen, so it goes before the screen does.
    ClearPending();
    // Moved into a local first, so currentScreen() already gives null while the screen is torn
    // down. The manager's reference is dropped when the function returns.
    const LayoutFramePtr screen = std::move(currentScreen_);
    screen->DiscardAfterFailedLoad();
    currentRow_ = kNoScreenRow;
}

// The manager itself and its transfer block survive this. Music is stopped only if there was a
// screen, but the backdrop and ambience go either way. The row is reset here as well because
// DeleteCurrentScreen returns early without a screen.
void ScreenManager::ReleaseScreens(const bool fade) {
    SetScreenKeyInput(true);
    CloseMessagePopup(0, false);
    currentRow_ = kNoScreenRow;
    if (currentScreen_ != nullptr) {
        DeleteCurrentScreen();
        GetFrontEndAudio().StopMusic(fade);
    }
    DestroyBackgroundFrames();
    StopScreenAmbience(fade);
}

// Counterpart of ReleaseScreens: it makes the backdrop again and then the screen named by the
// return row.
void ScreenManager::RestoreFrontEnd() {
    const int row = State().returnRow;
    if (row == kNoScreenRow) return;
    SetScreenKeyInput(true);
    RescanMapFolder();
    // The frames are made even for the row with its own backdrop, but hidden.
    CreateBackgroundFrames(row != kOwnBackdropRow);
    // After ReleaseScreens no row is current and force stays 0. It is needed when the return row
    // is still on show, since SwitchTo would otherwise skip it.
    SwitchTo(row, row == currentRow_ ? 1 : 0);
    // Cleared last, so the screen can still read the return row while it is being built. A value
    // set during the switch is overwritten here.
    State().returnRow = kNoScreenRow;
}

// Takes ownership and frees any earlier block. Switching screens leaves the block in place, which
// is how the next screen can read it.
void ScreenManager::SetTransfer(std::unique_ptr<ScreenTransfer> block, const int row) {
    transfer_ = std::move(block);
    transferRow_ = row;
}

void ScreenManager::ClearTransfer() {
    transfer_.reset();
    transferRow_ = kNoScreenRow;
}

// Can be called repeatedly: slots that already hold a frame are skipped, so only missing ones are
// made, but show is applied to old and new frames alike.
void ScreenManager::CreateBackgroundFrames(const bool show) {
    for (int index = 0; index < kBackgroundFrameCount; ++index) {
        RefPtr<ModelFrame>& slot = background_[static_cast<std::size_t>(index)];
        if (slot != nullptr) continue;
        slot = RefPtr<ModelFrame>::Adopt(ModelFrame::Create(this, 0, kBackdropOrder));
        if (slot == nullptr) continue;
        // Behind the screens, and clicks pass through to the manager.
        slot->SetOwnStyle(kFrameStyleMouseTransparent);
        slot->AddStyle(kFrameStyleMouseTransparent);
        SetFrameAllPoints(*slot, *this, true);
        const RefPtr<SceneModelInstance> instance =
            ModelFromIniKey(names::kBackdropModelKeys[index], names::kIniSection, GetAnimTokenTable());
        // Frame 0 is the scene and brings the camera and fog. Frames 1 and 2 start without a model
        // camera and are given the scene's in ShareBackdropCamera.
        if (index == 0) {
            slot->SetModel(instance.Get(), kBackdropCamera);
            slot->SetForcedStateBits(1 | 2);
            if (const RefPtr<SceneFog> fog = BackdropFog(names::kConstSection))
                slot->SetSceneObject(fog.Get(), kBackdropFogSlot);
            // One list serves both stances: a count of 2 plays stand with alternate, a count of 1
            // plays stand alone.
            const std::uint32_t alternative[2] = {kTokenStand, kTokenAlternate};
            if (State().alternativeBackdrop) {
                instance->PlayAnimationTokens(alternative, 2, kAlternativeBackdropFlags);
            } else {
                instance->PlayAnimationTokens(alternative, 1, 0);
            }
            instance->Advance(0.0f);
        } else {
            slot->SetModel(instance.Get(), kNoModelCamera);
            const std::uint32_t stand = kTokenStand;
            instance->PlayAnimationTokens(&stand, 1, 0);
            slot->SetStateBits(2);
        }
    }
    ShowBackgroundFrames(kAllBackgroundFrames, show);
}

void ScreenManager::DestroyBackgroundFrames() {
    for (RefPtr<ModelFrame>& slot : background_) {
        if (slot == nullptr) continue;
        // The handler carries a raw pointer to this manager and must not outlive the frame's place
        // in it.
        if (SceneModelInstance* const instance = InstanceOf(slot.Get())) instance->SetSequenceEndHandler(nullptr, nullptr);
        // The slot is emptied before the close, so GetBackgroundFrame no longer hands out a frame
        // that is closing.
        const RefPtr<ModelFrame> frame = std::move(slot);
        frame->Close(true);
    }
}

ModelFrame* ScreenManager::GetBackgroundFrame(const int index) const {
    if (index < 0 || index >= kBackgroundFrameCount) return nullptr;
    return background_[static_cast<std::size_t>(index)].Get();
}

// An index that is neither 0 to 2 nor kAllBackgroundFrames matches no frame and changes nothing.
void ScreenManager::ShowBackgroundFrames(const int index, const bool show) {
    for (int n = 0; n < kBackgroundFrameCount; ++n) {
        if (index != kAllBackgroundFrames && index != n) continue;
        ModelFrame* const frame = GetBackgroundFrame(n);
        if (frame == nullptr) continue;
        if (show) {
            frame->Show();
        } else {
            frame->Hide();
        }
    }
}

// A missing frame or model counts as busy, so this stays false while the backdrop is destroyed.
// Here kAllBackgroundFrames covers frame 0 too, unlike in PlayBackgroundAnimation.
bool ScreenManager::AreBackgroundFramesIdle(const int index) const {
    const auto idle = [this](const int n) {
        const ModelFrame* const frame = GetBackgroundFrame(n);
        // Idle: nothing queued behind what plays now.
        const SceneModelInstance* const instance = InstanceOf(frame);
        return instance != nullptr && instance->GetQueue().count <= 1;
    };
    if (index == kAllBackgroundFrames) return idle(0) && idle(1) && idle(2);
    if (index < 0 || index >= kBackgroundFrameCount) return false;
    return idle(index);
}

// Returns -1 when there is nothing to play on, which callers can tell from an animation of length
// 0.
float ScreenManager::PlayOnFrame(const int index, const std::uint32_t* const tokens, const int count,
                                 const std::uint32_t flags) {
    SceneModelInstance* const instance = InstanceOf(GetBackgroundFrame(index));
    if (instance == nullptr) return -1.0f;
    return instance->PlayAnimationTokens(tokens, count, flags);
}

// For kAllBackgroundFrames the tokens play on frames 1 and 2, and the longer one sets both the
// returned length and the frame that is waited for. With 2.0 s on frame 1 and 2.5 s on frame 2,
// the result is 2.5 and the screen is told when frame 2 ends. If neither gives a length above 0,
// the result is 0 and no notification is armed.
float ScreenManager::PlayBackgroundAnimation(const int index, const std::uint32_t* const tokens, const int count,
                                             const std::uint32_t flags, Frame* const screen,
                                             const std::int32_t code) {
    int chosen = -1;
    float length = 0.0f;
    if (index == kAllBackgroundFrames) {
        // Frame 1 wins ties: only a strictly longer animation moves the choice.
        for (const int n : {1, 2}) {
            const float played = PlayOnFrame(n, tokens, count, flags);
            if (played > length) {
                length = played;
                chosen = n;
            }
        }
    } else {
        const float played = PlayOnFrame(index, tokens, count, flags);
        // No instance to play on: the -1 becomes a length of 0, and the screen will not be called.
        if (played < 0.0f) return 0.0f;
        length = played;
        chosen = index;
    }
    if (screen != nullptr && chosen >= 0) ArmEndNotification(chosen, screen, code);
    return length;
}

float ScreenManager::PlayBackgroundAnimationToken(const int index, const std::uint32_t token,
                                                  const std::uint32_t flags, Frame* const screen,
                                                  const std::int32_t code) {
    return PlayBackgroundAnimation(index, &token, 1, flags, screen, code);
}

// The index must name a frame with a live instance, as it is used unchecked;
// PlayBackgroundAnimation passes only one that has just played. There is a single pending record,
// so arming again replaces the previous screen and code.
void ScreenManager::ArmEndNotification(const int index, Frame* const screen, const std::int32_t code) {
    pending_ = PendingNotification{screen, currentRow_, code};
    InstanceOf(GetBackgroundFrame(index))->SetSequenceEndHandler(BackgroundAnimationEnded, this);
}

// Delivers the code only if the waiting screen is still the current one and the row has not
// changed since arming. The pointer is compared before it is ever used, so a record of an older
// screen is simply dropped.
int ScreenManager::OnBackgroundAnimationEnd(SceneModelInstance& instance) {
    // Each arming is good for one end; a looping or later sequence does not call again.
    instance.SetSequenceEndHandler(nullptr, nullptr);
    const PendingNotification pending = pending_;
    const bool current = pending.screen != nullptr && pending.screen == currentScreen_.Get() &&
                         pending.row != kNoScreenRow && pending.row == currentRow_;
    // Cleared before the listener runs, so the listener can arm a new notification without it
    // being wiped afterwards.
    ClearPending();
    if (!current) return 1;
    // The screen may switch rows from its listener, which destroys it: hold it for the call.
    const FramePtr screen(pending.screen);
    // Only the row is put back; with no screen in the record, a further end delivers nothing.
    pending_.row = pending.row;
    if (auto* const listener = dynamic_cast<platform::objects::EventListener*>(pending.screen)) {
        platform::objects::Event event(static_cast<std::uint32_t>(pending.code), 0);
        listener->OnEvent(pending.code, &event);
    }
    return 1;
}

void ScreenManager::ShareBackdropCamera() {
    const ModelFrame* const scene = GetBackgroundFrame(0);
    SceneCamera* const camera = scene != nullptr ? scene->GetCamera() : nullptr;
    // The pillars stand in the scene's space, so they are seen through its camera; without one
    // they keep the interface's own projection.
    for (const int n : {1, 2}) {
        ModelFrame* const frame = GetBackgroundFrame(n);
        // Compared on each draw, so a remade frame or a changed scene camera is picked up by the
        // next one, and a lost camera is passed on as null.
        if (frame != nullptr && frame->GetCamera() != camera) frame->SetCamera(camera);
    }
    // The front end's sounds are heard from where the backdrop is seen.
    Vector3 eye;
    if (camera != nullptr) camera->GetVector3Property(kCameraEye, eye);
    SetListenerPosition(eye.x, eye.y, eye.z);
}

// The camera is shared before the base class prepares the frames, so they do not draw with the
// previous frame's camera.
bool ScreenManager::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    ShareBackdropCamera();
    return RootFrame::PreDraw(elapsedSeconds, depth, clip);
}

// Use FindScreenManager on paths that may run after shutdown, since this would build a whole new
// front end there.
ScreenManager* GetScreenManager() {
    RefPtr<ScreenManager>& manager = State().manager;
    if (manager == nullptr) manager = RefPtr<ScreenManager>(new ScreenManager());
    return manager.Get();
}

ScreenManager* FindScreenManager() {
    return State().manager.Get();
}

// Safe to call without a manager: the steps after the block release things that do not depend on
// one.
void ShutdownScreenManager() {
    // Moved out first, so FindScreenManager gives null to code that runs during the teardown,
    // while this local keeps the object alive until the end.
    const RefPtr<ScreenManager> manager = std::move(State().manager);
    if (manager != nullptr) {
        manager->ReleaseScreens(true);
        manager->ClearTransfer();
        ReleaseScreenTooltip();
        ReleaseMessagePopup();
        manager->Close(true);
        // Undoes the Install in the constructor, after the screens and the root frame are closed.
        DefinitionFileNamePort::TakeBack();
    }
    UnregisterSoundSettingsHandler();
    ClearScreenAmbience(false);
    ReleaseCursorNameTable();
    ReleasePreloadedInterfaceFont();
    // The frame runtime has stopped by now, so no later frame update drains what the closes above
    // deferred; left to the exit, those frames would outlive the layout queue they leave.
    DrainDeferredReleases();
}

int GetReturnScreenRow() {
    return State().returnRow;
}

void SetReturnScreenRow(const int row) {
    State().returnRow = row;
}

bool IsAlternativeBackdrop() {
    return State().alternativeBackdrop;
}

void SetAlternativeBackdrop(const bool on) {
    State().alternativeBackdrop = on;
}

// Changes only the key bit; the rest of the input mask stays as it was.
void SetScreenKeyInput(const bool on) {
    const std::uint32_t bits = GetInputEnable();
    SetInputEnable(on ? bits | kInputKeys : bits & ~kInputKeys);
}

float GetFrontEndFadeTime() {
    return GetGameConstFloat(names::kConstSection, names::kFadeTimeKey);
}

void ReleaseFrontEndScreens() {
    TraceStep("ReleaseFrontEndScreens");
    // Uses the finding call, so stopping a game that never had a front end does not create one.
    if (ScreenManager* const manager = FindScreenManager()) manager->ReleaseScreens(true);
}

void StopFrontEnd() {
    TraceStep("StopFrontEnd");
    ShutdownScreenManager();
}

void SetFrontEndStartValues(const char* const text, const int number, const int flags) {
    TraceStep("SetFrontEndStartValues");
    // Text is copied, so the caller's buffer need not last. The final true marks the values as
    // given, which tells them apart from the defaults.
    State().startValues = FrontEndStartValues{text != nullptr ? text : "", number, flags, true};
}

FrontEndStartValues GetFrontEndStartValues() {
    return State().startValues;
}

void ResetFrontEndStartValues() {
    State().startValues = FrontEndStartValues{};
}

// Joins the two parts as they are and adds no separator, so the base directory has to bring its
// own. The buffer is emptied before anything can fail.
bool BuildBasePath(const char* const fileName, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return false;
    buffer[0] = '\0';
    char base[kPathSize] = {};
    const std::size_t baseLength = platform::app::GetBaseDirectory(base, sizeof base);
    const char* const name = fileName != nullptr ? fileName : "";
    const std::size_t nameLength = std::strlen(name);
    // A cut path would name another file.
    if (baseLength + nameLength + 1 > size) return false;
    std::memcpy(buffer, base, baseLength);
    std::memcpy(buffer + baseLength, name, nameLength + 1);
    return true;
}

}  // namespace tessera
