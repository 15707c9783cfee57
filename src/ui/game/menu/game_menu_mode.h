#pragma once
// The controller of the in-game menus: an input mode of the interface root that shows one of
// the in-game menu, the save and load dialog and the options menu at a time, takes the escape
// and menu keys for them, and holds the screen while it is current (the world takes no clicks,
// edge scrolling stops). It is made with the menus' frames the first time it opens and lives as
// long as the interface root.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/game/input_mode.h"
#include "ui/game/menu/game_menu_host.h"
#include "ui/game/modal/modal_dialog_mode.h"

namespace tessera {

class FrameKeyEvent;
class GameMenu;
class GameUI;
class OptionsMenu;
class SaveLoadDialog;

class GameMenuMode final : public InputMode, public GameMenuHost {
  public:
    explicit GameMenuMode(GameUI& root);

    // Makes the menus' frames from their definitions; false when one of them is missing.
    bool CreateFrames();
    // Enters the mode (pushed over the current one) on the page; alone opens a page without
    // the in-game menu behind it, so that leaving the page leaves the menus.
    bool Open(GameMenuPage page, bool alone);

    // --- GameMenuHost. ---
    void ShowMenuPage(GameMenuPage page) override;
    void CloseMenus() override;
    bool IsMenuCurrent() const override;

    // --- InputMode. ---
    int HandleEvent(platform::objects::Event& event) override;
    bool IsModal() const override { return true; }
    bool HoldsCameraKeys() const override { return true; }
    bool MayBeStacked() const override { return false; }
    bool Enter() override;
    void Leave() override;

    GameMenu* menu() const { return menu_.Get(); }
    SaveLoadDialog* dialog() const { return dialog_.Get(); }
    OptionsMenu* options() const { return options_.Get(); }
    GameMenuPage page() const { return page_; }
    // Lets the frames go (the root's end).
    void ReleaseFrames();
    // The root the mode was made for is still the interface's root (another part of the
    // program may have ended it first).
    bool RootAlive() const;

  protected:
    ~GameMenuMode() override;

  private:
    void HideAll();

    GameUI* root_;
    platform::objects::RefPtr<GameMenu> menu_;
    platform::objects::RefPtr<SaveLoadDialog> dialog_;
    platform::objects::RefPtr<OptionsMenu> options_;
    GameMenuPage page_ = GameMenuPage::kMenu;
    bool alone_ = false;
};

// The menus and the quest dialog of the running interface: made when the interface starts
// (InstallGameMenus; a test may say whether the game counts as a network game) and taken down
// with it (ReleaseGameMenus). Null without them.
GameMenuMode* GetGameMenuMode();
ModalDialogMode* GetQuestDialogMode();
void InstallGameMenus(GameUI& root, ModalDialogMode::NetworkTest isNetworkGame = nullptr);
void ReleaseGameMenus();
// Opens the menus on the page (the menu key, the menu bar's button); false without them.
bool OpenGameMenu(GameMenuPage page, bool alone = false);
// The interface root's key hook: while another mode is current and input is on, the menu key
// opens the in-game menu, the quest key the quest dialog, and function key 6 saves the game
// quickly (where the game may be saved). True when the key was taken.
bool HandleGameMenuKey(GameUI& root, const FrameKeyEvent& event);

}  // namespace tessera
