#pragma once
// The font object frames hold and inherit. The text engine's fonts answer their height here.

#include "platform/objects/ref_object.h"

namespace tessera {

class FrameFont : public platform::objects::RefObject {
  public:
    // The font's height in interface units.
    virtual float HeightUI() const = 0;
};

// The height a frame answers when no frame of its chain has a height or a font.
inline constexpr float kDefaultFontHeightUI = 0.0125f;

}  // namespace tessera
