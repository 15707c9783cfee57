/*
 * Holds the text engine's shared state and puts null checks, text filtering and viewport tracking
 * in front of the layout and drawing functions. One function-local EngineState owns fonts, groups
 * and blocks through unique_ptr, so the pointers callers receive are non-owning handles. Creating
 * a block filters its text, takes a block from the free list or the heap and sets it up;
 * destroying it puts its memory back for reuse. Pixel sizes come from the rectangle
 * UpdateTextViewport last stored, so StartTextEngine reads it at once. Teardown goes from blocks
 * and groups to fonts and then the library, because blocks and groups point at fonts and fonts
 * depend on the library.
 */
#include "gfx/text/text_engine.h"

#include <ft2build.h>
#include FT_MODULE_H
#include FT_SYSTEM_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/text/font_face.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_draw.h"
#include "gfx/text/text_font.h"
#include "gfx/text/text_layout.h"
#include "gfx/text/text_tokens.h"
#include "platform/support/memory.h"

namespace tessera::text {
namespace {

namespace support = platform::support;

constexpr const char* kMemoryTag = "TextEngine";
// Capacity of one buffer, passed to FilterTextCodes as its output limit. With six entry points the
// buffers take 6 x 2048 = 12288 bytes inside EngineState.
constexpr std::size_t kFilterBufferSize = 2048;
// Same element order as GetClientScreenRect fills: height is element 2 minus element 0 (480),
// width is element 3 minus element 1 (640).
constexpr float kFallbackRect[4] = {0.0f, 0.0f, 480.0f, 640.0f};

// The entry points that filter texts, each with its own buffer.
enum FilterBuffer : int { kBufferCreate, kBufferImmediate, kBufferMeasure, kBufferHeight, kBufferFit, kBufferBreak, kBufferCount };

// Kept apart from EngineState because that state's destructor still raises it; a plain integer
// with static storage has no destructor of its own and stays readable to the end of the process.
std::uint32_t& EngineEpoch() {
    static std::uint32_t epoch = 0;
    return epoch;
}

// Everything the engine shares, built on the first State() call. The containers of unique_ptr own
// their objects, while freeGroups and the lists inside fonts and groups hold bare pointers that
// must be removed before the object they name is destroyed.
struct EngineState {
    // The face cache is made first, so that it outlives this state at exit.
    EngineState() { CountFontFaces(); }
    // At exit without a stop: the device is gone or going, so page textures are only forgotten,
    // and what callers still hold is marked stale.
    ~EngineState() {
        ++EngineEpoch();
        for (auto& font : fonts) {
            for (GlyphPage& page : font->pages) page.texture = nullptr;
            font->blocks.clear();
        }
        // Blocks go before fonts and fonts before the library, the same dependency order as in
        // StopTextEngine.
        liveBlocks.clear();
        freeBlocks.clear();
        fonts.clear();
        if (library != nullptr) FT_Done_Library(library);
    }
    FT_Library library = nullptr;
    int width = 0;
    int height = 0;
    // Reciprocals of width and height, or 0 while the matching size is 0, so that multiplying by
    // them needs no check for division by zero.
    float inverseWidth = 0.0f;
    float inverseHeight = 0.0f;
    // The rectangle the sizes were computed from. All zeros means none has been read yet: a
    // rectangle without area is replaced by the fallback before the comparison, so the first one
    // after a start differs from it.
    std::array<float, 4> lastRect{};
    std::vector<std::unique_ptr<TextFont>> fonts;
    // Keyed by the block's own address, so the bare pointer a caller hands back finds its owner
    // directly.
    std::unordered_map<TextBlock*, std::unique_ptr<TextBlock>> liveBlocks;
    std::vector<std::unique_ptr<TextBlock>> freeBlocks;
    // Owns every group made by CreateTextGroup, including the released ones that freeGroups also
    // lists.
    std::vector<std::unique_ptr<TextGroup>> groups;
    std::vector<TextGroup*> freeGroups;
    TextGroup defaultGroup;
    std::array<std::array<char, kFilterBufferSize>, kBufferCount> buffers{};
};

EngineState& State() {
    static EngineState state;
    return state;
}

void* TextEngineAlloc(FT_Memory /*memory*/, const long size) {
    return support::MemAlloc(static_cast<std::size_t>(size), kMemoryTag, __LINE__);
}

void TextEngineFree(FT_Memory /*memory*/, void* const block) {
    support::MemFree(block, kMemoryTag, __LINE__);
}

void* TextEngineRealloc(FT_Memory /*memory*/, long /*currentSize*/, const long newSize, void* const block) {
    return support::MemRealloc(block, static_cast<std::size_t>(newSize), kMemoryTag, __LINE__);
}

// FreeType keeps the pointer to this record for as long as the library lives, so it needs static
// storage. It has no destructor to run, which lets EngineState's destructor still release the
// library through it at exit.
FT_MemoryRec_& EngineMemory() {
    static FT_MemoryRec_ memory{nullptr, TextEngineAlloc, TextEngineFree, TextEngineRealloc};
    return memory;
}

// The result can be the text pointer itself instead of the buffer. In that case the text may run
// on past length, so callers that measure a limited number of bytes compare the pointers before
// they trust strlen. A second call with the same buffer overwrites the earlier result.
const char* Filter(const char* const text, const std::size_t length, const std::uint32_t flags, const FilterBuffer which) {
    auto& buffer = State().buffers[static_cast<std::size_t>(which)];
    return FilterTextCodes(text, BoundedLength(text, length), flags, buffer.data(), buffer.size(), nullptr);
}

// A temporary (keep false) block goes back to the free list after one draw.
TextBlock* AllocTextBlock(const bool keep) {
    // Reuse takes the most recently freed block first; the heap is used only when the free list is
    // empty.
    EngineState& state = State();
    std::unique_ptr<TextBlock> block;
    if (!state.freeBlocks.empty()) {
        block = std::move(state.freeBlocks.back());
        state.freeBlocks.pop_back();
    } else {
        block = std::make_unique<TextBlock>();
    }
    // Taken before the move, after which block is null.
    TextBlock* const raw = block.get();
    if (keep) {
        state.liveBlocks.emplace(raw, std::move(block));
    } else {
        // Filed as free before the caller has even used it, so no release step is needed. The
        // caller must be done with the block before the next AllocTextBlock, which would hand out
        // the same one.
        state.freeBlocks.push_back(std::move(block));
    }
    return raw;
}

void UnlinkFromFont(TextBlock& block) {
    if (block.font == nullptr) return;
    auto& blocks = block.font->blocks;
    // Removes the block from the font's list, which would otherwise keep pointing at a block that
    // is being recycled.
    blocks.erase(std::remove(blocks.begin(), blocks.end(), &block), blocks.end());
    block.font = nullptr;
}

// Back to the free list with its memory: its lines, group and matrices go.
void ReleaseTextBlock(TextBlock* const block) {
    EngineState& state = State();
    // The group is left while block->font is still set, because groups file their blocks by font.
    // UnlinkFromFont, which nulls that pointer, therefore comes last of the four.
    RemoveTextFromGroup(*block);
    ClearTextLines(*block);
    DropTextMatrixEntry(block);
    UnlinkFromFont(*block);
    const auto live = state.liveBlocks.find(block);
    // Only a live block moves to the free list. One that is already there is not found here and so
    // cannot be listed twice, which would hand the same memory to two owners.
    if (live != state.liveBlocks.end()) {
        state.freeBlocks.push_back(std::move(live->second));
        state.liveBlocks.erase(live);
    }
}

// Counts the lines of a text as layout would split it; offsets (may be null) get their starts.
int CountLines(TextFont& font, const char* const text, const float lineHeight, const float width,
               const float letterSpacing, const std::uint32_t flags, int* const offsets, const int maxLines) {
    // Each pass counts the line starting at p and then moves p to the next start. A negative
    // maxLines means no limit; otherwise it also bounds the writes to offsets, which needs room
    // for that many entries.
    int lines = 0;
    const char* p = text;
    while (p != nullptr && *p != '\0' && (maxLines < 0 || lines < maxLines)) {
        if (offsets != nullptr) offsets[lines] = static_cast<int>(p - text);
        ++lines;
        const TextToken token = ParseTextToken(p, std::strlen(p), flags);
        const char* next = nullptr;
        // A break at the very start of a line is an empty line: it counts as one and only the
        // break itself is skipped.
        if (token.kind == kTokenNewline) {
            next = p + token.length;
        } else {
            int bytes = 0;
            float lineWidth = 0.0f;
            LayoutLine(font, p, lineHeight, width, &bytes, &lineWidth, &next, flags, letterSpacing);
            if ((flags & kTextSingleLine) != 0 || next == nullptr) break;
        }
        // Guarantees progress. If layout places nothing, for instance because the width is too
        // small for one character, the token at p is stepped over, by at least one byte, so the
        // loop cannot stall.
        p = next > p ? next : p + std::max(token.length, 1);
    }
    return lines;
}

// The default group is a member of the state and not an element of groups, so it has to be added
// by hand. Used where a font must be removed from wherever it may be filed.
std::vector<TextGroup*> AllGroups() {
    EngineState& state = State();
    std::vector<TextGroup*> groups{&state.defaultGroup};
    for (const auto& group : state.groups) groups.push_back(group.get());
    return groups;
}

// Clears the back pointers before the lists that lead to the blocks are dropped. The blocks stay
// alive and can join a group again.
void EmptyGroup(TextGroup& group) {
    for (auto& [font, blocks] : group.fonts) {
        for (TextBlock* const block : blocks) block->group = nullptr;
    }
    group.fonts.clear();
    group.order.clear();
}

}  // namespace

void StartTextEngine() {
    EngineState& state = State();
    if (state.library != nullptr) return;
    // FT_New_Library takes our memory record and registers no modules, hence the separate
    // FT_Add_Default_Modules below. It pairs with FT_Done_Library; FT_Done_FreeType would also try
    // to free the memory record.
    if (FT_New_Library(&EngineMemory(), &state.library) != 0) {
        state.library = nullptr;
        return;
    }
    FT_Add_Default_Modules(state.library);
    // Forgetting the last rectangle forces UpdateTextViewport to compute the sizes even when the
    // screen is the same as before a stop.
    state.lastRect = {};
    UpdateTextViewport();
}

void StopTextEngine() {
    EngineState& state = State();
    // Raised first, so that handles saved under the earlier epoch count as stale from here on.
    ++EngineEpoch();
    FreeTextMatrixEntries();
    // Blocks are cut from their group and font before they are destroyed, so nothing torn down
    // after this point is reached through them.
    for (auto& [raw, block] : state.liveBlocks) {
        raw->group = nullptr;
        raw->font = nullptr;
    }
    state.liveBlocks.clear();
    for (auto& block : state.freeBlocks) {
        block->group = nullptr;
        block->font = nullptr;
    }
    EmptyGroup(state.defaultGroup);
    state.groups.clear();
    state.freeGroups.clear();
    // These lists still name blocks that are already destroyed, so they are emptied before the
    // fonts themselves go.
    for (auto& font : state.fonts) font->blocks.clear();
    state.fonts.clear();
    state.freeBlocks.clear();
    // Comes after the fonts because FreeType closes any face still open along with its library.
    if (state.library != nullptr) FT_Done_Library(state.library);
    state.library = nullptr;
    state.width = state.height = 0;
    state.inverseWidth = state.inverseHeight = 0.0f;
    state.lastRect = {};
}

bool IsTextEngineRunning() {
    return State().library != nullptr;
}

// Cheap when nothing changed, so the drawing entry points call it each time. On a change the sizes
// and reciprocals are stored first and the fonts rebuilt last, so a rebuild that asks for the
// screen size gets the new one.
void UpdateTextViewport() {
    EngineState& state = State();
    float rect[4] = {};
    GetClientScreenRect(rect);
    // A rectangle with no width or no height, as a window without a client area may give, is
    // replaced as a whole: {0, 0, 240, 0} becomes 640 x 480, not 640 x 240.
    if (rect[3] - rect[1] == 0.0f || rect[2] - rect[0] == 0.0f) std::memcpy(rect, kFallbackRect, sizeof rect);
    if (std::equal(std::begin(rect), std::end(rect), state.lastRect.begin())) return;
    std::copy(std::begin(rect), std::end(rect), state.lastRect.begin());
    // {0, 0, 240, 320} gives width 320 - 0 = 320 and height 240 - 0 = 240.
    const double width = std::trunc(static_cast<double>(rect[3]) - rect[1]);
    const double height = std::trunc(static_cast<double>(rect[2]) - rect[0]);
    // The range check comes before the cast, since converting an out-of-range or NaN double to int
    // is undefined. Negative and absurdly large sizes become 0.
    state.width = width > 0 && width < 1e6 ? static_cast<int>(width) : 0;
    state.height = height > 0 && height < 1e6 ? static_cast<int>(height) : 0;
    state.inverseWidth = state.width != 0 ? 1.0f / static_cast<float>(state.width) : 0.0f;
    state.inverseHeight = state.height != 0 ? 1.0f / static_cast<float>(state.height) : 0.0f;
    for (auto& font : state.fonts) ResizeTextFont(*font);
}

int GetScreenPixelWidth() {
    return State().width;
}

int GetScreenPixelHeight() {
    return State().height;
}

FT_Library GetOutlineFontLibrary() {
    return State().library;
}

// Adds half a pixel in the direction of the sign and cuts the fraction: 0.05 on 480 gives 24 +
// 0.5, cut to 24, and -0.5 pixels gives -1.0, so -1. Infinity and NaN give 0, and the clamp keeps
// the result within int.
int RoundToPixels(const float value, const int screenSize) {
    const double p = static_cast<double>(value) * screenSize;
    if (!std::isfinite(p)) return 0;
    const double rounded = std::trunc(p + (p < 0 ? -0.5 : 0.5));
    return static_cast<int>(std::clamp(rounded, -1.0e9, 1.0e9));
}

float ToPixelsX(const bool alreadyPixels, const float value) {
    return alreadyPixels ? value : static_cast<float>(RoundToPixels(value, State().width));
}

float ToPixelsY(const bool alreadyPixels, const float value) {
    return alreadyPixels ? value : static_cast<float>(RoundToPixels(value, State().height));
}

// The font joins the engine's list only after it has loaded; on failure the unique_ptr frees it.
// Moving the unique_ptr does not move the font, so the pointer stored in out stays valid.
int CreateTextFont(const char* const fileName, TextFont** const out, const float height, const std::uint32_t flags) {
    if (out != nullptr) *out = nullptr;
    auto font = std::make_unique<TextFont>();
    const int result = LoadTextFont(*font, fileName, flags, height);
    if (result == 0) return 0;
    if (out != nullptr) *out = font.get();
    State().fonts.push_back(std::move(font));
    return result;
}

void DestroyTextFont(TextFont** const font) {
    if (font == nullptr || *font == nullptr) return;
    TextFont* const doomed = *font;
    // Groups and blocks let go of the font before it is erased below, as both hold bare pointers
    // to it. The blocks stay live and still have to be destroyed by their owners.
    for (TextGroup* const group : AllGroups()) ForgetFontInGroup(*group, doomed);
    for (TextBlock* const block : doomed->blocks) {
        ClearTextLines(*block);
        block->font = nullptr;
    }
    doomed->blocks.clear();
    auto& fonts = State().fonts;
    fonts.erase(std::remove_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f.get() == doomed; }), fonts.end());
    *font = nullptr;
}

