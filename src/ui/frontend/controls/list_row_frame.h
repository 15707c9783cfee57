#pragma once
// One row of a front-end list: it shows one entry of the list's items, and tells the list of
// clicks and double-clicks (two accepted clicks less than 500 ms apart). The default row shows a
// text entry fitted to its width, with a selection and a mouse-over highlight.

#include <cstdint>
#include <string>

#include "platform/objects/event_dispatch.h"
#include "ui/frames/control_frame.h"

namespace tessera {
class FileFrame;
class TextFrame;
}  // namespace tessera

namespace tessera::frontend {

// An item of a list: screens insert their own kinds, which their rows know how to show.
class ListEntry : public platform::objects::RefObject {
  public:
    ListEntry() = default;

  protected:
    ~ListEntry() override = default;
};

class TextListEntry final : public ListEntry {
  public:
    static constexpr std::size_t kMaxText = 63;
    explicit TextListEntry(const char* text) : text_(text != nullptr ? std::string(text).substr(0, kMaxText) : "") {}
    const std::string& text() const { return text_; }

  private:
    ~TextListEntry() override = default;
    std::string text_;
};

// What a row event carries: the row, the mouse button.
class ListRowEvent : public platform::objects::Event {
  public:
    ListRowEvent(std::uint32_t code, Frame* row, std::uint32_t button) : Event(code), row(row), button(button) {}
    Frame* row;
    std::uint32_t button;
};

// The millisecond clock of the double-click test; tests give their own.
using ListClock = std::uint32_t (*)();

class ListRowFrame : public ControlFrame {
  public:
    static constexpr std::uint32_t kClickEvent = 0;
    static constexpr std::uint32_t kDoubleClickEvent = 1;
    static constexpr std::uint32_t kDoubleClickMs = 500;
    // The row colours (ARGB).
    static constexpr std::uint32_t kSelectedColour = 0x990000ffu;
    static constexpr std::uint32_t kMouseOverColour = 0x228888ffu;
    static constexpr std::uint32_t kDisabledSelectedColour = 0xff404040u;
    static constexpr std::uint32_t kTextColour = 0xffffffffu;
    static constexpr std::uint32_t kDisabledTextColour = 0x99dddddd;
    static constexpr std::uint32_t kFocusedSelectedTextColour = 0xffffcc00u;

    explicit ListRowFrame(Frame* parent, ListClock clock = nullptr);

    void SetClickHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);
    void SetDoubleClickHandler(std::int32_t number, platform::objects::EventListener* listener, bool on);

    // Shows the entry (none for a row past the last item).
    virtual void BindEntry(ListEntry* entry);
    // focused: the list holds the keyboard focus.
    virtual void SetSelected(bool selected, bool focused);

    void OnMouseDown(FrameMouseEvent& event) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnStateBitsChanged(std::uint32_t changed) override;

    TextFrame* textFrame() const { return text_; }
    bool selectedShown() const { return selected_; }
    bool mouseOverShown() const;

  protected:
    ~ListRowFrame() override = default;
    void BuildChildren();

  private:
    struct Handler {
        std::int32_t number = 0;
        platform::objects::EventListener* listener = nullptr;
    };
    void Tell(const Handler& handler, std::uint32_t code, std::uint32_t button);
    void ApplyColours();

    ListClock clock_;
    bool childrenBuilt_ = false;
    std::uint32_t lastClickMs_ = 0;
    bool clickPending_ = false;
    bool selected_ = false;
    bool focused_ = false;
    TextFrame* text_ = nullptr;
    FileFrame* selection_ = nullptr;
    FileFrame* mouseOver_ = nullptr;
    Handler click_;
    Handler doubleClick_;
};

}  // namespace tessera::frontend
