#pragma once
// Where the trigger editor's dialogs hand an undo step that they make themselves (the variables
// window opened from a parameter dialog): the trigger editor's undo list. Empty: no undo.

#include <functional>
#include <memory>

#include "world/undo_action.h"

namespace tessera {

using TriggerUndoSink = std::function<void(std::unique_ptr<UndoAction>)>;

}  // namespace tessera
