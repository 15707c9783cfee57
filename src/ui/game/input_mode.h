#pragma once
// The base of the interface's input modes: the current mode receives the world, minimap and
// button events and the keys the interface does not keep; the root enters and leaves modes and
// keeps a stack of suspended ones.

#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class InputMode : public platform::objects::RefObject {
  public:
    // 1 when the mode used the event.
    virtual int HandleEvent(platform::objects::Event& /*event*/) { return 0; }
    // A modal mode holds the screen: edge scrolling stops while it is current.
    virtual bool IsModal() const { return false; }
    // Whether a pushing switch may keep the mode on the stack.
    virtual bool MayBeStacked() const { return true; }
    // A modal mode that keeps the camera keys for itself.
    virtual bool HoldsCameraKeys() const { return false; }
    // False refuses the switch.
    virtual bool Enter() { return true; }
    virtual void Leave() {}

  protected:
    ~InputMode() override = default;
};

}  // namespace tessera
