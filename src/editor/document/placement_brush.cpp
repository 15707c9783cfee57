/*
 * Lays out the previews of a doodad or unit brush and rolls the variation, facing and scale that a
 * click will read back. Sync rebuilds the previews when the description changes, MoveTo sets them
 * around the ground point, and Settle then overwrites each position and facing with what the
 * placement rules allow. The footprint depends on the facing and the grid origin on both position
 * and footprint, so PlaceFootprint belongs after Settle. Cell queries and placement parameters
 * read whatever state the last of these steps left.
 */
#include "editor/document/placement_brush.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessera {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 180.0f / kPi;
// Where buildings face when placed: down the screen.
constexpr float kBuildingFacingDegrees = 270.0f;
constexpr std::int32_t kPlacedAsUnit = 0;
constexpr std::int32_t kPlacedAsBuilding = 1;
// The tints of a free and of a refused spot (ARGB).
constexpr std::uint32_t kFreeTint = 0x60FFFFFFu;
constexpr std::uint32_t kRefusedTint = 0x80FF0000u;
// The round brush's ellipse: a little wider for the smallest round brush.
constexpr float kRoundLimitOfTwo = 1.4f;
constexpr float kRoundLimitBeyond = 1.2f;

constexpr std::int32_t kDoodadKind = 3;
constexpr std::int32_t kUnitKind = 4;
constexpr std::int32_t kExplicitScaleMode = 5;

float Between(const BrushRandom& random, const float low, const float high) {
    return low + (high - low) * random();
}

}  // namespace

// Sync compares descriptions with this, so a field left out here can change without the previews
// being rebuilt.
bool PlacementDesc::Equals(const PlacementDesc& other) const {
    return kind == other.kind && size == other.size && shape == other.shape && type == other.type &&
           variationOrPlayer == other.variationOrPlayer && facingOrHold == other.facingOrHold &&
           scaleMode == other.scaleMode && alternate == other.alternate;
}

// With n = 2 and spacing 64 the grid is 3 by 3, from -64 to 64. The round form moves the outer
// columns by -32 in x; their positions at x = -32 and 32 give 1 + 0.25 = 1.25, inside the limit of
// 1.4, while x = -96 gives 3.25 and drops out. Seven positions remain. A limit of 1.2 would leave
// just the middle column's three.
std::vector<Vector3> BrushPatternOffsets(const std::int32_t size, const bool round, const float spacingX,
                                         const float spacingY) {
    const std::int32_t n = size > 1 && spacingX > 0.0f && spacingY > 0.0f ? size : 1;
    // The mask needs n > 1, because for n = 1 both ex and ey are 0 and the ellipse test would
    // divide by them.
    const bool mask = n > 1 && round;
    const float limit = n == 2 ? kRoundLimitOfTwo : kRoundLimitBeyond;
    const float ex = static_cast<float>(n - 1) * spacingX;
    const float ey = static_cast<float>(n - 1) * spacingY;
    std::vector<Vector3> offsets;
    for (std::int32_t r = 0; r <= 2 * n - 2; ++r) {
        for (std::int32_t c = 0; c <= 2 * n - 2; ++c) {
            Vector3 offset{static_cast<float>(r) * spacingX - ex, static_cast<float>(c) * spacingY - ey,
                           0.0f};
            if (mask) {
                // Staggered rows pack a round brush more evenly.
                if ((c + n) % 2 == 0) offset.x -= spacingX / 2.0f;
                if (offset.y * offset.y / (ey * ey) + offset.x * offset.x / (ex * ex) > limit) continue;
            }
            offsets.push_back(n == 1 ? Vector3{} : offset);
        }
    }
    return offsets;
}

// --- one preview -----------------------------------------------------------------------------------

void BrushPreview::SetDescription(const PlacementDesc& desc, const PlacementTypeFacts& facts,
                                  const BrushRandom& random) {
    // Description and facts are stored first, as the roll reads both.
    desc_ = desc;
    facts_ = facts;
    RandomizeAppearance(random);
}

