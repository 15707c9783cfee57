/*
 * Turns raw input and direct calls into command ids and offers them to the registered clients
 * through SendCommand. Mouse and key events are matched against the binding table: a click, wheel
 * step or plain key sends its command on its own, while a drag or held key opens a HeldOperation
 * whose compound action gathers the clients' actions until release. FinishOperation then pushes
 * that action as one undo step or undoes it. Pointer bindings send on moves and, through Update,
 * on edge scrolling. The dispatcher starts disabled, so no command gets through before
 * SetEnabled(true).
 */
#include "editor/app/input_dispatcher.h"

#include <algorithm>

#include "editor/document/undo_list.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {

InputDispatcher::InputDispatcher(const std::span<const InputBinding> bindings)
    : bindings_(bindings.begin(), bindings.end()) {}

InputDispatcher::~InputDispatcher() {
    // The clients outlive nothing of ours: they must not try to leave a dispatcher that is gone.
    const std::vector<DispatcherClient*> clients = clients_;
    // The loop walks a copy because a client that calls RemoveClient while it is being detached
    // changes clients_.
    for (DispatcherClient* const client : clients) client->Attach(nullptr);
}

void InputDispatcher::AddClient(DispatcherClient& client) {
    if (std::find(clients_.begin(), clients_.end(), &client) != clients_.end()) return;
    clients_.push_back(&client);
}

void InputDispatcher::RemoveClient(DispatcherClient& client) {
    std::erase(clients_, &client);
}

bool InputDispatcher::SendCommand(const std::int32_t command, const InputRecord* const record,
                                  CompoundUndoAction* const operationAction) {
    if (!enabled_) return false;
    bool handled = false;
    // With an undo list set, commands 38, 39 and 3 are served here and count as handled even if no
    // client takes them. They are still offered to the clients below.
    if (undoList_ != nullptr) {
        if (command == 38) {
            undoList_->Undo();
            handled = true;
        } else if (command == 39) {
            undoList_->Redo();
            handled = true;
        } else if (command == 3) {
            undoList_->DumpList();
            handled = true;
        }
    }
    std::unique_ptr<CompoundUndoAction> collector;
    bool gathered = false;
    // A client may leave the list while it handles the command: walk a copy.
    const std::vector<DispatcherClient*> clients = clients_;
    for (DispatcherClient* const client : clients) {
        // A client removed by an earlier one may already be destroyed, so it is looked up in the
        // live list before the call. A client added meanwhile is not in the copy and misses this
        // command.
        if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) continue;
        std::unique_ptr<UndoAction> action;
        // The layers read the record through its first part.
        auto* const data = record != nullptr
                               ? const_cast<LayerCommandData*>(static_cast<const LayerCommandData*>(record))
                               : nullptr;
        if (client->HandleCommand(command, data, action) != 0) handled = true;
        if (action == nullptr) continue;
        gathered = true;
        // Inside a drag or held key the action joins the operation's compound, which is recorded
        // at release. Otherwise the collector is created with the first action, so a command that
        // returns none pushes no undo step.
        if (operationAction != nullptr) {
            operationAction->Add(std::move(action));
        } else {
            if (collector == nullptr) collector = std::make_unique<CompoundUndoAction>();
            collector->Add(std::move(action));
        }
    }
    // A cancelled command outside an operation has its gathered actions undone and the collector
    // emptied, so the push below is skipped. Actions given to an operation are not undone here.
    // The flag drops in either case and does not reach the next command.
    if (cancelCommand_) {
        const bool dragReport = record != nullptr && (record->flags & kInputDragReport) != 0;
        if (!dragReport && operationAction == nullptr && gathered && collector != nullptr) {
            collector->Undo();
            collector.reset();
        }
        cancelCommand_ = false;
    }
    if (operationAction == nullptr && collector != nullptr && undoList_ != nullptr) {
        undoList_->Push(std::move(collector));
    }
    if (handled) {
        // Copied afresh, since handling may have changed the list. Clients that did not handle the
        // command themselves are told as well.
        const std::vector<DispatcherClient*> listeners = clients_;
        for (DispatcherClient* const client : listeners) client->CommandHandled(command);
    }
    return handled;
}

