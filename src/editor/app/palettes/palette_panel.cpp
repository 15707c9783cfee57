/*
 * The base page passes its choice on to the brush state and then to the listener. Changes made by
 * the program are bracketed by the counted update lock, during which NotifyChoiceChanged and
 * SetNoChoice return without effect.
 */
#include "editor/app/palettes/palette_panel.h"

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "editor/app/palettes/brush_state.h"

namespace tessera {

namespace {

constexpr int kIconSizePreference = 23;
constexpr int kDefaultIconSize = 32;
constexpr const char* kIconSizeKeys[] = {"IconSmall", "IconMedium", "IconLarge"};

}  // namespace

std::string PaletteText(const char* const key) {
    char text[256] = {};
    StringTable::GetString(key, text, sizeof text);
    return text;
}

PalettePanel::PalettePanel(platform::toolkit::WidgetWindow& parent, const int originX, const int originY)
    : parent_(parent), originX_(originX), originY_(originY) {
    // During construction this reaches the base's empty OnIconSizeChanged, so a derived page has
    // to read IconSize() for its first size.
    ApplyIconSizePreference();
}

void PalettePanel::SetWorkspace(EditorWorkspace* const workspace) {
    EditorWorkspace* const previous = workspace_;
    workspace_ = workspace;
    // Reports raised while the page refills itself are dropped; a single one follows after the
    // release, unless an outer caller still holds the lock.
    ChangeUpdateLock(false);
    OnWorkspaceChanged(previous);
    ChangeUpdateLock(true);
    NotifyChoiceChanged(true);
}

void PalettePanel::SetBrushState(BrushState* const brush) {
    brush_ = brush;
    OnBrushStateChanged();
}

void PalettePanel::ApplyIconSizePreference() {
    const int preference = GetEditorPrefInt(kIconSizePreference, false);
    int size = 0;
    // A preference out of range and a missing size both leave 0, which becomes 32 below.
    if (preference >= 0 && preference <= 2)
        size = StringTable::GetInt(kToolPaletteLayout, kIconSizeKeys[preference], 0);
    iconSize_ = size > 0 ? size : kDefaultIconSize;
    OnIconSizeChanged();
}

void PalettePanel::NotifyChoiceChanged(const bool refreshRemembered) {
    if (!IsUpdateUnlocked()) return;
    if (refreshRemembered) GetChoice(remembered_);
    if (brush_ != nullptr) {
        brush_->SetIndexChoice(GetIndexChoice());
        // -1: the page cannot tell, so the flag stays.
        const std::int32_t noChoice = IsNoChoice();
        if (noChoice == 0 || noChoice == 1) brush_->SetNoChoice(noChoice == 1);
        brush_->SetBrushSize(GetBrushSize());
    }
    if (listener_) listener_();
}

void PalettePanel::SetNoChoice(const bool noChoice, const bool notify) {
    if (!IsUpdateUnlocked()) return;
    // A page answering -1 equals neither 1 nor 0 and so always goes on.
    if (IsNoChoice() == (noChoice ? 1 : 0)) return;
    ChangeUpdateLock(false);
    if (noChoice) {
        // The choice has to be saved before ClearChoice removes it, as the other branch gives it
        // back.
        GetChoice(remembered_);
        ClearChoice(notify);
    } else if (remembered_.kind == kChoiceNone) {
        ClearChoice(notify);
    } else {
        ApplyChoice(remembered_, 0);
    }
    // The lock is released before the listener runs, so reports the listener causes can get
    // through.
    ChangeUpdateLock(true);
    if (notify && listener_) listener_();
}

void PalettePanel::ChangeUpdateLock(const bool release) {
    if (!release) {
        ++lockCount_;
    } else if (lockCount_ > 0) {
        --lockCount_;
    }
}

}  // namespace tessera
