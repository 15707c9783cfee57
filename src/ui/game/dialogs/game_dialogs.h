#pragma once
// The dialogs of the running game's interface: the game menu, the log, the alliances, the end of
// the game and, while a replay is watched, the replay panel. The interface root owns them for the
// game's length; each opens as an input mode of the root.

#include "platform/objects/ref_object.h"

namespace tessera {

class AllianceDialogMode;
class EndGameDialogMode;
class GameUI;
class InGameMenu;
class LogDialogMode;
class ReplayPanel;

class GameDialogs {
  public:
    GameDialogs();
    GameDialogs(const GameDialogs&) = delete;
    GameDialogs& operator=(const GameDialogs&) = delete;
    ~GameDialogs();

    // Makes the dialogs over the root (the replay panel only while a replay is watched).
    void Build(GameUI& root);

    InGameMenu* inGameMenu() const { return inGameMenu_.Get(); }
    LogDialogMode* logDialogMode() const { return logDialogMode_.Get(); }
    AllianceDialogMode* allianceDialogMode() const { return allianceDialogMode_.Get(); }
    EndGameDialogMode* commandDialogMode() const { return commandDialogMode_.Get(); }
    // Only while a replay is watched.
    ReplayPanel* replayPanel() const { return replayPanel_.Get(); }

    // After each simulation step: once the local player has won or lost, the end-of-game dialog
    // opens with the victory or the defeat message, once (never while a replay is watched).
    void ShowLocalResult();
    // A line of the game's log (chat and event lines), kept in the log dialog.
    void AddLogLine(const char* line);

  private:
    GameUI* root_ = nullptr;
    platform::objects::RefPtr<InGameMenu> inGameMenu_;
    platform::objects::RefPtr<LogDialogMode> logDialogMode_;
    platform::objects::RefPtr<AllianceDialogMode> allianceDialogMode_;
    platform::objects::RefPtr<EndGameDialogMode> commandDialogMode_;
    platform::objects::RefPtr<ReplayPanel> replayPanel_;
    bool resultShown_ = false;
};

}  // namespace tessera
