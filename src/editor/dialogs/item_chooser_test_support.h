#pragma once
// For tests that choose an item as a user would: in the open chooser (the frontmost window) the
// item is picked in its list (whichever race group holds it) and confirmed.

#include <gtest/gtest.h>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::testing_support {

inline constexpr std::int32_t kChooserTypeChoiceId = 16;
inline constexpr std::int32_t kChooserListId = 18;
inline constexpr std::int32_t kChooserRaceId = 19;

template <typename ControlType>
ControlType* InActiveWindow(const std::int32_t id) {
    platform::toolkit::WidgetWindow* const window = platform::toolkit::GetToolkit().ActiveWindow();
    return window != nullptr ? dynamic_cast<ControlType*>(window->FindControl(id)) : nullptr;
}

// Index of the code's row in the chooser's list, -1 when not listed.
inline int ChooserRowOf(const TypeCode code) {
    auto* const list = InActiveWindow<platform::toolkit::WidgetListBox>(kChooserListId);
    if (list == nullptr) return -1;
    for (int row = 0; row < list->Count(); ++row) {
        if (static_cast<TypeCode>(list->ItemData(row)) == code) return row;
    }
    return -1;
}

inline void ChooseItemInOpenChooser(const TypeCode item) {
    platform::toolkit::ScriptedInput input;
    int row = ChooserRowOf(item);
    auto* const races = InActiveWindow<platform::toolkit::WidgetComboBox>(kChooserRaceId);
    for (int race = 0; row < 0 && races != nullptr && race < races->Count(); ++race) {
        input.Select(kChooserRaceId, race);
        row = ChooserRowOf(item);
    }
    ASSERT_GE(row, 0) << "the chooser lists the item";
    input.Click(kChooserTypeChoiceId);
    input.Select(kChooserListId, row);
    input.Click(kOkButtonId);
}

}  // namespace tessera::testing_support
