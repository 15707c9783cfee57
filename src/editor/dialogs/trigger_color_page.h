#pragma once
// The preferences dialog's trigger colour page: a colour for each kind of trigger element and for
// each trigger category, edited one at a time in a colour chooser that leaves the preferences
// dialog usable. The colours are stored under their names on OK.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/dialogs/preferences_dialog.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

class ColourDialog;

class TriggerColorPage final : public PreferencePage {
  public:
    struct Entry {
        std::string name;
        std::string text;
        platform::toolkit::TreeNode node = platform::toolkit::kNoNode;
        std::uint32_t colour = 0;
    };

    TriggerColorPage(PreferencesDialog& dialog, int originX, int originY, int baseId);
    ~TriggerColorPage() override;

    // Nothing for a name that is neither an element kind nor a trigger category.
    void AddEntry(const std::string& name, bool category);
    static bool ResolveName(const std::string& name, std::string& text);
    void RefreshItems();
    void EditColor();
    int OnColorChosen(int accepted);

    void OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    void Load(bool useDefaults) override;
    void Apply() override;

    const std::vector<Entry>& Entries() const { return entries_; }
    platform::toolkit::WidgetTreeView& Tree() const { return *tree_; }
    ColourDialog* OpenDialog() const { return dialog_; }

  private:
    platform::toolkit::WidgetTreeView* tree_ = nullptr;
    std::vector<Entry> entries_;
    int edited_ = -1;
    ColourDialog* dialog_ = nullptr;
};

}  // namespace tessera
