#pragma once
// Renumbers the map's strings: a list of every string with its number, its new number and its
// text. The user gives new numbers one at a time (a number another string has, as its old or its
// new number, is refused); on OK the strings whose number changed are renumbered with every
// reference to them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetEdit;
class WidgetListView;
}  // namespace platform::toolkit

class EditorWorkspace;
class MapDocument;
class MapStrings;

inline constexpr int kStringNumberMinimum = 1;
inline constexpr int kStringNumberMaximum = 999;
// The colour of a row whose number changes.
inline constexpr std::uint32_t kRenumberedRowColour = 0xFF800080u;

// A one-field dialog that asks for a whole number within a range.
class NumberEntryDialog final : public DialogBase {
  public:
    NumberEntryDialog(platform::toolkit::WidgetWindow& owner, std::int32_t value);
    // The typed number; false when the text is no number within the range.
    bool GetNumber(std::int32_t* value) const;
    platform::toolkit::WidgetEdit& Field() const { return *field_; }

  private:
    platform::toolkit::WidgetEdit* field_ = nullptr;
};

class StringNumberDialog final : public DialogBase {
  public:
    struct Entry {
        std::int32_t oldNumber = 0;
        std::int32_t newNumber = 0;
    };

    StringNumberDialog();
    ~StringNumberDialog() override;

    void Load(EditorWorkspace& workspace);
    // The {old, new} pairs of the strings whose number changed.
    std::vector<std::pair<std::int32_t, std::int32_t>> ChangedNumbers() const;
    void Apply(EditorWorkspace& workspace) const;
    void SetSortColumn(int column);

    // Opens the number dialog for the selected row; nothing without one or while one is open.
    void EditSelectedNumber();
    // What the number dialog's OK asks: true when the value became the entry's new number; false,
    // after a message naming it, when another string has it.
    bool AcceptNumber(int entry, std::int32_t value);
    NumberEntryDialog* OpenNumberDialog() const { return numberDialog_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    platform::toolkit::WidgetListView& List() const { return *list_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    void FillList();
    std::string TextOf(const Entry& entry) const;

    platform::toolkit::WidgetListView* list_ = nullptr;
    std::vector<Entry> entries_;
    int sortColumn_ = 0;
    const MapStrings* strings_ = nullptr;
    std::vector<int> order_;
    NumberEntryDialog* numberDialog_ = nullptr;
    int editedEntry_ = -1;
};

// The strings of the document take the new numbers, and so does every reference to them.
void RenumberMapStrings(MapDocument& document,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);

}  // namespace tessera
