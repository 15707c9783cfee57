#pragma once
// The front end's one modal message: a text with one or two buttons over a dark shade, answered
// by a button, Enter, Escape or space. The answer reaches the caller's listener as an event whose
// code is the caller's and whose data is the result. Layout 3 cannot be replaced or closed without
// an answer while it is shown.

#include <array>
#include <cstdint>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ControlFrame;
class FileFrame;
class TextFrame;

// The popup's button layouts a screen asks for: one OK button, or two buttons.
inline constexpr int kPopupLayoutOk = 1;
inline constexpr int kPopupLayoutTwo = 2;

class MessagePopupFrame final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::int32_t kOrder = 750;
    static constexpr std::int32_t kShadeOrder = 749;
    static constexpr std::uint32_t kShadeColour = 0xaa000000u;
    static constexpr int kLockedLayout = 3;
    static constexpr int kNoLayout = 4;
    static constexpr std::int32_t kButtonHandler = 0;

    explicit MessagePopupFrame(Frame* parent);

    // Finds the eight named children; fails when one is missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Close(bool detach) override;

    void Open(int layout, const char* text, std::int32_t code, platform::objects::EventListener* listener,
              std::int32_t enterResult, std::int32_t escapeResult, bool busy);
    void Answer(std::int32_t result, bool notify);

    int layout() const { return layout_; }
    bool shownOnce() const { return shownOnce_; }
    bool busy() const { return busy_; }
    std::int32_t enterResult() const { return enterResult_; }
    std::int32_t escapeResult() const { return escapeResult_; }
    FileFrame* shade() const { return shade_.Get(); }
    TextFrame* textFrame() const { return text_; }

  protected:
    ~MessagePopupFrame() override;

  private:
    void SetLayout(int layout);
    void ReleaseListener();

    bool shownOnce_ = false;
    int layout_ = kNoLayout;
    std::int32_t code_ = 0;
    platform::objects::EventListener* listener_ = nullptr;
    platform::objects::RefPtr<platform::objects::RefObject> listenerHold_;
    std::int32_t enterResult_ = 0;
    std::int32_t escapeResult_ = 0;
    bool busy_ = false;
    platform::objects::RefPtr<FileFrame> shade_;
    TextFrame* text_ = nullptr;
    LayoutFrame* backdrop_ = nullptr;
    std::array<ControlFrame*, 3> buttons_{};
    std::array<Frame*, 3> groups_{};
};

// Nothing for a null text or while a layout-3 popup is shown.
void ShowMessagePopup(int layout, const char* text, std::int32_t code, platform::objects::EventListener* listener,
                      std::int32_t enterResult, std::int32_t escapeResult, bool busy);
// Without notify nothing happens while a layout-3 popup is shown.
void CloseMessagePopup(std::int32_t result, bool notify);
// The popup, or none before the first show.
MessagePopupFrame* GetMessagePopup();
void ReleaseMessagePopup();

}  // namespace tessera