const char* GetTextFontFaceName(const TextFont* const font) {
    return font != nullptr && font->face != nullptr ? font->face->name().c_str() : nullptr;
}

std::uint32_t GetTextFontFlags(const TextFont* const font) {
    return font != nullptr ? font->flags : 0;
}

float GetTextFontHeight(const TextFont* const font) {
    if (font == nullptr) return 0.0f;
    // A 24 pixel cell on a 480 pixel screen gives 0.05. Without a known screen height the result
    // is 0.
    return static_cast<float>(font->cellHeight) * State().inverseHeight;
}

std::size_t CountTextFonts() {
    return State().fonts.size();
}

// Builds a live block that the caller must give back through DestroyTextBlock. A null text is set
// up as an empty one, and a null color means 0xFFFFFFFF.
int CreateTextBlock(TextFont* const font, const char* const text, const float lineHeight, const float position[3],
                    const float boxWidth, const float boxHeight, const float lineSpacing, TextBlock** const out,
                    const int verticalJustify, const int horizontalJustify, const std::uint32_t flags,
                    const std::uint32_t* const color, const float letterSpacing) {
    if (out != nullptr) *out = nullptr;
    // The handle is the caller's only way to destroy the block, so without a place to store it
    // none is made.
    if (font == nullptr || out == nullptr) return 0;
    const char* const filtered = Filter(text != nullptr ? text : "", text != nullptr ? std::strlen(text) : 0, flags,
                                        kBufferCreate);
    TextBlock* const block = AllocTextBlock(true);
    const int result = SetupTextBlock(*block, lineHeight, position, boxWidth, boxHeight, font, filtered,
                                      verticalJustify, horizontalJustify, lineSpacing, flags,
                                      color != nullptr ? *color : 0xFFFFFFFFu, letterSpacing);
    // Releasing undoes whatever a failed setup already attached and recycles the block; out is
    // still null from the top.
    if (result == 0) {
        ReleaseTextBlock(block);
        return 0;
    }
    *out = block;
    return result;
}

