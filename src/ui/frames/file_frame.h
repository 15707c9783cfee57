#pragma once
// A frame filled with one textured quad, kept as a one-mesh model: an outline box in a colour, a
// solid colour, or an image file. Controls use file frames for their highlights and check boxes for their
// check marks. It is transparent to the mouse.

#include <cstdint>
#include <string>

#include "ui/frames/frame_quads.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/outline_texture.h"

namespace tessera {

inline constexpr std::int32_t kFileFrameOutline = 1;
inline constexpr std::int32_t kFileFrameSolid = 2;
inline constexpr std::int32_t kFileFrameImage = 3;
inline constexpr std::uint32_t kMissingImageColour = 0xFF00FF00u;

class FileFrame : public LayoutFrame {
  public:
    static FileFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    FileFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // The mode and colour rebuild only when they change; the others always.
    void SetMode(std::int32_t mode);
    void SetColor(std::uint32_t colour);
    void SetOutlineThickness(std::int32_t texels);
    void SetOutset(float distance);
    void SetDepth(float z);
    void SetBlendMode(std::int32_t mode);
    // A null or empty name keeps the old one; the name counts from the next rebuild.
    void SetFileName(const char* name);

    std::int32_t mode() const { return mode_; }
    std::uint32_t colour() const { return colour_; }
    const std::string& fileName() const { return fileName_; }
    bool needsRebuild() const { return rebuild_; }
    // The model of the last rebuild (none before the layout resolved or without a texture).
    Model* quadModel() const { return quadModel_.Get(); }

    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    void OnAlphaChanged() override;
    void OnRectChanging(const UIRect& newRect) override;

  protected:
    ~FileFrame() override = default;

  private:
    void Rebuild();
    TextureRef ModeTexture(float width, float height) const;

    bool rebuild_ = false;
    bool rectValid_ = false;
    UIRect rect_;
    std::int32_t mode_ = kFileFrameOutline;
    std::string fileName_;
    std::uint32_t colour_ = 0xFFFFFFFFu;
    std::int32_t outlineThickness_ = 2;
    float outset_ = 0.0f;
    float depth_ = 0.01f;
    std::int32_t blendMode_ = 2;
    ModelRef quadModel_;
};

}  // namespace tessera