void BrushPreview::RandomizeAppearance(const BrushRandom& random) {
    // Units keep this scale, and so does a doodad whose scale mode is outside 0 to 4.
    scale_ = {1.0f, 1.0f, 1.0f};
    if (desc_.kind != kDoodadKind) {
        variation_ = 0;
        // Units look anywhere, buildings down the screen, items and start locations along x.
        float degrees = 0.0f;
        if (facts_.placementKind == kPlacedAsUnit) degrees = random() * 360.0f;
        if (facts_.placementKind == kPlacedAsBuilding) degrees = kBuildingFacingDegrees;
        facing_ = degrees / kDegreesPerRadian;
        UpdateFootprint();
        return;
    }
    // A count of 0 or less is treated as 1, so the variation is never negative. With 4 variations
    // a fixed 9 becomes 3, and a random 0.8 gives 3.2, cut to 3; the outer min holds the result
    // below the count even if the product rounds up.
    const std::int32_t count = std::max(1, facts_.variationCount);
    if (desc_.variationOrPlayer >= 0) {
        variation_ = std::min(desc_.variationOrPlayer, count - 1);
    } else {
        variation_ =
            count < 2 ? 0
                      : std::min(count - 1, static_cast<std::int32_t>(random() * static_cast<float>(count)));
    }
    const float degrees =
        desc_.facingOrHold >= 0 ? static_cast<float>(desc_.facingOrHold) : random() * 360.0f;
    facing_ = degrees / kDegreesPerRadian;
    // The fixed scale: 1 where the type allows it, else the nearest end of its range.
    const float f = std::max(std::min(facts_.maxScale, 1.0f), facts_.minScale);
    // Each call draws a new number: a mode that keeps the result in `s` gives its axes the same
    // scale, and a further call makes z independent. With a range of 1.2 to 2 the fixed scale `f`
    // is 1.2.
    const auto roll = [&] { return Between(random, facts_.minScale, facts_.maxScale); };
    // A type that cannot be scaled takes mode 0, whatever the description asks for.
    switch (facts_.canScale ? desc_.scaleMode : 0) {
        case 0:
            scale_ = {f, f, f};
            break;
        case 1: {
            const float s = roll();
            scale_ = {s, s, f};
            break;
        }
        case 2:
            scale_ = {f, f, roll()};
            break;
        case 3: {
            const float s = roll();
            scale_ = {s, s, roll()};
            break;
        }
        case 4: {
            const float s = roll();
            scale_ = {s, s, s};
            break;
        }
        default:
            break;
    }
    UpdateFootprint();
}

// The position is built from the pattern offset each time, so shifts made by an earlier Settle do
// not add up. It is unsettled until Settle runs again.
void BrushPreview::MoveTo(const Vector3& point) {
    position_ = {point.x + offset_.x, point.y + offset_.y, point.z + offset_.z};
}

// The blocked bytes are read with the turned footprint's width, so they must be laid out for the
// facing given here.
void BrushPreview::Settle(const Vector3& position, const float facing, const bool valid,
                          std::vector<std::uint8_t> blocked) {
    position_ = position;
    if (facing != facing_) {
        facing_ = facing;
        UpdateFootprint();
    }
    valid_ = valid;
    blocked_ = std::move(blocked);
}

void BrushPreview::SetFootprintSize(const std::int32_t width, const std::int32_t height) {
    if (width == facts_.footprintWidth && height == facts_.footprintHeight) return;
    facts_.footprintWidth = width;
    facts_.footprintHeight = height;
    UpdateFootprint();
}

std::uint32_t BrushPreview::Tint() const {
    return valid_ ? kFreeTint : kRefusedTint;
}

void BrushPreview::UpdateFootprint() {
    footprint_ = TurnFootprint(facts_.footprintWidth, facts_.footprintHeight, facing_ * kDegreesPerRadian);
}

// With cells of 32, minX 0 and x = 128, a side of 4 gives 128 - 64 + 16 = 80, or 2.5 cells, cut to
// 2: cells 2 to 5 meet at 128. A side of 3 at x = 112 gives 64, so cells 2 to 4 centre on cell 3.
void BrushPreview::PlaceFootprint(const FootprintGrid& grid) {
    // An even side centres on a cell corner: the half-cell shift keeps the corner on the grid.
    const auto corner = [&](const float at, const std::int32_t side) {
        float value = at - static_cast<float>(side) * grid.cell / 2.0f;
        if (side % 2 == 0) value += grid.cell / 2.0f;
        return value;
    };
    originX_ = static_cast<std::int32_t>((corner(position_.x, footprint_.width) - grid.minX) / grid.cell);
    originY_ = static_cast<std::int32_t>((corner(position_.y, footprint_.height) - grid.minY) / grid.cell);
}

// On false, `flags` and `blocked` are left untouched. With origin (2, 5) and width 4, grid cell
// (3, 6) is i = 1, j = 1 and reads blocked byte 5. Blocked bytes follow the turned footprint,
// while the picture's pixels are stored unturned and need TurnedFootprintPixel. A cell without a
// byte counts as unblocked, one without a pixel has flags 0.
bool BrushPreview::GetFootprintCell(const std::int32_t x, const std::int32_t y, std::uint8_t& flags,
                                    bool& blocked) const {
    if (!visible_ || desc_.alternate != 0) return false;
    const std::int32_t i = x - originX_;
    const std::int32_t j = y - originY_;
    if (i < 0 || j < 0 || i >= footprint_.width || j >= footprint_.height) return false;
    const auto cell = static_cast<std::size_t>(i + j * footprint_.width);
    blocked = cell < blocked_.size() && blocked_[cell] != 0;
    const std::int32_t pixel = TurnedFootprintPixel(footprint_, i, j);
    flags = pixel >= 0 && static_cast<std::size_t>(pixel) < footprintValues_.size()
                ? static_cast<std::uint8_t>(footprintValues_[static_cast<std::size_t>(pixel)] & 0xFFu)
                : 0;
    return true;
}

