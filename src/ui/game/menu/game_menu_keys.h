#pragma once
// The running interface's keys of the menus that are not the in-game menu's own (the menu key
// opens that one through the standard input mode): the quest key's dialog and the quick save.

#include "ui/game/modal/modal_dialog_mode.h"

namespace tessera {

class FrameKeyEvent;
class GameUI;

// The quest dialog of the running interface: made when the interface starts (a test may say
// whether the game counts as a network game) and taken down with it. Null without it.
ModalDialogMode* GetQuestDialogMode();
void InstallQuestDialog(GameUI& root, ModalDialogMode::NetworkTest isNetworkGame = nullptr);
void ReleaseQuestDialog();
// The interface root's key hook: while neither the in-game menu nor the quest dialog is current
// and input is on, the quest key opens the quest dialog and function key 6 saves the game
// quickly (where the game may be saved). True when the key was taken.
bool HandleGameMenuKey(GameUI& root, const FrameKeyEvent& event);

}  // namespace tessera
