#pragma once
// The first screen until the real main menu exists: it enters as every screen does and offers
// the one road that needs nothing else, leaving the program through the main menu's own backdrop
// animation.

#include "ui/frontend/front_end_screen.h"

namespace tessera {

class ControlFrame;

class MainMenuStandIn final : public FrontEndScreen {
  public:
    static constexpr std::int32_t kQuitHandler = kFirstScreenHandler;
    static constexpr const char* kQuitButtonName = "QuitButton";
    static constexpr const char* kQuitTooltipName = "QuitTooltip";

    explicit MainMenuStandIn(Frame* parent);
    // Binds the quit button and enters; fails without the button.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

  protected:
    ~MainMenuStandIn() override = default;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;
};

}  // namespace tessera
