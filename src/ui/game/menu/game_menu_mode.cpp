/*
 * Runs the in-game menus as one input mode of the interface root and keeps the running interface's
 * pair of modes, the menus and the quest dialog. Open stores the wanted page and makes the mode
 * current; Enter then shows that page, and key events go to whichever menu is visible. The frames
 * are made on first use and kept between openings. InstallGameMenus must have run before
 * OpenGameMenu or HandleGameMenuKey can do anything.
 */
#include "ui/game/menu/game_menu_mode.h"

#include <new>

#include "platform/support/debug_log.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/options_menu.h"
#include "ui/game/menu/save_load_dialog.h"

namespace tessera {
namespace {

namespace names = game_menu_names;
namespace support = platform::support;
using platform::objects::RefPtr;

constexpr std::int32_t kMenuOrder = 700;
constexpr FramePoint kCentre = 4;
// The root's menu keys: the game menu's and the quest log's.
constexpr std::size_t kGameMenuKey = 0;
constexpr std::size_t kQuestsKey = 2;
// The quick save's key (function key 6).
constexpr std::uint32_t kQuickSaveKey = 773;

// The modes of the running interface's menus and dialogs.
struct MenuModes {
    RefPtr<GameMenuMode> menus;
    RefPtr<ModalDialogMode> questDialog;
};

// Built on the first call, so its construction does not depend on the order in which other statics
// are set up.
MenuModes& Global() {
    static MenuModes modes;
    return modes;
}

template <typename Menu>
void* CreateMenuFrame(void* const parent, std::int32_t /*identifier*/, std::int32_t /*orderValue*/) {
    auto* const menu = new (std::nothrow) Menu(static_cast<Frame*>(parent));
    if (menu == nullptr) return nullptr;
    menu->AddRef();
    return static_cast<Frame*>(menu);
}

void RegisterMenuCreators() {
    static const CreatorRecord kRecords[] = {
        {names::kGameMenuDefinition, &CreateMenuFrame<GameMenu>, 0},
        {names::kSaveLoadDefinition, &CreateMenuFrame<SaveLoadDialog>, 0},
        {names::kOptionsDefinition, &CreateMenuFrame<OptionsMenu>, 0},
    };
    RegisterFrameCreators(kRecords, static_cast<int>(std::size(kRecords)));
}

// The menu frame of the definition, centred over the root and hidden.
template <typename Menu>
RefPtr<Menu> MakeMenu(GameUI& root, const char* const name) {
    const LayoutFramePtr made = CreateFrameFromDefinition(name, &root, kMenuOrder, 0);
    RefPtr<Menu> menu;
    menu.Reset(dynamic_cast<Menu*>(made.Get()));
    if (menu == nullptr) {
        support::DebugLog(support::LogLevel::kWarning,
                          "in-game menus: the frame definition %s is missing or incomplete", name);
        // The definition may have produced a frame of another class. Then menu is null while made
        // still holds the frame, so it is closed through made.
        if (made != nullptr) made->Close(true);
        return nullptr;
    }
    // Anchors set so far are cleared first, so the centre is the only one that places the menu.
    ClearFramePoints(*menu, false);
    SetFramePoint(*menu, kCentre, root, kCentre, 0.0f, 0.0f, true);
    menu->Hide();
    return menu;
}

}  // namespace

GameMenuMode::GameMenuMode(GameUI& root) : root_(&root) {}

GameMenuMode::~GameMenuMode() = default;

bool GameMenuMode::CreateFrames() {
    // Open and Enter both call this, so finished frames are kept and not built twice.
    if (menu_ != nullptr && dialog_ != nullptr && options_ != nullptr) return true;
    RegisterMenuCreators();
    menu_ = MakeMenu<GameMenu>(*root_, names::kGameMenuDefinition);
    dialog_ = MakeMenu<SaveLoadDialog>(*root_, names::kSaveLoadDefinition);
    options_ = MakeMenu<OptionsMenu>(*root_, names::kOptionsDefinition);
    // All three or none: one missing menu releases the others too. That is why ShowMenuPage and
    // HandleEvent test only menu_ before they use dialog_ and options_.
    if (menu_ == nullptr || dialog_ == nullptr || options_ == nullptr) {
        ReleaseFrames();
        return false;
    }
    menu_->SetController(this);
    dialog_->SetController(this);
    options_->SetController(this);
    return true;
}

// Compares the pointers without following root_, so it can be asked after that root has ended.
bool GameMenuMode::RootAlive() const {
    return GetGameUI(0, 0) == root_;
}

void GameMenuMode::ReleaseFrames() {
    // Frames of a root that has ended went with its tree.
    if (RootAlive())
        for (LayoutFrame* const frame :
             {static_cast<LayoutFrame*>(menu_.Get()), static_cast<LayoutFrame*>(dialog_.Get()),
              static_cast<LayoutFrame*>(options_.Get())}) {
            // One of the three can be null here, when CreateFrames failed on a single definition.
            if (frame != nullptr) frame->Close(true);
        }
    menu_ = nullptr;
    dialog_ = nullptr;
    options_ = nullptr;
}

bool GameMenuMode::Open(const GameMenuPage page, const bool alone) {
    if (!RootAlive() || !CreateFrames()) return false;
    // Both are stored before the mode is set, because Enter takes no arguments and reads them from
    // here.
    page_ = page;
    alone_ = alone;
    if (IsMenuCurrent()) {
        ShowMenuPage(page);
        return true;
    }
    root_->SetInputMode(this, true);
    // Asks for the result instead of assuming it, so a mode that did not become current is
    // reported as false.
    return IsMenuCurrent();
}

bool GameMenuMode::Enter() {
    if (!CreateFrames()) return false;
    ShowMenuPage(page_);
    if (alone_) {
        // The flag is used once and then cleared, so a later Enter does not inherit it.
        // Open(kLoad, true), for example, shows the load page, marks the dialog as opened alone
        // and leaves alone_ false.
        if (page_ == GameMenuPage::kSave || page_ == GameMenuPage::kLoad) dialog_->SetOpenedAlone(true);
        alone_ = false;
    }
    return true;
}

// The frames are only hidden, ready for the next Enter.
void GameMenuMode::Leave() {
    HideAll();
}

void GameMenuMode::HideAll() {
    if (menu_ != nullptr) {
        menu_->SetPage(GameMenu::kClosed);
        menu_->Hide();
    }
    if (dialog_ != nullptr) {
        dialog_->SetState(SaveLoadDialog::kClosed);
        dialog_->Hide();
    }
    if (options_ != nullptr) options_->Hide();
}

void GameMenuMode::ShowMenuPage(const GameMenuPage page) {
    if (menu_ == nullptr) return;
    page_ = page;
    // Hiding all three first means no caller has to say which page it comes from.
    menu_->Hide();
    dialog_->Hide();
    options_->Hide();
    switch (page) {
        case GameMenuPage::kMenu:
            // Hiding leaves the dialog's state as it was, so the return to the menu closes it
            // explicitly.
            dialog_->SetState(SaveLoadDialog::kClosed);
            menu_->Show();
            menu_->SetPage(GameMenu::kMain);
            return;
        case GameMenuPage::kSave:
        case GameMenuPage::kLoad:
            dialog_->Show();
            dialog_->SetState(page == GameMenuPage::kSave ? SaveLoadDialog::kSavePage
                                                          : SaveLoadDialog::kLoadPage);
            return;
        case GameMenuPage::kOptions:
            options_->Show();
            options_->SetPage(OptionsMenu::kMain);
            return;
    }
}

void GameMenuMode::CloseMenus() {
    // Pops only its own mode; with another one on top, the call would take that one away.
    if (IsMenuCurrent()) root_->PopInputMode();
}

bool GameMenuMode::IsMenuCurrent() const {
    // The test of the root comes first, so a root that has ended is never called.
    return RootAlive() && root_->IsCurrentInputMode(this);
}

int GameMenuMode::HandleEvent(platform::objects::Event& event) {
    const auto* const key = dynamic_cast<const FrameKeyEvent*>(&event);
    if (key == nullptr || key->code != kKeyDownEvent || menu_ == nullptr) return 1;
    // Held for the call: a key may close the menus.
    const RefPtr<GameMenuMode> hold(this);
    // The menu is the fallback when neither the dialog nor the options are visible. The result is
    // 1 whether or not a key was handled.
    if (dialog_->IsVisible()) {
        dialog_->HandleKey(key->key);
    } else if (options_->IsVisible()) {
        options_->HandleKey(key->key);
    } else {
        menu_->HandleKey(key->key);
    }
    return 1;
}

GameMenuMode* GetGameMenuMode() {
    return Global().menus.Get();
}

ModalDialogMode* GetQuestDialogMode() {
    return Global().questDialog.Get();
}

void InstallGameMenus(GameUI& root, ModalDialogMode::NetworkTest isNetworkGame) {
    ReleaseGameMenus();
    Global().menus = RefPtr<GameMenuMode>(new GameMenuMode(root));
    Global().questDialog = RefPtr<ModalDialogMode>(new ModalDialogMode(root, isNetworkGame));
}

void ReleaseGameMenus() {
    // The modes are moved out before anything is taken down, so GetGameMenuMode and
    // GetQuestDialogMode already return null during the teardown, while the local copy keeps both
    // objects alive until the end.
    MenuModes modes = std::move(Global());
    Global() = MenuModes{};
    if (modes.menus == nullptr) return;
    // The root keeps no pointer to a mode that goes.
    if (modes.menus->RootAlive() && modes.questDialog != nullptr) {
        // Not null here: RootAlive has just matched it with the root the mode was made for.
        GameUI* const root = GetGameUI(0, 0);
        if (root->IsCurrentInputMode(modes.questDialog.Get())) root->PopInputMode();
    }
    // The mode leaves the root before its frames are released.
    modes.menus->CloseMenus();
    modes.menus->ReleaseFrames();
}

bool OpenGameMenu(const GameMenuPage page, const bool alone) {
    GameMenuMode* const mode = GetGameMenuMode();
    return mode != nullptr && mode->Open(page, alone);
}

bool HandleGameMenuKey(GameUI& root, const FrameKeyEvent& event) {
    GameMenuMode* const mode = GetGameMenuMode();
    if (mode == nullptr || event.code != kKeyDownEvent || !root.inputEnabled() || mode->IsMenuCurrent())
        return false;
    if (root.IsReplayWatched()) return false;
    ModalDialogMode* const quests = GetQuestDialogMode();
    if (quests != nullptr && root.IsCurrentInputMode(quests)) return false;
    const auto key = static_cast<std::int32_t>(event.key);
    // Compared before the root's own menu keys, so if one of those were also 773 the quick save
    // would win.
    if (event.key == kQuickSaveKey) {
        if (!QuickSaveGame())
            support::DebugLog(support::LogLevel::kWarning, "saved game: the quick save was not written");
        // The key counts as taken even when the save failed.
        return true;
    }
    // When the dialog does not open, its false is passed on and the key counts as not taken. The
    // menu key below works the same way.
    if (key == root.menuKeys()[kQuestsKey] && quests != nullptr) return quests->Open();
    if (key != root.menuKeys()[kGameMenuKey]) return false;
    return mode->Open(GameMenuPage::kMenu, false);
}

}  // namespace tessera
