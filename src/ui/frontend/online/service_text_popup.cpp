/*
 * Shows a given text in a popup that holds the key capture until it is closed, and picks which
 * text that is. LoadFromDefinition must succeed first, since Open uses the text area unchecked.
 * Open splits the text into lines, fills the area and takes the keys; the button and the closing
 * keys both end in Accept, which releases them and tells the listener. The open_ flag ties these
 * together.
 */
#include "ui/frontend/online/service_text_popup.h"

#include "platform/app/input_events.h"
#include "platform/support/files.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {

namespace names = service_text_names;

namespace frontend {

std::string ServiceTextToShow(const bool modifiersHeld, const char* const localFile,
                              const std::string& serviceText) {
    if (!modifiersHeld) return serviceText;
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(localFile, &data, &size)) return serviceText;
    // The copy goes by size, so zero bytes in the file do not cut it short, and it must be made
    // before the buffer is freed.
    std::string text(data, size);
    platform::support::FreeFileData(data);
    return text;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Steps past the break. For "one\ntwo\n" from goes 0, 4, 8; 8 is the size, so the loop
        // ends without an empty last line.
        from = end + 1;
    }
    return lines;
}

}  // namespace frontend

ServiceTextPopup::~ServiceTextPopup() {
    // Only an open popup gives up the capture, so destroying a closed one leaves the current
    // capture alone.
    if (open_) SetKeyCapture(nullptr);
}

bool ServiceTextPopup::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    button_ = FindNamedFrame<ControlFrame>(names::kButton, context);
    lines_ = FindNamedFrame<TextAreaFrame>(names::kLines, context);
    if (button_ == nullptr || lines_ == nullptr) return false;
    button_->SetHandler(kControlClickEvent, this, kButtonClicked, true);
    button_->SetEnabled(true);
    Hide();
    return true;
}

bool ServiceTextPopup::ClosesOn(const std::uint32_t key) {
    return key == kKeyEscape || key == kKeyEnter || key == platform::app::kInterfaceKeyF1;
}

void ServiceTextPopup::Open(const std::string& text) {
    lines_->ClearLines();
    for (const std::string& line : frontend::SplitTextLines(text)) lines_->AppendLine(line.c_str());
    lines_->ScrollTo(0);
    open_ = true;
    Show();
    SetKeyCapture(this);
}

void ServiceTextPopup::Accept() {
    if (!open_) return;
    // Cleared before the listener is called, so an Accept made from inside its handler returns at
    // once and the closing is reported once.
    open_ = false;
    SetKeyCapture(nullptr);
    Hide();
    if (listener_ == nullptr) return;
    platform::objects::Event closed(0);
    listener_->OnEvent(handler_, &closed);
}

void ServiceTextPopup::SetCloseHandler(const std::int32_t handler,
                                       platform::objects::EventListener* const listener) {
    handler_ = handler;
    listener_ = listener;
}

void ServiceTextPopup::OnKeyDown(FrameKeyEvent& event) {
    // Every key stops here while it is open; three of them close it.
    if (!open_ || !ClosesOn(event.key)) return;
    PlayInterfaceSoundA();
    Accept();
}

int ServiceTextPopup::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    if (value == kButtonClicked) Accept();
    return 1;
}

}  // namespace tessera
