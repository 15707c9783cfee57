#pragma once
// The dialog that chooses the function of a new event, condition or action: a list of the
// functions of the kind (each after its category's prefix), a hint, and the sentence the item
// makes with the function's defaults. It works on its own item; the opener takes a copy when the
// dialog closes with OK, which it allows once a function is chosen and every value is set.
// Its size is editor preferences 30 and 31, never below 394 by 240.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/app/trigger_editor/trigger_map_pick.h"
#include "editor/app/trigger_editor/trigger_undo_sink.h"
#include "editor/triggers/trigger_item.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetStatic;
}  // namespace platform::toolkit

class TriggerFunctionSentence;
class TriggerParamDialog;
class TriggerSet;

inline constexpr int kFunctionDialogMinWidth = 394;
inline constexpr int kFunctionDialogMinHeight = 240;
inline constexpr int kFunctionDialogWidthPref = 30;
inline constexpr int kFunctionDialogHeightPref = 31;

class FunctionDialog final : public DialogBase {
  public:
    FunctionDialog(platform::toolkit::WidgetWindow& owner, TriggerItemKind kind, TriggerSet& set);
    ~FunctionDialog() override;

    const TriggerItem& Item() const { return *item_; }
    platform::toolkit::WidgetComboBox& FunctionList() const { return *list_; }
    // The sentence of the item as it stands.
    const std::string& SentenceText() const;
    // The list row's function becomes the item's, with that function's defaults.
    void ChooseRow(int row);
    // Shows a copy of an item of the dialog's kind (a condition or action a parameter holds).
    void SetItem(const TriggerItem& item);
    bool CanAccept() const;
    // A click on the sentence's link of parameter i: its value dialog (one at a time; null when
    // none opens), whose OK gives the parameter the value; the sentence and OK follow.
    TriggerParamDialog* EditParameter(int i);
    TriggerParamDialog* ParameterDialog() const;
    TriggerFunctionSentence& Sentence() const { return *sentence_; }
    void SetUndoSink(TriggerUndoSink sink);
    void SetMapPick(TriggerMapPick pick);
    // The sentence's answer (TriggerFunctionSentence::TakePick).
    TriggerParamDialog* TakePick();
    // Forwarded to the sentence (and the dialogs it opened).
    void RenameVariable(std::string_view oldName, std::string_view newName);
    void RefreshLists(std::uint32_t word);

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Resize(int width, int height, int flag) override;

  private:
    void FillList();
    void Refresh();

    TriggerItemKind kind_;
    std::unique_ptr<TriggerItem> item_;
    platform::toolkit::WidgetComboBox* list_ = nullptr;
    platform::toolkit::WidgetStatic* hint_ = nullptr;
    std::unique_ptr<TriggerFunctionSentence> sentence_;
    std::string sentenceText_;
    // The table's function index behind each list row.
    std::vector<int> functionIndexes_;
    bool building_ = true;
};

}  // namespace tessera
