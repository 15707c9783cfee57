/*
 * One DrawState, built on first use, backs all these free functions. Poses take blocks from the
 * ring by moving a cursor, nested models push, change and pop the transform stack, and visibility
 * tests read planes that stay until an update or a set replaces them. Nothing here locks, and
 * callers receive pointers and references straight into the state.
 */
#include "model/model_draw_state.h"

#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"

namespace tessera {
namespace {

struct DrawState {
    std::vector<Matrix4> ring = std::vector<Matrix4>(kMatrixRingSize, Matrix4::Identity());
    std::int32_t cursor = 0;
    std::int32_t reuse = 1;
    NodeMatrixStack nodes;
    // One matrix is there from the start and PopMatrixStack never removes it, so back() always has
    // an element.
    std::vector<Matrix4> stack = std::vector<Matrix4>(1, Matrix4::Identity());
    Vector3 camera;
    // Planes of nothing outside: 0 x + 0 y + 0 z - 1e30.
    Vector4 planes[6] = {{0, 0, 0, -1e30f}, {0, 0, 0, -1e30f}, {0, 0, 0, -1e30f},
                         {0, 0, 0, -1e30f}, {0, 0, 0, -1e30f}, {0, 0, 0, -1e30f}};
};

DrawState& State() {
    static DrawState state;
    return state;
}

}  // namespace

void InitModelMatrixRing() {
    DrawState& s = State();
    s.ring.assign(kMatrixRingSize, Matrix4::Identity());
    s.cursor = 0;
    s.reuse = 1;
}

std::int32_t AllocMatrixBlock(const std::int32_t n) {
    if (n <= 0 || n > kMatrixRingSize) return -1;
    DrawState& s = State();
    // A block is contiguous, so the tail is skipped when it is too short. From cursor 29,998 a
    // block of 2 still fits and leaves the cursor at 30,000, while a block of 3 starts at 0.
    const std::int32_t start = s.cursor + n > kMatrixRingSize ? 0 : s.cursor;
    s.cursor = start + n;
    return start;
}

Matrix4* GetRingMatrix(const std::int32_t index) {
    if (index < 0 || index >= kMatrixRingSize) return nullptr;
    return &State().ring[static_cast<std::size_t>(index)];
}

std::int32_t GetMatrixRingCursor() {
    return State().cursor;
}

void SetMatrixRingCursor(const std::int32_t cursor) {
    // The ring size itself is accepted, because an exact fit leaves the cursor there and the next
    // block wraps.
    State().cursor = cursor < 0 || cursor > kMatrixRingSize ? 0 : cursor;
}

std::size_t NodeMatrixStack::Push(const std::size_t n) {
    const std::size_t old = top_;
    top_ += n;
    // Slots used before keep their old matrices, and growing can move the storage, so pointers
    // from At do not outlast a Push.
    if (matrices_.size() < top_) matrices_.resize(top_, Matrix4::Identity());
    return old;
}

NodeMatrixStack& NodeMatrixScratch() {
    return State().nodes;
}

void PushMatrixStack() {
    std::vector<Matrix4>& stack = State().stack;
    stack.push_back(stack.back());
}

void PopMatrixStack() {
    std::vector<Matrix4>& stack = State().stack;
    if (stack.size() > 1) stack.pop_back();
}

const Matrix4& MatrixStackTop() {
    return State().stack.back();
}

void CombineMatrixStack(const Matrix4& m) {
    Matrix4& top = State().stack.back();
    // The top is both operand and result, so MultiplyMatrix4 has to accept an output that is also
    // an input.
    MultiplyMatrix4(m, top, top);
}

void LoadIdentityMatrixStack() {
    State().stack.back() = Matrix4::Identity();
}

void TranslateMatrixStack(const Vector3& v) {
    PreTranslateMatrix4(State().stack.back(), v);
}

void RotateMatrixStack(const Vector3& axis, const float angle) {
    PreRotateMatrix4(State().stack.back(), angle, axis, false);
}

void ScaleMatrixStack(const float s) {
    PreScaleMatrix4Uniform(State().stack.back(), s);
}

void SetDrawCameraPosition(const Vector3& position) {
    State().camera = position;
}

const Vector3& GetDrawCameraPosition() {
    return State().camera;
}

void UpdateFrustumPlanes() {
    ExtractFrustumPlanes(GetViewProjectionMatrix(), State().planes);
}

void SetFrustumPlanes(const Vector4 planes[6]) {
    for (int i = 0; i < 6; ++i) State().planes[i] = planes[i];
}

const Vector4* GetFrustumPlanes() {
    return State().planes;
}

bool IsSphereVisible(const Vector3& c, const float radius) {
    for (const Vector4& p : State().planes) {
        // With plane (1, 0, 0, -10) and radius 2, a centre at x = 12 gives 0 and stays visible; x
        // = 12.5 gives 0.5 and is culled.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w - radius > 0) return false;
    }
    return true;
}

void SetModelMatrixReuse(const std::int32_t on) {
    State().reuse = on;
}

std::int32_t GetModelMatrixReuse() {
    return State().reuse;
}

void ResetModelDrawState() {
    // The vectors are replaced, so ring pointers and stack references taken earlier are no longer
    // valid.
    State() = DrawState();
}

}  // namespace tessera