// The preview's own kind decides what is written; the other fields keep the caller's values. Mode
// 5 marks the doodad's scales as explicit, so the rolled numbers are passed on as they are.
void BrushPreview::GetPlacementParams(PlacementDesc& desc) const {
    if (desc_.kind == kUnitKind) {
        desc.scale[0] = facing_;
        return;
    }
    if (desc_.kind != kDoodadKind) return;
    desc.variationOrPlayer = variation_;
    desc.facingOrHold = static_cast<std::int32_t>(facing_ * kDegreesPerRadian);
    desc.scaleMode = kExplicitScaleMode;
    desc.scale = scale_;
}

// --- the brush -------------------------------------------------------------------------------------

PlacementBrush::PlacementBrush(BrushRandom random) : random_(std::move(random)) {}

// The facts are not compared: new data for the same type takes effect only after OnTypesChanged
// has cleared `synced_`. A rebuild destroys the previews, so pointers from Preview and
// MutablePreview end with it.
void PlacementBrush::Sync(const PlacementDesc& desc, const PlacementTypeFacts& facts) {
    if (synced_ && desc.Equals(desc_) && !previews_.empty()) return;
    synced_ = true;
    desc_ = desc;
    previews_.clear();
    ++generation_;
    if (desc.kind == -1) return;
    // Units get spacing 0, which reduces the pattern to one position.
    const float spacing = desc.kind == kDoodadKind ? facts.spacing : 0.0f;
    for (const Vector3& offset : BrushPatternOffsets(desc.size, desc.shape == 0, spacing, spacing)) {
        auto preview = std::make_unique<BrushPreview>(offset);
        preview->SetDescription(desc, facts, random_);
        preview->MoveTo(ground_);
        previews_.push_back(std::move(preview));
    }
}

void PlacementBrush::MoveTo(const Vector3& ground) {
    ground_ = ground;
    for (const auto& preview : previews_) preview->MoveTo(ground);
}

// New previews start visible, so this has to be called again after a Sync that rebuilt them.
void PlacementBrush::SetGroundHit(const bool hit) {
    groundHit_ = hit;
    for (const auto& preview : previews_) preview->SetVisible(hit);
}

bool PlacementBrush::GetFootprintCell(const std::int32_t x, const std::int32_t y, std::uint8_t& flags,
                                      bool& blocked) const {
    if (!groundHit_) return false;
    for (const auto& preview : previews_) {
        if (preview->GetFootprintCell(x, y, flags, blocked)) return true;
    }
    return false;
}

BrushPreview* PlacementBrush::MutablePreview(const std::int32_t index) {
    return index >= 0 && index < GetPreviewCount() ? previews_[static_cast<std::size_t>(index)].get()
                                                   : nullptr;
}

// The previews stay the same objects and the generation does not move; position and validity still
// belong to the old facing until the next Settle.
void PlacementBrush::RandomizeAll() {
    if (desc_.kind == -1) return;
    for (const auto& preview : previews_) preview->RandomizeAppearance(random_);
}

// The old previews remain in place until the next Sync replaces them.
void PlacementBrush::OnTypesChanged(const std::vector<TypeCode>& codes) {
    if (desc_.kind == -1 || std::find(codes.begin(), codes.end(), desc_.type) == codes.end()) return;
    synced_ = false;
}

// The description stays, but with `synced_` false even an equal one is laid out anew.
void PlacementBrush::Clear() {
    previews_.clear();
    ++generation_;
    synced_ = false;
}

const BrushPreview* PlacementBrush::Preview(const std::int32_t index) const {
    return index >= 0 && index < GetPreviewCount() ? previews_[static_cast<std::size_t>(index)].get()
                                                   : nullptr;
}

bool PlacementBrush::GetPlacementParams(const std::int32_t index, PlacementDesc& desc) const {
    const BrushPreview* const preview = Preview(index);
    if (preview == nullptr) return false;
    preview->GetPlacementParams(desc);
    return true;
}

// After Settle this is the position the rules chose, not the raw pattern position.
Vector3 PlacementBrush::GetPreviewPosition(const std::int32_t index) const {
    const BrushPreview* const preview = Preview(index);
    return preview != nullptr ? preview->Position() : ground_;
}

}  // namespace tessera
