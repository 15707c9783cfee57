#include "ui/frames/file_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx/textures.h"

namespace tessera {
namespace {

// The texture flags of an image file of a file frame.
constexpr std::uint32_t kImageLoadFlags = 0x0E;
// No band of the outline reaches past the middle of its square, so a thickness beyond the frame
// paints the whole square at most and never outside it.
constexpr std::int32_t kMaxOutlineBand = kOutlineTextureSize / 2;

}  // namespace

FileFrame* FileFrame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new FileFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

FileFrame::FileFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {
    AddStyle(kFrameStyleMouseTransparent);
}

void FileFrame::SetMode(const std::int32_t mode) {
    if (mode == mode_) return;
    mode_ = mode;
    rebuild_ = true;
}

void FileFrame::SetColor(const std::uint32_t colour) {
    if (colour == colour_) return;
    colour_ = colour;
    rebuild_ = true;
}

void FileFrame::SetOutlineThickness(const std::int32_t texels) {
    outlineThickness_ = texels;
    rebuild_ = true;
}

void FileFrame::SetOutset(const float distance) {
    outset_ = distance;
    rebuild_ = true;
}

void FileFrame::SetDepth(const float z) {
    depth_ = z;
    rebuild_ = true;
}

void FileFrame::SetBlendMode(const std::int32_t mode) {
    blendMode_ = mode;
    rebuild_ = true;
}

void FileFrame::SetFileName(const char* const name) {
    if (name != nullptr && name[0] != '\0') fileName_.assign(name, std::min<std::size_t>(std::strlen(name), 259));
}

void FileFrame::OnRectChanging(const UIRect& newRect) {
    LayoutFrame::OnRectChanging(newRect);
    rect_ = newRect;
    rectValid_ = true;
    rebuild_ = true;
}

// The outline's bands as quads of the solid colour: the top and bottom bands `thickness` texels
// of the square high, the side bands as many texels wide as the frame is wider than high.
void FileFrame::BuildOutline(const float width, const float height) {
    FrameQuadMesh mesh;
    mesh.texture = GetSolidColorTexture(colour_);
    mesh.blendMode = blendMode_;
    if (mesh.texture == nullptr || height <= 0.0f || width <= 0.0f) return;
    const std::int32_t rows = std::clamp(outlineThickness_, 0, kMaxOutlineBand);
    const double aspect = static_cast<double>(width) / height;
    const auto columns = static_cast<std::int32_t>(
        std::clamp(std::trunc(static_cast<double>(outlineThickness_) * aspect), 1.0, static_cast<double>(kMaxOutlineBand)));
    const float m = outset_;
    const float left = -m;
    const float bottom = -m;
    const float right = width + m;
    const float top = height + m;
    const float bandHeight = (top - bottom) * static_cast<float>(rows) / kOutlineTextureSize;
    const float bandWidth = (right - left) * static_cast<float>(columns) / kOutlineTextureSize;
    if (rows > 0) {
        mesh.quads.push_back({left, top - bandHeight, right, top});
        mesh.quads.push_back({left, bottom, right, bottom + bandHeight});
    }
    mesh.quads.push_back({left, bottom, left + bandWidth, top});
    mesh.quads.push_back({right - bandWidth, bottom, right, top});
    meshes_.push_back(std::move(mesh));
}

void FileFrame::Rebuild() {
    rebuild_ = false;
    meshes_.clear();
    const float width = rect_.Width();
    const float height = rect_.Height();
    if (mode_ == kFileFrameOutline) {
        BuildOutline(width, height);
        return;
    }
    FrameQuadMesh mesh;
    if (mode_ == kFileFrameSolid) {
        mesh.texture = GetSolidColorTexture(colour_);
    } else if (mode_ == kFileFrameImage) {
        mesh.texture = fileName_.empty() ? GetSolidColorTexture(kMissingImageColour)
                                         : LoadFrameTexture(fileName_.c_str(), kImageLoadFlags);
    }
    if (mesh.texture == nullptr) return;
    mesh.blendMode = blendMode_;
    mesh.quads.push_back({-outset_, -outset_, width + outset_, height + outset_});
    meshes_.push_back(std::move(mesh));
}

bool FileFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (rebuild_ && rectValid_) Rebuild();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void FileFrame::Draw() {
    DrawFrameQuads(*this, meshes_, alpha());
}

}  // namespace tessera
