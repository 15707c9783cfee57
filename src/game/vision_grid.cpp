#include "game/vision_grid.h"

namespace tessera {
namespace {

constexpr std::uint16_t kEveryPlayer = 0xFFFF;
constexpr std::uint16_t kNeutralBits = 0xF000;

// The cell of one axis: (value - origin) x scale as a whole number, clamped into 0..count-1 before
// any conversion, so no point (however far or not a number) converts out of range.
std::uint32_t AxisCell(const Real value, const Real origin, const Real scale, const std::uint32_t count) {
    const Real cell = (value - origin) * scale;
    if (!(cell >= Real{1})) return 0;
    if (cell >= static_cast<Real>(count)) return count - 1;
    return static_cast<std::uint32_t>(cell);
}

}  // namespace

VisionGrid::VisionGrid() {
    for (auto& layer : layers_) layer.assign(static_cast<std::size_t>(rows_) << rowShift_, kEveryPlayer);
}

void VisionGrid::CellOfPoint(const Real x, const Real y, std::uint32_t& column, std::uint32_t& row) const {
    column = AxisCell(x, originX_, scaleX_, columns_);
    row = AxisCell(y, originY_, scaleY_, rows_);
}

std::uint16_t VisionGrid::Word(const VisionLayer layer, const std::uint32_t column,
                               const std::uint32_t row) const {
    if (column >= columns_ || row >= rows_) return 0;
    return layers_[static_cast<std::uint32_t>(layer)][CellIndex(column, row)];
}

void VisionGrid::ReadMasks(const Real x, const Real y, std::uint16_t& a, std::uint16_t& b) const {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    CellOfPoint(x, y, column, row);
    a = static_cast<std::uint16_t>(Word(VisionLayer::kA, column, row) | kNeutralBits);
    b = static_cast<std::uint16_t>(Word(VisionLayer::kB, column, row) | kNeutralBits);
}

int VisionGrid::FogState(const std::uint16_t a, const std::uint16_t b, const std::uint16_t bits) const {
    static constexpr int kTable[4][3] = {
        {kFogVisible, kFogVisible, kFogVisible},
        {kFogVisible, kFogVisible, kFogUnexplored},
        {kFogVisible, kFogMasked, kFogMasked},
        {kFogVisible, kFogMasked, kFogUnexplored},
    };
    const int k = (fogSwitchA_ ? 1 : 0) + (fogSwitchB_ ? 2 : 0);
    if ((a & bits) != 0) return kTable[k][0];
    if ((bits & static_cast<std::uint16_t>(~b)) != 0) return kTable[k][1];
    return kTable[k][2];
}

int VisionGrid::FogStateAtPoint(const Real x, const Real y, const std::uint16_t bits) const {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    ReadMasks(x, y, a, b);
    return FogState(a, b, bits);
}

std::uint16_t VisionGrid::PlayersSeeingPoint(const Real x, const Real y) const {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    CellOfPoint(x, y, column, row);
    return Word(VisionLayer::kA, column, row);
}

}  // namespace tessera