// The first match in table order wins, and either out pointer may be null. Without a match nothing
// is written.
bool InputDispatcher::FindKeyForCommand(const std::int32_t command, std::int32_t* const code,
                                        std::uint32_t* const modifiers) const {
    for (const InputBinding& binding : bindings_) {
        if (binding.kind != BindingKind::kKey || binding.command != command) continue;
        if (code != nullptr) *code = binding.code;
        if (modifiers != nullptr) *modifiers = binding.modifiers;
        return true;
    }
    return false;
}

// Reads the live state, so a match uses the modifiers held at that moment. Shift and control
// together give 0x1 | 0x2 = 0x3.
std::uint32_t InputDispatcher::ModifierState() {
    const platform::toolkit::Toolkit& toolkit = platform::toolkit::GetToolkit();
    std::uint32_t mask = 0;
    if (toolkit.IsModifierDown(platform::toolkit::kModifierShift)) mask |= kModShift;
    if (toolkit.IsModifierDown(platform::toolkit::kModifierControl)) mask |= kModControl;
    if (toolkit.IsModifierDown(platform::toolkit::kModifierAlt)) mask |= kModAlt;
    return mask;
}

bool InputDispatcher::Matches(const InputBinding& binding, const BindingKind kind,
                              const std::int32_t code) const {
    return binding.kind == kind && binding.code == code && binding.modifiers == ModifierState();
}

bool InputDispatcher::IsButtonHeld(const std::int32_t button) const {
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    return button >= 0 && button < 32 && (heldButtons_ & (1u << button)) != 0;
}

InputRecord InputDispatcher::CurrentRecord(const std::uint32_t flags) const {
    return MakeInputRecord(pointerX_, pointerY_, lastDx_, lastDy_, flags);
}

// A press sends nothing: it notes the commands it could click, each once, and OnMouseUp sends
// them. The press position is kept apart from the pointer for the drag threshold and the edge
// scrolling test.
bool InputDispatcher::OnMouseDown(const std::int32_t button, const float x, const float y) {
    if (button < 0 || button >= 32) return false;
    heldButtons_ |= 1u << button;
    pointerX_ = x;
    pointerY_ = y;
    pressX_ = x;
    pressY_ = y;
    for (const InputBinding& binding : bindings_) {
        if (!Matches(binding, BindingKind::kMouseButton, button)) continue;
        if (std::find(pressedCommands_.begin(), pressedCommands_.end(), binding.command) ==
            pressedCommands_.end()) {
            pressedCommands_.push_back(binding.command);
        }
    }
    return true;
}