void DestroyTextBlock(TextBlock** const block) {
    if (block == nullptr || *block == nullptr) return;
    ReleaseTextBlock(*block);
    *block = nullptr;
}

// Sets up, draws and cleans up within one call, using a temporary block that does not enter
// liveBlocks.
int DrawTextImmediate(TextFont* const font, const char* const text, const float lineHeight, const float position[3],
                      const std::uint32_t color, const float boxWidth, const float boxHeight, const int verticalJustify,
                      const int horizontalJustify, const std::uint32_t flags, const float lineSpacing,
                      const float letterSpacing) {
    if (font == nullptr) return 0;
    // Comes before the setup so that the text is laid out for the screen it is drawn on.
    UpdateTextViewport();
    const char* const filtered = Filter(text != nullptr ? text : "", text != nullptr ? std::strlen(text) : 0, flags,
                                        kBufferImmediate);
    TextBlock* const block = AllocTextBlock(false);
    const int result = SetupTextBlock(*block, lineHeight, position, boxWidth, boxHeight, font, filtered,
                                      verticalJustify, horizontalJustify, lineSpacing, flags, color, letterSpacing);
    if (result != 0) DrawText(*block);
    // Runs after a failed setup too. The block is already on the free list, so its lines and its
    // entry in the font's list must be gone before it is reused.
    ClearTextLines(*block);
    UnlinkFromFont(*block);
    return result != 0 ? 1 : 0;
}

