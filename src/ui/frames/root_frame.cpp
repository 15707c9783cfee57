/*
 * Builds the top of a frame tree and the extra frames it owns, which are made on request and held
 * until Detach or the destructor drops them. Activate makes a root the current one, and
 * ShowCursorModel finds its target through that role. Detach gives the role up only while this
 * root still holds it. A successful PreDraw is followed by a tick event with the elapsed time.
 */
#include "ui/frames/root_frame.h"

#include "base/vector3.h"
#include "gfx/text/default_fonts.h"
#include "object/classes/visible_model.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {

namespace {
// The cursor model sits just in front of the far plane of the interface's projection.
constexpr float kCursorDepth = 499.999f;
}  // namespace

RootModelFrame::RootModelFrame(RootFrame& root) : ModelFrame(&root, 0, kRootModelOrder) {
    SetOwnStyle(ownStyle() | kFrameStyleMouseTransparent);
    AddStyle(kFrameStyleMouseTransparent);
    SetFrameAllPoints(*this, root, true);
}

bool RootModelFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    ModelInstance* const instance = GetModelFrameInstance();
    if (instance == nullptr || GetCurrentRootFrame() == nullptr) return false;
    float mouse[3] = {};
    GetMousePosition(mouse);
    // The position is set before the base class draws, so the model is drawn where the mouse is in
    // this pass.
    instance->SetPosition(Vector3{mouse[0], mouse[1], kCursorDepth});
    return ModelFrame::PreDraw(elapsedSeconds, depth, clip);
}

RootFrame* RootFrame::Create() {
    auto* const frame = new RootFrame();
    // This reference belongs to the caller, who must adopt the pointer; counting it once more
    // would keep the frame from ever being freed.
    frame->AddRef();
    return frame;
}

RootFrame::RootFrame() : LayoutFrame(nullptr, 0, 0) {
    SetOwnStyle(ownStyle() | kFrameStyleClipsChildren);
    AddStyle(kFrameStyleClipsChildren);
    SetForcedStateBits(kLayoutWholeRectHits);
}

RootFrame::~RootFrame() {
    ReleaseExtras();
}

void RootFrame::ReleaseExtras() {
    for (int index = kRootLayerCount - 1; index >= 0; --index) layers_[index] = nullptr;
    modelFrame_ = nullptr;
    messageFrame_ = nullptr;
}

void RootFrame::Activate() {
    SetCurrentRootFrame(this);
    QueueFrameLayout(*this, false);
}

void RootFrame::Detach() {
    // The messages on the screen outlive this root: the next root's message frame shows them on.
    if (messageFrame_ != nullptr) messageFrame_->StashMessages();
    // The stash above has to come first, since ReleaseExtras below drops the message frame.
    LayoutFrame::Detach();
    // Another root may have been activated in the meantime, and its role must not be cleared.
    if (GetCurrentRootFrame() == this) ClearCurrentRootFrame();
    ReleaseExtras();
}

MessageFrame* RootFrame::GetMessageFrame() {
    if (messageFrame_ == nullptr) {
        messageFrame_ = platform::objects::RefPtr<MessageFrame>::Adopt(MessageFrame::Create(this, 0, kRootMessageOrder));
        SetFrameAllPoints(*messageFrame_, *this, true);
        messageFrame_->AddStyle(messageFrame_->ownStyle() | kFrameStyleMouseTransparent);
        messageFrame_->SetTextFlags(0x08);
        messageFrame_->SetFont(GetDefaultFontPath(0).c_str(), kRootMessageFontHeight, 0);
        // Messages stashed by an earlier root's Detach are taken up here, so they reappear only
        // once this frame is first asked for.
        messageFrame_->RestoreMessages();
    }
    return messageFrame_.Get();
}

RootModelFrame* RootFrame::GetModelFrame(const bool create) {
    if (modelFrame_ == nullptr && create) modelFrame_ = platform::objects::RefPtr<RootModelFrame>(new RootModelFrame(*this));
    return modelFrame_.Get();
}

LayerFrame* RootFrame::GetLayer(const int index, const bool create) {
    if (index < 0 || index >= kRootLayerCount) return nullptr;
    auto& slot = layers_[index];
    if (slot == nullptr && create) slot = platform::objects::RefPtr<LayerFrame>(new LayerFrame(*this, kRootLayerOrders[index]));
    return slot.Get();
}

bool RootFrame::Resolve() {
    // The third value is the top and the fourth the right edge, so the height comes before the
    // width.
    return SetRect(UIRect{0.0f, 0.0f, kInterfaceHeight, kInterfaceWidth});
}

bool RootFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The base class goes first, and a false result from it also means no tick in this pass.
    const bool result = LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
    if (result) {
        RootTickEvent tick;
        tick.elapsedSeconds = elapsedSeconds;
        FireEvent(tick);
    }
    return result;
}

void ClearCurrentRootFrame() {
    SetCurrentRootFrame(nullptr);
}

RootFrame* GetCurrentRootFrameObject() {
    return dynamic_cast<RootFrame*>(GetCurrentRootFrame());
}

void ShowCursorModel(ModelInstance* const instance) {
    RootFrame* const root = GetCurrentRootFrameObject();
    if (root == nullptr) return;
    // Even a null instance makes the model frame when the root has none yet.
    root->GetModelFrame(true)->SetCursorModel(instance);
}

}  // namespace tessera
