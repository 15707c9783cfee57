/*
 * Edits the values of one or more cameras through a column of optional number fields, with a live
 * preview in the workspace's view. SetCameras copies the records, saves the current view and fills
 * the fields; GetCameras later lays the fields over that copy. The preview writes only to the view
 * camera, never to the records, and it starts from the saved view each time. SetCameras therefore
 * has to run before a preview or a restore can do anything.
 */
#include "editor/dialogs/camera_properties_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/value_field.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/document/camera_setup.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Values closer than this count as the same between cameras.
constexpr float kSameTolerance = 0.001f;
// Used both as the edit's text limit and as the cut in GetCameras, so a name set by code is held
// to the same length.
constexpr std::size_t kNameLimit = 79;

constexpr int kWidth = 330;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 120;
constexpr int kFieldWidth = 90;
constexpr int kRow = 26;
constexpr int kFirstRowY = 70;
// Room under the preview box for the buttons.
constexpr int kButtonRoom = 60;

// Indexed by channel number, so the order here has to match the channel constants.
constexpr const char* kChannelLabelKeys[CameraPropertiesDialog::kFieldCount] = {
    "CAMERA_PROPERTIES_TARGET_X", "CAMERA_PROPERTIES_TARGET_Y", "CAMERA_PROPERTIES_Z_OFFSET",
    "CAMERA_PROPERTIES_ROTATION", "CAMERA_PROPERTIES_ATTACK",   "CAMERA_PROPERTIES_DISTANCE",
    "CAMERA_PROPERTIES_ROLL",     "CAMERA_PROPERTIES_FOV",      "CAMERA_PROPERTIES_FAR_CLIP",
};

// The part of the map a camera's target may stand on: the bounds inside the outer margins.
WorldRect PlayableRect(const Terrain& terrain) {
    const WorldRect bounds = terrain.Grid().Bounds();
    const std::array<float, 4>& outer = terrain.CameraBounds().OuterMargins();
    return {bounds.minY + outer[0], bounds.minX + outer[1], bounds.maxY - outer[2], bounds.maxX - outer[3]};
}

// What the view shows, for the log: the roads read where the preview left it.
void LogView(const char* const what, const EditorWorkspace* const workspace) {
    const ViewCamera* const camera = workspace != nullptr ? workspace->GetViewCamera() : nullptr;
    if (camera == nullptr) return;
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: %s: the view's target %.1f,%.1f, distance %.1f", what,
                                camera->Target().x, camera->Target().y, camera->View().distance);
}

struct ControlMiddle {
    int x = -1;
    int y = -1;
};

// A control that is not found gives -1,-1, which shows up as such in the log.
ControlMiddle MiddleOf(const tk::WidgetWindow& window, const int id) {
    const tk::Control* const control = window.FindControl(id);
    if (control == nullptr) return {};
    const tk::ControlRect& r = control->Bounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

CameraPropertiesDialog::CameraPropertiesDialog(EditorWorkspace* const workspace)
    : DialogBase(Owner::kMainWindow), workspace_(workspace) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("CAMERA_PROPERTIES_TITLE"));
    // Nine rows of 26 from 70, plus a gap of 4, put the preview box at 308 and make the window 392
    // high.
    const int previewY = kFirstRowY + kFieldCount * kRow + 4;
    Resize(kWidth, previewY + 24 + kButtonRoom, 0);
    CenterDialogOnOwner(Window());
    CreateButtons(true);

    const int fieldX = kMargin + kLabelWidth;
    CreateLabel(w, kMargin, kMargin + 3, kLabelWidth, ResolveMenuText("CAMERA_PROPERTIES_NAME").c_str(), 3);
    // This text and the name edit occupy the same place; SetCameras shows one and hides the other.
    mixedNames_ = w.Create<tk::WidgetStatic>(-1, 0u);
    mixedNames_->SetPosition(fieldX, kMargin + 3);
    mixedNames_->SetSize(kWidth - fieldX - kMargin, 16);
    name_ = w.Create<tk::WidgetEdit>(kNameEditId, 0u);
    name_->SetPosition(fieldX, kMargin);
    name_->SetSize(kWidth - fieldX - kMargin, 22);
    name_->SetTextLimit(kNameLimit);
    CreateLabel(w, kMargin, kFirstRowY - 28, kWidth - 2 * kMargin,
                ResolveMenuText("CAMERA_PROPERTIES_VALUES").c_str(), 3);

    int y = kFirstRowY;
    for (int channel = 0; channel < kFieldCount; ++channel) {
        tk::WidgetStatic* const label = w.Create<tk::WidgetStatic>(-1, 0u);
        label->SetPosition(kMargin, y + 3);
        label->SetSize(kLabelWidth - 6, 16);
        label->SetText(ResolveMenuText(kChannelLabelKeys[channel]));
        // Channel 5, for example, gets id 24 for its edit and 25 for its spin. The last channel
        // ends at 31, so further controls need ids beyond that.
        auto field = std::make_unique<ValueField>(w, fieldX, y, kFieldWidth, kFirstFieldId + 2 * channel,
                                                  kFirstFieldId + 2 * channel + 1, ValueField::kWideSpin);
        field->SetChangeCallback([this] { OnValueChanged(); });
        // Optional fields may be empty, which is how ShowValues marks a value the cameras do not
        // share.
        field->SetOptional(true);
        field->SetReal(true);
        // The limits are read once, while the dialog is built. This works because workspace_ is
        // already set by the initialiser list.
        const CameraValueLimit limit = GetChannelLimits(channel);
        field->SetMinimum(limit.minimum);
        field->SetMaximum(limit.maximum);
        field->SetWrap(limit.wraps != 0);
        fields_[static_cast<std::size_t>(channel)] = std::move(field);
        y += kRow;
    }
    preview_ = w.Create<tk::WidgetCheckBox>(kPreviewBoxId, 0u);
    preview_->SetPosition(kMargin, previewY);
    preview_->SetSize(kWidth - 2 * kMargin, 20);
    preview_->SetText(ResolveMenuText("CAMERA_PROPERTIES_PREVIEW"));
}

