#pragma once
// A mouse-transparent frame covering its root that adopts frames drawn above or below the
// ordinary tree, such as tooltips.

#include <cstdint>
#include <vector>

#include "ui/frames/layout_frame.h"

namespace tessera {

class LayerFrame : public LayoutFrame {
  public:
    // Holds one reference for the caller; all points follow the root's.
    static LayerFrame* Create(LayoutFrame& root, std::int32_t orderValue);
    LayerFrame(LayoutFrame& root, std::int32_t orderValue);

    // Moves the frame under the layer, which holds it; a frame adopted already is left alone.
    void AdoptFrame(Frame& frame);
    // Takes an adopted frame out of the layer (parentless); any other frame is left alone.
    void ReleaseFrame(Frame& frame);
    bool IsAdopted(const Frame& frame) const;
    std::size_t AdoptedCount() const { return adopted_.size(); }

    void Detach() override;

  protected:
    ~LayerFrame() override = default;

  private:
    std::vector<FramePtr> adopted_;
};

}  // namespace tessera
