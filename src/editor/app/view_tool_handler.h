#pragma once
// Copy, cut, paste and delete of placed objects and regions in the object edit modes: one clipboard for the
// whole editor, filled from the current layer's selection. The terrain's commands of the same ids
// are the main window's.

#include <memory>

#include "editor/app/input_dispatcher.h"

namespace tessera {

class EditorRecordList;
class EditorWorkspace;

class ViewToolHandler final : public DispatcherClient {
  public:
    explicit ViewToolHandler(InputDispatcher& dispatcher);
    ~ViewToolHandler() override;

    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;

    void SetWorkspace(EditorWorkspace* workspace) { workspace_ = workspace; }
    const EditorRecordList* Clipboard() const { return clipboard_.get(); }
    bool HasClipboard() const { return clipboard_ != nullptr; }

  private:
    // The current layer's selection as a list, or null when nothing is selected.
    std::unique_ptr<EditorRecordList> CopyOfSelection() const;
    // Regions are copied as regions, not through a placed-object layer.
    bool InRegionMode() const;
    void Delete(CompoundUndoAction& undo);

    std::unique_ptr<EditorRecordList> clipboard_;
    EditorWorkspace* workspace_ = nullptr;
};

}  // namespace tessera
