#pragma once
// A screen of one centred text that goes on to the front end's first screen at the first key
// or mouse-button press anywhere on the front end.

#include "platform/objects/event_dispatch.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class AnyKeyScreen final : public LayoutFrame, public platform::objects::EventListener {
  public:
    static constexpr std::int32_t kPressHandler = 1;

    explicit AnyKeyScreen(Frame* parent);

    // A press goes to the first screen; every event is answered.
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    void Detach() override;
    void Close(bool detach) override;

  protected:
    ~AnyKeyScreen() override;

  private:
    void Unregister();
    // The parent outlives the screen: the screen holds it.
    Frame* registeredOn_ = nullptr;
};

}  // namespace tessera
