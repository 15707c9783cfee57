#pragma once
// A panel painted from a background image, stretched or tiled, and a border of up to eight pieces
// (four corners, four sides) taken from one edge image holding all eight side by side or from
// separate images. Its quads make one model, built again whenever its layout or its settings
// change, that the model list poses and draws.

#include <cstdint>

#include "ui/frames/frame_quads.h"
#include "ui/frames/model_list_frame.h"

namespace tessera {

// Border pieces.
inline constexpr std::uint32_t kBackdropLeft = 0x01;
inline constexpr std::uint32_t kBackdropRight = 0x02;
inline constexpr std::uint32_t kBackdropTop = 0x04;
inline constexpr std::uint32_t kBackdropBottom = 0x08;
inline constexpr std::uint32_t kBackdropTopLeft = 0x10;
inline constexpr std::uint32_t kBackdropTopRight = 0x20;
inline constexpr std::uint32_t kBackdropBottomLeft = 0x40;
inline constexpr std::uint32_t kBackdropBottomRight = 0x80;
inline constexpr std::uint32_t kBackdropCorners = 0xF0;
inline constexpr float kDefaultCornerSize = 0.0125f;

class BackdropFrame : public ModelListFrame {
  public:
    static BackdropFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    BackdropFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // The border from one edge image (opaque green when pieces are asked for without one).
    void SetTextures(const char* background, std::uint32_t pieces, bool tile, const char* edgeFile, bool blend);
    // The border from a corner image and one image per side; assignment stops at the first
    // requested piece whose image is missing.
    void SetTexturesSeparate(const char* background, std::uint32_t pieces, bool tile, const char* corner,
                             const char* left, const char* right, const char* top, const char* bottom,
                             bool blend);
    void SetSolidColor(std::uint32_t colour, bool blend);

    // The values a definition gives, each marking a rebuild.
    struct Geometry {
        float cornerSize = kDefaultCornerSize;
        float tileSize = 0.0f;
        bool splitSides = false;
        bool mirrorBackground = false;
        float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // top, bottom, left, right
    };
    const Geometry& geometry() const { return geometry_; }
    void SetGeometry(const Geometry& geometry);
    std::uint32_t pieces() const { return pieces_; }
    bool needsRebuild() const { return rebuild_; }
    // The model of the last rebuild: one mesh per quad, the background first, then the border
    // pieces. Null before the first rebuild or without any texture.
    Model* quadModel() const { return GetFirstModel(); }

    void RebuildContent() override;
    void ClearContent() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;

  protected:
    ~BackdropFrame() override = default;
    Matrix4 ModelPlacement() const override;

  private:
    struct Piece {
        TextureRef texture;
        std::int32_t blend = 0;
    };
    void AddBorder(float width, float height, std::vector<FrameQuadMesh>& meshes) const;
    void ReleaseTextures();

    Piece background_;
    Piece edge_;
    Piece corner_;
    Piece sides_[4];  // left, right, top, bottom
    std::uint32_t pieces_ = 0;
    bool tile_ = false;
    Geometry geometry_;
    bool rebuild_ = false;
};

}  // namespace tessera
