#pragma once
// A screen's controls disabled while one of its requests runs, each given back the state it had.

#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/frames/control_frame.h"

namespace tessera {

class ControlLock {
  public:
    // Nothing when already locked.
    void Lock(std::initializer_list<ControlFrame*> controls) {
        if (locked_) return;
        locked_ = true;
        for (ControlFrame* const control : controls) {
            saved_.emplace_back(control, control->IsEnabled());
            control->SetEnabled(false);
        }
    }
    void Unlock() {
        for (const auto& [control, enabled] : saved_) control->SetEnabled(enabled);
        saved_.clear();
        locked_ = false;
    }
    bool locked() const { return locked_; }

  private:
    std::vector<std::pair<ControlFrame*, bool>> saved_;
    bool locked_ = false;
};

}  // namespace tessera