void DrawTextBlock(TextBlock* const block) {
    if (block == nullptr) return;
    // May rebuild every font, if the screen changed since the last call, before the block is
    // drawn.
    UpdateTextViewport();
    DrawText(*block);
}

// Does not read the screen rectangle again; it works with the size stored by the last
// UpdateTextViewport.
void DrawTextBlockTransformed(TextBlock* const block, const Matrix4& transform) {
    if (block != nullptr) DrawTextTransformed(*block, transform);
}

float GetTextBlockHeight(const TextBlock* const block) {
    return block != nullptr ? block->totalHeight : 0.0f;
}

void ChangeTextColor(TextBlock* const block, const std::uint32_t color) {
    if (block != nullptr) SetTextColor(*block, color);
}

void MoveTextBlock(TextBlock* const block, const float position[3]) {
    if (block != nullptr) SetTextPosition(*block, position);
}

// A spacing of 0 means no change and leaves the block as it is.
void ChangeTextLetterSpacing(TextBlock* const block, const float spacing) {
    if (block != nullptr && spacing != 0.0f) SetTextLetterSpacing(*block, spacing);
}

// The flag, offset and color are set before BuildShadowVertices, which builds from the block.
void EnableTextShadow(TextBlock* const block, const float offset[2], const std::uint32_t color) {
    if (block == nullptr) return;
    block->flags |= kTextShadow;
    SetTextShadow(*block, offset, color);
    BuildShadowVertices(*block);
}

