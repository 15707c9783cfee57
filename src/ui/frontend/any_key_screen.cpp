/*
 * Shows one centred text and switches to the first front end screen on a key or mouse press. The
 * constructor registers the screen with its parent for both events, and OnEvent does the switch.
 * Close, Detach and the destructor all go through Unregister, so the parent's events stop reaching
 * the screen whichever comes first.
 */
#include "ui/frontend/any_key_screen.h"

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_names.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

constexpr float kTextSize = 0.5f;
constexpr std::size_t kTextLength = 256;

}  // namespace

AnyKeyScreen::AnyKeyScreen(Frame* const parent) : LayoutFrame(parent, 0, 0), registeredOn_(parent) {
    // Clicks pass to the parent, where the screen listens for them.
    SetOwnStyle(kFrameStyleMouseTransparent);
    AddStyle(kFrameStyleMouseTransparent);
    // Without a parent there is nothing to listen on: no handlers and no text are made, and the
    // null registeredOn_ makes Unregister do nothing.
    if (parent == nullptr) return;
    if (auto* const layout = dynamic_cast<LayoutFrame*>(parent)) SetFrameAllPoints(*this, *layout, true);
    parent->RegisterHandler(kKeyDownEvent, this, kPressHandler);
    parent->RegisterHandler(kMouseDownEvent, this, kPressHandler);
    const platform::objects::RefPtr<TextFrame> text = platform::objects::RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 0));
    SetFramePoint(*text, 4, *this, 4, 0.0f, 0.0f, false);
    SetFrameWidth(*text, kTextSize);
    SetFrameHeight(*text, kTextSize);
    text->SetJustifyB(1);
    text->SetJustifyA(1);
    char shown[kTextLength];
    GetDefinitionString(screen_names::kAnyKeyText, shown, sizeof shown);
    text->SetText(shown);
}

AnyKeyScreen::~AnyKeyScreen() {
    Unregister();
}

int AnyKeyScreen::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    // The switch hangs on the handler number given at registration; other events are answered with
    // 1 and change nothing.
    if (value == kPressHandler) GetScreenManager()->SwitchTo(kFirstScreenRow, 0);
    return 1;
}

void AnyKeyScreen::Unregister() {
    // Null marks the work as done, so a Close followed by the destructor removes the handlers
    // once.
    if (registeredOn_ == nullptr) return;
    platform::objects::SubscriptionTable& table = platform::objects::GetSubscriptionTable();
    table.Remove(registeredOn_, kKeyDownEvent, this);
    table.Remove(registeredOn_, kMouseDownEvent, this);
    registeredOn_ = nullptr;
}

void AnyKeyScreen::Close(const bool detach) {
    // The handlers go first, so no press arrives while the base class is closing the frame.
    Unregister();
    LayoutFrame::Close(detach);
}

void AnyKeyScreen::Detach() {
    Unregister();
    LayoutFrame::Detach();
}

}  // namespace tessera
