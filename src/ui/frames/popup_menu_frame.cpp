/*
 * Combines a text button that shows the choice, a second button and a menu into a drop-down
 * control, each part created when first asked for. A click on either button opens or closes the
 * menu. While it is open the popup holds the mouse and key captures and steers the menu from its
 * own input handlers. A chosen item comes back to OnEvent, which closes the menu and then selects
 * the item. Each way of closing goes through CloseMenu, which also gives up the captures.
 */
#include "ui/frames/popup_menu_frame.h"

#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_parts.h"
#include "ui/frames/root_frame.h"

namespace tessera {

namespace {

constexpr FramePoint kTopLeft = 0;
constexpr FramePoint kTopRight = 2;
constexpr FramePoint kBottomLeft = 6;
constexpr FramePoint kBottomRight = 8;
// The root's layer above the ordinary frames, where an open menu is drawn over its neighbours.
constexpr int kOpenMenuLayer = 1;

// Null when there is no root; Open and CloseMenu then leave the menu under its present parent.
LayerFrame* OpenMenuLayer() {
    RootFrame* const root = GetCurrentRootFrameObject();
    return root != nullptr ? root->GetLayer(kOpenMenuLayer, true) : nullptr;
}

}  // namespace

PopupMenuFrame::PopupMenuFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {}

TextButtonFrame* PopupMenuFrame::GetTextButtonPart() {
    if (textButton_ == nullptr) {
        PartOver(*this, textButton_);
        textButton_->SetHandler(kControlClickEvent, this, 0, true);
        // The choice reads from the left, in the middle of the popup's height.
        TextFrame* const text = textButton_->GetTextPart();
        text->SetJustifyB(0);
        text->SetJustifyA(1);
    }
    return textButton_.Get();
}

ButtonFrame* PopupMenuFrame::GetButtonPart() {
    if (button_ == nullptr) {
        button_ = platform::objects::RefPtr<ButtonFrame>::Adopt(ButtonFrame::Create(this, 0, 1));
        // The two right corners fix the button's right edge and height but not its width, which
        // PreDraw fills in.
        SetFramePoint(*button_, kTopRight, *this, kTopRight, 0.0f, 0.0f, false);
        SetFramePoint(*button_, kBottomRight, *this, kBottomRight, 0.0f, 0.0f, true);
        button_->SetHandler(kControlClickEvent, this, 0, true);
    }
    return button_.Get();
}

MenuFrame* PopupMenuFrame::GetMenuPart() {
    if (menu_ == nullptr) {
        menu_ = platform::objects::RefPtr<MenuFrame>(new MenuFrame(this, 0, 2));
        // Hung from both bottom corners, the menu is as wide as the popup and drops down from its
        // lower edge.
        SetFramePoint(*menu_, kTopLeft, *this, kBottomLeft, 0.0f, 0.0f, false);
        SetFramePoint(*menu_, kTopRight, *this, kBottomRight, 0.0f, 0.0f, true);
        menu_->Hide();
        menu_->RegisterHandler(kMenuItemChosenEvent, this, 0);
        menu_->RegisterHandler(kMenuCancelEvent, this, 0);
    }
    return menu_.Get();
}

std::int32_t PopupMenuFrame::selectedValue() const {
    // Checked at each call, because the items may have changed since the choice was made.
    if (menu_ == nullptr || selected_ < 0 || static_cast<std::size_t>(selected_) >= menu_->items().size()) return -1;
    return menu_->items()[selected_].value;
}

bool PopupMenuFrame::SelectItem(const std::int32_t index, const bool notify) {
    MenuFrame* const menu = GetMenuPart();
    if (index < 0 || static_cast<std::size_t>(index) >= menu->items().size()) return false;
    const bool changed = index != selected_;
    selected_ = index;
    // The text is set even when the index is unchanged, so selecting an item again picks up a
    // changed label; only the event depends on a real change.
    GetTextButtonPart()->GetTextPart()->SetText(menu->items()[index].text.c_str());
    if (changed && notify) {
        ControlEvent event(kPopupChoiceChangedEvent);
        event.value = menu->items()[index].value;
        event.control = this;
        // Fired last, so a handler already finds the new index and text in place.
        FireEvent(event);
    }
    return true;
}

void PopupMenuFrame::Open() {
    if (open_ || !IsEnabled() || !IsVisible()) return;
    MenuFrame* const menu = GetMenuPart();
    open_ = true;
    // Notes whether a press is still held while the menu opens, so that OnMouseUp can tell the
    // release of that press from a later one.
    openingPress_ = GetFrameRoles().pressed != nullptr;
    if (LayerFrame* const layer = OpenMenuLayer()) layer->AdoptFrame(*menu);
    menu->Show();
    menu->Highlight(selected_);
    // The captures bring input to the popup even from outside its rectangle, which is how a press
    // elsewhere can close the menu.
    SetMouseCapture(this);
    SetKeyCapture(this);
}

void PopupMenuFrame::CloseMenu() {
    if (!open_) return;
    // Cleared before the menu and the captures are touched, so a nested call returns at once.
    open_ = false;
    openingPress_ = false;
    if (menu_ != nullptr) {
        LayerFrame* const layer = OpenMenuLayer();
        // A menu that was never adopted by the layer is still the popup's child and needs no new
        // parent.
        if (layer != nullptr && layer->IsAdopted(*menu_)) {
            layer->ReleaseFrame(*menu_);
            menu_->SetParent(this, false, true);
        }
        menu_->Hide();
    }
    ReleaseMouseCapture(this);
    // Another frame may have taken the key capture meanwhile; it must not lose it here.
    if (GetFrameRoles().keyCapture == this) SetKeyCapture(nullptr);
}

bool PopupMenuFrame::OverMenu(const float x, const float y) const {
    UIRect rect;
    // All four edges count as inside, and y grows upwards, so bottom is the smaller value.
    return menu_ != nullptr && menu_->GetRect(rect) && x >= rect.left && x <= rect.right && y >= rect.bottom &&
           y <= rect.top;
}

int PopupMenuFrame::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    const auto* const control = dynamic_cast<ControlEvent*>(event);
    if (event->code == kControlClickEvent && control != nullptr &&
        (control->control == textButton_.Get() || control->control == button_.Get())) {
        if (open_) {
            CloseMenu();
        } else {
            Open();
        }
        return 1;
    }
    if (event->code == kMenuItemChosenEvent && control != nullptr && control->control == menu_.Get()) {
        // Read before closing, so nothing done to the menu there can change the choice. SelectItem
        // follows the close, so handlers of the change event find the popup closed and its
        // captures released.
        const std::int32_t index = menu_->highlighted();
        CloseMenu();
        if (index >= 0) SelectItem(index, true);
        return 1;
    }
    if (event->code == kMenuCancelEvent) {
        CloseMenu();
        return 1;
    }
    return ControlFrame::OnEvent(value, event);
}

