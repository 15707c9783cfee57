/*
 * Turns lines of text into textured quads and sends them to the device. BuildLineQuads walks a
 * line's bytes and sorts its quads into one batch per glyph page; BuildQuadIndices must follow
 * before a draw, since DrawBatch skips a batch without indices. Single, transformed and group
 * draws all end in DrawBatch and differ in their matrices: computed for the draw, left as the
 * caller set them, or taken from a cache keyed by block address. Lines and batches are reused in
 * place, so the stored counts, not the container sizes, say what is live.
 */
#include "gfx/text/text_draw.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "gfx/device_facade.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_font.h"
#include "gfx/text/text_layout.h"
#include "gfx/text/text_tokens.h"
#include "gfx/view_matrices.h"

namespace tessera::text {
namespace {

constexpr int kVertexLayoutText = 3;
// 16-bit indices: at most this many quads in one batch.
constexpr std::size_t kMaxBatchQuads = 65536 / 4;
constexpr std::size_t kPositionsPerQuad = 12;
constexpr std::size_t kTexCoordsPerQuad = 8;
constexpr std::size_t kColorsPerQuad = 4;
// One normal serves every vertex, because DrawPass hands it over with stride 0.
constexpr float kNormal[3] = {0.0f, 0.0f, -1.0f};
// Two triangles sharing the diagonal from corner 0 to corner 2, so corners must be stored in order
// around the quad.
constexpr std::uint16_t kQuadPattern[6] = {0, 1, 2, 0, 2, 3};
// Lighting, fog, depth test, depth write and culling off for screen text; lighting and culling
// for world text.
constexpr std::uint32_t kScreenFlagMask = 31;
constexpr std::uint32_t kWorldFlagMask = 17;

// Keys are addresses: an entry must be dropped before another block can take the same address, or
// that block would draw with the old matrices.
std::unordered_map<const TextBlock*, TextMatrices>& MatrixCache() {
    static std::unordered_map<const TextBlock*, TextMatrices> cache;
    return cache;
}

// std::trunc, which the compiler makes a long sequence of: below 2^23 a float may have a fraction,
// and the conversion to an int drops it the same way (the sign keeps a zero's).
float TruncateToWhole(const float value) {
    constexpr float kWholeFromHere = 8388608.0f;  // 2^23
    // The negated test also sends NaN to std::trunc; converting NaN or an out-of-range float to an
    // int is undefined.
    if (!(std::fabs(value) < kWholeFromHere)) return std::trunc(value);
    return std::copysign(static_cast<float>(static_cast<std::int32_t>(value)), value);
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float RoundPixel(const float value) {
    return TruncateToWhole(value + (value < 0 ? -0.5f : 0.5f));
}

// The texture is left for the callers to fill in, since it changes with each page.
TextureBlendState TextBlend(const bool world) {
    TextureBlendState blend;
    InitTextureBlendState(blend);
    blend.flagMask = world ? kWorldFlagMask : kScreenFlagMask;
    blend.stage0Operation = 1;
    blend.blendMode = 2;
    return blend;
}

// Both passes share the batch's texture coordinates, indices and vertex count, so `positions` must
// hold as many vertices as batch.positions. A colorStride of 0 gives every vertex the one colour
// pointed to; 4 steps through one colour per vertex.
void DrawPass(const GlyphBatch& batch, const std::vector<float>& positions, const std::uint32_t* colors,
              const int colorStride) {
    SetVertexArrays(batch.VertexCount(), positions.data(), 12, kNormal, 0, colors, colorStride, nullptr, 0,
                    batch.texCoords.data(), 8, nullptr, 0);
    DrawIndexedPrimitives(kPrimitiveTriangleList, static_cast<int>(batch.indices.size()), batch.indices.data());
    ReleaseVertexArrays();
}

// The shadow pass, then the text pass.
void DrawBatch(const TextBlock& block, const GlyphBatch& batch, const std::uint32_t* shadowColor) {
    if (batch.positions.empty() || batch.indices.empty()) return;
    if (!batch.shadowPositions.empty()) DrawPass(batch, batch.shadowPositions, shadowColor, 0);
    // A single-colour block reads block.color at draw time, so a colour change needs no new
    // layout. A batch with fewer colours than vertices goes the same way, as stepping through its
    // array would read past the end.
    if ((block.flags & kTextSingleColor) != 0 || batch.colors.size() < static_cast<std::size_t>(batch.VertexCount())) {
        DrawPass(batch, batch.positions, &block.color, 0);
    } else {
        DrawPass(batch, batch.positions, batch.colors.data(), 4);
    }
}

// The shadow takes the text's alpha, so both fade together: shadow 0xFF102030 under text
// 0x80FFFFFF gives 0x80102030.
std::uint32_t ShadowColor(const TextBlock& block) {
    return (block.shadowColor & 0xFFFFFFu) | (block.color & 0xFF000000u);
}

TextMatrices ComputeMatrices(const TextBlock& block) {
    const DeviceViewport viewport = GetViewport();
    TextMatrices matrices;
    BuildTextProjection(matrices.projection, viewport.left, viewport.right, viewport.top, viewport.bottom,
                        GetScreenPixelWidth(), GetScreenPixelHeight());
    BuildTextViewMatrix(block, matrices.view, viewport.right - viewport.left, viewport.bottom - viewport.top);
    return matrices;
}

void BeginTextDrawing() {
    SetTextureMatrix(0, Matrix4::Identity());
    SetVertexLayout(kVertexLayoutText);
    SetVertexMode(0);
}

}  // namespace

// Reuses the entry at lineCount if there is one and grows the list only past its end.
TextLine& AddTextLine(TextBlock& block) {
    if (static_cast<std::size_t>(block.lineCount) >= block.lines.size()) block.lines.emplace_back();
    TextLine& line = block.lines[static_cast<std::size_t>(block.lineCount++)];
    SetLineBatchCount(line, 0);
    return line;
}

void ClearTextLines(TextBlock& block) {
    for (int i = 0; i < block.lineCount; ++i) SetLineBatchCount(block.lines[static_cast<std::size_t>(i)], 0);
    block.lineCount = 0;
}

// Clears the old live range as well as the new one: going from three batches to one, only the
// first loop reaches batches 1 and 2. The list grows but is not shrunk.
void SetLineBatchCount(TextLine& line, const int count) {
    for (int i = 0; i < line.batchCount; ++i) line.batches[static_cast<std::size_t>(i)].Clear();
    if (line.batches.size() < static_cast<std::size_t>(count)) line.batches.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) line.batches[static_cast<std::size_t>(i)].Clear();
    line.batchCount = count;
}

// `color` is read at the start and written back at the end, so a colour token carries over to the
// next line when the caller passes the same variable. Bits are only added to `usedPages`. The
// block's font must not be null.
void BuildLineQuads(TextBlock& block, const char* const text, const int byteCount, std::uint32_t* const color,
                    const float pen[3], std::uint32_t* const usedPages, const FittedGlyphs* const fitted) {
    TextFont& font = *block.font;
    TextLine& line = AddTextLine(block);
    const int pages = CountFontPages(font);
    SetLineBatchCount(line, pages);
    const bool single = (block.flags & kTextSingleColor) != 0;
    if (single) {
        // One entry is enough here: the walk below appends no colours in this mode.
        for (int i = 0; i < pages; ++i) line.batches[static_cast<std::size_t>(i)].colors.assign(1, block.color);
    }
    const bool world = block.IsWorld();
    const bool fixedPitch = (block.flags & kTextFixedPitch) != 0;
    const float h = ToPixelsY(world, block.effectiveLineHeight);
    const float scale = h / static_cast<float>(std::max(font.cellHeight, 1));
    const double spacingValue = static_cast<double>(font.pixelSize) * block.letterSpacing;
    // Spacing is cut to whole font pixels before scaling: a pixelSize of 24 with letterSpacing 0.1
    // gives 2.4, cut to 2. A NaN or infinite product counts as no spacing.
    const float spacing = std::isfinite(spacingValue) ? static_cast<float>(std::trunc(std::clamp(spacingValue, -1e6, 1e6))) : 0.0f;

    // The batches keep their memory from the block's last layout: one walk of the line fills them.
    const bool halfTexel = DeviceUsesHalfTexelOffsets();
    // Both edges move together, so a quad covers exactly its glyph's columns on either device: a
    // right edge half a pixel in on the OpenGL device would drop each glyph's last column, and the
    // whole of a one-column glyph.
    const float edgeOffset = world || !halfTexel ? 0.0f : -0.5f;
    float penX = pen[0];
    const float penY = pen[1];
    const float z = world ? pen[2] : 0.0f;
    std::uint32_t current = *color;
    std::uint32_t previous = 0;
    bool first = true;
    // The fitting walk's glyphs hold only while no slot has been dropped since it began.
    const std::vector<FittedGlyph>* const noted =
        fitted != nullptr && fitted->slotDrops == font.slotDrops ? &fitted->glyphs : nullptr;
    // Moves only forward, as the noted glyphs and this walk both run in byte order.
    std::size_t nextNoted = 0;
    for (int walked = 0; walked < byteCount && text[walked] != '\0';) {
        const int at = walked;
        const TextToken token = ParseTextToken(text + walked, static_cast<std::size_t>(byteCount - walked), block.flags);
        // Steps at least one byte, so a token of length 0 cannot stall the loop, and never past
        // the line's end: length 3 with 2 bytes left moves by 2.
        walked += std::max(1, std::min(token.length, byteCount - walked));
        if (token.kind == kTokenColor) {
            // The token gives the RGB and the block the alpha: 0xFF0000 in a block coloured
            // 0x80FFFFFF gives 0x80FF0000. A single-colour block still consumes the token, so its
            // characters are not drawn.
            if (!single) current = (token.color & 0xFFFFFFu) | (block.color & 0xFF000000u);
            continue;
        }
        if (token.kind == kTokenReset) {
            current = block.color;
            continue;
        }
        if (token.kind == kTokenNewline || token.code < 0) continue;
        const auto code = static_cast<std::uint32_t>(token.code);
        const FittedGlyph* walkedGlyph = nullptr;
        if (noted != nullptr) {
            while (nextNoted < noted->size() && (*noted)[nextNoted].at < at) ++nextNoted;
            // Offset and code must both agree; otherwise the glyph is looked up afresh.
            if (nextNoted < noted->size() && (*noted)[nextNoted].at == at && (*noted)[nextNoted].code == code)
                walkedGlyph = &(*noted)[nextNoted];
        }
        GlyphSlot* slot = nullptr;
        if (walkedGlyph != nullptr) {
            // As the lookup would: the slot counts as just used.
            slot = walkedGlyph->slot;
            slot->lastUse = ++font.glyphUses;
        } else {
            slot = GlyphCache(font, code);
        }
        // The line has batches only for the pages counted before the walk, so a glyph on a later
        // page has nowhere to go. Skipping leaves the pen and `previous` alone: the next advance
        // is measured from the last glyph that got a quad.
        if (slot == nullptr || slot->page >= pages) continue;
        GlyphBatch& batch = line.batches[static_cast<std::size_t>(slot->page)];
        // 16384 quads use vertices 0 to 65535, the whole range of a 16-bit index; one more would
        // wrap round to the first vertices.
        if (batch.positions.size() >= kMaxBatchQuads * kPositionsPerQuad) continue;
        *usedPages |= 1u << slot->page;
        const GlyphBitmap& bitmap = *slot->bitmap;
        if (!single) {
            const std::uint32_t cornerColors[kColorsPerQuad] = {current, current, current, current};
            batch.colors.insert(batch.colors.end(), std::begin(cornerColors), std::end(cornerColors));
        }
        // A noted advance holds only after the same predecessor. If that glyph was skipped here,
        // the advance is worked out again.
        const bool walkedPair =
            walkedGlyph != nullptr && walkedGlyph->hasAdvance && walkedGlyph->previous == previous;
        const float advance = first        ? 0.0f
                              : walkedPair ? walkedGlyph->advance
                              : fixedPitch ? GetFixedPitchAdvance(font, previous, code)
                                           : GetPairAdvance(font, previous, code);
        // The first glyph stands at the pen itself. After it, an advance of 12 with spacing 2 at
        // scale 1.5 moves the pen by 21.
        float step = (advance + (first ? 0.0f : spacing)) * scale;
        // Rounding the step, not the pen, gives a pair the same gap wherever it falls on the line.
        if (!world) step = RoundPixel(step);
        penX += step;
        float w = static_cast<float>(bitmap.width) * scale;
        // Cut to whole pixels, but a glyph drawn smaller than its cells keeps at least one column.
        if (!world) w = std::max(TruncateToWhole(w), 1.0f);
        const float lift = static_cast<float>(bitmap.correction) * scale;
        const float x0 = penX + edgeOffset;
        const float x1 = penX + w + edgeOffset;
        const float y0 = penY + edgeOffset + lift;
        const float y1 = penY + h + edgeOffset + lift;
        // Corners run bottom left, bottom right, top right, top left; the texture corners below
        // must keep this order.
        const float corners[kPositionsPerQuad] = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
        batch.positions.insert(batch.positions.end(), std::begin(corners), std::end(corners));
        const float texCorners[kTexCoordsPerQuad] = {bitmap.uLeft,   bitmap.vBottom, bitmap.uRight,
                                                     bitmap.vBottom, bitmap.uRight,  bitmap.vTop,
                                                     bitmap.uLeft,   bitmap.vTop};
        batch.texCoords.insert(batch.texCoords.end(), std::begin(texCorners), std::end(texCorners));
        previous = code;
        first = false;
    }
    *color = current;
}

// Works from the vertex counts of the moment, so it must run again whenever quads have been
// rebuilt.
void BuildQuadIndices(TextBlock& block) {
    for (int l = 0; l < block.lineCount; ++l) {
        TextLine& line = block.lines[static_cast<std::size_t>(l)];
        for (int b = 0; b < line.batchCount; ++b) {
            GlyphBatch& batch = line.batches[static_cast<std::size_t>(b)];
            const int quads = batch.VertexCount() / 4;
            batch.indices.resize(static_cast<std::size_t>(quads) * 6);
            for (int k = 0; k < quads; ++k) {
                for (int p = 0; p < 6; ++p) {
                    // Quad 2 starts at vertex 8 and gets 8, 9, 10, 8, 10, 11. The batch limit in
                    // BuildLineQuads keeps the value within 16 bits.
                    batch.indices[static_cast<std::size_t>(k * 6 + p)] = static_cast<std::uint16_t>(4 * k + kQuadPattern[p]);
                }
            }
        }
    }
}

void DrawTextBatches(TextBlock& block) {
    if (block.font == nullptr) return;
    TextFont& font = *block.font;
    BeginTextDrawing();
    TextureBlendState blend = TextBlend(block.IsWorld());
    const std::uint32_t shadowColor = ShadowColor(block);
    for (int l = 0; l < block.lineCount; ++l) {
        const TextLine& line = block.lines[static_cast<std::size_t>(l)];
        for (int j = 0; j < line.batchCount && j < kGlyphPageCount; ++j) {
            // Batch j of a line belongs to page j of the font; a page without a texture is passed
            // over.
            blend.stage0Texture = GetPageTexture(font.pages[static_cast<std::size_t>(j)]);
            SetTextureBlendState(&blend);
            InvalidateDirtyPages(font);
            if (blend.stage0Texture != nullptr) DrawBatch(block, line.batches[static_cast<std::size_t>(j)], &shadowColor);
        }
    }
}

void BuildTextProjection(Matrix4& out, const float left, const float right, const float top, const float bottom,
                         const int screenWidth, const int screenHeight) {
    const float l = std::trunc(left * static_cast<float>(screenWidth));
    const float r = std::trunc(right * static_cast<float>(screenWidth));
    const float b0 = std::trunc(top * static_cast<float>(screenHeight));
    const float b1 = std::trunc(bottom * static_cast<float>(screenHeight));
    // Edges are cut to whole pixels first, so a very thin viewport can collapse: 0 to 0.001 of 640
    // pixels gives 0 and 0. Identity avoids dividing by that zero extent.
    if (r == l || b1 == b0) {
        out = Matrix4::Identity();
        return;
    }
    OrthoMatrix(out, l, r, b0, b1, -1.0f, 1.0f);
}

void BuildTextViewMatrix(const TextBlock& block, Matrix4& out, const float viewportWidth, const float viewportHeight) {
    out = Matrix4::Identity();
    // A whole-pixel shift keeps screen glyphs on the pixel grid: a viewport of width 1 with
    // originX 0.1 on 640 pixels moves the text by 64.
    out.m[12] = RoundPixel(viewportWidth * block.originX * static_cast<float>(GetScreenPixelWidth()));
    out.m[13] = RoundPixel(viewportHeight * block.originY * static_cast<float>(GetScreenPixelHeight()));
}

void DrawText(TextBlock& block) {
    if (block.lineCount == 0) return;
    if (block.dirty) LayoutText(block);
    const TextMatrices matrices = ComputeMatrices(block);
    const Matrix4 savedProjection = GetProjectionMatrix();
    const Matrix4 savedView = GetViewMatrix();
    SetProjectionMatrix(matrices.projection);
    SetViewMatrix(matrices.view);
    SetWorldMatrix(Matrix4::Identity());
    DrawTextBatches(block);
    SetProjectionMatrix(savedProjection);
    SetViewMatrix(savedView);
}

// Moves the vertices themselves and sets no projection or view. The originals are kept aside for
// the draw and put back after it, so repeated calls do not add up their transforms.
void DrawTextTransformed(TextBlock& block, const Matrix4& transform) {
    if (block.lineCount == 0) return;
    if (block.dirty) LayoutText(block);
    const auto transformAll = [&](std::vector<float>& positions, std::vector<float>& saved) {
        saved = positions;
        for (std::size_t v = 0; v + 2 < positions.size(); v += 3) {
            const Vector3 p = TransformPoint(Vector3{positions[v], positions[v + 1], positions[v + 2]}, transform);
            positions[v] = p.x;
            positions[v + 1] = p.y;
            positions[v + 2] = p.z;
        }
    };
    for (int l = 0; l < block.lineCount; ++l) {
        TextLine& line = block.lines[static_cast<std::size_t>(l)];
        for (int b = 0; b < line.batchCount; ++b) {
            GlyphBatch& batch = line.batches[static_cast<std::size_t>(b)];
            transformAll(batch.positions, batch.savedPositions);
            transformAll(batch.shadowPositions, batch.savedShadowPositions);
        }
    }
    DrawTextBatches(block);
    for (int l = 0; l < block.lineCount; ++l) {
        TextLine& line = block.lines[static_cast<std::size_t>(l)];
        for (int b = 0; b < line.batchCount; ++b) {
            GlyphBatch& batch = line.batches[static_cast<std::size_t>(b)];
            // Swapping restores the exact floats, with none of the rounding an inverse transform
            // would bring.
            batch.positions.swap(batch.savedPositions);
            batch.shadowPositions.swap(batch.savedShadowPositions);
        }
    }
}

void AddTextToGroup(TextGroup& group, TextBlock& block) {
    // A block is in at most one group and listed there once; joining another group takes it out of
    // the first.
    if (block.group == &group) return;
    RemoveTextFromGroup(block);
    auto [entry, added] = group.fonts.try_emplace(block.font);
    // `fonts` and `order` gain a font together, which DrawTextGroup relies on when it looks up
    // each font in `order`.
    if (added) group.order.push_back(block.font);
    entry->second.push_back(&block);
    block.group = &group;
}

void RemoveTextFromGroup(TextBlock& block) {
    if (block.group == nullptr) return;
    TextGroup& group = *block.group;
    // Searches every font's list, so the block is found even if block.font has changed since it
    // joined. An emptied list stays and keeps its font's place in the order.
    for (auto& [font, blocks] : group.fonts) blocks.erase(std::remove(blocks.begin(), blocks.end(), &block), blocks.end());
    block.group = nullptr;
}

void ForgetFontInGroup(TextGroup& group, const TextFont* const font) {
    const auto found = group.fonts.find(const_cast<TextFont*>(font));
    if (found == group.fonts.end()) return;
    // The blocks must be detached before the list that names them is erased.
    for (TextBlock* const block : found->second) block->group = nullptr;
    group.fonts.erase(found);
    group.order.erase(std::remove(group.order.begin(), group.order.end(), font), group.order.end());
}

void DrawTextGroup(TextGroup& group) {
    BeginTextDrawing();
    const Matrix4 savedProjection = GetProjectionMatrix();
    const Matrix4 savedView = GetViewMatrix();
    for (TextFont* const font : group.order) {
        if (font == nullptr) continue;
        const std::vector<TextBlock*>& blocks = group.fonts[font];
        SetWorldMatrix(Matrix4::Identity());
        for (int i = 0; i < kGlyphPageCount; ++i) {
            GlyphPage& page = font->pages[static_cast<std::size_t>(i)];
            // Stops at the first unused page, so the pages in use must form a run from the front.
            if (!page.InUse()) break;
            TextureBlendState blend = TextBlend(false);
            blend.stage0Texture = GetPageTexture(page);
            if (blend.stage0Texture == nullptr) continue;
            // No block yields this value, so the first block of each page sends the state with the
            // new texture; later ones send it only when switching between world and screen text.
            std::uint32_t sentMask = ~0u;
            for (TextBlock* const block : blocks) {
                const TextMatrices& matrices = GetTextMatrixEntry(*block);
                SetProjectionMatrix(matrices.projection);
                SetViewMatrix(matrices.view);
                const std::uint32_t mask = block->IsWorld() ? 1u : (kScreenFlagMask | 1u);
                if (mask != sentMask) {
                    blend.flagMask = mask;
                    SetTextureBlendState(&blend);
                    sentMask = mask;
                }
                const std::uint32_t shadowColor = ShadowColor(*block);
                for (int l = 0; l < block->lineCount; ++l) {
                    const TextLine& line = block->lines[static_cast<std::size_t>(l)];
                    if (i >= line.batchCount || line.batches[static_cast<std::size_t>(i)].positions.empty()) continue;
                    InvalidateDirtyPages(*font);
                    DrawBatch(*block, line.batches[static_cast<std::size_t>(i)], &shadowColor);
                }
            }
        }
    }
    SetProjectionMatrix(savedProjection);
    SetViewMatrix(savedView);
}

// An entry stays as first computed: a new origin, viewport or screen size reaches it only through
// a refresh or a drop.
const TextMatrices& GetTextMatrixEntry(const TextBlock& block) {
    auto& cache = MatrixCache();
    auto entry = cache.find(&block);
    if (entry == cache.end()) entry = cache.emplace(&block, ComputeMatrices(block)).first;
    return entry->second;
}

void RefreshTextMatrixEntry(const TextBlock& block) {
    MatrixCache()[&block] = ComputeMatrices(block);
}

void DropTextMatrixEntry(const TextBlock* const block) {
    MatrixCache().erase(block);
}

void FreeTextMatrixEntries() {
    MatrixCache().clear();
}

}  // namespace tessera::text
