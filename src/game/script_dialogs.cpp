/*
 * Keeps the script's dialogs in one list, in the order made, and the last answer of each player in
 * a fixed array. Operations look a dialog up by id, refuse an unknown one without changing
 * anything, and stamp a fresh revision after a change. Display sets a player's bit in the dialog's
 * mask, ShownTo finds the first dialog with that bit, and Click clears it and records the answer.
 * Transfer runs the same steps for saving and loading, so both follow one field order.
 */
#include "game/script_dialogs.h"

#include "game/id_records.h"
#include "game/state_io.h"

namespace tessera {
namespace {

bool IsPlayer(const int player) {
    return player >= 0 && player < ScriptDialogs::kPlayers;
}

// The player must already have passed IsPlayer: bit 15 is the last that fits the 16-bit mask, and
// player 16 would give 0.
std::uint16_t PlayerBit(const int player) {
    return static_cast<std::uint16_t>(1u << player);
}

// The revisions come from one counter of the process, so that no two states of any dialog of
// any game (a loaded one included) share one.
std::uint32_t NextRevision() {
    static std::uint32_t counter = 0;
    return ++counter;
}

// A dialog's smallest saved form: id, an empty title, no buttons, the players' mask.
constexpr std::uint32_t kDialogBytes = 4 + 4 + 4 + 2;
// A button's: an empty text and the hot key.
constexpr std::uint32_t kButtonBytes = 4 + 4;

}  // namespace

const ScriptDialog* ScriptDialogs::Find(const std::uint32_t dialog) const {
    return FindRecordById(dialogs_, dialog);
}

ScriptDialog* ScriptDialogs::FindDialog(const std::uint32_t dialog) {
    return FindRecordById(dialogs_, dialog);
}

const ScriptDialog* ScriptDialogs::ShownTo(const int player) const {
    if (!IsPlayer(player)) return nullptr;
    for (const ScriptDialog& dialog : dialogs_) {
        if ((dialog.shownTo & PlayerBit(player)) != 0) return &dialog;
    }
    return nullptr;
}

std::uint32_t ScriptDialogs::Create() {
    if (dialogs_.size() >= kMaxDialogs) return 0;
    ScriptDialog dialog;
    // An id of 0 means that none could be given, and then nothing is stored.
    dialog.id = TakeRecordId(nextId_);
    if (dialog.id == 0) return 0;
    dialogs_.push_back(std::move(dialog));
    // Read from the stored record, because the local one has been moved from.
    return dialogs_.back().id;
}

bool ScriptDialogs::Destroy(const std::uint32_t dialog) {
    return EraseRecordById(dialogs_, dialog);
}

bool ScriptDialogs::SetTitle(const std::uint32_t dialog, const std::string& text) {
    ScriptDialog* const found = FindDialog(dialog);
    if (found == nullptr) return false;
    found->title = BoundedText(text, kMaxText);
    found->revision = NextRevision();
    return true;
}

int ScriptDialogs::AddButton(const std::uint32_t dialog, const std::string& text,
                             const std::uint32_t hotKey) {
    ScriptDialog* const found = FindDialog(dialog);
    // With 64 buttons held the next one is refused, so indexes run from 0 to 63.
    if (found == nullptr || found->buttons.size() >= kMaxButtons) return -1;
    found->buttons.push_back({BoundedText(text, kMaxText), hotKey});
    found->revision = NextRevision();
    return static_cast<int>(found->buttons.size()) - 1;
}

bool ScriptDialogs::ClearButtons(const std::uint32_t dialog) {
    ScriptDialog* const found = FindDialog(dialog);
    if (found == nullptr) return false;
    found->buttons.clear();
    found->revision = NextRevision();
    return true;
}

bool ScriptDialogs::Display(const std::uint32_t dialog, const int player, const bool shown) {
    ScriptDialog* const found = FindDialog(dialog);
    if (found == nullptr || !IsPlayer(player)) return false;
    // The bit operations work on int, hence the cast back. With players 2 and 5 in the mask (36),
    // hiding from player 2 leaves 32. The revision is renewed even if the bit already had the
    // wanted value.
    found->shownTo = static_cast<std::uint16_t>(shown ? found->shownTo | PlayerBit(player)
                                                      : found->shownTo & ~PlayerBit(player));
    found->revision = NextRevision();
    return true;
}

bool ScriptDialogs::Click(const std::uint32_t dialog, const int player, const std::uint32_t button) {
    ScriptDialog* const found = FindDialog(dialog);
    if (found == nullptr || !IsPlayer(player) || (found->shownTo & PlayerBit(player)) == 0 ||
        button >= found->buttons.size())
        return false;
    found->shownTo = static_cast<std::uint16_t>(found->shownTo & ~PlayerBit(player));
    found->revision = NextRevision();
    // The answer is stored apart from the dialog, so it outlives Destroy and stays until the
    // player's next click.
    answers_[player] = {dialog, button};
    return true;
}

ScriptDialogAnswer ScriptDialogs::LastAnswer(const int player) const {
    return IsPlayer(player) ? answers_[player] : ScriptDialogAnswer{};
}

template <typename Io, typename Self>
void ScriptDialogs::Transfer(Io& io, Self& self) {
    io.U32(self.nextId_);
    // The next id must be read first, since the check of every dialog id is built on it.
    RecordIdCheck ids(self.nextId_);
    auto dialogs = static_cast<std::uint32_t>(self.dialogs_.size());
    io.Count(dialogs, kMaxDialogs, kDialogBytes);
    // A load makes empty records here so that the loop below can fill them in place; a save walks
    // the records it has.
    if constexpr (Io::kLoading) self.dialogs_.assign(dialogs, ScriptDialog{});
    for (auto& dialog : self.dialogs_) {
        if (io.Failed()) break;
        io.U32(dialog.id);
        ids.Check(io, dialog.id);
        io.Text(dialog.title, kMaxText);
        auto buttons = static_cast<std::uint32_t>(dialog.buttons.size());
        io.Count(buttons, kMaxButtons, kButtonBytes);
        if constexpr (Io::kLoading) dialog.buttons.assign(buttons, ScriptDialogButton{});
        for (auto& button : dialog.buttons) {
            io.Text(button.text, kMaxText);
            io.U32(button.hotKey);
        }
        io.U16(dialog.shownTo);
        if constexpr (Io::kLoading) dialog.revision = NextRevision();
    }
    // An answer names a dialog the game gave out, though it may be gone since.
    for (auto& answer : self.answers_) {
        io.U32(answer.dialog);
        io.U32(answer.button);
        // With a next id of 5, an answer naming dialog 4 passes and one naming 5 fails. The button
        // is not checked, as its dialog may have lost its buttons since.
        io.Require(answer.dialog == 0 || self.nextId_ == 0 || answer.dialog < self.nextId_);
    }
}

// The template's body is in this source file, so the two forms used elsewhere are instantiated
// here: saving from a const object and loading into a mutable one.
template void ScriptDialogs::Transfer(StateWriter&, const ScriptDialogs&);
template void ScriptDialogs::Transfer(StateReader&, ScriptDialogs&);

}  // namespace tessera