CameraPropertiesDialog::~CameraPropertiesDialog() {
    // The fields drive controls of the window, which goes after them.
    for (auto& field : fields_) field.reset();
}

void CameraPropertiesDialog::SetCallbacks(CameraPropertiesEditor::CloseCallback close,
                                          CameraPropertiesEditor::GoneCallback gone) {
    SetCloseCallback(std::move(close));
    SetAuxCallback(std::move(gone));
}

// Only the two target channels depend on the map; the others, and the target when there is no
// document, keep the limits from CameraChannelLimit.
CameraValueLimit CameraPropertiesDialog::GetChannelLimits(const int channel) const {
    CameraValueLimit limit = CameraChannelLimit(channel, true);
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr || (channel != kChannelTargetX && channel != kChannelTargetY)) return limit;
    const WorldRect playable = PlayableRect(document->GetTerrain());
    limit.minimum = channel == kChannelTargetX ? playable.minX : playable.minY;
    limit.maximum = channel == kChannelTargetX ? playable.maxX : playable.maxY;
    return limit;
}

void CameraPropertiesDialog::SetCameras(const std::vector<CameraEditRecord>& records) {
    records_ = records;
    // An empty list counts as not single: the notice for several cameras appears and the fields
    // are cleared.
    const bool single = records_.size() == 1;
    mixedNames_->SetVisible(!single);
    name_->SetVisible(single);
    if (single) {
        name_->SetText(records_.front().name);
        name_->SetFocus();
        name_->SelectAll();
    } else {
        mixedNames_->SetText(ResolveMenuText("CAMERA_PROPERTIES_SEVERAL"));
    }
    const ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    // Without a view camera nothing is saved, and the flag keeps ApplyPreview and RestoreView from
    // writing an unset view.
    viewSaved_ = camera != nullptr;
    if (camera != nullptr) {
        savedView_ = camera->View();
        savedTarget_ = camera->Target();
    }
    ShowValues();
}

void CameraPropertiesDialog::ShowValues() {
    for (int channel = 0; channel < kFieldCount; ++channel) {
        ValueField& field = Field(channel);
        if (records_.empty()) {
            field.ClearIfOptional();
            continue;
        }
        const float first = records_.front().values[static_cast<std::size_t>(channel)];
        // Each camera is compared with the first, not with every other. Values 100.0, 100.0006 and
        // 99.9994 pass, though the last two lie 0.0012 apart. The field then shows the first
        // value, and GetCameras gives that value to all of them.
        const bool same = std::all_of(records_.begin(), records_.end(), [&](const CameraEditRecord& record) {
            return std::fabs(record.values[static_cast<std::size_t>(channel)] - first) < kSameTolerance;
        });
        if (same)
            field.SetValue(first);
        else
            field.ClearIfOptional();
    }
}

