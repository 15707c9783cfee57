#pragma once
// What the in-game menu's pages ask of the menu controller that switches between them
// (InGameMenu): the game menu, the save and load dialog and the options menu each go back to
// it when they are done.

namespace tessera {

// The pages of the controller.
enum class GameMenuPage : int { kMenu = 0, kSave = 1, kLoad = 2, kOptions = 3 };

class GameMenuHost {
  public:
    // Shows the page (the others are hidden).
    virtual void ShowMenuPage(GameMenuPage page) = 0;
    // Leaves the menus: the interface returns to the mode they were opened over.
    virtual void CloseMenus() = 0;
    // The menus are the interface's current input mode.
    virtual bool IsMenuCurrent() const = 0;

  protected:
    ~GameMenuHost() = default;
};

}  // namespace tessera
