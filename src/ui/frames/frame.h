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
#include <unordered_map>
#include <vector>

#include "base/ui_rect.h"

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Frame;
class Font;
using FrameFont = Font;
struct UpdateRecord;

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

// Input events (the frame layer's input listener receives them, frame_input.h).
inline constexpr std::uint32_t kDisplayChangedEvent = 0x40040064u;
inline constexpr std::uint32_t kWindowFrameEvent = 0x40040065u;
inline constexpr std::uint32_t kMouseDownEvent = 0x400500C8u;
inline constexpr std::uint32_t kMouseUpEvent = 0x400500C9u;
inline constexpr std::uint32_t kMouseMoveEvent = 0x400500CAu;
inline constexpr std::uint32_t kMouseCBEvent = 0x400500CBu;
inline constexpr std::uint32_t kMouseCCEvent = 0x400500CCu;
inline constexpr std::uint32_t kMouseWheelEvent = 0x400500CDu;
inline constexpr std::uint32_t kKeyDownEvent = 0x40060064u;
inline constexpr std::uint32_t kKeyRepeatEvent = 0x40060065u;
inline constexpr std::uint32_t kKeyUpEvent = 0x40060066u;
inline constexpr std::uint32_t kKeyCharEvent = 0x40060067u;
inline constexpr std::uint32_t kKey68Event = 0x40060068u;

// Events frames fire on themselves.
inline constexpr std::uint32_t kFrameClosedEvent = 0x40070064u;
inline constexpr std::uint32_t kFrameRectChangedEvent = 0x40080064u;

// The record frame events travel in: the frame it was fired on rides along.
class FrameEvent : public platform::objects::Event {
  public:
    explicit FrameEvent(std::uint32_t eventCode) : Event(eventCode) {}
    Frame* frame = nullptr;
};

// A mouse event: the button it is about, the buttons held after it, the position in interface
// units and the wheel's movement (120 per step).
class FrameMouseEvent : public FrameEvent {
  public:
    explicit FrameMouseEvent(std::uint32_t eventCode = kMouseMoveEvent) : FrameEvent(eventCode) {}
    std::uint32_t buttonMask = 0;
    std::uint32_t heldMask = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t wheel = 0;
};

// A key event: the key code, or the typed character of kKeyCharEvent.
class FrameKeyEvent : public FrameEvent {
  public:
    explicit FrameKeyEvent(std::uint32_t eventCode = kKeyDownEvent, std::uint32_t keyCode = 0)
        : FrameEvent(eventCode), key(keyCode) {}
    std::uint32_t key = 0;
};

using FramePtr = platform::objects::RefPtr<Frame>;

// A focus scope's tab order and hot keys, also a frame's own while its scope is off the stack.
using TabOrderList = std::vector<Frame*>;
using HotKeyTable = std::unordered_map<std::uint32_t, Frame*>;