bool InputDispatcher::OnMouseMove(const float x, const float y) {
    lastDx_ = x - pointerX_;
    lastDy_ = y - pointerY_;
    pointerX_ = x;
    pointerY_ = y;
    bool handled = false;
    if (!dragging_ && heldButtons_ != 0) {
        const float ox = x - pressX_;
        const float oy = y - pressY_;
        // The comparison is strict: a move of (4, 0) gives 16 and is no drag yet, while (3, 3)
        // gives 18 and starts one. dragging_ is set even when no binding takes up the drag, so the
        // release then sends no click.
        if (ox * ox + oy * oy > kDragThresholdSquared) {
            dragging_ = true;
            const std::uint32_t now = platform::toolkit::GetToolkit().NowMilliseconds();
            for (std::size_t i = 0; i < bindings_.size(); ++i) {
                const InputBinding& binding = bindings_[i];
                if (binding.kind != BindingKind::kMouseButton || (binding.flags & kBindingStartsDrag) == 0)
                    continue;
                if (!IsButtonHeld(binding.code) || binding.modifiers != ModifierState()) continue;
                const bool running = std::any_of(operations_.begin(), operations_.end(),
                                                 [i](const HeldOperation& op) { return op.binding == i; });
                if (running) continue;
                std::erase(pressedCommands_, binding.command);
                HeldOperation operation;
                operation.binding = i;
                operation.start = MakeInputRecord(pressX_, pressY_, 0.0f, 0.0f, kInputAtPressPosition);
                operation.lastReportMs = now;
                operation.action = std::make_unique<CompoundUndoAction>();
                operations_.push_back(std::move(operation));
            }
        }
    }
    if (dragging_) {
        const std::uint32_t now = platform::toolkit::GetToolkit().NowMilliseconds();
        for (std::size_t i = 0; i < operations_.size(); ++i) {
            HeldOperation& operation = operations_[i];
            const InputBinding& binding = bindings_[operation.binding];
            if (!operation.active || (binding.flags & kBindingStartsDrag) == 0) continue;
            InputRecord report;
            // The first report goes out at the press position, so a client begins where the button
            // went down and not where the threshold was passed. Clearing the flag in start makes
            // later reports use the current pointer.
            if ((operation.start.flags & kInputAtPressPosition) != 0) {
                operation.start.flags &= ~kInputAtPressPosition;
                report = operation.start;
                report.flags = kInputAtPressPosition | kInputDragReport;
            } else {
                // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10
                // is 32 ms. A negative repeatMs counts as 0, which means no limit.
                if (now - operation.lastReportMs < static_cast<std::uint32_t>(std::max(0, binding.repeatMs)))
                    continue;
                report = CurrentRecord(kInputDragReport);
            }
            operation.lastReportMs = now;
            // A client may start or end operations: the action is reached through the index.
            CompoundUndoAction* const action = operation.action.get();
            handled |= SendCommand(binding.command, &report, action);
        }
    }
    const InputRecord record = CurrentRecord(0);
    for (const InputBinding& binding : bindings_) {
        if (binding.kind != BindingKind::kPointer || !IsButtonHeld(binding.code)) continue;
        if (binding.modifiers != ModifierState()) continue;
        handled |= SendCommand(binding.command, &record, nullptr);
    }
    return handled;
}

// The operation is only marked inactive, so indexes and loops over operations_ stay valid until
// RemoveInactiveOperations. Its action is moved out, so a second finish does nothing. Without an
// undo list the action is dropped unrecorded.
void InputDispatcher::FinishOperation(HeldOperation& operation, const bool cancelled) {
    std::unique_ptr<CompoundUndoAction> action = std::move(operation.action);
    operation.active = false;
    if (action == nullptr) return;
    if (cancelled) {
        action->Undo();
        return;
    }
    if (undoList_ != nullptr) undoList_->Push(std::move(action));
}

void InputDispatcher::RemoveInactiveOperations() {
    std::erase_if(operations_, [](const HeldOperation& operation) { return !operation.active; });
}

bool InputDispatcher::OnMouseUp(const std::int32_t button, const float x, const float y) {
    if (button < 0 || button >= 32) return false;
    pointerX_ = x;
    pointerY_ = y;
    bool handled = false;
    if (dragging_) {
        for (std::size_t i = 0; i < operations_.size(); ++i) {
            HeldOperation& operation = operations_[i];
            const InputBinding& binding = bindings_[operation.binding];
            const bool ours = (binding.kind == BindingKind::kMouseButton && binding.code == button) ||
                              binding.kind == BindingKind::kPointer;
            if (!operation.active || !ours || (binding.flags & kBindingStartsDrag) == 0) continue;
            // The end report is sent while the operation's action is still open, so what clients
            // return for it joins the same undo step, or is undone with the rest if the drag was
            // cancelled.
            const InputRecord report = CurrentRecord(kInputDragEnd);
            handled |= SendCommand(binding.command, &report, operation.action.get());
            FinishOperation(operations_[i], cancelOperation_);
            cancelOperation_ = false;
        }
        RemoveInactiveOperations();
        dragging_ = false;
        // The press that started the drag fires no click.
        pressedCommands_.clear();
    } else {
        const InputRecord record = CurrentRecord(0);
        for (const InputBinding& binding : bindings_) {
            // The modifiers must match at release as well as at press: shift pressed in between
            // stops a click bound without it. Two bindings with the same command send it once, as
            // the first erases the note.
            if (!Matches(binding, BindingKind::kMouseButton, button)) continue;
            const auto pressed = std::find(pressedCommands_.begin(), pressedCommands_.end(), binding.command);
            if (pressed == pressedCommands_.end()) continue;
            pressedCommands_.erase(pressed);
            handled |= SendCommand(binding.command, &record, nullptr);
        }
    }
    heldButtons_ &= ~(1u << button);
    // A click that failed to match at release is still noted; it is dropped with the last button
    // so that it cannot fire later.
    if (heldButtons_ == 0) pressedCommands_.clear();
    return handled;
}

