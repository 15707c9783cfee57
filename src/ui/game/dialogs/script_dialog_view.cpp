#include "ui/game/dialogs/script_dialog_view.h"

#include "game/game.h"
#include "net/net_session.h"
#include "platform/objects/event_dispatch.h"
#include "ui/game/dialogs/script_dialog_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// The frame's agent over one dialog of the running game.
class GameDialogAgent final : public ScriptDialogAgent {
  public:
    void FillDialog(ScriptDialogFrame& frame) override {
        const ScriptDialog* const dialog = Dialog();
        if (dialog == nullptr) return;
        frame.SetTitle(dialog->title.c_str(), false);
        for (const ScriptDialogButton& button : dialog->buttons)
            frame.AddButtonFromDefinition(button.text.c_str(), button.hotKey, false);
    }
    // The frame hides after the click: this state of the dialog is answered here.
    void ButtonClicked(int /*index*/) override {
        answered = revision;
        shown = false;
    }
    bool IsLive() const override { return Dialog() != nullptr; }
    void ShowValue(int /*value*/) override {}

    // The dialog and the revision of it the frame was given.
    std::uint32_t dialog = 0;
    std::uint32_t revision = 0;
    // The revision this machine's player answered; it is not shown again.
    std::uint32_t answered = 0;
    // The frame is up with the dialog.
    bool shown = false;

  private:
    const ScriptDialog* Dialog() const {
        const Game* const game = GetGame();
        return game != nullptr ? game->Dialogs().Find(dialog) : nullptr;
    }
};

struct View {
    platform::objects::RefPtr<ScriptDialogFrame> frame;
    GameDialogAgent agent;
    // The root and game the frame was made for; another of either starts over.
    const GameUI* root = nullptr;
    std::uint32_t gameSerial = 0;
};

View& TheView() {
    static View view;
    return view;
}

// The view shows no dialog; one shown to the player again is taken anew.
void Forget(View& view) {
    view.agent.shown = false;
    view.agent.dialog = 0;
    view.agent.revision = 0;
}

// The frame goes, and the mode that holds the interface for it hears so.
void Close(View& view) {
    if (view.frame != nullptr && view.agent.shown) view.frame->CloseDialog();
    Forget(view);
}

}  // namespace

void ShowLocalScriptDialog(GameUI& root, const Game& game) {
    View& view = TheView();
    if (view.root != &root || view.gameSerial != GameStartSerial()) {
        ReleaseLocalScriptDialog();
        view.root = &root;
        view.gameSerial = GameStartSerial();
    }
    if (NetIsReplayRecordActive()) return;
    const ScriptDialog* const dialog = game.Dialogs().ShownTo(game.LocalPlayerIndex());
    if (dialog == nullptr) {
        Close(view);
        return;
    }
    if (dialog->revision == view.agent.revision || dialog->revision == view.agent.answered) return;
    if (view.frame == nullptr) {
        if (root.view().worldView() == nullptr) return;
        view.frame = CreateScriptDialogFrame(*root.view().worldView());
        if (view.frame == nullptr) return;
    }
    const bool wasShown = view.agent.shown;
    view.agent.dialog = dialog->id;
    view.agent.revision = dialog->revision;
    view.agent.shown = true;
    view.frame->SetAgent(&view.agent);
    view.frame->ShowDialog();
    // A dialog that changed while it was up is rebuilt where it stands.
    if (wasShown) return;
    root.ShowScriptDialog(view.frame.Get(), 0.0f, 0.0f);
    // The root hides a frame it cannot show: the dialog is not up, and the next look tries again.
    if ((view.frame->flags() & kFrameHidden) != 0) Forget(view);
}

void ShowLocalScriptDialog() {
    GameUI* const root = GetGameUI();
    const Game* const game = GetGame();
    if (root != nullptr && game != nullptr) ShowLocalScriptDialog(*root, *game);
}

void ReleaseLocalScriptDialog() {
    View& view = TheView();
    if (view.frame != nullptr) {
        view.frame->SetAgent(nullptr);
        view.frame->Close(true);
    }
    view.frame = nullptr;
    view.agent = GameDialogAgent{};
    view.root = nullptr;
    view.gameSerial = 0;
}

ScriptDialogFrame* LocalScriptDialogFrame() {
    return TheView().frame.Get();
}

std::uint32_t LocalScriptDialogShown() {
    return TheView().agent.dialog;
}

}  // namespace tessera