void ReleaseTextShadow(TextBlock* const block) {
    if (block != nullptr) FreeShadowVertices(*block);
}

TextBlock* RebuildTextBlock(const TextBlock* const block) {
    return CloneTextBlock(block);
}

// Goes through CreateTextBlock, so the clone is a live block of its own that needs its own
// destroy. The result is null if setup fails or the block has lost its font through
// DestroyTextFont.
TextBlock* CloneTextBlock(const TextBlock* const block) {
    if (block == nullptr) return nullptr;
    const float position[3] = {block->x, block->y, block->z};
    TextBlock* clone = nullptr;
    CreateTextBlock(block->font, block->text.c_str(), block->lineHeight, position, block->boxWidth, block->boxHeight,
                    block->lineSpacing, &clone, block->verticalJustify, block->horizontalJustify, block->flags,
                    &block->color, block->letterSpacing);
    return clone;
}

std::size_t CountLiveTextBlocks() {
    return State().liveBlocks.size();
}

// Counts released blocks and those left behind by immediate draws, since both wait in the same
// list.
std::size_t CountFreeTextBlocks() {
    return State().freeBlocks.size();
}

// A recycled group comes back empty because ReleaseTextGroup clears it before filing it.
TextGroup* CreateTextGroup() {
    EngineState& state = State();
    if (!state.freeGroups.empty()) {
        TextGroup* const group = state.freeGroups.back();
        state.freeGroups.pop_back();
        return group;
    }
    state.groups.push_back(std::make_unique<TextGroup>());
    return state.groups.back().get();
}

