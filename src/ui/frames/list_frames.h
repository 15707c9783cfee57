#pragma once
// Controls made of lists: the check-box list here; the list box, the menu and the popup menu have
// headers of their own, included here for the callers of this one.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/list_box_frame.h"
#include "ui/frames/menu_frame.h"
#include "ui/frames/popup_menu_frame.h"

namespace tessera {

class CheckBoxListFrame : public ControlFrame {
  public:
    CheckBoxListFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue)
        : ControlFrame(parent, creationValue, orderValue) {}
    // A box that was not found is kept as an empty entry, so the entries keep their places.
    void AddCheckBox(Frame* box) { boxes_.emplace_back(box); }
    const std::vector<FramePtr>& checkBoxes() const { return boxes_; }

  protected:
    ~CheckBoxListFrame() override = default;

  private:
    std::vector<FramePtr> boxes_;
};

}  // namespace tessera