bool InputDispatcher::OnMouseWheel(const std::int32_t delta) {
    // Only the sign counts: deltas of 1 and 3 both send once as +1, and 0 is taken as +1 too.
    const std::int32_t direction = delta >= 0 ? 1 : -1;
    bool handled = false;
    for (const InputBinding& binding : bindings_) {
        if (Matches(binding, BindingKind::kWheel, direction)) handled |= SendCommand(binding.command);
    }
    return handled;
}

bool InputDispatcher::OnKeyDown(const std::int32_t key, const bool isRepeat) {
    bool handled = false;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& binding = bindings_[i];
        if (!Matches(binding, BindingKind::kKey, key)) continue;
        if ((binding.flags & kBindingHoldsKey) == 0) {
            if (!isRepeat) handled |= SendCommand(binding.command);
            continue;
        }
        auto running = std::find_if(operations_.begin(), operations_.end(),
                                    [i](const HeldOperation& op) { return op.active && op.binding == i; });
        // Repeats send into the open operation, so a key held through 20 events still gives one
        // undo step. A repeat that finds no open operation, as when the modifiers came to match
        // only after the press, sends nothing.
        if (!isRepeat && running == operations_.end()) {
            HeldOperation operation;
            operation.binding = i;
            operation.lastReportMs = platform::toolkit::GetToolkit().NowMilliseconds();
            operation.action = std::make_unique<CompoundUndoAction>();
            operations_.push_back(std::move(operation));
            running = operations_.end() - 1;
        }
        if (running == operations_.end()) continue;
        const std::size_t index = static_cast<std::size_t>(running - operations_.begin());
        handled |= SendCommand(binding.command, nullptr, operations_[index].action.get());
    }
    return handled;
}

// Modifiers are not compared, so letting go of control before the key still closes the operation.
// The answer is false because no command is sent here.
bool InputDispatcher::OnKeyUp(const std::int32_t key) {
    for (HeldOperation& operation : operations_) {
        const InputBinding& binding = bindings_[operation.binding];
        if (!operation.active || binding.kind != BindingKind::kKey || binding.code != key) continue;
        FinishOperation(operation, false);
    }
    RemoveInactiveOperations();
    return false;
}

bool InputDispatcher::Update(const InputArea& area) {
    // This tests where the button went down, not where the pointer is: a press inside the margin
    // never scrolls. The press position starts at 0, so nothing scrolls before the first press
    // either.
    const bool inside = pressX_ > kEdgeMargin && pressX_ < area.width - kEdgeMargin &&
                        pressY_ > kEdgeMargin && pressY_ < area.height - kEdgeMargin;
    if (!inside) return false;
    float sx = 0.0f;
    float sy = 0.0f;
    if (pointerX_ <= kEdgeMargin) sx -= kEdgeScrollStep;
    if (pointerX_ >= area.width - kEdgeMargin) sx += kEdgeScrollStep;
    if (pointerY_ <= kEdgeMargin) sy -= kEdgeScrollStep;
    if (pointerY_ >= area.height - kEdgeMargin) sy += kEdgeScrollStep;
    if (sx == 0.0f && sy == 0.0f) return false;
    // The scroll step takes the place of the mouse movement, so a pointer resting at the edge
    // keeps scrolling with each call. In an area 800 wide, a pointer at x = 797 is past 796 and
    // gives dx = 8.
    const InputRecord record = MakeInputRecord(pointerX_, pointerY_, sx, sy, 0);
    bool handled = false;
    for (const InputBinding& binding : bindings_) {
        if (binding.kind != BindingKind::kPointer ||
            (binding.flags & (kBindingStartsDrag | kBindingHoldsKey)) == 0) {
            continue;
        }
        if (!IsButtonHeld(binding.code) || binding.modifiers != ModifierState()) continue;
        handled |= SendCommand(binding.command, &record, nullptr);
    }
    return handled;
}

}  // namespace tessera
