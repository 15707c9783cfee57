/*
 * Paints a panel as textured quads gathered into one model. The setters store textures and layout
 * values and mark the frame for a rebuild; PreDraw then calls RebuildContent, which lays out the
 * background, lets AddBorder append the border and swaps in the new model. Quads use the frame's
 * own coordinates, with the origin at the bottom left. A filled edge_ selects the single edge
 * image for the border; otherwise corner_ and sides_ are used.
 */
#include "ui/frames/backdrop_frame.h"

#include <algorithm>

#include "gfx/textures.h"

namespace tessera {
namespace {

constexpr std::uint32_t kStretchedLoadFlags = 0x11;
constexpr std::uint32_t kTiledLoadFlags = 0x1D;
constexpr std::uint32_t kBackdropStyle = 0x20;
constexpr std::int32_t kPieceBlend = 2;

TextureRef LoadBackdropTexture(const char* const name, const bool tile) {
    return LoadFrameTexture(name, tile ? kTiledLoadFlags : kStretchedLoadFlags);
}

// An absent or empty name gives a solid green texture, so the panel still has a background to
// draw.
TextureRef BackgroundTexture(const char* const name, const bool tile) {
    if (name == nullptr || name[0] == '\0') return GetSolidColorTexture(0xFF00FF00u);
    return LoadBackdropTexture(name, tile);
}

// Texture coordinates listed bottom-left, bottom-right, top-right, top-left.
FrameQuad Quad(const float left, const float bottom, const float right, const float top, const float (&u)[4],
               const float (&v)[4]) {
    FrameQuad quad{left, bottom, right, top};
    std::copy(std::begin(u), std::end(u), quad.u);
    std::copy(std::begin(v), std::end(v), quad.v);
    return quad;
}

}  // namespace

BackdropFrame* BackdropFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                     const std::int32_t orderValue) {
    auto* const frame = new BackdropFrame(parent, creationValue, orderValue);
    // The caller receives this reference and has to release or adopt it.
    frame->AddRef();
    return frame;
}

BackdropFrame::BackdropFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ModelListFrame(parent, creationValue, orderValue) {
    SetOwnStyle(ownStyle() | kFrameStyleMouseTransparent | kBackdropStyle);
    AddStyle(kFrameStyleMouseTransparent | kBackdropStyle);
}

void BackdropFrame::ReleaseTextures() {
    background_ = {};
    edge_ = {};
    corner_ = {};
    for (Piece& side : sides_) side = {};
}

// Drops the textures along with the models, but leaves pieces_, tile_ and geometry_ as they were.
void BackdropFrame::ClearContent() {
    ModelListFrame::ClearContent();
    ReleaseTextures();
}

void BackdropFrame::SetTextures(const char* const background, const std::uint32_t pieces, const bool tile,
                                const char* const edgeFile, const bool blend) {
    TextureRef backgroundTexture = BackgroundTexture(background, tile);
    TextureRef edgeTexture = edgeFile != nullptr && edgeFile[0] != '\0' ? LoadBackdropTexture(edgeFile, true) : nullptr;
    // Clearing must come before the assignments below, because it empties the same pieces they
    // fill.
    ClearContent();
    tile_ = tile;
    pieces_ = pieces;
    background_ = {std::move(backgroundTexture), blend ? kPieceBlend : 0};
    if (pieces != 0) {
        // The fallback keeps edge_ filled whenever pieces are wanted, which is what puts AddBorder
        // in edge mode.
        if (edgeTexture == nullptr) edgeTexture = GetSolidColorTexture(0xFF00FF00u);
        edge_ = {std::move(edgeTexture), kPieceBlend};
    }
    rebuild_ = true;
}

