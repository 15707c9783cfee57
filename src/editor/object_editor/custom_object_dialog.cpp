/*
 * Asks for the name and base type of a custom object, with OK enabled only while both are given.
 * The constructor builds an edit field and a type list; the setters, the list's selection callback
 * and control events all lead to UpdateOkButton, which reads both controls afresh. GetName and
 * GetBaseCode read the controls directly too, so there is no second copy of the values to keep in
 * step.
 */
#include "editor/object_editor/custom_object_dialog.h"

#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kNameId = 12;
constexpr int kListId = 13;
constexpr int kRaceId = 14;
constexpr int kWidth = 460;
constexpr int kHeight = 480;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 60;
constexpr int kListTop = 60;
constexpr int kBottomRoom = 45;
constexpr std::size_t kNameLimit = 259;

}  // namespace

CustomObjectDialog::CustomObjectDialog(tk::WidgetWindow& owner) : DialogBase(owner) {
    Window().SetTitle(ResolveMenuText("CUSTOM_OBJECT_TITLE"));
    Resize(kWidth, kHeight, 0);
    CenterWindowOnOwner(Window());
    CreateButtons(true);
    CreateLabel(Window(), kMargin, kMargin + 3, kLabelWidth, ResolveMenuText("CUSTOM_OBJECT_NAME").c_str(),
                3);
    name_ = Window().Create<tk::WidgetEdit>(kNameId, 0u);
    name_->SetPosition(kMargin + kLabelWidth, kMargin);
    name_->SetSize(kWidth - 2 * kMargin - kLabelWidth, 20);
    name_->SetTextLimit(kNameLimit);
    CreateLabel(Window(), kMargin, kListTop - 20, kWidth - 2 * kMargin,
                ResolveMenuText("CUSTOM_OBJECT_BASE").c_str(), 3);
    types_ = std::make_unique<ObjectTypeList>(Window(), kRaceId, kListId, true);
    // The list is 460 - 20 = 440 wide and 480 - 60 - 45 = 375 high, which leaves 45 free below it.
    types_->Place(kMargin, kListTop, kWidth - 2 * kMargin, kHeight - kListTop - kBottomRoom);
    types_->SelectNothing();
    types_->SetSelectionCallback([this] { UpdateOkButton(); });
    types_->Show(true);
    UpdateOkButton();
}

CustomObjectDialog::~CustomObjectDialog() = default;

void CustomObjectDialog::UpdateOkButton() {
    // A control event raised while the constructor is still running would find the name field or
    // the list not yet created.
    if (OkButton() == nullptr || name_ == nullptr || types_ == nullptr) return;
    OkButton()->SetEnabled(!name_->Text().empty() && GetBaseCode() != 0);
}

void CustomObjectDialog::FocusName() {
    name_->SetFocus();
    name_->SelectAll();
}

void CustomObjectDialog::SetBaseCode(const TypeCode code) {
    // A code the list cannot select clears the selection rather than leaving an earlier type
    // chosen, so a stale base is not accepted by mistake.
    if (!types_->SelectType(code)) types_->SelectNothing();
    UpdateOkButton();
}

TypeCode CustomObjectDialog::GetBaseCode() const {
    return types_->SelectedCode();
}

void CustomObjectDialog::SetName(const std::string& name) {
    name_->SetText(name);
    UpdateOkButton();
}

std::string CustomObjectDialog::GetName() const {
    return name_->Text();
}

int CustomObjectDialog::OnControlEvent(const tk::WidgetEvent& event) {
    UpdateOkButton();
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