// Works on a copy, so records_ keeps the values handed in and the call can be repeated.
std::vector<CameraEditRecord> CameraPropertiesDialog::GetCameras() const {
    std::vector<CameraEditRecord> out = records_;
    for (CameraEditRecord& record : out) {
        // Several cameras keep their own names, since the name edit is hidden then.
        if (out.size() == 1) record.name = name_->Text().substr(0, kNameLimit);
        for (int channel = 0; channel < kFieldCount; ++channel) {
            const ValueField& field = Field(channel);
            // An empty field keeps each camera's own value.
            if (field.IsValid(false)) record.values[static_cast<std::size_t>(channel)] = field.GetRealValue();
        }
    }
    return out;
}

// The window is shown before its position and its controls' places are logged. An empty record
// list logs a distance of 0.0.
void CameraPropertiesDialog::ShowAndActivate() {
    Window().Show(true);
    Window().Activate();
    const tk::WidgetWindow& w = Window();
    const tk::Control& edit = *Field(kChannelDistance).Edit();
    platform::support::DebugLog(
        platform::support::LogLevel::kInfo,
        "editor: the camera properties dialog stands at %d,%d, %d by %d; its preview box at "
        "%d,%d, its distance field at %d,%d",
        w.X(), w.Y(), w.ClientWidth(), w.ClientHeight(), preview_->Bounds().x, preview_->Bounds().y,
        edit.Bounds().x, edit.Bounds().y);
    const ControlMiddle ok = MiddleOf(w, kOkButtonId);
    const ControlMiddle cancel = MiddleOf(w, kCancelButtonId);
    platform::support::DebugLog(
        platform::support::LogLevel::kInfo,
        "editor: the camera properties dialog edits %d camera(s), the first at distance %.1f; its OK "
        "button's middle at %d,%d, its Cancel button's at %d,%d",
        static_cast<int>(records_.size()),
        records_.empty() ? 0.0f : records_.front().values[kChannelDistance], ok.x, ok.y, cancel.x, cancel.y);
    LogView("the camera properties dialog opened", workspace_);
}

bool CameraPropertiesDialog::PreviewOn() const {
    return preview_->GetValue() == tk::kChecked;
}

// Does nothing until a view has been saved.
void CameraPropertiesDialog::ApplyPreview() {
    ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    if (camera == nullptr || !viewSaved_) return;
    // Starting from the saved view keeps the near clip, which has no field, and stops repeated
    // previews from building on one another.
    CameraSetup setup = FromCameraView(savedView_);
    // The loop relies on the channels from Z offset to far clip being consecutive. The target is
    // not part of the view's values and is set separately below, at height 0.
    for (int channel = kChannelZOffset; channel <= kChannelFarClip; ++channel)
        *SetupField(setup, channel) = Field(channel).GetRealValue();
    camera->MutableView() = ToCameraView(setup);
    camera->SetTarget({Field(kChannelTargetX).GetRealValue(), Field(kChannelTargetY).GetRealValue(), 0.0f});
    LogView("the camera properties preview", workspace_);
}

// viewSaved_ stays set, so the preview can be switched on and off repeatedly and returns to the
// same view each time.
void CameraPropertiesDialog::RestoreView() {
    ViewCamera* const camera = workspace_ != nullptr ? workspace_->GetViewCamera() : nullptr;
    if (camera == nullptr || !viewSaved_) return;
    camera->MutableView() = savedView_;
    camera->SetTarget(savedTarget_);
    LogView("the camera properties dialog gave the view back", workspace_);
}

// Each value field calls this on a change; with the box unchecked the view is left alone.
void CameraPropertiesDialog::OnValueChanged() {
    if (PreviewOn()) ApplyPreview();
}

int CameraPropertiesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kPreviewBoxId && event.kind == tk::kEventChanged) {
        // The box has already changed when the event arrives, so its state tells which way to go.
        // The event is passed on to DialogBase in either case.
        if (PreviewOn())
            ApplyPreview();
        else
            RestoreView();
    }
    return DialogBase::OnControlEvent(event);
}

// Restoring the view loses no edits, because GetCameras reads the fields and not the view camera.
int CameraPropertiesDialog::OnOk() {
    RestoreView();
    return 1;
}

int CameraPropertiesDialog::OnCancel() {
    RestoreView();
    return 1;
}

const CameraPropertiesDialogs& CameraPropertiesDialogMaker() {
    class Maker final : public CameraPropertiesDialogs {
      public:
        // Returns a newly allocated dialog as a bare pointer and keeps no record of it, so the
        // maker does not manage its lifetime.
        CameraPropertiesEditor* Open(EditorWorkspace& workspace) const override {
            return new CameraPropertiesDialog(&workspace);
        }
    };
    // The maker holds no state; the one instance is built on the first call and lasts until the
    // program ends, so the returned reference can be kept.
    static const Maker maker;
    return maker;
}

}  // namespace tessera