void BackdropFrame::SetTexturesSeparate(const char* const background, const std::uint32_t pieces,
                                        const bool tile, const char* const corner, const char* const left,
                                        const char* const right, const char* const top,
                                        const char* const bottom, const bool blend) {
    TextureRef backgroundTexture = BackgroundTexture(background, tile);
    // The order here must match wanted below and, after the corner, sides_: index 3 is the top
    // image and goes to sides_[2].
    const char* const names[5] = {corner, left, right, top, bottom};
    TextureRef loaded[5];
    for (int i = 0; i < 5; ++i) loaded[i] = LoadBackdropTexture(names[i], false);
    ClearContent();
    tile_ = tile;
    pieces_ = pieces;
    background_ = {std::move(backgroundTexture), blend ? kPieceBlend : 0};
    const std::uint32_t wanted[5] = {kBackdropCorners, kBackdropLeft, kBackdropRight, kBackdropTop, kBackdropBottom};
    for (int i = 0; i < 5; ++i) {
        if ((pieces & wanted[i]) == 0) continue;
        // Pieces after a missing image stay without a texture, and AddBorder skips them. If the
        // left image is missing and all are wanted, only the corners remain.
        if (loaded[i] == nullptr) break;
        Piece& piece = i == 0 ? corner_ : sides_[i - 1];
        piece = {std::move(loaded[i]), kPieceBlend};
    }
    rebuild_ = true;
}

void BackdropFrame::SetSolidColor(const std::uint32_t colour, const bool blend) {
    ClearContent();
    // Without piece bits AddBorder returns at once, so a solid colour has no border.
    pieces_ = 0;
    tile_ = true;
    background_ = {GetSolidColorTexture(colour), blend ? kPieceBlend : 0};
    rebuild_ = true;
}

void BackdropFrame::SetGeometry(const Geometry& geometry) {
    geometry_ = geometry;
    rebuild_ = true;
}

void BackdropFrame::AddBorder(const float w, const float h, std::vector<FrameQuadMesh>& meshes) const {
    const float c = geometry_.cornerSize;
    // No corner size, no border: the repeat counts would divide by it.
    if (c <= 0.0f || pieces_ == 0) return;
    // Repeat counts for the strips between the corners, one repeat per corner size. A width of 0.3
    // with corners of 0.02 gives 15 - 2 = 13 repeats; a frame narrower than two corners gives 0
    // instead of a negative count.
    const float along = std::max(0.0f, w / c - 2.0f);
    const float down = std::max(0.0f, h / c - 2.0f);
    const bool edgeMode = edge_.texture != nullptr;
    const auto add = [&](const std::uint32_t bit, const Piece& piece, const FrameQuad& quad) {
        if ((pieces_ & bit) == 0 || piece.texture == nullptr) return;
        meshes.push_back({piece.texture, piece.blend, {quad}});
    };
    // The edge image is eight equal cells across: 0 to 3 are the left, right, top and bottom
    // sides, 4 to 7 the corners. Cell 5, the top-right corner, spans u from 0.625 to 0.75.
    const auto cellU = [](const int cell, float& a, float& b) {
        a = static_cast<float>(cell) / 8.0f;
        b = static_cast<float>(cell + 1) / 8.0f;
    };
    float a = 0.0f;
    float b = 0.0f;
    // Corners: top-left, top-right, bottom-left, bottom-right.
    const float cornerBox[4][4] = {{0, h - c, c, h}, {w - c, h - c, w, h}, {0, 0, c, c}, {w - c, 0, w, c}};
    const std::uint32_t cornerBits[4] = {kBackdropTopLeft, kBackdropTopRight, kBackdropBottomLeft, kBackdropBottomRight};
    // A separate corner image holds the four corners as quadrants. Since v is 0 at the top of a
    // quad, the top-left corner takes u 0 to 0.5 and v 0 to 0.5.
    const float quadrantU[4] = {0.0f, 0.5f, 0.0f, 0.5f};
    const float quadrantV[4] = {0.0f, 0.0f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        const float* box = cornerBox[i];
        if (edgeMode) {
            cellU(4 + i, a, b);
            add(cornerBits[i], edge_, Quad(box[0], box[1], box[2], box[3], {a, b, b, a}, {1, 1, 0, 0}));
        } else {
            const float u0 = quadrantU[i], u1 = u0 + 0.5f, v0 = quadrantV[i], v1 = v0 + 0.5f;
            add(cornerBits[i], corner_, Quad(box[0], box[1], box[2], box[3], {u0, u1, u1, u0}, {v1, v1, v0, v0}));
        }
    }
    // Sides: left, right, top, bottom.
    const float sideBox[4][4] = {{0, c, c, h - c}, {w - c, c, w, h - c}, {c, h - c, w - c, h}, {c, 0, w - c, c}};
    const std::uint32_t sideBits[4] = {kBackdropLeft, kBackdropRight, kBackdropTop, kBackdropBottom};
    for (int i = 0; i < 4; ++i) {
        const float* box = sideBox[i];
        const bool vertical = i < 2;
        if (edgeMode) {
            cellU(i, a, b);
            // Every side cell repeats along v. Left and right strips use it upright; top and
            // bottom strips turn it a quarter, so v runs along the width and u across the strip,
            // with the cell's higher u at the bottom.
            const FrameQuad quad = vertical ? Quad(box[0], box[1], box[2], box[3], {a, b, b, a}, {down, down, 0, 0})
                                            : Quad(box[0], box[1], box[2], box[3], {b, b, a, a}, {along, 0, 0, along});
            add(sideBits[i], edge_, quad);
            continue;
        }
        // With splitSides, a side image is shared by two opposite sides: left takes its left half,
        // right its right half, top its upper half and bottom its lower half. Otherwise each side
        // shows its whole image.
        const bool split = geometry_.splitSides;
        if (vertical) {
            const float u0 = split && i == 1 ? 0.5f : 0.0f;
            const float u1 = split && i == 0 ? 0.5f : 1.0f;
            add(sideBits[i], sides_[i], Quad(box[0], box[1], box[2], box[3], {u0, u1, u1, u0}, {down, down, 0, 0}));
        } else {
            const float vBottom = split && i == 2 ? 0.5f : 1.0f;
            const float vTop = split && i == 3 ? 0.5f : 0.0f;
            add(sideBits[i], sides_[i],
                Quad(box[0], box[1], box[2], box[3], {0, along, along, 0}, {vBottom, vBottom, vTop, vTop}));
        }
    }
}

