#pragma once
// The road of every editor command: menus, toolbar buttons, keys, mouse buttons, drags and the
// wheel all become command ids that the dispatcher offers to its clients in turn. What the clients
// hand back for one command, or for one whole drag or held key, becomes one undo step.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "editor/document/layer_selection.h"
#include "world/editor_layer.h"
#include "world/undo_action.h"

namespace tessera {

class UndoList;

// Flags of an InputRecord.
inline constexpr std::uint32_t kInputAtPressPosition = 0x1;
inline constexpr std::uint32_t kInputDragReport = 0x2;
inline constexpr std::uint32_t kInputDragEnd = 0x4;

// The pointer data of pointer commands: the position and the kind of report (the part the layers
// read), and the movement since the previous event. Clients receive it as the layers' command data.
struct InputRecord : LayerCommandData {
    float dx = 0.0f;
    float dy = 0.0f;
};
// The record behind a client's command data (null stays null).
inline const InputRecord* AsInputRecord(const void* const data) {
    return static_cast<const InputRecord*>(static_cast<const LayerCommandData*>(data));
}
inline InputRecord MakeInputRecord(const float x, const float y, const float dx, const float dy,
                                   const std::uint32_t flags) {
    InputRecord record;
    record.x = x;
    record.y = y;
    record.flags = flags;
    record.dx = dx;
    record.dy = dy;
    return record;
}

enum class BindingKind : std::uint32_t {
    kMouseButton = 0,  // a click, or a drag with kBindingStartsDrag
    kKey = 1,
    kPointer = 2,  // every pointer move with the button held, and edge scrolling
    kWheel = 3,    // code +1 forward, -1 back
};

// Binding flags.
inline constexpr std::uint32_t kBindingStartsDrag = 0x1;
inline constexpr std::uint32_t kBindingHoldsKey = 0x2;

// Mouse buttons of the bindings.
enum MouseButton : std::int32_t { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };

// The modifier mask of a binding: shift 1, control 2, alt 4 (toolkit queries 1, 0 and 2).
inline constexpr std::uint32_t kModShift = 0x1;
inline constexpr std::uint32_t kModControl = 0x2;
inline constexpr std::uint32_t kModAlt = 0x4;

struct InputBinding {
    std::int32_t command = 0;
    BindingKind kind = BindingKind::kKey;
    // The mouse button, the key code (the toolkit's, SDL's key codes) or the wheel direction.
    std::int32_t code = 0;
    // Must equal the modifier state exactly.
    std::uint32_t modifiers = 0;
    std::uint32_t flags = 0;
    // The least time between two reports of a drag.
    std::int32_t repeatMs = 0;
};

// The editor's binding table: every key, button, pointer and wheel binding of the program.
inline constexpr std::size_t kInputBindingCount = 198;
std::span<const InputBinding> EditorInputBindings();

// The area that edge scrolling measures against, in the pointer's coordinates.
struct InputArea {
    float width = 0.0f;
    float height = 0.0f;
};

class InputDispatcher final : public EditorDispatcher {
  public:
    explicit InputDispatcher(std::span<const InputBinding> bindings = EditorInputBindings());
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;
    // The clients are not deleted; they are detached.
    ~InputDispatcher();

    void AddClient(DispatcherClient& client) override;
    void RemoveClient(DispatcherClient& client) override;
    // While disabled no command reaches anybody.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Where gathered actions go (not owned; null when no map is open).
    void SetUndoList(UndoList* list) { undoList_ = list; }
    UndoList* GetUndoList() const { return undoList_; }

    // Offers the command to every client. With an operation action the clients' actions gather
    // there (the drag or held key records them when it ends); without one they form one undo step.
    bool SendCommand(std::int32_t command, const InputRecord* record = nullptr,
                     CompoundUndoAction* operationAction = nullptr);
    // The first key binding of the command.
    bool FindKeyForCommand(std::int32_t command, std::int32_t* code, std::uint32_t* modifiers) const;
    // A client undoes the drag it is in, or the command it handles.
    void SetCancelOperation() { cancelOperation_ = true; }
    void SetCancelCommand() { cancelCommand_ = true; }

    // --- raw input; each answers whether some command was handled ---
    bool OnMouseDown(std::int32_t button, float x, float y);
    bool OnMouseUp(std::int32_t button, float x, float y);
    bool OnMouseMove(float x, float y);
    bool OnMouseWheel(std::int32_t delta);
    bool OnKeyDown(std::int32_t key, bool isRepeat);
    bool OnKeyUp(std::int32_t key);
    // Edge scrolling, once a frame.
    bool Update(const InputArea& area);

    float PointerX() const { return pointerX_; }
    float PointerY() const { return pointerY_; }
    bool IsDragging() const { return dragging_; }
    std::size_t OperationCount() const { return operations_.size(); }

    // The squared distance a held button must move to start a drag; the edge margin and step.
    static constexpr float kDragThresholdSquared = 16.0f;
    static constexpr float kEdgeMargin = 4.0f;
    static constexpr float kEdgeScrollStep = 8.0f;

  private:
    struct HeldOperation {
        std::size_t binding = 0;
        InputRecord start;
        std::uint32_t lastReportMs = 0;
        std::unique_ptr<CompoundUndoAction> action;
        bool active = true;
    };

    static std::uint32_t ModifierState();
    bool Matches(const InputBinding& binding, BindingKind kind, std::int32_t code) const;
    bool IsButtonHeld(std::int32_t button) const;
    // Pushes the operation's action, or undoes it when the operation was cancelled.
    void FinishOperation(HeldOperation& operation, bool cancelled);
    void RemoveInactiveOperations();
    InputRecord CurrentRecord(std::uint32_t flags) const;

    std::vector<DispatcherClient*> clients_;
    bool enabled_ = false;
    bool cancelOperation_ = false;
    bool cancelCommand_ = false;
    bool dragging_ = false;
    UndoList* undoList_ = nullptr;
    float pointerX_ = 0.0f;
    float pointerY_ = 0.0f;
    float lastDx_ = 0.0f;
    float lastDy_ = 0.0f;
    float pressX_ = 0.0f;
    float pressY_ = 0.0f;
    std::uint32_t heldButtons_ = 0;
    std::vector<InputBinding> bindings_;
    std::vector<std::int32_t> pressedCommands_;
    std::vector<HeldOperation> operations_;
};

}  // namespace tessera
