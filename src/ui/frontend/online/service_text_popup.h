#pragma once
// The online service's own text in a popup over the chat: a scrolling text area and one button
// that closes it, as Escape, Enter and F1 do while it is open (it takes every key meanwhile).
// Closing tells the listener; the chat hides the popup and its shade.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ControlFrame;
class TextAreaFrame;

namespace service_text_names {
inline constexpr const char* kDefinition = "ServiceTextPopup";
inline constexpr const char* kLines = "ServiceTextLines";
inline constexpr const char* kButton = "ServiceTextButton";
// A text of this machine's own that shows in place of the service's when both modifier keys are
// held as the popup opens (looked up in the data archives, then as a plain path).
inline constexpr const char* kLocalFile = "ServiceText.txt";
}  // namespace service_text_names

namespace frontend {
// The text's lines as a text area shows them: a line break ends a line, a carriage return before
// it is dropped, and a text that ends with a break has no empty line after it.
std::vector<std::string> SplitTextLines(const std::string& text);
// The popup's text: the local file's, read whole, when both modifiers are held; otherwise, or
// when the file does not read, the service's.
std::string ServiceTextToShow(bool modifiersHeld, const char* localFile, const std::string& serviceText);
}  // namespace frontend

class ServiceTextPopup final : public LayoutFrame, public platform::objects::EventListener {
  public:
    explicit ServiceTextPopup(Frame* parent) : LayoutFrame(parent, 0, 0) {}
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    // Shows the text from its first line and takes every key until it closes.
    void Open(const std::string& text);
    // Closes it as its button does; nothing when it is not open.
    void Accept();
    bool open() const { return open_; }
    TextAreaFrame* lines() const { return lines_; }
    // The listener hears the closing with its handler number; null removes it.
    void SetCloseHandler(std::int32_t handler, platform::objects::EventListener* listener);

    // The keys that close it: Escape, Enter and F1.
    static bool ClosesOn(std::uint32_t key);

  protected:
    ~ServiceTextPopup() override;

  private:
    static constexpr std::int32_t kButtonClicked = 1;
    ControlFrame* button_ = nullptr;
    TextAreaFrame* lines_ = nullptr;
    platform::objects::EventListener* listener_ = nullptr;
    std::int32_t handler_ = 0;
    bool open_ = false;
};

}  // namespace tessera