void PopupMenuFrame::OnMouseMove(FrameMouseEvent& event) {
    if (!open_) {
        ControlFrame::OnMouseMove(event);
        return;
    }
    // Off the menu the highlight becomes -1, which OnEvent takes as no choice.
    menu_->Highlight(OverMenu(event.x, event.y) ? menu_->ItemAt(event.x, event.y) : -1);
}

void PopupMenuFrame::OnMouseDown(FrameMouseEvent& event) {
    if (!open_) {
        ControlFrame::OnMouseDown(event);
        return;
    }
    // A press outside the menu closes it; one on the menu chooses at its release.
    if (!OverMenu(event.x, event.y)) CloseMenu();
}

void PopupMenuFrame::OnMouseUp(FrameMouseEvent& event) {
    if (!open_) {
        ControlFrame::OnMouseUp(event);
        return;
    }
    // The release of the opening press only clears the flag when it lands off the menu, so a plain
    // click leaves the menu open. Landing on the menu it goes on to choose, so press, drag and
    // release picks an item in one move.
    if (openingPress_) {
        openingPress_ = false;
        if (!OverMenu(event.x, event.y)) return;
    }
    if (OverMenu(event.x, event.y)) menu_->Choose(menu_->ItemAt(event.x, event.y));
}

void PopupMenuFrame::OnKeyDown(FrameKeyEvent& event) {
    // A key the menu does not use goes on to the base class.
    if (open_ && menu_->HandleKey(event.key)) return;
    ControlFrame::OnKeyDown(event);
}

void PopupMenuFrame::OnKey65(FrameKeyEvent& event) {
    // Only the up and down keys are offered to the menu here; others go straight to the base
    // class.
    if (open_ && (event.key == kKeyUp || event.key == kKeyDown) && menu_->HandleKey(event.key)) return;
    ControlFrame::OnKey65(event);
}

bool PopupMenuFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // A button without a size is a square as high as the popup.
    UIRect rect;
    if (button_ != nullptr && GetRect(rect)) {
        UIRect button;
        // The height is set only if the anchors have not already given the button a rectangle. The
        // width takes the popup's height: 0.03 high makes the button 0.03 wide. Once above zero,
        // it is left alone by later draws.
        if (button_->GetHeight() <= 0.0f && !button_->GetRect(button)) SetFrameHeight(*button_, rect.Height());
        if (button_->GetWidth() <= 0.0f) SetFrameWidth(*button_, rect.Height());
    }
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void PopupMenuFrame::OnHide() {
    // An open menu may sit in the root's layer, where hiding the popup alone would not reach it.
    CloseMenu();
    ControlFrame::OnHide();
}

void PopupMenuFrame::Close(const bool detach) {
    // Brings the menu back from the layer and releases the captures before the base class closes
    // the popup.
    CloseMenu();
    ControlFrame::Close(detach);
}

}  // namespace tessera
