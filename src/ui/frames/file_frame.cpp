/*
 * Keeps a one-quad model in step with the frame's rectangle and look. Apart from SetFileName, the
 * setters store a value and raise rebuild_, as does OnRectChanging; the next PreDraw with a known
 * rectangle builds the model, so several changes in between cost one rebuild. PreDraw then places
 * the model and Draw issues it. Alpha takes a shorter way and is changed on the existing model.
 */
#include "ui/frames/file_frame.h"

#include <algorithm>
#include <cstring>

#include "base/vector3.h"
#include "gfx/textures.h"

namespace tessera {
namespace {

// The texture flags of an image file of a file frame.
constexpr std::uint32_t kImageLoadFlags = 0x0E;

}  // namespace

FileFrame* FileFrame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new FileFrame(parent, creationValue, orderValue);
    // The caller receives this reference and has to release it, for instance by adopting it into a
    // RefPtr.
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
    // Names beyond 259 characters are cut to their first 259.
    if (name != nullptr && name[0] != '\0') fileName_.assign(name, std::min<std::size_t>(std::strlen(name), 259));
}

void FileFrame::OnRectChanging(const UIRect& newRect) {
    LayoutFrame::OnRectChanging(newRect);
    rect_ = newRect;
    rectValid_ = true;
    rebuild_ = true;
}

TextureRef FileFrame::ModeTexture(const float width, const float height) const {
    switch (mode_) {
        case kFileFrameOutline:
            // A frame without height has no width-to-height value, and no outline.
            return height > 0.0f ? MakeOutlineTexture(colour_, outlineThickness_, width / height) : nullptr;
        case kFileFrameSolid:
            return GetSolidColorTexture(colour_);
        case kFileFrameImage:
            return fileName_.empty() ? GetSolidColorTexture(kMissingImageColour)
                                     : LoadFrameTexture(fileName_.c_str(), kImageLoadFlags);
        default:
            return nullptr;
    }
}

void FileFrame::Rebuild() {
    // The flag falls and the old model goes before the texture is known. A mode or image without a
    // texture therefore draws nothing and isn't tried again until another change.
    rebuild_ = false;
    quadModel_.Reset();
    const float width = rect_.Width();
    const float height = rect_.Height();
    FrameQuadMesh mesh;
    mesh.texture = ModeTexture(width, height);
    if (mesh.texture == nullptr) return;
    mesh.blendMode = blendMode_;
    // The quad is relative to the frame's own corner: a 0.2 by 0.1 frame with an outset of 0.01
    // spans -0.01 to 0.21 across and -0.01 to 0.11 upwards.
    mesh.quads.push_back({-outset_, -outset_, width + outset_, height + outset_});
    quadModel_ = BuildFrameQuadModel({mesh}, depth_, alpha());
}

bool FileFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Until a rectangle arrives the request stays pending.
    if (rebuild_ && rectValid_) Rebuild();
    if (!LayoutFrame::PreDraw(elapsedSeconds, depth, clip)) return false;
    if (quadModel_ == nullptr) return true;
    ApplyCamera();
    quadModel_->Draw(FrameQuadPlacement(*this), 1.0f, Vector3{}, Vector3{});
    return true;
}

void FileFrame::Draw() {
    if (quadModel_ == nullptr) return;
    SetFrameQuadRenderState();
    quadModel_->DrawImmediate();
}

void FileFrame::OnAlphaChanged() {
    LayoutFrame::OnAlphaChanged();
    // No rebuild is needed here, and a model built later starts with the current alpha().
    if (quadModel_ != nullptr) quadModel_->SetGeosetAlpha(alpha(), false);
}

}  // namespace tessera