// A frame's membership in a tab order and a hot-key table (focus_scopes.h keeps them).
struct FrameFocusLinks {
    TabOrderList* tabList = nullptr;
    int tabIndex = 0;
    HotKeyTable* hotKeyTable = nullptr;
    std::uint32_t hotKey = 0;
    TabOrderList ownTabs;
    HotKeyTable ownHotKeys;
};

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
    // Show or Hide by the flag.
    void ShowOrHide(const bool shown) {
        if (shown) {
            Show();
        } else {
            Hide();
        }
    }
    void SetParentHidden(bool hidden);

    // --- Alpha, fonts, cursor, tooltip, user value. ---
    // Without force an unchanged alpha stops here and does not reach the children.
    void SetAlpha(std::uint8_t alpha, bool force);
    std::uint8_t alpha() const { return alpha_; }
    void SetFontObject(FrameFont* font);
    // The cached font of the file, flags (bits 0 and 1) and height; no font when it does not load.
    void SetFont(const char* fileName, float height, std::uint32_t flags);
    // The own font, else the nearest ancestor's, else default font 0 (null before it exists).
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

    // --- Roles (frame_input.h). On takes the role; off clears it only when this frame holds it. ---
    void SetAsRoot(bool on);
    void SetAsPressed(bool on);
    void SetAsModal(bool on);

    // --- The update and drawing pass (frame_update.h). ---
    // This frame's part of the pass with its subtree.
    void Update(UpdateRecord& record);
    virtual bool HitTest(const FrameMouseEvent& /*event*/) { return false; }
    virtual bool PreDraw(float /*elapsedSeconds*/, float /*depth*/, const UIRect& /*clip*/) { return true; }
    virtual void Draw() {}
    virtual void PostDraw() {}
    virtual bool GetViewport(UIRect& /*out*/, const UpdateRecord& /*record*/) { return false; }
    virtual bool GetClipRect(UIRect& /*out*/, const UIRect& /*viewport*/, const UpdateRecord& /*record*/) {
        return false;
    }
    // The scroll offset (x, y) of a frame of its own coordinate space.
    virtual bool GetScrollOffset(float /*offset*/[2]) { return false; }
    float depthWeight() const { return depthWeight_; }
    void SetDepthWeight(float weight);
    float depthStart() const { return depthStart_; }
    void SetDepthStart(float start) { depthStart_ = start; }

    // --- Input: the base fires each event on the frame itself. ---
    virtual void OnMouseDown(FrameMouseEvent& event) { FireEvent(event); }
    virtual void OnMouseUp(FrameMouseEvent& event) { FireEvent(event); }
    virtual void OnMouseMove(FrameMouseEvent& event) { FireEvent(event); }
    // On the mouse-event override frame when one is set.
    virtual void OnMouseCB(FrameMouseEvent& event);
    virtual void OnMouseCC(FrameMouseEvent& event) { FireEvent(event); }
    virtual void OnMouseCD(FrameMouseEvent& event) { FireEvent(event); }
    virtual void OnKeyDown(FrameKeyEvent& event) { FireEvent(event); }
    virtual void OnKey65(FrameKeyEvent& event) { FireEvent(event); }
    virtual void OnKey66(FrameKeyEvent& event) { FireEvent(event); }
    virtual void OnKey67(FrameKeyEvent& event) { FireEvent(event); }
    virtual void OnKey68(FrameKeyEvent& event) { FireEvent(event); }
    virtual bool WantsPlainKeys() { return false; }
    virtual bool TakesAllKeys() { return false; }
    virtual void OnHotKey() {}
    // Whether the frame accepts the keyboard focus.
    virtual bool TakeFocus(int /*direction*/, Frame* /*source*/) { return true; }
    virtual void OnLostFocus() {}
    virtual void OnDisplayChanged() {}

    // --- Focus scopes (focus_scopes.h). ---
    void PushFocusScope();
    void PopFocusScope();
    void BeginFocusScope();
    void EndFocusScope();
    FrameFocusLinks& focusLinks() { return focus_; }
    const FrameFocusLinks& focusLinks() const { return focus_; }
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnClose() {}
    virtual void OnFirstUpdate() {}
    virtual void OnBecameRoot() {}
    virtual void OnLostRoot() {}
    virtual void OnBecamePressed() {}
    virtual void OnLostPressed() {}
    virtual void OnPressEnded() {}
    virtual void OnBecameModal() {}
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
    // A tooltip of this frame shown on the current root's tooltip layer comes back under this
    // frame, hidden.
    void TakeTooltipBack(Frame& tooltip);
    void SetFlagBits(std::uint32_t bits, bool on) { flags_ = on ? flags_ | bits : flags_ & ~bits; }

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
    float depthWeight_ = 0.0f;
    float depthStart_ = 0.0f;
    FrameFocusLinks focus_;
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
    Frame* mouseEventOverride = nullptr;
};
FrameRoles& GetFrameRoles();

// The stop of the frame layer and the tests: closes every parentless frame, drains the deferred
// releases and forgets the roles.
void CloseAllFrames();

}  // namespace tessera
