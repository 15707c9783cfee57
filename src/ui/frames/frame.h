#pragma once
// The base of every element of the interface: a reference-counted node of the frame tree with a
// parent, children in ascending order value, a visibility that follows its ancestors, an alpha
// pushed down the tree, an inherited font, font height and cursor model, and a tooltip.
//
// References: a child holds its parent, the parent's child list holds the child, a frame holds
// its tooltip, and frames without a parent are held by the parentless list. Frames are never
// deleted directly: Close takes a frame out of the interface and puts one reference on the
// deferred-release list, which the next interface update drops.

#include <cstdint>
#include <vector>

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Frame;
class FrameFont;

// Effective style bits.
inline constexpr std::uint32_t kFrameStyleClipsChildren = 0x01;
inline constexpr std::uint32_t kFrameStyleMouseTransparent = 0x02;
inline constexpr std::uint32_t kFrameStyleOwnSpace = 0x08;
inline constexpr std::uint32_t kFrameStyleInsideOwnSpace = 0x40;

// Flag bits.
inline constexpr std::uint32_t kFrameHidden = 0x01;
inline constexpr std::uint32_t kFrameParentHidden = 0x02;
inline constexpr std::uint32_t kFrameViewportValid = 0x04;
inline constexpr std::uint32_t kFrameClipValid = 0x08;
inline constexpr std::uint32_t kFrameScopeOnStack = 0x10;
inline constexpr std::uint32_t kFrameDrawnOnce = 0x20;

// Events frames fire on themselves.
inline constexpr std::uint32_t kFrameClosedEvent = 0x40070064u;
inline constexpr std::uint32_t kFrameRectChangedEvent = 0x40080064u;

// The record frame events travel in: the frame it was fired on rides along.
class FrameEvent : public platform::objects::Event {
  public:
    explicit FrameEvent(std::uint32_t eventCode) : Event(eventCode) {}
    Frame* frame = nullptr;
};

using FramePtr = platform::objects::RefPtr<Frame>;

class Frame : public platform::objects::RefObject {
  public:
    // A plain frame holding one reference for the caller.
    static Frame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    Frame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // --- The tree. ---
    // Reparents the frame (none for a top-level frame). With removeFromOld the old parent's list
    // drops the frame; keepWhenParentless puts a parentless frame on the parentless list.
    void SetParent(Frame* newParent, bool keepWhenParentless, bool removeFromOld);
    // Before the first child of a greater order value; a child already listed is left alone.
    void AddChild(Frame& child);
    void RemoveChild(Frame& child);
    Frame* parent() const { return parent_.Get(); }
    const std::vector<FramePtr>& children() const { return children_; }
    // True when the parent or any further ancestor has all the bits in its effective style.
    bool HasAncestorStyle(std::uint32_t bits) const;
    std::uint32_t style() const { return style_; }
    std::uint32_t ownStyle() const { return ownStyle_; }
    // Own style bits join the effective style each time the frame gets a parent.
    void SetOwnStyle(std::uint32_t bits) { ownStyle_ = bits; }
    void AddStyle(std::uint32_t bits) { style_ |= bits; }
    std::uint32_t flags() const { return flags_; }
    std::int32_t orderValue() const { return orderValue_; }
    std::int32_t creationValue() const { return creationValue_; }

    // --- Visibility. ---
    bool IsVisible() const { return (flags_ & (kFrameHidden | kFrameParentHidden)) == 0; }
    virtual void Show();
    virtual void Hide();
    void SetParentHidden(bool hidden);

    // --- Alpha, fonts, cursor, tooltip, user value. ---
    // Without force an unchanged alpha stops here and does not reach the children.
    void SetAlpha(std::uint8_t alpha, bool force);
    std::uint8_t alpha() const { return alpha_; }
    void SetFontObject(FrameFont* font);
    // The own font, else the nearest ancestor's; null when no frame of the chain has one.
    FrameFont* GetFont() const;
    void SetFontHeight(float height);
    // The own height when above 0, else the own font's, else the parent's, else the default.
    float GetFontHeight() const;
    void SetCursorModel(platform::objects::RefObject* model);
    platform::objects::RefObject* GetCursorModel() const;
    // The old tooltip is taken back and closed; the new one is mouse-transparent and hidden until
    // the mouse enters this frame.
    void SetTooltip(Frame* tooltip);
    Frame* tooltip() const { return tooltip_.Get(); }
    void SetUserValue(std::int32_t value) { userValue_ = value; }
    std::int32_t GetUserValue() const { return userValue_; }

    // --- Events. ---
    void RegisterHandler(std::uint32_t code, platform::objects::EventListener* listener, std::int32_t value);
    // Calls the handlers registered on this frame for the event's code; 1 when any ran.
    virtual int FireEvent(FrameEvent& event);
    // A child passes an event up; the base handles nothing.
    virtual int OnChildEvent(FrameEvent& /*event*/) { return 0; }
    int ForwardToParent(FrameEvent& event);

    // Takes the frame out of the interface: the roles it holds, its handlers, its tooltip and its
    // children go; it is released at the next update. With detach the parent drops it.
    virtual void Close(bool detach);

    // --- The parts of the update and drawing pass, and the notifications. ---
    virtual bool PreDraw(float /*elapsedSeconds*/) { return true; }
    virtual void Draw() {}
    virtual void PostDraw() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnClose() {}
    virtual void OnFirstUpdate() {}
    virtual void OnLostRoot() {}
    virtual void OnLostPressed() {}
    virtual void OnLostModal() {}
    virtual void OnAlphaChanged() {}
    // The base passes an inherited change on to the children that inherit it.
    virtual void OnFontChanged(FrameFont* font);
    virtual void OnFontHeightChanged(float height);
    virtual void OnCursorChanged(platform::objects::RefObject* model);
    // Shows the tooltip; leaving takes it back under this frame and hides it.
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();

    void MarkDrawnOnce() { flags_ |= kFrameDrawnOnce; }

  protected:
    ~Frame() override;

  private:
    FramePtr parent_;
    std::vector<FramePtr> children_;
    std::uint32_t style_ = 0;
    std::uint32_t ownStyle_ = 0;
    std::int32_t creationValue_ = 0;
    std::int32_t userValue_ = 0;
    platform::objects::RefPtr<platform::objects::RefObject> cursorModel_;
    platform::objects::RefPtr<FrameFont> font_;
    float fontHeight_ = 0.0f;
    FramePtr tooltip_;
    std::int32_t orderValue_ = 0;
    std::uint8_t alpha_ = 255;
    std::uint32_t flags_ = kFrameViewportValid | kFrameClipValid;
};

// --- The parentless and deferred-release lists. ---
// A frame is at most once on the parentless list, which holds a reference to it.
void AddParentlessFrame(Frame& frame);
void RemoveParentlessFrame(Frame& frame);
bool IsParentlessFrame(const Frame& frame);
std::size_t ParentlessFrameCount();
// Drops the references of closed frames; a frame whose last reference goes is destroyed.
void DrainDeferredReleases();
std::size_t DeferredReleaseCount();

// The global roles a frame may hold, as plain pointers; Close clears those of the closing frame.
struct FrameRoles {
    Frame* root = nullptr;
    Frame* hovered = nullptr;
    Frame* pressed = nullptr;
    Frame* modal = nullptr;
    Frame* focus = nullptr;
    Frame* keyCapture = nullptr;
    Frame* mouseCapture = nullptr;
};
FrameRoles& GetFrameRoles();

// The stop of the frame layer and the tests: closes every parentless frame, drains the deferred
// releases and forgets the roles.
void CloseAllFrames();

}  // namespace tessera