// Returns 0 for a block without a font, since groups file their blocks by font.
int AddToTextGroup(TextGroup* const group, TextBlock* const block) {
    if (group == nullptr || block == nullptr || block->font == nullptr) return 0;
    AddTextToGroup(*group, *block);
    return 1;
}

int AddToDefaultTextGroup(TextBlock* const block) {
    return AddToTextGroup(&State().defaultGroup, block);
}

void RemoveFromTextGroup(TextBlock* const block) {
    if (block != nullptr) RemoveTextFromGroup(*block);
}

void RenderTextGroup(TextGroup* const group) {
    if (group == nullptr) return;
    UpdateTextViewport();
    DrawTextGroup(*group);
}

void ClearTextGroup(TextGroup* const group) {
    if (group != nullptr) EmptyGroup(*group);
}

// The group object stays owned by groups and is only marked reusable. The default group is
// refused: it belongs to the state itself and must not be handed out by CreateTextGroup.
void ReleaseTextGroup(TextGroup* const group) {
    if (group == nullptr || group == &State().defaultGroup) return;
    EmptyGroup(*group);
    auto& free = State().freeGroups;
    // Releasing a group twice must not list it twice, or two later CreateTextGroup calls would
    // share it.
    if (std::find(free.begin(), free.end(), group) == free.end()) free.push_back(group);
}

// Draws and then empties, so a block that should appear in the next flush has to be added again.
void FlushDefaultTextGroup() {
    RenderTextGroup(&State().defaultGroup);
    EmptyGroup(State().defaultGroup);
}

// Width is set to 0 first, so each early return leaves a defined answer. The check for length <= 0
// also keeps a negative value from turning into a huge std::size_t.
void MeasureText(TextFont* const font, const char* const text, const int length, const float lineHeight,
                 float* const width, const float letterSpacing, const std::uint32_t flags) {
    if (width != nullptr) *width = 0.0f;
    if (font == nullptr || text == nullptr || length <= 0) return;
    const std::size_t bounded = BoundedLength(text, static_cast<std::size_t>(length));
    const char* const filtered = Filter(text, bounded, flags, kBufferMeasure);
    // An unfiltered text may continue past the requested bytes, so the bounded count holds. A
    // filtered one lies in the buffer, possibly shorter, and ends at its terminator.
    const std::size_t count = filtered == text ? bounded : std::strlen(filtered);
    MeasureTextWidth(*font, filtered, static_cast<int>(count), lineHeight, width, letterSpacing, flags);
}

