#pragma once
// The game's script dialogs: what a map script gives a dialog (a title and a column of buttons,
// each with its text and hot key) and to which players it is shown. A player's interface shows
// the dialog shown to him and answers the click of one of its buttons; a click hides the dialog
// for that player and is kept as his last answer. Every machine changes them at the same point of
// the game, so they are saved with the game state and covered by its hash.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

struct ScriptDialogButton {
    std::string text;
    std::uint32_t hotKey = 0;
};

struct ScriptDialog {
    std::uint32_t id = 0;
    std::string title;
    std::vector<ScriptDialogButton> buttons;
    // Bit p: shown to player p.
    std::uint16_t shownTo = 0;
    // New with every change of what the dialog shows or to whom, and with a load; the interface
    // compares it to tell a dialog shown anew from one it has already shown. It belongs to this
    // machine's view: neither saved nor hashed.
    std::uint32_t revision = 0;
};

// A player's last click: the dialog (0 for none) and the button.
struct ScriptDialogAnswer {
    std::uint32_t dialog = 0;
    std::uint32_t button = 0;
    friend bool operator==(const ScriptDialogAnswer&, const ScriptDialogAnswer&) = default;
};

class ScriptDialogs {
  public:
    // What one game may hold; making more fails, and a load refuses more.
    static constexpr std::uint32_t kMaxDialogs = 256;
    static constexpr std::uint32_t kMaxButtons = 64;
    static constexpr std::uint32_t kMaxText = 1024;
    static constexpr int kPlayers = 16;

    // The dialogs in the order they were made.
    const std::vector<ScriptDialog>& Dialogs() const { return dialogs_; }
    const ScriptDialog* Find(std::uint32_t dialog) const;
    // The first dialog (in the order made) shown to the player; null for none.
    const ScriptDialog* ShownTo(int player) const;

    // The new dialog's id (no title, no buttons, shown to nobody); 0 when the game holds
    // kMaxDialogs.
    std::uint32_t Create();
    // False for an id the game does not hold.
    bool Destroy(std::uint32_t dialog);
    // Texts are cut at kMaxText bytes and at a zero byte.
    bool SetTitle(std::uint32_t dialog, const std::string& text);
    // The new button's index; -1 for no such dialog or one with kMaxButtons buttons.
    int AddButton(std::uint32_t dialog, const std::string& text, std::uint32_t hotKey);
    bool ClearButtons(std::uint32_t dialog);
    // Shows the dialog to the player 0 to 15 or hides it.
    bool Display(std::uint32_t dialog, int player, bool shown);

    // The player's click on a button: false (nothing changed) unless the dialog is shown to the
    // player and has the button. The dialog hides for the player and the click is his answer.
    bool Click(std::uint32_t dialog, int player, std::uint32_t button);
    // 0 as dialog for a player 0 to 15 who never answered, and for any other number.
    ScriptDialogAnswer LastAnswer(int player) const;

    // Next id, the dialogs (id, title, buttons, players shown to), every player's last answer. A
    // load refuses an id of 0, not below the next one or given twice, and a count or text past
    // its limit.
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    ScriptDialog* FindDialog(std::uint32_t dialog);

    std::vector<ScriptDialog> dialogs_;
    std::uint32_t nextId_ = 1;
    ScriptDialogAnswer answers_[kPlayers] = {};
};

}  // namespace tessera