void BackdropFrame::RebuildContent() {
    const UIRect* const rect = contentRect();
    // Leaving before rebuild_ is cleared keeps the request pending, so a frame without a rectangle
    // tries again at the next PreDraw.
    if (rect == nullptr) return;
    rebuild_ = false;
    std::vector<FrameQuadMesh> meshes;
    const float w = rect->Width();
    const float h = rect->Height();
    if (background_.texture != nullptr) {
        const float* inset = geometry_.insets;
        const float t = geometry_.tileSize != 0.0f ? geometry_.tileSize : geometry_.cornerSize;
        // The insets are ordered top, bottom, left, right, while the quad takes left, bottom,
        // right, top. A width of 0.3 with a right inset of 0.01 puts the right edge at 0.29.
        FrameQuad quad{inset[2], inset[1], w - inset[3], h - inset[0]};
        if (tile_ && t > 0.0f) {
            // A width of 0.3 with a tile size of 0.1 runs u from 0 to 3, three repeats.
            quad = Quad(quad.left, quad.bottom, quad.right, quad.top, {0, w / t, w / t, 0}, {h / t, h / t, 0, 0});
        } else if (geometry_.mirrorBackground && !tile_) {
            // Running u from 1 down to 0 flips the image left to right; a tiled background is not
            // mirrored.
            quad = Quad(quad.left, quad.bottom, quad.right, quad.top, {1, 0, 0, 1}, {1, 1, 0, 0});
        }
        meshes.push_back({background_.texture, background_.blend, {quad}});
    }
    AddBorder(w, h, meshes);
    // The frame's current alpha goes into the new model, so a rebuild in the middle of a fade does
    // not jump back to opaque.
    const ModelRef model = BuildFrameQuadModel(meshes, 0.0f, alpha());
    RemoveAllModels();
    // If no model was built, the old one is still removed and Draw has nothing to do.
    if (model != nullptr) AddModel(*model);
}

Matrix4 BackdropFrame::ModelPlacement() const {
    return FrameQuadPlacement(*this);
}

bool BackdropFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Rebuilding here lets several setter calls between two draws share one rebuild.
    if (rebuild_) RebuildContent();
    return ModelListFrame::PreDraw(elapsedSeconds, depth, clip);
}

void BackdropFrame::Draw() {
    // Without a model the render state is left alone.
    if (ModelCount() == 0) return;
    SetFrameQuadRenderState();
    ModelListFrame::Draw();
}

}  // namespace tessera
