/*
 * Keeps a font's rendered glyphs in texture pages and finds them again by character code. A lookup
 * that misses renders the glyph or reuses its kept bitmap, then places a slot in the first row
 * with room, opening pages one after another and evicting one slot when none has room. Placing
 * only sets dirty marks; InvalidateDirtyPages asks the device for a refill, and FillGlyphPage
 * writes the pixels and clears the marks. The font's list owns the slots while rows hold plain
 * pointers to them, so a slot has to leave its row before it leaves the list. Textures belong to
 * one device generation, but the pixels are kept in the page and outlive it.
 */
#include "gfx/text/glyph_cache.h"

#include <algorithm>

#include "gfx/device_facade.h"
#include "gfx/text/text_font.h"

namespace tessera::text {
namespace {

constexpr int kPagePitch = kGlyphPageSize * 4;
constexpr float kHalfTexel = 0.5f / kGlyphPageSize;

// Slot columns are inclusive at both ends. A slot ending at 9 followed by one starting at 30
// leaves 30 - 9 - 1 = 20 free columns; a last slot ending at 59 leaves 255 - 59 = 196.
int Gap(const GlyphSlot* slot, const GlyphSlot* next) {
    return next != nullptr ? next->first - slot->last - 1 : kGlyphPageSize - 1 - slot->last;
}

// The largest of the gap before the first slot and the gaps after each slot.
unsigned LargestGap(const GlyphRow& row) {
    if (row.slots.empty()) return kGlyphPageSize;
    int largest = row.slots.front()->first;
    for (std::size_t i = 0; i < row.slots.size(); ++i) {
        largest = std::max(largest, Gap(row.slots[i], i + 1 < row.slots.size() ? row.slots[i + 1] : nullptr));
    }
    return static_cast<unsigned>(largest);
}

void SetupPageRows(GlyphPage& page, TextFont& font, const int index) {
    page.owner = &font;
    page.index = index;
    const int cell = std::max(font.cellHeight, 1);
    // The division rounds down: cells of 24 give 10 rows and leave the last 16 pixel lines unused.
    // A cell taller than the page gives no rows, and nothing can then be placed.
    page.rows.assign(static_cast<std::size_t>(kGlyphPageSize / cell), GlyphRow{});
}

bool PlaceInPage(GlyphPage& page, GlyphSlot& slot, const int cellHeight) {
    // The first row with room wins. The page index is stored in the slot because eviction later
    // starts from a slot and has to find its page.
    for (std::size_t r = 0; r < page.rows.size(); ++r) {
        if (PlaceInRow(page.rows[r], slot, static_cast<int>(r), cellHeight)) {
            page.dirty = true;
            slot.page = page.index;
            return true;
        }
    }
    return false;
}

// A bitmap that found no place leaves the table (a slot never points at it).
GlyphSlot* Unplaced(TextFont& font, const std::uint32_t code, const bool freeBitmap) {
    if (freeBitmap) font.bitmaps.erase(code);
    return nullptr;
}

// A slot leaves the list and the tables that find it by its character.
void DropSlot(TextFont& font, const std::list<GlyphSlot>::iterator slot) {
    // The code is copied first because erasing the slot destroys it. The table holds list
    // iterators, and those of the other slots stay valid. The bitmap is left alone, so an evicted
    // character can come back without being rendered again.
    const std::uint32_t code = slot->code;
    font.slotTable.erase(code);
    if (code < kDirectGlyphCodes) font.directSlots[code] = nullptr;
    font.slots.erase(slot);
    ++font.slotDrops;
}

// The least recently used slot other than `kept`.
std::list<GlyphSlot>::iterator LeastRecentlyUsed(TextFont& font, const GlyphSlot* const kept) {
    auto oldest = font.slots.end();
    for (auto slot = font.slots.begin(); slot != font.slots.end(); ++slot) {
        // Uses are stamped from a rising counter, so the smallest stamp is the oldest. The end
        // iterator comes back only when the list holds nothing but the kept slot.
        if (&*slot != kept && (oldest == font.slots.end() || slot->lastUse < oldest->lastUse)) oldest = slot;
    }
    return oldest;
}

// A device made since the pages were: their textures went with the old one.
void ForgetOldTextures(TextFont& font) {
    const std::uint32_t generation = GetDeviceGeneration();
    for (GlyphPage& page : font.pages) {
        // The pointer is dropped without a destroy call, since the texture no longer exists.
        // GetPageTexture makes a new one when the page is next needed.
        if (page.texture != nullptr && page.generation != generation) page.texture = nullptr;
    }
}

}  // namespace

void GlyphBatch::Clear() {
    positions.clear();
    shadowPositions.clear();
    colors.clear();
    texCoords.clear();
    indices.clear();
}

bool DeviceUsesHalfTexelOffsets() {
    static std::uint32_t readFor = 0;
    static bool halfTexel = true;
    const std::uint32_t generation = GetDeviceGeneration();
    // Generation 0 is read afresh each time: it equals the starting value of readFor, so without
    // this test the initial true would be returned without asking the device.
    if (readFor != generation || generation == 0) {
        halfTexel = GetRenderDeviceCaps()[1] == 0;
        readFor = generation;
    }
    return halfTexel;
}

void ComputeSlotUVs(GlyphSlot& slot, const int rowIndex, const int cellHeight) {
    GlyphBitmap& bitmap = *slot.bitmap;
    // The last column is inclusive, so the right edge is one past it. A slot on columns 0 to 15
    // runs from 0 to 16 / 256 = 0.0625, and with the inset from about 0.00195 to 0.06055. Only the
    // horizontal edges are inset.
    const int width = slot.last - slot.first + 1;
    bitmap.uLeft = static_cast<float>(slot.first) / kGlyphPageSize;
    bitmap.uRight = static_cast<float>(slot.first + width) / kGlyphPageSize;
    bitmap.vTop = static_cast<float>(rowIndex * cellHeight) / kGlyphPageSize;
    bitmap.vBottom = static_cast<float>((rowIndex + 1) * cellHeight) / kGlyphPageSize;
    if (DeviceUsesHalfTexelOffsets()) {
        bitmap.uLeft += kHalfTexel;
        bitmap.uRight -= kHalfTexel;
    }
    bitmap.uvValid = true;
}

bool PlaceInRow(GlyphRow& row, GlyphSlot& slot, const int rowIndex, const int cellHeight) {
    const int w = slot.bitmap->slotWidth;
    // The stored free width turns away most hopeless rows without a walk over their slots. A
    // refusal leaves the row's slot list unchanged.
    if (w <= 0 || w > kGlyphPageSize || row.freeWidth < static_cast<unsigned>(w)) return false;
    if (row.slots.empty()) {
        slot.first = 0;
        slot.last = w - 1;
        row.slots.push_back(&slot);
        row.freeWidth = static_cast<unsigned>(kGlyphPageSize - w);
    } else {
        const int before = row.slots.front()->first;
        row.freeWidth = static_cast<unsigned>(before);
        // The gap before the first slot is tried first. With the first slot at column 10 and a
        // width of 8, the new slot takes 2 to 9, and columns 0 and 1 remain free in one piece.
        if (before >= w) {
            // Right-aligned against the first slot.
            slot.last = before - 1;
            slot.first = slot.last - w + 1;
            row.slots.insert(row.slots.begin(), &slot);
            row.freeWidth = LargestGap(row);
        } else {
            bool placed = false;
            for (std::size_t i = 0; i < row.slots.size(); ++i) {
                GlyphSlot* const current = row.slots[i];
                GlyphSlot* const next = i + 1 < row.slots.size() ? row.slots[i + 1] : nullptr;
                const int gap = Gap(current, next);
                // First fit from the left: with slots on 0 to 9 and 30 to 59, a width of 8 goes to
                // 10 to 17. The walk then goes on to measure the gaps that remain, 12 and 196, and
                // the free width becomes 196.
                if (!placed && gap >= w) {
                    slot.first = current->last + 1;
                    slot.last = slot.first + w - 1;
                    row.slots.insert(row.slots.begin() + static_cast<std::ptrdiff_t>(i) + 1, &slot);
                    placed = true;
                    continue;  // the new slot is the next one the walk sees
                }
                if (placed) row.freeWidth = std::max(row.freeWidth, static_cast<unsigned>(gap));
            }
            if (!placed) return false;
        }
    }
    slot.placed = true;
    slot.row = rowIndex;
    ComputeSlotUVs(slot, rowIndex, cellHeight);
    return true;
}

void FreeRowSpan(GlyphRow& row, const GlyphSlot* const victim) {
    // The victim is matched by address and never read. Measuring again joins the freed columns to
    // free ones beside them, but it reads the remaining slots, so those must still be alive.
    row.slots.erase(std::remove(row.slots.begin(), row.slots.end(), victim), row.slots.end());
    row.freeWidth = LargestGap(row);
}

DeviceTexture* GetPageTexture(GlyphPage& page) {
    if (page.texture != nullptr && page.generation == GetDeviceGeneration()) return page.texture;
    // A texture of an earlier device is forgotten, not destroyed. If making the new one fails the
    // pointer stays null, and the next call tries again.
    page.texture = nullptr;
    if (page.owner == nullptr) return nullptr;
    // Pages are always filtered: text drawn smaller than its font's cells would skip whole texel
    // columns and rows under point sampling (a thin stem, a bar), and at its own size every pixel
    // samples a texel centre, where filtering changes nothing.
    constexpr std::uint32_t kLinearFilter = 1;
    // The page's address goes to the device as the callback's user data, so a page must not move
    // while it has a texture.
    if (!CreateDeviceTexture(kGlyphPageSize, kGlyphPageSize, 1, kLinearFilter, &page, FillGlyphPage,
                             &page.texture)) {
        return nullptr;
    }
    page.generation = GetDeviceGeneration();
    return page.texture;
}

void ForgetGlyphSlot(TextFont& font, const std::uint32_t code) {
    const auto entry = font.slotTable.find(code);
    if (entry != font.slotTable.end()) DropSlot(font, entry->second);
}

GlyphSlot* FindOrMakeGlyphSlot(TextFont& font, const std::uint32_t code) {
    if (const auto hit = font.slotTable.find(code); hit != font.slotTable.end()) {
        // Each hit renews the stamp, which keeps glyphs in current use away from eviction.
        hit->second->lastUse = ++font.glyphUses;
        return &*hit->second;
    }
    ForgetOldTextures(font);
    GlyphBitmap* bitmap = nullptr;
    // A bitmap can be here without a slot after an eviction; it is then placed again without
    // rendering.
    if (const auto found = font.bitmaps.find(code); found != font.bitmaps.end()) {
        bitmap = found->second.get();
    } else {
        auto made = std::make_unique<GlyphBitmap>();
        // Nothing is stored for a character that cannot be rendered, so each later lookup tries
        // again.
        if (font.face == nullptr || RenderGlyphBitmap(font, *made, code) == 0) return nullptr;
        // The plain pointer stays good after the move below: only ownership passes to the table,
        // and the bitmap itself does not move.
        bitmap = made.get();
        font.bitmaps.emplace(code, std::move(made));
    }

    GlyphSlot candidate;
    candidate.code = code;
    candidate.bitmap = bitmap;
    candidate.lastUse = ++font.glyphUses;
    // The slot's address must stay put once a row points at it: place it inside the list.
    font.slots.push_front(candidate);
    GlyphSlot& slot = font.slots.front();
    bool placed = false;
    for (int i = 0; i < kGlyphPageCount && !placed; ++i) {
        GlyphPage& page = font.pages[static_cast<std::size_t>(i)];
        // Pages in use are tried in order, and only when all of them refuse is the next unused
        // page opened. One new page is enough, so the search ends there whether or not the glyph
        // fitted.
        if (page.InUse()) {
            placed = PlaceInPage(page, slot, font.cellHeight);
            continue;
        }
        SetupPageRows(page, font, i);
        // The result can be ignored: without a device the page still takes slots, and its texture
        // is made on a later call.
        GetPageTexture(page);
        placed = PlaceInPage(page, slot, font.cellHeight);
        break;
    }
    if (!placed) {
        // The least recently used slot gives way to the new one at the front.
        if (font.slots.size() < 2) {
            // The new slot is the only one in the list, so there is nothing to evict and the glyph
            // cannot be placed at all.
            font.slots.pop_front();
            return Unplaced(font, code, true);
        }
        const auto victim = LeastRecentlyUsed(font, &slot);
        GlyphPage& page = font.pages[static_cast<std::size_t>(victim->page)];
        GlyphRow& row = page.rows[static_cast<std::size_t>(victim->row)];
        // The row number is copied because the victim is destroyed two lines down. The order
        // matters: first out of the row, which holds a plain pointer to it, and then out of the
        // list.
        const int rowIndex = victim->row;
        FreeRowSpan(row, &*victim);
        DropSlot(font, victim);
        // Blocks laid out with this page may have quads showing the victim's columns, which are
        // about to hold another glyph.
        InvalidateTextsUsingPage(font, page.index);
        // Only the victim's row is tried, after a single eviction. If the gap is still narrower
        // than the new glyph, the lookup gives null and the victim stays evicted.
        if (!PlaceInRow(row, slot, rowIndex, font.cellHeight)) {
            font.slots.pop_front();
            return Unplaced(font, code, true);
        }
        // PlaceInRow sets the columns and the row but knows nothing of the page. PlaceInPage does
        // these two steps on the ordinary path.
        slot.page = page.index;
        page.dirty = true;
    }
    // A bitmap placed again (after an eviction) must be written into its new place.
    bitmap->dirty = true;
    // The tables learn of the slot only now that it has a place, so a lookup never finds an
    // unplaced one.
    font.slotTable[code] = font.slots.begin();
    if (code < kDirectGlyphCodes) font.directSlots[code] = &slot;
    return &slot;
}

int CountFontPages(const TextFont& font) {
    return static_cast<int>(std::count_if(font.pages.begin(), font.pages.end(),
                                          [](const GlyphPage& page) { return page.InUse(); }));
}

void InvalidateDirtyPages(TextFont& font) {
    for (GlyphPage& page : font.pages) {
        if (!page.InUse() || !page.dirty) continue;
        // The dirty mark is left for FillGlyphPage to clear. A page whose texture cannot be made
        // therefore stays dirty and is tried again next time.
        if (DeviceTexture* const texture = GetPageTexture(page)) {
            InvalidateTextureRect(texture, 0, 0, kGlyphPageSize, kGlyphPageSize);
        }
    }
}

void InvalidateTextsUsingPage(TextFont& font, const int page) {
    // One bit stands for each page: page 5 is 1 << 5 = 32. Blocks are only marked here, so
    // evicting several glyphs in a row costs no repeated layouts.
    const std::uint32_t bit = 1u << page;
    for (TextBlock* const block : font.blocks) {
        if ((block->usedPages & bit) != 0) block->dirty = true;
    }
}

void ResetGlyphCache(TextFont& font) {
    const std::uint32_t generation = GetDeviceGeneration();
    for (GlyphPage& page : font.pages) {
        // Only a texture of the current device is destroyed; one from an earlier generation is
        // already gone and its pointer must not be used.
        if (page.texture != nullptr && page.generation == generation) DestroyDeviceTexture(page.texture);
        page = GlyphPage{};
    }
    // Whatever points at something goes before its target: the pages' rows and both tables before
    // the slots, and the slots before the bitmaps.
    font.slotTable.clear();
    font.directSlots.fill(nullptr);
    font.slots.clear();
    ++font.slotDrops;
    font.bitmaps.clear();
    font.pairs.clear();
    font.directPairs.clear();
}

void FillGlyphPage(const int phase, int /*width*/, int /*height*/, int /*level*/, void* const userData,
                   int* const pitch, const void** const pixels) {
    if (phase == kFillEnd || userData == nullptr) return;
    GlyphPage& page = *static_cast<GlyphPage*>(userData);
    // The pixels are allocated on the first fill and never resized here, so the pointer handed out
    // below stays good while glyphs are written. It is handed out before the dirty check because a
    // clean page still has to supply its contents.
    if (page.pixels.empty()) page.pixels.assign(static_cast<std::size_t>(kGlyphPageSize) * kGlyphPageSize, 0u);
    if (pitch != nullptr) *pitch = kPagePitch;
    if (pixels != nullptr) *pixels = page.pixels.data();
    if (!page.dirty || page.owner == nullptr) return;
    const TextFont& font = *page.owner;
    const int cell = font.cellHeight;
    const bool outlined = (font.flags & kFontOutline) != 0;
    for (std::size_t r = 0; r < page.rows.size(); ++r) {
        const int top = static_cast<int>(r) * cell;
        for (GlyphSlot* const slot : page.rows[r].slots) {
            GlyphBitmap& bitmap = *slot->bitmap;
            // Glyphs already written are skipped, so one new glyph does not cause the whole page
            // to be redrawn.
            if (!bitmap.dirty) continue;
            const int slotWidth = slot->last - slot->first + 1;
            // The whole cell is cleared first: a slot taken over from an evicted glyph must not
            // show what that glyph left.
            for (int y = top; y < top + cell && y < kGlyphPageSize; ++y) {
                std::fill_n(page.pixels.begin() + y * kGlyphPageSize + slot->first, slotWidth, 0u);
            }
            // An outlined glyph starts one column in, which leaves the slot's first column to the
            // outline. The width is then cut so that no pixel lands in the neighbouring slot.
            const int x0 = slot->first + (outlined ? 1 : 0);
            const int width = std::min(bitmap.width, slot->last + 1 - x0);
            for (int gy = 0; gy < bitmap.rows; ++gy) {
                const int y = top + bitmap.rowsAbove + gy;
                // Glyph rows outside the cell are dropped, or they would overwrite the rows of
                // glyphs above or below.
                if (y < top || y >= top + cell || y >= kGlyphPageSize) continue;
                const std::size_t source = static_cast<std::size_t>(gy) * static_cast<std::size_t>(bitmap.pitch);
                for (int gx = 0; gx < width; ++gx) {
                    if (source + static_cast<std::size_t>(gx) >= bitmap.coverage.size()) break;
                    const std::uint32_t c = bitmap.coverage[source + static_cast<std::size_t>(gx)];
                    // Coverage becomes the alpha of a white pixel: 0x80 gives 0x80FFFFFF.
                    // Uncovered pixels stay fully 0, and DrawGlyphOutline relies on that to tell
                    // glyph from background.
                    if (c != 0) page.pixels[static_cast<std::size_t>(y * kGlyphPageSize + x0 + gx)] = c << 24 | 0xFFFFFFu;
                }
            }
            bitmap.dirty = false;
            // The outline is derived from the pixels just written, so it has to come after them.
            if (outlined) DrawGlyphOutline(page, slot->first, top, slotWidth, std::min(cell, kGlyphPageSize - top));
        }
    }
    page.dirty = false;
}

void DrawGlyphOutline(GlyphPage& page, const int x0, const int y0, const int width, const int height) {
    if (width <= 0 || height <= 0 || x0 < 0 || y0 < 0 || x0 + width > kGlyphPageSize ||
        y0 + height > kGlyphPageSize || page.pixels.empty()) {
        return;
    }
    const auto at = [&](const int x, const int y) -> std::uint32_t& {
        return page.pixels[static_cast<std::size_t>((y0 + y) * kGlyphPageSize + x0 + x)];
    };
    // Glyph pixels are white and outline pixels black with alpha, so the colour bits alone tell
    // them apart, whatever the alpha.
    const auto isGlyph = [&](const int x, const int y) { return (at(x, y) & 0xFFFFFFu) != 0; };
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isGlyph(x, y)) continue;
            std::uint32_t n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Neighbours outside the area are not counted, so an adjacent glyph in the
                    // same row adds nothing to this one's outline.
                    if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < width && ny < height && isGlyph(nx, ny)) ++n;
                }
            }
            // One touching glyph pixel gives alpha 32, three give 96 and seven give 224. Eight
            // give 256 % 256 = 0, which the loop below treats as nothing to write.
            scratch[static_cast<std::size_t>(y * width + x)] = (32u * n) % 256u << 24;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = scratch[static_cast<std::size_t>(y * width + x)];
            // Glyph pixels were skipped above and still have 0 in the scratch, so they keep their
            // colour and coverage.
            if (value != 0) at(x, y) = value;
        }
    }
}

}  // namespace tessera::text
