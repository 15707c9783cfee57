#pragma once
// Test support: keeps the ground decals the units mark, through the units' view port, while it
// lives.

#include <cstdint>
#include <utility>
#include <vector>

#include "sim/units/visuals/unit_view_port.h"

namespace tessera::testing {

class DecalMarksRecorder final : public UnitView {
  public:
    DecalMarksRecorder() { UnitViewPort::Install(*this); }
    ~DecalMarksRecorder() override { UnitViewPort::TakeBack(); }
    DecalMarksRecorder(const DecalMarksRecorder&) = delete;
    DecalMarksRecorder& operator=(const DecalMarksRecorder&) = delete;

    void SetDecalFlag(const std::int32_t decalIndex, const bool on) override { marked.emplace_back(decalIndex, on); }

    std::vector<std::pair<std::int32_t, bool>> marked;
};

}  // namespace tessera::testing