// Does no filtering, so the next pointer refers to the caller's own text and can be passed in
// again for the following line. Results are gathered in locals so that each output may be null;
// without a font or text they are 0, 0 and null.
void LayoutTextLine(TextFont* const font, const char* const text, const float lineHeight, const float widthLimit,
                    int* const byteCount, float* const width, const char** const next, const float letterSpacing,
                    const std::uint32_t flags) {
    int bytes = 0;
    float measured = 0.0f;
    const char* nextLine = nullptr;
    if (font != nullptr && text != nullptr) {
        LayoutLine(*font, text, lineHeight, widthLimit, &bytes, &measured, &nextLine, flags, letterSpacing);
    }
    if (byteCount != nullptr) *byteCount = bytes;
    if (width != nullptr) *width = measured;
    if (next != nullptr) *next = nextLine;
}

// Line count times line height: five lines at 0.05 give 0.25. A line height of 0, or the
// kTextFontLineHeight flag, selects the font's own cell height.
float GetTextHeight(TextFont* const font, const char* const text, float lineHeight, const float width,
                    const float letterSpacing, const std::uint32_t flags) {
    if (font == nullptr || text == nullptr) return 0.0f;
    if ((flags & kTextFontLineHeight) != 0 || lineHeight == 0.0f) lineHeight = GetTextFontHeight(font);
    const char* const filtered = Filter(text, std::strlen(text), flags, kBufferHeight);
    const int lines = CountLines(*font, filtered, lineHeight, width, letterSpacing, flags, nullptr, -1);
    return static_cast<float>(lines) * lineHeight;
}

// Returns characters, not bytes, and stores their width: formatting codes use up bytes but add
// nothing to the count. Length handling is the same as in MeasureText.
int FitText(TextFont* const font, const char* const text, const float lineHeight, const float widthLimit,
            const int byteCount, float* const width, const float letterSpacing, const std::uint32_t flags) {
    if (width != nullptr) *width = 0.0f;
    if (font == nullptr || text == nullptr || byteCount <= 0) return 0;
    const std::size_t bounded = BoundedLength(text, static_cast<std::size_t>(byteCount));
    const char* const filtered = Filter(text, bounded, flags, kBufferFit);
    const std::size_t count = filtered == text ? bounded : std::strlen(filtered);
    return FitTextWidth(*font, filtered, lineHeight, widthLimit, static_cast<int>(count), width, letterSpacing, flags,
                        nullptr);
}

// Uses the position as the width limit of FitText, so the characters that fit are those wholly
// before it and their width is the left edge of the next one. A position at or left of the edge is
// character 0 and needs no layout.
int FindCharAtPosition(TextFont* const font, const char* const text, const float position, const float lineHeight,
                       const int length, float* const value, const float letterSpacing, const std::uint32_t flags) {
    if (value != nullptr) *value = 0.0f;
    if (position <= 0.0f) return 0;
    return FitText(font, text, lineHeight, position, length, value, letterSpacing, flags);
}

// Returns the number of offsets written, at most maxLines. Empty text and a zero line height or
// width give 0 lines; that check precedes the flag, so kTextFontLineHeight still needs a non-zero
// lineHeight.
int BreakTextLines(TextFont* const font, const char* const text, const int length, float lineHeight,
                   const float width, int* const offsets, const int maxLines, const float letterSpacing,
                   const std::uint32_t flags) {
    if (font == nullptr || text == nullptr || text[0] == '\0' || lineHeight == 0.0f || width == 0.0f || maxLines <= 0 ||
        length <= 0) {
        return 0;
    }
    if ((flags & kTextFontLineHeight) != 0) lineHeight = GetTextFontHeight(font);
    const char* const filtered = Filter(text, BoundedLength(text, static_cast<std::size_t>(length)), flags, kBufferBreak);
    return CountLines(*font, filtered, lineHeight, width, letterSpacing, flags, offsets, maxLines);
}

}  // namespace tessera::text

namespace tessera {

// Callers that save this value next to a font or block can compare it later: a different value
// means the engine was stopped in between and the saved pointer must not be used.
std::uint32_t GetTextEngineEpoch() {
    return text::EngineEpoch();
}

}  // namespace tessera
