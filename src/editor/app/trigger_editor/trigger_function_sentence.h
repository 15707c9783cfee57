#pragma once
// A trigger item shown as its function's sentence inside a rectangle of a dialog window: the
// sentence's words as labels and each parameter as a link that reads as the parameter's value
// (red while it has none, blue once set), flowing like text and wrapping at the right edge. A
// click on a link opens the parameter's value dialog (the item dialog for a condition or an
// action); its OK gives the parameter the value, the
// sentence is built again and the owner's change callback runs. One value dialog at a time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/app/trigger_editor/trigger_map_pick.h"
#include "editor/app/trigger_editor/trigger_undo_sink.h"

namespace tessera {

namespace platform::toolkit {
class Control;
class WidgetLink;
class WidgetStatic;
class WidgetWindow;
struct WidgetEvent;
}  // namespace platform::toolkit

class FunctionDialog;
class TriggerItem;
class TriggerParamDialog;
class TriggerParameter;
class TriggerSet;

struct SentenceRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

inline constexpr int kSentenceRowHeight = 18;
// Parameter i's link has the id base + i; the link of its index at level k (0: the variable's own
// index, 1: that index's index ...) has base + kIndexIdOffset + kIndexLevels * i + k.
inline constexpr int kIndexIdOffset = 40;
inline constexpr int kIndexLevels = 10;

class TriggerFunctionSentence {
  public:
    // options: kParamInEvent for an item nested in an event.
    TriggerFunctionSentence(platform::toolkit::WidgetWindow& parent, int idBase, SentenceRect rect,
                            TriggerSet* set, std::uint32_t options);
    ~TriggerFunctionSentence();
    TriggerFunctionSentence(const TriggerFunctionSentence&) = delete;
    TriggerFunctionSentence& operator=(const TriggerFunctionSentence&) = delete;

    // Not owned; the caller then calls Rebuild.
    void SetItem(TriggerItem* item) { item_ = item; }
    void SetRect(SentenceRect rect);
    void SetChangeCallback(std::function<void()> callback) { changed_ = std::move(callback); }
    // Passed on to the dialogs the sentence opens.
    void SetUndoSink(TriggerUndoSink sink) { undoSink_ = std::move(sink); }
    void SetMapPick(TriggerMapPick pick) { mapPick_ = std::move(pick); }
    // A click in the map ended: the open value dialog's answer, else the open item dialog's (the
    // dialog that took the picked object, null when none did); the links follow a taken pick.
    TriggerParamDialog* TakePick();
    // A variable renamed elsewhere: the item's references, the open dialogs and the links follow.
    void RenameVariable(std::string_view oldName, std::string_view newName);
    // The map's object data changed: the open dialogs refill their lists; the links are rebuilt.
    void RefreshLists(std::uint32_t word);
    void Rebuild();

    int LinkCount() const { return static_cast<int>(links_.size()); }
    platform::toolkit::WidgetLink& Link(int i) const { return *links_[static_cast<std::size_t>(i)].link; }
    // The text colour link i was given.
    std::uint32_t LinkColour(int i) const;
    // The index links after parameter i's link, one per level of its array index chain.
    int IndexLinkCount(int i) const;
    platform::toolkit::WidgetLink& IndexLink(int i, int level) const;
    // The open value dialog, null when none.
    TriggerParamDialog* ParameterDialog() const { return dialog_; }
    // The open item dialog of a condition or action parameter, null when none.
    FunctionDialog* ItemDialog() const { return itemDialog_; }
    // Opens parameter i's value dialog: null while one is open or for a parameter without values.
    // A condition or action parameter opens an item dialog instead (replacing an open one) and
    // answers null.
    TriggerParamDialog* OnParameterClicked(int i);
    // Opens the value dialog of parameter i's index at the level (no limits); null while one is
    // open or when the chain is shorter.
    TriggerParamDialog* OnIndexClicked(int i, int level);

  private:
    struct ParameterLink {
        platform::toolkit::WidgetLink* link = nullptr;
        std::vector<platform::toolkit::WidgetLink*> indexLinks;
    };
    void Clear();
    // Places a control of the width at the cursor, wrapping first when it would pass the edge.
    void Flow(platform::toolkit::Control& control, int width);
    int OnLinkEvent(const platform::toolkit::WidgetEvent& event);
    void OpenItemDialog(int i);
    // level -1 edits parameter i itself, k >= 0 its index k levels down.
    TriggerParamDialog* OpenParameterDialog(const TriggerParameter& parameter, int i, int level);
    TriggerParameter* FindTarget(int i, int level) const;
    void AddIndexLinks(const TriggerParameter& parameter, int i, ParameterLink& link);
    void AddMark(const char* text);
    int IndexLinkId(int i, int level) const;
    void CloseItemDialog();

    platform::toolkit::WidgetWindow& parent_;
    int idBase_ = 0;
    SentenceRect rect_;
    TriggerSet* set_ = nullptr;
    std::uint32_t options_ = 0;
    TriggerItem* item_ = nullptr;
    std::vector<ParameterLink> links_;
    std::vector<platform::toolkit::WidgetStatic*> pieces_;
    platform::toolkit::WidgetStatic* description_ = nullptr;
    TriggerParamDialog* dialog_ = nullptr;
    FunctionDialog* itemDialog_ = nullptr;
    std::function<void()> changed_;
    TriggerUndoSink undoSink_;
    TriggerMapPick mapPick_;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace tessera
